#pragma once
// The OpenGL 3.3 core renderer: draws a DrawList into an offscreen multisampled picture that
// the window shows and screenshots read. Needs a current GL context with the functions
// loaded (gl::LoadFunctions) for its whole life. Work that leaves no trace in the picture is
// skipped: meshes outside their camera's view, passes that a later camera clears over, and
// the shadow map while neither a caster nor the sun changed. When a few casters change, only
// the texels they cover before and after are drawn again, which gives the same map.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/desktop/gl_program.h"
#include "platform/desktop/gl_resources.h"
#include "platform/desktop/gl_target.h"
#include "platform/frame/draw_list.h"
#include "platform/render/font.h"
#include "platform/render/quad_geometry.h"
#include "platform/ui/ui_geometry.h"

namespace rt {

struct RenderStats {
    uint64_t meshUploads = 0;
    uint64_t textureUploads = 0;
    // Draw calls of the last frame.
    int drawCalls = 0;
};

// Texels [x0, x1) x [y0, y1) of a picture; empty when x0 >= x1 or y0 >= y1.
struct TexelRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

class GlRenderer {
public:
    // Compiles the programs and makes the fixed resources. When that fails, `error` says why
    // and the renderer is not Ready(); nothing is drawn then.
    GlRenderer(RenderProblems& problems, std::string& error);
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    bool Ready() const { return ready_; }
    // True on a software rasterizer (Mesa's llvmpipe and the like), where every pixel and
    // every sample costs processor time.
    bool Software() const { return software_; }
    // Multisamples per pixel of the picture (0 or 1 turn multisampling off); default 4.
    void SetSamples(int samples) { samples_ = samples; }
    // Uploads a texture ahead of its first use (the sprite atlas at start-up).
    void Preload(const std::shared_ptr<const Texture>& texture) {
        if (ready_) resources_.Texture(texture);
    }
    // Draws one frame of the list at the list's screen size, then `sdkOverlays` over it all
    // (the canvases of an SDK's own views, which belong to no game scene).
    void Render(const DrawList& list, const std::vector<const Canvas*>& sdkOverlays = {});
    // Copies the last frame to the window's framebuffer.
    void Present(int windowWidth, int windowHeight) const {
        target_.Present(windowWidth, windowHeight);
    }
    // The last frame as RGBA bytes, rows from the top, and its size.
    std::vector<uint8_t> ReadPixels() const { return target_.ReadPixels(); }
    int Width() const { return target_.Width(); }
    int Height() const { return target_.Height(); }
    RenderStats Stats() const;

private:
    struct Sun {
        Matrix4x4 lightViewProjection;
        Vector3 toSun{0, 1, 0};
        Vector3 color{0, 0, 0};
        float shadowStrength = 0;
    };

    // What the shadow map was last drawn from, and the texels each caster may cover.
    struct ShadowCaster {
        const Renderer* meshRenderer = nullptr;
        std::shared_ptr<const Mesh> mesh;
        uint64_t version = 0;
        int submesh = 0;
        Matrix4x4 localToWorld;
        TexelRect texels;
    };

    void MakeFixedTextures();
    void MakeShadowMap();
    void ShadowPass(const DrawList& list);
    // Fits the sun's box to the casters and finds the texels each one covers (into
    // casterTexels_); false when no caster has a mesh.
    bool FitShadowBox(const DrawList& list, const Matrix4x4& lightView);
    // The parts of the map to draw again: none when it already shows these casters, else
    // the texels of the casters that changed, or the whole map. Records the casters.
    std::vector<TexelRect> ShadowRegions(const DrawList& list);
    void DrawShadowRegion(const DrawList& list, const TexelRect& region);
    void CameraPassDraw(const CameraPass& pass);
    void Clear(const CameraPass& pass);
    // The item's GPU mesh when it has triangles inside the view, else null.
    const GpuMesh* InView(const DrawItem& item, const Matrix4x4& viewProjection);
    // Draws the item's submesh with the current program, facing as its transform turns it.
    void DrawRange(const GpuMesh& gpu, const DrawItem& item);
    void DrawMesh(const DrawItem& item, const Matrix4x4& viewProjection);
    void DrawParticles(const DrawItem& item, const CameraPass& pass);
    void DrawSprite(const DrawItem& item, const CameraPass& pass);
    void DrawCanvases(const std::vector<const Canvas*>& canvases, const CameraPass* pass);
    void LoadFonts();
    // Uploads flat triangles and draws them with one texture (blended, two-sided, no depth
    // writes); DrawUploaded draws a range of the last upload.
    void DrawQuads(const std::vector<QuadVertex>& vertices, GLuint texture,
                   const Matrix4x4& viewProjection);
    void UploadQuads(const std::vector<QuadVertex>& vertices, const Matrix4x4& viewProjection);
    void DrawUploaded(GLuint texture, size_t first, size_t count);
    GLuint BatchTexture(const UiBatch& batch);
    void SetMeshState(bool transparent);

    RenderProblems& problems_;
    bool ready_ = false;
    bool software_ = false;
    int samples_ = 4;
    int drawCalls_ = 0;
    std::unique_ptr<GlProgram> litProgram_, unlitProgram_, shadowProgram_, quadProgram_;
    const GlProgram* programInUse_ = nullptr;
    GlResources resources_;
    GlTarget target_;
    GlTexture whiteTexture_, particleTexture_, fontTexture_, boldFontTexture_;
    std::unique_ptr<Font> font_, boldFont_;
    UiMesh ui_;
    GLuint shadowFramebuffer_ = 0, shadowTexture_ = 0;
    GLuint quadArray_ = 0, quadBuffer_ = 0;
    std::vector<QuadVertex> scratch_;
    Sun sun_;
    std::vector<ShadowCaster> shadowDrawn_;
    std::vector<TexelRect> casterTexels_;
    Matrix4x4 shadowProjection_;
    uint64_t frame_ = 0;
};

}  // namespace rt

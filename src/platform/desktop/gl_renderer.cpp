/*
 * Turns a draw list into a picture in an offscreen target. Render brings the shadow map up to date
 * first, because the meshes sample it, then draws the camera passes (opaque items, transparent
 * items, canvases) and the overlay canvases on top, and lastly resolves the target. The drawing
 * paths share GL state, so each sets what it depends on, and `programInUse_` remembers the current
 * program to save switches. The shadow map is kept from frame to frame, and only regions whose
 * casters changed are cleared and drawn again. Until the constructor has set `ready_`, Render does
 * nothing.
 */
#include "platform/desktop/gl_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <map>
#include <utility>

#include "platform/desktop/gl_shaders.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/renderers.h"
#include "platform/render/sprite.h"
#include "platform/ui/ui_layout.h"

namespace rt {

namespace {

// Side of the square shadow map in texels; its texture, its viewport and the casters' texel
// rectangles have to agree on it.
constexpr int kShadowSize = 2048;
// The hemisphere light: what a face pointing up (sky) or down (ground) gets without the sun.
constexpr Vector3 kSkyColor{0.46f, 0.49f, 0.56f};
constexpr Vector3 kGroundColor{0.26f, 0.24f, 0.23f};
// Frees GPU copies of deleted meshes and textures every few seconds.
constexpr uint64_t kSweepInterval = 300;

// The sun's box is fitted to the casters, a little wider, rounded out to whole steps.
constexpr float kShadowPad = 0.1f;
constexpr float kShadowBoxStep = 0.5f;
// More changed parts than this and the whole shadow map is drawn again.
constexpr size_t kMaxShadowRegions = 8;

// Orthographic projection of the light-space box [lo, hi] onto clip space.
Matrix4x4 BoxProjection(const Vector3& lo, const Vector3& hi) {
    Matrix4x4 r;
    for (int axis = 0; axis < 3; ++axis) {
        // Maps lo to -1 and hi to 1: for 2 to 6 the span is 4, the scale 0.5 and the offset -2, so
        // 2 gives -1 and 6 gives 1. The lower limit keeps a flat box from dividing by zero.
        float span = std::max(hi[axis] - lo[axis], 1e-3f);
        r.m[axis][axis] = 2 / span;
        r.m[3][axis] = -(hi[axis] + lo[axis]) / span;
    }
    return r;
}

// Determinant of the 3x3 part, without the translation. Its sign tells DrawRange whether the
// transform mirrors: a scale of (-1, 1, 1) gives -1, while (-1, -1, 1) gives 1, as two mirrorings
// make a rotation.
float Determinant3(const Matrix4x4& m) {
    return m.m[0][0] * (m.m[1][1] * m.m[2][2] - m.m[2][1] * m.m[1][2]) -
           m.m[1][0] * (m.m[0][1] * m.m[2][2] - m.m[2][1] * m.m[0][2]) +
           m.m[2][0] * (m.m[0][1] * m.m[1][2] - m.m[1][1] * m.m[0][2]);
}

// A rectangle in whole pixels of the target, as origin and size, the form glViewport and glScissor
// take.
struct PixelBox {
    int x, y, width, height;
};

// Rounds the edges and not the size, so rectangles that share an edge leave no gap and do not
// overlap: 0 to 100.4 and 100.4 to 200 meet at pixel 100. A rectangle wholly off the screen is
// clamped to zero width or height.
PixelBox ToPixels(const Rect& r, int screenWidth, int screenHeight) {
    int x0 = std::clamp(static_cast<int>(std::lround(r.x)), 0, screenWidth);
    int y0 = std::clamp(static_cast<int>(std::lround(r.y)), 0, screenHeight);
    int x1 = std::clamp(static_cast<int>(std::lround(r.XMax())), 0, screenWidth);
    int y1 = std::clamp(static_cast<int>(std::lround(r.YMax())), 0, screenHeight);
    return {x0, y0, x1 - x0, y1 - y0};
}

// True when no corner of the mesh-space box reaches the clip volume of `modelViewProjection`:
// all eight lie beyond one of its six planes, so the mesh draws no pixel.
bool OutsideView(const Matrix4x4& modelViewProjection, const Bounds& bounds) {
    Vector3 lo = bounds.Min(), hi = bounds.Max();
    int outside[6] = {0, 0, 0, 0, 0, 0};
    // The three bits of `corner` pick lo or hi for x, y and z: corner 5, binary 101, is (hi.x,
    // lo.y, hi.z).
    for (int corner = 0; corner < 8; ++corner) {
        Vector4 c =
            modelViewProjection * Vector4{corner & 1 ? hi.x : lo.x, corner & 2 ? hi.y : lo.y,
                                          corner & 4 ? hi.z : lo.z, 1};
        // A visible point has x, y and z between -w and w. Comparing before the division by w
        // avoids dividing by zero and needs no special case for corners behind the camera.
        outside[0] += c.x < -c.w;
        outside[1] += c.x > c.w;
        outside[2] += c.y < -c.w;
        outside[3] += c.y > c.w;
        outside[4] += c.z < -c.w;
        outside[5] += c.z > c.w;
    }
    // One plane must have all eight corners beyond it. A box that misses the view but has its
    // corners spread over several planes is kept, which costs a draw but loses no pixel.
    return std::find(std::begin(outside), std::end(outside), 8) != std::end(outside);
}

// The ranges are half open: x1 and y1 lie just past the last texel, so equal edges hold nothing.
bool Empty(const TexelRect& r) {
    return r.x0 >= r.x1 || r.y0 >= r.y1;
}

// Rectangles that merely touch do not overlap: 0 to 10 and 10 to 20 share no texel.
bool Overlap(const TexelRect& a, const TexelRect& b) {
    return !Empty(a) && !Empty(b) && a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
}

// The smallest rectangle around both, which may take in texels of neither. An empty one is left
// out, as its corners would stretch the result.
TexelRect Union(const TexelRect& a, const TexelRect& b) {
    if (Empty(a)) return b;
    if (Empty(b)) return a;
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

// Adds `r` to the disjoint regions, merging it with every region it overlaps.
void AddRegion(std::vector<TexelRect>& regions, TexelRect r) {
    if (Empty(r)) return;
    for (size_t i = 0; i < regions.size();) {
        if (Overlap(regions[i], r)) {
            r = Union(r, regions[i]);
            regions.erase(regions.begin() + static_cast<std::ptrdiff_t>(i));
            // The merged rectangle is larger and may now overlap a region already passed, so the
            // search starts over. Each restart has removed a region, so the loop ends.
            i = 0;
        } else {
            ++i;
        }
    }
    regions.push_back(r);
}

bool Inside(const PixelBox& inner, const PixelBox& outer) {
    return inner.x >= outer.x && inner.y >= outer.y &&
           inner.x + inner.width <= outer.x + outer.width &&
           inner.y + inner.height <= outer.y + outer.height;
}

// Whether a later pass clears the whole of pass `index`'s pixels: then nothing that pass
// draws (its meshes and its camera's canvases) stays on screen.
bool Overdrawn(const DrawList& list, size_t index, int width, int height) {
    PixelBox box = ToPixels(list.passes[index].pixelRect, width, height);
    // Only later passes can cover this one. A pass that clears just the depth, or nothing, leaves
    // the colours standing and so does not count.
    for (size_t later = index + 1; later < list.passes.size(); ++later) {
        const CameraPass& pass = list.passes[later];
        if (pass.camera->clearFlags == CameraClearFlags::SolidColor &&
            Inside(box, ToPixels(pass.pixelRect, width, height)))
            return true;
    }
    return false;
}

// Names of the software rasterizers that Mesa and others ship.
bool SoftwareRendererName(const std::string& name) {
    // Searched as a part of the name, since the driver may put versions and other details around
    // it.
    for (const char* software : {"llvmpipe", "softpipe", "swrast", "SwiftShader"})
        if (name.find(software) != std::string::npos) return true;
    return false;
}

// A soft round dot, the default look of a particle.
std::vector<uint8_t> SoftDot(int size) {
    // White and opaque to begin with; the loop changes only the alpha bytes, so the faded rim
    // stays white instead of darkening.
    std::vector<uint8_t> pixels(static_cast<size_t>(size * size) * 4, 255);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Takes the centre of the pixel and maps the picture to -1 to 1, which puts the dot's
            // rim at distance 1.
            float dx = (x + 0.5f) / size * 2 - 1, dy = (y + 0.5f) / size * 2 - 1;
            float d = std::sqrt(dx * dx + dy * dy);
            // Opaque up to 0.6 of the radius, then fading to nothing at the rim: at 0.8 it is 0.2
            // * 2.5 = 0.5, stored as 127.
            float a = Mathf::Clamp01((1 - d) * 2.5f);
            pixels[static_cast<size_t>(y * size + x) * 4 + 3] = static_cast<uint8_t>(a * 255);
        }
    return pixels;
}

}  // namespace

// Needs a current GL context with its functions loaded, as the first shader already calls the
// driver.
GlRenderer::GlRenderer(RenderProblems& problems, std::string& error)
    : problems_(problems), resources_(problems) {
    litProgram_ = std::make_unique<GlProgram>(
        shaders::kMeshVertex, std::string(shaders::kMeshLit) + shaders::kMeshFragment, error);
    if (litProgram_->Valid())
        unlitProgram_ = std::make_unique<GlProgram>(
            shaders::kMeshVertex, std::string(shaders::kMeshUnlit) + shaders::kMeshFragment, error);
    if (unlitProgram_ && unlitProgram_->Valid())
        shadowProgram_ =
            std::make_unique<GlProgram>(shaders::kShadowVertex, shaders::kShadowFragment, error);
    if (shadowProgram_ && shadowProgram_->Valid())
        quadProgram_ =
            std::make_unique<GlProgram>(shaders::kQuadVertex, shaders::kQuadFragment, error);
    // Each program is built only if the one before it is valid, so checking the last covers all
    // four and `error` still holds the message of the first failure.
    if (!quadProgram_ || !quadProgram_->Valid()) {
        error = "renderer: a shader did not build: " + error;
        return;
    }
    const auto* name = reinterpret_cast<const char*>(gl::glGetString(GL_RENDERER));
    software_ = name && SoftwareRendererName(name);
    MakeFixedTextures();
    MakeShadowMap();
    LoadFonts();
    gl::glGenVertexArrays(1, &quadArray_);
    gl::glGenBuffers(1, &quadBuffer_);
    // The vertex array records the attribute layout and its buffer once; UploadQuads then only
    // refills the buffer.
    gl::glBindVertexArray(quadArray_);
    gl::glBindBuffer(GL_ARRAY_BUFFER, quadBuffer_);
    const GLsizei stride = sizeof(QuadVertex);
    for (GLuint a = 0; a < 3; ++a)
        gl::glEnableVertexAttribArray(a);
    // The slots 0, 1 and 2 for position, uv and color have to match the inputs of the quad shader.
    gl::glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offsetof(QuadVertex, position)));
    gl::glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offsetof(QuadVertex, uv)));
    gl::glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offsetof(QuadVertex, color)));
    gl::glBindVertexArray(0);
    ready_ = true;
}

// Has to run while the GL context is current. The checks skip what a constructor that returned
// early did not create.
GlRenderer::~GlRenderer() {
    if (quadArray_) gl::glDeleteVertexArrays(1, &quadArray_);
    if (quadBuffer_) gl::glDeleteBuffers(1, &quadBuffer_);
    if (shadowFramebuffer_) gl::glDeleteFramebuffers(1, &shadowFramebuffer_);
    if (shadowTexture_) gl::glDeleteTextures(1, &shadowTexture_);
}

void GlRenderer::MakeFixedTextures() {
    // Bound where a mesh or a UI batch has no usable texture, so the shaders can sample one in
    // every case.
    const uint8_t white[4] = {255, 255, 255, 255};
    whiteTexture_.UploadRgba(1, 1, white);
    std::vector<uint8_t> dot = SoftDot(64);
    particleTexture_.UploadRgba(64, 64, dot.data());
}

void GlRenderer::LoadFonts() {
    std::string error;
    std::filesystem::path regular = Font::Find("DejaVuSans.ttf");
    std::filesystem::path bold = Font::Find("DejaVuSans-Bold.ttf");
    if (!regular.empty()) font_ = Font::Load(regular, error);
    if (!bold.empty()) boldFont_ = Font::Load(bold, error);
    // Only the regular face is required: without it no atlas is uploaded. A missing bold face goes
    // unreported and reaches AppendCanvas as a null font.
    if (!font_) {
        problems_.Report(RenderProblem::MissingFont,
                         "renderer: DejaVu Sans not found (install fonts-dejavu-core); texts are "
                         "not drawn");
        return;
    }
    fontTexture_.UploadAlpha(font_->AtlasSize(), font_->AtlasSize(), font_->Atlas().data());
    if (boldFont_)
        boldFontTexture_.UploadAlpha(boldFont_->AtlasSize(), boldFont_->AtlasSize(),
                                     boldFont_->Atlas().data());
}

void GlRenderer::MakeShadowMap() {
    gl::glGenTextures(1, &shadowTexture_);
    gl::glBindTexture(GL_TEXTURE_2D, shadowTexture_);
    gl::glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kShadowSize, kShadowSize, 0,
                     GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    // Read texel by texel: the mesh shader compares and filters itself.
    gl::glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    gl::glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    gl::glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl::glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    gl::glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_NONE);
    gl::glGenFramebuffers(1, &shadowFramebuffer_);
    gl::glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer_);
    gl::glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture_,
                               0);
    // The framebuffer has no colour attachment, and OpenGL 3.3 counts it as incomplete while its
    // draw or read buffer names one.
    gl::glDrawBuffer(GL_NONE);
    gl::glReadBuffer(GL_NONE);
    gl::glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// The draw calls are those since Render last reset the count, shadow draws included; the uploads
// are counted by the resources.
RenderStats GlRenderer::Stats() const {
    return {resources_.MeshUploads(), resources_.TextureUploads(), drawCalls_};
}

void GlRenderer::Render(const DrawList& list, const std::vector<const Canvas*>& sdkOverlays) {
    if (!ready_) return;
    drawCalls_ = 0;
    // A sample count of 1 is treated like 0: both ask for a target without multisampling.
    bool sized = target_.Resize(list.screenWidth, list.screenHeight, samples_ > 1 ? samples_ : 0);
    if (!sized && samples_ > 1) {
        // Some drivers (software ones) offer no multisampled framebuffers: draw without.
        samples_ = 0;
        // The 0 is kept in `samples_`, so the next frame need not try and fail again.
        sized = target_.Resize(list.screenWidth, list.screenHeight, 0);
    }
    if (!sized) {
        problems_.Report(RenderProblem::InvalidTexture,
                         "renderer: the driver refused the offscreen picture; nothing is drawn");
        return;
    }
    // Comes before the target is bound, because it may bind the shadow framebuffer and set the
    // viewport to the size of the map.
    ShadowPass(list);
    target_.BindForDrawing();
    // glClear obeys the scissor test and the depth mask. Left as the last frame set them, they
    // could keep old colours or depths in the target.
    gl::glDisable(GL_SCISSOR_TEST);
    gl::glViewport(0, 0, target_.Width(), target_.Height());
    gl::glClearColor(0, 0, 0, 1);
    gl::glDepthMask(GL_TRUE);
    gl::glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Passes are drawn in list order, later ones over earlier ones; one that a later pass wipes
    // completely is skipped to save its draws.
    for (size_t i = 0; i < list.passes.size(); ++i)
        if (!Overdrawn(list, i, target_.Width(), target_.Height())) CameraPassDraw(list.passes[i]);
    gl::glDisable(GL_SCISSOR_TEST);
    DrawCanvases(list.overlayCanvases, nullptr);
    DrawCanvases(sdkOverlays, nullptr);
    target_.Resolve();
    // Sweeps after frames 300, 600 and so on, which at 60 frames a second is every five seconds.
    if (++frame_ % kSweepInterval == 0) resources_.Sweep();
}

void GlRenderer::ShadowPass(const DrawList& list) {
    // Reset first, so that an early return leaves nothing of the last frame's sun. The colour is
    // set before the shadow checks, so a sun without shadows still lights the meshes.
    sun_ = Sun{};
    if (!list.sun) return;
    const Light& light = *list.sun;
    const Quaternion rotation = light.Object().Rotation();
    // The light shines along its forward axis, and the negation gives the direction from a surface
    // back to the sun.
    sun_.toSun = -(rotation * Vector3::Forward());
    const float k = std::max(light.intensity, 0.0f);
    sun_.color = {light.color.r * k, light.color.g * k, light.color.b * k};
    const float strength = Mathf::Clamp01(light.shadowStrength);
    if (!(strength > 0)) return;
    // The inverse rotation takes world positions into light space. The light's position plays no
    // part, since the box is fitted around the casters wherever they are.
    if (!FitShadowBox(list, Matrix4x4::Rotate(rotation.Inverse()))) return;
    sun_.shadowStrength = strength;
    std::vector<TexelRect> regions = ShadowRegions(list);
    if (regions.empty()) return;  // the map still holds this very picture

    gl::glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer_);
    gl::glViewport(0, 0, kShadowSize, kShadowSize);
    gl::glEnable(GL_DEPTH_TEST);
    gl::glDepthFunc(GL_LESS);
    gl::glDepthMask(GL_TRUE);
    gl::glDisable(GL_BLEND);
    // Both sides of a face cast, so the winding does not matter here, not even for mirrored
    // casters.
    gl::glDisable(GL_CULL_FACE);
    gl::glEnable(GL_SCISSOR_TEST);
    gl::glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depths a little away from the light, by slope and by a constant, so that a
    // lit surface does not shadow itself.
    gl::glPolygonOffset(2.0f, 4.0f);
    shadowProgram_->Use();
    shadowProgram_->Set("uLightViewProjection", sun_.lightViewProjection);
    DrawShadowRegions(list, regions);
    // The camera passes do not set the offset themselves, so left on it would shift the depths of
    // their meshes too.
    gl::glDisable(GL_POLYGON_OFFSET_FILL);
    gl::glDisable(GL_SCISSOR_TEST);
}

// Sets the light's projection and `casterTexels_`, which gets one entry for each caster in list
// order; ShadowRegions and DrawShadowRegions index it with the caster's own index. When no caster
// has a mesh it returns false and leaves both untouched.
bool GlRenderer::FitShadowBox(const DrawList& list, const Matrix4x4& lightView) {
    constexpr float inf = std::numeric_limits<float>::infinity();
    Vector3 lo{inf, inf, inf}, hi{-inf, -inf, -inf};
    // Each caster's box in light space, lowest and highest corner; empty without a mesh.
    std::vector<std::pair<Vector3, Vector3>> boxes;
    boxes.reserve(list.shadowCasters.size());
    for (const DrawItem& caster : list.shadowCasters) {
        const GpuMesh* gpu = resources_.Mesh(caster.mesh);
        // Starts inside out, so the first corner replaces both ends. A caster without a GPU mesh
        // stays that way and does not widen the common box.
        Vector3 clo{inf, inf, inf}, chi{-inf, -inf, -inf};
        Vector3 bmin = gpu ? gpu->bounds.Min() : Vector3{}, bmax = gpu ? gpu->bounds.Max() : bmin;
        for (int corner = 0; gpu && corner < 8; ++corner) {
            Vector3 p{corner & 1 ? bmax.x : bmin.x, corner & 2 ? bmax.y : bmin.y,
                      corner & 4 ? bmax.z : bmin.z};
            // From mesh space to the world to light space. All eight corners are needed, as after
            // a rotation any of them can be the outermost.
            Vector3 l = lightView.MultiplyPoint3x4(caster.localToWorld.MultiplyPoint3x4(p));
            clo = Vector3::Min(clo, l);
            chi = Vector3::Max(chi, l);
        }
        lo = Vector3::Min(lo, clo);
        hi = Vector3::Max(hi, chi);
        boxes.emplace_back(clo, chi);
    }
    // Still inside out means that no corner was added: there is nothing to cast.
    if (!(lo.x <= hi.x)) return false;
    // Whole steps outwards, so that casters moving a little inside the field (goods that
    // pulse, a hand that stirs) leave the projection and so the rest of the map as it is.
    for (int axis = 0; axis < 3; ++axis) {
        // Casters from 1.2 to 3.3 give floor(1.1 / 0.5) * 0.5 = 1.0 and ceil(3.4 / 0.5) * 0.5 =
        // 3.5. If the far one moves to 3.35, the end is still 3.5.
        lo[axis] = std::floor((lo[axis] - kShadowPad) / kShadowBoxStep) * kShadowBoxStep;
        hi[axis] = std::ceil((hi[axis] + kShadowPad) / kShadowBoxStep) * kShadowBoxStep;
    }
    sun_.lightViewProjection = BoxProjection(lo, hi) * lightView;
    // Texels to a light-space unit: a box 16 wide has 2048 / 16 = 128. A caster from 2.1 to 3
    // units past lo then covers texels 268 to 384, and 266 to 386 with the margin below.
    const float perX = kShadowSize / (hi.x - lo.x), perY = kShadowSize / (hi.y - lo.y);
    // Two texels more on each side than the corners reach: the driver's vertices may round
    // differently from these.
    auto texel = [](float rounded, int pad) {
        return std::clamp(static_cast<int>(rounded) + pad, 0, kShadowSize);
    };
    casterTexels_.clear();
    for (const auto& [bmin, bmax] : boxes) {
        TexelRect r;
        if (bmin.x <= bmax.x)
            r = {texel(std::floor((bmin.x - lo.x) * perX), -2),
                 texel(std::floor((bmin.y - lo.y) * perY), -2),
                 texel(std::ceil((bmax.x - lo.x) * perX), 2),
                 texel(std::ceil((bmax.y - lo.y) * perY), 2)};
        // Pushed for a caster without a mesh as well, to keep the indices in step with the list.
        casterTexels_.push_back(r);
    }
    return true;
}

// Works out which parts of the map are stale and, if there are any, records the casters as the
// map's new content. The record is made before the drawing, so the caller has to go on and draw
// the regions it gets.
std::vector<TexelRect> GlRenderer::ShadowRegions(const DrawList& list) {
    const std::vector<DrawItem>& casters = list.shadowCasters;
    std::vector<TexelRect> regions;
    // Another projection puts the casters on other texels and at other depths, so nothing in the
    // map can be kept.
    bool whole = shadowProjection_ != sun_.lightViewProjection;
    if (!whole) {
        // Each caster is paired with what its renderer cast last time. Where the two differ,
        // or either has no partner, the texels of both have to be drawn again.
        std::map<std::pair<const Renderer*, int>, size_t> before;
        for (size_t i = 0; i < shadowDrawn_.size(); ++i)
            before.emplace(std::pair{shadowDrawn_[i].meshRenderer, shadowDrawn_[i].submesh}, i);
        std::vector<bool> paired(shadowDrawn_.size(), false);
        for (size_t i = 0; i < casters.size() && regions.size() <= kMaxShadowRegions; ++i) {
            const DrawItem& now = casters[i];
            auto it = before.find({now.meshRenderer, now.submesh});
            // A renderer and submesh that appear twice are paired once; the second counts as new,
            // and its texels are drawn again.
            if (it == before.end() || paired[it->second]) {
                AddRegion(regions, casterTexels_[i]);
                continue;
            }
            paired[it->second] = true;
            const ShadowCaster& was = shadowDrawn_[it->second];
            // The version is compared along with the pointer, because a mesh edited in place keeps
            // its address.
            if (was.mesh != now.mesh || was.version != now.mesh->Version() ||
                was.localToWorld != now.localToWorld)
                AddRegion(regions, Union(was.texels, casterTexels_[i]));
        }
        for (size_t i = 0; i < shadowDrawn_.size(); ++i)
            if (!paired[i]) AddRegion(regions, shadowDrawn_[i].texels);
        whole = regions.size() > kMaxShadowRegions;
    }
    if (whole) regions = {TexelRect{0, 0, kShadowSize, kShadowSize}};
    // Without a change the old record still describes the map and stays as it is.
    if (regions.empty()) return regions;
    shadowProjection_ = sun_.lightViewProjection;
    shadowDrawn_.clear();
    for (size_t i = 0; i < casters.size(); ++i) {
        const DrawItem& caster = casters[i];
        shadowDrawn_.push_back({caster.meshRenderer, caster.mesh, caster.mesh->Version(),
                                caster.submesh, caster.localToWorld, casterTexels_[i]});
    }
    return regions;
}

void GlRenderer::DrawShadowRegions(const DrawList& list, const std::vector<TexelRect>& regions) {
    TexelRect all;
    for (const TexelRect& region : regions) {
        // The scissor confines glClear to this region, so the depths outside it survive. The
        // regions are disjoint, so no texel is cleared twice.
        gl::glScissor(region.x0, region.y0, region.x1 - region.x0, region.y1 - region.y0);
        gl::glClear(GL_DEPTH_BUFFER_BIT);
        all = Union(all, region);
    }
    // The nearest depth wins whatever the order, so the casters reaching into a region give
    // it the very texels a draw of the whole map would. Each is drawn once for all regions:
    // between them the map already holds the nearest depth of the casters, which the same
    // triangles cannot beat, so those texels stay as they are.
    gl::glScissor(all.x0, all.y0, all.x1 - all.x0, all.y1 - all.y0);
    for (size_t i = 0; i < list.shadowCasters.size(); ++i) {
        const DrawItem& caster = list.shadowCasters[i];
        auto reaches = [&](const TexelRect& region) { return Overlap(casterTexels_[i], region); };
        if (std::none_of(regions.begin(), regions.end(), reaches)) continue;
        const GpuMesh* gpu = resources_.Mesh(caster.mesh);
        if (!gpu || caster.submesh >= static_cast<int>(gpu->submeshes.size())) continue;
        const auto& [offset, elements] = gpu->submeshes[static_cast<size_t>(caster.submesh)];
        shadowProgram_->Set("uModel", caster.localToWorld);
        gl::glBindVertexArray(gpu->vertexArray);
        // The index buffer comes with the vertex array, so the last argument is an offset into it
        // in the guise of a pointer.
        gl::glDrawElements(GL_TRIANGLES, elements, GL_UNSIGNED_INT,
                           reinterpret_cast<const void*>(offset));
        ++drawCalls_;
    }
}

// Clears inside the pass's rectangle, as CameraPassDraw has set the scissor before. SolidColor
// wipes colour and depth; the other flags apart from Nothing wipe the depth alone, so earlier
// passes stay visible behind this one.
void GlRenderer::Clear(const CameraPass& pass) {
    const Camera& camera = *pass.camera;
    if (camera.clearFlags == CameraClearFlags::Nothing) return;
    GLbitfield mask = GL_DEPTH_BUFFER_BIT;
    if (camera.clearFlags == CameraClearFlags::SolidColor) {
        const Color& c = camera.backgroundColor;
        gl::glClearColor(c.r, c.g, c.b, 1);
        mask |= GL_COLOR_BUFFER_BIT;
    }
    // Quads and transparent meshes turn depth writes off, and glClear would then leave the old
    // depths in place.
    gl::glDepthMask(GL_TRUE);
    gl::glClear(mask);
}

void GlRenderer::CameraPassDraw(const CameraPass& pass) {
    PixelBox box = ToPixels(pass.pixelRect, target_.Width(), target_.Height());
    if (box.width < 1 || box.height < 1) return;
    gl::glViewport(box.x, box.y, box.width, box.height);
    gl::glScissor(box.x, box.y, box.width, box.height);
    gl::glEnable(GL_SCISSOR_TEST);
    Clear(pass);
    const Matrix4x4 viewProjection = pass.projection * pass.worldToCamera;

    // Uniforms belong to their program and outlast a switch, so the values shared by the whole
    // pass are set once in both and DrawMesh adds only those of the item.
    for (GlProgram* p : {unlitProgram_.get(), litProgram_.get()}) {
        p->Use();
        p->Set("uViewProjection", viewProjection);
        p->Set("uLightViewProjection", sun_.lightViewProjection);
        p->Set("uToSun", sun_.toSun);
        p->Set("uSunColor", sun_.color);
        p->Set("uSkyColor", kSkyColor);
        p->Set("uGroundColor", kGroundColor);
        p->Set("uMainTexture", 0);
        p->Set("uShadowMap", 1);
    }
    // The loop ends with the lit program in use; this has to follow if its order changes, or
    // DrawMesh would set uniforms on the wrong program.
    programInUse_ = litProgram_.get();
    // The shadow map stays on unit 1 for the pass. Unit 0 is made active again because the later
    // texture binds go to the active unit.
    gl::glActiveTexture(GL_TEXTURE1);
    gl::glBindTexture(GL_TEXTURE_2D, shadowTexture_);
    gl::glActiveTexture(GL_TEXTURE0);

    SetMeshState(false);
    // A software rasterizer starts on the pixels only at a flush, and sending the draws takes
    // this thread about as long as its threads take for their pixels. One flush after three
    // fifths of the opaque draws lets them fill those while this thread sends the rest; each
    // further flush cost more than it overlapped. The order of the draws and so the picture
    // stay the same.
    const size_t flushAfter = software_ ? pass.opaque.size() * 3 / 5 : 0;
    for (size_t i = 0; i < pass.opaque.size(); ++i) {
        DrawMesh(pass.opaque[i], viewProjection);
        // With ten opaque items `flushAfter` is 6, so the flush follows the sixth. A 0, for a
        // hardware driver or fewer than two items, never matches, as i + 1 starts at 1.
        if (i + 1 == flushAfter) gl::glFlush();
    }
    // Kept in list order with the kinds mixed: blended items write no depth, so the order decides
    // which lies on top.
    for (const DrawItem& item : pass.transparent) {
        if (item.kind == DrawItemKind::Mesh) {
            // Set for each mesh anew, because a sprite or particle system drawn in between has
            // turned face culling off.
            SetMeshState(true);
            DrawMesh(item, viewProjection);
        } else if (item.kind == DrawItemKind::Particles) {
            DrawParticles(item, pass);
        } else {
            DrawSprite(item, pass);
        }
    }
    // Canvases are laid out over the whole target and not the pass's rectangle, so the scissor
    // must not cut them.
    gl::glDisable(GL_SCISSOR_TEST);
    DrawCanvases(pass.canvases, &pass);
}

void GlRenderer::SetMeshState(bool transparent) {
    gl::glEnable(GL_DEPTH_TEST);
    gl::glDepthFunc(GL_LEQUAL);
    gl::glEnable(GL_CULL_FACE);
    gl::glCullFace(GL_BACK);
    // Transparent meshes are tested against the depth but leave it alone, so they do not hide
    // blended items drawn after them.
    gl::glDepthMask(transparent ? GL_FALSE : GL_TRUE);
    if (transparent) {
        gl::glEnable(GL_BLEND);
        // Colour is mixed by the source alpha, but alpha itself takes the source in full: 0.25
        // over an opaque 1 gives 0.25 + 1 * 0.75 = 1, so the picture stays opaque.
        gl::glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE,
                                GL_ONE_MINUS_SRC_ALPHA);
    } else {
        gl::glDisable(GL_BLEND);
    }
}

// Returns null for an item that needs no draw: no GPU mesh, a submesh index past the end, no
// indices, or a box out of view. The box belongs to the whole mesh, so a submesh out of view may
// still be drawn. DrawRange does not check the index again and relies on this.
const GpuMesh* GlRenderer::InView(const DrawItem& item, const Matrix4x4& viewProjection) {
    const GpuMesh* gpu = resources_.Mesh(item.mesh);
    if (!gpu || item.submesh >= static_cast<int>(gpu->submeshes.size())) return nullptr;
    GLsizei count = gpu->submeshes[static_cast<size_t>(item.submesh)].second;
    if (count == 0 || OutsideView(viewProjection * item.localToWorld, gpu->bounds)) return nullptr;
    return gpu;
}

void GlRenderer::DrawRange(const GpuMesh& gpu, const DrawItem& item) {
    const auto& [offset, count] = gpu.submeshes[static_cast<size_t>(item.submesh)];
    // A mirroring transform turns clockwise faces counter-clockwise on screen.
    gl::glFrontFace(Determinant3(item.localToWorld) < 0 ? GL_CCW : GL_CW);
    gl::glBindVertexArray(gpu.vertexArray);
    gl::glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT, reinterpret_cast<const void*>(offset));
    ++drawCalls_;
}

void GlRenderer::DrawMesh(const DrawItem& item, const Matrix4x4& viewProjection) {
    const GpuMesh* gpu = InView(item, viewProjection);
    if (!gpu) return;
    const Material& material = *item.material;
    GLuint texture = material.mainTexture ? resources_.Texture(material.mainTexture) : 0;
    Vector2 scale = material.GetTextureScale(), offsetUv = material.GetTextureOffset();
    // Unlit is the only kind with a program of its own; the others are drawn lit.
    GlProgram& p = material.shader == ShaderKind::Unlit ? *unlitProgram_ : *litProgram_;
    // This holds because UploadQuads records its program as well; a Use that went unrecorded would
    // send the uniforms below to the wrong one.
    if (&p != programInUse_) {
        p.Use();
        programInUse_ = &p;
    }
    p.Set("uModel", item.localToWorld);
    // Normals need the inverse transpose to stay perpendicular under uneven scale: where x is
    // stretched by 2, the x of a normal has to be halved.
    p.Set("uNormalMatrix", item.localToWorld.Inverse().Transposed());
    p.Set("uColor", material.GetColor("_Color"));
    p.Set("uEmission", material.GetColor("_EmissionColor"));
    p.Set("uTextureScaleOffset", Vector4{scale.x, scale.y, offsetUv.x, offsetUv.y});
    // An item without a mesh renderer receives no shadow. A strength of 0 switches it off by
    // uniform, without another program.
    bool receives = item.meshRenderer && item.meshRenderer->receiveShadows;
    p.Set("uShadowStrength", receives ? sun_.shadowStrength : 0.0f);
    gl::glBindTexture(GL_TEXTURE_2D, texture ? texture : whiteTexture_.Id());
    DrawRange(*gpu, item);
}

void GlRenderer::DrawParticles(const DrawItem& item, const CameraPass& pass) {
    const GameObject& eye = pass.camera->Object();
    scratch_.clear();
    // The camera's right and up axes are handed over so that the quads can be turned to face it.
    AppendParticleQuads(*item.particles, eye.Right(), eye.Up(), scratch_);
    DrawQuads(scratch_, particleTexture_.Id(), pass.projection * pass.worldToCamera);
}

void GlRenderer::DrawSprite(const DrawItem& item, const CameraPass& pass) {
    const SpriteRenderer& renderer = *item.sprite;
    scratch_.clear();
    AppendSpriteQuad(renderer, item.localToWorld, scratch_);
    // The sprite's texture is looked up only if a quad was appended; an empty result takes the
    // same path as a missing texture.
    GLuint texture = scratch_.empty() ? 0 : resources_.Texture(renderer.sprite->texture);
    if (!texture) {
        problems_.Report(RenderProblem::MissingTexture,
                         "renderer: a sprite without a usable texture is not drawn");
        return;
    }
    DrawQuads(scratch_, texture, pass.projection * pass.worldToCamera);
}

// `pass` is null for overlay canvases, which ignore depth and cover what is already drawn. With a
// pass, the canvas is tested against the depths that its meshes left.
void GlRenderer::DrawCanvases(const std::vector<const Canvas*>& canvases, const CameraPass* pass) {
    const UiFonts fonts{font_.get(), boldFont_.get()};
    const float w = static_cast<float>(target_.Width()), h = static_cast<float>(target_.Height());
    gl::glViewport(0, 0, target_.Width(), target_.Height());
    for (const Canvas* canvas : canvases) {
        ui_.Clear();
        AppendCanvas(*canvas, fonts, ui_);
        if (ui_.vertices.empty()) continue;
        // Widget positions are screen pixels; a camera-mode canvas lies at its plane distance,
        // so it takes that depth and 3D objects nearer the camera stay in front.
        Matrix4x4 pixels = Matrix4x4::Translate({-1, -1, 0}) * Matrix4x4::Scale({2 / w, 2 / h, 0});
        // The matrix above takes pixel x to 2x / w - 1: at a width of 800, 0 gives -1, 400 gives 0
        // and 800 gives 1. Its z scale of 0 flattens the canvas, so the single value in m[3][2] is
        // the depth of all its widgets.
        if (pass) {
            Vector4 clip = pass->projection * Vector4{0, 0, canvas->planeDistance, 1};
            // The clamp keeps a canvas beyond the near or far plane from being clipped away, and a
            // w of almost zero takes the middle depth instead of dividing.
            pixels.m[3][2] = std::fabs(clip.w) > 1e-12f ? Mathf::Clamp(clip.z / clip.w, -1, 1) : 0;
            gl::glEnable(GL_DEPTH_TEST);
            gl::glDepthFunc(GL_LEQUAL);
        } else {
            gl::glDisable(GL_DEPTH_TEST);
        }
        // The canvas is uploaded once, and its batches then draw ranges of that buffer in order,
        // so later widgets cover earlier ones.
        UploadQuads(ui_.vertices, pixels);
        for (const UiBatch& batch : ui_.batches)
            DrawUploaded(BatchTexture(batch), batch.first, batch.count);
    }
}

GLuint GlRenderer::BatchTexture(const UiBatch& batch) {
    switch (batch.kind) {
        case UiTextureKind::Texture: {
            GLuint id = resources_.Texture(batch.texture);
            // A texture that cannot be used turns white, so the widget still shows in its own
            // colours.
            return id ? id : whiteTexture_.Id();
        }
        case UiTextureKind::Font:
            return fontTexture_.Id();
        case UiTextureKind::BoldFont:
            return boldFontTexture_.Id();
        case UiTextureKind::White:
            break;
    }
    return whiteTexture_.Id();
}

// For quads placed in the world. The depth test is left as SetMeshState set it for the pass, so
// nearer opaque meshes hide them.
void GlRenderer::DrawQuads(const std::vector<QuadVertex>& vertices, GLuint texture,
                           const Matrix4x4& viewProjection) {
    if (vertices.empty()) return;
    UploadQuads(vertices, viewProjection);
    DrawUploaded(texture, 0, vertices.size());
}

void GlRenderer::UploadQuads(const std::vector<QuadVertex>& vertices,
                             const Matrix4x4& viewProjection) {
    gl::glEnable(GL_BLEND);
    gl::glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // A quad shows from both sides, whichever way its corners run.
    gl::glDisable(GL_CULL_FACE);
    gl::glDepthMask(GL_FALSE);
    quadProgram_->Use();
    // Recorded so that the next DrawMesh notices the change and switches back.
    programInUse_ = quadProgram_.get();
    quadProgram_->Set("uViewProjection", viewProjection);
    quadProgram_->Set("uTexture", 0);
    gl::glBindVertexArray(quadArray_);
    // The vertex array does not carry the array buffer binding, so glBufferData needs the buffer
    // bound here.
    gl::glBindBuffer(GL_ARRAY_BUFFER, quadBuffer_);
    // Replaces the whole storage, so the driver can keep the old one for draws still under way
    // instead of waiting for them.
    gl::glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(QuadVertex)),
                     vertices.data(), GL_STREAM_DRAW);
}

// Draws from what UploadQuads stored last, so it has to be called before the next upload. There
// are no indices: `first` and `count` are in vertices, three to a triangle.
void GlRenderer::DrawUploaded(GLuint texture, size_t first, size_t count) {
    if (count == 0) return;
    gl::glBindTexture(GL_TEXTURE_2D, texture);
    gl::glDrawArrays(GL_TRIANGLES, static_cast<GLint>(first), static_cast<GLsizei>(count));
    ++drawCalls_;
}

}  // namespace rt

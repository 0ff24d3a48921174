#pragma once
// GPU copies of meshes and textures, uploaded on first use and again whenever the source's
// version changes. Entries are keyed by the source object and hold a weak reference to it, so
// a new object at a freed address is never mistaken for the old one.

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/desktop/gl_api.h"
#include "platform/render/mesh.h"
#include "platform/render/render_problems.h"

namespace rt {

struct Texture;

// The mipmap level below `width` x `height` RGBA pixels (half the size on each axis, at least
// 1): each texel is the bilinear sample of the level above at its centre, the weights rounded
// to 1/256 and each blend rounded, rows blended after columns. This is how Mesa's software
// rasterizer makes mipmaps, so pictures there are the same byte for byte as with
// glGenerateMipmap; made here, they spare that driver a blit shader compiled on first use,
// 0.15 s of the start.
std::vector<uint8_t> NextMipmapLevel(const uint8_t* pixels, int width, int height);

// A GL texture name, deleted with the object.
class GlTexture {
public:
    GlTexture() = default;
    ~GlTexture();
    GlTexture(GlTexture&& other) noexcept : id_(other.id_) { other.id_ = 0; }
    GlTexture& operator=(GlTexture&& other) noexcept;
    GlTexture(const GlTexture&) = delete;
    GlTexture& operator=(const GlTexture&) = delete;

    // Replaces the pixels: RGBA bytes, rows from the top, linear filtering with mipmaps.
    void UploadRgba(int width, int height, const uint8_t* pixels);
    // Replaces the pixels with one coverage byte per pixel, read as white with that alpha.
    void UploadAlpha(int width, int height, const uint8_t* coverage);
    GLuint Id() const { return id_; }

private:
    void Bind();
    GLuint id_ = 0;
};

// A mesh on the GPU: interleaved position, normal and uv, one index range per submesh.
struct GpuMesh {
    GLuint vertexArray = 0, vertexBuffer = 0, indexBuffer = 0;
    std::vector<std::pair<size_t, GLsizei>> submeshes;  // byte offset, index count
    Bounds bounds;
    bool valid = false;
};

class GlResources {
public:
    explicit GlResources(RenderProblems& problems) : problems_(problems) {}
    ~GlResources();
    GlResources(const GlResources&) = delete;
    GlResources& operator=(const GlResources&) = delete;

    // The GPU copy of `mesh`, uploaded now if new or changed; null when the mesh is invalid.
    const GpuMesh* Mesh(const std::shared_ptr<const rt::Mesh>& mesh);
    // The GL texture of `texture`, uploaded now if new or changed; 0 when it has no pixels.
    GLuint Texture(const std::shared_ptr<const rt::Texture>& texture);
    // Frees the copies whose source no longer exists (called once in a while).
    void Sweep();

    // Number of mesh and texture uploads so far (first uploads and re-uploads).
    uint64_t MeshUploads() const { return meshUploads_; }
    uint64_t TextureUploads() const { return textureUploads_; }

private:
    struct MeshEntry {
        std::weak_ptr<const rt::Mesh> source;
        uint64_t version = ~uint64_t{0};  // no upload yet
        GpuMesh gpu;
    };
    struct TextureEntry {
        std::weak_ptr<const rt::Texture> source;
        uint64_t version = ~uint64_t{0};  // no upload yet
        GlTexture gpu;
        bool valid = false;
    };
    void Upload(const rt::Mesh& mesh, GpuMesh& gpu);
    static void Release(GpuMesh& gpu);

    RenderProblems& problems_;
    std::unordered_map<const rt::Mesh*, MeshEntry> meshes_;
    std::unordered_map<const rt::Texture*, TextureEntry> textures_;
    uint64_t meshUploads_ = 0;
    uint64_t textureUploads_ = 0;
};

}  // namespace rt

/*
 * Turns meshes and images held in memory into OpenGL buffers and textures. Mesh is the entry point
 * for geometry: it finds the cached copy by the mesh's address, has Upload fill it when it is new
 * or its version moved, and hands back null for what cannot be drawn. Images get their smaller
 * levels computed here on the processor, each from the one before. Cached entries watch their
 * sources without keeping them alive, and Sweep drops those whose source has gone. Uploads and
 * deletions, destructors included, need the GL context current.
 */
#include "platform/desktop/gl_resources.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace rt {

namespace {

// Where one texel of a smaller level samples the level above along one axis: the two texels
// around its centre and the weight of the second in 1/256.
struct Tap {
    // The weight runs from 0 to 256 inclusive; at 256 Lerp gives exactly the second texel.
    int first, second, weight;
};

// Maps each new texel's centre back onto the old axis. From 5 to 2, texel 0 lands at 0.5 * 2.5 -
// 0.5 = 0.75, giving {0, 1, 192}, and texel 1 at 3.25, giving {3, 4, 64}. The clamp keeps both
// taps inside the axis, so from 1 to 1 gives {0, 0, 0}.
std::vector<Tap> Taps(int from, int to) {
    std::vector<Tap> taps(static_cast<size_t>(to));
    for (int i = 0; i < to; ++i) {
        float t =
            (static_cast<float>(i) + 0.5f) * static_cast<float>(from) / static_cast<float>(to) -
            0.5f;
        float base = std::floor(t);
        int at = static_cast<int>(base);
        taps[static_cast<size_t>(i)] = {std::clamp(at, 0, from - 1),
                                        std::clamp(at + 1, 0, from - 1),
                                        static_cast<int>((t - base) * 256 + 0.5f)};
    }
    return taps;
}

// Adding 128 before the shift rounds to nearest, also for a falling step: 200 to 101 at weight 128
// gives 200 + (-12544 >> 8) = 151. The result stays between a and b, so bytes in give a byte out.
int Lerp(int a, int b, int weight) {
    return a + (((b - a) * weight + 128) >> 8);
}

}  // namespace

// Expects tightly packed RGBA rows. Sizes halve rounding down but never below 1, so 8x1 becomes
// 4x1. Each channel is blended along x in two rows, then between those rows.
std::vector<uint8_t> NextMipmapLevel(const uint8_t* pixels, int width, int height) {
    const int w = std::max(width / 2, 1), h = std::max(height / 2, 1);
    const std::vector<Tap> columns = Taps(width, w), rows = Taps(height, h);
    std::vector<uint8_t> out(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    auto at = [&](int x, int y, int c) {
        return static_cast<int>(
            pixels[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) *
                       4 +
                   static_cast<size_t>(c)]);
    };
    size_t o = 0;
    for (const Tap& row : rows)
        for (const Tap& column : columns)
            for (int c = 0; c < 4; ++c) {
                int top = Lerp(at(column.first, row.first, c), at(column.second, row.first, c),
                               column.weight);
                int bottom = Lerp(at(column.first, row.second, c), at(column.second, row.second, c),
                                  column.weight);
                out[o++] = static_cast<uint8_t>(Lerp(top, bottom, row.weight));
            }
    return out;
}

GlTexture::~GlTexture() {
    if (id_) gl::glDeleteTextures(1, &id_);
}

GlTexture& GlTexture::operator=(GlTexture&& other) noexcept {
    if (this != &other) {
        if (id_) gl::glDeleteTextures(1, &id_);
        id_ = other.id_;
        // Clearing the other's name leaves one owner, so its destructor does not delete the
        // texture taken over here.
        other.id_ = 0;
    }
    return *this;
}

void GlTexture::Bind() {
    if (!id_) gl::glGenTextures(1, &id_);
    gl::glBindTexture(GL_TEXTURE_2D, id_);
    // Rows are packed without padding. With GL's default alignment of 4, a one-channel row 5
    // texels wide would be read as 8 bytes and the picture would skew.
    gl::glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl::glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl::glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    gl::glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
}

void GlTexture::UploadRgba(int width, int height, const uint8_t* pixels) {
    Bind();
    gl::glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    gl::glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     pixels);
    std::vector<uint8_t> level;
    // The minifying filter needs every level down to 1x1, else the texture is incomplete; 8x2 is
    // followed by 4x1, 2x1 and 1x1.
    for (int i = 1; width > 1 || height > 1; ++i) {
        // `pixels` may point into `level` here; the new level is finished before the assignment
        // replaces the old storage.
        level = NextMipmapLevel(pixels, width, height);
        width = std::max(width / 2, 1);
        height = std::max(height / 2, 1);
        pixels = level.data();
        gl::glTexImage2D(GL_TEXTURE_2D, i, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                         pixels);
    }
}

void GlTexture::UploadAlpha(int width, int height, const uint8_t* coverage) {
    Bind();
    gl::glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    // Shaders read white with the coverage as alpha, so the one-channel texture works where an
    // RGBA one is expected.
    const GLint swizzle[] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
    gl::glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
    gl::glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, coverage);
}

GlResources::~GlResources() {
    for (auto& [key, entry] : meshes_)
        Release(entry.gpu);
}

void GlResources::Release(GpuMesh& gpu) {
    if (gpu.vertexArray) gl::glDeleteVertexArrays(1, &gpu.vertexArray);
    if (gpu.vertexBuffer) gl::glDeleteBuffers(1, &gpu.vertexBuffer);
    if (gpu.indexBuffer) gl::glDeleteBuffers(1, &gpu.indexBuffer);
    // Zeroed names make the next Upload generate new objects.
    gpu = GpuMesh{};
}

const GpuMesh* GlResources::Mesh(const std::shared_ptr<const rt::Mesh>& mesh) {
    if (!mesh) return nullptr;
    MeshEntry& entry = meshes_[mesh.get()];
    // An address can be reused after its mesh dies; the old weak reference then locks to null, so
    // the newcomer counts as stale. A fresh entry does too.
    bool stale = entry.source.lock() != mesh;
    if (stale || entry.version != mesh->Version()) {
        if (stale) Release(entry.gpu);
        entry.source = mesh;
        // Recorded even when the upload is refused, so a bad mesh is reported once per version
        // rather than at each request.
        entry.version = mesh->Version();
        Upload(*mesh, entry.gpu);
    }
    return entry.gpu.valid ? &entry.gpu : nullptr;
}

void GlResources::Upload(const rt::Mesh& source, GpuMesh& gpu) {
    ++meshUploads_;
    gpu.valid = source.IsValid() && !source.vertices.empty();
    if (!source.IsValid()) {
        problems_.Report(RenderProblem::InvalidMesh,
                         "renderer: a mesh has out-of-range indices or mismatched arrays; "
                         "it is not drawn");
    }
    if (!gpu.valid) return;
    rt::Mesh copy;
    const rt::Mesh* mesh = &source;
    if (source.normals.empty()) {
        // Normals are needed for lighting; derive them rather than drawing the mesh black.
        copy = source;
        copy.RecalculateNormals();
        mesh = &copy;
    }
    std::vector<float> vertices;
    vertices.reserve(mesh->vertices.size() * 8);
    for (size_t i = 0; i < mesh->vertices.size(); ++i) {
        const Vector3& p = mesh->vertices[i];
        const Vector3& n = mesh->normals[i];
        Vector2 uv = mesh->uv.empty() ? Vector2{} : mesh->uv[i];
        vertices.insert(vertices.end(), {p.x, p.y, p.z, n.x, n.y, n.z, uv.x, uv.y});
    }
    std::vector<uint32_t> indices;
    gpu.submeshes.clear();
    for (const auto& submesh : mesh->submeshes) {
        // Byte offset and index count, taken before the indices are appended: submeshes of 6 and 3
        // indices give (0, 6) and (24, 3).
        gpu.submeshes.emplace_back(indices.size() * sizeof(uint32_t),
                                   static_cast<GLsizei>(submesh.size()));
        indices.insert(indices.end(), submesh.begin(), submesh.end());
    }
    gpu.bounds = mesh->GetBounds();
    if (!gpu.vertexArray) {
        gl::glGenVertexArrays(1, &gpu.vertexArray);
        gl::glGenBuffers(1, &gpu.vertexBuffer);
        gl::glGenBuffers(1, &gpu.indexBuffer);
    }
    // Bound first because the vertex array records the index buffer and attribute layout set
    // below.
    gl::glBindVertexArray(gpu.vertexArray);
    gl::glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
    gl::glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)),
                     vertices.data(), GL_STATIC_DRAW);
    gl::glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indexBuffer);
    gl::glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)), indices.data(),
                     GL_STATIC_DRAW);
    const GLsizei stride = 8 * sizeof(float);
    for (GLuint a = 0; a < 3; ++a)
        gl::glEnableVertexAttribArray(a);
    gl::glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    gl::glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(3 * sizeof(float)));
    gl::glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(6 * sizeof(float)));
    gl::glBindVertexArray(0);
}

void GlResources::Sweep() {
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        if (!it->second.source.expired()) {
            ++it;
            continue;
        }
        // Must precede the erase, which would lose the GL names.
        Release(it->second.gpu);
        it = meshes_.erase(it);
    }
    std::erase_if(textures_, [](auto& kv) { return kv.second.source.expired(); });
}

}  // namespace rt

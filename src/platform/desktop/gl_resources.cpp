#include "platform/desktop/gl_resources.h"

#include <cstddef>

namespace rt {

GlTexture::~GlTexture() {
    if (id_) gl::glDeleteTextures(1, &id_);
}

GlTexture& GlTexture::operator=(GlTexture&& other) noexcept {
    if (this != &other) {
        if (id_) gl::glDeleteTextures(1, &id_);
        id_ = other.id_;
        other.id_ = 0;
    }
    return *this;
}

void GlTexture::Bind() {
    if (!id_) gl::glGenTextures(1, &id_);
    gl::glBindTexture(GL_TEXTURE_2D, id_);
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
    gl::glGenerateMipmap(GL_TEXTURE_2D);
}

void GlTexture::UploadAlpha(int width, int height, const uint8_t* coverage) {
    Bind();
    gl::glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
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
    gpu = GpuMesh{};
}

const GpuMesh* GlResources::Mesh(const std::shared_ptr<const rt::Mesh>& mesh) {
    if (!mesh) return nullptr;
    MeshEntry& entry = meshes_[mesh.get()];
    bool stale = entry.source.lock() != mesh;
    if (stale || entry.version != mesh->Version()) {
        if (stale) Release(entry.gpu);
        entry.source = mesh;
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
        Release(it->second.gpu);
        it = meshes_.erase(it);
    }
    std::erase_if(textures_, [](auto& kv) { return kv.second.source.expired(); });
}

}  // namespace rt

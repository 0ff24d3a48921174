/*
 * Finds or creates the cache entry of a texture, uploads its pixels when the source object or its
 * version differs from what the entry recorded, and returns the GL name.
 */
#include "platform/desktop/gl_resources.h"
#include "platform/render/sprite.h"

namespace rt {

GLuint GlResources::Texture(const std::shared_ptr<const rt::Texture>& texture) {
    if (!texture) return 0;
    TextureEntry& entry = textures_[texture.get()];
    if (entry.source.lock() != texture || entry.version != texture->version) {
        entry.source = texture;
        // Recorded before the pixels are checked, so a bad texture is reported once per version
        // and not again at each use.
        entry.version = texture->version;
        ++textureUploads_;
        const auto& image = texture->image;
        size_t expected = static_cast<size_t>(image.width) * static_cast<size_t>(image.height);
        // A 4 x 2 image must hold exactly 8 pixels, or the upload would read past the end.
        entry.valid = image.width > 0 && image.height > 0 && image.pixels.size() == expected;
        if (entry.valid) {
            static_assert(sizeof(Color32) == 4);
            entry.gpu.UploadRgba(image.width, image.height,
                                 reinterpret_cast<const uint8_t*>(image.pixels.data()));
        } else {
            problems_.Report(RenderProblem::InvalidTexture,
                             "renderer: a texture has no pixels or a wrong pixel count; "
                             "it draws as plain white");
        }
    }
    return entry.valid ? entry.gpu.Id() : 0;
}

}  // namespace rt

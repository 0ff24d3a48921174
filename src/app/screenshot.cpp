#include "app/screenshot.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include "stb_image_write.h"

#include "platform/desktop/gl_renderer.h"

namespace app {

bool WriteScreenshot(const rt::GlRenderer& renderer, const std::filesystem::path& path) {
    std::vector<uint8_t> pixels = renderer.ReadPixels();
    if (pixels.empty()) return false;
    // A camera background with alpha below 1 would make the picture see-through.
    for (size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
    return stbi_write_png(path.c_str(), renderer.Width(), renderer.Height(), 4, pixels.data(),
                          renderer.Width() * 4) != 0;
}

}  // namespace app

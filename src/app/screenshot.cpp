#include "app/screenshot.h"

#include <cstring>

#include "app/art/png.h"
#include "platform/desktop/gl_renderer.h"

namespace app {

bool WriteScreenshot(const rt::GlRenderer& renderer, const std::filesystem::path& path) {
    std::vector<uint8_t> bytes = renderer.ReadPixels();
    rt::Picture picture(renderer.Width(), renderer.Height());
    if (bytes.size() != picture.pixels.size() * 4) return false;
    std::memcpy(picture.pixels.data(), bytes.data(), bytes.size());
    // A camera background with alpha below 1 would make the picture see-through.
    for (rt::Color32& pixel : picture.pixels) pixel.a = 255;
    return art::WritePng(picture, path);
}

}  // namespace app

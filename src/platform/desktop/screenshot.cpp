/*
 * Copies the renderer's pixels into a picture, makes it opaque and hands it to the PNG writer.
 */
#include "platform/desktop/screenshot.h"

#include <cstring>

#include "platform/desktop/gl_renderer.h"
#include "platform/render/png.h"

namespace rt {

bool WriteScreenshot(const GlRenderer& renderer, const std::filesystem::path& path,
                     std::string* error) {
    std::vector<uint8_t> bytes = renderer.ReadPixels();
    Picture picture(renderer.Width(), renderer.Height());
    // Guards the copy below: at four bytes per pixel, a 2 x 2 picture needs exactly 16 bytes.
    if (bytes.size() != picture.pixels.size() * 4) {
        if (error) *error = "no frame was drawn";
        return false;
    }
    std::memcpy(picture.pixels.data(), bytes.data(), bytes.size());
    // A camera background with alpha below 1 would make the picture see-through.
    for (Color32& pixel : picture.pixels)
        pixel.a = 255;
    return WritePng(picture, path, error);
}

}  // namespace rt

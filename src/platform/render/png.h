#pragma once
// PNG files of pictures: art previews and renderer screenshots.

#include <filesystem>

#include "platform/render/sprite.h"

namespace rt {

// Writes `image` as an 8-bit RGBA PNG file at `path`, replacing any file there. Returns false
// (and writes nothing usable) for an empty image or when the file cannot be written.
bool WritePng(const Picture& image, const std::filesystem::path& path);

}  // namespace rt

#pragma once
// Writes the renderer's last frame as a PNG file.

#include <filesystem>
#include <string>

namespace rt {

class GlRenderer;

// Writes the last frame drawn by `renderer` to `path` as an opaque RGBA PNG, as WritePng does;
// false when the frame is empty or the file cannot be written, with the reason in `error` if
// given.
bool WriteScreenshot(const GlRenderer& renderer, const std::filesystem::path& path,
                     std::string* error = nullptr);

}  // namespace rt

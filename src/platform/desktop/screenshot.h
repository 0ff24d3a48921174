#pragma once
// Writes the renderer's last frame as a PNG file.

#include <filesystem>

namespace rt {

class GlRenderer;

// Writes the last frame drawn by `renderer` to `path` as an opaque RGBA PNG; false when the
// frame is empty or the file cannot be written.
bool WriteScreenshot(const GlRenderer& renderer, const std::filesystem::path& path);

}  // namespace rt

#pragma once
// PNG files of pictures: art previews and renderer screenshots.

#include <filesystem>
#include <string>

#include "platform/render/sprite.h"

namespace rt {

// Writes `image` as an 8-bit RGBA PNG file at `path`. The file is replaced atomically (see
// ReplaceFile in platform/io/file.h): a failed write leaves the old file, or none, and never
// part of a picture; anything at `path` that is not a regular file is refused. Returns false
// for an empty image or when the file cannot be written, with the reason in `error` if given.
bool WritePng(const Picture& image, const std::filesystem::path& path,
              std::string* error = nullptr);

}  // namespace rt

/*
 * Encodes a picture to PNG bytes in memory with stb_image_write and then passes them to
 * ReplaceFile, so an encoding failure never touches the file at the path. Each failure returns
 * through the local fail helper, which fills the caller's message if one was asked for.
 */
#include "platform/render/png.h"

#include "platform/io/file.h"

// Only the in-memory encoder: the file is written by ReplaceFile, which checks every step.
#define STBI_WRITE_NO_STDIO
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include "stb_image_write.h"

namespace rt {

namespace {

void AppendBytes(void* context, void* data, int size) {
    // The encoder may deliver its output in several consecutive pieces, so each is appended.
    static_cast<std::string*>(context)->append(static_cast<const char*>(data),
                                               static_cast<size_t>(size));
}

}  // namespace

bool WritePng(const Picture& image, const std::filesystem::path& path, std::string* error) {
    auto fail = [error](std::string why) {
        if (error) *error = std::move(why);
        return false;
    };
    // The encoder reads width * height pixels without knowing the vector's length, so a mismatch
    // must stop here.
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() != static_cast<size_t>(image.width) * image.height)
        return fail("the picture is empty or its pixels do not match its size");
    static_assert(sizeof(Color32) == 4, "pixels are written as packed RGBA bytes");
    std::string bytes;
    if (stbi_write_png_to_func(AppendBytes, &bytes, image.width, image.height, 4,
                               image.pixels.data(), image.width * 4) == 0)
        return fail("the picture could not be encoded");
    Replaced done = ReplaceFile(path, bytes);
    if (!done.replaced) return fail(*done.error);
    return true;
}

}  // namespace rt

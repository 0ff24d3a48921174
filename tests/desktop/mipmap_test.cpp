#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "desktop/render_fixture.h"
#include "platform/desktop/gl_resources.h"

namespace rt::testing {
namespace {

// Pixels that exercise every rounding: a seeded sequence over all byte values.
std::vector<uint8_t> Noise(int width, int height, uint32_t seed) {
    std::vector<uint8_t> pixels(static_cast<size_t>(width * height) * 4);
    for (uint8_t& p : pixels) {
        seed = seed * 1664525u + 1013904223u;
        p = static_cast<uint8_t>(seed >> 24);
    }
    return pixels;
}

// Level `level` of texture `id` read back through a framebuffer, rows from the bottom.
std::vector<uint8_t> ReadLevel(GLuint id, int level, int width, int height) {
    GLuint framebuffer = 0;
    gl::glGenFramebuffers(1, &framebuffer);
    gl::glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    gl::glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, id, level);
    std::vector<uint8_t> pixels(static_cast<size_t>(width * height) * 4);
    gl::glPixelStorei(GL_PACK_ALIGNMENT, 1);
    gl::glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    gl::glBindFramebuffer(GL_FRAMEBUFFER, 0);
    gl::glDeleteFramebuffers(1, &framebuffer);
    return pixels;
}

using MipmapTest = RenderTest;

// The levels made on the processor are those the software rasterizer makes itself, down to
// 1 x 1, for sizes that halve evenly and sizes that do not (27 rows become 13).
TEST_F(MipmapTest, LevelsMadeHereMatchTheSoftwareDriversOwnByteForByte) {
    if (!renderer->Software()) GTEST_SKIP() << "each GPU driver filters mipmaps its own way";
    struct Size {
        int width, height;
    };
    for (Size size : {Size{64, 64}, Size{384, 216}, Size{37, 5}, Size{3, 1}}) {
        SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
        const std::vector<uint8_t> pixels = Noise(size.width, size.height, 7u);
        GlTexture ours;
        ours.UploadRgba(size.width, size.height, pixels.data());
        GLuint theirs = 0;
        gl::glGenTextures(1, &theirs);
        gl::glBindTexture(GL_TEXTURE_2D, theirs);
        gl::glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        gl::glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.width, size.height, 0, GL_RGBA,
                         GL_UNSIGNED_BYTE, pixels.data());
        gl::glGenerateMipmap(GL_TEXTURE_2D);
        int w = size.width, h = size.height;
        for (int level = 1; w > 1 || h > 1; ++level) {
            w = std::max(w / 2, 1);
            h = std::max(h / 2, 1);
            ASSERT_EQ(ReadLevel(ours.Id(), level, w, h), ReadLevel(theirs, level, w, h))
                << "level " << level;
        }
        gl::glDeleteTextures(1, &theirs);
    }
}

// The filter itself, on numbers small enough to check by hand: halves round up, each row is
// blended before the two rows are, and an odd size weighs its taps unevenly.
TEST(NextMipmapLevel, BlendsEachRowThenTheRowsRoundingHalvesUp) {
    // One channel matters here; the other three copy it.
    auto gray = [](std::vector<int> values) {
        std::vector<uint8_t> out;
        for (int v : values)
            out.insert(out.end(), 4, static_cast<uint8_t>(v));
        return out;
    };
    // 6 and 7 make 7 (6.5 up); 25 and 27 make 26; 7 and 26 make 17, where the plain mean of
    // the four, 16.25, would give 16.
    EXPECT_EQ(NextMipmapLevel(gray({6, 7, 25, 27}).data(), 2, 2), gray({17}));
    // Three columns to one: the centre texel alone, at weight 0.
    EXPECT_EQ(NextMipmapLevel(gray({0, 200, 100}).data(), 3, 1), gray({200}));
    // One column stays one; two rows blend.
    EXPECT_EQ(NextMipmapLevel(gray({10, 31}).data(), 1, 2), gray({21}));
}

}  // namespace
}  // namespace rt::testing

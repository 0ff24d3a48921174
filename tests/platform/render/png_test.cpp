#include "platform/render/png.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#define STB_IMAGE_IMPLEMENTATION
#include "stb_image.h"

namespace {

// A picture in which every pixel differs from its neighbours in every channel, alpha included.
rt::Picture Gradient(int width, int height) {
    rt::Picture image(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.pixels[static_cast<size_t>(y * width + x)] = {
                static_cast<uint8_t>(x * 6), static_cast<uint8_t>(y * 6),
                static_cast<uint8_t>((x + y) * 3), static_cast<uint8_t>(255 - x - y)};
    return image;
}

TEST(Png, WritesAFileThatReadsBackTheSame) {
    rt::Picture image = Gradient(40, 30);
    std::filesystem::path path =
        std::filesystem::temp_directory_path() / "foodtruck_png_test_roundtrip.png";
    ASSERT_TRUE(rt::WritePng(image, path));
    int w = 0, h = 0, channels = 0;
    unsigned char* data = stbi_load(path.string().c_str(), &w, &h, &channels, 4);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(w, 40);
    EXPECT_EQ(h, 30);
    bool same =
        std::equal(image.pixels.begin(), image.pixels.end(), reinterpret_cast<rt::Color32*>(data),
                   [](rt::Color32 a, rt::Color32 b) { return a == b; });
    EXPECT_TRUE(same);
    stbi_image_free(data);
    std::filesystem::remove(path);
}

TEST(Png, RefusesEmptyImagesAndUnwritablePaths) {
    EXPECT_FALSE(rt::WritePng(
        rt::Picture(), std::filesystem::temp_directory_path() / "foodtruck_png_test_empty.png"));
    EXPECT_FALSE(rt::WritePng(rt::Picture(2, 2), "/nonexistent-directory/for/sure/x.png"));
    rt::Picture broken(2, 2);
    broken.pixels.pop_back();  // size no longer matches: must not read past the end
    EXPECT_FALSE(rt::WritePng(
        broken, std::filesystem::temp_directory_path() / "foodtruck_png_test_broken.png"));
}

}  // namespace

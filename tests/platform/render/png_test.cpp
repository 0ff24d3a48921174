#include "platform/render/png.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <system_error>

#include "support/temp_dir.h"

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

// Lowers the limit on file sizes for as long as it lives, so that every write past it fails, as
// on a full disk (the signal such a write raises is ignored meanwhile).
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &old_);
        rlimit lower = old_;
        lower.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &lower);
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, oldHandler_);
    }

private:
    rlimit old_{};
    void (*oldHandler_)(int) = nullptr;
};

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(Png, AFailedWriteSaysWhyAndLeavesTheEarlierPictureWhole) {
    testsupport::TempDir dir("png");
    const std::filesystem::path path = dir.Path() / "shot.png";
    ASSERT_TRUE(rt::WritePng(Gradient(40, 30), path));
    const std::string earlier = ReadFile(path);

    rt::Picture noise(200, 200);  // does not compress below the limit
    std::mt19937 rng(7);
    for (rt::Color32& p : noise.pixels)
        p = {static_cast<uint8_t>(rng()), static_cast<uint8_t>(rng()), static_cast<uint8_t>(rng()),
             255};
    std::string error;
    {
        FileSizeLimit full(4096);
        EXPECT_FALSE(rt::WritePng(noise, path, &error));
    }
    EXPECT_EQ(error, std::error_code(EFBIG, std::generic_category()).message());
    EXPECT_TRUE(ReadFile(path) == earlier);  // (not printed: it is binary)
    EXPECT_FALSE(std::filesystem::exists(path.string() + ".tmp"));

    // A device is never replaced, nor written to as if it were a picture.
    error.clear();
    EXPECT_FALSE(rt::WritePng(noise, "/dev/full", &error));
    EXPECT_EQ(error, "not a regular file");
    EXPECT_TRUE(std::filesystem::is_character_file("/dev/full"));
}

}  // namespace

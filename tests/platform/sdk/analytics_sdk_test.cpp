#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "platform/sdk/analytics.h"
#include "support/temp_dir.h"

namespace rt {
namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Nothing but a regular file is ever written: a FIFO would block the game before its first
// frame (with no reader) or feed another program, and a symlink would send the appends elsewhere.
TEST(AnalyticsSdk, AnythingButARegularFileKeepsTheEventsInMemoryWithOneLine) {
    auto fifo = [](const fs::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); };
    const struct {
        const char* name;
        std::function<void(const fs::path& file)> make;
        bool reader;  // a program holds the FIFO open for reading
    } cases[] = {
        {"symlink to a regular file",
         [](const fs::path& f) {
             std::ofstream(f.parent_path() / "elsewhere").flush();
             fs::create_symlink(f.parent_path() / "elsewhere", f);
         },
         false},
        {"directory", [](const fs::path& f) { fs::create_directory(f); }, false},
        {"fifo with a reader", fifo, true},
        {"fifo without a reader", fifo, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::TempDir dir("analytics-special");
        const fs::path file = dir.Path() / "events.jsonl";
        c.make(file);
        const int reader = c.reader ? ::open(file.c_str(), O_RDONLY | O_NONBLOCK) : -1;
        std::vector<std::string> log;
        AnalyticsSdk sdk(file, [&](std::string_view l) { log.emplace_back(l); });
        sdk.LogAppEvent("try", 1, {{"retention", 0}, {"stage", 1}});
        sdk.LogAppEvent("clear", 1, {{"retention", 0}, {"stage", 1}});
        EXPECT_EQ(sdk.Events().size(), 2u);
        ASSERT_EQ(log.size(), 1u);
        EXPECT_NE(log[0].find(file.string()), std::string::npos) << log[0];
        EXPECT_NE(log[0].find("in memory only"), std::string::npos) << log[0];
        if (c.reader) {
            ASSERT_GE(reader, 0);
            char byte;
            EXPECT_LT(::read(reader, &byte, 1), 1);  // nothing was sent down the pipe
            ::close(reader);
        }
        EXPECT_EQ(ReadFile(dir.Path() / "elsewhere"), "");  // the symlink's target, if any
    }
}

}  // namespace
}  // namespace rt

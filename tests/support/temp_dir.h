/*
 * Gives a test its own folder: the constructor picks a name, clears the path and creates it, and
 * the destructor deletes it with everything inside.
 */
#pragma once
// A fresh temporary folder for one test, removed afterwards.

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <string>

namespace testsupport {

class TempDir {
public:
    explicit TempDir(const std::string& name) {
        static std::atomic<int> counter{0};
        path_ = std::filesystem::temp_directory_path() /
                ("foodtruck-" + name + "-" + std::to_string(::getpid()) + "-" +
                 std::to_string(counter++));
        // A process id can come round again, so a leftover folder of the same name is cleared
        // first.
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace testsupport

// Feeds arbitrary bytes to the store as its file, and again as the body of a file whose header
// and checksum fit them, so that the records are reached past the checksum. Whatever the bytes,
// opening must not crash and must either load them or move them aside; what loads must come back
// unchanged through a flush.

#include <unistd.h>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>

#include "platform/io/store.h"

namespace {

namespace fs = std::filesystem;

// One folder per fuzzing process, emptied before every input.
const fs::path& Folder() {
    static const fs::path folder =
        fs::temp_directory_path() / ("foodtruck-store-fuzz-" + std::to_string(::getpid()));
    return folder;
}

bool SameEntries(const std::vector<rt::Store::Entry>& a, const std::vector<rt::Store::Entry>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i].key != b[i].key || a[i].isInt != b[i].isInt || a[i].intValue != b[i].intValue ||
            a[i].stringValue != b[i].stringValue)
            return false;
    }
    return true;
}

// A store file of `body` with the header that fits it.
std::string Framed(std::string_view body) {
    char crc[9];
    std::snprintf(crc, sizeof crc, "%08x", rt::Crc32(body));
    return "foodtruck-store 1\n" + std::to_string(body.size()) + " " + crc + "\n" +
           std::string(body);
}

void OpenAndFlush(std::string_view bytes) {
    const fs::path& dir = Folder();
    std::error_code ec;
    fs::remove_all(dir, ec);
    fs::create_directories(dir);
    {
        std::ofstream file(dir / "store.dat", std::ios::binary);
        file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    std::unique_ptr<rt::Store> store = rt::Store::Open(dir, {});
    const bool loaded = fs::exists(dir / "store.dat");
    const bool movedAside = fs::exists(dir / "store.dat.corrupt-1");
    // A file is either taken as the store or kept aside for the player, never lost.
    if (loaded == movedAside) std::abort();
    if (!loaded && !store->Entries().empty()) std::abort();
    const std::vector<rt::Store::Entry> entries = store->Entries();
    if (!store->Flush()) std::abort();
    store.reset();
    std::unique_ptr<rt::Store> again = rt::Store::Open(dir, {});
    if (fs::exists(dir / "store.dat.corrupt-2") || !SameEntries(entries, again->Entries()))
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    OpenAndFlush(bytes);
    OpenAndFlush(Framed(bytes));
    return 0;
}

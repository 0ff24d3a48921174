#include "platform/io/store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <optional>
#include <system_error>
#include <type_traits>
#include <utility>

namespace rt {

static_assert(sizeof(int) == 4, "the store keeps signed 32-bit integers in int");

namespace {

namespace fs = std::filesystem;
using Error = std::optional<std::string>;
using ValueMap = std::map<std::string, std::variant<int, std::string>, std::less<>>;

constexpr std::string_view kMagic = "foodtruck-store 1\n";
constexpr const char* kFileName = "store.dat";
// A length never needs more digits than kMaxFileBytes has; more means a damaged file.
constexpr std::size_t kMaxLengthDigits = 8;

constexpr std::array<std::uint32_t, 256> MakeCrcTable() {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint32_t c = i;
        for (int bit = 0; bit < 8; ++bit) {
            c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        }
        table[i] = c;
    }
    return table;
}
constexpr std::array<std::uint32_t, 256> kCrcTable = MakeCrcTable();

std::string ErrnoText(int err) {
    return std::error_code(err, std::generic_category()).message();
}

std::string Quoted(const fs::path& p) {
    return '"' + p.string() + '"';
}

fs::path TempPathOf(const fs::path& file) {
    return fs::path(file) += ".tmp";
}

// Owns a POSIX file descriptor, so that every early return and a simulated crash close it.
class FileHandle {
public:
    explicit FileHandle(int handle) : fd_(handle) {}
    ~FileHandle() {
        if (fd_ >= 0) ::close(fd_);
    }
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    int Get() const { return fd_; }
    // Closes now and reports the error, since a failed close can mean the data never landed.
    Error Close() {
        const int result = ::close(std::exchange(fd_, -1));
        return result == 0 ? Error() : ErrnoText(errno);
    }

private:
    int fd_;
};

// 0 when the data reached the disk, else the errno value.
int SyncFd(int fd) {
    while (::fsync(fd) != 0) {
        if (errno != EINTR) return errno;
    }
    return 0;
}

Error WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return ErrnoText(errno);
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return {};
}

// Writes the bytes to a fresh file at `path` and syncs it to the disk.
Error WriteSynced(const fs::path& path, std::string_view bytes) {
    FileHandle file(
        ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600));
    if (file.Get() < 0) return ErrnoText(errno);
    if (Error error = WriteAll(file.Get(), bytes)) return error;
    if (const int err = SyncFd(file.Get())) return ErrnoText(err);
    return file.Close();
}

// Makes a finished rename durable.
Error SyncDirectory(const fs::path& dir) {
    FileHandle handle(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (handle.Get() < 0) return ErrnoText(errno);
    const int err = SyncFd(handle.Get());
    // Some file systems cannot sync a directory at all; the rename is as durable as they allow.
    if (err == 0 || err == EINVAL) return {};
    return ErrnoText(err);
}

// Creates the directory and proves that a file can be made in it; the reason when not.
Error PrepareDirectory(const fs::path& dir, const fs::path& tempPath) {
    if (dir.empty()) return "no data directory was given";
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) return ec.message();
    // A temporary file left by a crash mid-flush is never a valid store; clearing it here
    // keeps it from being mistaken for one and frees the name for the probe.
    fs::remove(tempPath, ec);
    if (ec) return ec.message();
    FileHandle probe(::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
    if (probe.Get() < 0) return ErrnoText(errno);
    if (Error error = probe.Close()) return error;
    fs::remove(tempPath, ec);
    if (ec) return ec.message();
    return {};
}

enum class ReadStatus { Missing, Read, Failed };

struct ReadResult {
    ReadStatus status;
    std::string bytes;  // the content when Read, the reason when Failed
};

ReadResult Failed(std::string reason) {
    return {ReadStatus::Failed, std::move(reason)};
}

// Reads the whole file, refusing anything that is not a regular file of at most kMaxFileBytes.
ReadResult ReadBounded(const fs::path& path) {
    // Non-blocking, so that a FIFO in the file's place cannot hang the game.
    FileHandle file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (file.Get() < 0) {
        if (errno == ENOENT) return {ReadStatus::Missing, {}};
        return Failed(ErrnoText(errno));
    }
    struct stat info {};
    if (::fstat(file.Get(), &info) != 0) return Failed(ErrnoText(errno));
    if (!S_ISREG(info.st_mode)) return Failed("not a regular file");
    const std::string tooLarge = "larger than " + std::to_string(Store::kMaxFileBytes) + " bytes";
    if (static_cast<std::uintmax_t>(info.st_size) > Store::kMaxFileBytes) return Failed(tooLarge);
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(info.st_size));
    std::array<char, 16 * 1024> chunk{};
    for (;;) {
        const ssize_t got = ::read(file.Get(), chunk.data(), chunk.size());
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return Failed(ErrnoText(errno));
        if (got == 0) return {ReadStatus::Read, std::move(bytes)};
        // The size can change after fstat; the cap holds whatever the file does.
        if (bytes.size() + static_cast<std::size_t>(got) > Store::kMaxFileBytes) {
            return Failed(tooLarge);
        }
        bytes.append(chunk.data(), static_cast<std::size_t>(got));
    }
}

// Walks a byte string front to back; every take checks the bytes left, so no content can make
// it read out of bounds or ask for more memory than the file holds.
class Reader {
public:
    explicit Reader(std::string_view bytes) : rest_(bytes), total_(bytes.size()) {}
    bool AtEnd() const { return rest_.empty(); }
    std::size_t Offset() const { return total_ - rest_.size(); }
    std::string_view Rest() const { return rest_; }

    std::optional<char> TakeChar() {
        if (rest_.empty()) return {};
        const char c = rest_.front();
        rest_.remove_prefix(1);
        return c;
    }
    bool Take(std::string_view expected) {
        if (!rest_.starts_with(expected)) return false;
        rest_.remove_prefix(expected.size());
        return true;
    }
    std::optional<std::string_view> TakeBytes(std::size_t count) {
        if (count > rest_.size()) return {};
        const std::string_view taken = rest_.substr(0, count);
        rest_.remove_prefix(count);
        return taken;
    }
    // Decimal digits followed by `terminator`, which is consumed too.
    std::optional<std::size_t> TakeLength(char terminator) {
        std::size_t digits = 0;
        while (digits < rest_.size() && std::isdigit(static_cast<unsigned char>(rest_[digits]))) {
            ++digits;
        }
        if (digits == 0 || digits > kMaxLengthDigits) return {};
        std::size_t value = 0;
        std::from_chars(rest_.data(), rest_.data() + digits, value);
        rest_.remove_prefix(digits);
        if (!Take(std::string_view(&terminator, 1))) return {};
        return value;
    }
    // "<length>:<bytes>"
    std::optional<std::string_view> TakeFramed() {
        const std::optional<std::size_t> length = TakeLength(':');
        if (!length) return {};
        return TakeBytes(*length);
    }

private:
    std::string_view rest_;
    std::size_t total_;
};

// The number when the whole text is one, in the given base.
template <typename Number>
std::optional<Number> ParseWhole(std::string_view text, int base = 10) {
    Number value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value, base);
    if (ec != std::errc() || ptr != end) return {};
    return value;
}

// Checks the header, the length and the checksum, leaving the reader at the start of the body.
Error CheckFrame(Reader& reader) {
    if (!reader.Take(kMagic)) return "bad header";
    const std::optional<std::size_t> length = reader.TakeLength(' ');
    const std::optional<std::string_view> crcText = reader.TakeBytes(8);
    const std::optional<std::uint32_t> crc =
        crcText ? ParseWhole<std::uint32_t>(*crcText, 16) : std::nullopt;
    if (!length || !crc || !reader.Take("\n")) return "bad header";
    if (reader.Rest().size() != *length) {
        return "truncated or extended: body is " + std::to_string(reader.Rest().size()) +
               " bytes, header says " + std::to_string(*length);
    }
    if (Crc32(reader.Rest()) != *crc) return "checksum mismatch";
    return {};
}

}  // namespace

std::uint32_t Crc32(std::string_view bytes) {
    std::uint32_t c = 0xFFFFFFFFu;
    for (const char byte : bytes) {
        c = kCrcTable[(c ^ static_cast<unsigned char>(byte)) & 0xFFu] ^ (c >> 8);
    }
    return c ^ 0xFFFFFFFFu;
}

namespace {

// One record's value, when its type letter and text agree.
std::optional<ValueMap::mapped_type> ParseValue(char type, std::string_view text) {
    if (type == 's') return std::string(text);
    if (type != 'i') return {};
    if (const std::optional<int> number = ParseWhole<int>(text)) return *number;
    return {};
}

// Parses a whole store file into `out`; the reason when it is not a valid one.
Error Decode(std::string_view file, ValueMap& out) {
    Reader frame(file);
    if (Error error = CheckFrame(frame)) return error;
    const std::size_t bodyStart = frame.Offset();
    Reader reader(frame.Rest());
    while (!reader.AtEnd()) {
        const std::size_t recordStart = bodyStart + reader.Offset();
        const auto bad = [recordStart](std::string_view why) {
            return "bad record at byte " + std::to_string(recordStart) + ": " + std::string(why);
        };
        const char type = reader.TakeChar().value_or('?');
        if (!reader.Take(" ")) return bad("no space after the type");
        const std::optional<std::string_view> key = reader.TakeFramed();
        if (!key || !reader.Take(" ")) return bad("broken key");
        const std::optional<std::string_view> value = reader.TakeFramed();
        if (!value || !reader.Take("\n")) return bad("broken value");
        std::optional<ValueMap::mapped_type> stored = ParseValue(type, *value);
        if (!stored) return bad("type and value do not agree");
        if (!out.emplace(std::string(*key), std::move(*stored)).second) {
            return bad("duplicate key");
        }
    }
    return {};
}

void AppendFramed(std::string& out, std::string_view bytes) {
    out += std::to_string(bytes.size());
    out += ':';
    out += bytes;
}

std::string Hex8(std::uint32_t value) {
    constexpr std::string_view kHexDigits = "0123456789abcdef";
    std::string text(8, '0');
    for (int i = 7; i >= 0; --i, value >>= 4) {
        text[static_cast<std::size_t>(i)] = kHexDigits[value & 0xFu];
    }
    return text;
}

}  // namespace

Store::Store(std::filesystem::path filePath, LogFn log)
    : filePath_(std::move(filePath)), log_(std::move(log)) {}

Store::~Store() = default;

std::unique_ptr<Store> Store::Open(const std::filesystem::path& dataDir, LogFn log) {
    const fs::path file = dataDir.empty() ? fs::path() : dataDir / kFileName;
    if (Error problem = PrepareDirectory(dataDir, TempPathOf(file))) {
        std::unique_ptr<Store> store(new Store({}, std::move(log)));
        store->Log("store: cannot use " + Quoted(dataDir) + " (" + *problem +
                   "); progress is kept in memory only");
        return store;
    }
    std::unique_ptr<Store> store(new Store(file, std::move(log)));
    store->Load();
    return store;
}

void Store::Log(std::string_view line) const {
    if (log_) log_(line);
}

void Store::Load() {
    ReadResult read = ReadBounded(filePath_);
    if (read.status == ReadStatus::Missing) return;
    static_assert(std::is_same_v<ValueMap, decltype(values_)>);
    ValueMap loaded;
    const Error error =
        read.status == ReadStatus::Failed ? Error(read.bytes) : Decode(read.bytes, loaded);
    if (error) {
        MoveAside(*error);
        return;
    }
    values_ = std::move(loaded);
}

void Store::MoveAside(std::string_view reason) {
    const std::string what =
        "store: " + Quoted(filePath_) + " is unreadable (" + std::string(reason) + ")";
    std::error_code ec;
    fs::path aside;
    // Earlier corrupt files keep their names; the first free number is used.
    for (std::uintmax_t n = 1;; ++n) {
        aside = fs::path(filePath_) += ".corrupt-" + std::to_string(n);
        if (fs::symlink_status(aside, ec).type() == fs::file_type::not_found) {
            ec.clear();
            break;
        }
        if (ec) break;  // cannot tell whether the name is free
    }
    if (!ec) fs::rename(filePath_, aside, ec);
    if (ec) {
        // Writing over it later would destroy what may be the player's only copy.
        Log(what + " and could not be moved to " + Quoted(aside) + " (" + ec.message() +
            "); it is left as it is and progress is kept in memory only");
        filePath_.clear();
        return;
    }
    Log(what + "; moved it to " + Quoted(aside) + " and started from defaults");
}

int Store::GetInt(std::string_view key, int defaultValue) const {
    const auto found = values_.find(key);
    if (found == values_.end()) return defaultValue;
    const int* number = std::get_if<int>(&found->second);
    return number ? *number : defaultValue;
}

int Store::GetInt(std::string_view key) const {
    return GetInt(key, 0);
}

void Store::SetInt(std::string_view key, int value) {
    values_.insert_or_assign(std::string(key), value);
}

std::string Store::GetString(std::string_view key, std::string_view defaultValue) const {
    const auto found = values_.find(key);
    if (found == values_.end()) return std::string(defaultValue);
    const std::string* text = std::get_if<std::string>(&found->second);
    return text ? *text : std::string(defaultValue);
}

std::string Store::GetString(std::string_view key) const {
    return GetString(key, "");
}

void Store::SetString(std::string_view key, std::string_view value) {
    values_.insert_or_assign(std::string(key), std::string(value));
}

bool Store::HasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

void Store::DeleteAll() {
    values_.clear();
}

std::string Store::Encode() const {
    std::string body;
    for (const auto& [key, value] : values_) {
        const int* number = std::get_if<int>(&value);
        body += number ? "i " : "s ";
        AppendFramed(body, key);
        body += ' ';
        AppendFramed(body, number ? std::to_string(*number) : std::get<std::string>(value));
        body += '\n';
    }
    std::string file(kMagic);
    file += std::to_string(body.size()) + ' ' + Hex8(Crc32(body)) + '\n';
    file += body;
    return file;
}

bool Store::Flush() {
    if (InMemoryOnly()) return true;
    const fs::path temp = TempPathOf(filePath_);
    Error error = WriteSynced(temp, Encode());
    if (!error) {
        if (beforeReplaceHook_) beforeReplaceHook_();
        if (::rename(temp.c_str(), filePath_.c_str()) != 0) error = ErrnoText(errno);
    }
    if (error) {
        std::error_code ignored;
        fs::remove(temp, ignored);
        Log("store: could not write " + Quoted(filePath_) + " (" + *error +
            "); the previous store on disk is kept");
        return false;
    }
    if (Error syncError = SyncDirectory(filePath_.parent_path())) {
        Log("store: wrote " + Quoted(filePath_) + " but could not sync its directory (" +
            *syncError + "); a power loss may undo this flush");
        return false;
    }
    return true;
}

bool Store::InMemoryOnly() const {
    return filePath_.empty();
}

std::filesystem::path Store::FilePath() const {
    return filePath_;
}

std::vector<Store::Entry> Store::Entries() const {
    std::vector<Entry> entries;
    entries.reserve(values_.size());
    for (const auto& [key, value] : values_) {
        Entry entry;
        entry.key = key;
        if (const int* number = std::get_if<int>(&value)) {
            entry.isInt = true;
            entry.intValue = *number;
        } else {
            entry.stringValue = std::get<std::string>(value);
        }
        entries.push_back(std::move(entry));
    }
    return entries;
}

void Store::SetBeforeReplaceHook(std::function<void()> hook) {
    beforeReplaceHook_ = std::move(hook);
}

}  // namespace rt

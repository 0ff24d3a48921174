#include "platform/io/store.h"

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

#include "platform/io/file.h"

namespace rt {

static_assert(sizeof(int) == 4, "the store keeps signed 32-bit integers in int");

namespace {

namespace fs = std::filesystem;
using Error = FileError;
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

std::string Quoted(const fs::path& p) {
    return '"' + p.string() + '"';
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
    OpenedFile probe = OpenFile(tempPath, FileAccess::Write);
    if (!probe.file.IsOpen()) return probe.error;
    if (Error error = probe.file.Close()) return error;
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
    OpenedFile opened = OpenFile(path, FileAccess::Read);
    if (opened.missing) return {ReadStatus::Missing, {}};
    if (!opened.file.IsOpen()) return Failed(*opened.error);
    const FileHandle& file = opened.file;
    struct stat info {};
    if (::fstat(file.Get(), &info) != 0) return Failed(ErrnoText(errno));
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
    const Error problem = PrepareDirectory(dataDir, TempPathOf(file));
    std::unique_ptr<Store> store(new Store(problem ? fs::path() : file, std::move(log)));
    if (!problem) {
        store->Load(file);
        return store;
    }
    std::error_code ec;
    if (!fs::is_directory(dataDir, ec)) {
        store->Log("store: cannot use " + Quoted(dataDir) + " (" + *problem +
                   "); progress is kept in memory only");
        return store;
    }
    // A folder that can be read but not written still holds the player's progress.
    store->Log("store: cannot save in " + Quoted(dataDir) + " (" + *problem +
               "); the progress there is loaded, but changes are kept in memory only");
    store->Load(file);
    return store;
}

void Store::Log(std::string_view line) const {
    if (log_) log_(line);
}

void Store::Warn(std::string_view what) const {
    Log("store: " + std::string(what));
}

void Store::Load(const fs::path& file) {
    ReadResult read = ReadBounded(file);
    if (read.status == ReadStatus::Missing) return;
    static_assert(std::is_same_v<ValueMap, decltype(values_)>);
    ValueMap loaded;
    const Error error =
        read.status == ReadStatus::Failed ? Error(read.bytes) : Decode(read.bytes, loaded);
    if (error) {
        MoveAside(file, *error);
        return;
    }
    values_ = std::move(loaded);
}

void Store::MoveAside(const fs::path& file, std::string_view reason) {
    const std::string what =
        "store: " + Quoted(file) + " is unreadable (" + std::string(reason) + ")";
    std::error_code ec;
    fs::path aside;
    // Earlier corrupt files keep their names; the first free number is used.
    for (std::uintmax_t n = 1;; ++n) {
        aside = fs::path(file) += ".corrupt-" + std::to_string(n);
        if (fs::symlink_status(aside, ec).type() == fs::file_type::not_found) {
            ec.clear();
            break;
        }
        if (ec) break;  // cannot tell whether the name is free
    }
    if (!ec) fs::rename(file, aside, ec);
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
    const std::string bytes = Encode();
    // A bigger file would be refused at the next start, and every value with it.
    if (bytes.size() > kMaxFileBytes) {
        Log("store: did not write " + Quoted(filePath_) + ": it would be " +
            std::to_string(bytes.size()) + " bytes, more than the " +
            std::to_string(kMaxFileBytes) +
            " that can be read back; the previous store on disk is kept");
        return false;
    }
    const Replaced done = ReplaceFile(filePath_, bytes, beforeReplaceHook_);
    if (!done.replaced) {
        Log("store: could not write " + Quoted(filePath_) + " (" + *done.error +
            "); the previous store on disk is kept");
        return false;
    }
    if (done.error) {
        Log("store: wrote " + Quoted(filePath_) + " but could not sync its directory (" +
            *done.error + "); a power loss may undo this flush");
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

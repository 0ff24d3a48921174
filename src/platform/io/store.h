#pragma once
// The persistent key-value store: integer and string values under case-sensitive keys.
//
// Writes change memory only; Flush writes the whole store to one file, `store.dat` in the data
// directory, atomically (temporary file, fsync, rename, fsync of the directory), so that after a
// crash the file is either the old or the new store. The destructor does not flush: the owner
// decides when progress reaches the disk and calls Flush at quit.
//
// File format (version 1), all numbers in decimal ASCII unless noted:
//   line 1:  "foodtruck-store 1\n"
//   line 2:  "<body length> <CRC-32 of the body as 8 lower-case hex digits>\n"
//   body:    one record per key, in key order:
//            "i <key length>:<key> <text length>:<int32 as text>\n"
//            "s <key length>:<key> <value length>:<value bytes>\n"
// Keys and values are raw bytes (newlines, NUL and non-UTF-8 included), framed by their lengths.
// A file that breaks any of these rules, or is larger than kMaxFileBytes, is moved aside to
// `store.dat.corrupt-<n>` (never overwriting an earlier one) and the store starts empty. Flush
// never writes a file larger than kMaxFileBytes, so every file it writes can be read back.
//
// All calls come from the main thread; there is no locking.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace rt {

// CRC-32 (IEEE 802.3, as in zip and PNG) of the bytes; the store file's integrity check, public
// so that tools and tests can build store files.
std::uint32_t Crc32(std::string_view bytes);

class Store {
public:
    using LogFn = std::function<void(std::string_view line)>;

    // Files larger than this are refused without being read, and never written.
    static constexpr std::uintmax_t kMaxFileBytes = 16u * 1024u * 1024u;

    // Opens the store kept in `dataDir` (creating the directory if needed) and loads its file;
    // called once at start-up. An empty dataDir, or one that cannot be created, gives an empty
    // store in memory only; a folder that exists but cannot be written gives the stored values
    // with later changes kept in memory only. Either is announced by one log line. `log` may
    // be empty.
    static std::unique_ptr<Store> Open(const std::filesystem::path& dataDir, LogFn log);

    // Not copyable: one store object owns its file.
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;
    // Drops unflushed writes; the owner calls Flush first if they must be kept.
    ~Store();

    // Returns the integer under `key`, or `defaultValue` when the key is absent or holds a string.
    int GetInt(std::string_view key, int defaultValue) const;
    // Returns the integer under `key`, or 0 when the key is absent or holds a string.
    int GetInt(std::string_view key) const;
    // Stores an integer under `key` in memory, replacing any earlier value of either type.
    void SetInt(std::string_view key, int value);
    // Returns the string under `key`, or `defaultValue` when the key is absent or holds an int.
    std::string GetString(std::string_view key, std::string_view defaultValue) const;
    // Returns the string under `key`, or "" when the key is absent or holds an integer.
    std::string GetString(std::string_view key) const;
    // Stores a string under `key` in memory, replacing any earlier value of either type.
    void SetString(std::string_view key, std::string_view value);
    // Tells whether `key` holds a value of either type.
    bool HasKey(std::string_view key) const;
    // Removes every key from memory; the next Flush puts the empty store on disk.
    void DeleteAll();

    // Writes the whole store to disk atomically. Returns false, after one log line, when it
    // could not or when the file would be larger than kMaxFileBytes; the previous file is then
    // still intact. A memory-only store returns true without writing: running without a disk
    // is a known state, not a failure.
    bool Flush();
    // Tells whether changes stay in memory, with no file written (see Open).
    bool InMemoryOnly() const;
    // Path of the store file that Flush writes; empty for a memory-only store.
    std::filesystem::path FilePath() const;

    // One key with its value, as listed by Entries.
    struct Entry {
        std::string key;
        bool isInt = false;
        int intValue = 0;
        std::string stringValue;
    };
    // A reader found a stored value it cannot use and reads it otherwise: one line in the
    // store's voice ("store: " + what), where the store's other problems go.
    void Warn(std::string_view what) const;

    // Every key with its value in key order, for the scenario driver's state dump.
    std::vector<Entry> Entries() const;

    // Test seam: called by Flush after the temporary file is complete and synced, just before it
    // replaces the store file. A test throws from it to simulate a crash at that moment.
    void SetBeforeReplaceHook(std::function<void()> hook);

private:
    using Value = std::variant<int, std::string>;

    Store(std::filesystem::path filePath, LogFn log);
    void Log(std::string_view line) const;
    void Load(const std::filesystem::path& file);
    void MoveAside(const std::filesystem::path& file, std::string_view reason);
    std::string Encode() const;

    std::filesystem::path filePath_;  // empty when memory-only
    LogFn log_;
    std::map<std::string, Value, std::less<>> values_;
    std::function<void()> beforeReplaceHook_;
};

}  // namespace rt

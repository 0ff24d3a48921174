#pragma once
// Files of the runtime (the store, the events file, pictures): opened so that nothing found at
// a path can hang or redirect the game, and replaced atomically.
//
// Every open is non-blocking and close-on-exec, so a FIFO in a file's place returns at once
// instead of waiting for a peer. Writing never goes through a symlink. Unless asked otherwise,
// anything but a regular file (a FIFO, a device, a directory) is refused after opening.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace rt {

// Why a file operation failed; empty on success.
using FileError = std::optional<std::string>;

// The text of an errno value, for log lines.
std::string ErrnoText(int err);

// Owns an open file descriptor and closes it when it goes, so that every early return and a
// simulated crash close it.
class FileHandle {
public:
    explicit FileHandle(int fd = -1) : fd_(fd) {}
    ~FileHandle();
    FileHandle(FileHandle&& other) noexcept;
    FileHandle& operator=(FileHandle&& other) noexcept;
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;

    // The descriptor, or -1 when nothing is open.
    int Get() const { return fd_; }
    bool IsOpen() const { return fd_ >= 0; }
    // Closes now and reports the error, since a failed close can mean the data never landed.
    FileError Close();

private:
    int fd_;
};

// What OpenFile opens a file for.
enum class FileAccess {
    Read,    // reading from the start; a symlink is followed
    Append,  // appending; created (owner only) when missing
    Write,   // writing from the start; created (owner only) or emptied
};

// A file opened by OpenFile, or why it could not be.
struct OpenedFile {
    FileHandle file;       // not open when the open failed
    bool missing = false;  // nothing at the path (the open failed)
    FileError error;       // why the open failed
};

// Opens `path` as described above; `anyKind` lets a FIFO, device or directory through (a
// script may come from a pipe). Called by every runtime module that reads or writes a file.
OpenedFile OpenFile(const std::filesystem::path& path, FileAccess access, bool anyKind = false);

// Writes all of `bytes` to the descriptor, retrying short and interrupted writes.
FileError WriteAll(int fd, std::string_view bytes);

// The scratch file next to `file` that ReplaceFile writes first: `<file>.tmp`.
std::filesystem::path TempPathOf(const std::filesystem::path& file);

// What ReplaceFile did.
struct Replaced {
    bool replaced = false;  // `file` now holds the new bytes
    FileError error;        // what failed; with `replaced`, only the sync of the folder
};

// Replaces `file` with `bytes` so that it holds either the old or the new bytes after a crash at
// any moment: writes and syncs TempPathOf(file), calls `beforeReplace` (a test seam; may be
// empty), renames it over `file`, then syncs the folder. Anything at `file` that is not a
// regular file (a device such as /dev/full, a FIFO, a directory) is left alone and refused. On
// failure the scratch file is removed and the old file is untouched.
Replaced ReplaceFile(const std::filesystem::path& file, std::string_view bytes,
                     const std::function<void()>& beforeReplace = {});

}  // namespace rt

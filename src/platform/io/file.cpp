/*
 * Wraps POSIX file calls so that each descriptor has one owner and failures come back as text.
 * OpenFile and WriteAll are the base; ReplaceFile builds on them by writing a scratch file,
 * syncing it, renaming it and syncing the folder. That order is what makes the replacement survive
 * a crash.
 */
#include "platform/io/file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <utility>

namespace rt {

namespace fs = std::filesystem;

namespace {

constexpr const char* kNotRegular = "not a regular file";

int OpenFlags(FileAccess access) {
    const int always = O_CLOEXEC | O_NONBLOCK;
    switch (access) {
        case FileAccess::Read:
            return always | O_RDONLY;
        case FileAccess::Append:
            // O_NOFOLLOW refuses a symlink in the last path component only; symlinked folders
            // above it still work.
            return always | O_WRONLY | O_CREAT | O_APPEND | O_NOFOLLOW;
        case FileAccess::Write:
            break;
    }
    return always | O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW;
}

// 0 when the data reached the disk, else the errno value.
int SyncFd(int fd) {
    while (::fsync(fd) != 0) {
        if (errno != EINTR) return errno;
    }
    return 0;
}

// Writes the bytes to a fresh file at `path` and syncs it to the disk.
FileError WriteSynced(const fs::path& path, std::string_view bytes) {
    OpenedFile opened = OpenFile(path, FileAccess::Write);
    if (!opened.file.IsOpen()) return opened.error;
    if (FileError error = WriteAll(opened.file.Get(), bytes)) return error;
    // The data must be on disk before ReplaceFile renames, or a crash could leave the final name
    // on a file with missing content.
    if (const int err = SyncFd(opened.file.Get())) return ErrnoText(err);
    // Closed explicitly because the destructor would drop the error.
    return opened.file.Close();
}

// Makes a finished rename durable.
FileError SyncDirectory(const fs::path& dir) {
    FileHandle handle(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!handle.IsOpen()) return ErrnoText(errno);
    const int err = SyncFd(handle.Get());
    // Some file systems cannot sync a directory at all; the rename is as durable as they allow.
    if (err == 0 || err == EINVAL) return {};
    return ErrnoText(err);
}

// Whether something other than a regular file (followed through symlinks) sits at `path`.
bool HoldsOtherThanARegularFile(const fs::path& path) {
    struct stat info {};
    // A failed stat, as for a file that does not exist yet, counts as false, so a first write can
    // go ahead.
    return ::stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode);
}

}  // namespace

std::string ErrnoText(int err) {
    return std::error_code(err, std::generic_category()).message();
}

FileHandle::~FileHandle() {
    if (fd_ >= 0) ::close(fd_);
}

FileHandle::FileHandle(FileHandle&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

FileHandle& FileHandle::operator=(FileHandle&& other) noexcept {
    // Without this check a self-move would close the descriptor it is meant to keep.
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

FileError FileHandle::Close() {
    // The handle gives up the number before the result is known, so the destructor cannot close it
    // again, even after an error, when the number may already belong to another file.
    const int result = ::close(std::exchange(fd_, -1));
    return result == 0 ? FileError() : ErrnoText(errno);
}

OpenedFile OpenFile(const fs::path& path, FileAccess access, bool anyKind) {
    OpenedFile opened;
    opened.file = FileHandle(::open(path.c_str(), OpenFlags(access), 0600));
    if (!opened.file.IsOpen()) {
        // When the access creates files, ENOENT means that a folder on the way is missing.
        opened.missing = errno == ENOENT;
        opened.error = ErrnoText(errno);
        return opened;
    }
    if (anyKind) return opened;
    struct stat info {};
    // Asks the open descriptor, not the path, so the answer holds for this very file even if the
    // path is changed meanwhile.
    if (::fstat(opened.file.Get(), &info) != 0) {
        opened.error = ErrnoText(errno);
    } else if (!S_ISREG(info.st_mode)) {
        opened.error = kNotRegular;
    }
    // Assigning an empty handle closes the refused file, so callers can test IsOpen alone.
    if (opened.error) opened.file = FileHandle();
    return opened;
}

FileError WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return ErrnoText(errno);
        }
        // After a short write of 4 out of 10 bytes, the loop goes on with the remaining 6.
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return {};
}

fs::path TempPathOf(const fs::path& file) {
    return fs::path(file) += ".tmp";
}

Replaced ReplaceFile(const fs::path& file, std::string_view bytes,
                     const std::function<void()>& beforeReplace) {
    Replaced result;
    // Checked first because a rename would silently put a regular file in place of a FIFO or
    // device.
    if (HoldsOtherThanARegularFile(file)) {
        result.error = kNotRegular;
        return result;
    }
    const fs::path temp = TempPathOf(file);
    result.error = WriteSynced(temp, bytes);
    if (!result.error) {
        if (beforeReplace) beforeReplace();
        if (::rename(temp.c_str(), file.c_str()) != 0) result.error = ErrnoText(errno);
    }
    if (result.error) {
        std::error_code ignored;
        // Uses its own error code, so a failed cleanup does not hide the original error.
        fs::remove(temp, ignored);
        return result;
    }
    result.replaced = true;
    fs::path dir = file.parent_path();
    // A bare file name has an empty parent path, which open would reject, so the current directory
    // is synced instead.
    result.error = SyncDirectory(dir.empty() ? fs::path(".") : dir);
    return result;
}

}  // namespace rt

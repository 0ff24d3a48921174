/*
 * Feeds a stream buffer from a file descriptor, alternating between asking the stop function and a
 * short poll, so that no read starts before bytes or the end of input are reported.
 */
#include "platform/desktop/interruptible_input.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

namespace rt {

std::unique_ptr<InterruptibleInput> InterruptibleInput::Open(const std::filesystem::path& path,
                                                             std::function<bool()> stop,
                                                             std::string& error) {
    if (path == "-")
        return std::unique_ptr<InterruptibleInput>(
            new InterruptibleInput(FileHandle(), STDIN_FILENO, std::move(stop)));
    // Any kind: a script may come from a pipe; reading a directory fails at the first read.
    OpenedFile opened = OpenFile(path, FileAccess::Read, true);
    if (!opened.file.IsOpen()) {
        error = *opened.error;
        return nullptr;
    }
    // Taken before the handle moves into the object, which then keeps the descriptor open for as
    // long as fd_ is used.
    int fd = opened.file.Get();
    return std::unique_ptr<InterruptibleInput>(
        new InterruptibleInput(std::move(opened.file), fd, std::move(stop)));
}

InterruptibleInput::InterruptibleInput(FileHandle owned, int fd, std::function<bool()> stop)
    : owned_(std::move(owned)), fd_(fd), stop_(std::move(stop)) {}

InterruptibleInput::int_type InterruptibleInput::underflow() {
    while (!(stop_ && stop_())) {
        pollfd waiting{fd_, POLLIN, 0};
        const int ready = ::poll(&waiting, 1, kSliceMs);
        // A signal interrupts poll with EINTR; going round the loop asks stop_ at once, which is
        // how the signal's request gets noticed.
        if (ready < 0 && errno != EINTR) throw std::runtime_error(ErrnoText(errno));
        if (ready <= 0) continue;
        const ssize_t got = ::read(fd_, buffer_.data(), buffer_.size());
        if (got > 0) {
            setg(buffer_.data(), buffer_.data(), buffer_.data() + got);
            // The conversion goes through unsigned char, so a 0xFF byte is not mistaken for the
            // end of the stream.
            return traits_type::to_int_type(buffer_[0]);
        }
        if (got == 0) return traits_type::eof();
        // A file opened here is non-blocking: a FIFO can have no bytes yet.
        if (errno != EINTR && errno != EAGAIN && errno != EWOULDBLOCK)
            throw std::runtime_error(ErrnoText(errno));
    }
    return traits_type::eof();
}

}  // namespace rt

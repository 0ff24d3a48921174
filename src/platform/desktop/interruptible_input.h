#pragma once
// A script file or standard input read as a stream that a stop request can always end: every
// read waits on the descriptor in short slices and gives up once `stop` returns true, so that a
// signal reaches a program that waits for its next input line. (A reader thread would do the
// same, but one blocked in read() can be neither woken nor joined at exit; a poll in slices
// keeps everything on the main thread.)

#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <streambuf>
#include <string>

#include "platform/io/file.h"

namespace rt {

class InterruptibleInput : public std::streambuf {
public:
    // How long one wait for input lasts before `stop` is asked again, in milliseconds: well
    // under a frame at 60 frames a second.
    static constexpr int kSliceMs = 10;

    // Opens `path` for reading ("-": standard input, which is left open at the end); a FIFO or a
    // terminal is fine. Null, with the reason in `error`, when it cannot be opened.
    static std::unique_ptr<InterruptibleInput> Open(const std::filesystem::path& path,
                                                    std::function<bool()> stop, std::string& error);

protected:
    // Waits for bytes; the end of the stream once the input ends or `stop` returns true. A
    // failed read throws std::runtime_error with the reason.
    int_type underflow() override;

private:
    InterruptibleInput(FileHandle owned, int fd, std::function<bool()> stop);

    FileHandle owned_;  // not open for standard input
    int fd_;
    std::function<bool()> stop_;
    std::array<char, 4096> buffer_{};
};

}  // namespace rt

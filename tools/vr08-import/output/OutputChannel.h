#pragma once
// A standard stream's buffer: what the program writes is held and handed to
// the device in large pieces, a line at a time on a terminal. Records and
// messages arrive whole and leave whole. Where standard output and standard
// error share a destination, each channel hands on what the other holds
// before it takes anything, so their lines keep the order they were written
// in. The first failed write is kept; from then on the channel takes
// nothing, and a stream over it fails.

#include <memory>
#include <mutex>
#include <ostream>
#include <streambuf>
#include <string>

#include "tools/vr08-import/system/OutputDevice.h"

namespace ReferenceHost {

class OutputChannel final : public std::streambuf {
public:
    explicit OutputChannel(std::unique_ptr<OutputDevice> device);
    ~OutputChannel() override;
    OutputChannel(const OutputChannel&) = delete;
    OutputChannel& operator=(const OutputChannel&) = delete;

    // `other` hands on what it holds before this channel takes anything.
    void KeepOrderWith(OutputChannel& other) { other_ = &other; }
    // Every hand-over takes `lock`, so that another thread holding it finds
    // whole records and messages.
    void GuardWith(std::mutex& lock) { lock_ = &lock; }

    // Hands on everything held; false when this or an earlier write failed.
    bool Flush();
    // Flush, then closes the device; false when a write or the closing failed.
    bool Close();
    bool Failed() const noexcept { return failed_; }
    // The system's reason for the failed write.
    const std::string& Failure() const noexcept { return failure_; }

protected:
    std::streamsize xsputn(const char* text, std::streamsize size) override;
    int_type overflow(int_type c) override;
    int sync() override;

private:
    friend class StandardStreams;

    bool Take(std::string_view text);
    // Hands on what is held, except an incomplete character at its end.
    void Deliver(bool everything);

    std::unique_ptr<OutputDevice> device_;
    bool lineByLine_;
    std::string held_;
    OutputChannel* other_ = nullptr;
    std::mutex ownLock_;
    std::mutex* lock_ = &ownLock_;
    bool failed_ = false;
    std::string failure_;
};

// Puts channels behind std::cout and std::cerr for the program's run, and
// puts the old buffers back, once all is handed on, at its end.
class StandardStreams {
public:
    StandardStreams();
    ~StandardStreams();
    StandardStreams(const StandardStreams&) = delete;
    StandardStreams& operator=(const StandardStreams&) = delete;

    OutputChannel& Output() { return output_; }
    OutputChannel& Error() { return error_; }

    // For an end that cannot wait for the program's own, from any thread:
    // hands on what both channels hold, then `message` on standard error (on
    // a line of its own on a terminal), and keeps the channels locked for
    // good, so that nothing more reaches either before the process ends.
    void WriteOutLast(std::string_view message);

private:
    // Declared first: the channels take it until they are gone.
    std::mutex lock_;
    OutputChannel output_;
    OutputChannel error_;
    std::streambuf* oldOutput_;
    std::streambuf* oldError_;
};

}  // namespace ReferenceHost

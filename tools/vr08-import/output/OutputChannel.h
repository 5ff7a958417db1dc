#pragma once
// A standard stream's buffer: what the program writes is held and handed to
// the device in large pieces, a line at a time on a terminal. Records and
// messages arrive whole and leave whole. Where standard output and standard
// error share a destination, each channel hands on what the other holds
// before it takes anything, so their lines keep the order they were written
// in. The first failed write is kept; from then on the channel takes
// nothing, and a stream over it fails.
//
// One thread writes; another may only end the program (WriteOutLast), and
// must then find whole records and messages. A record made in place
// (RecordRoom, RecordEnds) takes no lock: it is held from the moment the
// size that takes it in is stored, and until then the thread that ends the
// program does not look at its bytes. Whatever moves or hands on the held
// bytes takes the lock.

#include <atomic>
#include <cstddef>
#include <memory>
#include <mutex>
#include <ostream>
#include <streambuf>
#include <string>
#include <string_view>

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

    // Room for a record of at most `most` bytes after what the channel holds,
    // for the writer to make it in place; none where the record must come
    // through the stream instead: on a terminal, which shows each line as it
    // comes, and once a write has failed.
    char* RecordRoom(std::size_t most) {
        const std::size_t size = size_.load(std::memory_order_relaxed);
        if (size + most <= inPlaceEnd_ && !(other_ && other_->Holds())) [[likely]]
            return data_.get() + size;
        return MakeRecordRoom(most);
    }
    // The record made in the last room ends at `end`: it is held from now on.
    // False when this or an earlier write failed.
    bool RecordEnds(const char* end) {
        const auto size = static_cast<std::size_t>(end - data_.get());
        size_.store(size, std::memory_order_release);
        if (size >= kCapacity) [[unlikely]]
            return HandOnFull();
        return true;
    }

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

    // What is held once is handed on, whole records and messages at a time.
    static constexpr std::size_t kCapacity = std::size_t{64} * 1024;

    bool Holds() const noexcept { return size_.load(std::memory_order_relaxed) != 0; }
    // Only the writing thread calls these.
    std::string_view Held() const noexcept {
        return {data_.get(), size_.load(std::memory_order_relaxed)};
    }
    char* MakeRecordRoom(std::size_t most);
    bool HandOnFull();
    bool Take(std::string_view text);
    // Room for `more` bytes after what is held; the lock taken.
    void Reserve(std::size_t more);
    // Hands on what is held, except an incomplete character at its end.
    void Deliver(bool everything);
    // For the thread that ends the program: hands on what is held, and
    // changes nothing the writing thread looks at.
    void WriteOutHeld(std::string_view after);

    std::unique_ptr<OutputDevice> device_;
    bool lineByLine_;
    std::unique_ptr<char[]> data_;
    std::size_t capacity_ = 0;
    // What is held: data_[0, size_). Stored with release where a record
    // ends, so that a thread that ends the program finds its bytes.
    std::atomic<std::size_t> size_{0};
    // Where a record made in place must end by: the capacity, or 0 on a
    // terminal and once a write failed, so that RecordRoom takes one
    // comparison for them.
    std::size_t inPlaceEnd_ = 0;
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

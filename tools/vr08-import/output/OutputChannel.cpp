/*
 * Text written through a stream goes to Take, which copies it under the lock, while a record made
 * in place goes straight into the buffer and takes the lock only when room or capacity runs out.
 * Both paths end in Deliver, which writes the held bytes to the device and moves an unfinished
 * character to the front. A failed write sets failed_ and zeroes inPlaceEnd_, which shuts the fast
 * path and the slow one alike. StandardStreams puts two such channels under one mutex and swaps
 * them in behind std::cout and std::cerr.
 */
#include "tools/vr08-import/output/OutputChannel.h"

#include <algorithm>
#include <cstring>
#include <iostream>

namespace ReferenceHost {
namespace {

// Room past the capacity from the start: a record made in place that
// crosses it is handed on whole with what came before it, without a move.
constexpr std::size_t kRecordSlack = 4096;

// Where `text` ends with a character whose bytes have not all come yet.
std::size_t CompleteLength(std::string_view text) {
    const std::size_t size = text.size();
    // Looks back for the last lead byte; three steps are enough, as a character has at most four
    // bytes. For 'a' E2 82, 82 is passed over, then E2 at back 2 needs three bytes, so the result
    // is 1.
    for (std::size_t back = 1; back <= 3 && back <= size; ++back) {
        const auto byte = static_cast<unsigned char>(text[size - back]);
        if ((byte & 0xC0) == 0x80) continue;  // a continuation byte
        const std::size_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
        return length > back ? size - back : size;
    }
    return size;
}

}  // namespace

OutputChannel::OutputChannel(std::unique_ptr<OutputDevice> device)
    : device_(std::move(device)), lineByLine_(device_->IsTerminal()) {
    Reserve(kCapacity + kRecordSlack);
}

OutputChannel::~OutputChannel() { Flush(); }

bool OutputChannel::Flush() {
    const std::lock_guard<std::mutex> hold(*lock_);
    Deliver(true);
    return !failed_;
}

bool OutputChannel::Close() {
    if (!Flush()) return false;
    if (device_->Close(failure_)) return true;
    failed_ = true;
    inPlaceEnd_ = 0;
    return false;
}

// May move the buffer, so pointers into it must be taken afterwards. With 60000 bytes held of
// 69632, asking for 10000 more doubles the capacity to 139264.
void OutputChannel::Reserve(std::size_t more) {
    const std::size_t size = size_.load(std::memory_order_relaxed);
    if (capacity_ - size < more) {
        const std::size_t capacity = std::max(capacity_ * 2, size + more);
        std::unique_ptr<char[]> data(new char[capacity]);
        if (size != 0) std::memcpy(data.get(), data_.get(), size);
        data_ = std::move(data);
        capacity_ = capacity;
    }
    inPlaceEnd_ = lineByLine_ || failed_ ? 0 : capacity_;
}

void OutputChannel::Deliver(bool everything) {
    const std::string_view held = Held();
    if (failed_ || held.empty()) return;
    const std::size_t length = everything ? held.size() : CompleteLength(held);
    if (!device_->Write(held.substr(0, length), failure_)) {
        // The held bytes are dropped, so Holds turns false and the other channel does not try to
        // deliver them again.
        failed_ = true;
        inPlaceEnd_ = 0;
        size_.store(0, std::memory_order_relaxed);
        return;
    }
    // The ranges may overlap, hence memmove; at most three bytes stay behind.
    std::memmove(data_.get(), data_.get() + length, held.size() - length);
    size_.store(held.size() - length, std::memory_order_relaxed);
}

char* OutputChannel::MakeRecordRoom(std::size_t most) {
    if (lineByLine_ || failed_) return nullptr;
    const std::lock_guard<std::mutex> hold(*lock_);
    if (other_ && other_->Holds()) other_->Deliver(true);
    Reserve(most);
    return data_.get() + size_.load(std::memory_order_relaxed);
}

bool OutputChannel::HandOnFull() {
    const std::lock_guard<std::mutex> hold(*lock_);
    Deliver(false);
    return !failed_;
}

bool OutputChannel::Take(std::string_view text) {
    const std::lock_guard<std::mutex> hold(*lock_);
    if (failed_) return false;
    if (other_ && other_->Holds()) other_->Deliver(true);
    Reserve(text.size());
    const std::size_t size = size_.load(std::memory_order_relaxed);
    if (!text.empty()) std::memcpy(data_.get() + size, text.data(), text.size());
    size_.store(size + text.size(), std::memory_order_release);
    if (lineByLine_ ? text.find('\n') != std::string_view::npos : size + text.size() >= kCapacity)
        Deliver(false);
    return !failed_;
}

void OutputChannel::WriteOutHeld(std::string_view after) {
    if (failed_) return;
    // The acquire pairs with the release in RecordEnds, so a size seen here comes with its
    // record's bytes. The caller holds the lock, so the buffer cannot move meanwhile.
    const std::string_view held(data_.get(), size_.load(std::memory_order_acquire));
    std::string failure;  // no one is left to be told
    if (after.empty()) {
        if (!held.empty()) (void)device_->Write(held, failure);
        return;
    }
    std::string text(held);
    text += after;
    (void)device_->Write(text, failure);
}

std::streamsize OutputChannel::xsputn(const char* text, std::streamsize size) {
    return Take(std::string_view(text, static_cast<std::size_t>(size))) ? size : 0;
}

// No put area is ever set, so single characters arrive here one by one.
OutputChannel::int_type OutputChannel::overflow(int_type c) {
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    const char byte = traits_type::to_char_type(c);
    return Take(std::string_view(&byte, 1)) ? c : traits_type::eof();
}

int OutputChannel::sync() { return Flush() ? 0 : -1; }

StandardStreams::StandardStreams()
    : output_(OpenStandardDevice(StandardStream::Output)),
      error_(OpenStandardDevice(StandardStream::Error)),
      oldOutput_(std::cout.rdbuf(&output_)),
      oldError_(std::cerr.rdbuf(&error_)) {
    // The channels keep the order of the two streams where it shows, and
    // hold messages as they hold records.
    std::cerr.tie(nullptr);
    // With unitbuf set, each insertion would sync, and so flush the channel.
    std::cerr.unsetf(std::ios::unitbuf);
    // Both need the same mutex: a channel delivers the other's bytes while holding only its own
    // lock_.
    output_.GuardWith(lock_);
    error_.GuardWith(lock_);
    if (StandardStreamsShareDestination()) {
        output_.KeepOrderWith(error_);
        error_.KeepOrderWith(output_);
    }
}

void StandardStreams::WriteOutLast(std::string_view message) {
    // Never unlocked: the writing thread blocks at its next hand-over.
    lock_.lock();
    // Where the two meet, only one of them holds anything: each hands on the
    // other's before it takes.
    output_.WriteOutHeld({});
    std::string last = error_.lineByLine_ ? "\n" : "";
    last += message;
    error_.WriteOutHeld(last);
}

// The old buffers must be back before the channels are destroyed, or the streams would point at
// dead ones.
StandardStreams::~StandardStreams() {
    output_.Flush();
    error_.Flush();
    std::cout.rdbuf(oldOutput_);
    std::cerr.rdbuf(oldError_);
}

}  // namespace ReferenceHost

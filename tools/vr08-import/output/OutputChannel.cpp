/*
 * Buffers text written to a stream and hands it to a device in pieces. Characters come in through
 * xsputn or overflow, Take adds them to held_ under the lock, and Deliver passes them on once a
 * line (on a terminal) or 64 KiB has gathered; sync, Flush and Close pass on everything.
 * StandardStreams puts two such channels behind std::cout and std::cerr with one shared mutex, so
 * that either can empty the other while holding it.
 */
#include "tools/vr08-import/output/OutputChannel.h"

#include <iostream>

namespace ReferenceHost {
namespace {

// Large enough that writing costs little next to making the text.
constexpr std::size_t kCapacity = std::size_t{64} * 1024;

// Where `text` ends with a character whose bytes have not all come yet.
std::size_t CompleteLength(std::string_view text) {
    const std::size_t size = text.size();
    // A text ending in E2 82 is cut before the E2: two steps back stands a lead byte that
    // announces three bytes, and 3 > 2.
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
    held_.reserve(kCapacity);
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
    return false;
}

// Takes no lock itself: the caller holds it, since one thread cannot take a std::mutex twice.
void OutputChannel::Deliver(bool everything) {
    if (failed_ || held_.empty()) return;
    const std::size_t length = everything ? held_.size() : CompleteLength(held_);
    if (!device_->Write(std::string_view(held_).substr(0, length), failure_)) {
        failed_ = true;
        held_.clear();
        return;
    }
    // An incomplete character stays at the front, to be joined by its remaining bytes.
    held_.erase(0, length);
}

bool OutputChannel::Take(std::string_view text) {
    const std::lock_guard<std::mutex> hold(*lock_);
    if (failed_) return false;
    if (other_ && !other_->held_.empty()) other_->Deliver(true);
    held_ += text;
    if (lineByLine_ ? text.find('\n') != std::string_view::npos : held_.size() >= kCapacity)
        Deliver(false);
    return !failed_;
}

std::streamsize OutputChannel::xsputn(const char* text, std::streamsize size) {
    return Take(std::string_view(text, static_cast<std::size_t>(size))) ? size : 0;
}

OutputChannel::int_type OutputChannel::overflow(int_type c) {
    // End-of-file carries no character, so nothing is taken and the call reports success.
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
    std::cerr.unsetf(std::ios::unitbuf);
    output_.GuardWith(lock_);
    error_.GuardWith(lock_);
    if (StandardStreamsShareDestination()) {
        output_.KeepOrderWith(error_);
        error_.KeepOrderWith(output_);
    }
}

void StandardStreams::WriteOutLast(std::string_view message) {
    // Locked without a guard and never released; Deliver is called directly because Flush would
    // lock again.
    lock_.lock();
    output_.Deliver(true);
    error_.Deliver(true);
    if (error_.lineByLine_) error_.held_ += '\n';
    error_.held_ += message;
    error_.Deliver(true);
}

StandardStreams::~StandardStreams() {
    output_.Flush();
    error_.Flush();
    std::cout.rdbuf(oldOutput_);
    std::cerr.rdbuf(oldError_);
}

}  // namespace ReferenceHost

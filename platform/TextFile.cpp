#include "platform/TextFile.h"

#include <cstring>
#include <new>

namespace Platform {
namespace {

constexpr std::size_t kBlockSize = std::size_t{64} * 1024;
// A block is read only into at least this much room; a line longer than the
// room left doubles the buffer.
constexpr std::size_t kLeastRoom = 4096;

}  // namespace

bool TextFileReader::ReadLine(std::string_view& line) {
    for (;;) {
        char* const data = buffer_.get();
        if (scanned_ < end_) {
            if (auto* lf =
                    static_cast<char*>(std::memchr(data + scanned_, '\n', end_ - scanned_))) {
                CutLine(lf, line);
                return true;
            }
            scanned_ = end_;
        }
        if (ended_) {
            if (begin_ == end_) return false;
            // There is always a byte of room behind what was read.
            data[end_] = '\0';
            line = std::string_view(data + begin_, end_ - begin_);
            begin_ = end_;
            return true;
        }
        try {
            if (!ReadBlock()) ended_ = true;
        } catch (const std::bad_alloc&) {
            ended_ = true;
            begin_ = scanned_ = end_;
            return false;
        }
    }
}

bool TextFileReader::ReadBlock() {
    if (begin_ > 0) {
        std::memmove(buffer_.get(), buffer_.get() + begin_, end_ - begin_);
        end_ -= begin_;
        scanned_ -= begin_;
        begin_ = 0;
    }
    if (capacity_ - end_ < kLeastRoom + 1) {
        const std::size_t capacity = capacity_ == 0 ? kBlockSize : capacity_ * 2;
        auto buffer = std::make_unique_for_overwrite<char[]>(capacity);
        if (end_ > 0) std::memcpy(buffer.get(), buffer_.get(), end_);
        buffer_ = std::move(buffer);
        capacity_ = capacity;
    }
    const std::size_t read = ReadText(buffer_.get() + end_, capacity_ - end_ - 1);
    end_ += read;
    return read > 0;
}

}  // namespace Platform

#include "tools/vr08-import/inspect/LineEndReader.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace ReferenceHost {
namespace {

constexpr std::size_t kBlockSize = std::size_t{64} * 1024;

}  // namespace

bool LineEndReader::NextLineAfterReading(std::string_view& line) {
    if (lost_ || ended_) return false;
    const std::uint64_t start = base_ + begin_;
    if (next_ < ends_.Count()) {
        const std::uint64_t lineFeed = ends_[next_];
        // In the buffer already, the LF is not where the survey found it.
        if (lineFeed < base_ + end_ || !ReadUpTo(lineFeed + 1)) return Lose();
        if (buffer_[lineFeed - base_] != '\n') return Lose();
        Cut(static_cast<std::size_t>(lineFeed - base_), line);
        return true;
    }
    // After the last LF: a last line without one, then the end of the file.
    const std::uint64_t size = ends_.FileSize();
    if (size < start || !ReadUpTo(size)) return Lose();
    ended_ = true;
    if (file_.peek() != std::ifstream::traits_type::eof()) return Lose();
    if (start == size) return false;
    // There is always a byte of room behind what was read.
    buffer_[end_] = '\0';
    line = std::string_view(buffer_.get() + begin_, end_ - begin_);
    begin_ = end_;
    return true;
}

bool LineEndReader::ReadUpTo(std::uint64_t upTo) {
    if (!file_.is_open()) {
        file_.open(path_, std::ios::binary);
        if (!file_) return false;
    }
    // The bytes before the line are done with.
    if (begin_ > 0) {
        std::memmove(buffer_.get(), buffer_.get() + begin_, end_ - begin_);
        base_ += begin_;
        end_ -= begin_;
        begin_ = 0;
    }
    // Room for the line, a zero byte after it, and a block more.
    const std::uint64_t wanted = upTo - base_;
    try {
        if (capacity_ < wanted + 1 || capacity_ - end_ < kBlockSize / 2) {
            const std::size_t capacity =
                std::max(static_cast<std::size_t>(wanted), end_) + kBlockSize;
            auto buffer = std::make_unique_for_overwrite<char[]>(capacity);
            if (end_ > 0) std::memcpy(buffer.get(), buffer_.get(), end_);
            buffer_ = std::move(buffer);
            capacity_ = capacity;
        }
    } catch (const std::bad_alloc&) {
        return false;
    }
    while (end_ < wanted) {
        file_.read(buffer_.get() + end_, static_cast<std::streamsize>(capacity_ - 1 - end_));
        const auto read = static_cast<std::size_t>(file_.gcount());
        end_ += read;
        // The file ended or failed short of the survey's size.
        if (read == 0 || (!file_ && end_ < wanted)) return false;
    }
    // More than the survey saw before its end: the file grew.
    return base_ + end_ <= ends_.FileSize();
}

}  // namespace ReferenceHost

#pragma once
// A line of output built in place. Each piece first makes room for the most
// it can take and is then written through a pointer: no check per byte, and
// no allocation once the buffer has grown to the longest line. Where a
// std::string takes the same pieces, so does this, so that a writer builds
// its line alike in either.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace ReferenceHost {

// `text` written at `at`; where it ends. A line's pieces are mostly short
// (keys, names, codes): up to 32 bytes are copied as words that overlap where
// the text is shorter than they are, in place of a call to copy them, which
// costs more than the copying.
inline char* PutText(char* at, std::string_view text) {
    const char* const from = text.data();
    const std::size_t size = text.size();
    const auto copy = [&](std::size_t offset, auto word) {
        std::memcpy(&word, from + offset, sizeof word);
        std::memcpy(at + offset, &word, sizeof word);
    };
    if (size > 32) {
        std::memcpy(at, from, size);
    } else if (size > 16) {
        copy(0, std::uint64_t{});
        copy(8, std::uint64_t{});
        copy(size - 16, std::uint64_t{});
        copy(size - 8, std::uint64_t{});
    } else if (size >= 8) {
        copy(0, std::uint64_t{});
        copy(size - 8, std::uint64_t{});
    } else if (size >= 4) {
        copy(0, std::uint32_t{});
        copy(size - 4, std::uint32_t{});
    } else if (size > 0) {
        at[0] = from[0];
        at[size / 2] = from[size / 2];
        at[size - 1] = from[size - 1];
    }
    return at + size;
}

class LineBuffer {
public:
    // Room for `most` bytes after the text so far; EndAt says where they end.
    char* Room(std::size_t most) {
        if (storage_.size() - size_ < most)
            storage_.resize(std::max(storage_.size() * 2, size_ + most));
        return storage_.data() + size_;
    }
    // The text now ends at `end`, within the room last made.
    void EndAt(const char* end) noexcept {
        size_ = static_cast<std::size_t>(end - storage_.data());
    }

    void clear() noexcept { size_ = 0; }
    LineBuffer& assign(std::string_view text) {
        size_ = 0;
        return *this += text;
    }
    LineBuffer& operator+=(std::string_view text) {
        std::memcpy(Room(text.size()), text.data(), text.size());
        size_ += text.size();
        return *this;
    }
    LineBuffer& operator+=(char c) {
        *Room(1) = c;
        ++size_;
        return *this;
    }

    const char* data() const noexcept { return storage_.data(); }
    std::size_t size() const noexcept { return size_; }

private:
    std::string storage_;
    std::size_t size_ = 0;
};

}  // namespace ReferenceHost

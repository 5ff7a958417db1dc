#pragma once
// A line of output built in place. Each piece first makes room for the most
// it can take and is then written through a pointer: no check per byte, and
// no allocation once the buffer has grown to the longest line. Where a
// std::string takes the same pieces, so does this, so that a writer builds
// its line alike in either.

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

namespace ReferenceHost {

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

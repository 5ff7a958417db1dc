#pragma once
// A line of output, or a record's text, built in place. Each piece first
// makes room for the most it can take and is then written through a pointer:
// no check per byte, no bytes set ahead only to be overwritten, and no
// allocation once the buffer has grown to the longest text. Where a
// std::string takes the same pieces, so does this, so that a writer builds
// its line alike in either.

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>

namespace ReferenceHost {

class LineBuffer {
public:
    LineBuffer() = default;
    LineBuffer(const LineBuffer&) = default;
    LineBuffer& operator=(const LineBuffer&) = default;
    // What is moved away leaves an empty buffer behind, not a size without
    // the memory it measured.
    LineBuffer(LineBuffer&& other) noexcept
        : storage_(std::move(other.storage_)), size_(std::exchange(other.size_, 0)) {}
    LineBuffer& operator=(LineBuffer&& other) noexcept {
        storage_ = std::move(other.storage_);
        size_ = std::exchange(other.size_, 0);
        return *this;
    }
    ~LineBuffer() = default;

    // Room for `most` bytes after the text so far; EndAt says where they end.
    char* Room(std::size_t most) {
        if (storage_.size() - size_ < most)
            storage_.resize(std::max(storage_.size() * 2, size_ + most));
        return storage_.data() + size_;
    }
    // Whether Room(most) would find the room without growing: for a caller
    // that leaves growing to a slower way of its own, and so saves no
    // registers for it.
    bool Holds(std::size_t most) const noexcept { return storage_.size() - size_ >= most; }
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

    void clear() noexcept { size_ = 0; }

    const char* data() const noexcept { return storage_.data(); }
    std::size_t size() const noexcept { return size_; }
    bool empty() const noexcept { return size_ == 0; }
    operator std::string_view() const noexcept { return {storage_.data(), size_}; }

private:
    std::string storage_;
    std::size_t size_ = 0;
};

}  // namespace ReferenceHost

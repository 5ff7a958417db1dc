#pragma once
// Where each LF of a file lies, kept by the byte survey as it counts them, so
// that the file read again later is cut into lines without a search. Four
// bytes a line, and at most one run of the survey's steps spare.

#include <cstddef>
#include <cstdint>
#include <memory>

namespace ReferenceHost {

class LineEnds {
public:
    // Offsets from the file's start fit in 32 bits up to this size.
    static constexpr std::uint64_t kLargestFile = UINT32_MAX;

    // Room for `count` more offsets after those kept; KeepUpTo says how many
    // of them were written. May throw std::bad_alloc.
    std::uint32_t* Room(std::size_t count);
    void KeepUpTo(const std::uint32_t* end) noexcept {
        size_ = static_cast<std::size_t>(end - offsets_.get());
    }
    void Add(std::uint32_t offset) {
        *Room(1) = offset;
        ++size_;
    }
    void DropLast() noexcept { --size_; }

    // The file held `size` bytes and every LF in them is kept: no zero byte,
    // no CR that no LF follows, no 0x1A. Anything else leaves them unusable.
    void Complete(std::uint64_t size) noexcept {
        complete_ = true;
        fileSize_ = size;
    }
    // None kept, and the memory given back.
    void Clear() noexcept;

    bool IsComplete() const noexcept { return complete_; }
    std::uint64_t FileSize() const noexcept { return fileSize_; }
    std::size_t Count() const noexcept { return size_; }
    // The offset of LF `index`, in the order of the file.
    std::uint64_t operator[](std::size_t index) const noexcept { return offsets_[index]; }

private:
    std::unique_ptr<std::uint32_t[]> offsets_;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
    bool complete_ = false;
    std::uint64_t fileSize_ = 0;
};

}  // namespace ReferenceHost

/*
 * Holds the growing array of LF offsets: Room hands out unwritten space, which counts only once
 * KeepUpTo or Add moves the size past it.
 */
#include "tools/vr08-import/inspect/LineEnds.h"

#include <algorithm>
#include <cstring>

namespace ReferenceHost {

std::uint32_t* LineEnds::Room(std::size_t count) {
    if (capacity_ - size_ < count) {
        const std::size_t capacity = std::max(size_ + count, 2 * capacity_);
        auto offsets = std::make_unique_for_overwrite<std::uint32_t[]>(capacity);
        if (size_ > 0) std::memcpy(offsets.get(), offsets_.get(), size_ * sizeof(std::uint32_t));
        // Pointers from earlier Room calls dangle from here on.
        offsets_ = std::move(offsets);
        capacity_ = capacity;
    }
    return offsets_.get() + size_;
}

void LineEnds::Clear() noexcept {
    offsets_.reset();
    size_ = capacity_ = 0;
    complete_ = false;
    fileSize_ = 0;
}

}  // namespace ReferenceHost

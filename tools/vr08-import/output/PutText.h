#pragma once
// A piece of a line copied into the room made for it.

#include <cstddef>
#include <cstdint>
#include <cstring>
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

}  // namespace ReferenceHost

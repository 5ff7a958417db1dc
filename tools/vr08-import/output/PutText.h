#pragma once
// A piece of a line copied into the room made for it.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>

namespace ReferenceHost {

// `text` written at `at`; where it ends. A line's pieces are mostly short
// (keys, names, codes, the file's name): up to 64 bytes are copied as words
// that overlap where the text is shorter than they are, in place of a call to
// copy them, which costs more than the copying. Texts of 8 to 16 bytes (names, dates, codes)
// are told apart first.
inline char* PutText(char* at, std::string_view text) {
    struct Block {
        char bytes[16];
    };
    const char* const from = text.data();
    const std::size_t size = text.size();
    const auto copy = [&](std::size_t offset, auto word) {
        std::memcpy(&word, from + offset, sizeof word);
        std::memcpy(at + offset, &word, sizeof word);
    };
    if (size >= 8) {
        if (size <= 16) {
            copy(0, std::uint64_t{});
            copy(size - 8, std::uint64_t{});
        } else if (size <= 32) {
            copy(0, Block{});
            copy(size - 16, Block{});
        } else if (size <= 64) {  // a file's name and the keys around it
            copy(0, Block{});
            copy(16, Block{});
            copy(size - 32, Block{});
            copy(size - 16, Block{});
        } else {
            std::memcpy(at, from, size);
        }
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

// A piece every line has (a member's key with the punctuation around it, the
// file's name), kept with zeros after it: written as one copy of a fixed
// size, kRoom bytes, without the choice by size that PutText makes. The room
// it goes into must reach kRoom bytes past where it starts; what it writes
// past its end, the line's next piece writes over.
template <std::size_t Room>
class BasicPaddedText {
public:
    static constexpr std::size_t kRoom = Room;

    BasicPaddedText() = default;
    explicit BasicPaddedText(std::string text) : size_(text.size()), text_(std::move(text)) {
        std::memcpy(padded_.data(), text_.data(), std::min(size_, kRoom));
    }

    std::size_t size() const noexcept { return size_; }
    bool empty() const noexcept { return size_ == 0; }
    const std::string& text() const noexcept { return text_; }
    bool Fits() const noexcept { return size_ <= kRoom; }

    // Only where it Fits(): a writer that knows so of all its pieces asks
    // for none of them again.
    char* PutFitting(char* at) const {
        std::memcpy(at, padded_.data(), kRoom);
        return at + size_;
    }

    friend char* PutText(char* at, const BasicPaddedText& piece) {
        if (!piece.Fits()) [[unlikely]]
            return PutText(at, std::string_view(piece.text_));
        return piece.PutFitting(at);
    }

private:
    std::array<char, kRoom> padded_{};
    std::size_t size_ = 0;
    std::string text_;
};

using PaddedText = BasicPaddedText<32>;

}  // namespace ReferenceHost

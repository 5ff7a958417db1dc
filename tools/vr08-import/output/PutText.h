#pragma once
// A piece of a line copied into the room made for it.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>

namespace ReferenceHost {

// `text` written at `at`; where it ends.
inline char* PutText(char* at, std::string_view text) {
    // An empty view may point nowhere, which memcpy may not be handed.
    if (text.empty()) return at;
    std::memcpy(at, text.data(), text.size());
    return at + text.size();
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

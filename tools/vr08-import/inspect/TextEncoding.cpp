#include "tools/vr08-import/inspect/TextEncoding.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace ReferenceHost {
namespace {

constexpr std::size_t kPairsLookedAt = 2048;
// UTF-16 is taken for a file when at least a quarter of its first pairs of
// bytes hold a zero beside a byte that is not zero, all on the same side:
// field files are mostly digits and '|', which UTF-16 writes that way, while
// a file in a code page holds a zero byte rarely if ever.
constexpr std::size_t kFewestZeroPairs = 4;

bool StartsWith(std::string_view text, std::string_view start) {
    return text.substr(0, start.size()) == start;
}

}  // namespace

TextEncoding EncodingOfStart(std::string_view start) {
    if (StartsWith(start, "\xEF\xBB\xBF")) return TextEncoding::Utf8Bom;
    if (StartsWith(start, "\xFF\xFE")) return TextEncoding::Utf16LeBom;
    if (StartsWith(start, "\xFE\xFF")) return TextEncoding::Utf16BeBom;
    const std::size_t pairs = std::min(start.size() / 2, kPairsLookedAt);
    std::size_t zeroAfter = 0, zeroBefore = 0;
    for (std::size_t i = 0; i < pairs; ++i) {
        const bool first = start[2 * i] != '\0', second = start[2 * i + 1] != '\0';
        zeroAfter += first && !second;
        zeroBefore += !first && second;
    }
    const auto looksLike = [pairs](std::size_t zeros, std::size_t other) {
        return zeros >= kFewestZeroPairs && zeros * 4 >= pairs && other * 8 <= zeros;
    };
    if (looksLike(zeroAfter, zeroBefore)) return TextEncoding::Utf16Le;
    if (looksLike(zeroBefore, zeroAfter)) return TextEncoding::Utf16Be;
    return TextEncoding::CodePage;
}

void Utf8Check::Feed(const unsigned char* bytes, std::size_t size) {
    const unsigned char* at = bytes;
    const unsigned char* const end = bytes + size;
    while (!invalid_ && at < end) {
        if (pending_ > 0) {
            if (*at < low_ || *at > high_) {
                invalid_ = true;
                return;
            }
            low_ = 0x80;
            high_ = 0xBF;
            --pending_;
            ++at;
            continue;
        }
        // ASCII eight bytes at a time: text in a code page leaves this loop
        // at its first letter, and in UTF-8 at its first multi-byte one.
        std::uint64_t word = 0;
        while (end - at >= 8 && (std::memcpy(&word, at, 8), (word & 0x8080808080808080u) == 0))
            at += 8;
        if (at == end) break;
        const unsigned char lead = *at++;
        if (lead < 0x80) continue;
        multiByte_ = true;
        if (lead >= 0xC2 && lead <= 0xDF) {
            pending_ = 1;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            pending_ = 2;
            if (lead == 0xE0) low_ = 0xA0;   // overlong below U+0800
            if (lead == 0xED) high_ = 0x9F;  // surrogates
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            pending_ = 3;
            if (lead == 0xF0) low_ = 0x90;   // overlong below U+10000
            if (lead == 0xF4) high_ = 0x8F;  // past U+10FFFF
        } else {
            invalid_ = true;
        }
    }
}

}  // namespace ReferenceHost

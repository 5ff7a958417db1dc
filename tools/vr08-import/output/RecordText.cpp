#include "tools/vr08-import/output/RecordText.h"

#include <array>
#include <string>

#include "platform/Utf8.h"

namespace ReferenceHost {
namespace {

// The ASCII characters JSON escapes, looked up rather than tested, as this
// is asked of nearly every character of every record.
constexpr std::array<bool, 0x80> kEscaped = [] {
    std::array<bool, 0x80> escaped{};
    for (std::size_t c = 0; c < 0x20; ++c) escaped[c] = true;
    escaped['"'] = true;
    escaped['\\'] = true;
    return escaped;
}();

constexpr bool IsSurrogate(char32_t c) { return c >= 0xD800 && c <= 0xDFFF; }

char* PutTwoBytes(char* at, char32_t c) {
    at[0] = static_cast<char>(0xC0 | (c >> 6));
    at[1] = static_cast<char>(0x80 | (c & 0x3F));
    return at + 2;
}

char* PutThreeBytes(char* at, char32_t c) {
    at[0] = static_cast<char>(0xE0 | (c >> 12));
    at[1] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    at[2] = static_cast<char>(0x80 | (c & 0x3F));
    return at + 3;
}

}  // namespace

// Written in place, a piece at a time, into room for the longest result of
// the piece, three bytes a unit as Platform::AppendUtf8 writes: the text's
// end is found by the same loop, not counted beforehand. A surrogate is rare
// enough to leave the whole text to that function, which knows pairs and
// lone ones.
bool AppendRecordText(LineBuffer& out, const wchar_t* text) {
    constexpr std::size_t kPieceUnits = 64;
    constexpr std::size_t kMostPerUnit = 3;
    const std::size_t start = out.size();
    bool escaped = false;
    for (const wchar_t* piece = text;; piece += kPieceUnits) {
        char* end = out.Room(kPieceUnits * kMostPerUnit);
        for (const wchar_t* at = piece; at != piece + kPieceUnits; ++at) {
            // Unsigned, so that each test below is one comparison of a range
            // and the end comes third, after the characters of nearly every text.
            const wchar_t element = *at;
            const auto unit = static_cast<char32_t>(element);
            if (unit != 0 && unit < 0x80) {
                *end++ = static_cast<char>(unit);
                escaped |= kEscaped[unit];
            } else if (unit >= 0x80 && unit < 0x800) {  // Cyrillic and the like
                end = PutTwoBytes(end, unit);
            } else if (unit == 0) {
                out.EndAt(end);
                return !escaped;
            } else {
                // Each element is one UTF-16 unit, whatever the width of wchar_t.
                const char32_t c = unit & 0xFFFF;
                if (c < 0x80) {
                    *end++ = static_cast<char>(c);
                    escaped |= kEscaped[c];
                } else if (c < 0x800) {
                    end = PutTwoBytes(end, c);
                } else if (!IsSurrogate(c)) {
                    end = PutThreeBytes(end, c);
                } else {
                    std::string whole;
                    Platform::AppendUtf8(whole, text);
                    out.EndAt(out.data() + start);
                    out += whole;
                    return false;
                }
            }
        }
        out.EndAt(end);
    }
}

bool IsPlainAscii(std::string_view text) noexcept {
    for (const char byte : text) {
        const auto c = static_cast<unsigned char>(byte);
        if (c >= 0x80 || kEscaped[c]) return false;
    }
    return true;
}

}  // namespace ReferenceHost

/*
 * Converts between UTF-16 units held in wchar_t and UTF-8 bytes, keeping no state between calls.
 * Towards UTF-8, surrogate pairs are joined into one code point and Encode writes its one to four
 * bytes. Towards UTF-16, one strict decoder serves both callers, which differ only in the unit
 * they put in place of a bad byte. FromUtf8 loses that byte, while WidePathOf keeps its value in
 * the unit so that BytePathOf can restore it.
 */
#include "platform/Utf8.h"

namespace Platform {
namespace {

// The bytes of `c` at `at`; where they end.
char* Encode(char* at, char32_t c) {
    if (c < 0x80) {
        *at++ = static_cast<char>(c);
    } else if (c < 0x800) {
        *at++ = static_cast<char>(0xC0 | (c >> 6));
        *at++ = static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        *at++ = static_cast<char>(0xE0 | (c >> 12));
        *at++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        *at++ = static_cast<char>(0x80 | (c & 0x3F));
    } else {
        *at++ = static_cast<char>(0xF0 | (c >> 18));
        *at++ = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        *at++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        *at++ = static_cast<char>(0x80 | (c & 0x3F));
    }
    return at;
}

void Append(std::string& out, char32_t c) {
    char bytes[4];
    out.append(bytes, Encode(bytes, c));
}

bool IsHighSurrogate(char32_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(char32_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

void AppendUtf16(std::wstring& out, char32_t c) {
    if (c < 0x10000) {
        out.push_back(static_cast<wchar_t>(c));
    } else {
        // U+1F600 leaves 0xF600 here, whose upper ten bits give 0xD83D and lower ten 0xDE00.
        c -= 0x10000;
        out.push_back(static_cast<wchar_t>(0xD800 + (c >> 10)));
        out.push_back(static_cast<wchar_t>(0xDC00 + (c & 0x3FF)));
    }
}

}  // namespace

std::string ToUtf8(std::wstring_view text) {
    std::string out;
    out.reserve(text.size());
    AppendUtf8(out, text);
    return out;
}

// Written in place into room for the longest result, three bytes a unit (a
// pair of units makes four), rather than byte by byte with a check of the
// capacity each.
void AppendUtf8(std::string& out, std::wstring_view text) {
    constexpr std::size_t kMostPerUnit = 3;
    const std::size_t start = out.size();
    out.resize(start + text.size() * kMostPerUnit);
    char* const first = out.data() + start;
    char* end = first;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Each element is one UTF-16 unit, whatever the width of wchar_t.
        char32_t c = static_cast<char32_t>(text[i]) & 0xFFFF;
        if (c < 0x80) {
            *end++ = static_cast<char>(c);
            continue;
        }
        if (c < 0x800) {  // Cyrillic and the like
            *end++ = static_cast<char>(0xC0 | (c >> 6));
            *end++ = static_cast<char>(0x80 | (c & 0x3F));
            continue;
        }
        if (IsHighSurrogate(c) && i + 1 < text.size()) {
            const char32_t low = static_cast<char32_t>(text[i + 1]) & 0xFFFF;
            if (IsLowSurrogate(low)) {
                c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
                ++i;
            }
        }
        // A surrogate left unpaired takes Encode's three-byte branch: 0xD800 becomes ED A0 80.
        end = Encode(end, c);
    }
    // Drops the room not used; what `out` held before `start` is untouched.
    out.resize(start + static_cast<std::size_t>(end - first));
}

namespace {

// `badByte` gives the unit that stands for a byte that is not valid UTF-8.
template <typename BadByte>
std::wstring Decode(std::string_view text, BadByte badByte) {
    std::wstring out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // 0x80 to 0xBF only continue a sequence, 0xC0 and 0xC1 could only begin overlong forms,
        // and 0xF5 upwards would pass U+10FFFF, so none of them may lead.
        const int extra = lead < 0x80                   ? 0
                          : lead >= 0xC2 && lead < 0xE0 ? 1
                          : lead >= 0xE0 && lead < 0xF0 ? 2
                          : lead >= 0xF0 && lead < 0xF5 ? 3
                                                        : -1;
        bool valid = extra >= 0 && i + static_cast<std::size_t>(extra) < text.size();
        // The mask keeps the lead's 5, 4 or 3 payload bits: D0 96 starts as 0x10 and ends as
        // 0x416.
        char32_t c = extra <= 0 ? lead : lead & (0x3Fu >> extra);
        for (int k = 1; valid && k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            if ((next & 0xC0) != 0x80)
                valid = false;
            else
                c = (c << 6) | (next & 0x3F);
        }
        const char32_t minimum[] = {0, 0x80, 0x800, 0x10000};
        // Refuses overlong forms (E0 80 80 gives 0, below 0x800) and encoded surrogates. `valid`
        // must be tested first, since `extra` may be -1 and would index before the array.
        if (valid && (c < minimum[extra] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)))
            valid = false;
        // Only the lead is given up, and the bytes after it are tried afresh: E2 41 gives one bad
        // unit, then "A".
        if (!valid) {
            out.push_back(badByte(lead));
            ++i;
            continue;
        }
        AppendUtf16(out, c);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

// Bytes below 0x80 always decode, so held bytes occupy only 0xDC80 to 0xDCFF, low surrogates that
// valid UTF-8 never yields unpaired.
constexpr char32_t kHeldByteBase = 0xDC00;

}  // namespace

std::wstring FromUtf8(std::string_view text) {
    return Decode(text, [](unsigned char) { return static_cast<wchar_t>(0xFFFD); });
}

std::wstring WidePathOf(std::string_view bytes) {
    return Decode(bytes,
                  [](unsigned char byte) { return static_cast<wchar_t>(kHeldByteBase + byte); });
}

// The inverse of WidePathOf; gives nothing for a path that no byte string decodes to.
std::optional<std::string> BytePathOf(std::wstring_view path) {
    std::string bytes;
    bytes.reserve(path.size());
    for (std::size_t i = 0; i < path.size(); ++i) {
        char32_t c = static_cast<char32_t>(path[i]);
        if (c > 0xFFFF) return std::nullopt;
        // Pairs are tried before held bytes, as the ranges overlap: 0xD83D 0xDC80 is U+1F480, not
        // a stray unit and byte 0x80.
        if (IsHighSurrogate(c) && i + 1 < path.size() &&
            IsLowSurrogate(static_cast<char32_t>(path[i + 1]))) {
            c = 0x10000 + ((c - 0xD800) << 10) + (static_cast<char32_t>(path[i + 1]) - 0xDC00);
            ++i;
        } else if (c >= kHeldByteBase + 0x80 && c <= kHeldByteBase + 0xFF) {
            bytes.push_back(static_cast<char>(c - kHeldByteBase));
            continue;
        } else if (IsHighSurrogate(c) || IsLowSurrogate(c)) {
            return std::nullopt;
        }
        Append(bytes, c);
    }
    // Held bytes that together read as UTF-8 would name the file of another
    // wide path.
    if (WidePathOf(bytes) != path) return std::nullopt;
    return bytes;
}

}  // namespace Platform

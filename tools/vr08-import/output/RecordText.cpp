#include "tools/vr08-import/output/RecordText.h"

#include <array>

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

}  // namespace

// Written in place into room for the longest result, three bytes a unit, as
// Platform::AppendUtf8 does. A surrogate is rare enough to leave the whole
// text to that function, which knows pairs and lone ones.
bool AppendRecordText(std::string& out, std::wstring_view text) {
    constexpr std::size_t kMostPerUnit = 3;
    const std::size_t start = out.size();
    out.resize(start + text.size() * kMostPerUnit);
    char* const first = out.data() + start;
    char* end = first;
    bool escaped = false;
    for (const wchar_t unit : text) {
        // Each element is one UTF-16 unit, whatever the width of wchar_t.
        const char32_t c = static_cast<char32_t>(unit) & 0xFFFF;
        if (c < 0x80) {
            *end++ = static_cast<char>(c);
            escaped |= kEscaped[c];
        } else if (c < 0x800) {  // Cyrillic and the like
            *end++ = static_cast<char>(0xC0 | (c >> 6));
            *end++ = static_cast<char>(0x80 | (c & 0x3F));
        } else if (!IsSurrogate(c)) {
            *end++ = static_cast<char>(0xE0 | (c >> 12));
            *end++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            *end++ = static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out.resize(start);
            Platform::AppendUtf8(out, text);
            return false;
        }
    }
    out.resize(start + static_cast<std::size_t>(end - first));
    return !escaped;
}

bool IsPlainAscii(std::string_view text) noexcept {
    for (const char byte : text) {
        const auto c = static_cast<unsigned char>(byte);
        if (c >= 0x80 || kEscaped[c]) return false;
    }
    return true;
}

}  // namespace ReferenceHost

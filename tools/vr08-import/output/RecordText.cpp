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

// The room for a text of `units` units: three bytes a unit at most, as
// Platform::AppendUtf8 writes.
constexpr std::size_t Room(std::size_t units) { return units * 3; }

// Where some units' bytes end, and whether JSON takes them as they are; a
// null end stands for a surrogate.
struct Put {
    char* end;
    bool plain;
};

// The units in [at, last) at `end`, one at a time; a surrogate is left to
// Platform::AppendUtf8 with the whole text.
Put PutUnits(char* end, const wchar_t* at, const wchar_t* last) {
    bool escaped = false;
    for (; at != last; ++at) {
        // Each element is one UTF-16 unit, whatever the width of wchar_t.
        const char32_t c = static_cast<char32_t>(*at) & 0xFFFF;
        if (c < 0x80) {
            *end++ = static_cast<char>(c);
            escaped |= kEscaped[c];
        } else if (c < 0x800) {  // Cyrillic and the like
            end[0] = static_cast<char>(0xC0 | (c >> 6));
            end[1] = static_cast<char>(0x80 | (c & 0x3F));
            end += 2;
        } else if (!IsSurrogate(c)) {
            end[0] = static_cast<char>(0xE0 | (c >> 12));
            end[1] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            end[2] = static_cast<char>(0x80 | (c & 0x3F));
            end += 3;
        } else {
            return {nullptr, false};
        }
    }
    return {end, !escaped};
}

// A surrogate, paired or not, is rare enough to leave the whole text to
// Platform::AppendUtf8, which knows pairs and lone ones.
[[gnu::noinline]] bool AppendWhole(LineBuffer& out, std::wstring_view text) {
    std::string whole;
    Platform::AppendUtf8(whole, text);
    out += whole;
    return false;
}

}  // namespace

bool AppendRecordText(LineBuffer& out, std::wstring_view text) {
    char* const room = out.Room(Room(text.size()));
    const Put put = PutUnits(room, text.data(), text.data() + text.size());
    if (put.end == nullptr) return AppendWhole(out, text);
    out.EndAt(put.end);
    return put.plain;
}

bool IsPlainAscii(std::string_view text) noexcept {
    for (const char byte : text) {
        const auto c = static_cast<unsigned char>(byte);
        if (c >= 0x80 || kEscaped[c]) return false;
    }
    return true;
}

}  // namespace ReferenceHost

#pragma once
// White space as the Windows C runtime classifies wide characters. Besides
// U+0009..U+000D and U+0020 it counts the Unicode space separators, so a
// no-break space next to a field is trimmed alike on every build.

namespace Platform {

// The platform's classification, for any character.
bool IsWideSpace(wchar_t c) noexcept;

// The blank and printable ASCII, most of what a field file holds, are the
// same in every locale; only the rest is asked of the platform.
inline bool IsSpace(wchar_t c) noexcept {
    return c == L' ' || (!(c > 0x20 && c < 0x7F) && IsWideSpace(c));
}

}  // namespace Platform

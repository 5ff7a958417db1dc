#pragma once
// Text in the thread's ANSI code page turned into UTF-16, byte for byte as
// MultiByteToWideChar(CP_THREAD_ACP, 0, ...) does it: a byte a code page
// leaves undefined is mapped, never an error.
//
// Outside Windows the code page follows the locale environment the way Windows
// picks the ANSI code page for a language (LC_ALL, else LC_CTYPE, else LANG:
// ru, uk, be, bg, sr ... give 1251; cs, pl, hu ... 1250; most western
// languages and C/POSIX 1252); for a language written in more than one
// script the script counts as well (sr_RS@latin 1250, uz_UZ@cyrillic 1251). A host overrides it with the environment
// variable VR08_CODEPAGE, for example VR08_CODEPAGE=1251. The single-byte
// pages 874 and 1250 to 1258 are provided; any other page reads as 1252.

#include <optional>
#include <string>
#include <string_view>

namespace Platform {

inline constexpr const char* kCodePageVariable = "VR08_CODEPAGE";

// The code page that conversions on this thread use now.
unsigned ThreadAnsiCodePage();

// Outside Windows, when ThreadAnsiCodePage() is 1252 only because nothing
// chose a code page (no VR08_CODEPAGE, and a locale that names no language
// with an ANSI code page provided here: C, POSIX, C.UTF-8, none at all, or
// ja, zh ...): the variable that named the locale and its value
// ("LC_ALL=C.UTF-8"), or "" when none is set. None otherwise, and always on
// Windows, where the system always has a code page.
std::optional<std::string> UnmatchedLocale();

class AnsiDecoder {
public:
    // Takes the thread's code page as it stands now.
    AnsiDecoder();

    // Replaces `out` by the UTF-16 text of the bytes at `text` up to its
    // first zero byte. Throws HResultException when the system cannot
    // convert.
    void Decode(const char* text, std::wstring& out) const;
    void Decode(const std::string& bytes, std::wstring& out) const { Decode(bytes.c_str(), out); }

private:
    [[maybe_unused]] const char16_t* upperHalf_ = nullptr;
};

}  // namespace Platform

#pragma once
// UTF-16 code units (held in wchar_t on every build) to and from UTF-8.

#include <optional>
#include <string>
#include <string_view>

namespace Platform {

// An unpaired surrogate is written as the three bytes of its own code point,
// so that no unit of the input is lost.
std::string ToUtf8(std::wstring_view text);
// The same, appended to `out`, which keeps its capacity for the next text.
void AppendUtf8(std::string& out, std::wstring_view text);

// Invalid UTF-8 becomes U+FFFD, one per bad byte.
std::wstring FromUtf8(std::string_view text);

// A POSIX file name is bytes, not always UTF-8. Its wide form decodes the
// UTF-8 in it and holds each byte that is not part of valid UTF-8 as the lone
// surrogate U+DC80..U+DCFF (0xDC00 plus the byte), so that every name the
// system gives has a wide form that gives back the same bytes.
std::wstring WidePathOf(std::string_view bytes);

// The bytes a wide path stands for; none when it is the wide form of no
// bytes at all (a unit above U+FFFF, a surrogate that is neither half of a
// pair nor a held byte, held bytes that would read as UTF-8), so that such a
// path names no file rather than another one.
std::optional<std::string> BytePathOf(std::wstring_view path);

}  // namespace Platform

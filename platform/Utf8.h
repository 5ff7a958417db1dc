#pragma once
// UTF-16 code units (held in wchar_t on every build) to and from UTF-8.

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

}  // namespace Platform

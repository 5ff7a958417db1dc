#pragma once
// UTF-16 code units (held in wchar_t on every build) to and from UTF-8.

#include <optional>
#include <string>
#include <string_view>

namespace Platform {

// An unpaired surrogate is written as the three bytes of its own code point,
// so that no unit of the input is lost.
std::string ToUtf8(std::wstring_view text);

// Nothing for text that is not valid UTF-16: an unpaired surrogate, or an
// element above 0xFFFF where wchar_t is wider. For names that must not come
// out as a different name.
std::optional<std::string> ToUtf8Exactly(std::wstring_view text);

// Invalid UTF-8 becomes U+FFFD, one per bad byte.
std::wstring FromUtf8(std::string_view text);

}  // namespace Platform

#pragma once
// A line of a field file cut into fields the way the module cuts it: at each
// separator, every field trimmed of white space at both ends as the platform
// classifies it. Also the untrimmed form of one field, for what trimming hid.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ReferenceHost {

inline constexpr wchar_t kFieldSeparator = L'|';

std::wstring_view TrimmedView(std::wstring_view text);

// The trimmed fields of `line` cut at `separator`, the first `limit` of them
// at most; a line always has one.
std::vector<std::wstring> SplitTrimmed(std::wstring_view line, wchar_t separator = kFieldSeparator,
                                       std::size_t limit = std::wstring_view::npos);

// Field `index` (0-based) of `line` as written, untrimmed; none when the
// line has fewer fields.
std::optional<std::wstring_view> FieldAsWritten(std::wstring_view line, std::size_t index);

}  // namespace ReferenceHost

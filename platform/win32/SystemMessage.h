#pragma once
// The system's words for a Win32 error code, as FormatMessageW gives them.

#include <string>
#include <string_view>

namespace Platform {

// The text for `code` without the line break and blanks it ends with; empty
// where the system has none.
std::wstring SystemMessage(unsigned long code);

// "error N", then ": " and the system's text where it has one, in UTF-8. Some
// texts hold an insert, "%1", for the file concerned: it is filled with
// `insert` rather than shown as is.
std::string DescribeSystemError(unsigned long code, std::wstring_view insert = L"");

}  // namespace Platform

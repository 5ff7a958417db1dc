#pragma once
// Paths past MAX_PATH on Windows, which the file functions take only in their
// \\?\ form unless the whole system is set up for long paths.

#include <string>

namespace ReferenceHost {

// The \\?\ form of a path (UTF-8): absolute, with '\' between its parts, as
// GetFullPathNameW makes it; a path already in that form stays as it is.
std::wstring LongPath(const std::string& path);

// The path as the file functions take it: its \\?\ form when the absolute
// path is MAX_PATH characters or longer, else as given.
std::wstring FilePath(const std::string& path);

}  // namespace ReferenceHost

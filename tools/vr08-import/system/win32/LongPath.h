#pragma once
// Paths past MAX_PATH on Windows, which the file functions take only in their
// \\?\ form unless the whole system is set up for long paths; and names that
// the system would take for a device (aux.txt, NUL, com1.log), which only
// that form leaves a file's name.

#include <string>

namespace ReferenceHost {

// The \\?\ form of a path (UTF-8): absolute, with '\' between its parts, as
// GetFullPathNameW makes it, keeping a last part that names a device as the
// file's name; a path already in that form stays as it is.
std::wstring LongPath(const std::string& path);

// The path as the file functions take it: its \\?\ form when the absolute
// path is MAX_PATH characters or longer or its last part names a device,
// else as given.
std::wstring FilePath(const std::string& path);

// Whether the system takes `path` (UTF-8) for a device: NUL, CON, aux.txt,
// \\.\pipe\name.
bool NamesDevice(const std::string& path);

}  // namespace ReferenceHost

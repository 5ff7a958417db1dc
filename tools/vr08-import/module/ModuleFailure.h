#pragma once
// Why the module gave up on a file, in words a user can act on: the exception
// that left Import, read while it is being handled.

#include <cstdint>
#include <optional>
#include <string>

namespace ReferenceHost {

// Call inside a catch block for what left the module. `fileSize` is the size
// of the file the module was reading, when known.
// `longestLine` its longest line in bytes, which the module holds several
// times over while reading it.
std::string DescribeModuleFailure(std::optional<std::uintmax_t> fileSize,
                                  std::uintmax_t longestLine = 0);

// The words for memory running out: the module holds a whole file in memory,
// several times its size, and how much that is for this file.
std::string OutOfMemoryReason(std::optional<std::uintmax_t> fileSize,
                              std::uintmax_t longestLine = 0);

// Whether `text` is what a Windows module's out-of-memory failure says (MSVC's
// std::bad_alloc).
bool IsMsvcOutOfMemory(const char* text);

// "980 bytes", "12 kB", "430 MB", "1.3 GB": two figures at most, units of 1000.
std::string SizeText(double bytes);

}  // namespace ReferenceHost

#pragma once
// Why the module gave up on a file, in words a user can act on: the exception
// that left Import, read while it is being handled.

#include <cstdint>
#include <optional>
#include <string>

namespace ReferenceHost {

// What decides how much memory the module takes for a file: its lines as the
// module cuts them, the bytes of their text (line ends not counted), and the
// longest of them in bytes, which the module holds several times over while
// reading it; and its size, which the user knows it by.
struct FileShape {
    std::uintmax_t size = 0;
    std::uintmax_t lines = 0;
    std::uintmax_t text = 0;
    std::uintmax_t longestLine = 0;
};

// Call inside a catch block for what left the module. `file` is the file the
// module was reading, when known.
std::string DescribeModuleFailure(const std::optional<FileShape>& file);
// The same, whether what left the module was memory running out.
bool IsOutOfMemoryFailure();

// The words for memory running out: the module holds a whole file in memory,
// each line a string of its own, and how much that is for this file.
std::string OutOfMemoryReason(const std::optional<FileShape>& file);
// About how many bytes the module takes to read `file`.
double ModuleMemoryFor(const FileShape& file);

// Whether `text` is what a Windows module's out-of-memory failure says (MSVC's
// std::bad_alloc).
bool IsMsvcOutOfMemory(const char* text);

// "980 bytes", "12 kB", "430 MB", "1.3 GB": two figures at most, units of 1000.
std::string SizeText(double bytes);

}  // namespace ReferenceHost

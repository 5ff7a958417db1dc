#pragma once
// The longest line of a file, and how many lines it has, as the module's text-mode reading cuts it
// (at LF; a CR alone ends no line, a 0x1A ends the text): the module holds such a line several
// times over while it reads it, so a file of long lines needs far more memory than its size says.
// Read only when memory ran out.

#include <cstdint>
#include <filesystem>
#include <optional>

namespace ReferenceHost {

struct LineLengths {
    std::uintmax_t longest = 0;  // in bytes, its LF not counted
    std::uintmax_t lines = 0;
    std::uintmax_t text = 0;  // bytes of all lines, their LF (or CR LF) not counted
};

// None when the file cannot be read.
std::optional<LineLengths> LongestLine(const std::filesystem::path& path);

}  // namespace ReferenceHost

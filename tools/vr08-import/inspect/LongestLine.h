#pragma once
// The longest line of a file as the module's text-mode reading cuts it (at
// LF; a CR alone ends no line, a 0x1A ends the text): the module holds such
// a line several times over while it reads it, so a file of long lines needs
// far more memory than its size says. Read only when memory ran out.

#include <cstdint>
#include <filesystem>
#include <optional>

namespace ReferenceHost {

// In bytes, its LF not counted; none when the file cannot be read.
std::optional<std::uintmax_t> LongestLine(const std::filesystem::path& path);

}  // namespace ReferenceHost

#pragma once
// The texts of a few lines of a file, for the report's problems: read in one
// pass as the module's text-mode reading gives them (the LF and a CR before
// it dropped, nothing after byte 0x1A), decoded from the thread's code page.

#include <filesystem>
#include <string>
#include <vector>

namespace ReferenceHost {

// Lines `lines` (1-based, ascending) of the file at `path` in UTF-8, one for
// each; empty for a line the file does not hold or that cannot be read.
std::vector<std::string> ReadLineTexts(const std::filesystem::path& path,
                                       const std::vector<int>& lines);

}  // namespace ReferenceHost

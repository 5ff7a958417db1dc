#pragma once
// Whether a file's text holds nothing but blanks, for the gloss of the
// module's "no line is a record": such a file wants no question about its
// code page. Read only when the module has said so.

#include <filesystem>

namespace ReferenceHost {

// Whether the text of `path` (up to a 0x1A, as text mode reads it) is only
// ASCII white space; an empty file is too. False when it cannot be read.
bool HoldsOnlyBlanks(const std::filesystem::path& path);

}  // namespace ReferenceHost

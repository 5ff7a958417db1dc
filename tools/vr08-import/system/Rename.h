#pragma once
// A new file put in place of an old one in one step, as readers see it.

#include <filesystem>
#include <string>

namespace ReferenceHost {

// Renames `from` over `to`; false with the system's reason in `error`. On
// Windows a file that another program has open for a moment (another run
// reading the settings, a virus scanner) refuses to be replaced: the rename
// is tried again for a while before that counts as failure.
bool RenameOver(const std::filesystem::path& from, const std::filesystem::path& to,
                std::string& error);

}  // namespace ReferenceHost

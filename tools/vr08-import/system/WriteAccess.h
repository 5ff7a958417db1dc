#pragma once
// Whether a file its owner protected may be replaced. A file is replaced by
// renaming a new one over it, which needs only the folder's permission: the
// file's own is asked here, as the shell's `>` would find it.

#include <filesystem>
#include <optional>
#include <string>

namespace ReferenceHost {

// The system's reason why this user may not write the file at `path` (its
// owner made it read-only, or its file system is); none when it may, or when
// there is no file there yet.
std::optional<std::string> WhyReadOnly(const std::filesystem::path& path);

}  // namespace ReferenceHost

#pragma once
// The program's own look at a file the module could not read, so that a
// message can say why: the module's texts name no reason.

#include <filesystem>
#include <optional>
#include <string>

namespace ReferenceHost {

// Why `path` cannot be opened for reading ("no such file", "no file matches
// the wildcard", "a folder, not a file", or the system's own words); none
// when it opens.
// The same words on every build for the same cause.
std::optional<std::string> WhyFileDoesNotOpen(const std::filesystem::path& path);

}  // namespace ReferenceHost

#pragma once
// Patterns the shell did not expand (Windows hands '*' and '?' over as
// typed): the system matches them as its own shell and `dir` do, letters in
// either case in every script.

#include <string>
#include <vector>

namespace ReferenceHost {

// The names (UTF-8, without the folder) of the files, not folders, in
// `folder` (empty: the current one; else ending in a separator) that match
// `pattern`, in name order by code point.
std::vector<std::string> FilesMatchingWildcard(const std::string& folder,
                                               const std::string& pattern);

}  // namespace ReferenceHost

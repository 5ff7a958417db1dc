#pragma once
// The files an import reads, from the paths on the command line. A folder
// stands for the files in it (not its subfolders) whose names match the
// module's file filter; the files of one folder or pattern come in name
// order (by code point). A path with '*' or '?' in its last part is expanded
// by the program where the shell does not (Windows). Anything else,
// including a path that does not exist, is passed on as given, for the module
// to report. A folder the system will not list is never taken for an empty
// one: it is handed back with the system's reason.

#include <string>
#include <string_view>
#include <vector>

namespace ReferenceHost {

struct ExpandedPaths {
    std::vector<std::string> files;
    struct Unlisted {
        std::string folder;  // as given
        std::string reason;  // the system's, UTF-8
    };
    std::vector<Unlisted> unlisted;
    // Entries of a folder whose names match the filter but that are no file
    // to import (a FIFO, a device, a link that leads nowhere): path and why.
    struct Skipped {
        std::string path;
        std::string reason;
    };
    std::vector<Skipped> skipped;
    // Folders listed to the end that hold no file matching the filter.
    std::vector<std::string> withoutFiles;
    // Folders that hold files to import beside files whose names do not
    // match the filter: the folder as given and those names, in name order.
    struct Unmatched {
        std::string folder;
        std::vector<std::string> names;
    };
    std::vector<Unmatched> unmatched;
};

// Paths in and out as the program holds them: the system's bytes on Linux,
// UTF-8 on Windows.
ExpandedPaths ExpandPaths(const std::vector<std::string>& arguments, std::string_view fileFilter);

// Whether `name` matches one of the ';'-separated patterns of `filter`:
// '*' any run of characters, '?' one character, ASCII letters in either case,
// as Windows matches file names.
bool MatchesFilter(std::string_view name, std::string_view filter);

}  // namespace ReferenceHost

#pragma once
// What the system says about a folder given on the command line.

#include <string>
#include <vector>

namespace Import {

struct FolderListing {
    // The names of the files in it (not its folders), as the program holds
    // paths: the system's bytes on Linux, UTF-8 on Windows.
    std::vector<std::string> files;
    // The system's reason when the folder could not be listed, or not to the
    // end; empty when it was.
    std::string error;
};

// `folder` as the program holds paths; empty for the current folder. On
// Windows a path too long for the old limit is reached through its \\?\ form.
FolderListing ListFolder(const std::string& folder);
bool IsFolder(const std::string& path);

}  // namespace Import

#pragma once
// What the system says about a folder given on the command line.

#include <string>
#include <vector>

namespace ReferenceHost {

struct FolderListing {
    // The names of the files in it (not its folders), as the program holds
    // paths: the system's bytes on Linux, UTF-8 on Windows.
    std::vector<std::string> files;
    // What is in it besides files and folders, which an import passes over:
    // its name and why (a FIFO with no writer would keep a reader waiting).
    struct Skipped {
        std::string name;
        std::string reason;
    };
    std::vector<Skipped> skipped;
    // The system's reason when the folder could not be listed, or not to the
    // end; empty when it was.
    std::string error;
};

// Why a FIFO, a device or a socket is passed over, in the same words on
// every build.
inline constexpr const char* kNotRegularFile = "not a regular file";

// `folder` as the program holds paths; empty for the current folder. On
// Windows a path too long for the old limit is reached through its \\?\ form.
FolderListing ListFolder(const std::string& folder);
bool IsFolder(const std::string& path);

}  // namespace ReferenceHost

/*
 * Walks one folder and keeps the bare names of its regular files; a file system error comes back
 * as text in the listing, not as an exception.
 */
#include <filesystem>
#include <system_error>

#include "tools/vr08-import/FolderListing.h"

namespace Import {

// Paths are bytes here, as std::filesystem takes them.
FolderListing ListFolder(const std::string& folder) {
    FolderListing listing;
    std::error_code error;
    std::filesystem::directory_iterator entry(folder.empty() ? "." : folder, error), end;
    for (; !error && entry != end; entry.increment(error)) {
        std::error_code typeError;
        // The type test follows links, and an entry that cannot be examined is left out.
        if (entry->is_regular_file(typeError)) listing.files.push_back(entry->path().filename());
    }
    if (error) listing.error = error.message();
    return listing;
}

bool IsFolder(const std::string& path) {
    std::error_code error;
    return std::filesystem::is_directory(path, error);
}

}  // namespace Import

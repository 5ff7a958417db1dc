/*
 * Sorts a folder's entries by what they lead to: regular files are listed by bare name, folders
 * are left out silently, and the rest goes under skipped with a reason. A link counts as its
 * target.
 */
#include <filesystem>
#include <system_error>

#include "tools/vr08-import/system/FolderListing.h"

namespace ReferenceHost {

// Paths are bytes here, as std::filesystem takes them.
FolderListing ListFolder(const std::string& folder) {
    FolderListing listing;
    std::error_code error;
    std::filesystem::directory_iterator entry(folder.empty() ? "." : folder, error), end;
    for (; !error && entry != end; entry.increment(error)) {
        std::error_code typeError;
        const std::filesystem::file_type type = entry->status(typeError).type();
        if (type == std::filesystem::file_type::regular) {
            listing.files.push_back(entry->path().filename());
        } else if (type != std::filesystem::file_type::directory) {
            // The type above is the target's, while is_symlink looks at the link itself; so a link
            // whose target is missing is told apart from, say, a FIFO.
            const bool leadsNowhere =
                entry->is_symlink(typeError) && (type == std::filesystem::file_type::not_found ||
                                                 type == std::filesystem::file_type::none);
            listing.skipped.push_back({entry->path().filename(), leadsNowhere
                                                                     ? "a link that leads nowhere"
                                                                     : kNotRegularFile});
        }
    }
    // Names gathered before a failure stay in the listing beside the error.
    if (error) listing.error = error.message();
    return listing;
}

bool IsFolder(const std::string& path) {
    std::error_code error;
    return std::filesystem::is_directory(path, error);
}

}  // namespace ReferenceHost

/*
 * Looks paths up with stat, which follows links, so a link and its target give the same device and
 * inode pair; an empty path stands for the current folder, and a failed stat gives none.
 */
#include "tools/vr08-import/system/FileIdentity.h"

#include <sys/stat.h>

namespace ReferenceHost {

std::optional<FileIdentity> IdentityOf(const std::string& path) {
    struct stat status {};
    if (::stat(path.empty() ? "." : path.c_str(), &status) != 0) return std::nullopt;
    return FileIdentity{static_cast<std::uint64_t>(status.st_dev),
                        static_cast<std::uint64_t>(status.st_ino)};
}

std::optional<std::int64_t> ChangeTimeOf(const std::string& path) {
    struct stat status {};
    if (::stat(path.empty() ? "." : path.c_str(), &status) != 0) return std::nullopt;
    // Nanoseconds since the epoch: 2 s and 5 ns give 2000000005.
    return std::int64_t{status.st_ctim.tv_sec} * 1'000'000'000 + status.st_ctim.tv_nsec;
}

bool SameSpelling(const std::filesystem::path& first, const std::filesystem::path& second) {
    return first == second;
}

}  // namespace ReferenceHost

#include "tools/vr08-import/system/FileIdentity.h"

#include <sys/stat.h>

namespace ReferenceHost {

std::optional<FileIdentity> IdentityOf(const std::string& path) {
    struct stat status {};
    if (::stat(path.empty() ? "." : path.c_str(), &status) != 0) return std::nullopt;
    return FileIdentity{static_cast<std::uint64_t>(status.st_dev),
                        static_cast<std::uint64_t>(status.st_ino)};
}

bool SameSpelling(const std::filesystem::path& first, const std::filesystem::path& second) {
    return first == second;
}

}  // namespace ReferenceHost

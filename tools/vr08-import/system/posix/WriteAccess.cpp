#include "tools/vr08-import/system/WriteAccess.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace ReferenceHost {

// By the effective user, as open(2) decides: root may write any file.
std::optional<std::string> WhyReadOnly(const std::filesystem::path& path) {
    if (::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0) return std::nullopt;
    if (errno != EACCES && errno != EROFS && errno != EPERM) return std::nullopt;
    return std::generic_category().message(errno);
}

}  // namespace ReferenceHost

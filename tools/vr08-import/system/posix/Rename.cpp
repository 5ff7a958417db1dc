/*
 * Replaces the target in a single rename call, atomic under POSIX; a failure is reported at once,
 * with no second try.
 */
#include "tools/vr08-import/system/Rename.h"

#include <cerrno>
#include <cstdio>
#include <system_error>

namespace ReferenceHost {

bool RenameOver(const std::filesystem::path& from, const std::filesystem::path& to,
                std::string& error) {
    if (std::rename(from.c_str(), to.c_str()) == 0) return true;
    error = std::generic_category().message(errno);
    return false;
}

}  // namespace ReferenceHost

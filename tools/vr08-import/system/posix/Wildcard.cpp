#include "tools/vr08-import/system/Wildcard.h"

namespace ReferenceHost {

// A POSIX shell has expanded every pattern before the program starts; what
// is left is a name that holds '*' or '?' itself.
std::vector<std::string> FilesMatchingWildcard(const std::string&, const std::string&) {
    return {};
}

}  // namespace ReferenceHost

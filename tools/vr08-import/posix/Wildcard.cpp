#include "tools/vr08-import/Wildcard.h"

namespace Import {

// A POSIX shell has expanded every pattern before the program starts; what
// is left is a name that holds '*' or '?' itself.
std::vector<std::string> FilesMatchingWildcard(const std::string&, const std::string&) {
    return {};
}

}  // namespace Import

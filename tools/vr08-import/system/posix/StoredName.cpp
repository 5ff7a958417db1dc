/*
 * Gives no stored name for any path, without looking at it.
 */
#include "tools/vr08-import/system/StoredName.h"

namespace ReferenceHost {

std::optional<std::string> StoredName(const std::string& /*path*/) { return std::nullopt; }

}  // namespace ReferenceHost

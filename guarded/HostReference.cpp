/*
 * Makes releasing a host object usable from noexcept destructors and move assignment, by catching
 * whatever the guarded Release throws.
 */
#include "guarded/HostReference.h"

#include "guarded/GuardedCall.h"

namespace Guarded::Detail {

void ReleaseKeepingFailure(Plugin::IRefCounted* object, ReleaseFailure* failures) noexcept {
    if (!object) return;
    try {
        Guard([=] { object->Release(); });
    } catch (...) {
        if (failures) failures->Keep(std::current_exception());
    }
}

}  // namespace Guarded::Detail

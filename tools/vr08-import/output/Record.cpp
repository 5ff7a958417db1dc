/*
 * Gives a record's kind as text; anything but Station becomes "observation".
 */
#include "tools/vr08-import/output/Record.h"

namespace ReferenceHost {

std::string_view KindName(DeliveredKind kind) {
    return kind == DeliveredKind::Station ? "station" : "observation";
}

}  // namespace ReferenceHost

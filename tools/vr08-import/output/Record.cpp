#include "tools/vr08-import/output/Record.h"

namespace ReferenceHost {

std::string_view KindName(RecordKind kind) {
    return kind == RecordKind::Station ? "station" : "observation";
}

}  // namespace ReferenceHost

/*
 * Names a record's kind for output; whatever is not Station reads "observation".
 */
#include "tools/vr08-import/Record.h"

namespace Import {

std::string_view KindName(RecordKind kind) {
    return kind == RecordKind::Station ? "station" : "observation";
}

}  // namespace Import

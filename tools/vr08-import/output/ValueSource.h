#pragma once
// Where a text the converters refused came from, as the messages name it.

#include <string>

#include "fieldfile/Operations.h"

namespace ReferenceHost {

struct ValueSource {
    FieldFile::Operation operation;  // the target operation it was for
    std::string field;               // UTF-8, trimmed, as the file holds it
};

}  // namespace ReferenceHost

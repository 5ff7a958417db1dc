#pragma once
// Where a text the converters refused came from, as the messages name it.

#include <string>
#include <string_view>

namespace ReferenceHost {

struct ValueSource {
    std::string_view operation;  // the target operation, "SetAngleA"
    std::string field;           // UTF-8, trimmed, as the file holds it
};

}  // namespace ReferenceHost

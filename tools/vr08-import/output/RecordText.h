#pragma once
// A record's texts in UTF-8, with word of whether JSON may take them as they
// are. Nearly every text of a field file needs no escaping; knowing that from
// the conversion, which looks at each character anyway, spares the writer a
// second look at every byte.

#include <string_view>

#include "tools/vr08-import/output/LineBuffer.h"

namespace ReferenceHost {

// Appends `text` to `out` in UTF-8, as Platform::AppendUtf8 does. True when
// the result is well-formed UTF-8 holding no control character, '"' or '\\':
// a surrogate, paired or not, answers false.
bool AppendRecordText(LineBuffer& out, std::wstring_view text);

// Whether `text` is printable ASCII without '"' and '\\', which JSON takes
// as it is. Anything else answers false, which costs only a closer look.
bool IsPlainAscii(std::string_view text) noexcept;

}  // namespace ReferenceHost

#pragma once
// A record's texts in UTF-8, with word of whether JSON may take them as they
// are. Nearly every text of a field file needs no escaping; knowing that from
// the conversion, which looks at each character anyway, spares the writer a
// second look at every byte.

#include <cwchar>
#include <string_view>

#include "tools/vr08-import/output/LineBuffer.h"

namespace ReferenceHost {

// The UTF-8 of `text` after what `out` holds, where the buffer has the room
// without growing, reading no unit past the text's end; where it ends, for
// out.EndAt. Null where the buffer must grow first, or where the text holds
// what JSON escapes, a character of three bytes or a surrogate: all left to
// AppendRecordTextByUnits, and nothing written counts.
char* PlainRecordText(LineBuffer& out, std::wstring_view text) noexcept;

// Appends `text` (UTF-16 units up to a zero) to `out` a unit at a time, as
// AppendRecordText does, and makes the room for it.
bool AppendRecordTextByUnits(LineBuffer& out, const wchar_t* text);

// Appends `text` (UTF-16 units up to a zero) to `out` in UTF-8, as
// Platform::AppendUtf8 does. True when the result is well-formed UTF-8
// holding no control character, '"' or '\\': a surrogate, paired or not,
// answers false. Inline, so that the text is counted where the caller
// already keeps what it needs after the call, and nearly every text is
// converted by one call that makes none.
inline bool AppendRecordText(LineBuffer& out, const wchar_t* text) {
    char* const end = PlainRecordText(out, {text, std::wcslen(text)});
    if (end == nullptr) return AppendRecordTextByUnits(out, text);
    out.EndAt(end);
    return true;
}

// Whether `text` is printable ASCII without '"' and '\\', which JSON takes
// as it is. Anything else answers false, which costs only a closer look.
bool IsPlainAscii(std::string_view text) noexcept;

}  // namespace ReferenceHost

#pragma once
// A record's texts in UTF-8, with word of whether JSON may take them as they
// are. Nearly every text of a field file needs no escaping; knowing that from
// the conversion, which looks at each character anyway, spares the writer a
// second look at every byte.

#include <cstddef>
#include <string_view>

#include "tools/vr08-import/output/LineBuffer.h"

namespace ReferenceHost {

// The room PlainRecordText needs for `units` units: three bytes a unit at
// most, as Platform::AppendUtf8 writes, and what its whole-register stores
// touch past the end.
constexpr std::size_t PlainRecordTextRoom(std::size_t units) { return units * 3 + 32; }

// The UTF-8 of `text` at `at`, where PlainRecordTextRoom(text.size()) bytes
// are free, reading no unit past its end; where it ends. Null where the text
// holds what JSON escapes, a character of three bytes or a surrogate, which
// is left to AppendRecordTextByUnits, and nothing written at `at` counts.
char* PlainRecordText(char* at, std::wstring_view text) noexcept;

// Appends `text` to `out` a unit at a time, as AppendRecordText does, and
// makes the room for it.
bool AppendRecordTextByUnits(LineBuffer& out, std::wstring_view text);

// Appends `text` (UTF-16 units) to `out` in UTF-8, as Platform::AppendUtf8
// does. True when the result is well-formed UTF-8 holding no control
// character, '"' or '\\': a surrogate, paired or not, answers false. Inline,
// so that the conversion of nearly every text is one call that makes none.
inline bool AppendRecordText(LineBuffer& out, std::wstring_view text) {
    const std::size_t room = PlainRecordTextRoom(text.size());
    char* const end = out.Holds(room) ? PlainRecordText(out.Room(room), text) : nullptr;
    if (end == nullptr) return AppendRecordTextByUnits(out, text);
    out.EndAt(end);
    return true;
}

// Whether `text` is printable ASCII without '"' and '\\', which JSON takes
// as it is. Anything else answers false, which costs only a closer look.
bool IsPlainAscii(std::string_view text) noexcept;

}  // namespace ReferenceHost

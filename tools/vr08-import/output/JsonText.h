#pragma once
// JSON text appended to a string, without building a document: strings in
// UTF-8 with only '"', '\' and control characters escaped (bytes that are not
// UTF-8 become U+FFFD, one for each maximal part of a broken character), and
// numbers in the shortest form that reads back as the same double. Strings
// come out as nlohmann-json's dump wrote them, and numbers in its layout; its
// digits were not always the shortest (321.31053000000003 for 321.31053), and
// there these are. The numbers are declared in JsonNumber.h, with their
// common paths inline.

#include <string>
#include <string_view>

#include "tools/vr08-import/output/JsonNumber.h"
#include "tools/vr08-import/output/LineBuffer.h"

namespace ReferenceHost {

// The most bytes a text of `size` bytes takes quoted and escaped: six for a
// byte written as \u00XX, and the quotes.
constexpr std::size_t JsonStringBound(std::size_t size) { return 6 * size + 2; }
// A control character `code` (below 0x20, DEL, or a C1 control's last byte,
// 0x80 to 0x9F) as JSON writes it: \b, \t, \n, \f, \r, else \u00XX;
// written at `at`, at most kJsonControlBound bytes; where it ends.
inline constexpr std::size_t kJsonControlBound = 6;
char* WriteJsonControl(char* at, unsigned char code);
// `text` quoted and escaped, written at `at`; where it ends.
char* WriteJsonString(char* at, std::string_view text);
void AppendJsonString(std::string& out, std::string_view text);
inline void AppendJsonString(LineBuffer& out, std::string_view text) {
    out.EndAt(WriteJsonString(out.Room(JsonStringBound(text.size())), text));
}

}  // namespace ReferenceHost

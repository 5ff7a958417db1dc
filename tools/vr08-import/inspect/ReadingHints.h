#pragma once
// The messages for what a file's bytes hold that the module reads otherwise
// than its user would expect: another encoding (with a command that converts
// the file), a 0x1A before the end, zero bytes inside lines, lines that end
// in CR alone.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/vr08-import/inspect/TextBytes.h"

namespace ReferenceHost {

// Each message for the file printed as `file`, read in code page `codePage`,
// without the file's name. A file in UTF-16 gets only the warning about its
// encoding: its zero bytes and the rest are the encoding's, not the data's.
std::vector<std::string> ReadingHints(const TextBytesFindings& found, std::string_view file,
                                      unsigned codePage);

// Where reading stopped at a byte with text after it (a 0x1A, a 0x00), or
// lines ending in CR alone were joined: what follows is in no record, though
// no line's message says so.
struct TextNotRead {
    int line = 0;   // 1-based
    int lines = 0;  // lines cut so, this one among them
    std::string message;
};
std::vector<TextNotRead> TextNotReadOf(const TextBytesFindings& found);

// Why no line of a file is a record where its bytes tell it better than its
// code page would: it is empty, it holds only blank lines (`onlyBlanks`), or
// its lines end in CR alone and it reads as one line. None otherwise.
std::optional<std::string> WhyNoLineIsARecord(const TextBytesFindings& found, bool onlyBlanks);

// `path` as one word for a POSIX shell: as it is when nothing in it needs
// quoting, else in single quotes; "./" before a '-' that would make it an
// option.
std::string ShellWord(std::string_view path);

}  // namespace ReferenceHost

/*
 * Turns the findings of a byte survey into sentences for the user, and builds shell commands that
 * convert a file to the code page it is read in. ReadingHints gives hints on the file as a whole,
 * TextNotReadOf ties the same stops to line numbers, and WhyNoLineIsARecord gives a single reason
 * or none. An encoding other than the code page is dealt with first, because in UTF-16 the other
 * findings mean nothing. File names enter a command only through ShellWord, so that a blank or
 * quote in a path cannot break it. No state is kept between calls.
 */
#include "tools/vr08-import/inspect/ReadingHints.h"

#include <algorithm>

namespace ReferenceHost {
namespace {

// Zero takes the plural: "0 bytes", "1 byte", "2 bytes".
std::string Count(std::uint64_t count, std::string_view one, std::string_view many) {
    return std::to_string(count) + " " + std::string(count == 1 ? one : many);
}

// "dir/day.txt" for code page 1251 gives "dir/day-cp1251.txt".
std::string ConvertedName(std::string_view file, const std::string& suffix) {
    // Without a '/', npos + 1 wraps to 0, so the name starts at the beginning.
    const std::size_t name = file.find_last_of('/') + 1;
    std::size_t dot = file.find_last_of('.');
    // A dot in a directory name or at the start of the file name begins no extension, so the
    // suffix goes at the end: "a.b/day" gives "a.b/day-cp1251".
    if (dot == std::string_view::npos || dot <= name) dot = file.size();
    return std::string(file.substr(0, dot)) + suffix + std::string(file.substr(dot));
}

std::string EncodingWarning(TextEncoding encoding, std::string_view file, unsigned codePage) {
    const std::string page = std::to_string(codePage);
    const std::string to = " -t CP" + page + " ";
    const std::string source = ShellWord(file);
    // The suffix is added before quoting, so that it lands inside the quotes with the rest of the
    // name.
    const std::string target = ShellWord(ConvertedName(file, "-cp" + page));
    std::string found, command;
    switch (encoding) {
        case TextEncoding::CodePage:
            return {};
        case TextEncoding::Utf8:
            found = "UTF-8";
            command = "iconv -f UTF-8" + to + source + " > " + target;
            break;
        case TextEncoding::Utf8Bom:
            // iconv would keep the mark, which no code page holds.
            found = "UTF-8 (it starts with a byte-order mark)";
            // The mark is three bytes long, so tail starts at the fourth; iconv then reads the
            // pipe and needs no file name.
            command = "tail -c +4 " + source + " | iconv -f UTF-8" + to + "> " + target;
            break;
        case TextEncoding::Utf16Le:
        case TextEncoding::Utf16Be: {
            const bool little = encoding == TextEncoding::Utf16Le;
            found = little ? "UTF-16, little-endian (zero bytes after letters)"
                           : "UTF-16, big-endian (zero bytes before letters)";
            // With no mark to show the byte order, the command has to name it.
            command = std::string("iconv -f ") + (little ? "UTF-16LE" : "UTF-16BE") + to + source +
                      " > " + target;
            break;
        }
        case TextEncoding::Utf16LeBom:
        case TextEncoding::Utf16BeBom:
            found = encoding == TextEncoding::Utf16LeBom
                        ? "UTF-16, little-endian (it starts with a byte-order mark)"
                        : "UTF-16, big-endian (it starts with a byte-order mark)";
            // UTF-16 with the mark is read by it and the mark dropped.
            command = "iconv -f UTF-16" + to + source + " > " + target;
            break;
    }
    // A UTF-8 file without a mark is read by the program itself when asked.
    const std::string option =
        encoding == TextEncoding::Utf8 ? "; read it as UTF-8 with --encoding utf-8, or" : ";";
    return "warning: the file is in " + found + " but is read in code page " + page + option +
           " convert it with: " + command;
}

bool IsUtf16(TextEncoding encoding) {
    return encoding == TextEncoding::Utf16Le || encoding == TextEncoding::Utf16Be ||
           encoding == TextEncoding::Utf16LeBom || encoding == TextEncoding::Utf16BeBom;
}

// Bytes past ASCII are parts of UTF-8 letters, which no shell treats apart.
bool NeedsNoQuotes(char c) {
    // A character missing here only costs needless quotes, but one the shell interprets must not
    // be added, or paths holding it would go out unquoted.
    constexpr std::string_view kPunctuation = "_./,:=@%+-";
    const auto byte = static_cast<unsigned char>(c);
    return byte >= 0x80 || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
           (c >= '0' && c <= '9') || kPunctuation.find(c) != std::string_view::npos;
}

}  // namespace

std::string ShellWord(std::string_view path) {
    // An empty path counts as not plain and becomes '', which the shell still passes on as an
    // argument.
    bool plain = !path.empty();
    for (const char c : path) plain = plain && NeedsNoQuotes(c);
    // The "./" stays outside the quotes, and the shell joins both parts: "-a b" gives ./'-a b'.
    std::string word = path.substr(0, 1) == "-" ? "./" : "";
    if (plain) return word + std::string(path);
    word += '\'';
    // Nothing can be escaped within single quotes, so a quote closes them, adds \' and opens them
    // again: it's becomes 'it'\''s'.
    for (const char c : path) word += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return word + '\'';
}

std::optional<std::string> WhyNoLineIsARecord(const TextBytesFindings& found, bool onlyBlanks) {
    // Asked before the blank lines, so that a file of no bytes is called empty whatever
    // `onlyBlanks` says.
    if (found.size == 0) return "the file is empty";
    if (onlyBlanks) return "the file holds only blank lines";
    if (found.loneCr && found.encoding == TextEncoding::CodePage)
        return "its lines end in CR alone, so it reads as " + Count(found.lines, "line", "lines");
    return std::nullopt;
}

// Entries come by kind of stop, not by line number, with at most one for each kind.
std::vector<TextNotRead> TextNotReadOf(const TextBytesFindings& found) {
    std::vector<TextNotRead> cuts;
    if (IsUtf16(found.encoding)) return cuts;
    if (const auto& mark = found.endMark)
        cuts.push_back({static_cast<int>(mark->line), 1,
                        "reading stopped at byte 0x1A; " +
                            Count(mark->bytesAfter, "byte", "bytes") + " after it not read"});
    if (const auto& zero = found.zeroByte) {
        std::string message = "reading of the line stopped at byte 0x00; " +
                              Count(zero->bytesAfter, "byte", "bytes") + " after it not read";
        if (zero->moreLines > 0)
            message += "; the same in " + Count(zero->moreLines, "more line", "more lines");
        // `moreLines` leaves out the first line, which the entry counts: 2 more lines give `lines`
        // 3, placed at the first of them.
        cuts.push_back({static_cast<int>(zero->line), static_cast<int>(zero->moreLines + 1),
                        std::move(message)});
    }
    // The module reads a joined line's first record and none of the rest.
    if (const auto& cr = found.loneCr)
        cuts.push_back(
            {static_cast<int>(cr->line), 1,
             "lines end in CR alone, which ends no line: " + Count(cr->count, "line", "lines") +
                 " joined to the one before, their text in no record"});
    return cuts;
}

std::vector<std::string> ReadingHints(const TextBytesFindings& found, std::string_view file,
                                      unsigned codePage) {
    std::vector<std::string> hints;
    // The warning comes first; a UTF-8 file goes on to the hints below, as its 0x1A, 0x00 and CR
    // bytes stand for themselves.
    if (found.encoding != TextEncoding::CodePage)
        hints.push_back(EncodingWarning(found.encoding, file, codePage));
    if (IsUtf16(found.encoding)) return hints;
    if (const auto& mark = found.endMark)
        hints.push_back("reading stopped at byte 0x1A at offset " + std::to_string(mark->offset) +
                        " (line " + std::to_string(mark->line) + "); " +
                        Count(mark->bytesAfter, "byte", "bytes") + " after it not read");
    if (const auto& zero = found.zeroByte) {
        std::string hint = "reading of line " + std::to_string(zero->line) +
                           " stopped at byte 0x00 at offset " + std::to_string(zero->offset) +
                           "; " + Count(zero->bytesAfter, "byte", "bytes") +
                           " after it on that line not read";
        if (zero->moreLines > 0)
            hint += "; the same in " + Count(zero->moreLines, "more line", "more lines");
        hints.push_back(hint);
    }
    // Each lone CR would have ended one more line: a file read as 1 line with 41 of them gives
    // "read as 1 line, not 42".
    if (const auto& cr = found.loneCr)
        hints.push_back("lines end in CR alone, which ends no line (the first at offset " +
                        std::to_string(cr->offset) + ", line " + std::to_string(cr->line) +
                        "): read as " + Count(found.lines, "line", "lines") + ", not " +
                        std::to_string(found.lines + cr->count));
    return hints;
}

}  // namespace ReferenceHost

/*
 * Rewrites a UTF-8 or UTF-16 text as a copy in the thread's ANSI code page. UnicodeFormOf tells
 * the form by the byte order mark; Recode then has RecodeHeld load the whole file, take it apart
 * with NextCharacter and look up each character's byte in CodePageBytes. A character the code page
 * lacks becomes "?" and is gathered by LineReplacements into one message per line. Malformed text
 * ends the work before the copy is opened, so an existing file at the target is then left as it
 * was.
 */
#include "tools/vr08-import/files/UnicodeText.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <iterator>
#include <new>
#include <vector>

#include "platform/AnsiText.h"
#include "platform/Utf8.h"

namespace ReferenceHost {
namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LittleEndianMark = "\xFF\xFE";
constexpr std::string_view kUtf16BigEndianMark = "\xFE\xFF";

// Three bytes hold the longest mark. The string is cut to what was read, so a shorter file shows
// no filler zeros and one that does not open gives an empty start.
std::string Start(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    char bytes[3] = {};
    in.read(bytes, sizeof bytes);
    return std::string(bytes, static_cast<std::size_t>(in.gcount()));
}

std::optional<UnicodeForm> MarkedForm(std::string_view start) {
    if (start.substr(0, kUtf8Mark.size()) == kUtf8Mark) return UnicodeForm::Utf8;
    if (start.substr(0, 2) == kUtf16LittleEndianMark) return UnicodeForm::Utf16LittleEndian;
    if (start.substr(0, 2) == kUtf16BigEndianMark) return UnicodeForm::Utf16BigEndian;
    return std::nullopt;
}

std::size_t MarkSize(UnicodeForm form) {
    return form == UnicodeForm::Utf8 ? kUtf8Mark.size() : kUtf16LittleEndianMark.size();
}

// Each character of the code page by the byte that stands for it, made by
// reading every byte in that code page, so that it is the module's own
// reading turned round: what goes in comes out as it was.
class CodePageBytes {
public:
    CodePageBytes() {
        const Platform::AnsiDecoder decoder;
        std::wstring text;
        // Byte 0 is left out because the decoder stops at it; it is entered by hand after the
        // loop.
        for (int byte = 1; byte < 256; ++byte) {
            const char bytes[2] = {static_cast<char>(byte), '\0'};
            decoder.Decode(bytes, text);
            // Single bytes alone are tried, so a character that takes two bytes in the code page
            // is never entered and will be replaced.
            if (text.size() != 1) continue;
            const auto unit = static_cast<char16_t>(text[0]);
            // Where two bytes read as the same character, the lower one is kept.
            if (!held_[unit]) bytes_[unit] = static_cast<char>(byte);
            held_[unit] = true;
        }
        held_[0] = true;
    }

    // False for a character outside the code page.
    bool Put(char32_t character, std::string& out) const {
        // The range test must come first, as the tables end at 0xFFFF.
        if (character > 0xFFFF || !held_[character]) return false;
        out += bytes_[character];
        return true;
    }

private:
    std::vector<char> bytes_ = std::vector<char>(0x10000, '\0');
    // Needed beside bytes_, where an unset entry and the entry for U+0000 both hold 0.
    std::vector<bool> held_ = std::vector<bool>(0x10000, false);
};

// The next character of `text` from `at` in `form`, and where the one after it
// starts; none for text that is not in that form.
std::optional<char32_t> NextCharacter(std::string_view text, std::size_t& at, UnicodeForm form) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    if (form != UnicodeForm::Utf8) {
        const auto unit = [&](std::size_t i) -> std::optional<char32_t> {
            // A single byte left at the end makes no unit, so a UTF-16 text of odd length is
            // refused.
            if (i + 1 >= text.size()) return std::nullopt;
            return static_cast<char32_t>(form == UnicodeForm::Utf16LittleEndian
                                             ? byte(i) | byte(i + 1) << 8
                                             : byte(i) << 8 | byte(i + 1));
        };
        const std::optional<char32_t> first = unit(at);
        if (!first) return std::nullopt;
        at += 2;
        if (*first < 0xD800 || *first > 0xDFFF) return first;
        const std::optional<char32_t> second = unit(at);
        // A pair is a high surrogate (D800 to DBFF) followed by a low one (DC00 to DFFF); either
        // of them alone is malformed.
        if (*first > 0xDBFF || !second || *second < 0xDC00 || *second > 0xDFFF) return std::nullopt;
        at += 2;
        // Each half carries ten bits: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
        return 0x10000 + ((*first - 0xD800) << 10) + (*second - 0xDC00);
    }
    const unsigned char lead = byte(at);
    if (lead < 0x80) {
        ++at;
        return lead;
    }
    // A continuation byte (80 to BF) cannot lead and gets length 0.
    const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
    if (length == 0 || lead > 0xF4 || at + length > text.size()) return std::nullopt;
    // The mask keeps the lead's payload, 0x1F, 0x0F or 0x07 for lengths 2, 3 and 4. For C3 98 that
    // is 3, then 3 << 6 | 0x18 = 0xD8.
    auto character = static_cast<char32_t>(lead & (0x7F >> length));
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80) return std::nullopt;
        character = character << 6 | static_cast<char32_t>(byte(at + i) & 0x3F);
    }
    // The least character each length may hold, by length. It refuses longer spellings than
    // needed: C0 80 decodes to 0, below 0x80.
    constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
    if (character < kLeast[length] || character > 0x10FFFF ||
        (character >= 0xD800 && character <= 0xDFFF))
        return std::nullopt;
    at += length;
    return character;
}

std::string Hex(char32_t character) {
    constexpr char kDigits[] = "0123456789ABCDEF";
    std::string hex;
    // Four digits at least, as Unicode writes code points: U+00D8, U+1F600.
    int shift = 12;
    while (shift < 20 && character >> (shift + 4) != 0) shift += 4;
    for (; shift >= 0; shift -= 4) hex += kDigits[(character >> shift) & 15];
    return hex;
}

// The characters of one line that were written as "?", each named once, in
// the order they came.
class LineReplacements {
public:
    void Add(char32_t character) {
        if (std::find(characters_.begin(), characters_.end(), character) == characters_.end())
            characters_.push_back(character);
    }

    // Adds the line's message to `replaced`, if any character was replaced,
    // and starts the next line.
    void Tell(int line, const std::string& codePage, std::vector<ReplacedCharacters>& replaced) {
        // Called at the end of each line, so most calls may find nothing to tell.
        if (characters_.empty()) return;
        std::string message;
        for (std::size_t i = 0; i < characters_.size(); ++i) {
            if (i > 0) message += ", ";
            message += Named(characters_[i]);
        }
        message +=
            " cannot be written in code page " + codePage +
            (characters_.size() == 1 ? "; it was read as \"?\"" : "; each was read as \"?\"");
        replaced.push_back(ReplacedCharacters{line, std::move(message)});
        characters_.clear();
    }

private:
    // `"Ø" (U+00D8)`.
    static std::string Named(char32_t character) {
        std::wstring units;
        // The reverse of the pairing in NextCharacter: U+1F600 leaves 0xF600, whose upper bits
        // give D83D and lower ten bits DE00.
        if (character > 0xFFFF) {
            units += static_cast<wchar_t>(0xD800 + ((character - 0x10000) >> 10));
            units += static_cast<wchar_t>(0xDC00 + ((character - 0x10000) & 0x3FF));
        } else {
            units += static_cast<wchar_t>(character);
        }
        return '"' + Platform::ToUtf8(units) + "\" (U+" + Hex(character) + ')';
    }

    std::vector<char32_t> characters_;
};

}  // namespace

std::optional<UnicodeForm> UnicodeFormOf(const std::filesystem::path& path, bool utf8Unmarked) {
    std::error_code error;
    // Asked before opening, since opening a FIFO to read could wait for a writer.
    if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
    const std::optional<UnicodeForm> marked = MarkedForm(Start(path));
    // A mark outweighs utf8Unmarked, which decides for unmarked files alone.
    if (marked) return marked;
    return utf8Unmarked ? std::optional<UnicodeForm>(UnicodeForm::Utf8) : std::nullopt;
}

bool HasByteOrderMark(const std::filesystem::path& path) {
    return MarkedForm(Start(path)).has_value();
}

std::string EncodingName(UnicodeForm form) {
    return form == UnicodeForm::Utf8                ? "UTF-8"
           : form == UnicodeForm::Utf16LittleEndian ? "UTF-16LE"
                                                    : "UTF-16BE";
}

namespace {

std::optional<RecodingFailure> RecodeHeld(const std::filesystem::path& from, UnicodeForm form,
                                          const std::filesystem::path& to,
                                          std::vector<ReplacedCharacters>& replaced) {
    std::ifstream in(from, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A stream that did not open yields an empty text above, so this test is what tells it from an
    // empty file.
    if (!in.is_open() || in.bad()) return RecodingFailure{0, "the file cannot be read"};
    const CodePageBytes codePage;
    const std::string codePageName = std::to_string(Platform::ThreadAnsiCodePage());
    // The mark is skipped and not copied. `at` still counts from the start of the file, so the
    // byte named in a message is the file's own.
    std::size_t at = MarkedForm(text) == form ? MarkSize(form) : 0;
    std::string out;
    // Each character takes at least one byte in the source and exactly one in the copy, so this is
    // room enough.
    out.reserve(text.size());
    int line = 1;
    LineReplacements onLine;
    // The module's text ends at the first 0x1A: what comes after is on no line
    // it reads, and a "?" there is nobody's loss.
    bool read = true;
    while (at < text.size()) {
        const std::optional<char32_t> character = NextCharacter(text, at, form);
        if (!character)
            return RecodingFailure{line, "file not imported: the text is not " +
                                             EncodingName(form) + " (at byte " +
                                             std::to_string(at) + ")"};
        if (*character == U'\x1a') read = false;
        if (!codePage.Put(*character, out)) {
            out += '?';
            if (read) onLine.Add(*character);
        }
        if (*character == U'\n') {
            // Told before the count goes up, so the message bears the number of the line just
            // ended.
            onLine.Tell(line, codePageName, replaced);
            ++line;
        }
    }
    // The last line may end without a LF.
    onLine.Tell(line, codePageName, replaced);
    std::ofstream written(to, std::ios::binary | std::ios::trunc);
    if (!out.empty()) written.write(out.data(), static_cast<std::streamsize>(out.size()));
    // Closing flushes what is still buffered, so a full disk may show no sooner than here; the
    // test has to follow it.
    written.close();
    if (!written) return RecodingFailure{0, "the text in the code page cannot be written"};
    return std::nullopt;
}

}  // namespace

std::optional<RecodingFailure> Recode(const std::filesystem::path& from, UnicodeForm form,
                                      const std::filesystem::path& to,
                                      std::vector<ReplacedCharacters>& replaced) {
    try {
        return RecodeHeld(from, form, to, replaced);
    } catch (const std::bad_alloc&) {
        // One file too large for what is left, not the end of the run.
        replaced.clear();
        return RecodingFailure{0,
                               "not enough memory: the file is read as " + EncodingName(form) +
                                   " whole, and its copy in code page " +
                                   std::to_string(Platform::ThreadAnsiCodePage()) +
                                   " made whole, before the module reads it (about twice its "
                                   "size)",
                               true};
    }
}

}  // namespace ReferenceHost

#include "tools/vr08-import/inspect/PointNumbers.h"

#include <bit>
#include <cstdint>
#include <cstring>

#include "fieldfile/Fields.h"
#include "platform/AnsiText.h"
#include "platform/Utf8.h"
#include "platform/WhiteSpace.h"
#include "tools/vr08-import/output/RecordText.h"

namespace ReferenceHost {
namespace {

constexpr auto kSeparator = static_cast<char>(FieldFile::kSeparator);
constexpr std::uint64_t kLowBits = 0x0101010101010101u;
constexpr std::uint64_t kTopBits = 0x8080808080808080u;
constexpr std::uint64_t kSeparators = kLowBits * static_cast<unsigned char>(kSeparator);
constexpr std::uint64_t kQuotes = kLowBits * '"';
constexpr std::uint64_t kBackslashes = kLowBits * '\\';
constexpr std::uint64_t kFirstPrintable = kLowBits * 0x20;
constexpr std::size_t kWord = 8;

// The top bit of each byte of `word` that is zero; also of some bytes above
// the first such, which is the only one looked for.
constexpr std::uint64_t ZeroBytes(std::uint64_t word) {
    return (word - kLowBits) & ~word & kTopBits;
}

// The top bit of each byte of `word` that JSON escapes, and maybe of bytes
// above such a one: never clear for one that is, so a clear answer is sure
// and any other is checked byte by byte.
constexpr std::uint64_t MaybeEscaped(std::uint64_t word) {
    return ((word - kFirstPrintable) & ~word & kTopBits) | ZeroBytes(word ^ kQuotes) |
           ZeroBytes(word ^ kBackslashes);
}

// The top bit of each byte of `word` that a point taken as it is cannot
// hold, and maybe of bytes above such a one: one not ASCII, a blank or
// control that trimming or JSON would take, '"' or '\\'. A few more ('!')
// are marked with them, as one subtraction marks every byte below '#'; a
// marked byte only costs the closer look.
constexpr std::uint64_t NeedsCloserLook(std::uint64_t word) {
    static_assert('"' < '#' && ' ' < '#', "the bytes below '#' include the quote and the blank");
    // A byte from 0x80 up has its top bit set already, and the borrow of a
    // byte below '#' marks the ones above it only.
    return ((word - kLowBits * '#') | word | ZeroBytes(word ^ kBackslashes)) & kTopBits;
}

}  // namespace

bool PointNumbers::Find(int line, LineBuffer& point, bool& plain) {
    const std::optional<std::string_view> read = lines_.Bytes(line);
    if (!read) return false;
    // Nearly every point is a few letters and digits before a separator in
    // the line's first eight bytes: one word tells where it ends and that it
    // needs neither trimming nor decoding, and the word itself is the copy.
    if constexpr (std::endian::native == std::endian::little) {
        if (read->size() >= kWord) {
            std::uint64_t word = 0;
            std::memcpy(&word, read->data(), kWord);
            // A zero byte before the separator is one for the closer look.
            const std::uint64_t stops = ZeroBytes(word ^ kSeparators);
            if (stops != 0) {
                const int before = std::countr_zero(stops) / 8;  // at most 7
                // The bits below the first separator's.
                const std::uint64_t kept = (stops & (0 - stops)) - 1;
                if ((NeedsCloserLook(word) & kept) == 0) {
                    point.clear();
                    char* const at = point.Room(kWord);
                    std::memcpy(at, &word, kWord);
                    point.EndAt(at + before);
                    plain = true;
                    return true;
                }
            }
        }
    }
    return FindByCut(*read, point, plain);
}

bool PointNumbers::FindByCut(std::string_view read, LineBuffer& point, bool& plain) {
    // The code pages the module reads keep ASCII as it is, one byte a
    // character, so the first separator byte ends the first field in the bytes
    // as in the text: only that much is looked at. The decoder stops at a zero
    // byte, as the module's reading of the line does, and so does this search:
    // a zero byte follows the line's bytes, which bounds it.
    static_assert(FieldFile::RecordField::kPointNumber == 0, "the field the first separator ends");
    const char* const begin = read.data();
    const char* const end = begin + read.size();
    const char* stop = begin;
    std::uint64_t topBits = 0;  // of every byte before `stop`: set for one not ASCII
    // Whether a byte before `stop` may be one JSON escapes; the tail looked at
    // a byte at a time leaves that to IsPlainAscii.
    std::uint64_t maybeEscaped = 0;
    // Eight bytes at a time while the line has them, which takes most point
    // numbers in one step; the bytes in the order of the file are the word's
    // from its low end up only on a little-endian machine.
    bool found = false;
    if constexpr (std::endian::native == std::endian::little) {
        for (; end - stop >= 8; stop += 8) {
            std::uint64_t word = 0;
            std::memcpy(&word, stop, 8);
            const std::uint64_t stops = ZeroBytes(word) | ZeroBytes(word ^ kSeparators);
            if (stops != 0) {
                const int before = std::countr_zero(stops) / 8;  // bytes before the first stop
                const std::uint64_t kept = (std::uint64_t{1} << (8 * before)) - 1;
                topBits |= word & kTopBits & kept;
                maybeEscaped |= MaybeEscaped(word) & kept;
                stop += before;
                found = true;
                break;
            }
            topBits |= word & kTopBits;
            maybeEscaped |= MaybeEscaped(word);
        }
    }
    if (!found) {
        maybeEscaped = kTopBits;
        auto bits = static_cast<unsigned char>(0);
        for (; *stop != kSeparator && *stop != '\0'; ++stop)
            bits |= static_cast<unsigned char>(*stop);
        topBits |= bits & 0x80u;
    }
    // Point numbers are mostly digits: ASCII reads as itself in every code
    // page the module reads, and needs no decoding, and is trimmed byte by
    // byte as the module trims the characters they stand for.
    if (topBits == 0) {
        const char* first = begin;
        while (first != stop && Platform::IsSpace(static_cast<wchar_t>(*first))) ++first;
        while (stop != first && Platform::IsSpace(static_cast<wchar_t>(stop[-1]))) --stop;
        point.assign(std::string_view(first, static_cast<std::size_t>(stop - first)));
        // Blanks trimmed away, such as a tab, leave the answer to the closer look.
        plain = maybeEscaped == 0 || IsPlainAscii(point);
        return true;
    }
    bytes_.assign(begin, stop);
    Platform::AnsiDecoder().Decode(bytes_, text_);
    utf8_.clear();
    Platform::AppendUtf8(utf8_, FieldFile::FieldAt(text_, FieldFile::RecordField::kPointNumber));
    point.assign(utf8_);
    plain = IsPlainAscii(utf8_);
    return true;
}

}  // namespace ReferenceHost

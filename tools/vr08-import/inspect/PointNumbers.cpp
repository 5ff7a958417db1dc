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

}  // namespace

// Never clear for a byte JSON escapes, so a clear answer is sure and any other
// is checked byte by byte.
constexpr std::uint64_t PointNumbers::MaybeEscaped(std::uint64_t word) {
    constexpr std::uint64_t kQuotes = kLowBits * '"';
    constexpr std::uint64_t kFirstPrintable = kLowBits * 0x20;
    return ((word - kFirstPrintable) & ~word & kTopBits) | ZeroBytes(word ^ kQuotes) |
           ZeroBytes(word ^ kBackslashes);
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

#include "tools/vr08-import/inspect/PointNumbers.h"

#include <bit>
#include <cstdint>
#include <cstring>

#include "fieldfile/Fields.h"
#include "platform/AnsiText.h"
#include "platform/Utf8.h"
#include "platform/WhiteSpace.h"

namespace ReferenceHost {
namespace {

constexpr auto kSeparator = static_cast<char>(FieldFile::kSeparator);
constexpr std::uint64_t kLowBits = 0x0101010101010101u;
constexpr std::uint64_t kTopBits = 0x8080808080808080u;
constexpr std::uint64_t kSeparators = kLowBits * static_cast<unsigned char>(kSeparator);

// The top bit of each byte of `word` that is zero; also of some bytes above
// the first such, which is the only one looked for.
constexpr std::uint64_t ZeroBytes(std::uint64_t word) {
    return (word - kLowBits) & ~word & kTopBits;
}

}  // namespace

bool PointNumbers::Find(int line, std::string& point) {
    const std::optional<std::string_view> read = lines_.Bytes(line);
    if (!read) return false;
    // The code pages the module reads keep ASCII as it is, one byte a
    // character, so the first separator byte ends the first field in the bytes
    // as in the text: only that much is looked at. The decoder stops at a zero
    // byte, as the module's reading of the line does, and so does this search:
    // a zero byte follows the line's bytes, which bounds it.
    static_assert(FieldFile::RecordField::kPointNumber == 0, "the field the first separator ends");
    const char* const begin = read->data();
    const char* const end = begin + read->size();
    const char* stop = begin;
    std::uint64_t topBits = 0;  // of every byte before `stop`: set for one not ASCII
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
                topBits |= word & kTopBits & ((std::uint64_t{1} << (8 * before)) - 1);
                stop += before;
                found = true;
                break;
            }
            topBits |= word & kTopBits;
        }
    }
    if (!found) {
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
        point.assign(first, stop);
        return true;
    }
    bytes_.assign(begin, stop);
    Platform::AnsiDecoder().Decode(bytes_, text_);
    point.clear();
    Platform::AppendUtf8(point, FieldFile::FieldAt(text_, FieldFile::RecordField::kPointNumber));
    return true;
}

}  // namespace ReferenceHost

#pragma once
// The point number of each record, which the module does not hand on when the
// record also has a name: field 0 of the record's line, read again as the
// module read it (text mode, the thread's code page) and cut by the field
// file's own layout. The lines come from the reading the other checks of a
// line share, so that the file is read again once, not once per check; only
// the first field of each is decoded.

#include <bit>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "fieldfile/Fields.h"
#include "tools/vr08-import/inspect/RefusalSource.h"
#include "tools/vr08-import/output/LineBuffer.h"

namespace ReferenceHost {

class PointNumbers {
public:
    // `lines` reads the file's lines again.
    explicit PointNumbers(RefusalSource& lines) : lines_(lines) {}

    // Puts field 0 of line `line` (0-based) of the file `lines` reads,
    // trimmed, in UTF-8 into `point`; false when the file or the line cannot
    // be read again. `plain` says whether JSON may take the point as it is,
    // as IsPlainAscii would: known from the cut for nearly every point.
    // Inline, as every record asks, with all but the common point out of line.
    bool Find(int line, LineBuffer& point, bool& plain) {
        const std::optional<std::string_view> read = lines_.Bytes(line);
        if (!read) return false;
        if (TakeFirstWord(*read, point)) {
            plain = true;
            return true;
        }
        return FindByCut(*read, point, plain);
    }

private:
    // Eight bytes as one word, on a little-endian machine the first byte
    // lowest.
    static constexpr std::uint64_t kLowBits = 0x0101010101010101u;
    static constexpr std::uint64_t kTopBits = 0x8080808080808080u;
    static constexpr std::uint64_t kSeparators =
        kLowBits * static_cast<unsigned char>(FieldFile::kSeparator);
    static constexpr std::uint64_t kBackslashes = kLowBits * '\\';

    // The top bit of each byte of `word` that is zero; also of some bytes
    // above the first such, which is the only one looked for.
    static constexpr std::uint64_t ZeroBytes(std::uint64_t word) {
        return (word - kLowBits) & ~word & kTopBits;
    }

    // The top bit of each byte of `word` that a point taken as it is cannot
    // hold, and maybe of bytes above such a one: one not ASCII, a blank or
    // control that trimming or JSON would take, '"' or '\\'. A few more ('!')
    // are marked with them, as one subtraction marks every byte below '#'; a
    // marked byte only costs the closer look.
    static constexpr std::uint64_t NeedsCloserLook(std::uint64_t word) {
        static_assert('"' < '#' && ' ' < '#',
                      "the bytes below '#' include the quote and the blank");
        // A byte from 0x80 up has its top bit set already, and the borrow of a
        // byte below '#' marks the ones above it only.
        return ((word - kLowBits * '#') | word | ZeroBytes(word ^ kBackslashes)) & kTopBits;
    }

    // The top bit of each byte of `word` that JSON escapes, and maybe of
    // bytes above such a one.
    static constexpr std::uint64_t MaybeEscaped(std::uint64_t word);

    // Nearly every point is a few letters and digits before a separator in
    // the line's first eight bytes `read`: one word tells where it ends and
    // that it needs neither trimming nor decoding, and the word itself is the
    // copy into `point`. False for any other point.
    static bool TakeFirstWord(std::string_view read, LineBuffer& point) {
        constexpr std::size_t kWord = 8;
        if constexpr (std::endian::native != std::endian::little) return false;
        if (read.size() < kWord) return false;
        std::uint64_t word = 0;
        std::memcpy(&word, read.data(), kWord);
        // A zero byte before the separator is one for the closer look.
        const std::uint64_t stops = ZeroBytes(word ^ kSeparators);
        if (stops == 0) return false;
        // The bits below the first separator's.
        const std::uint64_t kept = (stops & (0 - stops)) - 1;
        if ((NeedsCloserLook(word) & kept) != 0) return false;
        point.clear();
        char* const at = point.Room(kWord);
        std::memcpy(at, &word, kWord);
        point.EndAt(at + std::countr_zero(stops) / 8);
        return true;
    }
    // Find for the line's bytes `read`, any point: cut, trimmed and decoded.
    bool FindByCut(std::string_view read, LineBuffer& point, bool& plain);

    RefusalSource& lines_;
    std::string bytes_;
    std::wstring text_;
    std::string utf8_;
};

}  // namespace ReferenceHost

#include "tools/vr08-import/inspect/PointNumbers.h"

#include "fieldfile/Fields.h"
#include "platform/AnsiText.h"
#include "platform/Utf8.h"
#include "platform/WhiteSpace.h"

namespace ReferenceHost {

bool PointNumbers::Find(int line, std::string& point) {
    const std::optional<std::string_view> read = lines_.Bytes(line);
    if (!read) return false;
    // The code pages the module reads keep ASCII as it is, one byte a
    // character, so the first separator byte ends the first field in the bytes
    // as in the text: only that much is looked at. The decoder stops at a zero
    // byte, as the module's reading of the line does, and so does this search:
    // a zero byte follows the line's bytes, which bounds it.
    static_assert(FieldFile::RecordField::kPointNumber == 0, "the field the first separator ends");
    const auto separator = static_cast<char>(FieldFile::kSeparator);
    const char* const begin = read->data();
    const char* stop = begin;
    unsigned char bits = 0;  // of every byte: the top one says whether all are ASCII
    for (; *stop != separator && *stop != '\0'; ++stop) bits |= static_cast<unsigned char>(*stop);
    // Point numbers are mostly digits: ASCII reads as itself in every code
    // page the module reads, and needs no decoding, and is trimmed byte by
    // byte as the module trims the characters they stand for.
    if (bits < 0x80) {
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

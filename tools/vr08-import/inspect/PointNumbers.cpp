#include "tools/vr08-import/inspect/PointNumbers.h"

#include <algorithm>

#include "fieldfile/Fields.h"
#include "platform/AnsiText.h"
#include "platform/Utf8.h"

namespace ReferenceHost {

bool PointNumbers::Find(const std::wstring& path, int line, std::string& point) {
    const std::optional<std::string_view> read = lines_.Bytes(path, line);
    if (!read) return false;
    const std::string_view bytes = *read;
    // The code pages the module reads keep ASCII as it is, one byte a
    // character, so the first separator byte ends the first field in the bytes
    // as in the text: only that much is decoded. The decoder stops at a zero
    // byte, as the module's reading of the line does; it is looked for only
    // before the separator, as the rest of the line does not matter here.
    const auto separator = static_cast<char>(FieldFile::kSeparator);
    std::string_view first = bytes.substr(0, bytes.find(separator));
    first = first.substr(0, first.find('\0'));
    // Point numbers are mostly digits: ASCII reads as itself in every code
    // page the module reads, and needs no decoding.
    if (std::all_of(first.begin(), first.end(),
                    [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
        point.assign(FieldFile::AsciiFieldAt(first, FieldFile::RecordField::kPointNumber));
        return true;
    }
    bytes_.assign(first);
    Platform::AnsiDecoder().Decode(bytes_, text_);
    point.clear();
    Platform::AppendUtf8(point, FieldFile::FieldAt(text_, FieldFile::RecordField::kPointNumber));
    return true;
}

}  // namespace ReferenceHost

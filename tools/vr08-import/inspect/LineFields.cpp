/*
 * Cuts lines into fields: SplitTrimmed copies them out, while TrimmedView and FieldAsWritten
 * return views that last only as long as the caller's text.
 */
#include "tools/vr08-import/inspect/LineFields.h"

#include "platform/WhiteSpace.h"

namespace ReferenceHost {

std::wstring_view TrimmedView(std::wstring_view text) {
    std::size_t first = 0, last = text.size();
    while (first < last && Platform::IsSpace(text[first])) ++first;
    while (last > first && Platform::IsSpace(text[last - 1])) --last;
    return text.substr(first, last - first);
}

std::vector<std::wstring> SplitTrimmed(std::wstring_view line, wchar_t separator,
                                       std::size_t limit) {
    std::vector<std::wstring> fields;
    // Text past the limit is dropped, not joined to the last field: "a;b;c" cut at ';' with limit
    // 2 gives "a" and "b".
    while (fields.size() < limit) {
        const std::size_t end = line.find(separator);
        fields.emplace_back(TrimmedView(line.substr(0, end)));
        if (end == std::wstring_view::npos) return fields;
        line.remove_prefix(end + 1);
    }
    return fields;
}

std::optional<std::wstring_view> FieldAsWritten(std::wstring_view line, std::size_t index) {
    for (; index > 0; --index) {
        const std::size_t end = line.find(FieldFile::kSeparator);
        // An empty field still counts: field 1 of "a|" is empty, while field 2 is none.
        if (end == std::wstring_view::npos) return std::nullopt;
        line.remove_prefix(end + 1);
    }
    return line.substr(0, line.find(FieldFile::kSeparator));
}

std::optional<char> SubtypeCharacter(std::string_view line) noexcept {
    const std::string_view code = FieldFile::AsciiFieldAt(line, FieldFile::RecordField::kTypeCode);
    // Checked before indexing, so a shorter code is not read past its end.
    if (code.size() != FieldFile::TypeCode::kLength) return std::nullopt;
    return code[FieldFile::TypeCode::kSubtype];
}

}  // namespace ReferenceHost

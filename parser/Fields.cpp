#include "parser/Fields.h"

#include <boost/algorithm/string/trim.hpp>
#include <string_view>

#include "platform/WhiteSpace.h"

namespace {

constexpr wchar_t kSeparator = L'|';

}  // namespace

// Fields are assigned into the strings already in the list, so that a file's
// lines reuse the memory of the line before instead of allocating per field.
void SplitFields(const std::wstring& line, std::vector<std::wstring>& fields) {
    const std::wstring_view rest(line);
    std::size_t count = 0;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = rest.find(kSeparator, start);
        if (count == fields.size()) fields.emplace_back();
        std::wstring& field = fields[count++];
        field.assign(rest.substr(
            start, end == std::wstring_view::npos ? std::wstring_view::npos : end - start));
        boost::algorithm::trim_if(field, Platform::IsSpace);
        if (end == std::wstring_view::npos) break;
        start = end + 1;
    }
    fields.resize(count);
}

RecordKind ClassifyRecord(const std::vector<std::wstring>& fields) noexcept {
    if (fields.size() < RecordField::kMinimumCount) return RecordKind::None;
    if (fields[RecordField::kAlternativeName].empty()) return RecordKind::None;
    const std::wstring& code = fields[RecordField::kTypeCode];
    if (code.size() != TypeCode::kLength) return RecordKind::None;
    switch (code[TypeCode::kKind]) {
        case L'0':
            return RecordKind::Station;
        case L'2':
            return RecordKind::Observation;
        default:
            return RecordKind::None;
    }
}

#include "parser/Fields.h"

#include <boost/algorithm/string/classification.hpp>
#include <boost/algorithm/string/split.hpp>
#include <boost/algorithm/string/trim.hpp>

#include "platform/WhiteSpace.h"

void SplitFields(const std::wstring& line, std::vector<std::wstring>& fields) {
    fields.clear();
    boost::algorithm::split(fields, line, boost::algorithm::is_any_of(L"|"),
                            boost::algorithm::token_compress_off);
    for (auto& field : fields) boost::algorithm::trim_if(field, Platform::IsSpace);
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

#include "tools/vr08-import/inspect/RefusalSource.h"

#include "fieldfile/Fields.h"
#include "platform/AnsiText.h"
#include "platform/Utf8.h"

namespace ReferenceHost {

using namespace FieldFile::RecordField;
using FieldFile::TypeCode::kSubtype;

std::vector<ValueField> ValueFieldsOf(DeliveredKind kind, const std::vector<std::wstring>& fields) {
    if (kind == DeliveredKind::Station)
        return {{kFirstValue, "SetStationValue"},
                {kFirstValue + 1, "SetPointValueA"},
                {kFirstValue + 2, "SetPointValueB"},
                {kFirstValue + 3, "SetPointValueC"}};
    std::vector<ValueField> values = {{kFirstValue, "SetObservationValue"}};
    const wchar_t subtype = fields.size() > kTypeCode && fields[kTypeCode].size() > kSubtype
                                ? fields[kTypeCode][kSubtype]
                                : L'\0';
    switch (subtype) {
        case L'0':
            values.insert(values.end(), {{kFirstAngle, "SetAngleA"}, {kSecondAngle, "SetAngleB"}});
            break;
        case L'1':
            values.insert(values.end(), {{kFirstAngle, "SetAngleA"},
                                         {kSecondAngle, "SetAngleB"},
                                         {kFirstDistance, "SetDistanceA"}});
            break;
        case L'2':
            values.insert(values.end(), {{kFirstAngle, "SetPointValueA"},
                                         {kSecondAngle, "SetPointValueB"},
                                         {kFirstDistance, "SetPointValueC"}});
            break;
        case L'3':
            values.insert(values.end(), {{kFirstAngle, "SetAngleA"},
                                         {kSecondAngle, "SetAngleB"},
                                         {kFirstDistance, "SetDistanceA"},
                                         {kSecondDistance, "SetDistanceB"},
                                         {kThirdDistance, "SetDistanceC"}});
            break;
        default:
            break;
    }
    return values;
}

std::optional<ValueSource> RefusalSource::Find(int line, DeliveredKind kind,
                                               std::size_t converted) {
    const std::vector<std::wstring>* fields = Fields(line);
    if (!fields) return std::nullopt;
    std::size_t seen = 0;
    for (const ValueField& value : ValueFieldsOf(kind, *fields)) {
        if (value.position >= fields->size() || (*fields)[value.position].empty()) continue;
        if (seen++ == converted)
            return ValueSource{value.operation, Platform::ToUtf8((*fields)[value.position])};
    }
    return std::nullopt;
}

std::optional<std::string_view> RefusalSource::Bytes(int line) {
    if (line < 0) return std::nullopt;
    if (line != line_) {
        line_ = line;
        bytes_ = file_.Line(static_cast<std::size_t>(line));
        decoded_ = split_ = false;
    }
    return bytes_;
}

const std::wstring* RefusalSource::Text(int line) {
    const std::optional<std::string_view> bytes = Bytes(line);
    if (!bytes) return nullptr;
    if (!decoded_) {
        if (!decoder_) decoder_.emplace();
        decoder_->Decode(bytes->data(), text_);
        decoded_ = true;
    }
    return &text_;
}

const std::vector<std::wstring>* RefusalSource::Fields(int line) {
    const std::wstring* text = Text(line);
    if (!text) return nullptr;
    if (!split_) {
        FieldFile::SplitFields(*text, fields_);
        split_ = true;
    }
    return &fields_;
}

}  // namespace ReferenceHost

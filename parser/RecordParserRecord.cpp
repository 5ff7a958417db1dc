#include <array>

#include "fieldfile/Fields.h"
#include "fieldfile/RecordLayout.h"
#include "parser/RecordParser.h"

// The layout the parser reads records by.
using namespace FieldFile;

namespace {

using Target = Plugin::IImportTarget;

// The target's operation for each of the layout's, in the layout's order.
constexpr std::array<ValueSetter::Operation, kOperationCount> kTargetOperations = {
    &Target::SetStationValue, &Target::SetObservationValue, &Target::SetPointValueA,
    &Target::SetPointValueB,  &Target::SetPointValueC,      &Target::SetAngleA,
    &Target::SetAngleB,       &Target::SetDistanceA,        &Target::SetDistanceB,
    &Target::SetDistanceC,
};
static_assert(static_cast<std::size_t>(Operation::DistanceC) + 1 == kOperationCount);

}  // namespace

// Units, name, the value fields the layout gives the record's kind and
// subtype (second character of the type code), then date and code.
void CRecordParser::ReadRecord(RecordKind kind) {
    SelectUnits();
    if (kind == RecordKind::Station)
        target_.BeginStation(NameField().c_str());
    else
        target_.BeginObservation(NameField().c_str());
    const wchar_t subtype = fields_[RecordField::kTypeCode][TypeCode::kSubtype];
    for (const ValueField& field : ValueFieldsOf(kind, subtype)) {
        // A record is only sure to have its first fields; one missing after
        // them is an empty one.
        if (field.position >= fields_.size()) continue;
        const ValueSetter setter =
            Setter(kTargetOperations[static_cast<std::size_t>(field.operation)]);
        if (field.conversion == Conversion::Angle)
            SetAngleValue(fields_[field.position], setter);
        else
            SetDistanceValue(fields_[field.position], setter);
    }
    ReadDateAndCode();
}

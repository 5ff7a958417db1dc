#include "fieldfile/Fields.h"
#include "parser/RecordParser.h"

// The layout the parser reads records by.
using namespace FieldFile;

using Target = Plugin::IImportTarget;

// Name, the distance of field 4, what the subtype (second character of the
// type code) says fields 5 to 9 hold, then date and code.
void CRecordParser::ReadObservation() {
    SelectUnits();
    target_.BeginObservation(NameField().c_str());
    SetDistanceValue(fields_[RecordField::kFirstValue], Setter(&Target::SetObservationValue));

    switch (fields_[RecordField::kTypeCode][TypeCode::kSubtype]) {
        case L'0':
            SetAngleValue(fields_[RecordField::kFirstAngle], Setter(&Target::SetAngleA));
            SetAngleValue(fields_[RecordField::kSecondAngle], Setter(&Target::SetAngleB));
            break;
        case L'1':
            SetAngleValue(fields_[RecordField::kFirstAngle], Setter(&Target::SetAngleA));
            SetAngleValue(fields_[RecordField::kSecondAngle], Setter(&Target::SetAngleB));
            SetDistanceValue(fields_[RecordField::kFirstDistance], Setter(&Target::SetDistanceA));
            break;
        case L'2':
            SetDistanceValue(fields_[RecordField::kFirstAngle], Setter(&Target::SetPointValueA));
            SetDistanceValue(fields_[RecordField::kSecondAngle], Setter(&Target::SetPointValueB));
            SetDistanceValue(fields_[RecordField::kFirstDistance], Setter(&Target::SetPointValueC));
            break;
        case L'3':
            SetAngleValue(fields_[RecordField::kFirstAngle], Setter(&Target::SetAngleA));
            SetAngleValue(fields_[RecordField::kSecondAngle], Setter(&Target::SetAngleB));
            SetDistanceValue(fields_[RecordField::kFirstDistance], Setter(&Target::SetDistanceA));
            SetDistanceValue(fields_[RecordField::kSecondDistance], Setter(&Target::SetDistanceB));
            // A record is only sure to have nine fields; a missing tenth is
            // an empty one.
            if (fields_.size() > RecordField::kThirdDistance)
                SetDistanceValue(fields_[RecordField::kThirdDistance],
                                 Setter(&Target::SetDistanceC));
            break;
        default:
            break;
    }
    ReadDateAndCode();
}

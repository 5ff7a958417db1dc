#include "fieldfile/Fields.h"
#include "parser/RecordParser.h"

// The layout the parser reads records by.
using namespace FieldFile;

using Target = Plugin::IImportTarget;

namespace {

// Field positions read by the observation subtypes.
constexpr std::size_t kFirstAngle = 5;
constexpr std::size_t kSecondAngle = 6;
constexpr std::size_t kFirstDistance = 7;
constexpr std::size_t kSecondDistance = 8;
constexpr std::size_t kThirdDistance = 9;

}  // namespace

// Name, the distance of field 4, what the subtype (second character of the
// type code) says fields 5 to 9 hold, then date and code.
void CRecordParser::ReadObservation() {
    SelectUnits();
    target_.BeginObservation(NameField().c_str());
    SetDistanceValue(fields_[RecordField::kFirstValue], Setter(&Target::SetObservationValue));

    switch (fields_[RecordField::kTypeCode][TypeCode::kSubtype]) {
        case L'0':
            SetAngleValue(fields_[kFirstAngle], Setter(&Target::SetAngleA));
            SetAngleValue(fields_[kSecondAngle], Setter(&Target::SetAngleB));
            break;
        case L'1':
            SetAngleValue(fields_[kFirstAngle], Setter(&Target::SetAngleA));
            SetAngleValue(fields_[kSecondAngle], Setter(&Target::SetAngleB));
            SetDistanceValue(fields_[kFirstDistance], Setter(&Target::SetDistanceA));
            break;
        case L'2':
            SetDistanceValue(fields_[kFirstAngle], Setter(&Target::SetPointValueA));
            SetDistanceValue(fields_[kSecondAngle], Setter(&Target::SetPointValueB));
            SetDistanceValue(fields_[kFirstDistance], Setter(&Target::SetPointValueC));
            break;
        case L'3':
            SetAngleValue(fields_[kFirstAngle], Setter(&Target::SetAngleA));
            SetAngleValue(fields_[kSecondAngle], Setter(&Target::SetAngleB));
            SetDistanceValue(fields_[kFirstDistance], Setter(&Target::SetDistanceA));
            SetDistanceValue(fields_[kSecondDistance], Setter(&Target::SetDistanceB));
            // A record is only sure to have nine fields; a missing tenth is
            // an empty one.
            if (fields_.size() > kThirdDistance)
                SetDistanceValue(fields_[kThirdDistance], Setter(&Target::SetDistanceC));
            break;
        default:
            break;
    }
    ReadDateAndCode();
}

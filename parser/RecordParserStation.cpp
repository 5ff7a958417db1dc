#include "fieldfile/Fields.h"
#include "parser/RecordParser.h"

// The layout the parser reads records by.
using namespace FieldFile;

using Target = Plugin::IImportTarget;

// Name, then the four distances of fields 4 to 7, then date and code.
void CRecordParser::ReadStation() {
    SelectUnits();
    target_.BeginStation(NameField().c_str());
    constexpr std::size_t kValues = RecordField::kFirstValue;
    SetDistanceValue(fields_[kValues + 0], Setter(&Target::SetStationValue));
    SetDistanceValue(fields_[kValues + 1], Setter(&Target::SetPointValueA));
    SetDistanceValue(fields_[kValues + 2], Setter(&Target::SetPointValueB));
    SetDistanceValue(fields_[kValues + 3], Setter(&Target::SetPointValueC));
    ReadDateAndCode();
}

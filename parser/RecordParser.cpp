#include "parser/RecordParser.h"

#include "convert/DistanceMillimConverter.h"
#include "fieldfile/Fields.h"
#include "host/RefCountedImpl.h"

// The layout the parser reads records by.
using namespace FieldFile;
namespace Kind = Plugin::ConverterKind;

CRecordParser::CRecordParser(Guarded::ImportTarget target, std::int32_t codeStartPosition,
                             Guarded::ReleaseFailure* releaseFailure)
    : target_(target),
      codeStartPosition_(codeStartPosition),
      factory_(target.GetConverterFactory(releaseFailure)) {
    if (!factory_) return;
    angleConverter_ = factory_.CreateAngleConverter(Kind::kAngleSexagesimal);
    distanceConverter_ = factory_.CreateDistanceConverter(Kind::kDistance);
}

void CRecordParser::ParseLine(const std::wstring& line) {
    SplitFields(line, fields_);
    const RecordKind kind = ClassifyRecord(fields_);
    if (kind == RecordKind::None) return;
    ReadRecord(kind);
    recognized_ = true;
}

// Each record that names a unit gets a converter of its own, even when the
// record before asked for the same; the one replaced is released after the
// new one is stored. Without a factory there is nothing to ask.
// A Release of a replaced converter that threw ends the import here, as any
// other host call's exception would: the host is not called on through the
// rest of the file after its fault, and its exception is not overtaken by a
// later one. The parser's own clean-up still runs as the exception leaves.
void CRecordParser::SelectUnits() {
    if (!factory_) return;
    const std::wstring& code = fields_[RecordField::kTypeCode];

    int angleKind = -1;
    switch (code[TypeCode::kAngleUnit]) {
        case L'0':
            angleKind = Kind::kAngleSexagesimal;
            break;
        case L'1':
            angleKind = Kind::kAngleGon;
            break;
        case L'2':
            angleKind = Kind::kAngleDecimalDegrees;
            break;
        default:
            break;
    }
    Guarded::ReleaseFailure* const failures = factory_.Failures();
    if (angleKind >= 0) angleConverter_ = factory_.CreateAngleConverter(angleKind);
    if (failures) failures->ThrowIfAny();

    switch (code[TypeCode::kDistanceUnit]) {
        case L'0':
            distanceConverter_ = Guarded::DistanceConverter(
                Plugin::MakeRef<CDistanceMillimConverter>(factory_), factory_.Failures());
            break;
        case L'1':
            distanceConverter_ = factory_.CreateDistanceConverter(Kind::kDistance);
            break;
        default:
            break;
    }
    if (failures) failures->ThrowIfAny();
}

const std::wstring& CRecordParser::NameField() const noexcept {
    const std::wstring& name = fields_[RecordField::kName];
    return name.empty() ? fields_[RecordField::kAlternativeName] : name;
}

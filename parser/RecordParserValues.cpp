#include "convert/AngleText.h"
#include "parser/RecordParser.h"

// Empty fields and texts the converter refuses deliver nothing, silently; the
// record goes on with its next field either way.

void CRecordParser::SetAngleValue(const std::wstring& text, const ValueSetter& setter) {
    if (text.empty() || !angleConverter_) return;
    NormalizeAngleText(text, angleText_);
    double value = 0.0;
    if (angleConverter_.Convert(angleText_.c_str(), &value)) setter(value);
}

void CRecordParser::SetDistanceValue(const std::wstring& text, const ValueSetter& setter) {
    if (text.empty() || !distanceConverter_) return;
    double value = 0.0;
    if (distanceConverter_.Convert(text.c_str(), &value)) setter(value);
}

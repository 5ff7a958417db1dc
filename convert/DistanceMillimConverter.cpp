/*
 * Passes each text to the converter obtained at construction and scales what comes back: "23456"
 * read as 23456 becomes 23.456.
 */
#include "convert/DistanceMillimConverter.h"

namespace {

constexpr double kMillimetresPerUnit = 1000.0;

}  // namespace

CDistanceMillimConverter::CDistanceMillimConverter(const Guarded::ConverterFactory& factory) {
    if (factory) wrapped_ = factory.CreateDistanceConverter(Plugin::ConverterKind::kDistance);
}

bool CDistanceMillimConverter::Convert(const wchar_t* text, double* result) {
    // A failed reading returns before the division, so *result is not scaled.
    if (!wrapped_ || !wrapped_.Convert(text, result)) return false;
    *result /= kMillimetresPerUnit;
    return true;
}

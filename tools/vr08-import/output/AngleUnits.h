#pragma once
// Angles as the user asks for them (--angles): decimal degrees as the
// converters give them, gon, or degrees, minutes and seconds as text.

#include <string>

#include "fieldfile/Operations.h"

namespace ReferenceHost {

enum class AngleUnit { Degrees, Gon, Dms };

// Whether the operation delivers an angle.
constexpr bool IsAngle(FieldFile::Operation operation) noexcept {
    return operation == FieldFile::Operation::AngleA || operation == FieldFile::Operation::AngleB;
}

// Decimal degrees in gon, to 15 significant digits: what a reading in gon
// went in as comes out again, without the last bit the division adds
// (123.456 gon, not 123.45600000000002).
double GonOf(double degrees);

// D°MM'SS.s" with the seconds rounded to the tenth and carried into the
// minutes and degrees, so never 60.0; a '-' before a negative angle.
// `decimalMark` stands before the tenth.
void AppendDms(std::string& out, double degrees, char decimalMark = '.');

}  // namespace ReferenceHost

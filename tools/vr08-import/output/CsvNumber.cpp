/*
 * Keeps fmt's formatting of fractions out of the header.
 */
#include "tools/vr08-import/output/CsvNumber.h"

#include <fmt/compile.h>
#include <fmt/format.h>

namespace ReferenceHost::CsvNumberParts {

// Writes no terminator and checks no room.
char* PutFraction(char* at, double value) { return fmt::format_to(at, FMT_COMPILE("{}"), value); }

}  // namespace ReferenceHost::CsvNumberParts

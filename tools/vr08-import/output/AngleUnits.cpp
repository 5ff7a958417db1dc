#include "tools/vr08-import/output/AngleUnits.h"

#include <charconv>
#include <cmath>

namespace ReferenceHost {
namespace {

// Holds for 0 to 99 only: 7 gives 07, but 100 would give a character past '9'.
void AppendTwoDigits(std::string& out, long long value) {
    out += static_cast<char>('0' + value / 10);
    out += static_cast<char>('0' + value % 10);
}

}  // namespace

double GonOf(double degrees) {
    char buffer[32];
    const auto end =
        std::to_chars(buffer, buffer + sizeof buffer, degrees / 0.9, std::chars_format::general, 15)
            .ptr;
    double gon = 0;
    std::from_chars(buffer, end, gon);
    return gon;
}

void AppendDms(std::string& out, double degrees, char decimalMark) {
    if (!std::isfinite(degrees)) {
        out += "?";
        return;
    }
    // Counted in tenths of a second from the start, so that a carry reaches
    // the minutes and the degrees.
    const long long tenths = std::llround(std::fabs(degrees) * 36000.0);
    // The sign hangs on the rounded count: -0.00001 degrees is 0.36 tenths, rounds to 0 and prints
    // without '-', while -0.99999 rounds to 36000 tenths and prints as -1°00'00.0".
    if (tenths != 0 && degrees < 0) out += '-';
    char buffer[24];
    out.append(buffer, std::to_chars(buffer, buffer + sizeof buffer, tenths / 36000).ptr);
    out += "\xC2\xB0";  // °
    AppendTwoDigits(out, tenths / 600 % 60);
    out += '\'';
    AppendTwoDigits(out, tenths / 10 % 60);
    out += decimalMark;
    out += static_cast<char>('0' + tenths % 10);
    out += '"';
}

}  // namespace ReferenceHost

#include "tools/vr08-import/survey/Angles.h"

#include <cmath>
#include <numbers>

namespace ReferenceHost::Survey {

double Radians(double degrees) noexcept { return degrees * (std::numbers::pi / 180.0); }

double OnCircle(double degrees) noexcept {
    const double on = std::fmod(degrees, 360.0);
    if (on < 0) {
        // -1e-20 + 360 rounds to 360, which is 0 again.
        const double wrapped = on + 360.0;
        return wrapped == 360.0 ? 0.0 : wrapped;
    }
    return on;
}

double Turn(double degrees) noexcept {
    const double on = OnCircle(degrees);
    return on > 180.0 ? on - 360.0 : on;
}

double AzimuthBetween(double x1, double y1, double x2, double y2) noexcept {
    // atan2 of east over north: clockwise from north.
    return OnCircle(std::atan2(y2 - y1, x2 - x1) * (180.0 / std::numbers::pi));
}

}  // namespace ReferenceHost::Survey

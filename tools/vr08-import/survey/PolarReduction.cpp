/*
 * Turns one reading into coordinates, or into the reason they are missing. ReduceObservation
 * chooses by subtype: a point with its own coordinates goes through Given, as a station does,
 * while polar readings go through ReducePolar, which needs the station and its ω. A missing height
 * still leaves x and y. Subtype 3's recorded distance and height difference are only compared with
 * the computed ones.
 */
#include "tools/vr08-import/survey/PolarReduction.h"

#include <cmath>

#include "tools/vr08-import/survey/Angles.h"

namespace ReferenceHost::Survey {
namespace {

Reduced Without(Gap gap) noexcept {
    Reduced reduced;
    reduced.gap = gap;
    return reduced;
}

// Coordinates the file gives (a station's, a subtype-2 point's): taken as
// they are, h empty where H is.
Reduced Given(std::optional<double> x, std::optional<double> y, std::optional<double> h,
              Gap withoutXY) noexcept {
    // A height without both X and Y is dropped, since a record with no x and y has no h either.
    if (!x || !y) return Without(withoutXY);
    Reduced reduced;
    reduced.x = x;
    reduced.y = y;
    reduced.h = h;
    if (!h) reduced.gap = Gap::NoHeight;
    return reduced;
}

Reduced ReducePoint(const Reading& point) noexcept {
    return Given(point.pointX, point.pointY, point.pointH, Gap::PointWithoutXY);
}

// Subtype 3's height difference may be taken between the instrument's axis
// and the target (S·cos Z) or between the marks (S·cos Z + i − t): either
// confirms the reading.
void CheckHeightDifference(Reduced& reduced, const Reading& observation, const Reading& station,
                           double axisToTarget, double tolerance) noexcept {
    // Read without a test, so the caller must first see that a height difference was recorded.
    const double recorded = *observation.heightDifference;
    double nearest = axisToTarget;
    if (station.instrumentHeight && observation.targetHeight) {
        const double markToMark =
            axisToTarget + *station.instrumentHeight - *observation.targetHeight;
        // With S·cos Z = 2.000, i = 1.500 and t = 1.300 the marks differ by 2.200; a recorded
        // 2.199 is nearer to that than to 2.000 and is compared with 2.200.
        if (std::abs(recorded - markToMark) < std::abs(recorded - nearest)) nearest = markToMark;
    }
    if (std::abs(recorded - nearest) > tolerance)
        reduced.heightDifference = Mismatch{recorded, nearest};
}

Reduced ReducePolar(const Reading& observation, const Reading* station,
                    double orientation) noexcept {
    // The order decides which gap is reported when several values are missing. These returns also
    // guard the dereferences below.
    if (!station) return Without(Gap::NoStationAbove);
    if (!station->stationX || !station->stationY) return Without(Gap::StationWithoutXY);
    if (!observation.direction || !observation.zenithAngle) return Without(Gap::MissingAngle);
    if (!observation.slopeDistance) return Without(Gap::MissingDistance);

    const double slope = *observation.slopeDistance;
    const double zenith = Radians(*observation.zenithAngle);
    // The sum may pass 360°; sine and cosine repeat, so it needs no wrapping.
    const double azimuth = Radians(*observation.direction + orientation);
    const double horizontal = slope * std::sin(zenith);
    const double axisToTarget = slope * std::cos(zenith);

    Reduced reduced;
    reduced.x = *station->stationX + horizontal * std::cos(azimuth);
    reduced.y = *station->stationY + horizontal * std::sin(azimuth);
    // Only the first missing height value is named, and x and y stay set.
    if (!station->stationH)
        reduced.gap = Gap::NoHeight;
    else if (!station->instrumentHeight)
        reduced.gap = Gap::NoInstrumentHeight;
    else if (!observation.targetHeight)
        reduced.gap = Gap::NoTargetHeight;
    else
        reduced.h = *station->stationH + *station->instrumentHeight + axisToTarget -
                    *observation.targetHeight;

    if (observation.subtype == Subtype::Checked) {
        const double tolerance = Tolerance(slope);
        if (observation.horizontalDistance &&
            std::abs(*observation.horizontalDistance - horizontal) > tolerance)
            reduced.horizontalDistance = Mismatch{*observation.horizontalDistance, horizontal};
        if (observation.heightDifference)
            CheckHeightDifference(reduced, observation, *station, axisToTarget, tolerance);
    }
    return reduced;
}

}  // namespace

// At S = 100 m this gives 0.001 + 0.001 = 0.002 m. The absolute value keeps it from falling below
// 1 mm if S is negative.
double Tolerance(double slopeDistance) noexcept { return 0.001 + 10e-6 * std::abs(slopeDistance); }

Reduced ReduceStation(const Reading& station) noexcept {
    return Given(station.stationX, station.stationY, station.stationH, Gap::StationWithoutXY);
}

Reduced ReduceObservation(const Reading& observation, const Reading* station,
                          double orientation) noexcept {
    if (!observation.subtype) return Without(Gap::UnknownSubtype);
    switch (*observation.subtype) {
        case Subtype::Directions:
            return Without(Gap::DirectionsOnly);
        case Subtype::Point:
            return ReducePoint(observation);
        case Subtype::Polar:
        case Subtype::Checked:
            return ReducePolar(observation, station, orientation);
    }
    // Reached only by a value outside the four enumerators, as each case above returns.
    return Without(Gap::UnknownSubtype);
}

}  // namespace ReferenceHost::Survey

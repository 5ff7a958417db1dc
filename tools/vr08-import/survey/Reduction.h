#pragma once
// What the reduction gives one record: its coordinates, why any of them is
// missing, and what its checks found.

#include <optional>

namespace ReferenceHost::Survey {

// Why a record has no x and y (then no h either), or, with x and y, no h.
enum class Gap {
    // No x, y, h:
    NoStationAbove,    // an observation before any station
    StationWithoutXY,  // its station (or the station itself) lacks X or Y
    PointWithoutXY,    // a subtype-2 point lacks X or Y
    MissingAngle,      // Hz or Z
    MissingDistance,   // S
    DirectionsOnly,    // subtype 0
    UnknownSubtype,    // a subtype the interpretation does not know
    // x and y, no h:
    NoHeight,            // the station's or the point's H
    NoInstrumentHeight,  // i
    NoTargetHeight,      // t
};

// A recorded value that the one computed from S and Z does not confirm.
struct Mismatch {
    double recorded;
    double computed;  // for a height difference, the nearer of the two it may be
};

struct Reduced {
    std::optional<double> x;  // north
    std::optional<double> y;  // east
    std::optional<double> h;
    std::optional<Gap> gap;
    // Subtype 3 only; the coordinates come from S and Z all the same.
    std::optional<Mismatch> horizontalDistance;
    std::optional<Mismatch> heightDifference;
};

}  // namespace ReferenceHost::Survey

#pragma once
// A record's coordinates from its values: a station's are its own; an
// observation of subtype 1 or 3 is reduced from its station, with azimuth
// A = Hz + ω, horizontal distance D = S·sin Z,
//     x = X + D·cos A,  y = Y + D·sin A,  h = H + i + S·cos Z − t;
// a point of subtype 2 is where its values put it.

#include "tools/vr08-import/survey/Reading.h"
#include "tools/vr08-import/survey/Reduction.h"

namespace ReferenceHost::Survey {

// How far a distance computed from S and Z may lie from the recorded one
// before the two disagree: 1 mm + 10 ppm of S.
double Tolerance(double slopeDistance) noexcept;

Reduced ReduceStation(const Reading& station) noexcept;

// `station` is the last station above the observation, null when there is
// none; `orientation` is the station's ω in degrees.
Reduced ReduceObservation(const Reading& observation, const Reading* station,
                          double orientation) noexcept;

}  // namespace ReferenceHost::Survey

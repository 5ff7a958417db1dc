#pragma once
// Directions on the circle, in decimal degrees, clockwise from north (X)
// towards east (Y).

namespace ReferenceHost::Survey {

double Radians(double degrees) noexcept;

// The same direction in [0, 360).
double OnCircle(double degrees) noexcept;

// The same turn in (-180, 180]: how far one direction lies from another.
double Turn(double degrees) noexcept;

// The azimuth from (x1, y1) to (x2, y2), in [0, 360).
double AzimuthBetween(double x1, double y1, double x2, double y2) noexcept;

}  // namespace ReferenceHost::Survey

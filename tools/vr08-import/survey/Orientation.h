#pragma once
// A station's orientation ω, the angle that turns its circle's directions
// into azimuths (A = Hz + ω). Read: the instrument was oriented in the
// field, ω = 0. Backsight: each observation of a point of known coordinates
// gives (azimuth from the station to the point − Hz), and ω is their mean on
// the circle, each weighted by the point's distance from the station (a far
// point's direction is the surer), so that 359° and 1° average to 0°, not
// 180°.

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

#include "tools/vr08-import/survey/KnownPoints.h"
#include "tools/vr08-import/survey/Reading.h"

namespace ReferenceHost::Survey {

enum class OrientationMode { Read, Backsight };

struct Backsight {
    std::size_t observation;  // its index among the station's observations
    double azimuth;           // from the station to the point, from their coordinates
    double distance;          // the same, horizontal: the weight
    double residual;          // (azimuth − Hz) − ω, in (-180, 180]
};

struct StationOrientation {
    // In [0, 360); none when no backsight orients the station (none found, or
    // their directions cancel out, spread evenly round the circle): the
    // station's directions are taken as read.
    std::optional<double> omega;
    std::vector<Backsight> backsights;  // empty when omega is none
    // How many backsights there were when their directions cancelled out: a
    // station that sighted known points is not one that sighted none.
    std::size_t cancelled = 0;
};

// Orients `station` on those of its `observations` (in file order) whose
// point number is among `known` and not the station's own, at a distance
// from it, with a direction Hz.
StationOrientation Orient(const Reading& station, std::span<const Reading> observations,
                          const KnownPoints& known);

}  // namespace ReferenceHost::Survey

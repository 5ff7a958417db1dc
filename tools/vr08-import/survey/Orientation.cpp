/*
 * Finds a station's ω as the direction of a sum of vectors, one per usable backsight, then goes
 * over the backsights again for their residuals, which need the finished ω. The backsights stay in
 * ascending observation order, which ReductionStream::CloseStation relies on to pair them with the
 * observations in one pass.
 */
#include "tools/vr08-import/survey/Orientation.h"

#include <cmath>
#include <numbers>

#include "tools/vr08-import/survey/Angles.h"

namespace ReferenceHost::Survey {

StationOrientation Orient(const Reading& station, std::span<const Reading> observations,
                          const KnownPoints& known) {
    StationOrientation orientation;
    if (!station.stationX || !station.stationY) return orientation;
    double north = 0;  // the weighted sum of unit vectors of (A − Hz)
    double east = 0;
    double weights = 0;
    for (std::size_t index = 0; index < observations.size(); ++index) {
        const Reading& observation = observations[index];
        if (!observation.direction || observation.point == station.point) continue;
        const auto point = known.Find(observation.point);
        if (!point) continue;
        const double distance =
            std::hypot(point->x - *station.stationX, point->y - *station.stationY);
        // A point in the station's own place has no azimuth, and its weight would be 0.
        if (distance == 0) continue;
        const double azimuth =
            AzimuthBetween(*station.stationX, *station.stationY, point->x, point->y);
        const double turn = Radians(azimuth - *observation.direction);
        // Two points 100 m away with turns of 359° and 1° sum to north ≈ 199.97 and east 0, which
        // gives ω = 0°.
        north += distance * std::cos(turn);
        east += distance * std::sin(turn);
        weights += distance;
        orientation.backsights.push_back(Backsight{index, azimuth, distance, 0.0});
    }
    // What is left of the weights after the directions pull against each
    // other; next to nothing, they give no mean.
    if (orientation.backsights.empty() || std::hypot(north, east) <= 1e-9 * weights) {
        // Counted before the list is cleared; 0 here means no backsight was usable.
        orientation.cancelled = orientation.backsights.size();
        orientation.backsights.clear();
        return orientation;
    }
    const double omega = OnCircle(std::atan2(east, north) * (180.0 / std::numbers::pi));
    orientation.omega = omega;
    for (Backsight& backsight : orientation.backsights)
        backsight.residual =
            Turn(backsight.azimuth - *observations[backsight.observation].direction - omega);
    return orientation;
}

}  // namespace ReferenceHost::Survey

/*
 * Maps point numbers to plane coordinates, filled from readings as they come and looked up when a
 * station is oriented; heights play no part.
 */
#include "tools/vr08-import/survey/KnownPoints.h"

namespace ReferenceHost::Survey {

void KnownPoints::Add(const Reading& reading) {
    std::optional<double> x;
    std::optional<double> y;
    if (reading.kind == RecordKind::Station) {
        x = reading.stationX;
        y = reading.stationY;
    } else if (reading.subtype == Subtype::Point) {
        x = reading.pointX;
        y = reading.pointY;
    }
    // Half a coordinate pair or a point without a number changes nothing, so an earlier entry
    // stays.
    if (!x || !y || reading.point.empty()) return;
    points_.insert_or_assign(reading.point, PlanePoint{*x, *y});
}

std::optional<PlanePoint> KnownPoints::Find(std::string_view point) const {
    const auto found = points_.find(point);
    if (found == points_.end()) return std::nullopt;
    return found->second;
}

}  // namespace ReferenceHost::Survey

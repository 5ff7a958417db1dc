#pragma once
// The points of known coordinates a backsight may orient on: the stations
// and the subtype-2 points read so far, by point number. A number given again
// takes its newer coordinates, as a point set out anew would.

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "tools/vr08-import/survey/Reading.h"

namespace ReferenceHost::Survey {

struct PlanePoint {
    double x;  // north
    double y;  // east
};

class KnownPoints {
public:
    // Keeps `reading`'s point when it is a station or a subtype-2 point with
    // X and Y; anything else is no known point.
    void Add(const Reading& reading);
    std::optional<PlanePoint> Find(std::string_view point) const;

private:
    std::map<std::string, PlanePoint, std::less<>> points_;
};

}  // namespace ReferenceHost::Survey

#pragma once
// One record's values as the reduction to coordinates reads them, filled by
// whoever gathers the records (Interpretation.h says which value of the
// module's goes where). Distances in metres, angles in decimal degrees as
// the converters give them; X north, Y east.

#include <optional>
#include <string>

namespace ReferenceHost::Survey {

enum class RecordKind { Station, Observation };

// The observation's subtype, the second character of its type code; the
// module delivers a different set of values for each.
enum class Subtype {
    Directions,  // '0': Hz and Z only
    Polar,       // '1': Hz, Z and the slope distance
    Point,       // '2': the point's own X, Y, H
    Checked,     // '3': as '1', with a horizontal distance and a height difference
};

// The subtype a type code's second character names; none for any other.
std::optional<Subtype> SubtypeOf(char character) noexcept;

struct Reading {
    RecordKind kind = RecordKind::Observation;
    // Observations only; none when the line holds another character or could
    // not be read again.
    std::optional<Subtype> subtype;
    // The point number: a station's or a subtype-2 point's is what a
    // backsight names to orient on it.
    std::string point;

    // A station's.
    std::optional<double> stationX;
    std::optional<double> stationY;
    std::optional<double> stationH;
    std::optional<double> instrumentHeight;  // i

    // An observation's.
    std::optional<double> direction;           // Hz, on the horizontal circle
    std::optional<double> zenithAngle;         // Z
    std::optional<double> slopeDistance;       // S
    std::optional<double> targetHeight;        // t
    std::optional<double> horizontalDistance;  // subtype 3, checked only
    std::optional<double> heightDifference;    // subtype 3, checked only
    std::optional<double> pointX;              // subtype 2
    std::optional<double> pointY;
    std::optional<double> pointH;
};

}  // namespace ReferenceHost::Survey

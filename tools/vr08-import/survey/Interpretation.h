#pragma once
// The reference host's reading of the module's values as a survey: which
// value of which record means what. The module gives its values no meaning;
// this is the program's interpretation, the one samples/surveying.columns
// names, and the only place it is written in code.

#include <array>
#include <optional>
#include <string_view>

#include "tools/vr08-import/survey/Reading.h"

namespace ReferenceHost::Survey {

// The records a row applies to: a station, or an observation of one subtype.
enum class RecordClass { Station, Directions, Polar, Point, Checked };

// How the reduction uses a value.
enum class Use {
    Computed,  // enters the coordinates
    Checked,   // compared with what the computation gives, never used
    Oriented,  // a direction only: orients the station, gives no point
};

struct Meaning {
    RecordClass record;
    std::string_view operation;  // the target operation that delivers the value
    std::optional<double> Reading::*value;
    Use use;
    std::string_view meaning;
};

// Angles in decimal degrees, directions clockwise from north; X north, Y east.
// The target height of subtypes 0 and 2 has no row: a direction gives no
// point, and a point given by its coordinates has its own H.
inline constexpr std::array<Meaning, 19> kInterpretation = {{
    {RecordClass::Station, "SetPointValueA", &Reading::stationX, Use::Computed,
     "X (north) of the station"},
    {RecordClass::Station, "SetPointValueB", &Reading::stationY, Use::Computed,
     "Y (east) of the station"},
    {RecordClass::Station, "SetPointValueC", &Reading::stationH, Use::Computed, "H of the station"},
    {RecordClass::Station, "SetStationValue", &Reading::instrumentHeight, Use::Computed,
     "instrument height i"},
    {RecordClass::Directions, "SetAngleA", &Reading::direction, Use::Oriented, "direction Hz"},
    {RecordClass::Directions, "SetAngleB", &Reading::zenithAngle, Use::Oriented, "zenith angle Z"},
    {RecordClass::Polar, "SetAngleA", &Reading::direction, Use::Computed, "direction Hz"},
    {RecordClass::Polar, "SetAngleB", &Reading::zenithAngle, Use::Computed, "zenith angle Z"},
    {RecordClass::Polar, "SetDistanceA", &Reading::slopeDistance, Use::Computed,
     "slope distance S"},
    {RecordClass::Polar, "SetObservationValue", &Reading::targetHeight, Use::Computed,
     "target height t"},
    {RecordClass::Checked, "SetAngleA", &Reading::direction, Use::Computed, "direction Hz"},
    {RecordClass::Checked, "SetAngleB", &Reading::zenithAngle, Use::Computed, "zenith angle Z"},
    {RecordClass::Checked, "SetDistanceA", &Reading::slopeDistance, Use::Computed,
     "slope distance S"},
    {RecordClass::Checked, "SetObservationValue", &Reading::targetHeight, Use::Computed,
     "target height t"},
    {RecordClass::Checked, "SetDistanceB", &Reading::horizontalDistance, Use::Checked,
     "horizontal distance"},
    {RecordClass::Checked, "SetDistanceC", &Reading::heightDifference, Use::Checked,
     "height difference"},
    {RecordClass::Point, "SetPointValueA", &Reading::pointX, Use::Computed,
     "X (north) of the point"},
    {RecordClass::Point, "SetPointValueB", &Reading::pointY, Use::Computed,
     "Y (east) of the point"},
    {RecordClass::Point, "SetPointValueC", &Reading::pointH, Use::Computed, "H of the point"},
}};

// The row of kInterpretation a record of `kind` and `subtype` (observations)
// takes for `operation`'s value; none when the interpretation gives that
// value no meaning (an observation of another subtype, for one).
const Meaning* MeaningOf(RecordKind kind, std::optional<Subtype> subtype,
                         std::string_view operation) noexcept;

// Stores `value`, delivered by `operation`, where its meaning says in
// `reading`, whose kind and subtype are already set; a value without a
// meaning is left out. A value delivered twice keeps the last, as the
// module's target does.
void Take(Reading& reading, std::string_view operation, double value) noexcept;

}  // namespace ReferenceHost::Survey

#include "fieldfile/RecordLayout.h"

#include <array>

namespace FieldFile {
namespace {

using namespace RecordField;
using enum Operation;
constexpr Conversion kDistance = Conversion::Distance;
constexpr Conversion kAngle = Conversion::Angle;

// The first value of every record, then what the subtype adds to it. The
// module sends a record's values in this order, so a host sees them so.
constexpr ValueField kStation[] = {
    {kFirstValue, StationValue, kDistance},
    {kFirstValue + 1, PointValueA, kDistance},
    {kFirstValue + 2, PointValueB, kDistance},
    {kFirstValue + 3, PointValueC, kDistance},
};
// Subtype '0': directions only.
constexpr ValueField kDirections[] = {
    {kFirstValue, ObservationValue, kDistance},
    {kFirstAngle, AngleA, kAngle},
    {kSecondAngle, AngleB, kAngle},
};
// '1': directions and the slope distance.
constexpr ValueField kPolar[] = {
    {kFirstValue, ObservationValue, kDistance},
    {kFirstAngle, AngleA, kAngle},
    {kSecondAngle, AngleB, kAngle},
    {kFirstDistance, DistanceA, kDistance},
};
// '2': a point by its coordinates, where the angles and the first distance
// stand in the others.
constexpr ValueField kPoint[] = {
    {kFirstValue, ObservationValue, kDistance},
    {kFirstAngle, PointValueA, kDistance},
    {kSecondAngle, PointValueB, kDistance},
    {kFirstDistance, PointValueC, kDistance},
};
// '3': as '1', and two distances more.
constexpr ValueField kChecked[] = {
    {kFirstValue, ObservationValue, kDistance},
    {kFirstAngle, AngleA, kAngle},
    {kSecondAngle, AngleB, kAngle},
    {kFirstDistance, DistanceA, kDistance},
    {kSecondDistance, DistanceB, kDistance},
    {kThirdDistance, DistanceC, kDistance},
};
// Any other subtype: the first value alone.
constexpr std::span<const ValueField> kFirstOnly(kDirections, 1);
// Subtypes '0' to '3', looked up rather than switched on: the Windows
// module's check of its indirect calls reads a jump table in the code as
// instructions.
constexpr std::array<std::span<const ValueField>, 4> kObservations = {kDirections, kPolar, kPoint,
                                                                      kChecked};

}  // namespace

std::span<const ValueField> ValueFieldsOf(RecordKind kind, wchar_t subtype) noexcept {
    if (kind == RecordKind::Station) return kStation;
    if (kind != RecordKind::Observation) return {};
    const auto index = static_cast<std::size_t>(subtype) - L'0';
    return index < kObservations.size() ? kObservations[index] : kFirstOnly;
}

}  // namespace FieldFile

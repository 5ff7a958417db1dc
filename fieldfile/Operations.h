#pragma once
// The import target's operations that take a number, as the record layout
// (RecordLayout.h) names them and the reference host keeps its records'
// values under them; their names on the target made here once.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace FieldFile {

// The target's operations that take a number, in the order the reference
// host gives them columns.
enum class Operation : std::uint8_t {
    StationValue,
    ObservationValue,
    PointValueA,
    PointValueB,
    PointValueC,
    AngleA,
    AngleB,
    DistanceA,
    DistanceB,
    DistanceC,
};
inline constexpr std::size_t kOperationCount = 10;

// The operation's name on the target: "SetAngleA".
constexpr std::string_view OperationName(Operation operation) noexcept {
    constexpr std::array<std::string_view, kOperationCount> kNames = {
        "SetStationValue", "SetObservationValue", "SetPointValueA", "SetPointValueB",
        "SetPointValueC",  "SetAngleA",           "SetAngleB",      "SetDistanceA",
        "SetDistanceB",    "SetDistanceC",
    };
    return kNames[static_cast<std::size_t>(operation)];
}

// The operation at `index` of the order above.
constexpr Operation OperationAt(std::size_t index) noexcept {
    return static_cast<Operation>(index);
}

}  // namespace FieldFile

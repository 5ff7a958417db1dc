#pragma once
// One station or observation as the module delivered it to the target.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ReferenceHost {

enum class DeliveredKind { Station, Observation };

// The target's value operations, in the order CSV gives them columns.
inline constexpr std::array<std::string_view, 10> kValueOperations = {
    "SetStationValue", "SetObservationValue", "SetPointValueA", "SetPointValueB", "SetPointValueC",
    "SetAngleA",       "SetAngleB",           "SetDistanceA",   "SetDistanceB",   "SetDistanceC",
};

// The texts, UTF-8, are views of what whoever gathers the record keeps until
// it has been written: a record costs no copy of them and no allocation.
struct Record {
    std::string file;  // UTF-8, as handed to the module, '/' between folders
    // Set anew by whoever gathers the records each time `file` changes, so
    // that a writer need not compare the name on every record; 0 tells
    // nothing, and the name is compared.
    std::uint64_t fileMark = 0;
    std::optional<int> line;            // 1-based; none when the module had set no line
    std::optional<DeliveredKind> kind;  // none for values that came before any record began
    std::string_view name;
    // Field 0 of the record's line, trimmed, as the file holds it (UTF-8);
    // none when the line could not be read again.
    std::optional<std::string_view> point;
    // On an observation: the name of the last station above it in the file,
    // none before any.
    std::optional<std::string_view> station;
    // Each value under the operation that delivered it, in the order they came.
    std::vector<std::pair<std::string_view, double>> values;
    std::optional<std::string_view> date;
    std::optional<std::string_view> code;
    // Whether name, point, station, date and code are all well-formed UTF-8
    // holding no control character, '"' or '\\', so that a writer may copy
    // them as they are; false tells nothing.
    bool plainTexts = false;
};

std::string_view KindName(DeliveredKind kind);

}  // namespace ReferenceHost

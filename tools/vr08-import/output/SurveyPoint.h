#pragma once
// One record with coordinates, as the CAD and GIS writers take it: plain
// values and views of texts (UTF-8) that the caller keeps until the record
// has been written, so that handing a record over costs no allocation.

#include <optional>
#include <span>
#include <string_view>
#include <variant>

namespace ReferenceHost {

enum class PointKind { Station, Observation };

// One of the record's other columns: a number, a whole number (the line,
// an integer to the GIS reading it, as in JSON Lines), a text, or nothing.
struct PointColumn {
    std::string_view name;
    std::variant<std::monostate, double, int, std::string_view> value;
};

struct SurveyPoint {
    PointKind kind = PointKind::Observation;
    std::string_view point;                // the point number
    std::optional<std::string_view> code;  // none, or empty: no code
    double x = 0.0;                        // north
    double y = 0.0;                        // east
    std::optional<double> h;
    std::span<const PointColumn> columns;  // in the order they are written
};

}  // namespace ReferenceHost

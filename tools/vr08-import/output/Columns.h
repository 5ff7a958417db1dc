#pragma once
// The output's columns, in the order CSV and XLSX give them, and the names the
// user gives them (--columns FILE, or the settings file's `columns`): lines of
// OLD=NEW in UTF-8, '#' notes and blank lines passed over.

#include <array>
#include <cstddef>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

#include "tools/vr08-import/output/Record.h"

namespace ReferenceHost {

namespace Column {
inline constexpr std::size_t kFile = 0;
inline constexpr std::size_t kLine = 1;
inline constexpr std::size_t kRecord = 2;
inline constexpr std::size_t kName = 3;
inline constexpr std::size_t kPoint = 4;
inline constexpr std::size_t kStation = 5;
inline constexpr std::size_t kStationPoint = 6;
inline constexpr std::size_t kFirstValue = 7;  // the operations follow, in their order
inline constexpr std::size_t kDate = kFirstValue + FieldFile::kOperationCount;
inline constexpr std::size_t kCode = kDate + 1;
// The columns of what the module sent end here; the program's own
// coordinates (--coordinates) follow.
inline constexpr std::size_t kSent = kCode + 1;
inline constexpr std::size_t kX = kSent;
inline constexpr std::size_t kY = kX + 1;
inline constexpr std::size_t kH = kY + 1;
inline constexpr std::size_t kCount = kH + 1;
}  // namespace Column

// Each column's own name, which a map refers to it by.
std::string_view ColumnKey(std::size_t column);

// The column of a value operation's values.
constexpr std::size_t ValueColumn(Operation operation) noexcept {
    return Column::kFirstValue + static_cast<std::size_t>(operation);
}

// A column map that cannot be used: the message names the file, the line and why.
class ColumnMapError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct ColumnNames {
    ColumnNames();
    std::array<std::string, Column::kCount> names;  // UTF-8

    // The names after the map `text` (a whole file; `file` names it in
    // messages). Throws ColumnMapError for a line that is not OLD=NEW, an
    // OLD that is no column, an empty NEW, a NEW that is not UTF-8, and a
    // NEW that two columns would have.
    static ColumnNames FromMap(std::string_view text, const std::string& file);
    // The same for the file at `path`, printed as `file`; also throws
    // ColumnMapError when it cannot be read.
    static ColumnNames Read(const std::filesystem::path& path, const std::string& file);
};

}  // namespace ReferenceHost

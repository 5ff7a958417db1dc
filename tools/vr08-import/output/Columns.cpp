#include "tools/vr08-import/output/Columns.h"

#include <iterator>
#include <sstream>

#include "platform/Utf8.h"
#include "tools/vr08-import/system/OutputDevice.h"
#include "tools/vr08-import/system/WholeFile.h"

namespace ReferenceHost {
namespace {

constexpr std::array<std::string_view, Column::kFirstValue> kLeadingKeys = {
    "file", "line", "record", "name", "point", "station", "station_point"};

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

std::string_view Trimmed(std::string_view text) {
    // '\r' counts as blank because the map is read in binary: std::getline leaves it at the end of
    // each line of a CRLF file.
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// Text that reads back as itself: what a cell or a key cannot hold otherwise.
bool IsUtf8(std::string_view text) {
    // A name holding U+FFFD, Unicode's replacement character, is refused even if it survives the
    // way there and back.
    const std::wstring wide = Platform::FromUtf8(text);
    return Platform::ToUtf8(wide) == text && wide.find(L'\uFFFD') == std::wstring::npos;
}

std::string Quoted(std::string_view text) { return '"' + std::string(text) + '"'; }

}  // namespace

std::string_view ColumnKey(std::size_t column) {
    if (column < Column::kFirstValue) return kLeadingKeys[column];
    if (column < Column::kDate)
        return FieldFile::OperationName(FieldFile::OperationAt(column - Column::kFirstValue));
    constexpr std::array<std::string_view, Column::kCount - Column::kDate> kTrailingKeys = {
        "date", "code", "x", "y", "h"};
    return kTrailingKeys[column - Column::kDate];
}

ColumnNames::ColumnNames() {
    for (std::size_t column = 0; column < Column::kCount; ++column)
        names[column] = ColumnKey(column);
}

ColumnNames ColumnNames::FromMap(std::string_view text, const std::string& file) {
    if (text.substr(0, kUtf8Mark.size()) == kUtf8Mark) text.remove_prefix(kUtf8Mark.size());
    ColumnNames result;
    std::array<int, Column::kCount> renamedOn{};  // the line that names each column, or 0
    std::istringstream in{std::string(text)};
    std::string raw;
    for (int number = 1; std::getline(in, raw); ++number) {
        const std::string_view line = Trimmed(raw);
        const auto fail = [&](const std::string& why) {
            std::string message = file;
            message += ':';
            message += std::to_string(number);
            message += ": ";
            message += why;
            throw ColumnMapError(message);
        };
        if (line.empty() || line.front() == '#') continue;
        const auto equals = line.find('=');
        if (equals == std::string_view::npos) fail("no OLD=NEW in " + Quoted(line));
        const std::string_view old = Trimmed(line.substr(0, equals));
        const std::string_view name = Trimmed(line.substr(equals + 1));
        std::size_t column = 0;
        while (column < Column::kCount && ColumnKey(column) != old) ++column;
        if (column == Column::kCount)
            fail("no column is called " + Quoted(old) +
                 " (the columns: file, line, record, name, point, station, station_point, "
                 "the value operations such as SetAngleA, date, code, x, y, h)");
        if (renamedOn[column] != 0)
            fail(std::string(old) + " is named already on line " +
                 std::to_string(renamedOn[column]));
        if (name.empty()) fail("no new name for " + std::string(old));
        if (!IsUtf8(name)) fail("the new name for " + std::string(old) + " is not UTF-8");
        renamedOn[column] = number;
        result.names[column] = name;
    }
    // Two columns of one name would make one JSON member and an ambiguous
    // header: the line that made the second is named.
    for (std::size_t column = 0; column < Column::kCount; ++column) {
        if (renamedOn[column] == 0) continue;
        for (std::size_t other = 0; other < Column::kCount; ++other) {
            if (other == column || result.names[other] != result.names[column]) continue;
            if (renamedOn[other] > renamedOn[column]) continue;
            throw ColumnMapError(file + ':' + std::to_string(renamedOn[column]) + ": " +
                                 Quoted(result.names[column]) + " is already the name of " +
                                 std::string(ColumnKey(other)));
        }
    }
    return result;
}

ColumnNames ColumnNames::Read(const std::filesystem::path& path, const std::string& file) {
    // Which would be waited on, or read without end; asked first, as a name
    // Windows takes for a device (NUL) reads as no file at all.
    if (LeadsToDevice(path))
        throw ColumnMapError("column map " + file + ": is a device or a FIFO, not a file");
    std::error_code error;
    const auto type = std::filesystem::status(path, error).type();
    if (type == std::filesystem::file_type::not_found)
        throw ColumnMapError("column map " + file + ": does not exist");
    if (type == std::filesystem::file_type::directory)
        throw ColumnMapError("column map " + file + ": is a folder");
    if (error) throw ColumnMapError("column map " + file + ": cannot be read: " + error.message());
    std::string text;
    std::string reason;
    if (ReadWholeFile(path, text, reason) != WholeFile::Read)
        throw ColumnMapError("column map " + file + ": cannot be read" +
                             (reason.empty() ? "" : ": " + reason));
    return FromMap(text, file);
}

}  // namespace ReferenceHost

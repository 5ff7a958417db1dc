#pragma once

#include <string>
#include <vector>

// Cuts `line` at every '|' into `fields` (adjacent separators enclose an
// empty field) and trims white space from both ends of each field.
void SplitFields(const std::wstring& line, std::vector<std::wstring>& fields);

enum class RecordKind { None, Station, Observation };

// What the trimmed fields of a line make: a record needs at least nine
// fields, a non-empty field 0 and a five-character record type code in field
// 2 whose first character is '0' (station) or '2' (observation).
RecordKind ClassifyRecord(const std::vector<std::wstring>& fields) noexcept;

// Positions within a record.
namespace RecordField {
inline constexpr std::size_t kAlternativeName = 0;
inline constexpr std::size_t kName = 1;
inline constexpr std::size_t kTypeCode = 2;
inline constexpr std::size_t kAttributes = 3;
inline constexpr std::size_t kFirstValue = 4;
inline constexpr std::size_t kMinimumCount = 9;
}  // namespace RecordField

// Characters of the record type code.
namespace TypeCode {
inline constexpr std::size_t kLength = 5;
inline constexpr std::size_t kKind = 0;
inline constexpr std::size_t kSubtype = 1;
inline constexpr std::size_t kAngleUnit = 2;
inline constexpr std::size_t kDistanceUnit = 3;
}  // namespace TypeCode

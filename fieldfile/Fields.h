#pragma once
// What a line of a field file is made of: fields cut at '|' and trimmed, the
// test that makes a line a record, and which field holds what. Written once,
// for the module's parser and for the reference host alike, so that what the
// program says of a line cannot drift from what the module read in it.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace FieldFile {

inline constexpr wchar_t kSeparator = L'|';

// Cuts `line` at every '|' into `fields` (adjacent separators enclose an
// empty field) and trims white space from both ends of each field.
void SplitFields(const std::wstring& line, std::vector<std::wstring>& fields);

// Field `index` of `line`, trimmed, as SplitFields would give it; empty when
// the line has fewer fields. Looks no further into the line than that field.
std::wstring_view FieldAt(std::wstring_view line, std::size_t index) noexcept;
// The same for a line of ASCII characters held one a byte, as a single-byte
// code page holds them: cut and trimmed alike, without decoding it first.
std::string_view AsciiFieldAt(std::string_view line, std::size_t index) noexcept;

enum class RecordKind { None, Station, Observation };

// What the trimmed fields of a line make: a record needs at least nine
// fields, a non-empty field 0 and a five-character record type code in field
// 2 whose first character is '0' (station) or '2' (observation).
RecordKind ClassifyRecord(const std::vector<std::wstring>& fields) noexcept;

// Positions within a record.
namespace RecordField {
// The point number; the record's name when field 1 is empty.
inline constexpr std::size_t kPointNumber = 0;
inline constexpr std::size_t kAlternativeName = kPointNumber;
inline constexpr std::size_t kName = 1;
inline constexpr std::size_t kTypeCode = 2;
inline constexpr std::size_t kAttributes = 3;
inline constexpr std::size_t kFirstValue = 4;
// What follows the first value in an observation; the subtype tells which
// of them it holds, and a subtype of points puts its values where the angles
// and the first distance stand.
inline constexpr std::size_t kFirstAngle = 5;
inline constexpr std::size_t kSecondAngle = 6;
inline constexpr std::size_t kFirstDistance = 7;
inline constexpr std::size_t kSecondDistance = 8;
inline constexpr std::size_t kThirdDistance = 9;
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

}  // namespace FieldFile

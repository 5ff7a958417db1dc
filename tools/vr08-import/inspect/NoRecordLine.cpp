#include "tools/vr08-import/inspect/NoRecordLine.h"

#include <algorithm>
#include <cstddef>
#include <string_view>
#include <vector>

#include "fieldfile/Fields.h"
#include "platform/WhiteSpace.h"
#include "tools/vr08-import/inspect/LineFields.h"
#include "tools/vr08-import/output/Diagnostics.h"

namespace ReferenceHost {
namespace {

constexpr std::size_t kRecordFields = FieldFile::RecordField::kMinimumCount;
constexpr std::size_t kTypeField = FieldFile::RecordField::kTypeCode;
constexpr std::size_t kCodeLength = FieldFile::TypeCode::kLength;
constexpr std::size_t kShortestTypeLike = 3;
constexpr std::size_t kLongestTypeLike = 7;
// Where a type code is looked for, the type field's own place first.
constexpr std::size_t kCodePlaces[] = {kTypeField, kTypeField + 1, kTypeField + 2, kTypeField - 1};
// Separators a line may have been written with instead of '|', and the
// fields it must then have at least to be taken for a record's.
constexpr wchar_t kOtherSeparators[] = {L';', L'\t', L','};
constexpr std::size_t kFewestOtherFields = 3;
// Only the first fields tell whether a line looks like a record; the rest are
// only counted, so that a line of megabytes (a file whose lines end in CR
// alone) is not held again field by field.
constexpr std::size_t kFieldsLookedAt = kRecordFields + 1;

struct LineFields {
    std::vector<std::wstring> first;  // kFieldsLookedAt at most
    std::size_t count;
};

LineFields Cut(std::wstring_view line, wchar_t separator) {
    return {SplitTrimmed(line, separator, kFieldsLookedAt),
            static_cast<std::size_t>(std::count(line.begin(), line.end(), separator)) + 1};
}

bool IsDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }
bool StartsAsTypeCode(const std::wstring& field) {
    return !field.empty() && (field[0] == L'0' || field[0] == L'2');
}

bool IsRecordTypeCode(const std::wstring& field) {
    return field.size() == kCodeLength && StartsAsTypeCode(field) &&
           std::all_of(field.begin(), field.end(), IsDigit);
}

// What the module takes for a type code (five characters, the first 0 or 2),
// or digits mistyped around one.
bool IsTypeLike(const std::wstring& field) {
    if (field.size() == kCodeLength && StartsAsTypeCode(field)) return true;
    return field.size() >= kShortestTypeLike && field.size() <= kLongestTypeLike &&
           StartsAsTypeCode(field) && std::all_of(field.begin(), field.end(), [](wchar_t c) {
               return IsDigit(c) || Platform::IsSpace(c);
           });
}

bool HasBlank(const std::wstring& field) {
    return std::any_of(field.begin(), field.end(), Platform::IsSpace);
}

std::string FieldNumber(std::size_t position) { return std::to_string(position + 1); }

std::optional<std::size_t> TypeCodePlace(const std::vector<std::wstring>& fields) {
    for (const std::size_t at : kCodePlaces) {
        if (at >= fields.size()) continue;
        if (at == kTypeField ? IsTypeLike(fields[at]) : IsRecordTypeCode(fields[at])) return at;
    }
    return std::nullopt;
}

// A line that passes every test of a record but the kind: enough fields, a
// point number, five digits in the type field, the first neither 0 nor 2.
// The module reads no such record, so what it holds would go with no word.
bool IsOfAnotherKind(const LineFields& line) {
    if (line.count < kRecordFields || line.first[0].empty()) return false;
    const std::wstring& type = line.first[kTypeField];
    return type.size() == kCodeLength && std::all_of(type.begin(), type.end(), IsDigit);
}

std::string CodeNamed(const std::vector<std::wstring>& fields, std::size_t at) {
    return at == kTypeField ? "type field " + Quoted(fields[at])
                            : "type code " + Quoted(fields[at]) + " in field " + FieldNumber(at);
}

// What most likely helps a line with too few fields: one cut where the file
// ends, or one that lacks only the "|" an instrument ends a record with (all
// its values there, the last field not empty, its type code in place).
std::string_view TooFewFieldsHint(const LineFields& line, std::size_t at, bool endsUnended) {
    if (endsUnended) return "; the file ends in the middle of this line";
    if (line.count + 1 == kRecordFields && at == kTypeField && !line.first.back().empty())
        return "; add \"|\" at the end of the line";
    return {};
}

// The module's own tests, in its order: the first that fails is why.
std::string WhyNot(const LineFields& line, std::size_t at, bool endsUnended) {
    const std::vector<std::wstring>& fields = line.first;
    const std::string count = std::to_string(line.count) + " fields";
    const std::string code = CodeNamed(fields, at);
    if (line.count < kRecordFields)
        return count + ", where a record has at least " + std::to_string(kRecordFields) + " (" +
               code + ")" + std::string(TooFewFieldsHint(line, at, endsUnended));
    if (fields[0].empty())
        return "the first field, the point number, is empty (" + count + ", " + code + ")";
    if (at != kTypeField)
        return "field " + FieldNumber(kTypeField) + " is " + Quoted(fields[kTypeField]) +
               ", not a type code; " + Quoted(fields[at]) + " stands in field " + FieldNumber(at) +
               " (" + count + "; a \"|\" in a name?)";
    const std::wstring& type = fields[kTypeField];
    if (HasBlank(type))
        return "the type field " + Quoted(type) + " holds blanks, where a type code is " +
               std::to_string(kCodeLength) + " characters without them (" + count + ")";
    if (type.size() != kCodeLength)
        return "the type field " + Quoted(type) + " is " + std::to_string(type.size()) +
               " characters, where a type code is " + std::to_string(kCodeLength) + " (" + count +
               ")";
    return count + ", " + code;
}

}  // namespace

std::optional<std::string> WhyNoRecord(std::wstring_view line, bool endsUnended) {
    // Most lines without a record hold no '|' at all: notes, blank lines.
    if (line.find(FieldFile::kSeparator) != std::wstring_view::npos) {
        const LineFields fields = Cut(line, FieldFile::kSeparator);
        if (const std::optional<std::size_t> at = TypeCodePlace(fields.first))
            return WhyNot(fields, *at, endsUnended);
        if (IsOfAnotherKind(fields))
            return "the type code " + Quoted(fields.first[kTypeField]) +
                   " is of no kind the module reads: a station's starts with 0, an "
                   "observation's with 2 (" +
                   std::to_string(fields.count) + " fields)";
    }
    for (const wchar_t separator : kOtherSeparators) {
        if (line.find(separator) == std::wstring_view::npos) continue;
        const LineFields fields = Cut(line, separator);
        if (fields.count < kFewestOtherFields) continue;
        if (const std::optional<std::size_t> at = TypeCodePlace(fields.first))
            return "fields are parted by " + Quoted(std::wstring_view(&separator, 1)) +
                   ", not \"|\" (" + std::to_string(fields.count) + " fields, " +
                   CodeNamed(fields.first, *at) + ")";
    }
    return std::nullopt;
}

}  // namespace ReferenceHost

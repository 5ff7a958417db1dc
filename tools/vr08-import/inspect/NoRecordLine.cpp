#include "tools/vr08-import/inspect/NoRecordLine.h"

#include <algorithm>
#include <cstddef>

#include "platform/Utf8.h"
#include "tools/vr08-import/output/JsonText.h"

namespace ReferenceHost {
namespace {

constexpr std::size_t kRecordFields = 9;
constexpr std::size_t kTypeField = 2;
constexpr std::size_t kCodeLength = 5;
// Where a type code is looked for, the type field's own place first.
constexpr std::size_t kCodePlaces[] = {kTypeField, kTypeField + 1, kTypeField + 2, kTypeField - 1};

bool IsRecordTypeCode(const std::wstring& field) {
    return field.size() == kCodeLength && (field[0] == L'0' || field[0] == L'2') &&
           std::all_of(field.begin(), field.end(),
                       [](wchar_t c) { return c >= L'0' && c <= L'9'; });
}

std::string Quoted(const std::wstring& field) {
    std::string text;
    AppendJsonString(text, Platform::ToUtf8(field));
    return text;
}

std::string FieldNumber(std::size_t position) { return std::to_string(position + 1); }

}  // namespace

std::optional<std::string> WhyNoRecord(const std::vector<std::wstring>& fields) {
    const auto place = std::find_if(
        std::begin(kCodePlaces), std::end(kCodePlaces),
        [&](std::size_t at) { return at < fields.size() && IsRecordTypeCode(fields[at]); });
    if (place == std::end(kCodePlaces)) return std::nullopt;
    const std::size_t at = *place;
    const std::string count = std::to_string(fields.size()) + " fields";
    const std::string code =
        at == kTypeField ? "type field " + Quoted(fields[at])
                         : "type code " + Quoted(fields[at]) + " in field " + FieldNumber(at);
    // The module's own tests, in its order: the first that fails is why.
    if (fields.size() < kRecordFields)
        return count + ", where a record has at least " + std::to_string(kRecordFields) + " (" +
               code + ")";
    if (fields[0].empty())
        return "the first field, the point number, is empty (" + count + ", " + code + ")";
    if (at != kTypeField)
        return "field " + FieldNumber(kTypeField) + " is " + Quoted(fields[kTypeField]) +
               ", not a type code; " + Quoted(fields[at]) + " stands in field " + FieldNumber(at) +
               " (" + count + "; a \"|\" in a name?)";
    return count + ", " + code;
}

}  // namespace ReferenceHost

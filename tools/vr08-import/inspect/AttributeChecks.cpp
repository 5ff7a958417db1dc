#include "tools/vr08-import/inspect/AttributeChecks.h"

#include <new>

#include "fieldfile/Fields.h"
#include "tools/vr08-import/inspect/LineFields.h"

namespace ReferenceHost {
namespace {

constexpr std::size_t kAttributeField = FieldFile::RecordField::kAttributes;

}  // namespace

void AttributeChecks::CheckLine(const std::string& printed, int line,
                                const std::optional<std::string_view>& date, bool hasCode) {
    try {
        CheckLineOrThrow(printed, line, date, hasCode);
    } catch (const std::bad_alloc&) {
        // A line too long to read again in the memory left: nothing to say.
    }
}

void AttributeChecks::CheckLineOrThrow(const std::string& printed, int line,
                                       const std::optional<std::string_view>& date, bool hasCode) {
    if (date && !IsCalendarDate(*date)) {
        const std::wstring* text = lines_.Text(line);
        std::optional<std::wstring_view> attributes;
        if (text)
            if (const auto field = FieldAsWritten(*text, kAttributeField))
                attributes = TrimmedView(*field);
        diagnostics_.LineWarning(printed, line + 1, NotADate(*date, attributes));
    }
    // A field that opens with its date is not looked at again: reading each
    // such line a second time would cost every import a pass over its file,
    // and the instrument writes the date first. A field with neither date nor
    // code is what blanks in place of both leave.
    if (hasCode || date || !codeStart_) return;
    const std::optional<std::string_view> bytes = lines_.Bytes(line);
    if (!bytes || !MayStartWithBlank(*bytes)) return;
    const std::wstring* text = lines_.Text(line);
    if (!text) return;
    const std::optional<std::wstring_view> field = FieldAsWritten(*text, kAttributeField);
    if (!field) return;
    if (const std::optional<std::string> warning = CodeAfterBlanks(*field, *codeStart_))
        diagnostics_.LineAltered(printed, line + 1, *warning);
}

}  // namespace ReferenceHost

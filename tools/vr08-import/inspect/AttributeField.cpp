/*
 * Judges the dates of attribute fields and words the warnings about them, holding no state between
 * calls. AttributeChecks sends a date that fails the calendar test to NotADate, which finds the
 * date in the field's own text and adds a hint where a one-digit day or month explains the
 * failure. For a record with neither date nor code, MayStartWithBlank first rules lines out on
 * their raw bytes, and CodeAfterBlanks then compares the decoded field with its trimmed form.
 */
#include "tools/vr08-import/inspect/AttributeField.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "fieldfile/Fields.h"
#include "platform/WhiteSpace.h"
#include "tools/vr08-import/inspect/LineFields.h"
#include "tools/vr08-import/output/Diagnostics.h"

namespace ReferenceHost {
namespace {

constexpr std::size_t kAttributeField = FieldFile::RecordField::kAttributes;
// A date as written is shown up to here at most.
constexpr std::size_t kLongestDateShown = 16;

// `month` must be 1 to 12, as it indexes the table unchecked. Century years are leap only when 400
// divides them: February has 28 days in 1900 and 29 in 2000.
int DaysIn(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : kDays[month - 1];
}

// From '%' to the first blank after the date's first character: "%14.06.23"
// of "%14.06.23 ИВН", "% 14.06.2023" of itself.
std::optional<std::wstring_view> DateAsWritten(std::wstring_view attributes) {
    const std::size_t mark = attributes.find(L'%');
    if (mark == std::wstring_view::npos) return std::nullopt;
    std::wstring_view date = attributes.substr(mark);
    std::size_t end = 1;
    while (end < date.size() && Platform::IsSpace(date[end])) ++end;
    while (end < date.size() && !Platform::IsSpace(date[end])) ++end;
    // The '%' counts towards the limit, so at most fifteen characters follow it.
    return date.substr(0, std::min(end, kLongestDateShown));
}

// Moves `at` past the digits it returns; where no digit stands there, the result is empty and `at`
// stays.
std::wstring_view DigitsAt(std::wstring_view text, std::size_t& at) {
    const std::size_t start = at;
    while (at < text.size() && text[at] >= L'0' && text[at] <= L'9') ++at;
    return text.substr(start, at - start);
}

// A date written with one digit for its day or its month ("%1.06.2023"),
// which the module, cutting two characters for each, reads shifted: what is
// wrong, and the date as it is written right where its year has four digits.
std::optional<std::string> ShortDayOrMonth(std::wstring_view written) {
    std::size_t at = 1;  // after the '%'
    const std::wstring_view day = DigitsAt(written, at);
    // A blank straight after the '%' also ends here, with an empty day, so "% 1.06.2023" gets no
    // hint.
    if (at >= written.size() || Platform::IsSpace(written[at])) return std::nullopt;
    ++at;  // the mark between day and month, whichever it is
    const std::wstring_view month = DigitsAt(written, at);
    if (at >= written.size() || Platform::IsSpace(written[at])) return std::nullopt;
    ++at;
    const std::wstring_view year = DigitsAt(written, at);
    const auto oneOrTwo = [](std::wstring_view digits) {
        return !digits.empty() && digits.size() <= 2;
    };
    // With two digits in both, the module's cutting is not shifted, and the fault lies elsewhere,
    // as in "%31.02.2023".
    if (!oneOrTwo(day) || !oneOrTwo(month) || (day.size() == 2 && month.size() == 2))
        return std::nullopt;
    std::string hint = day.size() == 1 && month.size() == 1
                           ? "its day and month have one digit each"
                       : day.size() == 1 ? "its day has one digit"
                                         : "its month has one digit";
    hint += "; write the date as DD.MM.YYYY";
    // "%1.06.23" gets the hint without a corrected date, since its century is not known.
    if (year.size() == 4 && at == written.size()) {
        // Digits, so one character each.
        const auto append = [&hint](std::wstring_view digits, std::size_t width) {
            // Pads with zeros on the left, "1" to "01"; the min keeps the unsigned subtraction
            // from wrapping.
            hint.append(width - std::min(width, digits.size()), '0');
            for (const wchar_t digit : digits) hint += static_cast<char>(digit);
        };
        hint += " (%";
        append(day, 2);
        hint += '.';
        append(month, 2);
        hint += '.';
        append(year, 4);
        hint += ')';
    }
    return hint;
}

}  // namespace

// Relies on LookAtDate having passed the text: neither the length nor the digits are tested here.
// Only the upper end of the day is left to check: 20230229 fails, as 29 is above 28.
bool IsLateCalendarDay(std::string_view sent) {
    const auto digit = [&](std::size_t at) { return static_cast<unsigned char>(sent[at]) - '0'; };
    const int year = digit(0) * 1000 + digit(1) * 100 + digit(2) * 10 + digit(3);
    const int month = digit(4) * 10 + digit(5);
    const int day = digit(6) * 10 + digit(7);
    return day <= DaysIn(year, month);
}

std::string NotADate(std::string_view sent, std::optional<std::wstring_view> attributes) {
    const std::string text = Quoted(sent);
    const std::optional<std::wstring_view> written =
        attributes ? DateAsWritten(*attributes) : std::nullopt;
    if (!written) return "the date " + text + " is not a calendar date";
    const std::string said = "the date " + Quoted(*written) + ", sent as " + text;
    if (const std::optional<std::string> hint = ShortDayOrMonth(*written))
        return said + ", is not a calendar date: " + *hint;
    return said + ", is not a calendar date (a date is written %DD.MM.YYYY)";
}

bool MayStartWithBlank(std::string_view lineBytes) {
    std::size_t at = 0;
    for (std::size_t field = 0; field < kAttributeField; ++field) {
        // Each turn steps past one '|', so `at` ends on the field's first byte; a line with too
        // few separators has no such field.
        at = lineBytes.find('|', at);
        if (at == std::string_view::npos) return false;
        ++at;
    }
    if (at >= lineBytes.size()) return false;
    const auto first = static_cast<unsigned char>(lineBytes[at]);
    return first == ' ' || (first >= '\t' && first <= '\r') || first >= 0x80;
}

std::optional<std::string> CodeAfterBlanks(std::wstring_view field, int position) {
    if (position < 1) return std::nullopt;
    const auto start = static_cast<std::size_t>(position) - 1;
    const std::wstring_view trimmed = TrimmedView(field);
    // The trimmed field reaches the position, so blanks hid nothing from the module.
    if (start < trimmed.size()) return std::nullopt;
    // The field as written, its blanks at the end aside, which hide nothing.
    const std::wstring_view written =
        field.substr(0, static_cast<std::size_t>(trimmed.data() - field.data()) + trimmed.size());
    if (trimmed.empty() || start >= written.size()) return std::nullopt;
    // Blanks at the end are already cut from `written`, so the difference is those at the start
    // alone. For "  ab cd" and position 6, the trimmed field has 5 characters and the written one
    // 7: two blanks, and "cd" is reported as not read.
    const std::size_t blanks = written.size() - trimmed.size();
    return "the attribute field starts with " + std::to_string(blanks) +
           (blanks == 1 ? " blank" : " blanks") + "; the code position is counted after them, so " +
           Quoted(written.substr(start)) + " at position " + std::to_string(position) +
           " was not read as the code";
}

}  // namespace ReferenceHost

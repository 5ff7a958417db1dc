#include <algorithm>
#include <string_view>

#include "fieldfile/Fields.h"
#include "parser/RecordParser.h"

// The layout the parser reads records by.
using namespace FieldFile;

namespace {

// Offsets from the '%' that marks the date: %DD.MM.YYYY
constexpr std::size_t kDayAt = 1;
constexpr std::size_t kMonthAt = 4;
constexpr std::size_t kYearAt = 7;
constexpr std::size_t kDayMonthLength = 2;
constexpr std::size_t kYearLength = 4;
// The day and the month must be there whole; the year may be short.
constexpr std::size_t kShortestDate = 6;

}  // namespace

// The date (year, month and day, after the first '%') and the code (from the
// code start position to the end) of the attribute field, each read on its
// own from the start of the field.
void CRecordParser::ReadDateAndCode() {
    const std::wstring& field = fields_[RecordField::kAttributes];

    const std::size_t mark = field.find(L'%');
    if (mark != std::wstring::npos && field.size() - mark - 1 >= kShortestDate) {
        // Built in place: a date is too short to be worth the heap.
        const std::wstring_view text(field);
        const std::wstring_view year = text.substr(mark + kYearAt, kYearLength);
        wchar_t date[kYearLength + 2 * kDayMonthLength + 1];
        wchar_t* end = std::copy(year.begin(), year.end(), date);
        end = std::copy_n(text.data() + mark + kMonthAt, kDayMonthLength, end);
        end = std::copy_n(text.data() + mark + kDayAt, kDayMonthLength, end);
        *end = L'\0';
        target_.SetDate(date);
    }

    // Positions count from 1; one below that names no character of the field.
    if (codeStartPosition_ >= 1) {
        const auto start = static_cast<std::size_t>(codeStartPosition_) - 1;
        if (start < field.size()) target_.SetCode(field.c_str() + start);
    }
}

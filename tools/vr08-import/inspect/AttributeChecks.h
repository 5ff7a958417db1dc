#pragma once
// The record checks of the attribute field, on what the module sent for a
// record: a date that is no calendar date, and a code it did not read because
// blanks opened the field. Each is said as a warning on the record's line; a
// line is read again only for a record whose date is wrong, or that came
// with neither date nor code where the field's first byte may be a blank.

#include <optional>
#include <string>

#include "tools/vr08-import/inspect/AttributeField.h"
#include "tools/vr08-import/inspect/RefusalSource.h"
#include "tools/vr08-import/output/Diagnostics.h"

namespace ReferenceHost {

class AttributeChecks {
public:
    // `lines` reads the file's lines again.
    AttributeChecks(Diagnostics& diagnostics, RefusalSource& lines)
        : diagnostics_(diagnostics), lines_(lines) {}

    // The module counts codes from `position` (1-based); unknown, no code is
    // looked for.
    void CodeStartsAt(std::optional<int> position) noexcept { codeStart_ = position; }

    // The record on line `line` (0-based) of the file `lines` reads, printed
    // as `printed`, came with `date` (UTF-8, none when not sent) and a code
    // or none. Called for every record: what needs no second look at the line,
    // nearly every record, costs no call.
    void Check(const std::string& printed, int line, const std::optional<std::string_view>& date,
               bool hasCode) {
        if (date) {
            if (IsCalendarDate(*date)) return;
        } else if (hasCode || !codeStart_) {
            return;
        }
        CheckLine(printed, line, date, hasCode);
    }

private:
    // Catches what running out of memory on a long line throws.
    void CheckLine(const std::string& printed, int line,
                   const std::optional<std::string_view>& date, bool hasCode);
    void CheckLineOrThrow(const std::string& printed, int line,
                          const std::optional<std::string_view>& date, bool hasCode);

    Diagnostics& diagnostics_;
    RefusalSource& lines_;
    std::optional<int> codeStart_;
};

}  // namespace ReferenceHost

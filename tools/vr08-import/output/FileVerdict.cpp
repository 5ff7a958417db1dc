#include "tools/vr08-import/output/FileVerdict.h"

namespace ReferenceHost {

Verdict VerdictOf(const ReportCounts& counts, bool changedWhileRead, bool imported) {
    if (!imported || counts.withoutRecord > 0 || counts.refused > 0 || counts.notRead > 0)
        return Verdict::Fail;
    // A file that changed while it was read lost nothing of what the module
    // delivered, but what it holds now was not read.
    if (changedWhileRead || counts.notDates > 0 || counts.cutCodes > 0 ||
        counts.duplicatePoints > 0 || counts.outsideDay > 0 || counts.altered > 0)
        return Verdict::Warn;
    return Verdict::Ok;
}

std::string_view VerdictName(Verdict verdict) {
    switch (verdict) {
        case Verdict::Ok:
            return "OK";
        case Verdict::Warn:
            return "WARN";
        case Verdict::Fail:
            return "FAIL";
    }
    return "FAIL";
}

}  // namespace ReferenceHost

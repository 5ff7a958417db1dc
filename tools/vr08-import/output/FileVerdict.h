#pragma once
// A file's verdict for the day's check: FAIL when something of it was lost,
// WARN when nothing was but something asks for a look, OK otherwise. Lines
// that are headers, notes or blank are counted and never held against it.

#include <string_view>

#include "tools/vr08-import/output/ReportModel.h"

namespace ReferenceHost {

enum class Verdict { Ok, Warn, Fail };

Verdict VerdictOf(const ReportCounts& counts, bool changedWhileRead, bool imported);
inline Verdict VerdictOf(const ReportFile& file) {
    return VerdictOf(file.counts, file.changedWhileRead, !file.notImported);
}

// "OK", "WARN", "FAIL".
std::string_view VerdictName(Verdict verdict);

}  // namespace ReferenceHost

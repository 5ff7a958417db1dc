// A file's verdict from what its reading counted: a batch script and the
// crew chief act on it, so each count must weigh as the check promises.

#include <gtest/gtest.h>

#include "tools/vr08-import/output/FileVerdict.h"

namespace {

using ReferenceHost::ReportCounts;
using ReferenceHost::Verdict;

// The baseline that must come out as Ok. The tests count on the fields not set here starting at
// zero, so that a row's verdict comes from what that row changes.
ReportCounts Clean() {
    ReportCounts counts;
    counts.lines = 40;
    counts.stations = 2;
    counts.observations = 30;
    return counts;
}

TEST(ReferenceHostFileVerdict, LossFailsDoubtWarnsAndTheRestIsOk) {
    const struct {
        const char* what;
        // A pointer to member lets a row name the counter it raises; null leaves the baseline
        // counts alone, for rows that test only the two flags.
        int ReportCounts::*count;  // set to 2 when not null
        bool changed;
        bool imported;
        Verdict verdict;
    } cases[] = {
        // what                      count                          changed imported verdict
        {"clean", nullptr, false, true, Verdict::Ok},
        {"record-like lines", &ReportCounts::withoutRecord, false, true, Verdict::Fail},
        {"refused values", &ReportCounts::refused, false, true, Verdict::Fail},
        {"lines not read to their end", &ReportCounts::notRead, false, true, Verdict::Fail},
        {"not imported", nullptr, false, false, Verdict::Fail},
        {"dates not dates", &ReportCounts::notDates, false, true, Verdict::Warn},
        {"cut codes", &ReportCounts::cutCodes, false, true, Verdict::Warn},
        {"duplicate points", &ReportCounts::duplicatePoints, false, true, Verdict::Warn},
        {"dates outside the day", &ReportCounts::outsideDay, false, true, Verdict::Warn},
        {"changed while read", nullptr, true, true, Verdict::Warn},
        {"lines read otherwise", &ReportCounts::altered, false, true, Verdict::Warn},
        {"loss outweighs doubt", &ReportCounts::refused, true, true, Verdict::Fail},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.what);
        // Taken anew for each row, or a 2 set by an earlier row would still weigh on the later
        // ones.
        ReportCounts counts = Clean();
        if (row.count) counts.*row.count = 2;
        EXPECT_EQ(ReferenceHost::VerdictOf(counts, row.changed, row.imported), row.verdict);
    }
    // Here both kinds of trouble are counts, and one of each is enough: a single cut code alone
    // would warn, but a single line without its record makes the whole file fail.
    ReportCounts doubtful = Clean();
    doubtful.cutCodes = 1;
    doubtful.withoutRecord = 1;
    EXPECT_EQ(ReferenceHost::VerdictOf(doubtful, false, true), Verdict::Fail);
}

// This goes through the overload that takes a whole ReportFile, which draws on its counts and on
// notImported.
TEST(ReferenceHostFileVerdict, HeadersAloneAreOkAndAFileNotImportedFails) {
    ReferenceHost::ReportFile file;
    // Stations and observations stay at zero, and that alone must not lower the verdict.
    file.counts.lines = 5;  // a header, notes and blank lines, no record
    EXPECT_EQ(ReferenceHost::VerdictOf(file), Verdict::Ok);
    EXPECT_EQ(ReferenceHost::VerdictName(ReferenceHost::VerdictOf(file)), "OK");
    // The counts stay as they were, so the change from Ok to Fail comes from this reason being
    // set.
    file.notImported = "a letter the code page has no place for";
    EXPECT_EQ(ReferenceHost::VerdictOf(file), Verdict::Fail);
    EXPECT_EQ(ReferenceHost::VerdictName(ReferenceHost::VerdictOf(file)), "FAIL");
}

}  // namespace

// Whether a file's codes look cut at the module's code position, judged on
// the trimmed attribute fields of its records.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "tools/vr08-import/inspect/CodePosition.h"

namespace {

using ReferenceHost::CodePositionTally;

std::optional<std::string> WarningFor(int position, const std::vector<std::wstring>& fields) {
    CodePositionTally tally(position);
    for (const std::wstring& field : fields) tally.Add(field);
    return tally.Warning();
}

TEST(ReferenceHostCodePosition, CodesCutInMostRecordsNameThePositionAfterTheBlanks) {
    // The second instrument's codes, two blanks after the crew's initials.
    const std::wstring station = L"%21.05.2024 СМ  СТАНЦИЯ";
    const std::wstring pole = L"%21.05.2024 СМ  ОПОРА";
    EXPECT_EQ(WarningFor(19, {station, pole, pole}),
              "codes seem to start at position 17, not 19 (the character before position 19 is a "
              "letter in 3 of 3 records); try --code-start 17");
    // Digits, and one record of three whose code is whole: still most.
    EXPECT_EQ(WarningFor(5, {L"AB 1234", L"AB 5678", L"AB  X1"}),
              "codes seem to start at position 4, not 5 (the character before position 5 is a "
              "digit in 2 of 3 records); try --code-start 4");
}

TEST(ReferenceHostCodePosition, CodesThatLookWholeOrGiveNoOtherPositionAreNotWarnedOf) {
    struct Case {
        const char* why;
        int position;
        std::vector<std::wstring> fields;
    };
    const Case cases[] = {
        {"blanks before the position", 19, {L"%21.05.2024 ПАВ   СТАНЦИЯ", L"%21.05.2024 ПАВ   КЛ"}},
        {"cut in only half the records", 19, {L"%21.05.2024 СМ  СТАНЦИЯ", L"%21.05.2024 ПАВ   КЛ"}},
        {"no blank before the word", 3, {L"ABCDEF", L"ABCDEF"}},
        {"punctuation before the position", 4, {L"AB-CD", L"AB-CD"}},
        // The code whole behind a blank, a surname ending just before it.
        {"a blank at the position", 19, {L"%21.05.2024 ИВАНОВ СТАНЦИЯ", L"%21.05.2024 ИВАНОВ КЛ"}},
        {"fields too short to reach it", 19, {L"%21.05.2024", L"%21.05.2024 СМ"}},
        {"no record", 19, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(WarningFor(c.position, c.fields), std::nullopt) << c.why;
}

TEST(ReferenceHostCodePosition, OnlyTheFirstRecordsOfAFileAreLookedAt) {
    CodePositionTally tally(4);
    for (int i = 0; i < CodePositionTally::kRecordsLooked; ++i) tally.Add(L"A BC");
    EXPECT_TRUE(tally.Full());
    EXPECT_EQ(tally.Warning(),
              "codes seem to start at position 3, not 4 (the character before position 4 is a "
              "letter in 100 of the first 100 records); try --code-start 3");
}

}  // namespace

// What vr08-import says of a record's attribute field that the module read
// otherwise than it is written: a date that is no calendar date, and a code
// whose position the blanks before it moved.

#include <gtest/gtest.h>

#include <string>

#include "platform/Utf8.h"
#include "tools/vr08-import/inspect/AttributeField.h"

namespace {

TEST(ReferenceHostAttributeField, OnlyEightDigitsNamingARealDayAreADate) {
    const struct {
        const char* sent;  // as the module sends it, year, month, day
        bool date;
    } cases[] = {
        {"20230614", true},  {"20240229", true},   {"20000229", true},  {"19000229", false},
        {"20230231", false}, {"20231301", false},  {"20230600", false}, {"00000101", false},
        {"6-143-20", false}, {"230614", false},    {"2023 614", false}, {"202306140", false},
        {"", false},         {"２0230614", false}, {"00010101", true},  {"20230431", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sent);
        EXPECT_EQ(ReferenceHost::IsCalendarDate(c.sent), c.date);
    }
}

TEST(ReferenceHostAttributeField, TheDateIsShownAsWrittenAndAsSent) {
    EXPECT_EQ(ReferenceHost::NotADate("6-143-20", std::wstring_view(L"%2023-06-14 ИВН")),
              "the date \"%2023-06-14\", sent as \"6-143-20\", is not a calendar date (a date is "
              "written %DD.MM.YYYY)");
    EXPECT_EQ(ReferenceHost::NotADate(" 1.06.20", std::wstring_view(L"% 14.06.2023")),
              "the date \"% 14.06.2023\", sent as \" 1.06.20\", is not a calendar date (a date is "
              "written %DD.MM.YYYY)");
    EXPECT_EQ(ReferenceHost::NotADate("230614", std::nullopt),
              "the date \"230614\" is not a calendar date");
}

// The module cuts two characters for the day and two for the month: one
// digit shifts the rest, and the warning says how the date is written.
TEST(ReferenceHostAttributeField, ADayOrMonthOfOneDigitIsToldHowToWrite) {
    const struct {
        const wchar_t* attributes;
        const char* sent;    // as the module cuts it
        const char* ending;  // after "is not a calendar date"
    } cases[] = {
        {L"%1.06.2023 ИВН", "023 6.1.",
         ": its day has one digit; write the date as DD.MM.YYYY (%01.06.2023)"},
        {L"%14.6.2023", "0236.14",
         ": its month has one digit; write the date as DD.MM.YYYY (%14.06.2023)"},
        {L"%1/6/2023", "23/21/",
         ": its day and month have one digit each; write the date as DD.MM.YYYY (%01.06.2023)"},
        // The year is not guessed at.
        {L"%1.6.23", ".21.",
         ": its day and month have one digit each; write the date as DD.MM.YYYY"},
        // Two digits each, or not a date of three parts: the plain reminder.
        {L"%14.06.23", "230614", " (a date is written %DD.MM.YYYY)"},
        {L"% 1.06.2023", "202306 1", " (a date is written %DD.MM.YYYY)"},
        {L"%1.062023", "23621.", " (a date is written %DD.MM.YYYY)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Platform::ToUtf8(c.attributes));
        const std::string warning =
            ReferenceHost::NotADate(c.sent, std::wstring_view(c.attributes));
        const std::string said = "is not a calendar date";
        ASSERT_NE(warning.find(said), std::string::npos) << warning;
        EXPECT_EQ(warning.substr(warning.find(said) + said.size()), c.ending);
    }
}

TEST(ReferenceHostAttributeField, ACodeIsMissedOnlyWhereTheBlanksBeforeItHidIt) {
    const struct {
        const wchar_t* field;  // as written, untrimmed
        int position;
        const char* warning;  // none: nothing to say
    } cases[] = {
        {L"                  =SUM(A1)", 19,
         "the attribute field starts with 18 blanks; the code position is counted after them, so "
         "\"=SUM(A1)\" at position 19 was not read as the code"},
        {L" ABCD", 5,
         "the attribute field starts with 1 blank; the code position is counted after them, so "
         "\"D\" at position 5 was not read as the code"},
        {L"\u00a0\tAB  CD   ", 7,
         "the attribute field starts with 2 blanks; the code position is counted after them, so "
         "\"CD\" at position 7 was not read as the code"},
        // The trimmed field is long enough: the module read a code.
        {L"   %14.06.2023 ИВН   ОПОРА", 5, nullptr},
        // Too short even as written, or short only by its trailing blanks.
        {L"  AB", 19, nullptr},
        {L"%14.06.2023 ИВН            ", 19, nullptr},
        {L"", 1, nullptr},
        {L"                    ", 19, nullptr},
        {L" A", 0, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Platform::ToUtf8(c.field));
        const std::optional<std::string> warning =
            ReferenceHost::CodeAfterBlanks(c.field, c.position);
        ASSERT_EQ(warning.has_value(), c.warning != nullptr);
        if (warning) {
            EXPECT_EQ(*warning, c.warning);
        }
    }
}

TEST(ReferenceHostAttributeField, OnlyALineWhoseAttributeFieldMayOpenWithABlankIsDecoded) {
    EXPECT_TRUE(ReferenceHost::MayStartWithBlank("1|A|00011|   X|"));
    EXPECT_TRUE(ReferenceHost::MayStartWithBlank("1|A|00011|\tX|"));
    EXPECT_TRUE(ReferenceHost::MayStartWithBlank("1|A|00011|\xa0X|"));
    EXPECT_FALSE(ReferenceHost::MayStartWithBlank("1|A|00011|%14.06.2023|"));
    EXPECT_FALSE(ReferenceHost::MayStartWithBlank("1|A|00011|"));
    EXPECT_FALSE(ReferenceHost::MayStartWithBlank("1|A|00011"));
}

}  // namespace

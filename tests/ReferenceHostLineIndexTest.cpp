// The byte survey keeps each line's point number, the first field, trimmed
// as the module trims it, in UTF-8, and the file's shape: its lines, their
// text, the longest, and whether it is all blanks.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "testsupport/TempFile.h"
#include "tools/vr08-import/inspect/LineIndex.h"
#include "tools/vr08-import/inspect/RefusalSource.h"
#include "tools/vr08-import/inspect/TextBytes.h"
#include "tools/vr08-import/output/RecordText.h"

namespace {

using namespace std::string_literals;

TEST(ReferenceHostLineIndex, ThePointIsTheFirstFieldTrimmedAsTheModuleTrimsIt) {
    // `plain`: whether JSON may take the point as it is.
    const struct {
        std::string line;  // without its line end
        const char* point;
        bool plain;
    } cases[] = {
        {"106|A|00011|", "106", true},
        {"  106 \t|A|00011|", "106", true},  // a tab trimmed away does not count
        {"\t\v106\f\r|A", "106", true},      // a CR before the separator is the module's blank too
        {"106", "106", true},                // no separator
        {"|A|00011|", "", true},
        {"   |A", "", true},
        {"", "", true},
        // Fields about as long as a word, and longer.
        {"1234567|A", "1234567", true},
        {"12345678|A", "12345678", true},
        {"123456789|A", "123456789", true},
        {"ST 1 2 3 4 5 6 7 8 9 10 11|A|", "ST 1 2 3 4 5 6 7 8 9 10 11", true},
        {"1234567890123456789", "1234567890123456789", true},
        // What JSON escapes, early, late, and after the field.
        {"1\"6|A|00011|", "1\"6", false},
        {"10\\6|A|00011|", "10\\6", false},
        {"1\t6|A|00011|", "1\t6", false},
        {"1\x1F|A|00011|", "1\x1F", false},
        {"12345678\"|A|", "12345678\"", false},
        {"1234567890\\12|A|", "1234567890\\12", false},
        {"1|\"\\\t\x01|A", "1", true},
        {"1\"", "1\"", false},
        {"1\x7F|A|00011|", "1\x7F", true},
        // Neighbours of the quote, and a zero byte.
        {"P!1|A|00011|", "P!1", true},
        {"P 1|A|00011|", "P 1", true},
        {"P#1|A|00011|", "P#1", true},
        {"1\0"
         "23|A|00011|"s,
         "1", true},
        // Letters of code page 1251's upper half, and its no-break space.
        {"106\xE0|\xC7\xE0\xE1\xEE\xF0|", "106\u0430", false},
        {"\xA0"
         "106\xA0|A",
         "106", true},
        {"abcdefgh\xE0|A", "abcdefgh\u0430", false},
        // The upper half after the field does not count.
        {"106|\xC7\xE0\xE1\xEE\xF0|", "106", true},
        // A zero byte ends the line's text, as the module reads it.
        {"10\0"
         "6|A"s,
         "10", true},
        {"12345678\0"
         "9|A"s,
         "12345678", true},
        {"\xE0\0\xE1|A"s, "\u0430", false},
        {"1|A\0|B"s, "1", true},
    };
    std::string bytes;
    for (const auto& c : cases) bytes += c.line + "\r\n";
    // Past the survey's block, a point cut in two.
    const std::string longLine =
        std::string((std::size_t{1} << 20) - 5 - bytes.size(), 'x') + "\r\n";
    bytes += longLine + "P\xE0Q|A\r\n";
    const Testing::TempFile file(bytes);
    ReferenceHost::LineIndex index;
    ASSERT_TRUE(ReferenceHost::ScanTextBytes(file.Path(), &index));
    std::size_t line = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE("line " + std::to_string(line));
        const std::optional<std::string_view> point = index.Point(line++);
        ASSERT_TRUE(point);
        EXPECT_EQ(*point, c.point);
        EXPECT_EQ(ReferenceHost::IsPlainAscii(*point), c.plain);
    }
    ++line;
    EXPECT_EQ(index.Point(line++), "P\u0430Q");
    EXPECT_EQ(index.Lines(), line);
    EXPECT_FALSE(index.Point(line));
}

// What the message on running out of memory and the one on a file without
// records are told from: lines as text mode cuts them (a CR alone ends none,
// 0x1A ends the text), their bytes without line ends, the longest.
TEST(ReferenceHostLineIndex, TheFileShapeAsTextModeReadsIt) {
    const struct {
        std::string bytes;
        std::size_t lines;
        std::uint64_t text, longest;
        bool blank;
    } cases[] = {
        {"", 0, 0, 0, true},
        {"\r\n \t\n\n", 3, 2, 2, true},
        {"ab\r\ncde\nf", 3, 6, 3, false},
        {"ab\rcd\r\n", 1, 5, 6, false},
        {"ab\r\n\x1A"
         "cdefgh\r\n",
         1, 2, 3, false},
        {" \n\x1A"
         "x",
         1, 1, 1, true},
        {"a\0bc\n"s, 1, 4, 4, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        const Testing::TempFile file(c.bytes);
        ReferenceHost::LineIndex index;
        ASSERT_TRUE(ReferenceHost::ScanTextBytes(file.Path(), &index));
        EXPECT_EQ(index.Lines(), c.lines);
        EXPECT_EQ(index.TextSize(), c.text);
        EXPECT_EQ(index.Longest(), c.longest);
        EXPECT_EQ(index.OnlyBlanks(), c.blank);
    }
}

// A point too long to keep (a line of megabytes without a separator would
// be held whole) is read again from its line, the only one so read.
TEST(ReferenceHostLineIndex, APointTooLongToKeepIsReadFromItsLine) {
    const std::string longPoint(ReferenceHost::LineIndex::kLongestPoint + 1, 'p');
    const Testing::TempFile file(longPoint + "|A|00011|\r\nB|A\r\n");
    ReferenceHost::SurveyedFile survey;
    ASSERT_TRUE(survey.Survey(file.Path()));
    EXPECT_EQ(survey.Index().Lines(), 2u);
    EXPECT_FALSE(survey.Index().Point(0));
    EXPECT_EQ(survey.Index().Point(1), "B");
    ReferenceHost::RefusalSource source(survey);
    EXPECT_EQ(source.Point(0), longPoint);
}

}  // namespace

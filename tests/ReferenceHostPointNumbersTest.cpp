// vr08-import takes each record's point number from the line read again: the
// first field, trimmed as the module trims it, in UTF-8.

#include <gtest/gtest.h>

#include <string>

#include "testsupport/TempFile.h"
#include "tools/vr08-import/inspect/PointNumbers.h"

namespace {

using namespace std::string_literals;

TEST(ReferenceHostPointNumbers, TheFirstFieldTrimmedAsTheModuleTrimsIt) {
    // `plain`: whether JSON may take the point as it is, which the cut tells
    // for most points and a closer look for the rest.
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
        // Fields about as long as the bytes looked at in one go, and longer.
        {"1234567|A", "1234567", true},
        {"12345678|A", "12345678", true},
        {"123456789|A", "123456789", true},
        {"ST 1 2 3 4 5 6 7 8 9 10 11|A|", "ST 1 2 3 4 5 6 7 8 9 10 11", true},
        {"1234567890123456789", "1234567890123456789", true},
        // What JSON escapes, in the first eight bytes, past them, in the
        // bytes looked at a time after the field, and in the tail.
        {"1\"6|A|00011|", "1\"6", false},
        {"10\\6|A|00011|", "10\\6", false},
        {"1\t6|A|00011|", "1\t6", false},
        {"1\x1F|A|00011|", "1\x1F", false},
        {"12345678\"|A|", "12345678\"", false},
        {"1234567890\\12|A|", "1234567890\\12", false},
        {"1|\"\\\t\x01|A", "1", true},
        {"1\"", "1\"", false},
        {"1\x7F|A|00011|", "1\x7F", true},
        // In the first eight bytes, what the word marks for a closer look
        // ('!' and ' ' with the quote, a zero byte) and the byte it does not.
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
    const Testing::TempFile file(bytes);
    ReferenceHost::RefusalSource lines;
    lines.SetFile(file.WidePath());
    ReferenceHost::PointNumbers points(lines);
    ReferenceHost::LineBuffer point;
    point.assign("left from before");
    int line = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE("line " + std::to_string(line));
        bool plain = !c.plain;
        ASSERT_TRUE(points.Find(line++, point, plain));
        EXPECT_EQ(std::string_view(point), c.point);
        EXPECT_EQ(plain, c.plain);
    }
    bool plain = false;
    EXPECT_FALSE(points.Find(line, point, plain));
}

}  // namespace

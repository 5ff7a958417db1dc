// vr08-import takes each record's point number from the line read again: the
// first field, trimmed as the module trims it, in UTF-8.

#include <gtest/gtest.h>

#include <string>

#include "testsupport/TempFile.h"
#include "tools/vr08-import/inspect/PointNumbers.h"

namespace {

using namespace std::string_literals;

TEST(ReferenceHostPointNumbers, TheFirstFieldTrimmedAsTheModuleTrimsIt) {
    const struct {
        std::string line;  // without its line end
        const char* point;
    } cases[] = {
        {"106|A|00011|", "106"},
        {"  106 \t|A|00011|", "106"},
        {"\t\v106\f\r|A", "106"},  // a CR before the separator is the module's blank too
        {"106", "106"},            // no separator
        {"|A|00011|", ""},
        {"   |A", ""},
        {"", ""},
        // Fields about as long as the bytes looked at in one go, and longer.
        {"1234567|A", "1234567"},
        {"12345678|A", "12345678"},
        {"123456789|A", "123456789"},
        {"ST 1 2 3 4 5 6 7 8 9 10 11|A|", "ST 1 2 3 4 5 6 7 8 9 10 11"},
        {"1234567890123456789", "1234567890123456789"},
        // Letters of code page 1251's upper half, and its no-break space.
        {"106\xE0|\xC7\xE0\xE1\xEE\xF0|", "106\u0430"},
        {"\xA0"
         "106\xA0|A",
         "106"},
        {"abcdefgh\xE0|A", "abcdefgh\u0430"},
        {"106|\xC7\xE0\xE1\xEE\xF0|", "106"},  // the upper half after the field does not count
        // A zero byte ends the line's text, as the module reads it.
        {"10\0"
         "6|A"s,
         "10"},
        {"12345678\0"
         "9|A"s,
         "12345678"},
        {"\xE0\0\xE1|A"s, "\u0430"},
        {"1|A\0|B"s, "1"},
    };
    std::string bytes;
    for (const auto& c : cases) bytes += c.line + "\r\n";
    const Testing::TempFile file(bytes);
    ReferenceHost::RefusalSource lines;
    lines.SetFile(file.WidePath());
    ReferenceHost::PointNumbers points(lines);
    std::string point = "left from before";
    int line = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE("line " + std::to_string(line));
        ASSERT_TRUE(points.Find(line++, point));
        EXPECT_EQ(point, c.point);
    }
    EXPECT_FALSE(points.Find(line, point));
}

}  // namespace

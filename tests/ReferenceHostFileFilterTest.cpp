// Which file names a folder given to vr08-import contributes.

#include <gtest/gtest.h>

#include "tools/vr08-import/files/FileList.h"

namespace {

TEST(ReferenceHostFileFilter, MatchesAsWindowsMatchesFileNames) {
    const struct {
        const char* name;
        const char* filter;
        bool matches;
    } cases[] = {
        // name             filter            matches
        {"day1.txt", "*.txt", true},
        {"DAY1.TXT", "*.txt", true},  // ASCII letters in either case
        {"day1.txt.bak", "*.txt", false},
        {"day1.tx", "*.txt", false},
        {".txt", "*.txt", true},
        {"a.dat", "*.txt;*.dat", true},
        {"a.csv", "*.txt;*.dat", false},
        {"a1.txt", "a?.txt", true},
        {"a12.txt", "a?.txt", false},
        {"\xD0\x96.txt", "?.txt", true},  // '?' takes a whole character
        {"\xD0\x96\xD0\x96.txt", "*\xD0\x96.txt", true},
        {"x.txt", "*", true},
        {"x.txt", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " ~ " + c.filter);
        EXPECT_EQ(ReferenceHost::MatchesFilter(c.name, c.filter), c.matches);
    }
}

}  // namespace

// The options that shape the output for a spreadsheet, as the user types them.

#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "tools/vr08-import/command/CommandLine.h"

namespace {

TEST(ReferenceHostCommandLine, CsvDelimiterIsOneCharacterOrANamedOne) {
    struct Case {
        const char* typed;
        char delimiter;  // '\0': refused
    };
    // A delimiter must come to a single byte: the last entry is one character but two bytes in
    // UTF-8, so it is refused like ";;". The double quote is refused although it is one byte; CSV
    // uses it to enclose fields.
    const Case cases[] = {
        {";", ';'},   {"tab", '\t'}, {"\t", '\t'}, {"semicolon", ';'}, {"|", '|'},
        {"\"", '\0'}, {";;", '\0'},  {"", '\0'},   {"\xC2\xA7", '\0'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const auto parsed = ReferenceHost::ParseCommandLine(
            {"--format", "csv", "--csv-delimiter", c.typed, "day.txt"});
        if (c.delimiter == '\0') {
            EXPECT_EQ(std::get<int>(parsed), ReferenceHost::kExitFailure);
            continue;
        }
        EXPECT_EQ(std::get<ReferenceHost::Options>(parsed).csvDelimiter, c.delimiter);
    }
}

}  // namespace

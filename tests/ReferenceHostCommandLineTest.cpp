// The options that shape the output for a spreadsheet, as the user types them.

#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "tools/vr08-import/command/CommandLine.h"

namespace {

// A delimiter that an unquoted cell may hold (a number's digits, sign, point
// or exponent, the decimal mark in use, the letters of a record's kind) would
// shift the columns of the rows read back.
TEST(ReferenceHostCommandLine, CsvDelimiterIsOneCharacterNoCellHoldsOrANamedOne) {
    struct Case {
        const char* typed;
        bool decimalComma;
        char delimiter;  // '\0': refused
    };
    const Case cases[] = {
        {";", false, ';'},         {"tab", false, '\t'}, {"\t", false, '\t'},
        {"semicolon", false, ';'}, {"|", false, '|'},    {" ", false, ' '},
        {",", false, ','},         {";", true, ';'},     {"\"", false, '\0'},
        {"'", false, '\0'},        {";;", false, '\0'},  {"", false, '\0'},
        {"\xC2\xA7", false, '\0'}, {"a", false, '\0'},   {"E", false, '\0'},
        {"7", false, '\0'},        {".", false, '\0'},   {"+", false, '\0'},
        {"-", false, '\0'},        {"\n", false, '\0'},  {"\r", false, '\0'},
        {",", true, '\0'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + (c.decimalComma ? " with --decimal-comma" : ""));
        std::vector<std::string> arguments = {"--format", "csv", "--csv-delimiter", c.typed};
        if (c.decimalComma) arguments.emplace_back("--decimal-comma");
        arguments.emplace_back("day.txt");
        const auto parsed = ReferenceHost::ParseCommandLine(arguments);
        if (c.delimiter == '\0') {
            EXPECT_EQ(std::get<int>(parsed), ReferenceHost::kExitFailure);
            continue;
        }
        EXPECT_EQ(std::get<ReferenceHost::Options>(parsed).csvDelimiter, c.delimiter);
    }
}

}  // namespace

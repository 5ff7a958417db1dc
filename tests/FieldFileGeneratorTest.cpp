// The benchmark's field files: a realistic one must import as a field day
// does, every value taken, every code whole; the adversarial one must be as
// hard as it says; the command must refuse what it cannot do.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "import/ImportDriver.h"
#include "testsupport/CountingTarget.h"
#include "testsupport/FieldFileGenerator.h"
#include "testsupport/GenerateCommand.h"
#include "testsupport/TempFile.h"

namespace {

using Testing::FieldFileKind;

constexpr std::size_t kLines = 3000;
// Equal to CImportPluginImpl::kDefaultCodeStartPosition, so the files are read as with the
// plugin's default setting.
constexpr std::int32_t kDefaultCodeStart = 19;

// Keeps each distinct code besides the base class's counts, so that a test can tell whole codes
// from cut ones.
class CodeCollectingTarget final : public Testing::CountingTarget {
public:
    void SetCode(const wchar_t* code) override {
        CountingTarget::SetCode(code);
        // The set stores a copy, so the entry stays valid whatever happens to the string passed
        // in.
        seen.insert(code);
    }
    std::set<std::wstring> seen;
};

CodeCollectingTarget Import(FieldFileKind kind) {
    const Testing::TempFile file(Testing::GenerateFieldFile(kLines, kind));
    CodeCollectingTarget target;
    ImportFile(file.WidePath(), target, kDefaultCodeStart);
    return target;
}

// Splits at LF and drops it, so a CR before it stays at the end of the line, where the CR LF check
// looks for it. A final LF adds no empty line, which makes the size the number of lines written.
std::vector<std::string> Lines(const std::string& file) {
    std::vector<std::string> lines;
    std::istringstream stream(file);
    for (std::string line; std::getline(stream, line);) lines.push_back(line);
    return lines;
}

TEST(FieldFileGeneratorTest, RealisticFileImportsWithoutRefusalAndWithWholeCodes) {
    const CodeCollectingTarget target = Import(FieldFileKind::Realistic);
    EXPECT_EQ(target.lines, static_cast<long>(kLines));
    EXPECT_EQ(target.refused, 0);
    EXPECT_EQ(target.errors, 0);
    EXPECT_GT(target.stations, 50);
    EXPECT_GT(target.observations, 2000);
    // One date is expected for each station and observation, so a record that loses its date
    // upsets the sum.
    EXPECT_EQ(target.dates, target.stations + target.observations);
    // The sets must match exactly: a code cut short would show up as an extra entry, a code that
    // never occurs as a missing one.
    EXPECT_EQ(target.seen,
              (std::set<std::wstring>{L"КОД90", L"УГОЛ", L"ОПОРА", L"ЗДАНИЕ", L"КАНАВА", L"ЛЭП"}));
}

// Every record kind, observation subtype and unit code (with one that keeps
// the converter of the record before) appears; lines end in CR LF.
TEST(FieldFileGeneratorTest, RealisticFileHoldsEveryKindAndUnitCode) {
    // One set for each of the first four characters of the type code; a code 00990 would add 0, 0,
    // 9 and 9. The fifth character is not looked at.
    std::set<std::string> typeCodeChars[4];
    for (const std::string& line : Lines(Testing::GenerateFieldFile(kLines))) {
        ASSERT_FALSE(line.empty());
        EXPECT_EQ(line.back(), '\r');
        const std::size_t first = line.find('|');
        const std::size_t second = line.find('|', first + 1);
        // Without two bars there is no third field to take a type code from.
        if (first == std::string::npos || second == std::string::npos) continue;
        const std::string code = line.substr(second + 1, 5);
        // Only stations (0) and observations (2) count here, so other lines cannot add characters
        // to the sets.
        if (code[0] != '0' && code[0] != '2') continue;
        for (std::size_t i = 0; i < 4; ++i) typeCodeChars[i].insert(code.substr(i, 1));
    }
    EXPECT_EQ(typeCodeChars[0], (std::set<std::string>{"0", "2"}));
    EXPECT_EQ(typeCodeChars[1], (std::set<std::string>{"0", "1", "2", "3", "4"}));
    EXPECT_EQ(typeCodeChars[2], (std::set<std::string>{"0", "1", "2", "9"}));
    EXPECT_EQ(typeCodeChars[3], (std::set<std::string>{"0", "1", "9"}));
}

TEST(FieldFileGeneratorTest, AdversarialFileHasHalfOfItsValuesRefusedAndLongLines) {
    const CodeCollectingTarget target = Import(FieldFileKind::Adversarial);
    // The share of refusals among refused and taken values together: 450 refused and 550 taken
    // would give 0.45, inside the bounds below.
    const double share =
        static_cast<double>(target.refused) / static_cast<double>(target.refused + target.values);
    EXPECT_GT(share, 0.4);
    EXPECT_LT(share, 0.6);
    EXPECT_GT(target.stations + target.observations, 2000);

    std::size_t longLines = 0;
    for (const std::string& line :
         Lines(Testing::GenerateFieldFile(kLines, FieldFileKind::Adversarial)))
        longLines += line.size() > 127;
    // More than 750 of the 3000 lines must exceed 127 bytes, the CR included.
    EXPECT_GT(longLines, kLines / 4);
}

TEST(FieldFileGeneratorTest, SameArgumentsGiveSameBytes) {
    // Two separate calls are compared, so state carried over from one call to the next would show
    // as a difference.
    EXPECT_EQ(Testing::GenerateFieldFile(500), Testing::GenerateFieldFile(500));
    EXPECT_EQ(Testing::GenerateFieldFile(0), "");
}

struct CommandCase {
    std::vector<std::string> arguments;  // "OUT" stands for a writable path
    int status;
    // Not looked at when the expected status is not 0.
    std::size_t lines;  // in the written file, when it is written
};

TEST(FieldFileGeneratorTest, CommandWritesOrRefusesWithStatus2) {
    const std::filesystem::path out = std::filesystem::temp_directory_path() / "vr08-gen-test.txt";
    // The parent folder does not exist, so the output file cannot be opened even though the line
    // count is valid.
    const std::string missingFolder =
        (out.parent_path() / "vr08-no-such-folder" / "f.txt").string();
    const CommandCase cases[] = {
        {{"25", "OUT"}, 0, 25},         {{"--adversarial", "7", "OUT"}, 0, 7},
        {{"0", "OUT"}, 0, 0},           {{"-5", "OUT"}, 2, 0},
        {{"abc", "OUT"}, 2, 0},         {{"12abc", "OUT"}, 2, 0},
        {{"100000001", "OUT"}, 2, 0},   {{"10"}, 2, 0},
        {{"10", "OUT", "extra"}, 2, 0}, {{"10", missingFolder}, 2, 0},
    };
    for (const CommandCase& test : cases) {
        std::vector<std::string> arguments = test.arguments;
        for (std::string& argument : arguments)
            if (argument == "OUT") argument = out.string();
        SCOPED_TRACE(testing::PrintToString(arguments));
        // Removed before each run, so that the lines counted below cannot come from the file of an
        // earlier case. A file that is not there is no error.
        std::filesystem::remove(out);
        std::ostringstream output;
        std::ostringstream errors;
        EXPECT_EQ(Testing::RunGenerateCommand(arguments, output, errors), test.status);
        if (test.status == 0) {
            // Binary mode keeps the bytes as the command wrote them.
            std::ifstream file(out, std::ios::binary);
            std::stringstream bytes;
            bytes << file.rdbuf();
            EXPECT_EQ(Lines(bytes.str()).size(), test.lines);
        } else {
            // Some message is required, but its wording is left open.
            EXPECT_NE(errors.str(), "");
        }
    }
    std::filesystem::remove(out);
}

}  // namespace

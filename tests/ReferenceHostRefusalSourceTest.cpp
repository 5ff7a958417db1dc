// vr08-import names the target operation and the field a refused text came
// from, reading the line again as the module reads it.

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/TextFile.h"
#include "platform/Utf8.h"
#include "testsupport/TempFile.h"
#include "tools/vr08-import/inspect/RefusalSource.h"
#include "tools/vr08-import/inspect/TextBytes.h"

namespace {

using ReferenceHost::DeliveredKind;

// Every line of the file at `file` as the module's own reading gives it.
std::vector<std::string> TextModeLines(const Testing::TempFile& file) {
    Platform::TextFileReader reader(file.WidePath());
    std::vector<std::string> lines;
    for (std::string_view line; reader.ReadLine(line);) lines.emplace_back(line);
    return lines;
}

void Write(const Testing::TempFile& file, std::string_view bytes) {
    std::ofstream(file.Path(), std::ios::binary | std::ios::trunc) << bytes;
}

// Every line RefusalSource gives, in turn, of `file` surveyed as it held
// `surveyed` and read again as it holds `current`.
std::vector<std::optional<std::string>> LinesReadAgain(const Testing::TempFile& file,
                                                       std::string_view surveyed,
                                                       std::string_view current) {
    Write(file, surveyed);
    ReferenceHost::SurveyedFile survey;
    EXPECT_TRUE(survey.Survey(file.Path()));
    if (current != surveyed) Write(file, current);
    ReferenceHost::RefusalSource source(survey);
    std::vector<std::optional<std::string>> lines;
    for (int line = 0; line < static_cast<int>(survey.Index().Lines()); ++line) {
        const std::optional<std::string_view> bytes = source.Bytes(line);
        if (bytes) {
            EXPECT_EQ(bytes->data()[bytes->size()], '\0');
        }
        lines.push_back(bytes ? std::optional<std::string>(*bytes) : std::nullopt);
    }
    EXPECT_FALSE(source.Bytes(static_cast<int>(lines.size())));
    return lines;
}

TEST(ReferenceHostRefusalSource, TheNthTextConvertedIsTheNthNonEmptyValueField) {
    // Line 0 a station with an empty field 5; line 1 an observation of
    // subtype 1; line 2 of subtype 3 with its tenth field; line 3 of subtype
    // 2 (points); line 4 of subtype 3 without a tenth field.
    const Testing::TempFile file(
        "1|S|00011||1.0||x|2.0|\r\n"
        "2|P|21010||1.3|123\xB0"
        "61'00\"|90|12.3.4|\r\n"
        "3|P|23010||1.3|1|2|3|4|5\r\n"
        "4|P|22010||1.3|a|b|c|\r\n"
        "5|P|23010||1.3|1|2|3|4\r\n");
    const struct {
        int line;
        DeliveredKind kind;
        std::size_t converted;
        const char* operation;  // none: no such field
        const char* field;
    } cases[] = {
        // line kind                      n  operation               field
        {0, DeliveredKind::Station, 0, "SetStationValue", "1.0"},
        {0, DeliveredKind::Station, 1, "SetPointValueB", "x"},
        {0, DeliveredKind::Station, 2, "SetPointValueC", "2.0"},
        {0, DeliveredKind::Station, 3, nullptr, nullptr},
        {1, DeliveredKind::Observation, 1, "SetAngleA", "123\u00B061'00\""},
        {1, DeliveredKind::Observation, 3, "SetDistanceA", "12.3.4"},
        {2, DeliveredKind::Observation, 5, "SetDistanceC", "5"},
        {3, DeliveredKind::Observation, 2, "SetPointValueB", "b"},
        {4, DeliveredKind::Observation, 5, nullptr, nullptr},
        {1, DeliveredKind::Observation, 0, "SetObservationValue", "1.3"},  // an earlier line again
        {9, DeliveredKind::Station, 0, nullptr, nullptr},                  // past the end
    };
    ReferenceHost::SurveyedFile survey;
    ASSERT_TRUE(survey.Survey(file.Path()));
    ReferenceHost::RefusalSource source(survey);
    for (const auto& c : cases) {
        SCOPED_TRACE("line " + std::to_string(c.line) + ", text " + std::to_string(c.converted));
        const auto found = source.Find(c.line, c.kind, c.converted);
        ASSERT_EQ(found.has_value(), c.operation != nullptr);
        if (!found) continue;
        EXPECT_EQ(FieldFile::OperationName(found->operation), c.operation);
        EXPECT_EQ(found->field, c.field);
    }
    EXPECT_FALSE(survey.Survey(Testing::MissingPath()));
    source.NextFile();
    EXPECT_FALSE(source.Find(0, DeliveredKind::Station, 0));
}

// Lines are asked for in every order the target may ask: the same again, the
// next, one skipped ahead, an earlier one, past the end and on from there;
// each must be the file's line as text-mode reading gives it, read alone.
TEST(ReferenceHostRefusalSource, EachLineAskedForIsThatLineInAnyOrder) {
    const Testing::TempFile first("a|1\r\nb|2\r\nc\rd|3\n\r\ne|5");
    const Testing::TempFile second("x|9\r\n");
    const struct {
        const Testing::TempFile* file;  // none: a missing file
        int line;
        const char* bytes;  // none: no such line
    } cases[] = {
        {&first, 0, "a|1"},    {&first, 0, "a|1"},    {&first, 1, "b|2"},    {&first, 3, ""},
        {&first, 2, "c\rd|3"}, {&first, -1, nullptr}, {&first, 4, "e|5"},    {&first, 5, nullptr},
        {&first, 6, nullptr},  {&first, 4, "e|5"},    {&first, 0, "a|1"},    {&second, 0, "x|9"},
        {&second, 1, nullptr}, {nullptr, 0, nullptr}, {nullptr, 0, nullptr}, {&first, 1, "b|2"},
    };
    ReferenceHost::SurveyedFile survey;
    ReferenceHost::RefusalSource source(survey);
    const Testing::TempFile* current = nullptr;
    bool set = false;
    for (const auto& c : cases) {
        if (!set || c.file != current) {
            EXPECT_EQ(
                survey
                    .Survey(c.file ? c.file->Path() : std::filesystem::path(Testing::MissingPath()))
                    .has_value(),
                c.file != nullptr);
            source.NextFile();
            current = c.file;
            set = true;
        }
        SCOPED_TRACE(std::string(c.file == &first ? "first"
                                 : c.file         ? "second"
                                                  : "missing") +
                     ", line " + std::to_string(c.line));
        const std::optional<std::string_view> bytes = source.Bytes(c.line);
        ASSERT_EQ(bytes.has_value(), c.bytes != nullptr);
        if (!bytes) continue;
        EXPECT_EQ(*bytes, c.bytes);
        // A zero byte follows them: the line is also a C string.
        EXPECT_EQ(bytes->data()[bytes->size()], '\0');
    }
}

}  // namespace

namespace {

// Lines read by the offsets the survey found must be the lines text-mode
// reading gives; once the file changed after the survey, a line comes as the
// survey saw it or not at all, never from the new bytes.
TEST(ReferenceHostRefusalSource, LinesReadByTheirOffsetsAreTheTextModeLinesOfTheFileSurveyed) {
    using namespace std::string_literals;
    const std::string longLine(std::size_t{5} << 19, 'x');  // 2.5 MB, past a block of the survey's
    const std::string lines = "a|1\r\nb|2\r\n";
    const struct {
        std::string surveyed;
        std::optional<std::string> current;  // none: the same
    } cases[] = {
        {lines, std::nullopt},
        {"", std::nullopt},
        {"a|1\nb|2", std::nullopt},  // a last line without LF
        {"\n\r\n\n", std::nullopt},
        {"a\r\r\nb\r\n", std::nullopt},  // a lone CR stays in its line
        {"a\rb\r\n", std::nullopt},
        {"a\r\nb\r", std::nullopt},
        {"a\r\nb\x1A\r\nc\r\n", std::nullopt},  // the text ends at 0x1A
        {"a\r\nb\0c\r\nd\r\n"s, std::nullopt},
        {longLine + "\r\n" + lines + longLine, std::nullopt},
        // Changed after the survey: an LF moved, bytes added, bytes gone.
        {lines, "a|1\r\nb\r\n2\r\n"},
        {lines, "a|1\r\nb|"},
        {lines, lines + "c|3\r\n"},
        {lines, lines + "c"},
        {lines, "a|1\r\n"},
        {lines, ""},
        {lines, "a|1\r\nb|2\r\x1A"},
        {lines, "a|1\r\nb|2\n\n"},
        {longLine + "\r\n" + lines, "y" + longLine + "\r\n" + lines},
    };
    const Testing::TempFile file("");
    for (const auto& c : cases) {
        const std::string& current = c.current.value_or(c.surveyed);
        SCOPED_TRACE("surveyed " + std::to_string(c.surveyed.size()) + " bytes, read " +
                     std::to_string(current.size()) + ": " + c.surveyed.substr(0, 12));
        Write(file, c.surveyed);
        const std::vector<std::string> expected = TextModeLines(file);
        const std::vector<std::optional<std::string>> read =
            LinesReadAgain(file, c.surveyed, current);
        ASSERT_EQ(read.size(), expected.size());
        for (std::size_t line = 0; line < read.size(); ++line) {
            if (!c.current) {
                ASSERT_TRUE(read[line]);
            }
            if (read[line]) {
                EXPECT_EQ(*read[line], expected[line]);
            }
        }
    }
}

}  // namespace

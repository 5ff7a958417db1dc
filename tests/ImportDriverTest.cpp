/*
 * Imports small files through a recording host and compares the log of host calls, order included,
 * with the expected one. The fixture's helpers write bytes to a temporary file, import it and
 * return a filtered log, so a parsing rule is checked by what reaches the host. The log grows
 * across imports made with one host, which is why looping tests clear it. The failure tests work
 * in two passes: a clean run counts the calls or releases, then a fresh host fails at each of them
 * in turn.
 */
#include <stdexcept>

#include "import/ImportDriver.h"
#include "tests/HostTest.h"
#include "testsupport/ListEnumerator.h"
#include "testsupport/TempFile.h"

namespace {

using Testing::Calls;
using Testing::TempFile;

// Positions count from 1: a start of 3 turns ABCDEF into CDEF, so 19 lies beyond the short
// attribute fields used here.
constexpr std::int32_t kCodeStart = 19;

// The number after # follows the order of creation in one host, so a converter made later in the
// same import shows up as #4.
const Calls kParserStart = {"GetConverterFactory -> factory#1", "CreateAngleConverter 1 -> angle#2",
                            "CreateDistanceConverter 0 -> distance#3"};
// Releases run in the reverse order of creation. This list fits only an import that still holds
// its first distance converter at the end.
const Calls kParserEnd = {"Release distance#3", "Release angle#2", "Release factory#1"};
const std::string kUnknownFormat = "ReportError Неизвестный формат файла";
const std::string kOpenError = "ReportError Ошибка при открытии файла";

template <std::size_t N>
std::string WithZero(const char (&bytes)[N]) {
    // N counts the literal's closing zero, hence N - 1. Passing the length keeps embedded zeros:
    // "a\0b" has N = 4 and gives three characters, where a plain conversion would stop after one.
    return std::string(bytes, N - 1);
}

Calls Concat(std::initializer_list<Calls> parts) {
    Calls all;
    for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

class ImportDriverTest : public Testing::HostTest {
protected:
    // The host's calls for importing a file of exactly `bytes`, without the
    // BeginFile line, whose path is made up.
    Calls ImportBytes(std::string_view bytes) {
        const TempFile file(bytes);
        ImportFile(file.WidePath(), host, kCodeStart);
        Calls calls = host.CallsWithoutConvert();
        // Drops the log's first entry, which is this import's BeginFile only if nothing was logged
        // before. Call the helper once per test, or clear the host first.
        calls.erase(calls.begin());
        return calls;
    }

    // The lines of a file as the parser sees them, through the codes of
    // what reaches the target (code start 1 sends the whole attribute field).
    Calls LinesOf(std::string_view bytes) {
        const TempFile file(bytes);
        const std::int32_t wholeField = 1;
        ImportFile(file.WidePath(), host, wholeField);
        return host.CallsOf({"SetCurrentLine", "SetCode"});
    }
};

TEST_F(ImportDriverTest, AnEmptyFileIsReportedAsUnknownFormat) {
    // With no lines there is no SetCurrentLine 0 and no progress per line, just the closing 100.
    // The line is set to -1 before the error, so the message belongs to no line.
    EXPECT_EQ(ImportBytes(""), Concat({kParserStart,
                                       {"SetProgress 100", "SetCurrentLine -1", kUnknownFormat},
                                       kParserEnd}));
}

TEST_F(ImportDriverTest, ASingleLineFeedIsOneEmptyLine) {
    EXPECT_EQ(ImportBytes("\n"), Concat({kParserStart,
                                         {"SetCurrentLine 0", "SetProgress 100", "SetProgress 100",
                                          "SetCurrentLine -1", kUnknownFormat},
                                         kParserEnd}));
}

TEST_F(ImportDriverTest, ProgressIsComputedInSinglePrecision) {
    EXPECT_EQ(host.CallsOf({"SetProgress"}), Calls{});
    ImportBytes("a\nb\nc\n");
    // Progress is the share of lines done: 33.333332 and 66.666664 are the floats nearest to 100/3
    // and 200/3.
    EXPECT_EQ(host.CallsOf({"SetProgress"}),
              (Calls{"SetProgress 33.333332", "SetProgress 66.666664", "SetProgress 100",
                     "SetProgress 100"}));
}

TEST_F(ImportDriverTest, AFileWhoseLastLineIsItsOnlyRecordIsRecognised) {
    // The record makes distance#4 before distance#3 is released, so kParserEnd does not fit and
    // the end is spelled out. Progress 50 is one line of two, not a share of bytes.
    EXPECT_EQ(ImportBytes("header\r\nS||00910|X|1||||"),
              Concat({kParserStart,
                      {"SetCurrentLine 0", "SetProgress 50", "SetCurrentLine 1",
                       "CreateDistanceConverter 0 -> distance#4", "Release distance#3",
                       "BeginStation S", "SetStationValue 1", "SetProgress 100", "SetProgress 100",
                       "Release distance#4", "Release angle#2", "Release factory#1"}}));
}

TEST_F(ImportDriverTest, LinesAreReadInTextMode) {
    const struct {
        const char* name;
        std::string bytes;
        Calls lines;
    } cases[] = {
        {"LF",
         "A||00090|1|||||\nA||00090|2|||||\n",
         {"SetCurrentLine 0", "SetCode 1", "SetCurrentLine 1", "SetCode 2"}},
        {"no LF at the end",
         "A||00090|1|||||\nA||00090|2|||||",
         {"SetCurrentLine 0", "SetCode 1", "SetCurrentLine 1", "SetCode 2"}},
        {"empty line between",
         "A||00090|1|||||\n\nA||00090|2|||||",
         {"SetCurrentLine 0", "SetCode 1", "SetCurrentLine 1", "SetCurrentLine 2", "SetCode 2"}},
        {"CR LF",
         "A||00090|1\r\nA||00090|2|||||\r\n",
         {"SetCurrentLine 0", "SetCurrentLine 1", "SetCode 2"}},
        {"CR LF inside a field",
         "A||00090|x\r\n|||||",
         {"SetCurrentLine 0", "SetCurrentLine 1", "SetCurrentLine -1"}},
        {"lone CR stays", "A||00090|x\ry|||||", {"SetCurrentLine 0", "SetCode x\ry"}},
        {"CR CR LF keeps one CR", "A||00090|x|||||\r\r\n", {"SetCurrentLine 0", "SetCode x"}},
        {"0x1A ends the file",
         "A||00090|1|||||\nA||00090|2|\x1A||||\nA||00090|3|||||\n",
         {"SetCurrentLine 0", "SetCode 1", "SetCurrentLine 1"}},
        {"zero byte ends its line",
         WithZero("A||00090|1|||||\0tail\nA||00090|2|||||"),
         {"SetCurrentLine 0", "SetCode 1", "SetCurrentLine 1", "SetCode 2"}},
        {"CP1251",
         "A||00090|\xCA\xEE\xE4 \x98\xA0|||||",
         {"SetCurrentLine 0", "SetCode Код \u0098"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share the fixture's host, so without this the calls of earlier cases would be
        // compared as well.
        host.ClearCalls();
        EXPECT_EQ(LinesOf(c.bytes), c.lines);
    }
}

TEST_F(ImportDriverTest, LongLinesConvertLikeShortOnes) {
    const std::string code(300, '\xC6');  // Ж
    std::wstring expected(300, L'\u0416');
    host.ClearCalls();
    const Calls lines = LinesOf("A||00090|" + code + "|||||");
    // One SetCurrentLine and one SetCode; the assertion also guards the lines[1] below.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1], "SetCode " + Testing::Utf8(expected));
}

TEST_F(ImportDriverTest, AFileThatDoesNotOpenGetsOneMessageAndTheNextFileIsRead) {
    const TempFile good("S||00990|1|||||\n");
    const std::wstring missing = Testing::MissingPath();
    Testing::ListEnumerator files(host, {missing, good.WidePath()});
    ImportFiles(files, host, kCodeStart);
    // The enumerator logs to the same host, so the list shows how its steps interleave with the
    // import. The good file's factory is still #1: the missing file made no host objects.
    EXPECT_EQ(host.CallsWithoutConvert(),
              Concat({{"Reset", "HasCurrent", "GetCurrent", "BeginFile " + Testing::Utf8(missing),
                       kOpenError, "MoveNext", "HasCurrent", "GetCurrent",
                       "BeginFile " + Testing::Utf8(good.WidePath())},
                      kParserStart,
                      {"SetCurrentLine 0", "BeginStation S", "SetProgress 100", "SetProgress 100"},
                      kParserEnd,
                      {"MoveNext", "HasCurrent"}}));
}

TEST_F(ImportDriverTest, AnEmptyFileListTouchesNothing) {
    Testing::ListEnumerator files(host, {});
    ImportFiles(files, host, kCodeStart);
    EXPECT_EQ(host.Calls(), (Calls{"Reset", "HasCurrent"}));
}

TEST_F(ImportDriverTest, EachFileReadsTheCodeStartPositionWhenItsParserIsMade) {
    const TempFile file("S||00090|ABCDEF|||||\n");
    std::int32_t codeStart = 3;
    ImportFile(file.WidePath(), host, codeStart);
    codeStart = 5;
    ImportFile(file.WidePath(), host, codeStart);
    // The log is not cleared between the two imports, so it holds one code from each.
    EXPECT_EQ(host.CallsOf({"SetCode"}), (Calls{"SetCode CDEF", "SetCode EF"}));
}

// A host that fails at any one of its calls: the failure leaves the import,
// and still every host object is released exactly once.
TEST(ImportDriverFailures, EveryHostCallMayThrowAndNothingLeaks) {
    // The list names this file twice, so faults also strike in the second import, after a whole
    // parser has come and gone.
    const TempFile file(
        "head\nS||00000|%01.02.2003 X|1|2|3|4|\nA|P|23110|C|4|5|6|7|8|9\nA|P|21200||4|5|6|7|\n");
    int calls = 0;
    {
        Testing::RecordingHost host;
        Testing::ListEnumerator files(host, {file.WidePath(), file.WidePath()});
        ImportFiles(files, host, kCodeStart);
        calls = host.CallCount();
    }
    // Without a lower bound, a run that logged nothing would let the loop below pass without
    // trying a fault.
    ASSERT_GT(calls, 40);
    for (int k = 1; k <= calls; ++k) {
        SCOPED_TRACE("failing call " + std::to_string(k));
        Testing::RecordingHost host;
        host.throwAtCall = k;
        Testing::ListEnumerator files(host, {file.WidePath(), file.WidePath()});
        EXPECT_THROW(ImportFiles(files, host, kCodeStart), std::runtime_error);
        // The failing call must be the last one counted. Objects held at that point are still
        // released afterwards, so releases cannot be part of this count.
        EXPECT_EQ(host.CallCount(), k);
        EXPECT_THAT(host.UnbalancedObjects(), testing::IsEmpty());
    }
}

// A host's Release that throws (a host fault) at the end of a file: the
// import ends with it, yet every other object is released once and the one
// that threw is not released again. (The MSVC-ABI host shows the file closed.)
TEST(ImportDriverFailures, AReleaseThatThrowsLeavesTheCleanUpWhole) {
    // The first file's distance unit is millimetres, so a host converter also
    // sits inside the module's own wrapper.
    const TempFile file(
        "S||00000|%01.02.2003 X|1|2|3|4|\nA|P|23110|C|4|5|6|7|8|9\n"
        "A|P|21200||4|5|6|7|\nA|P|23100|C|4|5|6|7|8|9\n");
    int releases = 0;
    {
        Testing::RecordingHost host;
        Testing::ListEnumerator files(host, {file.WidePath(), file.WidePath()});
        ImportFiles(files, host, kCodeStart);
        releases = host.ReleaseCount();
    }
    ASSERT_GE(releases, 8);
    for (int k = 1; k <= releases; ++k) {
        SCOPED_TRACE("failing release " + std::to_string(k));
        Testing::RecordingHost host;
        host.throwAtRelease = k;
        Testing::ListEnumerator files(host, {file.WidePath(), file.WidePath()});
        EXPECT_THROW(ImportFiles(files, host, kCodeStart), std::runtime_error);
        EXPECT_THAT(host.UnbalancedObjects(), testing::IsEmpty());
        // After the fault the module only gives back what it holds: it does
        // not call the host on through the rest of the file.
        const std::vector<std::string>& calls = host.Calls();
        auto call = calls.begin();
        // Stops at the k-th release: rfind with position 0 tests the prefix, and seen grows only
        // on lines that have it. With k = 2 the first release is passed over and call rests on the
        // second.
        for (int seen = 0; call != calls.end(); ++call)
            if (call->rfind("Release ", 0) == 0 && ++seen == k) break;
        ASSERT_NE(call, calls.end());
        // The range starts at the failing release itself, so any other kind of call after it fails
        // the test.
        EXPECT_THAT(std::vector<std::string>(call, calls.end()),
                    testing::Each(testing::StartsWith("Release ")));
    }
}

}  // namespace

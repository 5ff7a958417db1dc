// What the reference host makes of the calls a module makes on its target:
// records, their output in both formats, and the messages beside them.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "host/RefPtr.h"
#include "platform/Config.h"
#include "testsupport/TempFile.h"
#include "tools/vr08-import/command/OutputTarget.h"
#include "tools/vr08-import/output/Diagnostics.h"
#include "tools/vr08-import/output/RecordWriter.h"
#include "tools/vr08-import/system/FileIdentity.h"
#include "tools/vr08-import/system/System.h"

namespace {

using ReferenceHost::OutputFormat;

// An import driven by hand.
class Session {
public:
    // The `false` keeps the progress bar out of the captured messages; the last test passes `true`
    // there and finds the bar in its error stream. A format other than Csv gets JSON lines.
    explicit Session(OutputFormat format)
        : diagnostics_(errors_, false),
          writer_(format == OutputFormat::Csv ? ReferenceHost::MakeCsvWriter(out_)
                                              : ReferenceHost::MakeJsonLinesWriter(out_)),
          target_(*writer_, diagnostics_) {}

    Plugin::IImportTarget& Target() { return target_; }
    ReferenceHost::Diagnostics& Diagnostics() { return diagnostics_; }

    // Finishing comes first because a record stays open to further values until something follows
    // it, and the last file's summary is also due then. `Errors()` does not finish the target, so
    // a test that expects that summary calls this first.
    std::string Output() {
        target_.Finish();
        return out_.str();
    }
    std::string Errors() { return errors_.str(); }

private:
    // Members are built in the order declared: the streams before the diagnostics and the writer
    // that take them, the target last because it takes both. Moving one up would hand out an
    // object not yet built.
    std::ostringstream out_;
    std::ostringstream errors_;
    ReferenceHost::Diagnostics diagnostics_;
    std::unique_ptr<ReferenceHost::RecordWriter> writer_;
    ReferenceHost::OutputTarget target_;
};

// A station whose value comes twice, after a value sent before any record.
void SendUnusualRecords(Plugin::IImportTarget& target) {
    target.BeginFile(L"day.txt");
    target.SetCurrentLine(0);
    // No record has begun on this line, so the value comes out in a row of its own, with a null
    // record kind and an empty name.
    target.SetAngleA(1.5);
    target.SetCurrentLine(1);
    target.BeginStation(L"S, \"1\"");
    target.SetStationValue(1.25);
    // The second value does not replace the first: JSON gives the array [1.25,2.0], CSV the single
    // field 1.25;2.
    target.SetStationValue(2.0);
    target.SetDate(L"20240102");
    target.SetCode(L"K");
    target.SetCurrentLine(2);
    target.BeginObservation(L"P");
}

TEST(ReferenceHostOutput, JsonLinesKeepEveryValueThatReachedTheTarget) {
    Session session(OutputFormat::JsonLines);
    SendUnusualRecords(session.Target());
    EXPECT_EQ(
        session.Output(),
        "{\"file\":\"day.txt\",\"line\":1,\"record\":null,\"name\":\"\",\"SetAngleA\":1.5}\n"
        "{\"file\":\"day.txt\",\"line\":2,\"record\":\"station\",\"name\":\"S, \\\"1\\\"\","
        "\"point\":null,\"SetStationValue\":[1.25,2.0],\"date\":\"20240102\",\"code\":\"K\"}\n"
        "{\"file\":\"day.txt\",\"line\":3,\"record\":\"observation\",\"name\":\"P\","
        "\"point\":null,\"station\":\"S, \\\"1\\\"\",\"station_point\":null}\n");
}

// Each text is escaped when it needs it, whichever of the record's texts
// comes last, and a station's name is escaped again on its observations.
TEST(ReferenceHostOutput, JsonLinesEscapeWhicheverTextOfARecordNeedsIt) {
    Session session(OutputFormat::JsonLines);
    Plugin::IImportTarget& target = session.Target();
    target.BeginFile(L"day.txt");
    target.SetCurrentLine(0);
    target.BeginStation(L"S\\1");
    target.SetCurrentLine(1);
    target.BeginObservation(L"P");
    target.SetDate(L"2024\t01");
    target.SetCurrentLine(2);
    target.BeginObservation(L"Q");
    target.SetDate(L"20240102");
    target.SetCode(L"C\"2");
    target.SetCurrentLine(3);
    target.BeginStation(L"T");
    target.SetCode(L"\xD800");  // three bytes that are no UTF-8, each replaced
    EXPECT_EQ(
        session.Output(),
        "{\"file\":\"day.txt\",\"line\":1,\"record\":\"station\",\"name\":\"S\\\\1\","
        "\"point\":null}\n"
        "{\"file\":\"day.txt\",\"line\":2,\"record\":\"observation\",\"name\":\"P\","
        "\"point\":null,\"station\":\"S\\\\1\",\"station_point\":null,\"date\":\"2024\\t01\"}\n"
        "{\"file\":\"day.txt\",\"line\":3,\"record\":\"observation\",\"name\":\"Q\","
        "\"point\":null,\"station\":\"S\\\\1\",\"station_point\":null,\"date\":\"20240102\","
        "\"code\":\"C\\\"2\"}\n"
        "{\"file\":\"day.txt\",\"line\":4,\"record\":\"station\",\"name\":\"T\","
        "\"point\":null,\"code\":\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\"}\n");
}

// Each line names its own file, where names differ in one byte anywhere,
// of every length the writer compares in words and beyond.
TEST(ReferenceHostOutput, JsonLinesNameTheFileOfEachRecord) {
    std::vector<std::string> files;
    for (const std::size_t size :
         {0u, 3u, 7u, 8u, 9u, 16u, 17u, 24u, 32u, 33u, 40u, 48u, 63u, 64u, 65u}) {
        const std::string base(size, 'a');
        files.push_back(base);
        for (std::size_t at = 0; at < size; ++at) {
            std::string other = base;
            other[at] = 'b';
            files.push_back(other);
            files.push_back(base);
        }
    }
    std::ostringstream out;
    const auto writer = ReferenceHost::MakeJsonLinesWriter(out);
    ReferenceHost::Record record;
    record.line = 1;
    for (const std::string& file : files) {
        record.file = file;
        writer->Write(record);
    }
    std::istringstream lines(out.str());
    std::string line;
    for (const std::string& file : files) {
        ASSERT_TRUE(std::getline(lines, line));
        EXPECT_EQ(line, "{\"file\":\"" + file + "\",\"line\":1,\"record\":null,\"name\":\"\"}");
    }
}

// Keys the user named, longer than the pieces the writer copies whole.
TEST(ReferenceHostOutput, JsonLinesTakeLongColumnNames) {
    const std::string longName(40, 'k');
    std::string map;
    for (const char* column :
         {"file", "line", "record", "name", "point", "station", "station_point", "date", "code"})
        map += std::string(column) + "=" + column + longName + "\n";
    ReferenceHost::OutputStyle style;
    style.columns = ReferenceHost::ColumnNames::FromMap(map, "map");
    std::ostringstream out;
    const auto writer = ReferenceHost::MakeJsonLinesWriter(out, style);
    ReferenceHost::Record record;
    record.file = "day.txt";
    record.line = 2;
    record.kind = ReferenceHost::DeliveredKind::Observation;
    record.name = "P";
    record.point = "7";
    record.values = {{ReferenceHost::Operation::AngleA, 1.5}};
    record.date = "20240102";
    record.code = "K";
    record.plainTexts = true;
    writer->Write(record);
    record.plainTexts = false;
    record.point.reset();
    record.station = "S";
    record.stationPoint = "9";
    writer->Write(record);
    const auto key = [&](const char* column) {
        return std::string("\"") + column + longName + "\":";
    };
    const std::string line = std::string("{") + key("file") + "\"day.txt\"," + key("line") + "2," +
                             key("record") + "\"observation\"," + key("name") + "\"P\",";
    const std::string end =
        ",\"SetAngleA\":1.5," + key("date") + "\"20240102\"," + key("code") + "\"K\"}\n";
    EXPECT_EQ(out.str(), line + key("point") + "\"7\"," + key("station") + "null," +
                             key("station_point") + "null" + end + line + key("point") + "null," +
                             key("station") + "\"S\"," + key("station_point") + "\"9\"" + end);
}

TEST(ReferenceHostOutput, CsvQuotesWhereItMustAndPartsRepeatedValues) {
    Session session(OutputFormat::Csv);
    SendUnusualRecords(session.Target());
    EXPECT_EQ(
        session.Output(),
        "file,line,record,name,point,station,station_point,SetStationValue,SetObservationValue,"
        "SetPointValueA,SetPointValueB,SetPointValueC,SetAngleA,SetAngleB,SetDistanceA,"
        "SetDistanceB,SetDistanceC,date,code\n"
        "day.txt,1,,,,,,,,,,,1.5,,,,,,\n"
        "day.txt,2,station,\"S, \"\"1\"\"\",,,,1.25;2,,,,,,,,,,20240102,K\n"
        "day.txt,3,observation,P,,\"S, \"\"1\"\"\",,,,,,,,,,,,,\n");
}

// A CSV opened in a spreadsheet runs no formula that a field file or a column
// map carries: a text that starts as a formula does gets a leading ', quoted
// with it where the cell must be; numbers, and texts that are numbers with
// their sign, stay as they are. For scripts, every text as sent.
TEST(ReferenceHostOutput, CsvTextsThatStartAsFormulasStayTextUnlessAskedForAsSent) {
    const struct {
        std::string_view text;
        const char* safe;   // the cell by default
        const char* exact;  // with csvExactText
    } cases[] = {
        // text        safe by default     exact
        {"=1+1", "'=1+1", "=1+1"},
        {"=HYPERLINK(\"http://x\",\"y\")", "\"'=HYPERLINK(\"\"http://x\"\",\"\"y\"\")\"",
         "\"=HYPERLINK(\"\"http://x\"\",\"\"y\"\")\""},
        {"+1+1", "'+1+1", "+1+1"},
        {"-2+3", "'-2+3", "-2+3"},
        {"@SUM(1;2)", "'@SUM(1;2)", "@SUM(1;2)"},
        {"\t=1", "'\t=1", "\t=1"},
        {"\r=1", "\"'\r=1\"", "\"\r=1\""},
        {"-", "'-", "-"},
        {"-1.2.3", "'-1.2.3", "-1.2.3"},
        {"-5", "-5", "-5"},  // numbers with their sign
        {"+1.25", "+1.25", "+1.25"},
        {"-0,5", "\"-0,5\"", "\"-0,5\""},
        {"a=1", "a=1", "a=1"},  // a formula only at the start
        {"", "", ""},
    };
    for (const bool exact : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << c.text << (exact ? " exact" : ""));
            ReferenceHost::OutputStyle style;
            style.csvExactText = exact;
            style.columns.names[ReferenceHost::Column::kCode] = c.text;
            std::ostringstream out;
            const std::unique_ptr<ReferenceHost::RecordWriter> writer =
                ReferenceHost::MakeCsvWriter(out, style);
            ReferenceHost::Record record;
            record.file = c.text;
            record.line = 1;
            record.kind = ReferenceHost::DeliveredKind::Observation;
            record.name = c.text;
            record.point = c.text;
            record.station = c.text;
            record.stationPoint = c.text;
            record.values = {{ReferenceHost::Operation::AngleA, -0.5},
                             {ReferenceHost::Operation::AngleB, -1e+20}};
            record.date = c.text;
            record.code = c.text;
            writer->Write(record);
            const std::string cell = exact ? c.exact : c.safe;
            const std::string text = out.str();
            const std::string header = text.substr(0, text.find('\n'));
            EXPECT_EQ(header.substr(header.rfind(",date,") + 6), cell);
            // file, line, record, name, point, station, station_point, the
            // values, date, code
            std::string row = cell;
            for (const char* before :
                 {",1,observation,", ",", ",", ",", ",,,,,,-0.5,-1e+20,,,,", ","}) {
                row += before;
                row += cell;
            }
            EXPECT_EQ(text.substr(text.find('\n') + 1), row + '\n');
        }
    }
}

TEST(ReferenceHostOutput, ErrorsAndRefusalsNameFileAndLineAndEachFileIsSummed) {
    Session session(OutputFormat::JsonLines);
    Plugin::IImportTarget& target = session.Target();
    target.BeginFile(L"missing.txt");
    // The host adds its own reason in brackets, having found that the file does not exist.
    target.ReportError(L"cannot open");
    // Beginning the next file closes the one before, so the summary of missing.txt precedes the
    // messages about day.txt.
    target.BeginFile(L"day.txt");
    auto factory = Plugin::RefPtr<Plugin::IConverterFactory>::Adopt(target.GetConverterFactory());
    auto angles = Plugin::RefPtr<Plugin::IAngleConverter>::Adopt(factory->CreateAngleConverter(1));
    target.SetCurrentLine(4);
    target.BeginObservation(L"P");
    double value = 0.0;
    // The converter knows no line itself: the refusal is filed under the target's current line, 4,
    // printed as day.txt:5.
    EXPECT_FALSE(angles->Convert(L"12.60", &value));
    // With -1 no line is current, so the error below names the file alone. The summary still says
    // 5 lines, from the highest index seen, 4 + 1.
    target.SetCurrentLine(-1);
    target.ReportError(L"no records");
    EXPECT_TRUE(session.Diagnostics().AnyTrouble());
    // Called for its finishing step, which prints the summary of day.txt; the records are not
    // looked at.
    session.Output();
    EXPECT_EQ(session.Errors(),
              "missing.txt: error: cannot open (no such file)\n"
              "missing.txt: 0 lines, 0 stations, 0 observations, 0 without a record, 0 refused "
              "values, 1 error\n"
              "day.txt:5: refused: angle kind 1 \"12.60\"\n"
              "day.txt: error: no records\n"
              "day.txt: 5 lines, 0 stations, 1 observation, 0 without a record, 1 refused value, 1 "
              "error\n");
}

TEST(ReferenceHostOutput, LinesWithoutARecordAreCountedAndThoseLikeARecordNamedUpToACap) {
    // A header, a record, then twelve records cut short.
    std::string text = "Station|Point|Type\r\n1|S|00011|%|1.5|0|0|0|\r\n";
    for (int i = 2; i < 14; ++i) text += std::to_string(i) + "|P|21010|%01.03.2024\r\n";
    const Testing::TempFile file(text);
    Session session(OutputFormat::JsonLines);
    Plugin::IImportTarget& target = session.Target();
    target.BeginFile(file.WidePath().c_str());
    for (int line = 0; line < 14; ++line) {
        target.SetCurrentLine(line);
        if (line == 1) target.BeginStation(L"S");
    }
    target.SetCurrentLine(-1);
    session.Output();
    const std::string name = session.Errors().substr(0, session.Errors().find(':', 2));
    std::string expected;
    for (int line = 3; line <= 12; ++line)
        expected += name + ":" + std::to_string(line) +
                    ": no record: 4 fields, where a record has at least 9 (type field \"21010\")\n";
    expected += name + ": no record: \u2026 and 2 more\n" + name +
                ": 14 lines, 1 station, 0 observations, 13 without a record: 1 note or header, 12 "
                "that look like records, 0 refused values, 0 errors\n";
    EXPECT_EQ(session.Errors(), expected);
    EXPECT_TRUE(session.Diagnostics().AnyLoss());
    EXPECT_FALSE(session.Diagnostics().AnyTrouble());
}

// The module reads a file whole before its first line: for a large one the
// bar says so at once, however recently it was drawn.
TEST(ReferenceHostOutput, ALargeFileIsShownAsBeingReadBeforeItsFirstLine) {
    const Testing::TempFile small("1|S|00011|%|1.5|0|0|0|\r\n");
    // 4 << 20 is 4 MiB, against a few dozen bytes in the small file.
    const Testing::TempFile large(std::string(std::size_t{4} << 20, 'x'));
    std::ostringstream errors, out;
    // The bar is on, and 200 columns leave room for the temporary file's path, which a narrow
    // terminal would cut at its start.
    ReferenceHost::Diagnostics diagnostics(errors, true, [] { return 200; });
    const std::unique_ptr<ReferenceHost::RecordWriter> writer =
        ReferenceHost::MakeJsonLinesWriter(out);
    ReferenceHost::OutputTarget target(*writer, diagnostics);
    target.BeginFile(small.WidePath().c_str());
    target.SetCurrentLine(0);
    // This draws the bar just before the large file begins, so a redraw held back by the time
    // limit would fail the last check.
    target.SetProgress(100.0f);
    EXPECT_EQ(errors.str().find("reading"), std::string::npos);
    target.BeginFile(large.WidePath().c_str());
    // No line of the large file has been set yet: beginning it must be enough to draw the bar.
    EXPECT_NE(
        errors.str().find("  0% reading " + ReferenceHost::PrintedPath(large.WidePath().c_str())),
        std::string::npos);
    target.Finish();
}

// The system's clock for a file's change time moves in ticks of a few
// milliseconds: a probe file is written until its change time is past that
// of `path`, so that a change made next to `path` shows in its own.
void WaitForChangeTimePast(const std::string& path) {
    const Testing::TempFile probe("");
    const std::string probePath = ReferenceHost::FromModulePath(probe.WidePath().c_str());
    const std::optional<std::int64_t> since = ReferenceHost::ChangeTimeOf(path);
    ASSERT_TRUE(since);
    for (std::optional<std::int64_t> now = ReferenceHost::ChangeTimeOf(probePath);
         now && *now <= *since; now = ReferenceHost::ChangeTimeOf(probePath))
        std::ofstream(probe.Path(), std::ios::binary | std::ios::trunc) << "x";
}

// A file replaced or rewritten while the module reads it: the module goes on
// with what it opened, and the program must neither mix the new file's point
// numbers into those records nor keep quiet. Each record keeps what the
// module sent and the point the file held when it was first looked at; the
// change is told once, as trouble.
TEST(ReferenceHostOutput, AFileChangedWhileReadKeepsItsRecordsAndIsToldOnce) {
    std::string before, after, sameSize;
    for (int line = 0; line < 3; ++line) {
        // Appended piece by piece: GCC 12 warns, wrongly, of an overlapping
        // copy in a sum of texts.
        const std::string number = std::to_string(line);
        before.append("A").append(number).append("|S|00011||1.5|0|0|0|\r\n");
        after.append("OTHER").append(number).append("|T|00011||x|0|0|0|\r\n");
        sameSize.append("B").append(number).append("|S|00011||1.5|0|0|0|\r\n");
    }
    // Rewritten in place to the same size, its old time of writing set back,
    // as a copy that keeps times (rsync --inplace -t) leaves it.
    enum class Change { Replaced, Rewritten, RewrittenAsItWas };
    for (const Change change : {Change::Replaced, Change::Rewritten, Change::RewrittenAsItWas}) {
        // Windows lets no file be renamed over one that is open.
        if (change == Change::Replaced && VR08_WINDOWS) continue;
        SCOPED_TRACE(static_cast<int>(change));
        const Testing::TempFile file(before);
        Session session(OutputFormat::JsonLines);
        Plugin::IImportTarget& target = session.Target();
        target.BeginFile(file.WidePath().c_str());
        auto factory =
            Plugin::RefPtr<Plugin::IConverterFactory>::Adopt(target.GetConverterFactory());
        auto distances =
            Plugin::RefPtr<Plugin::IDistanceConverter>::Adopt(factory->CreateDistanceConverter(0));
        if (change == Change::Replaced) {
            const Testing::TempFile other(after);
            std::filesystem::rename(other.Path(), file.Path());
        } else if (change == Change::Rewritten) {
            std::ofstream(file.Path(), std::ios::binary | std::ios::trunc) << after;
        } else {
            WaitForChangeTimePast(ReferenceHost::FromModulePath(file.WidePath().c_str()));
            const std::filesystem::file_time_type written =
                std::filesystem::last_write_time(file.Path());
            std::ofstream(file.Path(), std::ios::binary | std::ios::in | std::ios::out) << sameSize;
            std::filesystem::last_write_time(file.Path(), written);
        }
        for (int line = 0; line < 3; ++line) {
            target.SetCurrentLine(line);
            target.BeginStation(L"S");
            double value = 0.0;
            // Its field is not looked for in new bytes of another size.
            EXPECT_FALSE(distances->Convert(L"x", &value));
        }
        target.SetCurrentLine(-1);
        const std::string output = session.Output();
        for (int line = 0; line < 3; ++line)
            EXPECT_NE(output.find("\"point\":\"A" + std::to_string(line) + "\""),
                      std::string::npos);
        EXPECT_EQ(output.find("OTHER"), std::string::npos);
        EXPECT_EQ(output.find("\"point\":\"B"), std::string::npos);
        const std::string errors = session.Errors();
        const std::string told = "warning: the file changed while it was read";
        ASSERT_NE(errors.find(told), std::string::npos) << errors;
        EXPECT_EQ(errors.find(told), errors.rfind(told));
        // A rewrite to the same size shows only at the end, by its change
        // time: a line read again before then is read as it is now.
        if (change != Change::RewrittenAsItWas) {
            EXPECT_EQ(errors.find("SetStationValue"), std::string::npos) << errors;
        }
        EXPECT_TRUE(session.Diagnostics().AnyTrouble());
    }
}

}  // namespace

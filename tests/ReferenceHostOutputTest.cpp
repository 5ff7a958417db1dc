// What the reference host makes of the calls a module makes on its target:
// records, their output in both formats, and the messages beside them.

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <sstream>
#include <string>

#include "host/RefPtr.h"
#include "tools/vr08-import/Diagnostics.h"
#include "tools/vr08-import/OutputTarget.h"
#include "tools/vr08-import/RecordWriter.h"

namespace {

using Import::OutputFormat;

// An import driven by hand; standard error goes to a temporary file.
class Session {
public:
    explicit Session(OutputFormat format)
        : errors_(std::tmpfile(), &std::fclose),
          diagnostics_(errors_.get(), false, false),
          writer_(format == OutputFormat::Csv ? Import::MakeCsvWriter(out_)
                                              : Import::MakeJsonLinesWriter(out_)),
          target_(*writer_, diagnostics_) {}

    Plugin::IImportTarget& Target() { return target_; }
    Import::Diagnostics& Diagnostics() { return diagnostics_; }

    std::string Output() {
        target_.Finish();
        return out_.str();
    }
    std::string Errors() {
        // A stream in memory: flushing it cannot fail.
        (void)std::fflush(errors_.get());
        std::rewind(errors_.get());
        std::string text;
        for (int c = 0; (c = std::fgetc(errors_.get())) != EOF;)
            text.push_back(static_cast<char>(c));
        return text;
    }

private:
    std::ostringstream out_;
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> errors_;
    Import::Diagnostics diagnostics_;
    std::unique_ptr<Import::RecordWriter> writer_;
    Import::OutputTarget target_;
};

// A station whose value comes twice, after a value sent before any record.
void SendUnusualRecords(Plugin::IImportTarget& target) {
    target.BeginFile(L"day.txt");
    target.SetCurrentLine(0);
    target.SetAngleA(1.5);
    target.SetCurrentLine(1);
    target.BeginStation(L"S, \"1\"");
    target.SetStationValue(1.25);
    target.SetStationValue(2.0);
    target.SetDate(L"20240102");
    target.SetCode(L"K");
    target.SetCurrentLine(2);
    target.BeginObservation(L"P");
}

TEST(ReferenceHostOutput, JsonLinesKeepEveryValueThatReachedTheTarget) {
    Session session(OutputFormat::JsonLines);
    SendUnusualRecords(session.Target());
    EXPECT_EQ(session.Output(),
              "{\"file\":\"day.txt\",\"line\":1,\"record\":null,\"name\":\"\",\"SetAngleA\":1.5}\n"
              "{\"file\":\"day.txt\",\"line\":2,\"record\":\"station\",\"name\":\"S, \\\"1\\\"\","
              "\"SetStationValue\":[1.25,2.0],\"date\":\"20240102\",\"code\":\"K\"}\n"
              "{\"file\":\"day.txt\",\"line\":3,\"record\":\"observation\",\"name\":\"P\"}\n");
}

TEST(ReferenceHostOutput, CsvQuotesWhereItMustAndPartsRepeatedValues) {
    Session session(OutputFormat::Csv);
    SendUnusualRecords(session.Target());
    EXPECT_EQ(session.Output(),
              "file,line,record,name,SetStationValue,SetObservationValue,SetPointValueA,"
              "SetPointValueB,SetPointValueC,SetAngleA,SetAngleB,SetDistanceA,SetDistanceB,"
              "SetDistanceC,date,code\n"
              "day.txt,1,,,,,,,,1.5,,,,,,\n"
              "day.txt,2,station,\"S, \"\"1\"\"\",1.25;2,,,,,,,,,,20240102,K\n"
              "day.txt,3,observation,P,,,,,,,,,,,,\n");
}

TEST(ReferenceHostOutput, ErrorsAndRefusalsNameFileAndLineAndEachFileIsSummed) {
    Session session(OutputFormat::JsonLines);
    Plugin::IImportTarget& target = session.Target();
    target.BeginFile(L"missing.txt");
    target.ReportError(L"cannot open");
    target.BeginFile(L"day.txt");
    auto factory = Plugin::RefPtr<Plugin::IConverterFactory>::Adopt(target.GetConverterFactory());
    auto angles = Plugin::RefPtr<Plugin::IAngleConverter>::Adopt(factory->CreateAngleConverter(1));
    target.SetCurrentLine(4);
    target.BeginObservation(L"P");
    double value = 0.0;
    EXPECT_FALSE(angles->Convert(L"12.60", &value));
    target.SetCurrentLine(-1);
    target.ReportError(L"no records");
    EXPECT_TRUE(session.Diagnostics().AnyTrouble());
    session.Output();
    EXPECT_EQ(session.Errors(),
              "missing.txt: error: cannot open\n"
              "missing.txt: 0 lines, 0 stations, 0 observations, 0 refused values, 1 error\n"
              "day.txt:5: refused: angle kind 1 \"12.60\"\n"
              "day.txt: error: no records\n"
              "day.txt: 5 lines, 0 stations, 1 observation, 1 refused value, 1 error\n");
}

}  // namespace

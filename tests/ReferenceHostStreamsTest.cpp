// How the reference host's standard streams hand text on: in large pieces,
// whole records and messages, in order where the two streams meet, and not
// one write past the first that failed; and its progress bar, which must fit
// the terminal and stay cheap.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "testsupport/TempFile.h"
#include "tools/vr08-import/files/FileProblem.h"
#include "tools/vr08-import/output/Diagnostics.h"
#include "tools/vr08-import/output/OutputChannel.h"
#include "tools/vr08-import/output/ProgressBar.h"
#include "tools/vr08-import/output/RecordWriter.h"

namespace {

// Every write, into a log that two devices may share; fails from write
// number `failAt` (1-based) on.
struct WriteLog {
    std::vector<std::string> writes;
};

class FakeDevice final : public ReferenceHost::OutputDevice {
public:
    FakeDevice(WriteLog& log, bool terminal, int failAt = 0, std::string tag = {})
        : log_(log), terminal_(terminal), failAt_(failAt), tag_(std::move(tag)) {}

    bool Write(std::string_view text, std::string& error) override {
        if (failAt_ > 0 && ++count_ >= failAt_) {
            error = "disk full";
            return false;
        }
        log_.writes.push_back(tag_ + std::string(text));
        return true;
    }
    bool IsTerminal() const override { return terminal_; }

private:
    WriteLog& log_;
    bool terminal_;
    int failAt_;
    int count_ = 0;
    std::string tag_;
};

TEST(ReferenceHostStreams, AFileGetsLargePiecesAndEachRecordWhole) {
    WriteLog log;
    ReferenceHost::OutputChannel channel(std::make_unique<FakeDevice>(log, false));
    std::ostream out(&channel);
    const std::string record = std::string(1000, 'r') + '\n';
    for (int i = 0; i < 200; ++i) out << record;
    // 200 kB in pieces of at least 64 kB, each a run of whole records.
    EXPECT_LE(log.writes.size(), 3u);
    for (const std::string& piece : log.writes) {
        EXPECT_GE(piece.size(), std::size_t{64} * 1024);
        EXPECT_EQ(piece.size() % 1001, 0u);
    }
    EXPECT_TRUE(channel.Flush());
    std::size_t total = 0;
    for (const std::string& piece : log.writes) total += piece.size();
    EXPECT_EQ(total, 200u * 1001);
}

TEST(ReferenceHostStreams, ATerminalGetsEachLineAndWholeCharactersOnly) {
    WriteLog log;
    ReferenceHost::OutputChannel channel(std::make_unique<FakeDevice>(log, true));
    std::ostream out(&channel);
    out << "one\n";
    out << "\xD0\xA1\xD1";  // a character cut after its first byte
    EXPECT_EQ(log.writes, std::vector<std::string>{"one\n"});
    out << "\x82\n";
    EXPECT_EQ(log.writes, (std::vector<std::string>{"one\n", "\xD0\xA1\xD1\x82\n"}));
    out << "\r[###] 50%" << std::flush;  // a bar is shown when flushed
    EXPECT_EQ(log.writes.back(), "\r[###] 50%");
}

TEST(ReferenceHostStreams, NothingIsWrittenAfterTheFirstFailedWrite) {
    WriteLog log;
    ReferenceHost::OutputChannel channel(std::make_unique<FakeDevice>(log, false, 2));
    std::ostream out(&channel);
    auto writer = ReferenceHost::MakeJsonLinesWriter(out);
    ReferenceHost::Record record;
    record.file = "f.txt";
    record.line = 1;
    record.kind = ReferenceHost::DeliveredKind::Station;
    const std::string name(500, 'n');
    record.name = name;
    int written = 0;
    EXPECT_THROW(
        while (written < 10000) {
            writer->Write(record);
            ++written;
        },
        ReferenceHost::OutputStopped);
    // The second piece failed: the writer stopped there, not at the end.
    EXPECT_LT(written, 300);
    EXPECT_EQ(log.writes.size(), 1u);
    EXPECT_TRUE(channel.Failed());
    EXPECT_EQ(channel.Failure(), "disk full");
    EXPECT_FALSE(channel.Flush());
    EXPECT_THROW(writer->Write(record), ReferenceHost::OutputStopped);
    EXPECT_EQ(log.writes.size(), 1u);
}

// Both streams into one place: whatever one holds goes before the other
// takes anything, so lines keep the order they were written in.
TEST(ReferenceHostStreams, TwoStreamsThatMeetKeepTheirOrder) {
    WriteLog log;
    ReferenceHost::OutputChannel output(std::make_unique<FakeDevice>(log, false, 0, "out:"));
    ReferenceHost::OutputChannel error(std::make_unique<FakeDevice>(log, false, 0, "err:"));
    output.KeepOrderWith(error);
    error.KeepOrderWith(output);
    std::ostream out(&output);
    std::ostream err(&error);
    out << "r1\n"
        << "r2\n";
    err << "m1\n";
    out << "r3\n";
    err << "m2\n"
        << "m3\n";
    output.Flush();
    error.Flush();
    EXPECT_EQ(log.writes,
              (std::vector<std::string>{"out:r1\nr2\n", "err:m1\n", "out:r3\n", "err:m2\nm3\n"}));
}

// A station named `name`, one value: what the JSON writer is given.
ReferenceHost::Record StationNamed(const std::string& name) {
    ReferenceHost::Record record;
    record.file = "f.txt";
    record.line = 1;
    record.kind = ReferenceHost::DeliveredKind::Station;
    record.name = name;
    record.values = {{ReferenceHost::Operation::StationValue, 1.5}};
    record.plainTexts = true;
    return record;
}

// The JSON writer makes its lines in the channel's own buffer: the bytes are
// the stream's, pieces stay large and end at a record's end, also around
// records longer than the room made at first and than the capacity itself.
TEST(ReferenceHostStreams, RecordsMadeInPlaceLeaveWholeInLargePieces) {
    const struct {
        std::size_t nameSize;
        int count;
    } cases[] = {
        {10, 3000},  // many short records: the one that crosses 64 kB ends a piece
        {3000, 40},  // within the room past the capacity
        {6000, 30},  // beyond it: the buffer grows
        {70000, 3},  // longer than a whole piece
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nameSize);
        WriteLog log;
        ReferenceHost::OutputChannel channel(std::make_unique<FakeDevice>(log, false));
        std::ostream out(&channel);
        std::ostringstream expected;
        auto inPlace = ReferenceHost::MakeJsonLinesWriter(out);
        auto streamed = ReferenceHost::MakeJsonLinesWriter(expected);
        std::vector<std::string> names;
        names.reserve(static_cast<std::size_t>(c.count));
        for (int i = 0; i < c.count; ++i)
            names.push_back(std::string(c.nameSize, static_cast<char>('a' + i % 26)));
        for (const std::string& name : names) {
            inPlace->Write(StationNamed(name));
            streamed->Write(StationNamed(name));
        }
        ASSERT_TRUE(channel.Flush());
        std::string all;
        for (std::size_t i = 0; i < log.writes.size(); ++i) {
            const std::string& piece = log.writes[i];
            EXPECT_EQ(piece.back(), '\n');
            // Handed on once 64 kB are held, with the record that reached it.
            if (i + 1 < log.writes.size()) {
                EXPECT_GE(piece.size(), std::size_t{64} * 1024);
            }
            EXPECT_LT(piece.size(), std::size_t{64} * 1024 + c.nameSize + 200);
            all += piece;
        }
        EXPECT_EQ(all, expected.str());
    }
}

// Where the streams meet, a message goes after the records made in place
// before it, and records after it wait for it.
TEST(ReferenceHostStreams, RecordsMadeInPlaceKeepTheirOrderWithMessages) {
    WriteLog log;
    ReferenceHost::OutputChannel output(std::make_unique<FakeDevice>(log, false, 0, "out:"));
    ReferenceHost::OutputChannel error(std::make_unique<FakeDevice>(log, false, 0, "err:"));
    output.KeepOrderWith(error);
    error.KeepOrderWith(output);
    std::ostream out(&output);
    std::ostream err(&error);
    auto writer = ReferenceHost::MakeJsonLinesWriter(out);
    std::ostringstream lines;
    auto expected = ReferenceHost::MakeJsonLinesWriter(lines);
    const std::string names[] = {"r1", "r2", "r3"};
    const auto line = [&](const std::string& name) {
        lines.str("");
        expected->Write(StationNamed(name));
        return lines.str();
    };
    writer->Write(StationNamed(names[0]));
    err << "m1\n";
    writer->Write(StationNamed(names[1]));
    writer->Write(StationNamed(names[2]));
    err << "m2\n";
    output.Flush();
    error.Flush();
    EXPECT_EQ(log.writes, (std::vector<std::string>{"out:" + line("r1"), "err:m1\n",
                                                    "out:" + line("r2") + line("r3"), "err:m2\n"}));
}

// A terminal shows each record as it is written, made in place or not.
TEST(ReferenceHostStreams, RecordsOnATerminalLeaveOneByOne) {
    WriteLog log;
    ReferenceHost::OutputChannel channel(std::make_unique<FakeDevice>(log, true));
    std::ostream out(&channel);
    auto writer = ReferenceHost::MakeJsonLinesWriter(out);
    const std::string first = "r1";
    const std::string second = "r2";
    writer->Write(StationNamed(first));
    writer->Write(StationNamed(second));
    ASSERT_EQ(log.writes.size(), 2u);
    EXPECT_NE(log.writes[0].find("\"r1\""), std::string::npos);
    EXPECT_NE(log.writes[1].find("\"r2\""), std::string::npos);
}

TEST(ReferenceHostProgress, TheLineFitsTheTerminalLosingTheLabelsStartFirst) {
    const std::string bar50 = "[###############               ]  50% ";
    const struct {
        const char* label;
        int columns;
        std::string line;
    } cases[] = {
        // label                 columns  line
        {"day.txt", 80, bar50 + "day.txt"},
        {"day.txt", 0, bar50 + "day.txt"},  // width unknown: 80
        {"a/long/folder/name/day.txt", 60, bar50 + "...older/name/day.txt"},
        {"folder/day.txt", 50, " 50% folder/day.txt"},  // the bar goes first
        {"folder/day.txt", 15, " 50% ...ay.txt"},
        {"\xD0\xA1\xD1\x8A\xD1\x91\xD0\xBC\xD0\xBA\xD0\xB0.txt", 15,
         " 50% ...\xD0\xBA\xD0\xB0.txt"},  // characters, not bytes
        {"day.txt", 6, " 50%"},
        {"day.txt", 5, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.label) + " in " + std::to_string(c.columns));
        const std::string line = ReferenceHost::ProgressLine(c.label, 50, c.columns);
        EXPECT_EQ(line, c.line);
    }
}

TEST(ReferenceHostProgress, RedrawsAtMostEveryTenthOfASecond) {
    std::ostringstream terminal;
    auto now = ReferenceHost::ProgressBar::Clock::time_point();
    ReferenceHost::ProgressBar bar(
        terminal, true, [] { return 80; }, [&now] { return now; });
    int draws = 0;
    auto count = [&] {
        const std::string text = terminal.str();
        draws = static_cast<int>(std::count(text.begin(), text.end(), '\r'));
    };
    // A file of 10,000 lines read in 50 ms, then another in 200 ms.
    for (int line = 0; line < 10000; ++line) {
        now += std::chrono::microseconds(5);
        bar.Show("a.txt", static_cast<float>(line) / 100.0f);
    }
    count();
    EXPECT_EQ(draws, 1);
    for (int line = 0; line < 10000; ++line) {
        now += std::chrono::microseconds(20);
        bar.Show("b.txt", static_cast<float>(line) / 100.0f);
    }
    count();
    EXPECT_EQ(draws, 3);
}

TEST(ReferenceHostProgress, ReadingIsDrawnAtOnceAndKeepsItsWordWhenCut) {
    std::ostringstream terminal;
    auto now = ReferenceHost::ProgressBar::Clock::time_point();
    ReferenceHost::ProgressBar bar(
        terminal, true, [] { return 80; }, [&now] { return now; });
    bar.Show("a.txt", 100.0f);
    now += std::chrono::milliseconds(1);
    bar.ShowReading("folder/b.txt");
    bar.ShowReading("folder/b.txt");
    EXPECT_EQ(terminal.str(),
              "\r[##############################] 100% a.txt"
              "\r[                              ]   0% reading folder/b.txt");
    EXPECT_EQ(ReferenceHost::ProgressLine("folder/b.txt", 0, 20, "reading "),
              "  0% reading ...txt");
    EXPECT_EQ(ReferenceHost::ProgressLine("folder/b.txt", 0, 10, "reading "), "  0% ...t");
}

TEST(ReferenceHostFileProblem, SaysWhyAFileDoesNotOpen) {
    const Testing::TempFile file("x");
    EXPECT_EQ(ReferenceHost::WhyFileDoesNotOpen(file.Path()), std::nullopt);
    EXPECT_EQ(ReferenceHost::WhyFileDoesNotOpen(Testing::MissingPath()), "no such file");
    EXPECT_EQ(ReferenceHost::WhyFileDoesNotOpen(file.Path() / "below"), "no such file");
    EXPECT_EQ(ReferenceHost::WhyFileDoesNotOpen(file.Path().parent_path()), "a folder, not a file");
    EXPECT_EQ(ReferenceHost::WhyFileDoesNotOpen("-"), "no such file");
}

}  // namespace

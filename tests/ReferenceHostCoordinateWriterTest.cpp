// The step between the import target and the point writers under
// --coordinates: records held back by backsight orientation keep their
// texts when the target's buffers move on, and come out in file order;
// ω and residuals read to the second.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tools/vr08-import/output/CoordinateWriter.h"

namespace {

using ReferenceHost::CoordinateWriter;
using ReferenceHost::DeliveredKind;
using ReferenceHost::Diagnostics;
using ReferenceHost::Operation;
using ReferenceHost::OrientationText;
using ReferenceHost::PointWriter;
using ReferenceHost::Record;
using ReferenceHost::RecordValues;
using ReferenceHost::WholeSecondsText;

TEST(ReferenceHostCoordinateWriter, WholeSecondsCarryAndKeepTheirSign) {
    struct Case {
        double degrees;
        const char* text;
    };
    const Case cases[] = {
        {0.0, "0\u00B000'00\""},
        {123.0 + 45.0 / 60 + 6.0 / 3600, "123\u00B045'06\""},
        {29.0 + 59.0 / 60 + 59.6 / 3600, "30\u00B000'00\""},  // 59.6" rounds into the minute
        {-4.14 / 3600, "-0\u00B000'04\""},
        {-0.4 / 3600, "0\u00B000'00\""},  // no sign on what rounds to nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(WholeSecondsText(c.degrees), c.text);
    }
    // An orientation a fraction of a second short of the full circle is
    // north, as a surveyor writes it; more than half a second short is not.
    EXPECT_EQ(OrientationText(360.0 - 0.2 / 3600), "0\u00B000'00\"");
    EXPECT_EQ(OrientationText(360.0 - 0.6 / 3600), "359\u00B059'59\"");
    EXPECT_EQ(OrientationText(30.0), "30\u00B000'00\"");
}

struct Written {
    std::string name;
    std::string point;
    std::string code;
    std::string stationPoint;
    bool placed = false;
};

class Recorder final : public PointWriter {
public:
    explicit Recorder(std::vector<Written>& written) : written_(written) {}
    void Write(const Record& record, const ReferenceHost::Survey::Reduced& reduced) override {
        written_.push_back({std::string(record.name), std::string(record.point.value_or("")),
                            std::string(record.code.value_or("")),
                            std::string(record.stationPoint.value_or("")), reduced.x.has_value()});
    }
    void Close() override {}

private:
    std::vector<Written>& written_;
};

// The target reuses its buffers from record to record: a record held back
// must not view them. The texts here live in one buffer written over for
// each record.
TEST(ReferenceHostCoordinateWriter, HeldRecordsKeepTheirTextsAndOrder) {
    std::vector<Written> written;
    std::ostringstream messages;
    Diagnostics diagnostics(messages, false);
    CoordinateWriter writer(std::make_unique<Recorder>(written), diagnostics, true);
    writer.ReadSubtypesWith([](int line) { return line == 2 ? '0' : '1'; });

    std::string name;
    std::string point;
    std::string code;
    std::string stationPoint;
    const auto feed = [&](int line, DeliveredKind kind, const char* text,
                          const RecordValues& values) {
        name = std::string("name ") + text;
        point = text;
        code = std::string("code ") + text;
        stationPoint = std::string("station of ") + text;
        Record record;
        record.file = "day.txt";
        record.line = line;
        record.kind = kind;
        record.name = name;
        record.point = point;
        record.code = code;
        record.stationPoint = stationPoint;
        record.values = values;
        writer.Write(record);
    };
    feed(1, DeliveredKind::Station, "1",
         {{Operation::StationValue, 1.5},
          {Operation::PointValueA, 1000.0},
          {Operation::PointValueB, 2000.0},
          {Operation::PointValueC, 100.0}});
    feed(2, DeliveredKind::Observation, "K",
         {{Operation::AngleA, 15.0}, {Operation::AngleB, 90.0}});
    feed(3, DeliveredKind::Observation, "10",
         {{Operation::ObservationValue, 1.3},
          {Operation::AngleA, 60.0},
          {Operation::AngleB, 90.0},
          {Operation::DistanceA, 50.0}});
    EXPECT_TRUE(written.empty());  // the station has not ended
    writer.Close();

    const std::vector<std::string> points = {"1", "K", "10"};
    ASSERT_EQ(written.size(), points.size());
    for (std::size_t index = 0; index < points.size(); ++index) {
        SCOPED_TRACE(points[index]);
        EXPECT_EQ(written[index].point, points[index]);
        EXPECT_EQ(written[index].name, "name " + points[index]);
        EXPECT_EQ(written[index].code, "code " + points[index]);
        EXPECT_EQ(written[index].stationPoint, "station of " + points[index]);
    }
    EXPECT_TRUE(written[2].placed);
    EXPECT_FALSE(written[1].placed);  // a direction only
    // K is no known point: the station falls back to read and says so.
    EXPECT_NE(messages.str().find("day.txt:1: warning: station 1 sights no point of known "
                                  "coordinates"),
              std::string::npos)
        << messages.str();
}

}  // namespace

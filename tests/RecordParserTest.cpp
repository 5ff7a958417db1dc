/*
 * Feeds text lines to CRecordParser over a recording host and compares the host's log with the
 * calls each record should cause. The third field steers a record: its characters choose station
 * or observation, the observation subtype, and the angle and distance converters, which stay in
 * force until a later record replaces them. The value fields further on pass through those
 * converters to the target. Releases are logged too, so a parser has to be gone before its log or
 * object balance is judged.
 */
#include "parser/RecordParser.h"
#include "tests/HostTest.h"

namespace {

using Testing::Calls;

constexpr std::int32_t kCodeStart = 19;

class RecordParserTest : public Testing::HostTest {
protected:
    // The host's calls for `lines` read by one parser, from its making to its end.
    Calls Parse(std::initializer_list<const wchar_t*> lines) {
        {
            // The inner scope ends the parser before the log is read, so the releases made as it
            // is destroyed are part of the result.
            CRecordParser parser(host, kCodeStart);
            for (const wchar_t* line : lines) parser.ParseLine(line);
            recognized = parser.IsRecognized();
        }
        return host.CallsWithoutConvert();
    }

    // Only what the target receives for the records' contents.
    Calls RecordCalls() const {
        return host.CallsOf({"BeginStation", "BeginObservation", "SetStationValue",
                             "SetPointValueA", "SetPointValueB", "SetPointValueC",
                             "SetObservationValue", "SetAngleA", "SetAngleB", "SetDistanceA",
                             "SetDistanceB", "SetDistanceC", "SetDate", "SetCode"});
    }

    bool recognized = false;
};

// The numbers after # run on over all objects the host hands out, so the first converters a record
// creates are angle#4 and distance#5.
const Calls kStart = {"GetConverterFactory -> factory#1", "CreateAngleConverter 1 -> angle#2",
                      "CreateDistanceConverter 0 -> distance#3"};

Calls Concat(std::initializer_list<Calls> parts) {
    Calls all;
    for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

TEST_F(RecordParserTest, MakesItsConvertersFirstAndReleasesThemLastToFirst) {
    EXPECT_EQ(Parse({L"no record here", L"A|B|C"}),
              Concat({kStart, {"Release distance#3", "Release angle#2", "Release factory#1"}}));
    EXPECT_FALSE(recognized);
}

// Both lines carry the same unit codes, yet each replaces both converters. A new one is created
// before the old one is released, and both are in place before BeginStation, so the record's own
// values already use them.
TEST_F(RecordParserTest, EachRecordThatNamesAUnitGetsANewConverterAndTheOldOneGoes) {
    EXPECT_EQ(
        Parse({L"S||00110|||||||", L"S||00110|||||||"}),
        Concat({kStart,
                {"CreateAngleConverter 3 -> angle#4", "Release angle#2",
                 "CreateDistanceConverter 0 -> distance#5", "Release distance#3", "BeginStation S",
                 "CreateAngleConverter 3 -> angle#6", "Release angle#4",
                 "CreateDistanceConverter 0 -> distance#7", "Release distance#5", "BeginStation S",
                 "Release distance#7", "Release angle#6", "Release factory#1"}}));
    EXPECT_TRUE(recognized);
}

// The third character of the code picks the angle converter (0, 1, 2 give kinds 1, 3, 4) and the
// fourth the distance converter. Each is judged by itself: in 2x1xx the fourth character leaves
// the distance converter alone while the 1 still makes angle kind 3.
TEST_F(RecordParserTest, UnitCodesChooseTheConverterKinds) {
    const struct {
        const wchar_t* typeCode;
        Calls unitCalls;
    } cases[] = {
        {L"20000", {"CreateAngleConverter 1", "CreateDistanceConverter 0"}},
        {L"20110", {"CreateAngleConverter 3", "CreateDistanceConverter 0"}},
        {L"20210", {"CreateAngleConverter 4", "CreateDistanceConverter 0"}},
        {L"20790", {}},  // other characters keep the current converters
        {L"2039x", {}},
        {L"2x1xx", {"CreateAngleConverter 3"}},
        {L"2xx1x", {"CreateDistanceConverter 0"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Testing::Utf8(c.typeCode));
        Testing::RecordingHost local;
        {
            CRecordParser parser(local, kCodeStart);
            // Drops the calls made by the constructor, leaving those the line causes.
            local.ClearCalls();
            parser.ParseLine(std::wstring(L"P||") + c.typeCode + L"||||||");
        }
        Calls unitCalls;
        for (const auto& call : local.CallsOf({"CreateAngleConverter", "CreateDistanceConverter"}))
            unitCalls.push_back(call.substr(0, call.find(" ->")));
        EXPECT_EQ(unitCalls, c.unitCalls);
        EXPECT_THAT(local.UnbalancedObjects(), testing::IsEmpty());
    }
}

// The host is asked for distance kind 0 either way, so the unit shows only in the values: fourth
// character 0 wraps the converter and 250 becomes 0.25, 5 keeps that wrapper and 4000 becomes 4,
// and 1 brings a plain converter that passes 7 unchanged.
TEST_F(RecordParserTest, MillimetreRecordsDivideByAThousandAndLaterRecordsKeepTheWrapper) {
    Parse({L"S||00000||250|1|2|3|", L"S||00050||4000||||", L"S||00010||7||||"});
    EXPECT_EQ(RecordCalls(),
              (Calls{"BeginStation S", "SetStationValue 0.25", "SetPointValueA 0.001",
                     "SetPointValueB 0.002", "SetPointValueC 0.003", "BeginStation S",
                     "SetStationValue 4", "BeginStation S", "SetStationValue 7"}));
}

TEST_F(RecordParserTest, ConvertersStartAfreshForEveryParser) {
    Parse({L"S||00110|||||||"});
    // Clearing the log does not restart the numbering: the first parser used 1 to 5 and the second
    // one's factory is 6, hence angle#7 and distance#8. The angle kind is 1 again, not the 3
    // chosen by the earlier record.
    host.ClearCalls();
    Parse({});
    EXPECT_EQ(
        host.CallsOf({"CreateAngleConverter", "CreateDistanceConverter"}),
        (Calls{"CreateAngleConverter 1 -> angle#7", "CreateDistanceConverter 0 -> distance#8"}));
}

// The name comes from the second field, or from the first when that is empty. A blank or refused
// value leaves out its own call without shifting the later ones, and the 99 after the fourth value
// is not used. In the last line the attribute text has 16 characters, short of position 19, so it
// yields a date but no code.
TEST_F(RecordParserTest, StationRecords) {
    const struct {
        const wchar_t* line;
        Calls calls;
    } cases[] = {
        {L"ALT|NAME|00010|  |1|2|3|4|99",
         {"BeginStation NAME", "SetStationValue 1", "SetPointValueA 2", "SetPointValueB 3",
          "SetPointValueC 4"}},
        {L"ALT||00010||1||3| |", {"BeginStation ALT", "SetStationValue 1", "SetPointValueB 3"}},
        {L"ALT||00010||1|bad|3|4|",
         {"BeginStation ALT", "SetStationValue 1", "SetPointValueB 3", "SetPointValueC 4"}},
        {L"S||00010|%01.02.2003 CODE|||||", {"BeginStation S", "SetDate 20030201"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Testing::Utf8(c.line));
        Testing::RecordingHost local;
        { CRecordParser(local, kCodeStart).ParseLine(c.line); }
        EXPECT_EQ(
            local.CallsOf({"BeginStation", "SetStationValue", "SetPointValueA", "SetPointValueB",
                           "SetPointValueC", "SetDate", "SetCode", "SetAngleA", "SetAngleB"}),
            c.calls);
        EXPECT_THAT(local.UnbalancedObjects(), testing::IsEmpty());
    }
}

// Fields count from zero, and each value in these lines equals its field number, so SetDistanceA 7
// shows where it was read. The second character of the code is the subtype: 0 reads two angles, 1
// adds a distance, 2 reads three point values, 3 reads two angles and three distances, and 4 or Z
// reads nothing past field 4.
TEST_F(RecordParserTest, ObservationSubtypesChooseWhatFieldsFiveToNineHold) {
    const struct {
        const wchar_t* line;
        Calls calls;
    } cases[] = {
        {L"A|P|20010||4|5|6|7|8|9",
         {"BeginObservation P", "SetObservationValue 4", "SetAngleA 5", "SetAngleB 6"}},
        {L"A|P|21010||4|5|6|7|8|9",
         {"BeginObservation P", "SetObservationValue 4", "SetAngleA 5", "SetAngleB 6",
          "SetDistanceA 7"}},
        {L"A|P|22010||4|5|6|7|8|9",
         {"BeginObservation P", "SetObservationValue 4", "SetPointValueA 5", "SetPointValueB 6",
          "SetPointValueC 7"}},
        {L"A|P|23010||4|5|6|7|8|9|10",
         {"BeginObservation P", "SetObservationValue 4", "SetAngleA 5", "SetAngleB 6",
          "SetDistanceA 7", "SetDistanceB 8", "SetDistanceC 9"}},
        // Nine fields only: field 9 is not there to be read.
        {L"A|P|23010||4|5|6|7|8",
         {"BeginObservation P", "SetObservationValue 4", "SetAngleA 5", "SetAngleB 6",
          "SetDistanceA 7", "SetDistanceB 8"}},
        {L"A|P|24010||4|5|6|7|8|9", {"BeginObservation P", "SetObservationValue 4"}},
        {L"A|P|2Z010||4|5|6|7|8|9", {"BeginObservation P", "SetObservationValue 4"}},
        {L"A||21010|||5|6|7|",
         {"BeginObservation A", "SetAngleA 5", "SetAngleB 6", "SetDistanceA 7"}},
        {L"A|P|21010||4||6|7|",
         {"BeginObservation P", "SetObservationValue 4", "SetAngleB 6", "SetDistanceA 7"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Testing::Utf8(c.line));
        Testing::RecordingHost local;
        { CRecordParser(local, kCodeStart).ParseLine(c.line); }
        EXPECT_EQ(local.CallsOf({"BeginObservation", "SetObservationValue", "SetAngleA",
                                 "SetAngleB", "SetDistanceA", "SetDistanceB", "SetDistanceC",
                                 "SetPointValueA", "SetPointValueB", "SetPointValueC"}),
                  c.calls);
        EXPECT_THAT(local.UnbalancedObjects(), testing::IsEmpty());
    }
}

// In an angle the degree sign becomes a point, and spaces and double quotes go, so 12° 30' 15"
// arrives as 12.30'15. A field holding just a quote is not blank and still reaches the converter,
// as empty text. Distances lose only the spaces at their ends.
TEST_F(RecordParserTest, AnglesAreNormalisedAndDistancesGoUnchanged) {
    Parse({L"A|P|23010|| 1\u00B02 |12\u00B0 30' 15\"|\"|3\u00B04|5\"|6 7"});
    EXPECT_EQ(host.CallsOf({"Convert"}),
              (Calls{"Convert distance#5 1\u00B02 -> false", "Convert angle#4 12.30'15 -> false",
                     "Convert angle#4  -> false", "Convert distance#5 3\u00B04 -> false",
                     "Convert distance#5 5\" -> false", "Convert distance#5 6 7 -> false"}));
}

TEST_F(RecordParserTest, ARefusedValueDropsOnlyThatValue) {
    host.angleScript = [](int, std::wstring_view text) -> std::optional<double> {
        return text == L"bad" ? std::nullopt : std::optional<double>(1.5);
    };
    Parse({L"A|P|21010||4|bad|6|7|"});
    EXPECT_EQ(RecordCalls(), (Calls{"BeginObservation P", "SetObservationValue 4", "SetAngleB 1.5",
                                    "SetDistanceA 7"}));
}

// Without a factory no converter is asked for, neither at the start nor for the unit codes; names
// and dates need none and still arrive.
TEST_F(RecordParserTest, ANullFactoryDeliversNoValuesButReadsEveryRecord) {
    host.returnNullFactory = true;
    EXPECT_EQ(Parse({L"S||00000|%01.02.2003|1|2|3|4|", L"A|P|23000||4|5|6|7|8|9"}),
              (Calls{"GetConverterFactory -> null", "BeginStation S", "SetDate 20030201",
                     "BeginObservation P"}));
    EXPECT_TRUE(recognized);
}

// The three pairs of null answers come from the constructor and from the two records. With no
// converter to give back, the factory is all that gets released.
TEST_F(RecordParserTest, NullConvertersDeliverNoValuesButReadEveryRecord) {
    host.returnNullConverters = true;
    EXPECT_EQ(Parse({L"S||00000|%01.02.2003|1|2|3|4|", L"A|P|23010||4|5|6|7|8|9"}),
              (Calls{"GetConverterFactory -> factory#1", "CreateAngleConverter 1 -> null",
                     "CreateDistanceConverter 0 -> null", "CreateAngleConverter 1 -> null",
                     "CreateDistanceConverter 0 -> null", "BeginStation S", "SetDate 20030201",
                     "CreateAngleConverter 1 -> null", "CreateDistanceConverter 0 -> null",
                     "BeginObservation P", "Release factory#1"}));
}

}  // namespace

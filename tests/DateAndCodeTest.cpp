/*
 * Checks which SetDate and SetCode calls the parser makes from a record's attribute field, and
 * that they follow the record's other values. Each test feeds lines to a CRecordParser working on
 * the recording host and compares the calls logged there. The parser sits in an inner scope, so it
 * is gone before the log is read and before TearDown checks the host's references.
 */
#include "parser/RecordParser.h"
#include "tests/HostTest.h"

namespace {

using Testing::Calls;

class DateAndCode : public Testing::HostTest {
protected:
    Calls Read(const std::wstring& attributes, std::int32_t codeStart) {
        host.ClearCalls();
        {
            CRecordParser parser(host, codeStart);
            // The attributes become the fourth field. The five bars after them bring the line to
            // nine fields, the number a record needs, and 00000 makes it a station.
            parser.ParseLine(L"ST||00000|" + attributes + L"|||||");
        }
        return host.CallsOf({"SetDate", "SetCode"});
    }
};

// Positions count from 1 in the trimmed field. In "%15.03.2012 ABCDEFG" the date with its percent
// sign fills 1 to 11 and the blank is 12, so 13 gives the whole code, 19 only the G, and 20 lies
// past the end.
TEST_F(DateAndCode, CutsTheDateAfterTheFirstPercentAndTheCodeAtItsPosition) {
    const struct {
        const wchar_t* attributes;
        std::int32_t codeStart;
        Calls calls;
    } cases[] = {
        {L"%15.03.2012", 19, {"SetDate 20120315"}},
        {L"%15.03.2012 ABCDEFG", 13, {"SetDate 20120315", "SetCode ABCDEFG"}},
        {L"%15.03.2012 ABCDEFG", 19, {"SetDate 20120315", "SetCode G"}},
        {L"%15.03.2012 ABCDEFG", 20, {"SetDate 20120315"}},
        {L"%15.03.12", 19, {"SetDate 120315"}},
        {L"%15.03.", 19, {"SetDate 0315"}},
        {L"ABC", 1, {"SetCode ABC"}},
        {L"X%01/02/2003", 2, {"SetDate 20030201", "SetCode %01/02/2003"}},
        {L"%01.02.2003%04.05.2006", 13, {"SetDate 20030201", "SetCode 04.05.2006"}},
        {L"", 19, {}},
        {L"%15.03.2012   AB",
         12,
         {"SetDate 20120315", "SetCode    AB"}},  // blanks before the code stay
        {L"\u00A0%15.03.2012\u00A0",
         1,
         {"SetDate 20120315", "SetCode %15.03.2012"}},  // trimmed first
        // Fewer than six characters after the '%': no date, the code still comes.
        {L"%15.03", 1, {"SetCode %15.03"}},
        {L"AB%", 2, {"SetCode B%"}},
        {L"%", 19, {}},
        // A position below 1 names no character: no code.
        {L"ABC", 0, {}},
        {L"%15.03.2012 ABC", -5, {"SetDate 20120315"}},
        {L"ABC", INT32_MIN, {}},
        {L"ABC", INT32_MAX, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Testing::Utf8(c.attributes) + " at " + std::to_string(c.codeStart));
        EXPECT_EQ(Read(c.attributes, c.codeStart), c.calls);
    }
}

TEST_F(DateAndCode, ComeAfterEveryValueOfTheRecord) {
    {
        CRecordParser parser(host, 1);
        // The values 1, 4, 5 and 6 arrive divided by 1000, the angles 2 and 3 unchanged.
        parser.ParseLine(L"P||23100|%01.02.2003|1|2|3|4|5|6");
    }
    const Calls calls =
        host.CallsOf({"BeginObservation", "SetObservationValue", "SetAngleA", "SetAngleB",
                      "SetDistanceA", "SetDistanceB", "SetDistanceC", "SetDate", "SetCode"});
    EXPECT_EQ(calls, (Calls{"BeginObservation P", "SetObservationValue 0.001", "SetAngleA 2",
                            "SetAngleB 3", "SetDistanceA 0.004", "SetDistanceB 0.005",
                            "SetDistanceC 0.006", "SetDate 20030201", "SetCode %01.02.2003"}));
}

}  // namespace

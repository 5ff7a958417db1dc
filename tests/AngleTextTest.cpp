/*
 * Runs NormalizeAngleText over a table of fields and compares each result with the expected text.
 */
#include <gtest/gtest.h>

#include "convert/AngleText.h"
#include "testsupport/RecordingHost.h"

namespace {

TEST(NormalizeAngleText, DropsSpacesAndQuotesAndTurnsDegreeSignsAndGravesIntoStops) {
    const struct {
        const wchar_t* field;
        const wchar_t* normalized;
    } cases[] = {
        {L"123\u00B045'30", L"123.45'30"},  // the apostrophe stays
        {L"12\u00B0 30' 15", L"12.30'15"},
        {L"45\u00B0", L"45."},
        {L"12.5", L"12.5"},
        {L"12\u00B034`56", L"12.34.56"},
        {L"30\u00B015'20\"", L"30.15'20"},
        {L"\"", L""},
        {L"1\t2\u00A03", L"1\t2\u00A03"},  // only U+0020 is removed
    };
    // One string serves all cases and starts non-empty, so a function that appended to it instead
    // of replacing it would fail at the first case.
    std::wstring normalized = L"stale";
    for (const auto& c : cases) {
        SCOPED_TRACE(Testing::Utf8(c.field));
        NormalizeAngleText(c.field, normalized);
        EXPECT_EQ(normalized, c.normalized);
    }
}

}  // namespace

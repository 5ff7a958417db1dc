// Angles as the user asks for them: degrees, minutes and seconds whose tenth
// of a second carries, and gon that give back what went in.

#include <gtest/gtest.h>

#include <string>

#include "tools/vr08-import/output/AngleUnits.h"

namespace {

TEST(ReferenceHostAngleUnits, SecondsRoundToTheTenthAndCarry) {
    struct Case {
        double degrees;
        const char* dms;
    };
    const Case cases[] = {
        // decimal degrees               D°MM'SS.s"
        {0.0, "0°00'00.0\""},
        {123.75833333333334, "123°45'30.0\""},
        {10.99999999, "11°00'00.0\""},  // 59.99996" is 60.0": a minute, then a degree
        {12.016666, "12°01'00.0\""},    // 59.9976" carries into the minutes
        {0.999986, "0°59'59.9\""},
        {-0.5, "-0°30'00.0\""},
        {-0.00001, "0°00'00.0\""},  // no sign on what rounds to nothing
        {359.9997222222222, "359°59'59.0\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.degrees);
        std::string text;
        ReferenceHost::AppendDms(text, c.degrees);
        EXPECT_EQ(text, c.dms);
    }
    std::string comma;
    ReferenceHost::AppendDms(comma, 45.5, ',');
    EXPECT_EQ(comma, "45°30'00,0\"");
}

TEST(ReferenceHostAngleUnits, GonGiveBackTheReadingWithoutTheDivisionsLastBit) {
    for (const double gon : {133.4567, 100.1235, 0.0001, 399.9999, -12.5})
        EXPECT_EQ(ReferenceHost::GonOf(gon * 0.9), gon) << gon;
}

}  // namespace

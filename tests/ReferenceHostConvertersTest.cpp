// The reference host's converters: which texts each kind reads, to what, and
// that everything else is refused and reported.

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "host/RefPtr.h"
#include "platform/Utf8.h"
#include "tools/vr08-import/module/ReferenceConverters.h"
#include "tools/vr08-import/module/ValueTexts.h"

namespace {

using ReferenceHost::ReadDecimalDegrees;
using ReferenceHost::ReadGonAsDegrees;
using ReferenceHost::ReadMetres;
using ReferenceHost::ReadSexagesimalDegrees;

// Checks the reading of distances and angles at two levels: the reader functions called directly,
// and the converters that a factory makes for a numbered kind. Angles come back in decimal degrees
// whatever unit they were written in. A refused text is an empty optional from a reader; from a
// converter it is false, with the text reported to the sink that the factory was given. Expected
// values built here from degrees, minutes and seconds are rounded several times, so the tables
// compare them with a small tolerance, while the tests of rounding use a single division and exact
// equality.
constexpr double Dms(double degrees, double minutes, double seconds) {
    return degrees + minutes / 60.0 + seconds / 3600.0;
}

struct TextCase {
    const wchar_t* text;
    std::optional<double> expected;  // none: refused
};

// Takes the reader as a function pointer so that one loop serves the four of them. A case that is
// read when it should be refused, or the reverse, ends this function through ASSERT_EQ: the rest
// of its table is skipped, but the calling test goes on to its next table.
void ExpectReads(std::optional<double> (*read)(std::wstring_view),
                 const std::vector<TextCase>& cases) {
    for (const auto& c : cases) {
        SCOPED_TRACE(Platform::ToUtf8(c.text));
        const std::optional<double> value = read(c.text);
        ASSERT_EQ(value.has_value(), c.expected.has_value());
        if (value) {
            EXPECT_DOUBLE_EQ(*value, *c.expected);
        }
    }
}

// A reading is one optional sign, digits, and at most one decimal mark with a digit on at least
// one side of it. Exponents are refused for their shape, whatever their size. The number of 21
// digits is beyond a 64-bit integer and must still be read.
TEST(ReferenceHostDistance, ReadsMetresWithEitherDecimalMarkAndRefusesTheRest) {
    ExpectReads(ReadMetres, {
                                // text        metres
                                {L"12.345", 12.345},
                                {L"12,345", 12.345},
                                {L"12", 12.0},
                                {L"12.", 12.0},
                                {L".5", 0.5},
                                {L"0", 0.0},
                                {L"-1.5", -1.5},
                                {L"+2,25", 2.25},
                                {L"007.10", 7.1},
                                {L"", std::nullopt},
                                {L"-", std::nullopt},
                                {L"+", std::nullopt},
                                {L".", std::nullopt},
                                {L",", std::nullopt},
                                {L"--1", std::nullopt},
                                {L"+-1", std::nullopt},
                                {L"1.2.3", std::nullopt},
                                {L"1,2.3", std::nullopt},
                                {L"1e3", std::nullopt},
                                {L"12 345", std::nullopt},
                                {L"1.5m", std::nullopt},
                                {L"0x10", std::nullopt},
                                {L"\u0661\u0662", std::nullopt},  // digits of another script
                                {L"123456789012345678901", 123456789012345678901.0},
                                {L"1e400", std::nullopt},
                                {L"inf", std::nullopt},
                                {L"nan", std::nullopt},
                            });
}

// Digits after the first stop are packed: two of minutes, two of seconds, then decimals of a
// second, so 123.45305 is 45 minutes and 30.5 seconds. Once an apostrophe or a second stop parts
// the fields, a single digit stands for itself: 123.5'3 is 5 minutes 3 seconds, whereas 123.3 is
// 30 minutes. The sign has to survive zero degrees, as in -0.3000.
TEST(ReferenceHostSexagesimal, ReadsEachWrittenFormInDecimalDegrees) {
    ExpectReads(ReadSexagesimalDegrees, {
                                            // text (as the module normalised it)   degrees
                                            {L"123", 123.0},
                                            {L"123.", 123.0},
                                            {L"123.30", 123.5},
                                            {L"123.3", 123.5},  // missing digits are zeros
                                            {L"123.4530", Dms(123, 45, 30)},
                                            {L"123.453", Dms(123, 45, 30)},
                                            {L"123.45305", Dms(123, 45, 30.5)},
                                            {L"0.0001", Dms(0, 0, 1)},
                                            {L"359.5959", Dms(359, 59, 59)},
                                            {L"123.45'30", Dms(123, 45, 30)},
                                            {L"123.45'30.5", Dms(123, 45, 30.5)},
                                            {L"123.5'3", Dms(123, 5, 3)},
                                            {L"123.45'", Dms(123, 45, 0)},
                                            {L"123.45.30", Dms(123, 45, 30)},
                                            {L"123.45.30.25", Dms(123, 45, 30.25)},
                                            {L"-0.3000", -0.5},
                                            {L"+10.30", 10.5},
                                        });
}

// Padding comes before the range check, which is why 123.7 fails as 70 minutes. Unlike a distance,
// an angle needs digits before the stop, and a separated field holds no more than two. A stray
// character is refused even behind a long run of digits.
TEST(ReferenceHostSexagesimal, RefusesMinutesOrSecondsOfSixtyAndAnyOtherShape) {
    ExpectReads(ReadSexagesimalDegrees, {
                                            {L"", std::nullopt},
                                            {L"-", std::nullopt},
                                            {L"123.60", std::nullopt},
                                            {L"123.6000", std::nullopt},
                                            {L"123.5960", std::nullopt},
                                            {L"123.7", std::nullopt},  // 70 minutes
                                            {L"123.45'60", std::nullopt},
                                            {L"123.60'00", std::nullopt},
                                            {L"123.45.60", std::nullopt},
                                            {L".5", std::nullopt},
                                            {L"123..", std::nullopt},
                                            {L"123.'30", std::nullopt},
                                            {L"123.123'00", std::nullopt},
                                            {L"123.45'300", std::nullopt},
                                            {L"123.45'30'", std::nullopt},
                                            {L"123.45'30.", std::nullopt},
                                            {L"123,30", std::nullopt},
                                            {L"123'45", std::nullopt},
                                            {L"12a", std::nullopt},
                                            {L"--1", std::nullopt},
                                            {L"1.1234567890123456789012x", std::nullopt},
                                        });
}

// A whole turn or more is no reading; spaces dropped by the module make
// "123 45 30" arrive as one large number of degrees.
TEST(ReferenceHostAngles, RefuseAWholeTurnOrMoreEitherWay) {
    ExpectReads(ReadSexagesimalDegrees, {
                                            {L"1234530", std::nullopt},
                                            {L"360", std::nullopt},
                                            {L"360.", std::nullopt},
                                            {L"360.00'00", std::nullopt},
                                            {L"-360", std::nullopt},
                                            {L"359.59.59.99", Dms(359, 59, 59.99)},
                                            {L"-359.5959", -Dms(359, 59, 59)},
                                            {L"18446744073709551615", std::nullopt},
                                        });
    // The turn here is 400 gon: 399.9999 gon is 359.99991 degrees and passes. The last text is
    // tiny but must not collapse to zero.
    ExpectReads(ReadGonAsDegrees, {
                                      {L"400", std::nullopt},
                                      {L"400.0000", std::nullopt},
                                      {L"-400", std::nullopt},
                                      {L"399.9999", 359.99991},
                                      {L"-399.9999", -359.99991},
                                      {L"0.00000000000000000001", 9e-21},
                                  });
    ExpectReads(ReadDecimalDegrees, {
                                        {L"360", std::nullopt},
                                        {L"360.0", std::nullopt},
                                        {L"-360", std::nullopt},
                                        {L"1234530", std::nullopt},
                                        {L"359.999999", 359.999999},
                                        {L"-359.999999", -359.999999},
                                    });
}

// Any number of digits, rounded once to the nearest double: an exact value
// written with many digits, and the texts one digit either side of a point
// halfway between two doubles (1 + 2^-53, which rounds to the even 1).
TEST(ReferenceHostConverters, ReadAnyNumberOfDigitsRoundedOnce) {
    // The next double after 1, which is 1 + 2^-52.
    const double above = std::nextafter(1.0, 2.0);
    // Exactly 1 + 2^-53 written out in full. One more digit 1 at its end puts the text past the
    // halfway point, so it must round up; a reader that stopped at a fixed number of digits would
    // miss that.
    const std::wstring half = L"1.00000000000000011102230246251565404236316680908203125";
    // The same point as an angle: 1° 0' 0.000000000000399680…" is 1 + 2^-53 degrees.
    const std::wstring halfAngle = L"1.00000000000000003996802888650563545525074005126953125";
    const struct {
        std::optional<double> (*read)(std::wstring_view);
        std::wstring text;
        double expected;
    } cases[] = {
        // reader                 text                                    exactly
        {ReadMetres, L"1.00000000000000000000", 1.0},
        {ReadMetres, L"0.000000000000000000000000000000000000000001", 1e-42},
        {ReadMetres, half, 1.0},
        {ReadMetres, half + L"1", above},
        {ReadDecimalDegrees, L"90.0000000000000000000000000", 90.0},
        {ReadDecimalDegrees, L"-" + half + L"1", -above},
        {ReadGonAsDegrees, L"100.00000000000000000000000", 90.0},
        {ReadGonAsDegrees, L"0.00000000000000000001", 9e-21},
        {ReadSexagesimalDegrees, L"123.45300000000000000000", 445530.0 / 3600.0},
        {ReadSexagesimalDegrees, L"0000000000000000000000123.4530", 445530.0 / 3600.0},
        {ReadSexagesimalDegrees, halfAngle, 1.0},
        {ReadSexagesimalDegrees, halfAngle + L"1", above},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Platform::ToUtf8(c.text));
        const std::optional<double> value = c.read(c.text);
        ASSERT_TRUE(value);
        // Exact equality is needed: EXPECT_DOUBLE_EQ allows four units in the last place and would
        // take 1 and its neighbour for the same number.
        EXPECT_EQ(*value, c.expected);
    }
}

// Read from the digits, not by splitting a double: 0.0001 is one second,
// where 0.0001 as a double holds a little more than a ten-thousandth.
TEST(ReferenceHostSexagesimal, DividesOnceSoTheResultIsTheNearestDouble) {
    EXPECT_EQ(*ReadSexagesimalDegrees(L"0.0001"), 1.0 / 3600.0);
    EXPECT_EQ(*ReadSexagesimalDegrees(L"123.4530"), 445530.0 / 3600.0);
    // 12°34'56.5" counted in tenths of a second: 432000 + 20400 + 565 = 452965, divided once by
    // the 36000 tenths in a degree.
    EXPECT_EQ(*ReadSexagesimalDegrees(L"12.34565"), 452965.0 / 36000.0);
}

// One gon is 0.9 degrees. The comma that a distance may have is refused here.
TEST(ReferenceHostGon, ReadsGonIntoDecimalDegrees) {
    ExpectReads(ReadGonAsDegrees, {
                                      // gon      degrees
                                      {L"100", 90.0},
                                      {L"123.4567", 111.11103},
                                      {L"-50", -45.0},
                                      {L"0.0001", 0.00009},
                                      {L"100.", 90.0},
                                      {L"", std::nullopt},
                                      {L"100,5", std::nullopt},
                                      {L"1e2", std::nullopt},
                                      {L"12.3.4", std::nullopt},
                                      {L"100g", std::nullopt},
                                      {L"+-100", std::nullopt},
                                  });
    // 1234567 times 9 is 11111103, and the four decimals and the factor of nine tenths make the
    // divisor 100000, so one division rounds once.
    EXPECT_EQ(*ReadGonAsDegrees(L"123.4567"), 11111103.0 / 100000.0);
}

// The text is a plain decimal fraction, so 45.5 is 45 and a half degrees; the sexagesimal reader
// would take its decimals as 50 minutes. A minute mark is therefore refused.
TEST(ReferenceHostDecimalDegrees, ReadsDecimalDegreesWithAStopOnly) {
    ExpectReads(ReadDecimalDegrees, {
                                        {L"45.5", 45.5},
                                        {L"45", 45.0},
                                        {L"-12.25", -12.25},
                                        {L"", std::nullopt},
                                        {L"45,5", std::nullopt},
                                        {L"45.5.", std::nullopt},  // a degree sign after decimals
                                        {L"45.30'", std::nullopt},
                                    });
}

// Records what the converters refuse.
struct RefusalLog final : ReferenceHost::RefusalSink {
    // The text is turned into a string at once, so the log does not depend on the caller's buffer.
    // An empty text leaves the line ending in a blank.
    void Refused(std::string_view converter, int kind, const wchar_t* text) override {
        lines.push_back(std::string(converter) + ' ' + std::to_string(kind) + ' ' +
                        Platform::ToUtf8(text));
    }
    std::vector<std::string> lines;
};

// The same 90.30 is 90.5 through angle kind 1 and 90.3 through kind 4, which shows that the kind
// chooses the reader.
TEST(ReferenceHostConverters, EachKindReadsItsOwnTextsAndReportsWhatItRefuses) {
    RefusalLog log;
    auto factory = ReferenceHost::MakeConverterFactory(log);
    const struct {
        bool angle = false;
        int kind = 0;
        const wchar_t* text = nullptr;
        std::optional<double> expected;
    } cases[] = {
        // angle  kind  text           result
        {false, 0, L"12,5", 12.5},    {false, 1, L"12.5", std::nullopt},  // no distance kind but 0
        {true, 1, L"90.30", 90.5},    {true, 3, L"100", 90.0},
        {true, 4, L"90.30", 90.3},    {true, 2, L"90", std::nullopt},  // no angle kind 2
        {true, 1, L"", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Platform::ToUtf8(c.text));
        // A value that no case here reads, so a write by a refused conversion would be noticed.
        double value = -1.0;
        bool converted = false;
        if (c.angle) {
            // Adopt takes over the reference that the factory call already gave, without adding
            // another.
            auto converter = Plugin::RefPtr<Plugin::IAngleConverter>::Adopt(
                factory->CreateAngleConverter(c.kind));
            // A kind that is not read still yields a converter; the refusal comes from Convert,
            // not from creation.
            ASSERT_TRUE(converter);
            converted = converter->Convert(c.text, &value);
        } else {
            auto converter = Plugin::RefPtr<Plugin::IDistanceConverter>::Adopt(
                factory->CreateDistanceConverter(c.kind));
            ASSERT_TRUE(converter);
            converted = converter->Convert(c.text, &value);
        }
        ASSERT_EQ(converted, c.expected.has_value());
        if (converted) {
            EXPECT_DOUBLE_EQ(value, *c.expected);
        } else {
            EXPECT_EQ(value, -1.0) << "a refusal leaves the result alone";
        }
    }
    // The refusals in table order; texts that were read leave no line.
    EXPECT_EQ(log.lines, (std::vector<std::string>{"distance 1 12.5", "angle 2 90", "angle 1 "}));
}

// A distance whose mark could part thousands is told with what was read, so
// that the target can tell a record in millimetres by what arrives; an angle
// never is.
TEST(ReferenceHostConverters, ADistanceWhoseMarkMayPartThousandsIsTold) {
    // A sink that asks to hear of such marks and keeps the readings it is told. Refused does
    // nothing because some of the texts below are meant to be refused, and the angle converter
    // refuses those with a comma as well.
    struct MarkLog final : ReferenceHost::RefusalSink {
        void Refused(std::string_view, int, const wchar_t*) override {}
        void ReadMarkLikeThousands(double reading) override { readings.push_back(reading); }
        bool HearsMarksLikeThousands() const override { return true; }
        std::vector<double> readings;
    } log;
    auto factory = ReferenceHost::MakeConverterFactory(log);
    auto distances =
        Plugin::RefPtr<Plugin::IDistanceConverter>::Adopt(factory->CreateDistanceConverter(0));
    // Kind 4 reads plain decimal degrees, so it accepts texts such as 12.500 that the distance
    // converter reports.
    auto angles = Plugin::RefPtr<Plugin::IAngleConverter>::Adopt(factory->CreateAngleConverter(4));
    // A mark is told when one to three digits, the first not zero, stand before it and exactly
    // three after it. So 10,300 is told, 0,250 is not because thousands are not written with a
    // leading zero, and 1234,567 is not because it has four digits in front.
    const struct {
        const wchar_t* text;
        bool told;
    } cases[] = {
        {L"1,300", true},     {L"12.500", true},  {L"-123,456", true}, {L"+1.000", true},
        {L"1234,567", false}, {L"1,3000", false}, {L"1,30", false},    {L",300", false},
        {L"1300", false},     {L"-,300", false},  {L"1,3,0", false},   {L"1.2e3", false},
        {L"0,250", false},    {L"-0.500", false}, {L"00,300", false},  {L"10,300", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Platform::ToUtf8(c.text));
        log.readings.clear();
        double value = 0.0;
        const bool read = distances->Convert(c.text, &value);
        // What is told is the converted result with its sign: -123,456 is reported as -123.456.
        EXPECT_EQ(log.readings,
                  read && c.told ? std::vector<double>{value} : std::vector<double>{});
        (void)angles->Convert(c.text, &value);
        // The log is not cleared after the distance, so its size must stay what that conversion
        // left.
        EXPECT_EQ(log.readings.size(), read && c.told ? 1u : 0u) << "an angle is never told";
    }
}

// The factory keeps one converter for each kind it reads and hands it out
// again; the caller's reference is still its own to give back, and the
// converter dies with the last of them, the factory's or the caller's.
TEST(ReferenceHostConverters, ConvertersComeWithOneReferenceForTheCaller) {
    RefusalLog log;
    auto factory = ReferenceHost::MakeConverterFactory(log);
    // Raw pointers here, so that each Release and its answer can be checked by hand.
    Plugin::IAngleConverter* converter = factory->CreateAngleConverter(1);
    Plugin::IAngleConverter* again = factory->CreateAngleConverter(1);
    EXPECT_EQ(again, converter) << "a kind the host reads is made once";
    // Three references were held, the factory's and two of the caller's; this leaves two, so
    // nothing is destroyed.
    EXPECT_FALSE(again->Release());
    Plugin::IAngleConverter* gon = factory->CreateAngleConverter(3);
    EXPECT_NE(gon, converter) << "each kind has its own";
    // The caller's only reference to this one, but the factory still keeps its own.
    EXPECT_FALSE(gon->Release());
    factory.Reset();
    double value = 0.0;
    EXPECT_TRUE(converter->Convert(L"90.30", &value))
        << "held by the caller, it outlives the factory";
    EXPECT_DOUBLE_EQ(value, 90.5);
    // With the factory gone this is the last reference, so Release reports the destruction.
    EXPECT_TRUE(converter->Release());

    // A kind the host does not read is not kept: nothing piles up however
    // many such kinds come.
    factory = ReferenceHost::MakeConverterFactory(log);
    Plugin::IDistanceConverter* refusing = factory->CreateDistanceConverter(7);
    // True at once, although the factory is still alive: the caller held the only reference.
    EXPECT_TRUE(refusing->Release());
}

}  // namespace

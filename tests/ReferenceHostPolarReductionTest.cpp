// The reduction to coordinates: which value lands where, the polar
// reduction on small figures worked by hand, why a record has no
// coordinates, and subtype 3's checks.

#include <gtest/gtest.h>

#include <optional>
#include <string_view>

#include "tools/vr08-import/survey/Interpretation.h"
#include "tools/vr08-import/survey/PolarReduction.h"

namespace {

using namespace ReferenceHost::Survey;

// Used where the expected figure is exact, such as 50.0 or 50.2. Figures typed to six decimals are
// compared within 1e-6 instead.
constexpr double kMetre = 1e-9;  // what the arithmetic may lose, in metres

// X and Y are plain doubles, so a station lacking one is built by resetting the field afterwards,
// as noY is below; only H and the instrument height can be left out here.
Reading StationAt(double x, double y, std::optional<double> h, std::optional<double> i) {
    Reading station;
    station.kind = RecordKind::Station;
    station.point = "1";
    station.stationX = x;
    station.stationY = y;
    station.stationH = h;
    station.instrumentHeight = i;
    return station;
}

// The kind stays at Reading's default. The two distances that subtype 3 checks stay unset too, so
// a test that needs them sets them on the result.
Reading Shot(Subtype subtype, std::optional<double> hz, std::optional<double> z,
             std::optional<double> s, std::optional<double> t) {
    Reading shot;
    shot.subtype = subtype;
    shot.point = "10";
    shot.direction = hz;
    shot.zenithAngle = z;
    shot.slopeDistance = s;
    shot.targetHeight = t;
    return shot;
}

// Each row delivers one value, 12.5, to a Reading that has only its kind and subtype, then
// compares all the fields kInterpretation lists. A value that lands in the wrong field, or in a
// second one as well, fails just as a lost one does.
TEST(ReferenceHostSurveyInterpretation, EachValueLandsWhereItsRecordSays) {
    struct Case {
        RecordKind kind;
        std::optional<Subtype> subtype;
        std::string_view operation;
        std::optional<double> Reading::*expected;  // null: the value has no meaning there
    };
    const Case cases[] = {
        {RecordKind::Station, std::nullopt, "SetPointValueA", &Reading::stationX},
        {RecordKind::Station, std::nullopt, "SetPointValueB", &Reading::stationY},
        {RecordKind::Station, std::nullopt, "SetPointValueC", &Reading::stationH},
        {RecordKind::Station, std::nullopt, "SetStationValue", &Reading::instrumentHeight},
        {RecordKind::Observation, Subtype::Point, "SetPointValueA", &Reading::pointX},
        {RecordKind::Observation, Subtype::Point, "SetPointValueC", &Reading::pointH},
        {RecordKind::Observation, Subtype::Point, "SetObservationValue", nullptr},
        {RecordKind::Observation, Subtype::Directions, "SetAngleA", &Reading::direction},
        {RecordKind::Observation, Subtype::Directions, "SetObservationValue", nullptr},
        {RecordKind::Observation, Subtype::Polar, "SetAngleB", &Reading::zenithAngle},
        {RecordKind::Observation, Subtype::Polar, "SetDistanceA", &Reading::slopeDistance},
        {RecordKind::Observation, Subtype::Polar, "SetObservationValue", &Reading::targetHeight},
        {RecordKind::Observation, Subtype::Checked, "SetDistanceB", &Reading::horizontalDistance},
        {RecordKind::Observation, Subtype::Checked, "SetDistanceC", &Reading::heightDifference},
        // An unknown subtype's values mean nothing, whatever delivers them.
        {RecordKind::Observation, std::nullopt, "SetAngleA", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.operation);
        Reading reading;
        reading.kind = c.kind;
        reading.subtype = c.subtype;
        Take(reading, c.operation, 12.5);
        Reading expected;
        expected.kind = c.kind;
        expected.subtype = c.subtype;
        // With a null member, expected keeps only its kind and subtype, so the loop below demands
        // that Take left the listed fields untouched.
        if (c.expected) expected.*(c.expected) = 12.5;
        for (const Meaning& meaning : kInterpretation)
            EXPECT_EQ(reading.*(meaning.value), expected.*(meaning.value)) << meaning.meaning;
    }
    // The subtype is read from its character: '3' is the checked one, and '4' is no subtype rather
    // than an error.
    EXPECT_EQ(SubtypeOf('3'), Subtype::Checked);
    EXPECT_EQ(SubtypeOf('4'), std::nullopt);
}

// Station 1 at X 1000, Y 2000, H 100.000, instrument height 1.500; target
// height 1.300. By hand:
//   Hz 60°, ω 30°, Z 90°, S 50:  A = 90°, D = 50 · sin 90° = 50,
//     x = 1000 + 50 · cos 90° = 1000,  y = 2000 + 50 · sin 90° = 2050,
//     h = 100 + 1.5 + 50 · cos 90° − 1.3 = 100.200
//   Hz 150°, ω 30°, Z 85°, S 100: A = 180°, D = 100 · sin 85° = 99.619470,
//     x = 1000 − 99.619470 = 900.380530,  y = 2000,
//     h = 100 + 1.5 + 100 · cos 85° − 1.3 = 100.2 + 8.715574 = 108.915574
TEST(ReferenceHostSurveyPolarReduction, ShotsGiveTheCoordinatesWorkedByHand) {
    struct Case {
        double hz, omega, z, s;
        double x, y, h;
    };
    // The fourth row by hand: A = 240° + 30° = 270° and D = 50 · sin 270° = −50, so y = 2000 +
    // (−50) · (−1) = 2050 and x stays 1000. This is the first row's point. In the last row A =
    // 450°, which is 90°, so the 10 m go wholly into y.
    const Case cases[] = {
        // Hz     ω     Z     S       x            y       h
        {60.0, 30.0, 90.0, 50.0, 1000.0, 2050.0, 100.2},
        {150.0, 30.0, 85.0, 100.0, 900.380530, 2000.0, 108.915574},
        // Read orientation: Hz is the azimuth. A = 315°: D·cos A = +, D·sin A = −.
        {315.0, 0.0, 90.0, 10.0, 1007.0710678, 1992.9289322, 100.2},
        // The second face, telescope plunged: Hz + 180°, 360° − Z. D comes
        // out negative and A turned half a circle, so the point is the same.
        {240.0, 30.0, 270.0, 50.0, 1000.0, 2050.0, 100.2},
        {330.0, 30.0, 275.0, 100.0, 900.380530, 2000.0, 108.915574},
        // A = Hz + ω past 360° is the same direction.
        {350.0, 100.0, 90.0, 10.0, 1000.0, 2010.0, 100.2},
    };
    // With the target height 1.3 passed below, instrument and target add 1.5 − 1.3 = 0.2 to H,
    // hence 100.2 wherever the sight is level.
    const Reading station = StationAt(1000.0, 2000.0, 100.0, 1.5);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hz);
        const Reduced reduced =
            ReduceObservation(Shot(Subtype::Polar, c.hz, c.z, c.s, 1.3), &station, c.omega);
        // The values are dereferenced next, and reading an empty optional is undefined, so the row
        // stops here if one is missing.
        ASSERT_TRUE(reduced.x && reduced.y && reduced.h);
        // The expected figures are rounded: 100 · sin 85° is 99.6194698, so x is 900.3805302
        // against the 900.380530 in the table. A tolerance of 1e-9 would fail on the rounding
        // alone.
        EXPECT_NEAR(*reduced.x, c.x, 1e-6);
        EXPECT_NEAR(*reduced.y, c.y, 1e-6);
        EXPECT_NEAR(*reduced.h, c.h, 1e-6);
        EXPECT_EQ(reduced.gap, std::nullopt);
    }
}

TEST(ReferenceHostSurveyPolarReduction, WhatCannotBeComputedSaysWhy) {
    // The complete station; the three after it each lack one value, so a gap can be traced to that
    // value.
    const Reading full = StationAt(1000.0, 2000.0, 100.0, 1.5);
    Reading noY = full;
    noY.stationY.reset();
    const Reading noH = StationAt(1000.0, 2000.0, std::nullopt, 1.5);
    const Reading noI = StationAt(1000.0, 2000.0, 100.0, std::nullopt);
    Reading point;
    point.subtype = Subtype::Point;
    point.pointX = 5.0;
    point.pointY = 6.0;
    Reading pointWithoutX = point;
    pointWithoutX.pointX.reset();
    // Shot takes a subtype by value and cannot leave it out, so the unknown one is made by
    // clearing it.
    Reading unknown = Shot(Subtype::Polar, 1.0, 90.0, 10.0, 1.3);
    unknown.subtype.reset();

    // The observation is held as a copy, the station as a pointer. The stations above must
    // therefore outlive the table, while point may still be changed after the table is built.
    struct Case {
        const char* what = nullptr;
        Reading observation;
        const Reading* station = nullptr;
        std::optional<Gap> gap;
        bool hasXY = false;
        bool hasH = false;
    };
    // A gap does not always mean no coordinates: the rows that lack only something for the height
    // still expect x and y. The subtype 0 row has no distance either, yet expects DirectionsOnly,
    // not MissingDistance.
    const Case cases[] = {
        {"no station above", Shot(Subtype::Polar, 1.0, 90.0, 10.0, 1.3), nullptr,
         Gap::NoStationAbove, false, false},
        {"station without Y", Shot(Subtype::Polar, 1.0, 90.0, 10.0, 1.3), &noY,
         Gap::StationWithoutXY, false, false},
        {"no Hz", Shot(Subtype::Polar, std::nullopt, 90.0, 10.0, 1.3), &full, Gap::MissingAngle,
         false, false},
        {"no Z", Shot(Subtype::Checked, 1.0, std::nullopt, 10.0, 1.3), &full, Gap::MissingAngle,
         false, false},
        {"no S", Shot(Subtype::Polar, 1.0, 90.0, std::nullopt, 1.3), &full, Gap::MissingDistance,
         false, false},
        {"subtype 0", Shot(Subtype::Directions, 1.0, 90.0, std::nullopt, 1.3), &full,
         Gap::DirectionsOnly, false, false},
        {"unknown subtype", unknown, &full, Gap::UnknownSubtype, false, false},
        {"station without H", Shot(Subtype::Polar, 1.0, 90.0, 10.0, 1.3), &noH, Gap::NoHeight, true,
         false},
        {"no i", Shot(Subtype::Polar, 1.0, 90.0, 10.0, 1.3), &noI, Gap::NoInstrumentHeight, true,
         false},
        {"no t", Shot(Subtype::Polar, 1.0, 90.0, 10.0, std::nullopt), &full, Gap::NoTargetHeight,
         true, false},
        // A point given by its coordinates needs no station.
        {"point without H", point, nullptr, Gap::NoHeight, true, false},
        {"point without X", pointWithoutX, &full, Gap::PointWithoutXY, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Only the presence of the results is checked, so the orientation can be 0 throughout.
        const Reduced reduced = ReduceObservation(c.observation, c.station, 0.0);
        EXPECT_EQ(reduced.gap, c.gap);
        EXPECT_EQ(reduced.x.has_value(), c.hasXY);
        EXPECT_EQ(reduced.y.has_value(), c.hasXY);
        EXPECT_EQ(reduced.h.has_value(), c.hasH);
    }
    // With its height set the point is complete. The orientation of 45° passed next must not turn
    // it: the coordinates are expected back exactly as given, with no station.
    point.pointH = 7.0;
    const Reduced given = ReduceObservation(point, nullptr, 45.0);
    EXPECT_EQ(given.x, 5.0);
    EXPECT_EQ(given.y, 6.0);
    EXPECT_EQ(given.h, 7.0);
    EXPECT_EQ(given.gap, std::nullopt);

    // A station is reduced by the same rule as a shot: without H it keeps x and y and reports the
    // gap.
    const Reduced station = ReduceStation(noH);
    EXPECT_EQ(station.x, 1000.0);
    EXPECT_EQ(station.y, 2000.0);
    EXPECT_EQ(station.gap, Gap::NoHeight);
    EXPECT_EQ(ReduceStation(noY).gap, Gap::StationWithoutXY);
    // noY still holds its X of 1000, but half a position is not given out, so x is empty as well.
    EXPECT_EQ(ReduceStation(noY).x, std::nullopt);
}

// S 100 at Z 60°: D = 86.602540, S·cos Z = 50; with i 1.5 and t 1.3 the
// marks differ by 50.2. The tolerance is 1 mm + 10 ppm of 100 m = 2 mm.
TEST(ReferenceHostSurveyPolarReduction, SubtypeThreeChecksItsDistancesAgainstSAndZ) {
    struct Case {
        const char* what = nullptr;
        std::optional<double> horizontal, difference;
        std::optional<double> horizontalComputed, differenceComputed;  // set: a mismatch
    };
    // The horizontal limit lies at 86.602540 + 0.002: 86.6045 is 1.96 mm off and passes, 86.6046
    // is 2.06 mm off and fails. A height difference may agree with either 50.0 or 50.2. When it
    // fits neither, the nearer is reported: 50.3 is 0.1 from 50.2 and 0.3 from 50.0. For 50.1,
    // midway between them, 50.0 is expected.
    const Case cases[] = {
        {"both agree", 86.6025, 50.0, std::nullopt, std::nullopt},
        {"within 2 mm", 86.6045, 50.0019, std::nullopt, std::nullopt},
        {"horizontal 2.1 mm off", 86.6046, std::nullopt, 86.602540, std::nullopt},
        {"between the marks", std::nullopt, 50.2, std::nullopt, std::nullopt},
        {"neither", std::nullopt, 50.1, std::nullopt, 50.0},
        {"nearer the marks", std::nullopt, 50.3, std::nullopt, 50.2},
        {"none given", std::nullopt, std::nullopt, std::nullopt, std::nullopt},
    };
    // At the origin with azimuth 0, x is D itself, and h = 10 + 1.5 + 50 − 1.3 = 60.2.
    const Reading station = StationAt(0.0, 0.0, 10.0, 1.5);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Reading shot = Shot(Subtype::Checked, 0.0, 60.0, 100.0, 1.3);
        shot.horizontalDistance = c.horizontal;
        shot.heightDifference = c.difference;
        const Reduced reduced = ReduceObservation(shot, &station, 0.0);
        // The coordinates come from S and Z whatever the checks say.
        ASSERT_TRUE(reduced.x && reduced.h);
        EXPECT_NEAR(*reduced.x, 86.602540, 1e-6);
        EXPECT_NEAR(*reduced.h, 60.2, 1e-9);
        // Presence must match both ways: a mismatch reported for an agreeing or absent distance
        // fails as much as one missed. It also guards the dereferences below.
        ASSERT_EQ(reduced.horizontalDistance.has_value(), c.horizontalComputed.has_value());
        if (c.horizontalComputed) {
            // The recorded value must come back unchanged, so it is compared exactly; only the
            // computed one gets a tolerance.
            EXPECT_EQ(reduced.horizontalDistance->recorded, c.horizontal);
            EXPECT_NEAR(reduced.horizontalDistance->computed, *c.horizontalComputed, 1e-6);
        }
        ASSERT_EQ(reduced.heightDifference.has_value(), c.differenceComputed.has_value());
        if (c.differenceComputed) {
            EXPECT_EQ(reduced.heightDifference->recorded, c.difference);
            EXPECT_NEAR(reduced.heightDifference->computed, *c.differenceComputed, kMetre);
        }
    }
    // Subtype 1 holds no such values; were they set, nothing checks them.
    Reading polar = Shot(Subtype::Polar, 0.0, 60.0, 100.0, 1.3);
    // 1.0 is far from the computed 86.6, so if subtype 1 were checked a mismatch would be certain
    // to show.
    polar.horizontalDistance = 1.0;
    EXPECT_EQ(ReduceObservation(polar, &station, 0.0).horizontalDistance, std::nullopt);
}

}  // namespace

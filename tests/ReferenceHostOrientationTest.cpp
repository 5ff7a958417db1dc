// Orientation on backsights: the mean on the circle, weighted by distance;
// which observations count as backsights; and the stream that holds a
// station's records until it ends.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "tools/vr08-import/survey/Angles.h"
#include "tools/vr08-import/survey/Orientation.h"
#include "tools/vr08-import/survey/ReductionStream.h"

namespace {

using namespace ReferenceHost::Survey;

// Checks how a station's ω, the angle added to a circle reading Hz to get an azimuth, is found
// from sights to known points and applied to its records. The helpers build readings by hand; the
// first two tests pass them straight to Orient with a KnownPoints table, and the others feed them
// to a ReductionStream whose output a Recorder keeps in order. In read mode a record comes out at
// once, while in backsight mode a station and its observations wait for the next station or the
// end of the file. Known points gathered in one file still serve the next, so the order of feeding
// matters.
constexpr double kArcSecond = 1.0 / 3600.0;

Reading Station(std::string point, double x, double y, double h, double i) {
    Reading station;
    station.kind = RecordKind::Station;
    station.point = std::move(point);
    station.stationX = x;
    station.stationY = y;
    station.stationH = h;
    station.instrumentHeight = i;
    return station;
}

// Gives a position without a height, which is enough for an azimuth and a distance in plan.
Reading GivenPoint(std::string point, double x, double y) {
    Reading given;
    given.subtype = Subtype::Point;
    given.point = std::move(point);
    given.pointX = x;
    given.pointY = y;
    return given;
}

// By default the sight is level (zenith angle 90°), so the slope distance is also the horizontal
// one, and a target as high as the instrument leaves the height unchanged.
Reading Shot(std::string point, Subtype subtype, double hz, double z = 90.0, double s = 10.0,
             double t = 1.5) {
    Reading shot;
    shot.subtype = subtype;
    shot.point = std::move(point);
    shot.direction = hz;
    shot.zenithAngle = z;
    shot.slopeDistance = s;
    shot.targetHeight = t;
    return shot;
}

TEST(ReferenceHostSurveyOrientation, OmegaIsTheDistanceWeightedMeanOnTheCircle) {
    struct Sight {
        double azimuth, distance, hz;  // azimuth − Hz is what the sight says ω is
    };
    struct Case {
        const char* what;
        std::vector<Sight> sights;
        double omega;
        // Each is azimuth − Hz − ω, in the order of the sights: 30° against a mean of
        // 29°59'55.858" leaves +4.142".
        std::vector<double> residuals;  // degrees
    };
    // Two backsights worked by hand: azimuth 45° at 141.421 m read at 15°
    // says 30°; azimuth 270° at 100 m read at 240°00'10" says 29°59'50". The
    // mean, weighted by distance: 30° − 100 · 10" / 241.421 = 29°59'55.858",
    // residuals +4.142" and −5.858".
    const Case cases[] = {
        {"one backsight", {{45.0, 141.42135623730951, 15.0}}, 30.0, {0.0}},
        {"worked by hand",
         {{45.0, 141.42135623730951, 15.0}, {270.0, 100.0, 240.0 + 10 * kArcSecond}},
         30.0 - 4.142135623730951 * kArcSecond,
         {4.142135623730951 * kArcSecond, -5.857864376269049 * kArcSecond}},
        // 350° and 10° average to 0°: their arithmetic mean, 180°, is the
        // opposite direction.
        {"across 0°", {{10.0, 100.0, 20.0}, {100.0, 100.0, 90.0}}, 0.0, {-10.0, 10.0}},
        {"across 0°, weighted",
         {{10.0, 100.0, 20.0}, {100.0, 300.0, 80.0}},
         12.630740212430059,
         {-22.63074021243006, 7.369259787569941}},
        // The far point pulls three times as hard as the near one.
        {"weighted",
         {{0.0, 100.0, 0.0}, {90.0, 300.0, 0.0}},
         71.56505117707799,
         {-71.56505117707799, 18.43494882292201}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Reading station = Station("1", 1000.0, 2000.0, 100.0, 1.5);
        KnownPoints known;
        std::vector<Reading> observations;
        for (const Sight& sight : c.sights) {
            // The name is taken before the push below, so the sights become A, B and so on, and
            // each finds its own known point.
            const std::string name(1, static_cast<char>('A' + observations.size()));
            const double a = Radians(sight.azimuth);
            // Azimuths turn from the x axis towards y, hence cosine for x and sine for y: 270° at
            // 100 m lands on (1000, 1900).
            known.Add(GivenPoint(name, 1000.0 + sight.distance * std::cos(a),
                                 2000.0 + sight.distance * std::sin(a)));
            observations.push_back(Shot(name, Subtype::Directions, sight.hz));
        }
        const StationOrientation orientation = Orient(station, observations, known);
        ASSERT_TRUE(orientation.omega);
        // A mean expected at 0° may come out a hair below 360°; Turn keeps that from counting as
        // an error of a whole circle.
        EXPECT_NEAR(Turn(*orientation.omega - c.omega), 0.0, 1e-4);
        EXPECT_GE(*orientation.omega, 0.0);
        EXPECT_LT(*orientation.omega, 360.0);
        ASSERT_EQ(orientation.backsights.size(), c.residuals.size());
        for (std::size_t index = 0; index < c.residuals.size(); ++index) {
            EXPECT_EQ(orientation.backsights[index].observation, index);
            EXPECT_NEAR(orientation.backsights[index].residual, c.residuals[index], 1e-4);
            // The weight is the distance between the coordinates, not the measured one: these
            // shots all carry the default slope distance of 10 m.
            EXPECT_NEAR(orientation.backsights[index].distance, c.sights[index].distance, 1e-9);
        }
    }
    // The worked case to a hundredth of a second.
    const Reading station = Station("1", 1000.0, 2000.0, 100.0, 1.5);
    KnownPoints known;
    // Whole coordinates replace the sines and cosines used above: from (1000, 2000) this point
    // lies at 45° and 141.421 m, the next at 270° and 100 m.
    known.Add(GivenPoint("2", 1100.0, 2100.0));
    known.Add(GivenPoint("3", 1000.0, 1900.0));
    const Reading sights[] = {Shot("2", Subtype::Polar, 15.0),
                              Shot("3", Subtype::Polar, 240.0 + 10 * kArcSecond)};
    const StationOrientation orientation = Orient(station, sights, known);
    ASSERT_TRUE(orientation.omega);
    // With 29° taken off, the rest in seconds is 3595.858. The tolerance of 0.01" is far tighter
    // than the 1e-4° (0.36") used in the loop.
    EXPECT_NEAR((*orientation.omega - 29.0) * 3600, 59 * 60 + 55.858, 0.01);
}

TEST(ReferenceHostSurveyOrientation, OnlyKnownPointsAtADistanceWithADirectionAreBacksights) {
    const Reading station = Station("1", 1000.0, 2000.0, 100.0, 1.5);
    KnownPoints known;
    // Puts the station's own point among the known ones; without this, its case below would only
    // repeat that of an unknown point.
    known.Add(station);
    // At distance zero there is neither an azimuth nor a weight, though the point is known.
    known.Add(GivenPoint("same place", 1000.0, 2000.0));
    known.Add(GivenPoint("north", 1100.0, 2000.0));
    known.Add(GivenPoint("south", 900.0, 2000.0));
    Reading noDirection = Shot("north", Subtype::Polar, 0.0);
    // An absent direction is not the same as a reading of 0°, which is a valid backsight.
    noDirection.direction.reset();
    struct Case {
        const char* what;
        std::vector<Reading> observations;
        std::size_t cancelled;  // backsights that pulled against each other
    };
    const Case cases[] = {
        {"an unknown point", {Shot("elsewhere", Subtype::Polar, 10.0)}, 0},
        {"the station's own point", {Shot("1", Subtype::Polar, 10.0)}, 0},
        {"a point on the station's mark", {Shot("same place", Subtype::Polar, 10.0)}, 0},
        {"no direction", {noDirection}, 0},
        // Equal weights half a circle apart: no mean to take.
        {"sights that cancel out",
         {Shot("north", Subtype::Directions, 0.0), Shot("south", Subtype::Directions, 0.0)},
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const StationOrientation orientation = Orient(station, c.observations, known);
        EXPECT_EQ(orientation.omega, std::nullopt);
        // Sights that cancel are not listed either; only the count in cancelled tells them from
        // having had no backsight at all.
        EXPECT_TRUE(orientation.backsights.empty());
        EXPECT_EQ(orientation.cancelled, c.cancelled);
    }
    // North is known and sighted with a direction, so the missing y alone must prevent an
    // orientation.
    Reading withoutY = station;
    withoutY.stationY.reset();
    EXPECT_EQ(Orient(withoutY, std::vector{Shot("north", Subtype::Polar, 0.0)}, known).omega,
              std::nullopt);
}

// What the stream handed on, in order.
struct Handed {
    std::string payload;
    Reduced reduced;
    bool isStation = false;
    std::optional<double> omega;  // a station's, under backsight orientation
    bool oriented = false;        // a station under backsight orientation
    // Set only for an observation that served as a backsight.
    std::optional<double> residual;
};

class Recorder final : public ReducedRecords<std::string> {
public:
    void Station(std::string& station, const Reduced& reduced,
                 const StationOrientation* orientation) override {
        // A null orientation means read mode, while a non-null one may still lack ω. Both leave
        // omega empty, so oriented records which it was.
        handed.push_back({station, reduced, true, orientation ? orientation->omega : std::nullopt,
                          orientation != nullptr, std::nullopt});
    }
    void Observation(std::string& observation, const Reduced& reduced,
                     const Backsight* backsight) override {
        handed.push_back({observation, reduced, false, std::nullopt, false,
                          backsight ? std::optional(backsight->residual) : std::nullopt});
    }
    std::vector<Handed> handed;
};

TEST(ReferenceHostSurveyOrientation, ReadOrientationHandsEachRecordOnAsItComes) {
    Recorder recorder;
    ReductionStream<std::string> stream(OrientationMode::Read, recorder);
    stream.Feed("station 1", Station("1", 1000.0, 2000.0, 100.0, 1.5));
    ASSERT_EQ(recorder.handed.size(), 1u);
    EXPECT_FALSE(recorder.handed[0].oriented);
    stream.Feed("shot 10", Shot("10", Subtype::Polar, 90.0, 90.0, 50.0, 1.5));
    ASSERT_EQ(recorder.handed.size(), 2u);
    // The reading itself serves as the azimuth here: 50 m at 90° adds 50 to the station's y of
    // 2000.
    EXPECT_NEAR(*recorder.handed[1].reduced.y, 2050.0, 1e-9);
    EXPECT_EQ(recorder.handed[1].residual, std::nullopt);
    // A new file has no station above its first observation.
    stream.EndFile();
    stream.Feed("shot 11", Shot("11", Subtype::Polar, 90.0));
    ASSERT_EQ(recorder.handed.size(), 3u);
    EXPECT_EQ(recorder.handed[2].reduced.gap, Gap::NoStationAbove);
}

// Station 1 at (1000, 2000) sights K, given above at (1100, 2100), at 15°:
// azimuth 45°, so ω = 30°; and station 2, which comes next at (1000, 2050),
// at 60°: azimuth 90°, ω = 30° again. Shot 11 at Hz 150° is then due south.
// Station 2 sights station 1 (azimuth 270°) at 200°: ω = 70°.
TEST(ReferenceHostSurveyOrientation, BacksightOrientationHoldsAStationUntilItEnds) {
    Recorder recorder;
    ReductionStream<std::string> stream(OrientationMode::Backsight, recorder);
    stream.Feed("point K", GivenPoint("K", 1100.0, 2100.0));
    ASSERT_EQ(recorder.handed.size(), 1u);  // no station to wait for
    stream.Feed("station 1", Station("1", 1000.0, 2000.0, 100.0, 1.5));
    stream.Feed("sight K", Shot("K", Subtype::Polar, 15.0, 90.0, 141.42135623730951, 1.5));
    // Point 2 is not known yet. The record of station 2 brings its coordinates and also ends
    // station 1, so they must be added before station 1 is oriented, or this sight would get no
    // residual.
    stream.Feed("sight 2", Shot("2", Subtype::Polar, 60.0, 90.0, 50.0, 1.5));
    stream.Feed("shot 11", Shot("11", Subtype::Polar, 150.0, 85.0, 100.0, 1.3));
    EXPECT_EQ(recorder.handed.size(), 1u);
    stream.Feed("station 2", Station("2", 1000.0, 2050.0, 100.0, 1.6));
    // Point K, station 1 and its three observations are out; station 2 is now the one held back.
    ASSERT_EQ(recorder.handed.size(), 5u);
    stream.Feed("sight 1", Shot("1", Subtype::Directions, 200.0));
    stream.Feed("shot 12", Shot("12", Subtype::Polar, 20.0, 90.0, 10.0, 1.6));
    EXPECT_EQ(recorder.handed.size(), 5u);
    stream.EndFile();
    // The known points are the run's: in the next file station 3 at (0, 0)
    // sights station 1 at 0°, whose azimuth is atan2(2000, 1000).
    stream.Feed("station 3", Station("3", 0.0, 0.0, 0.0, 1.5));
    stream.Feed("sight 1 again", Shot("1", Subtype::Directions, 0.0));
    // Ends station 3 and has no backsight of its own, so shot 13 falls back on its bare reading:
    // 10 m at 0° gives (15, 5).
    stream.Feed("station 4", Station("4", 5.0, 5.0, 0.0, 1.5));
    stream.Feed("shot 13", Shot("13", Subtype::Polar, 0.0, 90.0, 10.0, 1.5));
    stream.EndFile();

    struct Expected {
        const char* payload = nullptr;
        std::optional<double> omega;
        std::optional<double> residual;
        bool hasXY = false;
        double x = 0;
        double y = 0;
    };
    // Shot 11 has azimuth 150° + 30° = 180° and a level distance of 100 · sin 85° = 99.619 m, so x
    // = 900.381. Shot 12 has 20° + 70° = 90°, so y = 2050 + 10.
    const Expected expected[] = {
        {"point K", std::nullopt, std::nullopt, true, 1100.0, 2100.0},
        {"station 1", 30.0, std::nullopt, true, 1000.0, 2000.0},
        {"sight K", std::nullopt, 0.0, true, 1100.0, 2100.0},
        {"sight 2", std::nullopt, 0.0, true, 1000.0, 2050.0},
        {"shot 11", std::nullopt, std::nullopt, true, 900.3805302, 2000.0},
        {"station 2", 70.0, std::nullopt, true, 1000.0, 2050.0},
        {"sight 1", std::nullopt, 0.0, false, 0.0, 0.0},  // subtype 0: no coordinates
        {"shot 12", std::nullopt, std::nullopt, true, 1000.0, 2060.0},
        {"station 3", 63.43494882292201, std::nullopt, true, 0.0, 0.0},
        {"sight 1 again", std::nullopt, 0.0, false, 0.0, 0.0},
        {"station 4", std::nullopt, std::nullopt, true, 5.0, 5.0},
        {"shot 13", std::nullopt, std::nullopt, true, 15.0, 5.0},
    };
    ASSERT_EQ(recorder.handed.size(), std::size(expected));
    for (std::size_t index = 0; index < std::size(expected); ++index) {
        const Expected& e = expected[index];
        const Handed& handed = recorder.handed[index];
        SCOPED_TRACE(e.payload);
        EXPECT_EQ(handed.payload, e.payload);
        // Presence is compared first: value_or(0) below would otherwise let a missing ω pass for
        // one of 0°. The residuals need the same care, as those expected here are 0.
        ASSERT_EQ(handed.omega.has_value(), e.omega.has_value());
        EXPECT_NEAR(handed.omega.value_or(0), e.omega.value_or(0), 1e-9);
        ASSERT_EQ(handed.residual.has_value(), e.residual.has_value());
        EXPECT_NEAR(handed.residual.value_or(0), e.residual.value_or(0), 1e-3 * kArcSecond);
        ASSERT_EQ(handed.reduced.x.has_value(), e.hasXY);
        if (e.hasXY) {
            EXPECT_NEAR(*handed.reduced.x, e.x, 1e-6);
            EXPECT_NEAR(*handed.reduced.y, e.y, 1e-6);
        }
    }
    // A station without a backsight still says it was under backsight
    // orientation: that is the one to warn of.
    EXPECT_TRUE(recorder.handed[10].oriented);
    // Height of shot 11: 100 + 1.5 + 100 · cos 85° − 1.3 = 108.9156.
    EXPECT_NEAR(*recorder.handed[4].reduced.h, 108.915574, 1e-6);
    // Shot 12 is level, and its target height of 1.6 cancels station 2's instrument height.
    EXPECT_NEAR(*recorder.handed[7].reduced.h, 100.0, 1e-9);
    // A sight of directions alone still orients its station and gets a residual; the gap only says
    // why it has no coordinates.
    EXPECT_EQ(recorder.handed[6].reduced.gap, Gap::DirectionsOnly);
    EXPECT_EQ(recorder.handed[9].reduced.gap, Gap::DirectionsOnly);
}

}  // namespace

// Magnetic variation lookups and the local terrain model.
#include "navdb/Terrain.h"

#include "foundation/BlockAccess.h"
#include "foundation/GeoFunctions.h"
#include "navdb/CAirportManager.h"
#include "shm/GenericSimLayout.h"
#include "shm/SharedBlocks.h"

#include "AirportTestFile.h"
#include "support/GenericSimBuilder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// ---------------------------------------------------------------- magnetic variation

struct MagVarCase {
    // Shown through SCOPED_TRACE, so a failing row names itself in the test output.
    const char* what;
    double lat;
    double lon;
    double expected;
};

// The expected values spell out bilinear interpolation over a 10 degree grid. At 50 N 5 E the
// latitude lies on the grid, so only two longitude rows mix: -0.315 + 3.0 * 0.5 = 1.185. At 42.5 N
// 80 E only latitude mixes: 3.541 + 3.698 * 0.25 = 4.4655. Negative zero has to pick the same cell
// as positive zero, although the sign decides the quadrant elsewhere.
TEST(TerrainMagVar, GridPointsAndInterpolation)
{
    const MagVarCase cases[] = {
        {"origin", 0.0, 0.0, -5.146},
        {"origin, negative zero longitude", 0.0, -0.0, -5.146},
        {"origin, negative zero latitude", -0.0, 0.0, -5.146},
        {"half way between the 0 and 10 degree rows at 50 N", 50.0, 5.0, -0.315 + (2.685 + 0.315) * 0.5},
        {"grid point, north-east", 10.0, 80.0, -1.660},
        {"grid point, north-west", 80.0, -10.0, -10.515},
        {"grid point, south-west", -30.0, -20.0, -25.573},
        {"grid point, south-east", -80.0, 10.0, -31.156},
        {"centre of a cell: mean of its four corners", 15.0, 5.0,
         ((-2.398 + -0.820) / 2.0 + (-0.116 + 1.059) / 2.0) / 2.0},
        {"a quarter into a cell along latitude only", 42.5, 80.0, 3.541 + (7.239 - 3.541) * 0.25},
        {"a quarter into a cell along longitude only", 40.0, 2.5, 0.259 + (2.455 - 0.259) * 0.25},
    };
    // Variation lookups need neither a shared block nor loaded airports, so the default
    // constructor is enough.
    Terrain terrain;
    for (const MagVarCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_NEAR(terrain.GetMagVar(c.lat, c.lon), c.expected, 1e-12);
    }
}

TEST(TerrainMagVar, QuadrantEdgeCellsInterpolateAcrossTheSharedRow)
{
    Terrain terrain;
    // Just west of the prime meridian the western quadrant's row 0 and row 10 are used.
    EXPECT_NEAR(terrain.GetMagVar(50.0, -5.0), (-0.315 + -3.937) / 2.0, 1e-12);
    // Just south of the equator the southern quadrant's column 0 and column 10 are used.
    EXPECT_NEAR(terrain.GetMagVar(-5.0, 10.0), (-1.931 + -5.277) / 2.0, 1e-12);
    // Crossing the prime meridian or the equator does not jump.
    EXPECT_NEAR(terrain.GetMagVar(45.0, -1e-9), terrain.GetMagVar(45.0, 0.0), 1e-9);
    // An offset of 1e-9 degree moves the result by a tenth of the difference across the cell times
    // 1e-9, so this tolerance passes a normal slope but catches a wrong row or column.
    EXPECT_NEAR(terrain.GetMagVar(-1e-9, 33.0), terrain.GetMagVar(0.0, 33.0), 1e-9);
}

// The grid ends at 80 degrees in both hemispheres. Beyond that the value is held, neither
// extrapolated nor blended towards a pole, and the longitude still matters right up to 90.
TEST(TerrainMagVar, PolesHoldTheLastColumn)
{
    Terrain terrain;
    const double lons[] = {-175.0, -37.0, 0.0, 10.0, 123.4};
    for (double lon : lons) {
        SCOPED_TRACE(lon);
        const double at80 = terrain.GetMagVar(80.0, lon);
        EXPECT_DOUBLE_EQ(terrain.GetMagVar(85.0, lon), at80);
        EXPECT_DOUBLE_EQ(terrain.GetMagVar(90.0, lon), at80);
        EXPECT_DOUBLE_EQ(terrain.GetMagVar(-85.0, lon), terrain.GetMagVar(-80.0, lon));
        EXPECT_DOUBLE_EQ(terrain.GetMagVar(-90.0, lon), terrain.GetMagVar(-80.0, lon));
    }
}

// Between 170 E and 170 W the variation runs straight across the
// antimeridian from one 170 row to the other: 180 E and 180 W are one place.
TEST(TerrainMagVar, TheAntimeridianDoesNotJump)
{
    Terrain terrain;
    // Covers grid latitudes (0 and 40), latitudes between columns in both hemispheres, and 85,
    // where the held 80 degree value is the one being interpolated across the antimeridian.
    const double lats[] = {-63.0, -5.0, 0.0, 40.0, 45.0, 52.0, 72.0, 85.0};
    for (double lat : lats) {
        SCOPED_TRACE(lat);
        const double east = terrain.GetMagVar(lat, 170.0);
        const double west = terrain.GetMagVar(lat, -170.0);
        EXPECT_NEAR(terrain.GetMagVar(lat, 180.0), (east + west) / 2.0, 1e-9);
        EXPECT_NEAR(terrain.GetMagVar(lat, -180.0), (east + west) / 2.0, 1e-9);
        // The two points are 0.02 degree apart in a gap of 20 degrees, so they differ by a
        // thousandth of the gap's change: about 0.007 where the rows differ by 7 degrees.
        EXPECT_NEAR(terrain.GetMagVar(lat, 179.99), terrain.GetMagVar(lat, -179.99), 0.02);
        // The cell across the antimeridian is 20 degrees wide, twice the normal width. 175 E is 5
        // degrees into it, hence a quarter of the way and not half.
        EXPECT_NEAR(terrain.GetMagVar(lat, 175.0), east + (west - east) / 4.0, 1e-9);
        EXPECT_NEAR(terrain.GetMagVar(lat, -175.0), west + (east - west) / 4.0, 1e-9);
        // Either side of 170 it carries on from the grid's own rows.
        EXPECT_NEAR(terrain.GetMagVar(lat, 170.0 - 1e-9), east, 1e-6);
        EXPECT_NEAR(terrain.GetMagVar(lat, -170.0 + 1e-9), west, 1e-6);
        // Past 180 is 180.
        EXPECT_DOUBLE_EQ(terrain.GetMagVar(lat, 189.9), terrain.GetMagVar(lat, 180.0));
    }
    // Where the two 170 rows differ by some 7 degrees, as at 40 N and 52 N.
    EXPECT_GT(std::fabs(terrain.GetMagVar(40.0, 170.0) - terrain.GetMagVar(40.0, -170.0)), 5.0);
}

// Inputs are limited before they become table indexes. A latitude of 1e300 reads as the held 80 N
// value, and a longitude of -1e300 reads as 180 W.
TEST(TerrainMagVar, OutOfRangeInputsStayInsideTheGrid)
{
    Terrain terrain;
    EXPECT_DOUBLE_EQ(terrain.GetMagVar(1e300, -1e300), terrain.GetMagVar(80.0, -180.0));
    // Whatever a NaN gives, the lookup must stay inside the table (checked by the sanitizers).
    terrain.GetMagVar(std::nan(""), std::nan(""));
}

TEST(TerrainMagVar, TrueAndMagneticBearingsWrapAround)
{
    Terrain terrain;
    // Variation at 80 N 10 E is +4.984, at 30 S 20 W -25.573.
    EXPECT_NEAR(terrain.ToTrueBearing(358.0, 80.0, 10.0), 2.984, 1e-9);
    EXPECT_NEAR(terrain.ToTrueBearing(100.0, 80.0, 10.0), 104.984, 1e-9);
    EXPECT_NEAR(terrain.ToTrueBearing(20.0, -30.0, -20.0), 354.427, 1e-9);
    EXPECT_NEAR(terrain.ToMagneticBearing(2.0, 80.0, 10.0), 357.016, 1e-9);
    // Subtracting a negative variation runs past the top of the circle: 350 + 25.573 = 375.573,
    // which wraps to 15.573.
    EXPECT_NEAR(terrain.ToMagneticBearing(350.0, -30.0, -20.0), 15.573, 1e-9);
}

// ---------------------------------------------------------------- terrain model

constexpr double kFt = 3.280839895;
// About 0.1333 s per update, which is 7.5 updates per second; 400 s therefore takes 3000 updates.
constexpr double kFrame = 2.0 / 15.0;

// One row of the airport file that LoadAirports writes. The position of a row in the list becomes
// the airport's index in the nearest list.
struct TestAirport {
    const char* ident;
    double lat;
    double lon;
    // The file holds feet while the block carries metres, so expectations multiply by 0.3048: 500
    // ft is 152.4 m.
    double elevationFeet;
    const char* name;
};

// Each test writes inputs at offsets in a block, runs Update on a Terrain attached to that block,
// and reads the results back from the same block. The airport list does not belong to the fixture;
// it is shared by all managers, so tests must not run against one another's airports.
class TerrainModel : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Clearing both here and in TearDown keeps airports of an earlier test out of this one,
        // and leaves none for the tests that follow in the same process.
        CAirportManager::ClearDataBase();
        block_ = GenericSimBuilder::NewBlock();
    }

    void TearDown() override { CAirportManager::ClearDataBase(); }

    // Builds a data file in memory, writes it out and reads it through the real parser. The ASSERT
    // macros only leave this helper, not the calling test, so a failed load is reported here and
    // the test body still runs on.
    void LoadAirports(const std::vector<TestAirport>& airports)
    {
        std::string text = "header line\n;$Version$=1\n";
        for (const TestAirport& a : airports) {
            // A row has to fit in 255 characters: snprintf would cut a longer one and drop its
            // newline, joining it to the next row.
            char line[256];
            std::snprintf(line, sizeof line, "%s|%.6f|%.6f|%.1f|0.0|%s\n", a.ident, a.lat, a.lon, a.elevationFeet,
                          a.name);
            text += line;
        }
        TempDataFile file(text);
        // This manager dies at the end of the helper, but the airports it read remain for the
        // Terrain under test, because the database is common to all instances.
        CAirportManager manager;
        ASSERT_TRUE(manager.ReadDataBase(file.Path()));
        // A rejected row would shift the indexes the tests rely on, so the count is checked as
        // well as the result of the read.
        ASSERT_EQ(manager.GetCount(), static_cast<int>(airports.size()));
    }

    unsigned char* Raw() { return block_->raw; }
    // The offset alone does not tell the type; a caller must use this only for slots that hold a
    // double, and ReadAt or WriteAt with the proper type for the others.
    double D(std::size_t offset) { return ReadAt<double>(Raw(), offset); }
    void SetD(std::size_t offset, double v) { WriteAt<double>(Raw(), offset, v); }
    void SetByte(std::size_t offset, unsigned char v) { WriteAt<unsigned char>(Raw(), offset, v); }
    std::string Line(int k) { return std::string(TextAt(Raw(), DataScreenLineAt(k))); }

    // Model active through the override position.
    void OverridePosition(double lat, double lon)
    {
        // One of the two override flags is enough to activate the model and to make both
        // coordinates count, so the longitude flag stays clear.
        SetByte(kGsOverrideLatitudeFlag, 1);
        SetD(kGsOverrideLatitude, lat);
        SetD(kGsOverrideLongitude, lon);
    }

    // The airport sweep and the settling time advance by a fixed amount per update, whatever dt
    // is; dt reaches the terrain filter. A large dt therefore removes the filter's lag without
    // shortening the wait.
    void Run(Terrain& terrain, int frames, double dt = kFrame)
    {
        for (int i = 0; i < frames; ++i) {
            terrain.Update(dt);
        }
    }

    // A copy of one published slot. An empty slot has index -1, distance 1,000,000 m and bearing
    // 0.
    struct Entry {
        int index;
        double distance;
        double bearing;
    };
    Entry Nearest(int k)
    {
        // Slots lie one after another at a fixed stride, nearest first; k must stay below 10, the
        // length of the list checked here.
        const std::size_t at = kGsNearestAirports + kGsNearestAirportSize * k;
        return {ReadAt<int>(Raw(), at + kNearestAirportIndex), ReadAt<double>(Raw(), at + kNearestAirportDistance),
                ReadAt<double>(Raw(), at + kNearestAirportBearing)};
    }

    // Terrain works on this memory through a plain pointer, so the block must outlive every
    // Terrain attached to it.
    std::unique_ptr<GenericSimBlock> block_;
};

// A full sweep over the 20,000 slots takes 400 steps and is sorted on the next one.
constexpr int kSweepFrames = 401;
// Frames until 400 s have passed since the last reset.
constexpr int kSettleFrames = 3010;

// With no override set, a valid aircraft position does not start the model. The block still gets
// the default terrain, a height of 1000 - 93.75 = 906.25 m, and zeros for surface type and
// variation. Those two are seeded with 9 and 7.0 so that the zeros can only come from Update.
TEST_F(TerrainModel, DefaultsAndInactiveModel)
{
    Terrain terrain(block_.get());
    EXPECT_EQ(D(kGsTerrainElevation), 93.75);

    SetD(kGsAircraftAltitude, 1000.0);
    SetD(kGsLatitude, 43.6);
    SetD(kGsLongitude, 1.4);
    WriteAt<int>(Raw(), kGsSurfaceType, 9);
    SetD(kGsMagneticVariation, 7.0);
    terrain.Update(kFrame);
    EXPECT_EQ(D(kGsTerrainElevation), 93.75);
    EXPECT_EQ(D(kGsHeightAboveTerrain), 1000.0 - 93.75);
    EXPECT_EQ(ReadAt<int>(Raw(), kGsSurfaceType), 0);
    EXPECT_EQ(D(kGsMagneticVariation), 0.0);
    EXPECT_EQ(D(kGsExternalTerrain), 93.75); // the external terrain slot always carries the published terrain
}

TEST_F(TerrainModel, DefaultConstructedObjectIgnoresUpdate)
{
    Terrain terrain; // no block, no filters: the terrain model must not run
    terrain.Update(kFrame);
    EXPECT_NEAR(terrain.GetMagVar(0.0, 0.0), -5.146, 1e-12);
}

struct ResetCase {
    const char* what;
    double external;
    unsigned char source;
    double expected;
};

// A reset prefers the external terrain when it is at least -990. Otherwise terrain is the chosen
// altitude less the height above terrain: source byte 1 gives 1500 - 300 = 1200, and 0 gives 2500
// - 300 = 2200.
TEST_F(TerrainModel, ResetTakesExternalTerrainOrAltitudeLessHeight)
{
    const ResetCase cases[] = {
        {"valid external terrain", 250.0, 0, 250.0},
        {"external at the validity limit", -990.0, 1, -990.0},
        {"invalid external, altitude source A", -999.0, 1, 1500.0 - 300.0},
        {"invalid external, altitude source B", -999.0, 0, 2500.0 - 300.0},
    };
    for (const ResetCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Replacing the block is allowed here because the Terrain of the previous pass has already
        // gone out of scope.
        block_ = GenericSimBuilder::NewBlock();
        Terrain terrain(block_.get());
        SetD(kGsExternalTerrain, c.external);
        SetByte(kGsTerrainAltitudeSource, c.source);
        SetD(kGsAltitudeSourceA, 1500.0);
        SetD(kGsAltitudeSourceB, 2500.0);
        SetD(kGsHeightAboveTerrain, 300.0);
        SetByte(kGsTerrainResetRequest, 1);
        terrain.Update(kFrame);
        EXPECT_EQ(D(kGsTerrainElevation), c.expected);
        EXPECT_EQ(D(kGsExternalTerrain), c.expected);
    }
}

// Serving the request clears its flag, and the same update publishes zero variation in place of
// the seeded 5.0, although the override keeps the model active.
TEST_F(TerrainModel, SetTerrainRequestIsServedOnceAndHeld)
{
    Terrain terrain(block_.get());
    OverridePosition(40.0, 0.0);
    SetD(kGsMagneticVariation, 5.0);
    SetByte(kGsSetTerrainRequest, 1);
    SetD(kGsRequestedTerrain, 123.0);
    terrain.Update(kFrame);
    EXPECT_EQ(ReadAt<unsigned char>(Raw(), kGsSetTerrainRequest), 0);
    EXPECT_EQ(D(kGsMagneticVariation), 0.0);

    // Until the settling time has passed the served value stays the terrain.
    Run(terrain, 5);
    EXPECT_EQ(D(kGsTerrainElevation), 123.0);
    // 32 in this slot makes Update draw the terrain page. The held value appears there in metres,
    // unlike the ground altitude on the same page, which is in feet.
    WriteAt<short>(Raw(), kGsDataScreenCounter, 32);
    terrain.Update(kFrame);
    EXPECT_EQ(Line(7), "HELD GND TGT ... 123.00");
}

// The variation filter takes a fixed 0.1 s step even though Update is given about 0.133 s: the
// first step yields 0.259 * 0.1 / 5 = 0.00518.
TEST_F(TerrainModel, ActiveModelPublishesFilteredVariationAndSurfaceType)
{
    Terrain terrain(block_.get());
    OverridePosition(40.0, 0.0); // grid point: +0.259
    SetD(kGsLatitude, -30.0);  // the aircraft position is ignored while overridden
    SetD(kGsLongitude, -20.0);
    terrain.Update(kFrame);
    // First-order lag, 5 s, stepped by 0.1 s from 0.
    EXPECT_NEAR(D(kGsMagneticVariation), 0.259 * 0.1 / 5.0, 1e-12);
    EXPECT_EQ(ReadAt<int>(Raw(), kGsSurfaceType), 10);
    // Each step closes 2 percent of the gap, so after 2000 steps the remainder, 0.98 to the power
    // of 2000, is far below the tolerance.
    Run(terrain, 2000);
    EXPECT_NEAR(D(kGsMagneticVariation), 0.259, 1e-9);

    // The second override flag alone also activates the model; the latitude is limited.
    SetByte(kGsOverrideLatitudeFlag, 0);
    SetByte(kGsOverrideLongitudeFlag, 1);
    // 95 is limited to 89.9, which lies in the band where the 80 N value is held.
    SetD(kGsOverrideLatitude, 95.0);
    SetD(kGsOverrideLongitude, 10.0);
    Run(terrain, 3000);
    EXPECT_NEAR(D(kGsMagneticVariation), terrain.GetMagVar(89.9, 10.0), 1e-9);

    // With both flags clear the variation drops to zero in a single update; it does not decay
    // through the filter.
    SetByte(kGsOverrideLongitudeFlag, 0);
    terrain.Update(kFrame);
    EXPECT_EQ(D(kGsMagneticVariation), 0.0);
}

// The settling clock counts about 0.1333 s per update whatever step is passed: 2990 updates make
// 398.7 s and leave the terrain alone, 3010 make 401.3 s and release it.
TEST_F(TerrainModel, NothingChangesBeforeTheSettlingTime)
{
    LoadAirports({{"TSTA", 40.1, 0.0, 2000.0, "Test Alpha"}});
    Terrain terrain(block_.get());
    OverridePosition(40.0, 0.0);
    Run(terrain, 2990, 30.0);
    EXPECT_EQ(D(kGsTerrainElevation), 93.75);
    Run(terrain, 20, 30.0);
    EXPECT_NEAR(D(kGsTerrainElevation), 2000.0 * 0.3048, 1e-9);
}

// The airports are loaded out of distance order on purpose, so that the index (load order) and the
// rank (distance) cannot be confused: Charlie is slot 0 but ranks third.
TEST_F(TerrainModel, SweepPublishesNearestListAndIdent)
{
    LoadAirports({
        {"TSTC", 41.0, 0.0, 3000.0, "Test Charlie"},
        {"TSTA", 40.1, 0.0, 500.0, "Test Alpha"},
        {"TSTB", 40.3, 0.0, 1000.0, "Test Bravo"},
    });
    Terrain terrain(block_.get());
    OverridePosition(40.0, 0.0);
    // 400 updates visit 50 slots each and cover the table, but sorting and publishing wait for
    // update 401.
    Run(terrain, kSweepFrames - 1);
    EXPECT_EQ(std::string(TextAt(Raw(), kGsNearestAirportIdent)), "TSTC"); // slot 0 until a sweep completes
    terrain.Update(kFrame);

    const int expectedOrder[] = {1, 2, 0};
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(Nearest(k).index, expectedOrder[k]);
    }
    // GeoPosition takes longitude first, then latitude; this is 40 N on the prime meridian.
    const GeoPosition here{0.0, 40.0};
    const GeoPosition a{0.0, 40.1};
    EXPECT_DOUBLE_EQ(Nearest(0).distance, GreatCircleDistanceMetres(&here, &a));
    EXPECT_LT(Nearest(0).distance, Nearest(1).distance);
    EXPECT_LT(Nearest(1).distance, Nearest(2).distance);
    // Three airports fill three places. The rest must carry the empty marks, not remains of the
    // work list.
    for (int k = 3; k < 10; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(Nearest(k).index, -1);
        EXPECT_EQ(Nearest(k).distance, 1000000.0);
        EXPECT_EQ(Nearest(k).bearing, 0.0);
    }
    EXPECT_EQ(std::string(TextAt(Raw(), kGsNearestAirportIdent)), "TSTA");
}

// Only the three nearest count. Delta is fourth, and its 9000 ft would lift the result clearly if
// it were weighed too.
TEST_F(TerrainModel, WeighsTheThreeNearestAirports)
{
    LoadAirports({
        {"TSTA", 40.2, 0.0, 500.0, "Test Alpha"},
        {"TSTB", 40.5, 0.0, 1000.0, "Test Bravo"},
        {"TSTC", 41.0, 0.0, 3000.0, "Test Charlie"},
        {"TSTD", 41.5, 0.0, 9000.0, "Test Delta"},
    });
    Terrain terrain(block_.get());
    OverridePosition(40.0, 0.0);
    // Height above terrain is derived from this altitude and the new terrain: 2000 - 430.0245 =
    // 1569.9755 m.
    SetD(kGsAircraftAltitude, 2000.0);
    // A step above the filter's time constant passes the estimate straight through.
    Run(terrain, kSettleFrames, 30.0);

    // Along the meridian: 0.2, 0.5 and 1.0 degrees are 22,263.898, 55,659.745
    // and 111,319.491 m, weighing 0.995284, 0.925721 and 0.809782 (sum
    // 2.730787) on 152.4, 304.8 and 914.4 m: 430.0245 m.
    const double distances[] = {22263.898, 55659.745, 111319.491};
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(Nearest(k).index, k);
        EXPECT_NEAR(Nearest(k).distance, distances[k], 0.001) << k;
    }
    EXPECT_NEAR(D(kGsTerrainElevation), 430.024535, 1e-6);
    EXPECT_NEAR(D(kGsHeightAboveTerrain), 2000.0 - 430.024535, 1e-6);
    EXPECT_NEAR(D(kGsNearestAirportElevation), 152.4, 1e-9);
}

TEST_F(TerrainModel, CloseToAnAirportItsOwnElevationIsUsed)
{
    LoadAirports({
        {"TSTA", 40.1, 0.0, 500.0, "Test Alpha"},
        {"TSTB", 40.3, 0.0, 9000.0, "Test Bravo"},
    });
    Terrain terrain(block_.get());
    OverridePosition(40.0, 0.0);
    Run(terrain, kSettleFrames, 30.0);
    EXPECT_NEAR(D(kGsTerrainElevation), 500.0 * 0.3048, 1e-9);
}

// At the normal step the filter, with a time constant of 25 s, has had only a few updates since
// settling and is still on its way. A step of 0.5 s then closes 0.5 / 25, or 2 percent, of the
// remaining gap.
TEST_F(TerrainModel, FilterFollowsTheEstimateWithTheCallersStep)
{
    LoadAirports({{"TSTA", 40.1, 0.0, 500.0, "Test Alpha"}});
    Terrain terrain(block_.get());
    OverridePosition(40.0, 0.0);
    Run(terrain, kSettleFrames);
    const double before = D(kGsTerrainElevation);
    // Both bounds matter: if the filter had not moved yet or had already arrived, the step check
    // below would prove little.
    ASSERT_GT(before, 93.75);
    ASSERT_LT(before, 500.0 * 0.3048);
    terrain.Update(0.5);
    EXPECT_NEAR(D(kGsTerrainElevation), before + (500.0 * 0.3048 - before) * 0.5 / 25.0, 1e-9);
}

// Slots past those a sweep found must not be weighed as airports: before the mend the empty
// tail of the manager's list (index 0, 0 m) pulled the estimate to the airport in slot 0.
TEST_F(TerrainModel, AirportsTheSweepDidNotFindAreNotWeighed)
{
    // The far airport is put first so that it owns slot 0, the index an unfilled list entry would
    // have by default.
    LoadAirports({
        {"FARX", 10.0, 100.0, 9000.0, "Far Away"},
        {"TSTA", 40.2, 0.0, 500.0, "Test Alpha"},
    });
    Terrain terrain(block_.get());
    OverridePosition(40.0, 0.0);
    Run(terrain, kSettleFrames, 30.0);

    EXPECT_EQ(Nearest(0).index, 1);
    EXPECT_EQ(Nearest(1).index, -1);
    EXPECT_EQ(Nearest(2).index, -1);
    // 22,263.898 m weighs 0.995284; each empty slot counts as 500 km, weight
    // 0.00016: 152.4 m x 0.995284 / 0.995604 = 152.351017 m.
    EXPECT_NEAR(Nearest(0).distance, 22263.898, 0.001);
    EXPECT_NEAR(D(kGsTerrainElevation), 152.351017, 1e-6);
}

TEST_F(TerrainModel, NoAirportInRangeGivesSeaLevelNotSlotZero)
{
    LoadAirports({{"FARX", 10.0, 100.0, 9000.0, "Far Away"}});
    Terrain terrain(block_.get());
    OverridePosition(40.0, -30.0);
    Run(terrain, kSettleFrames, 30.0);
    for (int k = 0; k < 10; ++k) {
        EXPECT_EQ(Nearest(k).index, -1);
    }
    EXPECT_EQ(D(kGsTerrainElevation), 0.0);
    EXPECT_EQ(D(kGsNearestAirportElevation), 0.0);
}

// A change in the counter, not the value itself, marks the external terrain as live. Losing it
// returns the model to the airport estimate.
TEST_F(TerrainModel, ExternalTerrainIsFollowedAndDroppedAfterFiftyQuietUpdates)
{
    LoadAirports({{"TSTA", 40.5, 0.0, 500.0, "Test Alpha"}});
    Terrain terrain(block_.get());
    OverridePosition(40.0, 0.0);
    Run(terrain, kSettleFrames, 30.0);
    // 55,659.745 m weighs 0.925721 against two empty slots of 0.00016.
    const double airportBased = D(kGsTerrainElevation);
    ASSERT_NEAR(airportBased, 152.347337, 1e-6);

    // The value goes in before the counter, so that it is already in place when the update notices
    // the change.
    WriteAt<int>(Raw(), kGsExternalTerrainValue, 2000);
    WriteAt<int>(Raw(), kGsExternalTerrainCounter, 1);
    terrain.Update(30.0); // sees the counter move: in use from the next update
    EXPECT_EQ(ReadAt<unsigned char>(Raw(), kGsExternalTerrainInUse), 1);
    EXPECT_NEAR(D(kGsTerrainElevation), 152.347337, 1e-6);
    terrain.Update(30.0);
    // Towards the external 2,000 m by the terrain / 500 (0.304695 m), within 0.25..5 m.
    EXPECT_NEAR(D(kGsTerrainElevation), 152.652032, 1e-6);

    // The counter stays put: 49 more updates keep the external model in use, the 50th drops it.
    Run(terrain, 48, 30.0);
    EXPECT_EQ(ReadAt<unsigned char>(Raw(), kGsExternalTerrainInUse), 1);
    terrain.Update(30.0);
    EXPECT_EQ(ReadAt<unsigned char>(Raw(), kGsExternalTerrainInUse), 0);
    // The flag falls at the end of the previous update, so the terrain is back on the airport
    // estimate only after this one.
    terrain.Update(30.0);
    EXPECT_NEAR(D(kGsTerrainElevation), airportBased, 1e-9);
}

// Close to an airport the target changes but the approach stays gradual: the terrain climbs from
// 100 m towards 152.4 m in small steps, even with a 30 s update.
TEST_F(TerrainModel, ExternalTargetIsTheAirportWhenVeryClose)
{
    LoadAirports({{"TSTA", 40.02, 0.0, 500.0, "Test Alpha"}}); // 2.2 km away
    Terrain terrain(block_.get());
    OverridePosition(40.0, 0.0);
    SetD(kGsExternalTerrain, 100.0);
    // The reset gives the climb a known start. The request is cleared again below so that later
    // updates are ordinary ones.
    SetByte(kGsTerrainResetRequest, 1);
    terrain.Update(30.0);
    SetByte(kGsTerrainResetRequest, 0);
    ASSERT_EQ(D(kGsTerrainElevation), 100.0);

    // The host's terrain is live throughout, but so close to the airport its elevation wins.
    WriteAt<int>(Raw(), kGsExternalTerrainValue, 2000);
    for (int i = 1; i <= kSettleFrames; ++i) {
        // A new counter value on every update keeps the external terrain from being dropped after
        // fifty quiet ones.
        WriteAt<int>(Raw(), kGsExternalTerrainCounter, i);
        terrain.Update(30.0);
    }
    const double partWay = D(kGsTerrainElevation);
    EXPECT_GT(partWay, 100.0);
    EXPECT_LT(partWay, 500.0 * 0.3048);
    // The gap is at most 52.4 m; with steps of no less than 0.25 m it closes within 210 updates,
    // so 300 leave a margin. The counter carries on from the first loop, so it never repeats a
    // value.
    for (int i = 1; i <= 300; ++i) {
        WriteAt<int>(Raw(), kGsExternalTerrainCounter, kSettleFrames + i);
        terrain.Update(30.0);
    }
    EXPECT_NEAR(D(kGsTerrainElevation), 500.0 * 0.3048, 1e-9);
}

TEST_F(TerrainModel, NearestAirportElevationAndSelection)
{
    LoadAirports({
        {"TSTA", 40.1, 0.0, 500.0, "Test Alpha"},
        {"TSTB", 40.3, 0.0, 1000.0, "Test Bravo"},
    });
    // No block is attached: this query runs on its own, and each call advances the sweep by one
    // step, so a full sweep takes as many calls as it would updates.
    Terrain terrain;
    double feet = 0.0;
    for (int i = 0; i < kSweepFrames; ++i) {
        feet = terrain.GetNearestAirportElevation(40.0, 0.0);
    }
    // The result is in feet, as in the data file, not in the metres used in the block.
    EXPECT_EQ(feet, 500.0);
    // Part of an ident is enough to select an airport, and the selection then takes precedence
    // over the nearest one at once.
    terrain.SelectAirport("STB");
    EXPECT_EQ(terrain.GetNearestAirportElevation(40.0, 0.0), 1000.0);
}

// ---------------------------------------------------------------- diagnostic pages

void ExpectLinesBounded(const unsigned char* raw)
{
    // A line has 24 bytes including its terminator. strnlen stops at 24, so a line without a
    // terminator is reported as too long instead of running into the next one.
    for (int k = 0; k < 20; ++k) {
        const char* line = TextAt(raw, DataScreenLineAt(k));
        EXPECT_LE(strnlen(line, 24), 23u) << "line " << k;
    }
}

// Texts are cut at 23 characters. Most lengths are converted: 93.75 m shows as 307.58 ft and a
// height of 906.25 m as 2973.26 ft. Magnetic heading is the true heading less the variation: 100 -
// 0.26 = 99.74.
TEST_F(TerrainModel, TerrainPageTexts)
{
    LoadAirports({
        {"TSTA", 40.1, 0.0, 500.0, "Test Alpha"},
        {"TSTB", 40.3, 0.0, 1000.0, "Test Bravo Regional Airport With A Long Name"},
    });
    Terrain terrain(block_.get());
    // 30.48 m is 100 ft, the figure expected on the last line of the page.
    WriteAt<float>(Raw(), kGsTransmitterAltitude, 30.48f);
    SetD(kGsAircraftAltitude, 1000.0);
    SetD(kGsTrueHeading, 100.0);
    terrain.Update(kFrame); // inactive: takes the transmitter altitude
    OverridePosition(40.0, 0.0);
    Run(terrain, kSweepFrames);
    for (int k = 0; k < 20; ++k) {
        // Filling every line with a marker shows afterwards which lines the page writes. The
        // terminator goes in separately so that untouched lines still read as 23 characters.
        std::memset(TextAt(Raw(), DataScreenLineAt(k)), '#', 23);
        TextAt(Raw(), DataScreenLineAt(k))[23] = '\0';
    }
    // The page is selected only now, after the sweep, so that the single update below draws over
    // the markers with complete data.
    WriteAt<short>(Raw(), kGsDataScreenCounter, 32);
    terrain.Update(kFrame);

    const char* expected[] = {
        "     TERRAIN MODEL  (FE",
        "GND ALT ... 307.58",
        "MAG VAR ...   0.26",
        "TYPE ...        N/A",
        "MAG HDG ...  99.74",
        "TRU HDG ... 100.00",
        "HAT ...      2973.26",
        "HELD GND TGT ...  93.75",
        "APRT ALT ... 500.00",
        " 11.13 Km from...TSTA",
        " 33.40 Km from...TSTB",
        "1000.00 Km from...",
        "NEAR ... Test Alpha",
        "ICAO ... TSTA",
        "DIST ... 100000.00",
        "RNW ALT ... 100.00",
    };
    for (int k = 0; k < 16; ++k) {
        EXPECT_EQ(Line(k), expected[k]) << "line " << k;
    }
    EXPECT_EQ(Line(16), std::string(23, '#')); // lines the page does not list stay untouched
    ExpectLinesBounded(Raw());

    // The selection replaces the nearest airport in the name and ident lines. The long name is cut
    // so that label and text together fill exactly 23 characters.
    terrain.SelectAirport("TSTB");
    terrain.Update(kFrame);
    terrain.Update(kFrame);
    EXPECT_EQ(Line(12), "NEAR ... Test Bravo Reg");
    EXPECT_EQ(Line(13), "ICAO ... TSTB");
}

TEST_F(TerrainModel, LocalModelPageTexts)
{
    LoadAirports({
        {"TSTA", 40.1, 0.0, 500.0, "Test Alpha"},
        {"TSTB", 40.3, 0.0, 1000.0, "Test Bravo"},
    });
    Terrain terrain(block_.get());
    OverridePosition(40.0, 0.0);
    Run(terrain, kSettleFrames, 30.0);
    WriteAt<short>(Raw(), kGsDataScreenCounter, 32);
    // Under the same selector this number picks the sub-page: 0 is the terrain page, 1 the local
    // model page.
    WriteAt<short>(Raw(), kGsDataScreenPageNumber, 1);
    terrain.Update(30.0);

    // Only the listed lines are compared; the index comes first because the page leaves gaps
    // between its groups.
    const std::pair<int, const char*> expected[] = {
        {0, "     LOCAL TERRAIN MODE"},
        {1, " 11.13 Km from...TSTA"},
        {2, "Apt Alt (ft)...500.00"},
        {5, " 33.40 Km from...TSTB"},
        {6, "Apt Alt (ft)...1000.00"},
        {9, "1000.00 Km from..."},
        {10, "Apt Alt (ft)...  0.00"},
        {12, "Using Base Terrain Mode"},
        {13, "Raw Trn Value ft...500."},
        {14, "Elevation...500.00"},
        {15, "Terrain ft...500.00"},
        {17, "Xmtr Alt...  0.00"},
    };
    for (const auto& [k, text] : expected) {
        EXPECT_EQ(Line(k), text) << "line " << k;
    }
    ExpectLinesBounded(Raw());

    WriteAt<int>(Raw(), kGsExternalTerrainValue, 2000);
    WriteAt<int>(Raw(), kGsExternalTerrainCounter, 7);
    // The first update notices the counter, the second uses the value, so the page can show the
    // external source only after both. 2000 m is 6561.68 ft.
    terrain.Update(30.0);
    terrain.Update(30.0);
    EXPECT_EQ(Line(12), "Using External Terrain ");
    EXPECT_EQ(Line(13), "External ft...6561.68");
    EXPECT_EQ(Line(14), "Lcl ft...  0.00");
}

// Under selector 32 the sub-pages 0 to 2 are accepted, and a number outside that range is set back
// to 0 and drawn as page 0. Sub-page 2 leaves the first line empty. Under selector 31 the number
// is left as it is, even at 5.
TEST_F(TerrainModel, SubPageSelection)
{
    Terrain terrain(block_.get());
    struct Case {
        short selector;
        short subPage;
        short subPageAfter;
        const char* line0;
    };
    const Case cases[] = {
        {32, 0, 0, "     TERRAIN MODEL  (FE"},
        {32, 1, 1, "     LOCAL TERRAIN MODE"},
        {32, 2, 2, ""},
        {32, 3, 0, "     TERRAIN MODEL  (FE"},
        {32, -1, 0, "     TERRAIN MODEL  (FE"},
        {31, 5, 5, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.selector << "/" << c.subPage);
        // All cases share one block, so text from the previous case must be wiped; otherwise an
        // expected empty line would show the old heading.
        std::memset(Raw() + kGsDataScreenPage, 0, kGsDataScreenLines * kGsDataScreenLineSize);
        WriteAt<short>(Raw(), kGsDataScreenCounter, c.selector);
        WriteAt<short>(Raw(), kGsDataScreenPageNumber, c.subPage);
        terrain.Update(kFrame);
        EXPECT_EQ(ReadAt<short>(Raw(), kGsDataScreenPageNumber), c.subPageAfter);
        EXPECT_EQ(Line(0), c.line0);
    }
}

} // namespace

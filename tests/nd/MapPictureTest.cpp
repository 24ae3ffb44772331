// Pictures of the ND map drawn with the Cairo device context and compared
// with golden pictures: exactly with every text box blanked, and whole with
// the font tolerance of the text sheets. A route with its legs, turns, a
// hold with its entry, constraints, runways and arrows; database symbols
// with their labels; the ROSE and ARC range rings.
#include "nd/MapDisplay.h"

#include "display/CBaseDisplay.h"
#include "foundation/Units.h"
#include "platform/CairoDeviceContext.h"
#include "platform/Image.h"
#include "platform/RecordingDeviceContext.h"
#include "shm/GenericSimLayout.h"
#include "shm/NdRecord.h"
#include "support/GenericSimBuilder.h"
#include "support/MapTestData.h"
#include "support/PictureCheck.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using map_test::Waypoint;

namespace {

const std::string kGolden = std::string(OSTREL_TEST_DATA) + "/golden";
// Waypoints and symbols are offsets from this point, where the aircraft also stands. Longitude
// offsets that stand for metres suit this latitude and need reworking if it moves.
constexpr double kLat = 43.6;
constexpr double kLon = 1.4;

// Drawing runs through a chain: the map draws on ctx, ctx on the recorder, the recorder on the
// Cairo context, and that on the image. The image gives the pixels to compare, the recorder the
// place and size of the texts.
class MapPicture : public ::testing::Test {
protected:
    MapPicture() : image(800, 800), cairo(&image), rec(&cairo) {}

    void SetUp() override
    {
        ctx.SetDC(&rec, nullptr);
        ctx.SetScaleAndFonts(1.0, kFontLarge, kFontSmall, kFontEcam, kFontTitle, kFontFmcLarge, kFontFmcSmall,
                             kFontLargeDigits);
        std::memset(block->raw, 0, sizeof block->raw);
        map->AttachSharedMemory(block.get());
        NdPageInit init;
        init.scale = 1.0;
        init.right = 800;
        init.bottom = 800;
        init.context = &ctx;
        init.genericSim = block.get();
        map->Initialise(init);
        for (std::size_t radio : {NdRecord::kMapRadio1, NdRecord::kMapRadio2}) {
            WriteAt<int>(block->raw, kGsNdRecord + radio + RadioDataRecord::kNavaidIndex, -1);
        }
        // Latitudes end at 90 degrees, so 91 cannot be a position on the earth. Left at zero,
        // these fields would hold the equator, a real latitude.
        PutCommon(NdCommonBlock::kLevelArcLatitude, 91.0f);
        PutCommon(NdCommonBlock::kInterceptLatitude, 91.0f);
        PutCommon(NdCommonBlock::kArrowKind, 5);
        PutCommon(NdCommonBlock::kHoldState, static_cast<int>(kHoldNotInHold));
    }

    // The type of the argument decides what is written, hence 91.0f for a float field and the hold
    // state cast to int.
    template <typename T>
    void PutCommon(std::size_t offset, T value)
    {
        WriteAt(block->raw, kGsNdCommonBlock + offset, value);
    }
    // The rose spans y 100 to 700 round its centre, and the arc reaches up to y 650 - 580 = 70.
    // The arc argument changes this geometry alone; the map's own mode has to be set separately.
    MapUpdateRecord Record(int range, bool arc)
    {
        MapUpdateRecord r;
        r.centreX = 400;
        r.centreY = arc ? 650 : 400;
        r.radius = arc ? 580 : 300;
        r.latitude = kLat;
        r.longitude = kLon;
        r.heading = 20.0;
        r.cutDirection = 20.0;
        r.mapValid = 1;
        r.range = static_cast<std::uint16_t>(range);
        r.context = &ctx;
        return r;
    }
    // The last of a few cycles (past the range-change message) on a black picture.
    void Draw(const MapUpdateRecord& r)
    {
        // The picture, the recorded calls and the text list are emptied together before each
        // update, so all three describe the last cycle. Otherwise text boxes of earlier cycles
        // would blank too much of the picture.
        for (int i = 0; i < 15; ++i) {
            image.Fill(0);
            rec.Clear();
            cairo.ClearTexts();
            map->Update(r);
        }
    }
    // The texts drawn, with the cell of each a pixel round it as its box.
    DrawnTexts Texts() const
    {
        DrawnTexts texts{cairo.Texts().lines, {}};
        std::vector<DcRect>& boxes = texts.boxes;
        for (const DcRecord* t : rec.Of(DcOp::TextOut)) {
            const DcPoint at = t->points.at(0);
            // The recorded point is taken as the upper left corner: a text at (100, 50) measuring
            // 30 by 12 gets 99, 49, 131, 63.
            boxes.push_back({at.x - 1, at.y - 1, at.x + t->extent.cx + 1, at.y + t->extent.cy + 1});
        }
        return texts;
    }
    void ExpectGolden(const std::string& name)
    {
        image.MarkDirty();
        // The sheet is written before the comparison, and a failed write does not stop the test
        // from reporting a mismatch.
        EXPECT_FALSE(WritePictureSheet(image, name).empty());
        const GoldenResult result = CompareWithGolden(image, kGolden, name, Texts());
        EXPECT_TRUE(result.ok) << result.message;
    }

    // Members are built in this order and destroyed in reverse, so the image outlives the contexts
    // that draw on it, and the tables outlive the map built from them.
    Image image;
    TextBoxDeviceContext cairo;
    RecordingDeviceContext rec;
    CBaseDisplay ctx;
    std::unique_ptr<GenericSimBlock> block = GenericSimBuilder::NewBlock();
    NdSharedTables tables;
    std::unique_ptr<MapDisplay> map = std::make_unique<MapDisplay>(tables);
};

// The radius is in metres and is not checked against the points: the caller keeps start and end
// one radius from the centre. Positions are stored as floats, good to about 0.4 m at this
// latitude.
void SetTurn(HsiWaypoint& w, double startLat, double startLon, double centreLat, double centreLon, double endLat,
             double endLon, float radius, unsigned char side)
{
    WriteAt<float>(w.raw, HsiWaypoint::kTurnStartLatitude, static_cast<float>(startLat));
    WriteAt<float>(w.raw, HsiWaypoint::kTurnStartLongitude, static_cast<float>(startLon));
    WriteAt<float>(w.raw, HsiWaypoint::kTurnCentreLatitude, static_cast<float>(centreLat));
    WriteAt<float>(w.raw, HsiWaypoint::kTurnCentreLongitude, static_cast<float>(centreLon));
    WriteAt<float>(w.raw, HsiWaypoint::kTurnEndLatitude, static_cast<float>(endLat));
    WriteAt<float>(w.raw, HsiWaypoint::kTurnEndLongitude, static_cast<float>(endLon));
    WriteAt<float>(w.raw, HsiWaypoint::kTurnRadius, radius);
    w.raw[HsiWaypoint::kTurnSide] = side;
}

// Unlike the turn points, the runway ends are stored as doubles.
void SetRunway(HsiWaypoint& w, double lat1, double lon1, double lat2, double lon2)
{
    WriteAt<double>(w.raw, HsiWaypoint::kRunwayEnd1Latitude, lat1);
    WriteAt<double>(w.raw, HsiWaypoint::kRunwayEnd1Longitude, lon1);
    WriteAt<double>(w.raw, HsiWaypoint::kRunwayEnd2Latitude, lat2);
    WriteAt<double>(w.raw, HsiWaypoint::kRunwayEnd2Longitude, lon2);
}

HsiWaypoint HoldAt(double lat, double lon)
{
    HsiWaypoint w = Waypoint(HOLD_WAYPOINT, "HOLD", lat, lon);
    // A right-hand racetrack north of the fix, 0.05 degrees of longitude wide.
    const double lat0 = lat + 0.12;
    // At 43.55 north this is 0.0345 x 111,195 m x 0.725, about 2,780 m, the hold radius written
    // below. The two have to change together.
    const double halfWidth = 0.0345;
    // The first turn runs at the north end from the fix's meridian to the east side, the second at
    // the fix's latitude back to the fix. Matching longitudes keep the two sides straight north
    // and south.
    const std::size_t t0 = HsiWaypoint::kHoldTurns;
    const std::size_t t1 = HsiWaypoint::kHoldTurns + HsiWaypoint::kHoldTurnSize;
    const auto put = [&w](std::size_t at, double value) { WriteAt<float>(w.raw, at, static_cast<float>(value)); };
    put(t0 + HsiWaypoint::kHoldPointALatitude, lat0);
    put(t0 + HsiWaypoint::kHoldPointALongitude, lon);
    put(t0 + HsiWaypoint::kHoldCentreLatitude, lat0);
    put(t0 + HsiWaypoint::kHoldCentreLongitude, lon + halfWidth);
    put(t0 + HsiWaypoint::kHoldPointBLatitude, lat0);
    put(t0 + HsiWaypoint::kHoldPointBLongitude, lon + 2 * halfWidth);
    put(t1 + HsiWaypoint::kHoldPointALatitude, lat);
    put(t1 + HsiWaypoint::kHoldPointALongitude, lon + 2 * halfWidth);
    put(t1 + HsiWaypoint::kHoldCentreLatitude, lat);
    put(t1 + HsiWaypoint::kHoldCentreLongitude, lon + halfWidth);
    put(t1 + HsiWaypoint::kHoldPointBLatitude, lat);
    put(t1 + HsiWaypoint::kHoldPointBLongitude, lon);
    WriteAt<float>(w.raw, HsiWaypoint::kHoldRadius, 2780.0f);
    w.raw[HsiWaypoint::kHoldDirection] = 'R';
    return w;
}

} // namespace

TEST_F(MapPicture, RouteWithTurnsHoldEntryConstraintsRunwaysAndArrows)
{
    // A 4,000 m turn: 0.036 degrees of latitude, 0.0499 of longitude here.
    constexpr double kTurnLat = 0.036;
    // 0.036 x 111,195 m is 4,003 m, and 0.036 divided by 0.722, the cosine of 43.75 degrees, is
    // close to 0.0499, so both offsets match the radius.
    constexpr double kTurnLon = 0.0499;
    std::vector<HsiWaypoint> route;
    HsiWaypoint departure = Waypoint(RUNWAY_WAYPOINT, "RW36", kLat - 0.12, kLon);
    SetRunway(departure, kLat - 0.12, kLon, kLat - 0.15, kLon);
    route.push_back(departure);
    route.push_back(HoldAt(kLat - 0.05, kLon));
    // Northbound to TURNA, then a right turn to the east.
    const double turnLat = kLat + 0.15;
    const double turnLon = kLon;
    HsiWaypoint turn = Waypoint(STANDARD_WAYPOINT, "TURNA", turnLat, turnLon);
    // The turn starts due south of the waypoint and ends due east of it, a quarter circle that
    // cuts the corner.
    SetTurn(turn, turnLat - kTurnLat, turnLon, turnLat - kTurnLat, turnLon + kTurnLon, turnLat, turnLon + kTurnLon,
            4000.0f, 1);
    std::memcpy(turn.raw + HsiWaypoint::kAltitudeConstraint, "xFL120^", 7);
    std::memcpy(turn.raw + HsiWaypoint::kSpeedConstraint, "250", 3);
    route.push_back(turn);
    route.push_back(Waypoint(TOD_WAYPOINT, "(T/D)", turnLat, kLon + 0.15));
    // This point and the one before it share TURNA's latitude and lie between the end of its turn,
    // 0.05 degrees east, and the start of the CSTR1 turn at 0.30.
    HsiWaypoint step = Waypoint(STEP_UP_WAYPOINT, "", turnLat, kLon + 0.25);
    step.raw[HsiWaypoint::kTurnSide] = 1;
    route.push_back(step);
    // A right turn to the south at CSTR1.
    const double cstrLon = kLon + 0.35;
    HsiWaypoint constrained = Waypoint(STANDARD_WAYPOINT, "CSTR1", turnLat, cstrLon);
    SetTurn(constrained, turnLat, cstrLon - kTurnLon, turnLat - kTurnLat, cstrLon - kTurnLon, turnLat - kTurnLat, cstrLon,
            4000.0f, 1);
    std::memcpy(constrained.raw + HsiWaypoint::kAltitudeConstraint, "x5000;", 6);
    route.push_back(constrained);
    route.push_back(Waypoint(TEMP_WAYPOINT, "TMP01", kLat, cstrLon));
    route.push_back(Waypoint(ILS_WAYPOINT, "FI32", kLat - 0.1, kLon + 0.3));
    HsiWaypoint arrival = Waypoint(END_RWY_WAYPOINT, "RW32", kLat - 0.16, kLon + 0.24);
    SetRunway(arrival, kLat - 0.16, kLon + 0.24, kLat - 0.18, kLon + 0.21);
    route.push_back(arrival);
    route.push_back(Waypoint(STANDARD_WAYPOINT, "LAST", kLat - 0.25, kLon + 0.1));
    map_test::StreamRoute(block.get(), *map, route, 1);

    // Turns are drawn while no hold is flown; the lateral mode for solid legs.
    block->raw[kGsNdRecord + NdRecord::kLateralModeFlag] = 1;
    MapUpdateRecord r = Record(20, false);
    r.heading = 0.0;
    r.showConstraints = 1;
    Draw(r);
    ExpectGolden("nd_map_route");
}

TEST_F(MapPicture, HoldWithItsParallelEntry)
{
    map_test::StreamRoute(block.get(), *map,
                          {Waypoint(STANDARD_WAYPOINT, "FROM", kLat - 0.1, kLon - 0.08), HoldAt(kLat - 0.05, kLon),
                           Waypoint(STANDARD_WAYPOINT, "NEXT", kLat + 0.15, kLon)},
                          1);
    // Over the fix, out to the south-west, a turn to the left back towards the hold.
    const float e[9] = {static_cast<float>(kLon - 0.03), static_cast<float>(kLat - 0.02),
                        static_cast<float>(kLon - 0.03), static_cast<float>(kLat + 0.04),
                        static_cast<float>(kLon + 0.03), static_cast<float>(kLat + 0.04),
                        static_cast<float>(kLon), static_cast<float>(kLat + 0.04), 2400.0f};
    for (int k = 0; k < 9; ++k) {
        PutCommon(NdCommonBlock::kHoldEntry + 4 * static_cast<std::size_t>(k), e[k]);
    }
    PutCommon(NdCommonBlock::kHoldState, static_cast<int>(kHoldParallel));
    MapUpdateRecord r = Record(10, false);
    r.heading = 0.0;
    Draw(r);
    ExpectGolden("nd_map_hold_entry");
}

TEST_F(MapPicture, DatabaseSymbolsAndLabels)
{
    map_test::Databases db({{"LFBO", kLat + 0.03, kLon + 0.02}, {"LFCL", kLat + 0.25, kLon - 0.1}},
                           {{"ROBBY", kLat + 0.3, kLon + 0.3}, {"ADIMO", kLat - 0.2, kLon + 0.25},
                            {"KOTIX", kLat - 0.35, kLon - 0.3}},
                           {{"TOU", kLat + 0.1, kLon + 0.1}, {"AGN", kLat + 0.15, kLon - 0.4}},
                           {{"TOE", kLat - 0.1, kLon - 0.1}, {"FJR", kLat - 0.3, kLon + 0.05}});
    // Stops here if the databases are not ready, rather than compare a picture without symbols.
    ASSERT_TRUE(db.Ok());
    MapUpdateRecord r = Record(40, false);
    r.showAirports = 1;
    r.showWaypoints = 1;
    r.showVors = 1;
    r.showNdbs = 1;
    Draw(r);
    ExpectGolden("nd_map_database");
}

TEST_F(MapPicture, RoseRingsAtTenMiles)
{
    Draw(Record(10, false));
    ExpectGolden("nd_map_rings_rose");
}

TEST_F(MapPicture, ArcRingsAtFortyMiles)
{
    // The map's mode and the record's geometry are separate, so both have to be switched to the
    // arc.
    map->SetArcMode();
    Draw(Record(40, true));
    ExpectGolden("nd_map_rings_arc");
}

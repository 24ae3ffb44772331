/*
 * Runs the terrain picture cycle by cycle against synthetic terrain and host data and compares
 * what it files, shows and draws with worked-out numbers. A fixture test alters the shared grid,
 * record or host block, may build a new picture, and then calls Cycle, which sets up the
 * projection and draws once. Results come from the picture's getters or from the recorded drawing
 * calls. Ranges swept as 40 NM or less use a fine table, copied in a snapshot cycle first; longer
 * ones use a coarse grid in batches of rows. The number of cycles before a check therefore
 * matters.
 */
#include "nd/EgpwsMap.h"

#include "nd/BaseMap.h"
#include "shm/GenericSimLayout.h"
#include "shm/TerrainRecord.h"
#include "support/GenericSimBuilder.h"
#include "support/ItemTestSupport.h"
#include "support/TerrainTestGrid.h"

#include <algorithm>
#include <climits>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using terrain_test::Grid;

const GeoPosition kAircraft{8.0, 46.0};

// ROSE NAV and ARC geometry of the tests' maps.
struct Screen {
    int centreX, centreY, radius;
};
// ROSE spans 100 to 700 in both x and y; ARC reaches up to y = 650 - 580 = 70. The rectangles and
// polygons expected by the mask tests are worked out from these numbers.
constexpr Screen kRose{400, 400, 300};
constexpr Screen kArc{400, 650, 580};

// Owns the data the picture reads, which stays in place while pictures are replaced. Tests change
// it between cycles without calling SetSources again, and the next Cycle is expected to see the
// change. The record starts zeroed, so the gear, alert, test and restart bytes are 0 and the
// ground speed is 0 until a test sets them.
class EgpwsTest : public ItemTest {
protected:
    void SetUp() override
    {
        ItemTest::SetUp();
        ctx.SetScaleAndFonts(1.0, kFontLarge, kFontSmall, kFontEcam, kFontTitle, kFontFmcLarge, kFontFmcSmall,
                             kFontLargeDigits);
        for (int k = 0; k < TerrainBitmapSet::kSlots; ++k) {
            tiles[k].Create(40, 40);
            tiles[k].Fill(0x010101u * static_cast<unsigned>(k + 1));
            bitmapSet.images[k] = &tiles[k];
        }
        grid.Fill(kAircraft, terrain_test::RidgeAndValley);
        SetAltitude(1500.0f);
        WriteAt<int>(record.raw, TerrainRecord::kDensity, 100);
        // Comes last because MakePicture hands the grid, the bitmaps and the host block to the new
        // picture.
        picture = MakePicture(false);
    }

    std::unique_ptr<CEgpwsMap> MakePicture(bool arc)
    {
        auto made = std::make_unique<CEgpwsMap>();
        made->SetTerrainData(&bitmapSet);
        made->Layout(&ctx);
        const Screen& s = arc ? kArc : kRose;
        made->SetSources(grid.Raw(), Gs(), s.centreX, s.centreY, s.radius, &rec);
        // Cycle picks its screen and request mode from this flag, which describes the picture made
        // last. A test that swaps two pictures must therefore make both in the same mode.
        arc_ = arc;
        return made;
    }

    const GenericSimBlock* Gs() const { return genericSim.get(); }
    void SetCounter(int counter) { WriteAt<int>(genericSim.get(), kGsHostTimeCount, counter); }
    void SetAltitude(float metres) { WriteAt<float>(record.raw, TerrainRecord::kAltitude, metres); }
    void SetByte(std::size_t offset, unsigned char value) { record.raw[offset] = value; }

    // One map cycle as the map runs it: projection set up, then the picture.
    void Cycle(int rangeNm, double heading = 0.0) { CycleCut(rangeNm, heading, heading); }
    void CycleCut(int rangeNm, double heading, double cut)
    {
        const Screen& s = arc_ ? kArc : kRose;
        // The argument order differs from SetSources: the radius comes first here and last there.
        // Both calls must describe the same screen.
        map.SetPolarScreen(s.radius, s.centreX, s.centreY);
        map.SetPolarCentre(centre);
        request = {static_cast<unsigned char>(arc_ ? 1 : 0), heading, cut, centre.latitude,
                   centre.longitude, rangeNm * kMetresPerNm, rangeNm, &map};
        picture->Draw(request, record);
    }

    // Cells of every displayed list.
    int DisplayedCells() const
    {
        int n = 0;
        for (int i = 0; i < CEgpwsMap::kLists; ++i) {
            n += picture->GetDisplayedList(i).Count();
        }
        return n;
    }

    // The lists that hold cells, after a fine sweep over terrain of one elevation.
    std::vector<int> ListsFor(int value)
    {
        grid.Fill(kAircraft, [value](double, double) { return value; });
        // A new picture makes sure that no cells of an earlier elevation remain. Two cycles are
        // enough because SetUp leaves the density at 100, where a fine sweep takes one cycle; at
        // density 25 it would take four after the snapshot.
        picture = MakePicture(false);
        Cycle(40); // takes the snapshot
        Cycle(40); // files every entry and shows them
        std::vector<int> lists;
        for (int i = 0; i < CEgpwsMap::kLists; ++i) {
            if (picture->GetDisplayedList(i).Count() > 0) {
                lists.push_back(i);
            }
        }
        return lists;
    }

    Image tiles[TerrainBitmapSet::kSlots];
    TerrainBitmapSet bitmapSet;
    Grid grid;
    std::unique_ptr<GenericSimBlock> genericSim = GenericSimBuilder::NewBlock();
    TerrainRecord record = {};
    BaseMap map;
    EgpwsRequest request;
    std::unique_ptr<CEgpwsMap> picture;
    GeoPosition centre = kAircraft; // of the map
    bool arc_ = false;
};

} // namespace

TEST_F(EgpwsTest, BandThresholdsFollowTheAltitudeAndTheGear)
{
    struct Case {
        float altitude;
        unsigned char gear;
        int t[5];
    };
    // The thresholds lie at fixed distances from the altitude: +456, +151, -153, -458 and -763 m,
    // each 76 m higher with gear byte 1. They are then kept within 131 and 1000000. At 500 m with
    // gear 0, t3 would be 500 - 458 = 42 and is raised to 131. The two 5e9 rows check that an
    // altitude beyond the int range ends at a limit instead of overflowing.
    const Case cases[] = {
        {500.0f, 1, {1032, 727, 423, 131, 131}},
        {500.0f, 0, {956, 651, 347, 131, 131}},
        {3000.0f, 0, {3456, 3151, 2847, 2542, 2237}},
        {3000.0f, 1, {3532, 3227, 2923, 2618, 2313}},
        {5e9f, 0, {1000000, 1000000, 1000000, 1000000, 1000000}},
        {-5e9f, 1, {131, 131, 131, 131, 131}},
    };
    for (const Case& c : cases) {
        SetAltitude(c.altitude);
        SetByte(TerrainRecord::kGearFlag, c.gear);
        // No new picture is made between the rows, so the thresholds have to follow the record on
        // each Draw.
        Cycle(80);
        for (int band = 0; band < 5; ++band) {
            EXPECT_EQ(c.t[band], picture->GetThreshold(band))
                << "t" << band << " at " << c.altitude << " m, gear " << int(c.gear);
        }
    }
}

// The expected fills of lists 2 to 5 fit a third of the metres above the band's lower threshold,
// kept within 1 and 100: (800 - 727) / 3 = 24, (1033 - 1032) / 3 = 0 is raised to 1, and (1032 -
// 727) / 3 = 101 is cut to 100. Water and the lowest band have a fill of 100.
TEST_F(EgpwsTest, TerrainIsFiledByItsBandAndFillRelativeToTheAircraft)
{
    // 500 m with the gear down: t0..t4 = 1032, 727, 423, 131, 131; the
    // reference level 0 + 121.92 m gives 121.
    SetAltitude(500.0f);
    SetByte(TerrainRecord::kGearFlag, 1);
    struct Case {
        int value;
        int list;
        int fill;
    };
    // A threshold belongs to the band below it: 1033 goes to list 2 but 1032 to list 3, and 131 to
    // list 9 while 132 is still in list 5. List 6 cannot occur here, since t3 and t4 are both 131
    // and leave no room between them. Elevation 0 is filed as water in list 1 before any band
    // counts.
    const Case cases[] = {
        {1332, 2, 100}, {1182, 2, 50}, {1033, 2, 1}, {1032, 3, 100}, {800, 3, 24}, {500, 4, 25},
        {201, 5, 23},   {132, 5, 1},   {131, 9, 100}, {125, 9, 100}, {100, 9, 100}, {-1, 9, 100},
        {0, 1, 100},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(std::vector<int>{c.list}, ListsFor(c.value)) << c.value << " m";
        // The terrain has a single elevation, so the first cell speaks for the whole list.
        const CellList& list = picture->GetDisplayedList(c.list);
        ASSERT_GT(list.Count(), 0);
        EXPECT_EQ(c.fill, list[0].fill) << c.value << " m";
        // Only the lowest band keeps the elevation.
        EXPECT_EQ(c.list == 9 ? c.value : 0, list[0].value) << c.value << " m";
    }
}

TEST_F(EgpwsTest, NoDataIsShownOnlyBelowAReferenceLevelUnderIt)
{
    SetAltitude(500.0f);
    WriteAt<float>(record.raw, TerrainRecord::kReferenceElevation, -2000.0f);
    // The reference level is now -2000 + 121.92, about -1878, and -1 lies above it, so the cell
    // goes to list 0. In the band test the level is 121, and the same -1 ends in list 9.
    EXPECT_EQ(std::vector<int>{0}, ListsFor(-1));
    WriteAt<float>(record.raw, TerrainRecord::kReferenceElevation, 1000.0f);
    EXPECT_EQ(std::vector<int>{9}, ListsFor(1100)); // above t0, but under 1000 + 121.92
    EXPECT_EQ(std::vector<int>{1}, ListsFor(0));    // water is never hidden
}

TEST_F(EgpwsTest, AlertCellsAreThoseAheadInTheLookAheadBoxes)
{
    // 250 m/s at 40 NM on a 300-pixel radius: the 60-second box reaches 60
    // pixels above the centre, the 30-second box 30.
    SetAltitude(500.0f);
    WriteAt<float>(record.raw, TerrainRecord::kGroundSpeed, 250.0f);
    // Edges count as overlapping, so a cell that merely touches a box belongs to it.
    const auto overlaps = [](const DisplayRect& a, const DisplayRect& b) {
        return !(a.right < b.left || a.left > b.right || a.bottom < b.top || a.top > b.bottom);
    };
    for (const unsigned char caution : {0, 1}) {
        SetByte(TerrainRecord::kCaution, caution);
        // Called for its effect only: it builds a new picture and sweeps it, so the lists read
        // below belong to this value of the caution byte.
        ListsFor(1332);
        // 250 m/s for 60 s is 15000 m or 8.1 NM; at 300 pixels for 40 NM that is 60.7, cut to 60,
        // so the top is 400 - 60 = 340. Half the time gives 30 pixels and a top of 370.
        EXPECT_EQ((DisplayRect{390, 340, 410, 400}), picture->GetBox60());
        EXPECT_EQ((DisplayRect{390, 370, 410, 400}), picture->GetBox30());
        const CellList& alert30 = picture->GetDisplayedList(7);
        const CellList& alert60 = picture->GetDisplayedList(8);
        const CellList& high = picture->GetDisplayedList(2);
        if (!caution) {
            EXPECT_EQ(0, alert30.Count() + alert60.Count());
            continue;
        }
        EXPECT_GT(alert30.Count(), 0);
        EXPECT_GT(alert60.Count(), 0);
        for (int i = 0; i < alert30.Count(); ++i) {
            EXPECT_TRUE(overlaps(alert30[i].rect, picture->GetBox30()));
        }
        // The lists do not share cells: one that meets both boxes goes to list 7, and list 8 keeps
        // only those outside the 30-second box. Cells in either box are missing from the normal
        // band list.
        for (int i = 0; i < alert60.Count(); ++i) {
            EXPECT_FALSE(overlaps(alert60[i].rect, picture->GetBox30()));
            EXPECT_TRUE(overlaps(alert60[i].rect, picture->GetBox60()));
        }
        for (int i = 0; i < high.Count(); ++i) {
            EXPECT_FALSE(overlaps(high[i].rect, picture->GetBox60()));
        }
    }
    // Terrain more than 100 ft below the aircraft is no alert.
    SetByte(TerrainRecord::kWarning, 1);
    // 100 ft is 30.48 m, so the limit is 500 - 30.48 = 469.52 m: 469 is just under it and 470 just
    // over. The caution byte is still 1 from the last pass of the loop.
    ListsFor(469);
    EXPECT_EQ(0, picture->GetDisplayedList(7).Count() + picture->GetDisplayedList(8).Count());
    ListsFor(470);
    EXPECT_GT(picture->GetDisplayedList(7).Count(), 0);
}

TEST_F(EgpwsTest, AtZeroGroundSpeedCellsAcrossTheCentreRowAreStillAlertCells)
{
    SetAltitude(500.0f);
    SetByte(TerrainRecord::kWarning, 1);
    ListsFor(1332);
    // Without speed the box shrinks to a line at the centre row, with top and bottom both 400.
    // Cells touching that line must still be found, and here the warning byte alone turns the
    // alert on, with caution at 0.
    EXPECT_EQ((DisplayRect{390, 400, 410, 400}), picture->GetBox30());
    const CellList& alert30 = picture->GetDisplayedList(7);
    ASSERT_GT(alert30.Count(), 0);
    for (int i = 0; i < alert30.Count(); ++i) {
        EXPECT_LE(alert30[i].rect.top, 400);
    }
}

TEST_F(EgpwsTest, GridWindowsFollowModeAndRange)
{
    struct Case {
        int rangeNm;
        bool arc;
        bool fine;
        int window[4];
    };
    // Up to 40 NM the fine table is used, from 80 NM the coarse grid. The listed range decides,
    // not the one asked for: 60 lies midway between 40 and 80, is swept as 80 and so is coarse,
    // while 30 is swept as 40 and stays fine.
    const Case cases[] = {
        {5, false, true, {12, 12, 4, 4}},       {10, false, true, {12, 12, 4, 4}},
        {20, false, true, {16, 16, 0, 0}},      {40, false, true, {17, 17, 0, 0}},
        {80, false, false, {111, 111, 39, 39}}, {160, false, false, {147, 147, 3, 3}},
        {320, false, false, {75, 75, 0, 0}},    {5, true, true, {14, 14, 2, 2}},
        {10, true, true, {14, 14, 2, 2}},       {20, true, true, {17, 17, 0, 0}},
        {40, true, true, {17, 17, 0, 0}},       {80, true, false, {129, 129, 21, 21}},
        {160, true, false, {150, 150, 0, 0}},   {320, true, false, {150, 150, 0, 0}},
        // Unlisted ranges sweep as the nearest listed one; ties take the longer.
        {15, false, true, {16, 16, 0, 0}},      {30, true, true, {17, 17, 0, 0}},
        {60, false, false, {111, 111, 39, 39}}, {100, true, false, {129, 129, 21, 21}},
        {0, false, true, {12, 12, 4, 4}},       {-40, true, true, {14, 14, 2, 2}},
        {1000, false, false, {75, 75, 0, 0}},
    };
    for (const Case& c : cases) {
        picture = MakePicture(c.arc);
        Cycle(c.rangeNm); // a fine first cycle only takes the snapshot
        Cycle(c.rangeNm);
        EXPECT_EQ(c.fine, picture->IsFine()) << c.rangeNm << (c.arc ? " ARC" : " ROSE");
        const int* w = picture->GetGridWindow();
        // The four numbers are copied into vectors because comparing the arrays directly would
        // compare their addresses; a failure then also prints the values.
        EXPECT_EQ((std::vector<int>{c.window, c.window + 4}), (std::vector<int>{w, w + 4}))
            << c.rangeNm << (c.arc ? " ARC" : " ROSE");
    }
}

TEST(EgpwsRanges, AnUnlistedRangeTakesTheNearestListedOne)
{
    // The pairs sit on both sides of each midpoint: 119 is 39 from 80 and 41 from 160, while 120
    // is 40 from both and takes the longer. The two INT limits guard against computing the
    // distance in plain int, where INT_MIN - 5 overflows.
    const int cases[][2] = {{5, 5},    {7, 5},     {8, 10},     {15, 20},   {29, 20},     {30, 40},
                            {60, 80},  {119, 80},  {120, 160},  {239, 160}, {240, 320},   {321, 320},
                            {0, 5},    {-7, 5},    {INT_MIN, 5}, {INT_MAX, 320}};
    for (const auto& c : cases) {
        EXPECT_EQ(c[1], CEgpwsMap::ListedRange(c[0])) << c[0];
    }
}

TEST(EgpwsCells, AFullListDropsTheCellOffered)
{
    CellList list;
    for (int i = 0; i < CellList::kCapacity; ++i) {
        ASSERT_TRUE(list.Add({i, 100, {i, 0, i + 1, 1}}));
    }
    // The offered cell has value -5, which no stored cell has, so the check of the last value
    // below shows that nothing was overwritten.
    EXPECT_FALSE(list.Add({-5, 100, {}}));
    EXPECT_EQ(CellList::kCapacity, list.Count());
    EXPECT_EQ(CellList::kCapacity - 1, list[CellList::kCapacity - 1].value);
}

TEST_F(EgpwsTest, AGridOfWaterFillsItsListToTenThousandCells)
{
    // 140 rows of the north half at 320 NM: 10,500 visible cells, one list.
    grid.Fill(kAircraft, [](double, double) { return 0; });
    picture = MakePicture(true);
    // At density 100 a cycle sweeps 20 rows, so seven cycles cover rows 0 to 139. The eighth
    // starts the next sweep, and only then is the full one shown.
    for (int cycle = 0; cycle < 8; ++cycle) {
        Cycle(320);
    }
    // More cells are visible than the list can hold, so the count stops at the capacity. The equal
    // total on the next line shows that the surplus did not spill into another list.
    EXPECT_EQ(CellList::kCapacity, picture->GetDisplayedList(1).Count());
    EXPECT_EQ(CellList::kCapacity, DisplayedCells());
}

TEST_F(EgpwsTest, CoarseSweepsCoverTheirRowsAndShowThemAtTheNextStart)
{
    struct Case {
        int density;
        int step;
        int lastRow; // the last batch's first row
    };
    // The density sets the rows per cycle: 25 gives 5, 50 gives 10, and 100 gives 20. The values 0
    // and 75 behave like 100. A sweep takes lastRow / step + 1 cycles, so 145 / 5 + 1 = 30 at
    // density 25 and 120 / 20 + 1 = 7 at density 100.
    const Case cases[] = {{25, 5, 145}, {50, 10, 140}, {100, 20, 120}, {0, 20, 120}, {75, 20, 120}};
    for (const Case& c : cases) {
        WriteAt<int>(record.raw, TerrainRecord::kDensity, c.density);
        picture = MakePicture(false);
        std::vector<int> rows;
        int shownAfterFirst = -1;
        for (int start = 0;; start += c.step) {
            Cycle(160);
            rows.push_back(picture->GetCoarseNextRow());
            if (start == 0) {
                // The first cycle shows what it filed and starts afresh.
                shownAfterFirst = DisplayedCells();
                EXPECT_EQ(0, picture->GetWorkingList(9).Count() + picture->GetWorkingList(4).Count());
            } else {
                // While a sweep is under way the picture keeps showing the earlier lists, so a
                // half-filled set never appears.
                EXPECT_EQ(shownAfterFirst, DisplayedCells()) << "density " << c.density;
            }
            if (start == c.lastRow) {
                break;
            }
        }
        EXPECT_EQ(0, rows.back()) << "density " << c.density;
        EXPECT_EQ(c.step, rows.front()) << "density " << c.density;
        EXPECT_EQ(static_cast<std::size_t>(c.lastRow / c.step + 1), rows.size()) << "density " << c.density;
        // The sweep has ended with its next row back at 0, but its cells are shown only by the
        // cycle that starts the following one.
        Cycle(160);
        EXPECT_GT(DisplayedCells(), shownAfterFirst) << "density " << c.density;
    }
}

TEST_F(EgpwsTest, TheFullDensitySweepNeverReachesTheLastTenRows)
{
    // High ground only in rows 140..149, 104 to 113 NM east: ahead with
    // the map turned east.
    grid.Fill(kAircraft, [](double row, double) { return row >= 140 ? 5000 : 0; });
    for (const int density : {100, 25}) {
        WriteAt<int>(record.raw, TerrainRecord::kDensity, density);
        picture = MakePicture(true);
        // Density 25 needs 30 cycles for all 150 rows and one more to show them, so 32 is enough.
        // At density 100 the batches end at row 139, and further sweeps never add the rows with
        // high ground.
        for (int cycle = 0; cycle < 32; ++cycle) {
            Cycle(160, 90.0);
        }
        if (density == 100) {
            // At 1500 m t0 is 1956, so ground of 5000 m can only be in list 2, and the rest of the
            // grid is water in list 1. A count of 0 therefore means that rows 140 to 149 were not
            // swept.
            EXPECT_EQ(0, picture->GetDisplayedList(2).Count());
        } else {
            EXPECT_GT(picture->GetDisplayedList(2).Count(), 0);
        }
    }
}

TEST_F(EgpwsTest, FineSweepsTakeASnapshotAndSwapAtTheirEnd)
{
    struct Case {
        int density;
        std::vector<int> nextRows;
    };
    // At 20 NM the fine sweep covers 16 rows, in steps of 4, 8 or 16 by density. The next row
    // returns to 0 with the last batch, and that same cycle shows the lists, unlike a coarse
    // sweep, which waits for its next start.
    const Case cases[] = {{25, {4, 8, 12, 0}}, {50, {8, 0}}, {100, {0}}};
    for (const Case& c : cases) {
        WriteAt<int>(record.raw, TerrainRecord::kDensity, c.density);
        picture = MakePicture(false);
        Cycle(20);
        EXPECT_EQ(1, picture->GetFineVersion());
        EXPECT_EQ(0, DisplayedCells() + picture->GetWorkingList(9).Count()) << "the snapshot cycle files nothing";
        for (std::size_t i = 0; i < c.nextRows.size(); ++i) {
            Cycle(20);
            EXPECT_EQ(c.nextRows[i], picture->GetFineNextRow()) << "density " << c.density;
            EXPECT_EQ(i + 1 == c.nextRows.size(), DisplayedCells() > 0) << "density " << c.density;
        }
    }
    // A new table restarts the sweep from its snapshot.
    const int shown = DisplayedCells();
    // The last argument is the table's version. Moving it from 1 to 2 makes the next cycle take a
    // snapshot and file nothing, so the old cells stay on display for that cycle.
    grid.Fill(kAircraft, [](double, double) { return 0; }, 2);
    Cycle(20);
    EXPECT_EQ(2, picture->GetFineVersion());
    EXPECT_EQ(shown, DisplayedCells());
    Cycle(20);
    // ListsFor cannot be used here: it would make a new picture and refill the grid, which would
    // hide whether this picture took up the new table.
    EXPECT_EQ(std::vector<int>{1}, [&] {
        std::vector<int> lists;
        for (int i = 0; i < CEgpwsMap::kLists; ++i) {
            if (picture->GetDisplayedList(i).Count() > 0) {
                lists.push_back(i);
            }
        }
        return lists;
    }());
    // A coarse cycle forgets the version: back at a fine range, a new snapshot.
    Cycle(80);
    EXPECT_EQ(0, picture->GetFineVersion());
    // The table still has version 2, yet this cycle must copy it again, because the coarse cycle
    // set the picture's version to 0. The next row of 0 shows that no batch was swept along with
    // the snapshot.
    Cycle(20);
    EXPECT_EQ(2, picture->GetFineVersion());
    EXPECT_EQ(0, picture->GetFineNextRow());
}

TEST_F(EgpwsTest, AHostThatNeverSetsTheFineVersionLeavesTheSnapshotEmpty)
{
    // Version 0 is also what a picture without a snapshot reports, so the table does not look new
    // and is never copied.
    grid.Fill(kAircraft, terrain_test::RidgeAndValley, 0);
    Cycle(40);
    EXPECT_EQ(0, picture->GetFineVersion());
    // Every entry reads the all-zero snapshot: water at 0 N 0 E, far off the map.
    EXPECT_EQ(0, DisplayedCells());
}

TEST_F(EgpwsTest, TheQuadrantBehindTheCutDirectionIsLeftOut)
{
    // High ground north-west, ahead on the left with north up: a cut of 135
    // degrees (quadrant 1) leaves out the grid rows and columns both below
    // the middle, which is where it lies.
    grid.Fill(kAircraft, [](double row, double column) { return row < 75 && column < 75 ? 5000 : 600; });
    SetAltitude(500.0f);
    // The quadrant is the cut direction brought into 0 to 360 and divided by 90: 135 gives 1, and
    // -10 becomes 350 and gives 3. The heading stays 0 in both passes, so only the cut can make
    // the high ground vanish.
    for (const double cut : {135.0, -10.0}) {
        picture = MakePicture(false);
        // A full sweep takes seven cycles and is shown in the eighth, so nine leave a complete
        // picture. At 500 m the 600 m ground falls in list 4, which keeps list 2 for the high
        // corner alone.
        for (int cycle = 0; cycle < 9; ++cycle) {
            CycleCut(160, 0.0, cut);
        }
        if (cut > 0) {
            EXPECT_EQ(0, picture->GetDisplayedList(2).Count()) << cut;
        } else {
            // -10 degrees is quadrant 3: the rows and columns above the middle.
            EXPECT_GT(picture->GetDisplayedList(2).Count(), 0) << cut;
        }
        EXPECT_GT(DisplayedCells(), 0) << cut;
    }
}

TEST_F(EgpwsTest, ThePictureHoldsNoStorageUntilItIsShown)
{
    EXPECT_EQ(0u, picture->HeldBytes());
    Cycle(160);
    const std::size_t coarse = picture->HeldBytes();
    EXPECT_GT(coarse, 0u);
    EXPECT_LT(coarse, 1u << 20);
    Cycle(20);
    // Going to a fine range adds the snapshot's storage on top of the coarse storage, which is not
    // given back. Memory is thus taken per kind of range at its first use, not when the picture is
    // made.
    EXPECT_GE(picture->HeldBytes(), coarse + 602448);
}

TEST_F(EgpwsTest, TheMaskWedgeOpensAfterARangeChange)
{
    const auto heights = [&](int cycles, int rangeNm) {
        std::vector<int> out;
        for (int i = 0; i < cycles; ++i) {
            rec.Clear();
            Cycle(rangeNm);
            out.push_back(picture->GetSweepHeight());
        }
        return out;
    };
    // Each height is 98 percent of the one before, rounded: 1960 x 0.98 = 1920.8 gives 1921, and
    // 1921 x 0.98 = 1882.6 gives 1883. A smaller height means smaller black triangles and so a
    // wider wedge.
    EXPECT_EQ((std::vector<int>{1960, 1921, 1883}), heights(3, 160));
    // From 1960 down to the ROSE limit of 70 takes roughly 165 cycles, so 200 are sure to reach
    // it. The later runs of 200 bring the height down again, so that a restart can be told from a
    // wedge that was still opening.
    EXPECT_EQ(70, heights(200, 160).back());
    EXPECT_EQ(1960, heights(1, 80).front()) << "a range change";
    heights(200, 80);
    SetByte(TerrainRecord::kRestart, 1);
    // The byte works for as long as it is set: the second cycle begins again at 1960 instead of
    // going on to 1921.
    EXPECT_EQ((std::vector<int>{1960, 1960}), heights(2, 80)) << "the restart byte";
    SetByte(TerrainRecord::kRestart, 0);
    heights(200, 80);
    // The counter goes from 0 to 5 and restarts the wedge, while 5 to 6 lets it go on. A counter
    // that stands still does not restart it either, as the runs above show.
    SetCounter(5);
    EXPECT_EQ(1960, heights(1, 80).front()) << "a jump of the host counter";
    SetCounter(6);
    EXPECT_EQ(1921, heights(1, 80).front()) << "a counter stepping on";

    // The wedge is the gap between two black triangles meeting at the centre.
    rec.Clear();
    Cycle(80);
    const int h = picture->GetSweepHeight();
    const auto polygons = rec.Of(DcOp::Polygon);
    ASSERT_GE(polygons.size(), 2u);
    EXPECT_EQ((std::vector<DcPoint>{{100, 400}, {100, 400 - h}, {400, 400}}), polygons[0]->points);
    EXPECT_EQ((std::vector<DcPoint>{{700, 400}, {700, 400 - h}, {400, 400}}), polygons[1]->points);
    std::vector<DcRect> fills;
    for (const DcRecord* r : rec.Of(DcOp::FillRect)) {
        if (r->brush.colour == kBlack) {
            fills.push_back(r->rect);
        }
    }
    // Together the four rectangles leave free only the upper half of the ROSE square, x 100 to 700
    // and y 100 to 400. The two triangles then cover parts of that area. Other brushes are
    // filtered out, since only black belongs to the mask.
    EXPECT_EQ((std::vector<DcRect>{{0, 400, 800, 1200}, {0, 0, 800, 100}, {0, 100, 100, 400}, {700, 100, 800, 400}}),
              fills);
}

TEST_F(EgpwsTest, TheArcMaskAddsAWideBlackArcOutsideTheRadius)
{
    picture = MakePicture(true);
    rec.Clear();
    Cycle(160);
    const auto arcs = rec.Of(DcOp::Arc);
    ASSERT_EQ(1u, arcs.size());
    EXPECT_EQ((DcRect{400 - 630, 650 - 630, 400 + 630, 650 + 630}), arcs[0]->rect);
    // The two ends are not mirror images: the right one lies 410 pixels from the centre at x =
    // 810, while the left one is at 0 rather than 400 - 410 = -10.
    EXPECT_EQ((std::vector<DcPoint>{{400 + 410, 650 - 410}, {0, 650 - 410}}), arcs[0]->points);
    EXPECT_EQ(kBlack, arcs[0]->pen.colour);
    EXPECT_GT(arcs[0]->pen.width, 5);
    EXPECT_EQ((DcRect{40, 50, 760, 650}), picture->GetTestRect(1));
}

TEST_F(EgpwsTest, ATestCycleDrawsThePatternBetweenTwoMaskSteps)
{
    struct Case {
        bool arc;
        int left, top, step, pitch, blocks, rows, smallest;
    };
    // The pattern fills the width of the test area: 3 runs of 4 blocks at 50 pixels cover 100 to
    // 700 in ROSE, and 3 runs of 8 at 30 cover 40 to 760 in ARC. That makes 36 and 144 blits. The
    // last field is the smallest wedge height, which a test cycle takes at once without opening
    // step by step.
    const Case cases[] = {{false, 100, 100, 50, 95, 4, 3, 70}, {true, 40, 50, 30, 100, 8, 6, 110}};
    const int runs[3][3] = {{5, 0, 6}, {7, 1, 8}, {4, 2, 3}};
    for (const Case& c : cases) {
        picture = MakePicture(c.arc);
        SetByte(TerrainRecord::kTest, 1);
        rec.Clear();
        Cycle(40);
        EXPECT_EQ(c.smallest, picture->GetSweepHeight());
        EXPECT_EQ(0, DisplayedCells());
        const auto blits = rec.Of(DcOp::BitBlt);
        ASSERT_EQ(static_cast<std::size_t>(c.rows * 3 * c.blocks), blits.size());
        const DisplayRect& area = picture->GetTestRect(c.arc);
        for (int row = 0; row < c.rows; ++row) {
            const int kind = c.arc ? row / 2 : row;
            for (int run = 0; run < 3; ++run) {
                for (int block = 0; block < c.blocks; ++block) {
                    const int i = (row * 3 + run) * c.blocks + block;
                    const int x = c.left + (run * c.blocks + block) * c.step;
                    const int y = c.top + row * c.pitch;
                    // Only the first block of a row is 200 wide; the following ones are a step
                    // wide and are drawn over its right part. The order of the blits therefore
                    // matters, and the index above fixes it as row, run, block.
                    const int width = run == 0 && block == 0 ? 200 : c.step;
                    // Blocks are 200 high but rows lie only 95 or 100 apart, so a later row covers
                    // the lower part of the one before. The last kind is cut at the area: ARC row
                    // 5 starts at 550 and would end at 750, but stops at 650.
                    const int bottom = kind == 2 ? std::min(y + 200, area.bottom) : y + 200;
                    EXPECT_EQ((DcRect{x, y, x + width, bottom}), blits[i]->rect) << "row " << row << " block " << i;
                    EXPECT_EQ(picture->GetBitmap(runs[kind][run]).GetMemoryDC(), blits[i]->sourceContext);
                }
            }
        }
        // The mask is drawn before and after the pattern.
        const auto& all = rec.Records();
        const auto firstBlit = std::find_if(all.begin(), all.end(), [](const DcRecord& r) { return r.op == DcOp::BitBlt; });
        // The search runs backwards from the end, so the range from rbegin to lastBlit holds the
        // calls made after the final blit.
        const auto lastBlit = std::find_if(all.rbegin(), all.rend(), [](const DcRecord& r) { return r.op == DcOp::BitBlt; });
        EXPECT_TRUE(std::any_of(all.begin(), firstBlit, [](const DcRecord& r) { return r.op == DcOp::FillRect; }));
        EXPECT_TRUE(std::any_of(all.rbegin(), lastBlit, [](const DcRecord& r) { return r.op == DcOp::FillRect; }));
        ASSERT_EQ(1u, TextsOf("TEST ").size());
        EXPECT_EQ(kAmber, TextsOf("TEST ")[0]->textColour);
        EXPECT_EQ(1u, TextsOf("TERR").size());
        SetByte(TerrainRecord::kTest, 0);
    }
}

TEST_F(EgpwsTest, AheadFlashesWithTheHostByteForNineCountsAfterAnAlertRises)
{
    // Runs one cycle and reports how AHEAD was drawn: "-" when absent, otherwise its colour. TERR
    // is checked on each call because it must stay, in light blue, whether or not there is an
    // alert.
    const auto ahead = [&](int counter, unsigned char caution, unsigned char warning, unsigned char flash) {
        SetCounter(counter);
        genericSim->raw[kGsSecondSimFlag] = flash;
        SetByte(TerrainRecord::kCaution, caution);
        SetByte(TerrainRecord::kWarning, warning);
        rec.Clear();
        Cycle(80);
        EXPECT_EQ(1u, TextsOf("TERR").size());
        EXPECT_EQ(kLightBlue, TextsOf("TERR")[0]->textColour);
        const auto texts = TextsOf("AHEAD");
        return texts.empty() ? std::string("-") : texts[0]->textColour == kRed ? "red" : "amber";
    };
    EXPECT_EQ("-", ahead(100, 0, 0, 1));
    // The caution was last clear at 100. For the counts 101 to 109, at a distance of 1 to 9, the
    // host byte decides: 1 hides the text and 0 shows it. From 110 on it is steady. Each count is
    // drawn twice, which must not use up flashing time.
    for (int counter = 101; counter <= 109; ++counter) {
        EXPECT_EQ("-", ahead(counter, 1, 0, 1)) << counter;
        EXPECT_EQ("amber", ahead(counter, 1, 0, 0)) << counter;
    }
    EXPECT_EQ("amber", ahead(110, 1, 0, 1));
    EXPECT_EQ("amber", ahead(111, 1, 0, 1));
    // The warning rises later: its own latch, last clear at 111.
    EXPECT_EQ("-", ahead(112, 1, 1, 1));
    // Both alerts are on, and the warning's red wins over the caution's amber.
    EXPECT_EQ("red", ahead(113, 1, 1, 0));
    for (int counter = 114; counter <= 120; ++counter) {
        EXPECT_EQ("-", ahead(counter, 1, 1, 1)) << counter;
    }
    EXPECT_EQ("red", ahead(121, 1, 1, 1));
    // A jump of the counter stamps a rising alert afresh.
    EXPECT_EQ("-", ahead(300, 0, 0, 1));
    EXPECT_EQ("-", ahead(301, 1, 0, 1));
    // The caution was last clear at 300, so by distance alone 400 would already be steady. The
    // jump moves the stamp to 400 instead, and flashing lasts through 409, a distance of 9.
    for (int counter = 400; counter <= 409; ++counter) {
        EXPECT_EQ("-", ahead(counter, 1, 0, 1)) << counter;
    }
    EXPECT_EQ("amber", ahead(410, 1, 0, 1));
    // A counter standing still never clears a latch.
    EXPECT_EQ("-", ahead(500, 0, 0, 1));
    // Flashing time is measured on the host counter, not in draws: after 20 cycles at 501 the
    // distance from 500 is still 1.
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ("-", ahead(501, 0, 1, 1));
    }
    EXPECT_EQ("red", ahead(501, 0, 1, 0));
}

TEST_F(EgpwsTest, ListsAreDrawnWithTheirBandBitmapsLowBandsFirst)
{
    SetAltitude(1500.0f);
    for (int cycle = 0; cycle < 9; ++cycle) {
        Cycle(160);
    }
    // The eighth cycle showed the full sweep, and this tenth one falls in the middle of the next.
    // The displayed lists do not change in it, so those read afterwards are the ones that were
    // drawn.
    rec.Clear();
    Cycle(160);
    std::vector<const DeviceContext*> order;
    for (const DcRecord* r : rec.Of(DcOp::BitBlt)) {
        // Runs of blits from the same bitmap shrink to one entry. A bitmap that came up again
        // later would be added a second time and fail the comparison.
        if (order.empty() || order.back() != r->sourceContext) {
            order.push_back(r->sourceContext);
        }
    }
    std::vector<const DeviceContext*> expected;
    // Later lists cover earlier ones, so alert lists 8 and 7 come last and the 30-second cells lie
    // on top. The table below gives the bitmap index for each list, for example bitmap 5 for list
    // 0 and bitmap 0 for list 2.
    for (const int list : {0, 1, 9, 6, 5, 4, 3, 2, 8, 7}) {
        const int bitmap[] = {5, 6, 0, 1, 2, 3, 4, 7, 8, 9};
        if (picture->GetDisplayedList(list).Count() > 0) {
            expected.push_back(picture->GetBitmap(bitmap[list]).GetMemoryDC());
        }
    }
    EXPECT_GE(expected.size(), 5u);
    EXPECT_EQ(expected, order);
}

TEST_F(EgpwsTest, BitmapSetSlotsFeedTheirBandsAndANullSetDisables)
{
    // Entry k names the picture's bitmap that slot k feeds. Each slot gets its own width, 10 + k,
    // so the width tells which slot a bitmap came from.
    const int bands[] = {7, 8, 0, 1, 2, 3, 4, 5, 6, 9};
    for (int k = 0; k < TerrainBitmapSet::kSlots; ++k) {
        tiles[k].Create(10 + k, 10);
    }
    picture = MakePicture(false);
    for (int k = 0; k < TerrainBitmapSet::kSlots; ++k) {
        EXPECT_EQ(10 + k, picture->GetBitmap(bands[k]).GetBitmapWidth()) << "slot " << k;
    }
    picture->SetTerrainData(nullptr);
    EXPECT_TRUE(picture->IsDisabled());
    rec.Clear();
    Cycle(160);
    EXPECT_TRUE(rec.Records().empty());
    picture->SetTerrainDataEx(&bitmapSet, 1);
    EXPECT_FALSE(picture->IsDisabled());
}

// Grid points are projected once and kept while nothing they depend on
// changes: a picture swept again and again must file exactly the cells a
// fresh picture files, however the grid or the projection changed between.
TEST_F(EgpwsTest, CellsSweptAgainEqualAFreshPicturesAfterEveryChange)
{
    // 140 rows in batches of 20. Both pictures must be at the same batch when compared, so all
    // cycle counts in this test are multiples of this number; otherwise the working lists would
    // differ without any fault in the cells.
    constexpr int kSweep = 7; // cycles of a full sweep at density 100
    // Terrain just below the aircraft everywhere: every cell is filed.
    const auto high = [](double, double) { return 1400; };
    grid.Fill(kAircraft, high);
    const auto point = [&](int row, int column) { return grid.Raw() + TerrainGridPoint(row, column); };
    // A point in the quadrant the cut direction keeps, moved off its
    // column's latitude and back.
    double latitude = 0.0;
    struct Change {
        const char* name;
        double heading;
        std::function<void()> apply;
    };
    // The entries build on each other: grid, map centre and moved point stay as the entry before
    // left them. Reordering them would change what is tested, and the entry that puts the point
    // back needs the latitude saved by the one before it.
    const Change changes[] = {
        {"nothing", 0.0, [] {}},
        {"heading", 30.0, [] {}},
        {"grid moved", 30.0, [&] { grid.Fill({8.3, 45.8}, high); }},
        // The map centre alone, along a meridian: its latitude is part of the projection.
        {"map centre north", 30.0, [&] { centre.latitude += 0.05; }},
        {"map centre south", 30.0, [&] { centre.latitude -= 0.1; }},
        {"map centre back", 30.0, [&] { centre = kAircraft; }},
        {"one point off the layout", 30.0,
         [&] {
             latitude = ReadAt<double>(point(80, 70), TerrainPoint::kLatitude);
             WriteAt<double>(point(80, 70), TerrainPoint::kLatitude, latitude - 0.3);
         }},
        {"the point back", 30.0, [&] { WriteAt<double>(point(80, 70), TerrainPoint::kLatitude, latitude); }},
        {"grid back, turned on", 31.0, [&] { grid.Fill(kAircraft, high); }},
    };
    // Sweeps the long-lived picture twice before the first change, so that it already holds
    // projected points which a later change can make outdated.
    for (int i = 0; i < 2 * kSweep; ++i) {
        Cycle(160);
    }
    std::vector<DisplayRect> previous;
    for (const Change& change : changes) {
        change.apply();
        auto fresh = MakePicture(false);
        // One sweep is not enough: the first cycle after a change still shows rows filed before
        // it. The start of the second sweep shows lists filled wholly under the new conditions.
        for (int i = 0; i < 2 * kSweep; ++i) {
            Cycle(160, change.heading);
            // Cycle draws whatever picture points to, so the fresh one is swapped in for its turn
            // and swapped out again. Both thus see the same request, map and record in each step.
            std::swap(picture, fresh);
            Cycle(160, change.heading);
            std::swap(picture, fresh);
        }
        int cells = 0;
        std::vector<DisplayRect> rects;
        for (int l = 0; l < CEgpwsMap::kLists; ++l) {
            // The working lists are compared as well, since they hold the cells filed so far in
            // the sweep that is not yet shown.
            for (const bool shown : {true, false}) {
                const CellList& kept = shown ? picture->GetDisplayedList(l) : picture->GetWorkingList(l);
                const CellList& first = shown ? fresh->GetDisplayedList(l) : fresh->GetWorkingList(l);
                ASSERT_EQ(kept.Count(), first.Count()) << change.name << ", list " << l;
                for (int c = 0; c < kept.Count(); ++c) {
                    ASSERT_EQ(kept[c].rect, first[c].rect) << change.name << ", list " << l << ", cell " << c;
                    ASSERT_EQ(kept[c].fill, first[c].fill) << change.name << ", list " << l << ", cell " << c;
                    rects.push_back(kept[c].rect);
                }
                cells += kept.Count();
            }
        }
        EXPECT_GT(cells, 1000) << change.name;
        // Each change shows in the cells.
        if (&change != &changes[0]) {
            // Guards the test itself: a change that moved no cell would let a picture with
            // outdated points pass. The first entry changes nothing and has no earlier result to
            // compare with, so it is left out.
            EXPECT_NE(rects, previous) << change.name;
        }
        previous = rects;
    }
}

TEST_F(EgpwsTest, FineCellsSweptAgainEqualAFreshPicturesAfterEveryChange)
{
    // Terrain just below the aircraft everywhere: every entry is filed.
    const auto high = [](double, double) { return 1400; };
    grid.Fill(kAircraft, high);
    struct Change {
        const char* name;
        int rangeNm;
        double heading;
        std::function<void()> apply;
    };
    // Refilling the grid raises the version to 2, 3 and 4, which calls for a new snapshot each
    // time. The recentred entry writes the centre row alone and leaves the version as it is, yet
    // the cells have to move.
    const Change changes[] = {
        {"nothing", 20, 0.0, [] {}},
        {"heading", 20, 30.0, [] {}},
        {"range 10", 10, 30.0, [] {}},
        {"range 40", 40, 30.0, [] {}},
        {"map centre moved", 40, 30.0, [&] { centre = {8.02, 45.99}; }},
        {"map centre north only", 40, 30.0, [&] { centre.latitude += 0.02; }},
        {"map centre south only", 40, 30.0, [&] { centre.latitude -= 0.04; }},
        {"fine table recentred", 40, 30.0, [&] { WriteAt<int>(grid.Raw(), kTsFineCentreRow, terrain_test::kCentre + 1); }},
        {"new elevations", 40, 30.0, [&] { grid.Fill(kAircraft, [](double, double) { return 1450; }, 2); }},
        {"grid moved", 40, 30.0, [&] { grid.Fill({8.05, 46.02}, high, 3); }},
        {"all back", 20, 0.0,
         [&] {
             centre = kAircraft;
             grid.Fill(kAircraft, high, 4);
         }},
    };
    for (int i = 0; i < 4; ++i) {
        Cycle(20);
    }
    struct Filed {
        int list;
        DisplayRect rect;
        int fill;
        // Lets whole vectors be compared below. The fill has to be part of it: raising the ground
        // from 1400 to 1450 m leaves the rectangles and the list as they were, and only the fill
        // goes from (1400 - 1347) / 3 = 17 to 34.
        bool operator==(const Filed&) const = default;
    };
    std::vector<Filed> previous;
    for (const Change& change : changes) {
        change.apply();
        auto fresh = MakePicture(false);
        // At density 100 a fine sweep takes a single cycle, so the pictures cannot get out of step
        // by batches as in the coarse test. Four cycles leave room for the snapshot and for
        // complete sweeps after it.
        for (int i = 0; i < 4; ++i) {
            Cycle(change.rangeNm, change.heading);
            std::swap(picture, fresh);
            Cycle(change.rangeNm, change.heading);
            std::swap(picture, fresh);
        }
        std::vector<Filed> filed;
        for (int l = 0; l < CEgpwsMap::kLists; ++l) {
            for (const bool shown : {true, false}) {
                const CellList& kept = shown ? picture->GetDisplayedList(l) : picture->GetWorkingList(l);
                const CellList& first = shown ? fresh->GetDisplayedList(l) : fresh->GetWorkingList(l);
                ASSERT_EQ(kept.Count(), first.Count()) << change.name << ", list " << l;
                for (int c = 0; c < kept.Count(); ++c) {
                    ASSERT_EQ(kept[c].rect, first[c].rect) << change.name << ", list " << l << ", cell " << c;
                    ASSERT_EQ(kept[c].fill, first[c].fill) << change.name << ", list " << l << ", cell " << c;
                    filed.push_back({l, kept[c].rect, kept[c].fill});
                }
            }
        }
        EXPECT_GT(filed.size(), 200u) << change.name;
        // Each change shows in the cells.
        if (&change != &changes[0]) {
            EXPECT_NE(filed, previous) << change.name;
        }
        previous = filed;
    }
}

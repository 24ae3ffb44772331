// The terrain picture's sweeps: grid cells projected, classified into bands
// and filed into the working lists, a few rows a cycle; the finished lists
// drawn with their band bitmaps.
#include "nd/EgpwsMap.h"

#include "display/PixelMath.h"
#include "foundation/BlockAccess.h"
#include "foundation/Limit.h"
#include "nd/BaseMap.h"
#include "shm/TerrainGrid.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

// Row max, column max, row min, column min; ROSE then ARC.
struct GridWindow {
    int rowMax, columnMax, rowMin, columnMin;
};
struct RangeWindows {
    int rangeNm;
    GridWindow rose, arc;
};
// Entries may lie outside the grid: SelectGridWindow cuts them to it, so -4 becomes 0. ListedRange
// relies on the ranges rising from row to row.
constexpr RangeWindows kGridWindows[] = {
    {5, {12, 12, 4, 4}, {14, 14, 2, 2}},
    {10, {12, 12, 4, 4}, {14, 14, 2, 2}},
    {20, {16, 16, 0, 0}, {20, 20, -4, -4}},
    {40, {17, 17, 0, 0}, {17, 17, 0, 0}},
    {80, {111, 111, 39, 39}, {129, 129, 21, 21}},
    {160, {147, 147, 3, 3}, {183, 183, -33, -33}},
    {320, {75, 75, 0, 0}, {150, 150, 0, 0}},
};
// Both grids are square: one limit and one middle serve rows and columns.
static_assert(kTsTerrainGridRows == kTsTerrainGridColumns && kTsFineTableRows == kTsFineTableColumns);
// As window maxima these equal the size, one past the last index; the cell checks further on keep
// such a row from being read.
constexpr int kFineLimit = kTsFineTableRows;
constexpr int kCoarseLimit = kTsTerrainGridRows;

constexpr int kCoarseMid = kTsTerrainGridRows / 2;
constexpr int kFineMid = kTsFineTableRows / 2;
// A cell's far corners must lie on the grid.
constexpr int kLastCellIndex = kTsTerrainGridRows - 2;
constexpr int kFineEntries = kTsFineTableRows;

// The margin of 100 ft is converted to metres, the unit in which FileCell compares altitude and
// terrain.
constexpr double kAlertMargin = 100 * kMetresPerDisplayFoot;

// The snapshot: the coarse grid through the end of the fine table, whole.
constexpr std::size_t kSnapshotBytes = kTsFineTable + kTsFineTableSize - kTsTerrainGrid;

// Cells are drawn low bands first, alert cells last; the no-data list as a pattern.
struct DrawOrder {
    // list indexes displayed_ and bitmap indexes bitmaps_. The numberings differ: list 2 is
    // painted with bitmap 0.
    int list;
    int bitmap;
};
constexpr DrawOrder kDrawOrder[CEgpwsMap::kLists] = {
    {0, 5}, {1, 6}, {9, 9}, {6, 4}, {5, 3}, {4, 2}, {3, 1}, {2, 0}, {8, 8}, {7, 7},
};

enum : int {
    kNoDataList = 0,
    kZeroList = 1,
    kFirstBandList = 2, // lists 2..6: above t0, t1, t2, t3, t4
    kAlert30List = 7,
    kAlert60List = 8,
    kLowList = 9,
};

// Edges count as inside, so rectangles that merely touch overlap.
bool Overlaps(const DisplayRect& a, const DisplayRect& b)
{
    return !(a.right < b.left || a.left > b.right || a.bottom < b.top || a.top > b.bottom);
}

// Needs at least one point. For a turned cell the upright box is larger than the cell itself.
DisplayRect Bounds(const DisplayPoint* points, int count)
{
    DisplayRect r{points[0].x, points[0].y, points[0].x, points[0].y};
    for (int i = 1; i < count; ++i) {
        r.left = std::min(r.left, points[i].x);
        r.right = std::max(r.right, points[i].x);
        r.top = std::min(r.top, points[i].y);
        r.bottom = std::max(r.bottom, points[i].y);
    }
    return r;
}

// The excess over the threshold as a share of 300: value 450 over threshold 300 gives 50. An
// excess of 1 is raised to 1 percent and 300 or more gives 100. The subtraction is done in double
// so that extreme values cannot overflow an int.
int FillPercentage(int value, int threshold)
{
    if (threshold < 1) {
        return 100;
    }
    return LimitInt(1, SaturateToInt((static_cast<double>(value) - threshold) / 300.0 * 100), 100);
}

} // namespace

// Returns the nearest range of the table, so SelectGridWindow finds an exact match. For 15 both 10
// and 20 are 5 away, and the <= lets the later 20 win. The long long differences cannot overflow
// for any int.
int CEgpwsMap::ListedRange(int rangeNm)
{
    // Ties go to the longer range, which has the wider window.
    int best = kGridWindows[0].rangeNm;
    for (const RangeWindows& w : kGridWindows) {
        if (std::llabs(static_cast<long long>(rangeNm) - w.rangeNm) <=
            std::llabs(static_cast<long long>(rangeNm) - best)) {
            best = w.rangeNm;
        }
    }
    return best;
}

// Fills gridWindow_ in the order row max, column max, row min, column min, which IsOutsideWindow
// relies on. A range not in the table leaves the previous window in place.
void CEgpwsMap::SelectGridWindow(int listedRange, bool fine)
{
    const int limit = fine ? kFineLimit : kCoarseLimit;
    for (const RangeWindows& w : kGridWindows) {
        if (w.rangeNm == listedRange) {
            const GridWindow& g = request_->arc ? w.arc : w.rose;
            const int values[4] = {g.rowMax, g.columnMax, g.rowMin, g.columnMin};
            for (int i = 0; i < 4; ++i) {
                gridWindow_[i] = LimitInt(0, values[i], limit);
            }
            return;
        }
    }
}

// Leaves out one quadrant of the grid, chosen by cutDirection. A direction of -45 becomes 315, and
// 315 / 90 is 3, so cells beyond the middle in both row and column are cut. The comparisons are
// strict, so the four quadrant cases keep the middle row and column. From 450 upwards the default
// cuts everything.
bool CEgpwsMap::IsCut(int row, int column, int mid) const
{
    int q = SaturateToInt(request_->cutDirection);
    if (q < 0) {
        q += 360;
    }
    switch (q / 90) {
    case 0:
    case 4:
        return column > mid && row < mid;
    case 1:
        return column < mid && row < mid;
    case 2:
        return column < mid && row > mid;
    case 3:
        return column > mid && row > mid;
    default:
        return true;
    }
}

bool CEgpwsMap::IsOutsideWindow(int row, int column) const
{
    return row > gridWindow_[0] || column > gridWindow_[1] || row < gridWindow_[2] || column < gridWindow_[3];
}

bool CEgpwsMap::Project(double longitude, double latitude, DisplayPoint& point) const
{
    MapPoint p{request_->rangeMetres, longitude, latitude, request_->heading, 0, 0};
    if (!request_->map->RangeBearingToScreen(p)) {
        return false;
    }
    point = {p.x, p.y};
    return true;
}

// Two rows are remembered, one slot for even and one for odd rows. A cell needs row and row + 1,
// which always fall into different slots, so neither pushes out the other. Asking for a new row
// clears the flags of the row that held the slot.
CEgpwsMap::Projected& CEgpwsMap::CoarseSlot(int row, int column)
{
    const int slot = row & 1;
    if (projectedRow_[slot] != row) {
        projectedRow_[slot] = row;
        for (Projected& p : projected_[slot]) {
            p.done = 0;
            p.sidesDone = 0;
        }
    }
    return projected_[slot][column];
}

void CEgpwsMap::NewKeptEpoch()
{
    // Raising the number makes all kept cells stale at once without touching them. Epoch 0 is
    // never current, so zeroed cells start out stale.
    if (++keptEpoch_ == 0) {
        // Wrapped round: no cell may look current.
        for (std::size_t i = 0; i < kKeptCells; ++i) {
            keptCells_[i].epoch = 0;
        }
        keptEpoch_ = 1;
    }
}

// True when every point of the rows lies on the layout the kept cells were
// worked out under; otherwise that layout becomes what they hold (and no
// kept cell stays current).
bool CEgpwsMap::OnKeptLayout(int firstRow, int lastRow)
{
    bool on = true;
    for (int row = firstRow; row <= lastRow; ++row) {
        for (int column = 0; column < kTsTerrainGridColumns; ++column) {
            const std::size_t at = TerrainGridPoint(row, column);
            const unsigned char* longitude = trnShm_ + at + TerrainPoint::kLongitude;
            const unsigned char* latitude = trnShm_ + at + TerrainPoint::kLatitude;
            // One longitude is kept per row and one latitude per column, so a layout fits only if
            // the points of a row share their longitude and those of a column their latitude. On
            // irregular points the stored values keep changing and the result stays false.
            // Comparing bytes also lets a NaN match itself.
            if (std::memcmp(longitude, &keptRowLongitudes_[row], sizeof(double)) != 0) {
                std::memcpy(&keptRowLongitudes_[row], longitude, sizeof(double));
                on = false;
            }
            if (std::memcmp(latitude, &keptColumnLatitudes_[column], sizeof(double)) != 0) {
                std::memcpy(&keptColumnLatitudes_[column], latitude, sizeof(double));
                on = false;
            }
        }
    }
    if (!on) {
        NewKeptEpoch();
    }
    return on;
}

// ProjectCoarseCell, from the kept cell while it is current.
bool CEgpwsMap::KeptCoarseCell(int row, int column, DisplayRect& rect)
{
    // Rows and columns off the cells have no place kept.
    if (!cellsKept_ || row < 0 || row > kLastCellIndex || column < 0 || column > kLastCellIndex) {
        return ProjectCoarseCell(row, column, rect);
    }
    KeptCell& cell = keptCells_[static_cast<std::size_t>(row) * kTsTerrainGridColumns + static_cast<std::size_t>(column)];
    // A refusal is remembered as well as a rectangle, so cells off the window cost nothing on the
    // next sweep.
    if (cell.epoch == keptEpoch_) {
        rect = {cell.left, cell.top, cell.right, cell.bottom};
        return cell.filed != 0;
    }
    const bool filed = ProjectCoarseCell(row, column, rect);
    // Kept rectangles have 16-bit sides. A box that does not fit is returned but not kept, so that
    // cell is projected afresh each time instead of being stored truncated.
    const auto fits = [](int v) { return v >= INT16_MIN && v <= INT16_MAX; };
    if (!filed || (fits(rect.left) && fits(rect.top) && fits(rect.right) && fits(rect.bottom))) {
        cell.epoch = keptEpoch_;
        cell.filed = filed ? 1 : 0;
        cell.left = static_cast<std::int16_t>(filed ? rect.left : 0);
        cell.top = static_cast<std::int16_t>(filed ? rect.top : 0);
        cell.right = static_cast<std::int16_t>(filed ? rect.right : 0);
        cell.bottom = static_cast<std::int16_t>(filed ? rect.bottom : 0);
    }
    return filed;
}

// Longitude terms are kept per row and latitude terms per column, so a regular grid needs far
// fewer trigonometric calls than it has points. The stored value is compared on each use, so an
// irregular point gets its own terms too.
void CEgpwsMap::CoarseTrig(int row, int column, double& longitude, double& latitude, BaseMap::PointTrig& trig)
{
    const std::size_t at = TerrainGridPoint(row, column);
    longitude = ReadAt<double>(trnShm_, at + TerrainPoint::kLongitude);
    latitude = ReadAt<double>(trnShm_, at + TerrainPoint::kLatitude);
    const BaseMap& map = *request_->map;
    const double centre = map.GetPolarCentre().longitude;
    GridTrig& byRow = rowLongitudes_[row];
    // Longitude terms also depend on the map centre, so a moved centre renews them. Written as a
    // negated equality, the test is true for a NaN and recalculates.
    if (!(byRow.value == longitude && byRow.centre == centre)) {
        map.LongitudeTrig(longitude, byRow.trig);
        byRow.value = longitude;
        byRow.centre = centre;
    }
    GridTrig& byColumn = columnLatitudes_[column];
    if (!(byColumn.value == latitude)) {
        BaseMap::LatitudeTrig(latitude, byColumn.trig);
        byColumn.value = latitude;
    }
    // The copy takes all of the column's terms, then the four longitude terms are replaced by the
    // row's. A further longitude term in PointTrig would have to be added here.
    trig = byColumn.trig;
    trig.cosLongitude = byRow.trig.cosLongitude;
    trig.sinLongitude = byRow.trig.sinLongitude;
    trig.sinDelta = byRow.trig.sinDelta;
    trig.cosDelta = byRow.trig.cosDelta;
}

const CEgpwsMap::Projected& CEgpwsMap::CoarsePoint(int row, int column)
{
    // Neighbouring cells share corners, so each point is projected once while its row is held; a
    // failure is remembered in ok.
    Projected& p = CoarseSlot(row, column);
    if (!p.done) {
        double longitude = 0.0;
        double latitude = 0.0;
        BaseMap::PointTrig trig;
        CoarseTrig(row, column, longitude, latitude, trig);
        MapPoint point{request_->rangeMetres, longitude, latitude, request_->heading, 0, 0};
        p.ok = request_->map->RangeBearingToScreen(point, trig);
        p.x = point.x;
        p.y = point.y;
        p.done = 1;
    }
    return p;
}

void CEgpwsMap::PrepareCulling()
{
    const BaseMap& map = *request_->map;
    culling_ = map.MakeOffsetFrame(request_->rangeMetres, request_->heading, offsetFrame_);
    // A projected offset is its bound stretched by at least 1 and then
    // truncated; 3 pixels more than the window's edge leave room for both
    // and for rounding.
    constexpr double kMargin = 3.0;
    // The limits are offsets from the map centre, with y turned to count upwards. With the centre
    // at x 300 and the window's left edge at 100 the left limit is -203; with y 400 and a top edge
    // of 50 the upper limit is 353.
    const double x = map.GetScreenCentreX();
    const double y = map.GetScreenCentreY();
    cullLimits_[0] = window_.left - x - kMargin;
    cullLimits_[1] = window_.right - x + kMargin;
    cullLimits_[2] = y - window_.top + kMargin;
    cullLimits_[3] = y - window_.bottom - kMargin;
}

// Returns a bit for each window side the point lies beyond: 1 left, 2 right, 4 above, 8 below.
// Without culling the answer is 0, which rules out no cell.
unsigned char CEgpwsMap::CoarseSides(int row, int column)
{
    Projected& p = CoarseSlot(row, column);
    if (!p.sidesDone) {
        p.sidesDone = 1;
        p.sides = 0;
        if (culling_) {
            double longitude = 0.0;
            double latitude = 0.0;
            BaseMap::PointTrig trig;
            CoarseTrig(row, column, longitude, latitude, trig);
            double across = 0.0;
            double along = 0.0;
            request_->map->OffsetBounds(trig, offsetFrame_, across, along);
            // Stretching keeps the sign and only moves a point further out.
            if (across < 0.0 && across < cullLimits_[0]) {
                p.sides |= 1;
            }
            if (across > 0.0 && across > cullLimits_[1]) {
                p.sides |= 2;
            }
            if (along > 0.0 && along > cullLimits_[2]) {
                p.sides |= 4;
            }
            if (along < 0.0 && along < cullLimits_[3]) {
                p.sides |= 8;
            }
        }
    }
    return p.sides;
}

// Tries the cheap side test before the full projection. False means the cell is not to be filed,
// whether it is off the grid, beyond the window or could not be projected.
bool CEgpwsMap::ProjectCoarseCell(int row, int column, DisplayRect& rect)
{
    if (row < 0 || row > kLastCellIndex || column < 0 || column > kLastCellIndex) {
        return false;
    }
    const int corners[4][2] = {{row, column}, {row + 1, column}, {row + 1, column + 1}, {row, column + 1}};
    // Beyond one side with all four corners: its box cannot meet the window.
    unsigned char common = 0x0F;
    for (int i = 0; i < 4 && common; ++i) {
        // Only sides shared by all corners survive: corners giving 1 and 5 leave 1, so the cell is
        // wholly to the left. Once nothing is shared the loop ends early.
        common &= CoarseSides(corners[i][0], corners[i][1]);
    }
    if (common) {
        return false;
    }
    DisplayPoint points[4];
    for (int i = 0; i < 4; ++i) {
        const Projected& p = CoarsePoint(corners[i][0], corners[i][1]);
        if (!p.ok) {
            return false;
        }
        points[i] = {p.x, p.y};
    }
    rect = Bounds(points, 4);
    // A box reaching into negative coordinates is refused even if part of it meets the window.
    return rect.left >= 0 && rect.top >= 0 && rect.right >= 0 && rect.bottom >= 0 && Overlaps(rect, window_);
}

// Files one band of coarse rows per call, 5, 10 or 20 depending on density, and remembers where
// the next call starts. The order matters: window, culling and the kept layout must be ready
// before the first cell is asked for.
void CEgpwsMap::CoarseStep(int density, int listedRange)
{
    SelectGridWindow(listedRange, false);
    const int n = density == 25 ? 5 : (density == 50 ? 10 : 20);
    const int start = coarseNextRow_;
    // Goes back to row 0 when another whole step would not fit after this one.
    coarseNextRow_ = start + n > kTsTerrainGridRows - n ? 0 : start + n;
    // No row has the number -1, so both slots are refilled; points projected in an earlier step
    // may belong to another map position.
    projectedRow_[0] = -1;
    projectedRow_[1] = -1;
    PrepareCulling();
    // A new projection (or culling) makes every kept cell stale.
    const BaseMap& map = *request_->map;
    // Holds everything a kept rectangle or refusal depends on, the window entering through the
    // cull limits. All members are doubles, so the byte comparison meets no padding. A new input
    // to the projection must be added here, or old rectangles would be drawn.
    const ProjectionKey key{{map.GetPolarCentre().longitude, map.GetPolarCentre().latitude, request_->heading,
                             request_->rangeMetres, static_cast<double>(map.GetRadius()),
                             static_cast<double>(map.GetScreenCentreX()), static_cast<double>(map.GetScreenCentreY()),
                             culling_ ? 1.0 : 0.0, cullLimits_[0], cullLimits_[1], cullLimits_[2], cullLimits_[3]}};
    if (!keptCells_) {
        keptCells_ = std::make_unique<KeptCell[]>(kKeptCells);
        keptEpoch_ = 0;
        NewKeptEpoch();
    } else if (std::memcmp(&key, &keptKey_, sizeof key) != 0) {
        NewKeptEpoch();
    }
    keptKey_ = key;
    // The corners of this step's cells: rows start to start + n. A second
    // look tells a new layout (kept from now on) from points off any.
    const int lastRow = std::min(start + n, kTsTerrainGridRows - 1);
    cellsKept_ = OnKeptLayout(start, lastRow) || OnKeptLayout(start, lastRow);
    // The bound lets rows past the last cell through; ProjectCoarseCell refuses them before their
    // terrain value is read.
    for (int row = start; row < start + n && row <= kTsTerrainGridRows; ++row) {
        for (int column = 0; column < kTsTerrainGridColumns; ++column) {
            if (IsCut(row, column, kCoarseMid) || IsOutsideWindow(row, column)) {
                continue;
            }
            DisplayRect rect;
            if (KeptCoarseCell(row, column, rect)) {
                // Only the geometry is kept. The terrain value is read from shared memory each
                // time, so new heights show without a new projection.
                FileCell(rect, ReadAt<int>(trnShm_, TerrainGridPoint(row, column) + TerrainPoint::kValue));
            }
        }
    }
    // The swap follows the first step of a sweep, not the last: the lists then hold the later rows
    // of the previous round plus the first rows of this one.
    if (start == 0) {
        SwapLists();
    }
}

void CEgpwsMap::EnsureSnapshot()
{
    if (!snapshot_) {
        snapshot_ = std::make_unique<unsigned char[]>(kSnapshotBytes);
    }
}

std::size_t CEgpwsMap::SnapshotBytes()
{
    return kSnapshotBytes;
}

void CEgpwsMap::FineStep(int density, int listedRange)
{
    EnsureSnapshot();
    // A version other than fineVersion_ takes up the whole step: the grid and fine table are
    // copied together, the sweep returns to row 0 and no cell is filed.
    if (ReadAt<int>(trnShm_, kTsFineTableVersion) != fineVersion_) {
        std::memcpy(snapshot_.get(), trnShm_ + kTsTerrainGrid, kSnapshotBytes);
        fineNextRow_ = 0;
        return;
    }
    SelectGridWindow(listedRange, true);
    PrepareKeptFine();
    const int n = density == 25 ? 4 : (density == 50 ? 8 : 17);
    const int start = fineNextRow_;
    for (int row = start; row < start + n && row <= kFineEntries; ++row) {
        for (int column = 0; column < kFineEntries; ++column) {
            if (IsCut(row, column, kFineMid) || IsOutsideWindow(row, column)) {
                continue;
            }
            FileFineEntry(row, column);
        }
    }
    // Here the swap comes after the last step of a sweep, unlike in CoarseStep.
    fineNextRow_ = start + n;
    if (fineNextRow_ > kFineEntries - n) {
        fineNextRow_ = 0;
        SwapLists();
    }
}

void CEgpwsMap::PrepareKeptFine()
{
    const BaseMap& map = *request_->map;
    // The window is not part of this key, because FileFineEntry tests kept rectangles against
    // window_ on each use.
    const FineKey key{{map.GetPolarCentre().longitude, map.GetPolarCentre().latitude, request_->heading,
                       request_->rangeMetres, static_cast<double>(map.GetRadius()),
                       static_cast<double>(map.GetScreenCentreX()), static_cast<double>(map.GetScreenCentreY())}};
    bool stale = std::memcmp(&key, &keptFineKey_, sizeof key) != 0;
    if (!keptFine_) {
        keptFine_ = std::make_unique<KeptFineEntry[]>(kKeptFineEntries);
        keptFineEpoch_ = 0;
        stale = true;
    }
    if (stale && ++keptFineEpoch_ == 0) {
        // Wrapped round: no entry may look current.
        for (std::size_t i = 0; i < kKeptFineEntries; ++i) {
            keptFine_[i].epoch = 0;
        }
        keptFineEpoch_ = 1;
    }
    keptFineKey_ = key;
}

void CEgpwsMap::FileFineEntry(int row, int column)
{
    // Entry 8 of the fine table lies on the centre cell: with centre row 50, entry row 0 is grid
    // row 42. The sum is done in long long, so an extreme centre from shared memory cannot
    // overflow before the range test.
    const long long gridRow = ReadAt<int>(trnShm_, kTsFineCentreRow) - 8LL + row;
    const long long gridColumn = ReadAt<int>(trnShm_, kTsFineCentreColumn) - 8LL + column;
    if (gridRow < 0 || gridRow > kLastCellIndex || gridColumn < 0 || gridColumn > kLastCellIndex || row < 0 ||
        row >= kFineEntries || column < 0 || column >= kFineEntries) {
        return;
    }
    const unsigned char* snapshot = snapshot_.get();
    const auto point = [&](long long r, long long c) {
        // Offsets are counted from the start of shared memory while the snapshot begins at the
        // coarse grid, hence the subtraction.
        return snapshot + (TerrainGridPoint(static_cast<int>(r), static_cast<int>(c)) - kTsTerrainGrid);
    };
    const unsigned char* p0 = point(gridRow, gridColumn);
    const unsigned char* p1 = point(gridRow + 1, gridColumn);
    const unsigned char* p2 = point(gridRow, gridColumn + 1);
    const double longitude = ReadAt<double>(p0, TerrainPoint::kLongitude);
    const double latitude = ReadAt<double>(p0, TerrainPoint::kLatitude);
    // The next row gives the longitude side and the next column the latitude side.
    const double longitudeSide = ReadAt<double>(p1, TerrainPoint::kLongitude) - longitude;
    const double latitudeSide = ReadAt<double>(p2, TerrainPoint::kLatitude) - latitude;
    const unsigned char* entry = snapshot + (FineTableEntry(row, column) - kTsTerrainGrid);

    constexpr int kSplit = FineTerrainEntry::kSplit;
    KeptFineEntry& kept = keptFine_[static_cast<std::size_t>(row) * kFineEntries + static_cast<std::size_t>(column)];
    const double corner[4] = {longitude, latitude, longitudeSide, latitudeSide};
    // The epoch covers the projection only. The corner is compared too, because a moved centre
    // cell puts the same entry on another piece of ground.
    if (kept.epoch != keptFineEpoch_ || std::memcmp(kept.corner, corner, sizeof corner) != 0) {
        // Every sub-rectangle starts at P0 and reaches i thirds along the
        // longitude side and j thirds along the latitude side: a 4 x 4 lattice.
        DisplayPoint lattice[kSplit + 1][kSplit + 1];
        unsigned char done[kSplit + 1][kSplit + 1] = {};
        unsigned char ok[kSplit + 1][kSplit + 1] = {};
        const auto at = [&](int i, int j) -> bool {
            // Each lattice point is projected at most once, although several rectangles share it.
            if (!done[i][j]) {
                const double lon = i == 0 ? longitude : longitude + longitudeSide * i / kSplit;
                const double lat = j == 0 ? latitude : latitude + latitudeSide * j / kSplit;
                ok[i][j] = Project(lon, lat, lattice[i][j]);
                done[i][j] = 1;
            }
            return ok[i][j] != 0;
        };
        kept.projected = 0;
        for (int b = 0; b < kSplit; ++b) {
            for (int a = 0; a < kSplit; ++a) {
                const int i = a + 1;
                const int j = b + 1;
                // A rectangle with a corner that fails to project is left out by its clear bit in
                // projected; the others are still kept.
                if (!at(0, 0) || !at(i, 0) || !at(i, j) || !at(0, j)) {
                    continue;
                }
                const DisplayPoint corners[4] = {lattice[0][0], lattice[i][0], lattice[i][j], lattice[0][j]};
                // The index is b * kSplit + a, the same as the bit number, so with three parts a
                // side a = 2 and b = 1 use place 5.
                kept.rects[b * kSplit + a] = Bounds(corners, 4);
                kept.projected = static_cast<std::uint16_t>(kept.projected | (1u << (b * kSplit + a)));
            }
        }
        std::memcpy(kept.corner, corner, sizeof corner);
        kept.epoch = keptFineEpoch_;
    }
    for (int b = 0; b < kSplit; ++b) {
        for (int a = 0; a < kSplit; ++a) {
            if (!(kept.projected & (1u << (b * kSplit + a)))) {
                continue;
            }
            const DisplayRect& rect = kept.rects[b * kSplit + a];
            if (Overlaps(rect, window_)) {
                FileCell(rect, ReadAt<int>(entry, FineTerrainEntry::SubPoint(a, b) + TerrainPoint::kValue));
            }
        }
    }
}

// Puts the cell into exactly one working list, and the order of the tests decides which. A nonzero
// value under the reference level goes to the low list before alerts are considered. No-data and
// zero are sorted out before the bands, since they have lists of their own. A value above none of
// the thresholds ends in the low list.
void CEgpwsMap::FileCell(const DisplayRect& rect, int value)
{
    TerrainCell cell{0, 100, rect};
    if (value < referenceLevel_ && value != 0) {
        cell.value = value;
        working_[kLowList].Add(cell);
        return;
    }
    if (alert_ && altitude_ < value + kAlertMargin) {
        // The 30 box is tested first, so a cell touching both boxes is filed only there.
        if (Overlaps(rect, box30_)) {
            working_[kAlert30List].Add(cell);
            return;
        }
        if (Overlaps(rect, box60_)) {
            working_[kAlert60List].Add(cell);
            return;
        }
    }
    if (value == TerrainPoint::kNoData) {
        working_[kNoDataList].Add(cell);
        return;
    }
    if (value == 0) {
        working_[kZeroList].Add(cell);
        return;
    }
    // The first threshold exceeded wins, so thresholds_ has to run from high to low for the later
    // bands to receive the smaller values.
    for (int band = 0; band < 5; ++band) {
        if (value > thresholds_[band]) {
            cell.fill = FillPercentage(value, thresholds_[band]);
            working_[kFirstBandList + band].Add(cell);
            return;
        }
    }
    cell.value = value;
    working_[kLowList].Add(cell);
}

void CEgpwsMap::SwapLists()
{
    // A sweep that files the very cells shown already (the aircraft still)
    // leaves the kept layer as it is.
    bool same = true;
    for (int i = 0; i < kLists; ++i) {
        displayed_[i].Swap(working_[i]);
        // After the swap working_ holds the cells shown until now, so the comparison must come
        // before Clear. Once a list differs the remaining comparisons are skipped, but swapping
        // and clearing go on for each list.
        same = same && displayed_[i].SameCells(working_[i]);
        working_[i].Clear();
    }
    if (!same) {
        ++listsGeneration_;
    }
}

// Paints through a kept layer that is rebuilt only when its key or the bitmaps no longer match.
// The key holds the generation numbers of lists and bands, so a change to either forces a rebuild.
// A target the layer cannot use gets the cells drawn directly.
void CEgpwsMap::DrawLists(int density)
{
    DeviceContext* target = terrainDc_;
    if (!TerrainLayer::Usable(target)) {
        DrawCells(density);
        return;
    }
    const TerrainLayer::Key key{listsGeneration_, bandsGeneration_, density, request_->rangeNm, target,
                                target->Width(), target->Height()};
    if (!layer_.Matches(key, bitmaps_, kBandBitmaps)) {
        layer_.Rebuild(key, bitmaps_, kBandBitmaps, [&](DeviceContext& dc) {
            for (int i = 0; i < kBandBitmaps; ++i) {
                // The band bitmaps are pointed at the layer's own context while it is filled and
                // must be handed back to the target afterwards, or later drawing would still go
                // into the layer.
                bitmaps_[i].SetTargetDC(&dc);
            }
            DrawCells(density);
            for (int i = 0; i < kBandBitmaps; ++i) {
                bitmaps_[i].SetTargetDC(target);
            }
        });
    }
    layer_.DrawTo(*target);
}

void CEgpwsMap::DrawCells(int density)
{
    for (const DrawOrder& order : kDrawOrder) {
        const CellList& list = displayed_[order.list];
        // An empty list has no first cell for SetArea to take its rectangle from.
        if (list.Count() == 0) {
            continue;
        }
        QnTerrainBitMap& band = bitmaps_[order.bitmap];
        band.SetArea(list[0].rect, request_->rangeNm);
        band.BeginBatch();
        for (int i = 0; i < list.Count(); ++i) {
            if (order.list == kNoDataList) {
                band.DrawPattern(list[i].rect, density);
            } else {
                band.FillCell(list[i].rect, list[i].fill, density);
            }
        }
        band.EndBatch();
    }
}

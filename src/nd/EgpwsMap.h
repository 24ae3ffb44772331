// The EGPWS terrain picture under the ND map: the host's terrain grid cut
// into elevation bands relative to the aircraft, a few grid rows a cycle,
// each band's cells filled with a dot-pattern bitmap; cells ahead of the
// aircraft in the look-ahead boxes while a terrain alert is on; the black
// mask round the terrain window with its opening sweep, the test pattern and
// the "TERR", "AHEAD" and "TEST " captions.
#pragma once

#include "display/CBaseDisplayItem.h"
#include "display/QnTerrainBitMap.h"
#include "nd/BaseMap.h"
#include "nd/TerrainLayer.h"
#include "shm/TerrainGrid.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

class CBaseDisplay;
class DeviceContext;
class Image;
struct GenericSimBlock;
struct TerrainRecord;

// What the map hands the picture each cycle.
struct EgpwsRequest {
    unsigned char arc = 0;      // 1 ARC, 0 ROSE NAV
    double heading = 0.0;       // degrees, shown straight up
    double cutDirection = 0.0;  // degrees: picks the grid quadrant left out
    double latitude = 0.0;      // the map centre, degrees
    double longitude = 0.0;
    double rangeMetres = 0.0;
    int rangeNm = 0;            // 5, 10, 20, 40, 80, 160 or 320
    BaseMap* map = nullptr;     // set up for this cycle
};

struct TerrainCell {
    int value = 0; // elevation, kept only in the lowest band's list
    int fill = 0;  // percent, 1..100
    DisplayRect rect;
};
static_assert(sizeof(TerrainCell) == 24);

// The cells of one band, at most kCapacity. Storage grows with the cells
// filed, so a picture never shown, or showing little terrain, holds little.
class CellList {
public:
    static constexpr int kCapacity = 10000;

    // False, and the cell dropped, when the list is full.
    bool Add(const TerrainCell& cell)
    {
        if (cells_.size() >= static_cast<std::size_t>(kCapacity)) {
            return false;
        }
        if (cells_.size() == cells_.capacity()) {
            cells_.reserve(cells_.empty() ? 256 : std::min<std::size_t>(2 * cells_.size(), kCapacity));
        }
        cells_.push_back(cell);
        return true;
    }
    int Count() const { return static_cast<int>(cells_.size()); }
    const TerrainCell& operator[](int i) const { return cells_[static_cast<std::size_t>(i)]; }
    void Clear() { cells_.clear(); }
    void Release() { std::vector<TerrainCell>().swap(cells_); }
    void Swap(CellList& other) { cells_.swap(other.cells_); }
    bool SameCells(const CellList& other) const
    {
        return cells_.size() == other.cells_.size() &&
               (cells_.empty() || std::memcmp(cells_.data(), other.cells_.data(), cells_.size() * sizeof(TerrainCell)) == 0);
    }
    std::size_t CapacityBytes() const { return cells_.capacity() * sizeof(TerrainCell); }

private:
    std::vector<TerrainCell> cells_;
};

// The band pictures handed in: slots 0..9 feed band bitmaps 7, 8, 0, 1, 2,
// 3, 4, 5, 6 and 9.
struct TerrainBitmapSet {
    static constexpr int kSlots = 10;
    Image* images[kSlots] = {};
};

class CEgpwsMap : public CBaseDisplayItem {
public:
    static constexpr int kLists = 10;
    static constexpr int kBandBitmaps = 10;
    static constexpr int kBitmaps = 12;

    CEgpwsMap();
    ~CEgpwsMap() override;
    CEgpwsMap(const CEgpwsMap&) = delete;
    CEgpwsMap& operator=(const CEgpwsMap&) = delete;

    using CBaseDisplayItem::Layout;
    void Layout(CBaseDisplay* context);
    void SetSources(const unsigned char* trnShm, const GenericSimBlock* genericSim, int centreX, int centreY, int radius,
                    DeviceContext* dc);
    void SetTerrainData(const TerrainBitmapSet* set);
    void SetTerrainDataEx(const TerrainBitmapSet* set, unsigned char flag);
    void Draw(const EgpwsRequest& request, const TerrainRecord& record);

    // Overlays, after the cells (or in their place in test).
    void MaskSweep(unsigned char arc);
    void DrawTestPattern(unsigned char arc);
    void DrawCaptions();

    // What the map and tests read.
    bool IsDisabled() const { return disabled_ != 0; }
    const CellList& GetDisplayedList(int list) const { return displayed_[list]; }
    const CellList& GetWorkingList(int list) const { return working_[list]; }
    int GetThreshold(int band) const { return thresholds_[band]; }
    int GetReferenceLevel() const { return referenceLevel_; }
    int GetSweepHeight() const { return sweepHeight_; }
    int GetCoarseNextRow() const { return coarseNextRow_; }
    int GetFineNextRow() const { return fineNextRow_; }
    int GetFineVersion() const { return fineVersion_; }
    bool IsFine() const { return fine_ != 0; }
    const DisplayRect& GetTerrainWindow() const { return window_; }
    const DisplayRect& GetBox60() const { return box60_; }
    const DisplayRect& GetBox30() const { return box30_; }
    const DisplayRect& GetTestRect(unsigned char arc) const { return testRect_[arc ? 1 : 0]; }
    // Row max, column max, row min, column min of the last sweep step.
    const int* GetGridWindow() const { return gridWindow_; }
    const QnTerrainBitMap& GetBitmap(int i) const { return bitmaps_[i]; }
    // Heap bytes held for cells and the terrain snapshot.
    std::size_t HeldBytes() const;
    // Lets go of the cells and the snapshot while the picture is not shown;
    // the next showing builds the picture afresh, as the first one does.
    void ReleaseStorage();

    // The ranges the grid windows are listed for; any other range sweeps as
    // the nearest of them.
    static int ListedRange(int rangeNm);

private:
    struct ModeLayout {
        DisplayRect window;   // offsets from the map centre
        int boxHalfWidth = 0;
        int sweepStart = 0;
        int sweepSmallest = 0;
        int maskLeft = 0;
        int maskRight = 0;
        int bandHeight = 0;
        int testBlock = 0;
        int testStep = 0;
        int testPitch = 0;
    };
    // One grid point's screen position, projected once per sweep step.
    struct Projected {
        int x = 0;
        int y = 0;
        unsigned char done = 0;
        unsigned char ok = 0;
        unsigned char sidesDone = 0;
        unsigned char sides = 0; // window sides the point surely lies beyond
    };

    int Scaled(int designUnits) const;
    const ModeLayout& Mode() const;
    void SelectGridWindow(int listedRange, bool fine);
    bool IsCut(int row, int column, int mid) const;
    bool IsOutsideWindow(int row, int column) const;
    bool Project(double longitude, double latitude, DisplayPoint& point) const;
    void CoarseStep(int density, int listedRange);
    void FineStep(int density, int listedRange);
    bool ProjectCoarseCell(int row, int column, DisplayRect& rect);
    Projected& CoarseSlot(int row, int column);
    void CoarseTrig(int row, int column, double& longitude, double& latitude, BaseMap::PointTrig& trig);
    const Projected& CoarsePoint(int row, int column);
    unsigned char CoarseSides(int row, int column);
    void PrepareCulling();
    void FileFineEntry(int row, int column);
    void FileCell(const DisplayRect& rect, int value);
    void SwapLists();
    void DrawLists(int density);
    void DrawCells(int density);
    void EnsureSnapshot();
    static std::size_t SnapshotBytes();

    unsigned char disabled_ = 0;
    QnTerrainBitMap bitmaps_[kBitmaps];

    double displayScale_ = 1.0;
    int centreX_ = 0;
    int centreY_ = 0;
    int radius_ = 0;
    DisplayRect window_;
    ModeLayout layout_[2];
    int sweepDivisor_ = 1;
    int fullWidth_ = 0;
    DisplayPoint terrCaption_;
    DisplayPoint aheadCaption_;

    const GenericSimBlock* genericSim_ = nullptr;
    const unsigned char* trnShm_ = nullptr; // the trainer block
    const TerrainRecord* record_ = nullptr;
    const EgpwsRequest* request_ = nullptr;

    double altitude_ = 0.0;
    int thresholds_[5] = {};
    int referenceLevel_ = 0;
    double pixelsPerMetre_ = 0.0;
    DisplayRect box60_;
    DisplayRect box30_;
    unsigned char alert_ = 0;

    int coarseNextRow_ = 0;
    int fineNextRow_ = 0;
    unsigned char fine_ = 0;
    int fineVersion_ = 0;

    CellList displayed_[kLists];
    CellList working_[kLists];
    // The displayed cells as drawn, and what they were drawn from.
    TerrainLayer layer_;
    std::uint64_t listsGeneration_ = 0;
    std::uint64_t bandsGeneration_ = 0;
    DeviceContext* terrainDc_ = nullptr;
    int gridWindow_[4] = {};

    // The coarse grid and the fine table with the bytes before it, taken
    // when the fine table's version changes; made on the first fine step.
    std::unique_ptr<unsigned char[]> snapshot_;
    // Two grid rows of projected points, by row parity.
    Projected projected_[2][kTsTerrainGridColumns];
    int projectedRow_[2] = {-1, -1};
    // Every cell's place, kept while the map's projection and the grid's
    // longitudes by row and latitudes by column stay the same (a still map
    // sweeps the same cells again and again); a step over rows off that
    // layout works its cells out afresh. Made on the first coarse step, let
    // go with the lists.
    struct KeptCell {
        std::int16_t left = 0;
        std::int16_t top = 0;
        std::int16_t right = 0;
        std::int16_t bottom = 0;
        std::uint32_t epoch = 0; // the projection and layout it was worked out under
        unsigned char filed = 0;
    };
    // What the projection and the culling of a step depend on, compared bit
    // for bit.
    struct ProjectionKey {
        // The map centre, heading, range, radius, screen centre, culling and its four limits.
        static constexpr int kValues = 12;
        double values[kValues] = {};
    };
    static constexpr std::size_t kKeptCells = std::size_t{kTsTerrainGridRows} * kTsTerrainGridColumns;
    void NewKeptEpoch();
    bool OnKeptLayout(int firstRow, int lastRow);
    bool KeptCoarseCell(int row, int column, DisplayRect& rect);
    std::unique_ptr<KeptCell[]> keptCells_;
    bool cellsKept_ = false;
    ProjectionKey keptKey_;
    std::uint32_t keptEpoch_ = 0;
    double keptRowLongitudes_[kTsTerrainGridRows] = {};
    double keptColumnLatitudes_[kTsTerrainGridColumns] = {};
    // Every fine entry's sub-rectangles, kept while the projection and the
    // entry's corner and sides stay the same: a still map sweeps the same
    // entries again and again. Made on the first fine step, let go with the
    // lists.
    struct FineKey {
        // The map centre, heading, range, radius and screen centre.
        static constexpr int kValues = 7;
        double values[kValues] = {};
    };
    static constexpr int kSubRects = FineTerrainEntry::kSplit * FineTerrainEntry::kSplit;
    struct KeptFineEntry {
        double corner[4] = {}; // longitude, latitude, longitude side, latitude side
        std::uint32_t epoch = 0;
        std::uint16_t projected = 0; // one bit a sub-rectangle whose corners all projected
        DisplayRect rects[kSubRects];
    };
    static constexpr std::size_t kKeptFineEntries = std::size_t{kTsFineTableRows} * kTsFineTableColumns;
    void PrepareKeptFine();
    std::unique_ptr<KeptFineEntry[]> keptFine_;
    FineKey keptFineKey_;
    std::uint32_t keptFineEpoch_ = 0;
    // The sines and cosines of the grid's longitudes by row and latitudes
    // by column (the host lays the grid out so): each is worked out once
    // while its value, and for a longitude the map centre, stay the same.
    struct GridTrig {
        double value = std::numeric_limits<double>::quiet_NaN();
        double centre = std::numeric_limits<double>::quiet_NaN();
        BaseMap::PointTrig trig;
    };
    GridTrig rowLongitudes_[kTsTerrainGridRows];
    GridTrig columnLatitudes_[kTsTerrainGridColumns];
    // A cell whose corners all lie beyond one side of the terrain window
    // is left out unprojected. Limits are pixel offsets from the screen
    // centre: left, right, top (up positive), bottom.
    bool culling_ = false;
    BaseMap::OffsetFrame offsetFrame_;
    double cullLimits_[4] = {};

    int lastRange_ = 0;
    unsigned char restart_ = 0;
    int sweepHeight_ = 0;
    DisplayRect testRect_[2];

    int lastCounter_ = 0;
    unsigned char latch_[2] = {};
    int clearStamp_[2] = {};
};

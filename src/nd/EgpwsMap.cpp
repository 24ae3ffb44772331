/*
 * Draws one cycle of the terrain picture from the host's shared blocks. Layout fixes the pixel
 * geometry, SetSources and SetTerrainData supply the blocks, device context and band pictures, and
 * Draw then does the work of the cycle. It turns the aircraft's altitude into five band
 * thresholds, advances either the fine or the coarse grid sweep, paints the filed cells and lays
 * the black mask and captions over them. The host's cycle counter ties the parts together: a jump
 * in it restarts the opening sweep, and the caption flash is timed by it.
 */
#include "nd/EgpwsMap.h"

#include "display/CBaseDisplay.h"
#include "display/PixelMath.h"
#include "foundation/BlockAccess.h"
#include "foundation/Limit.h"
#include "foundation/Units.h"
#include "shm/GenericSimLayout.h"
#include "shm/SharedBlocks.h"
#include "shm/TerrainGrid.h"
#include "shm/TerrainRecord.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

const char* const kRevisionHeader = "%Z% EgpwsMap QN-P-0001-06-XXXX EgpwsMap.h $Revision: 1.1 $";
const char* const kRevisionSource = "%Z% EgpwsMap QN-P-0001-06-XXXX EgpwsMap.cpp $Revision: 1.1 $";

// Band offsets below the aircraft: gear down and gear up.
constexpr double kGearDownOffset = 250 * kMetresPerDisplayFoot;
constexpr double kGearUpOffset = 500 * kMetresPerDisplayFoot;
constexpr double kOneBand = 1000 * kMetresPerDisplayFoot;
constexpr double kTwoBands = 2000 * kMetresPerDisplayFoot;
// Terrain this far above the reference elevation is still filed as not shown.
constexpr double kReferenceMargin = 400 * kMetresPerDisplayFoot;
// The foot used here is slightly longer than 0.3048 m, and these checks pin the products to the
// last bit, so a changed factor stops the build instead of quietly shifting cells between bands.
static_assert(kReferenceMargin == 121.92000000048768);
static_assert(kGearDownOffset == 76.2000000003048);
static_assert(kGearUpOffset == 152.4000000006096);
static_assert(kOneBand == 304.8000000012192);
static_assert(kTwoBands == 609.6000000024384);

// Limits for the band thresholds, in metres like the altitude they are worked out from.
constexpr int kLowestThreshold = 131;
constexpr int kHighestThreshold = 1000000;

// Slot k of a bitmap set feeds this band bitmap.
constexpr int kSlotBands[TerrainBitmapSet::kSlots] = {7, 8, 0, 1, 2, 3, 4, 5, 6, 9};
// Dot spacing (a, b) of band bitmaps 0..9.
constexpr int kDotSpacing[CEgpwsMap::kBandBitmaps][2] = {
    {3, 2}, {1, 2}, {1, 2}, {2, 2}, {1, 2}, {4, 2}, {1, 2}, {3, 1}, {1, 2}, {3, 3},
};

// Test pattern rows: the band bitmaps of the three runs of each row kind.
constexpr int kTestRuns[3][3] = {{5, 0, 6}, {7, 1, 8}, {4, 2, 3}};
constexpr int kRoseTestRows[] = {0, 1, 2};
// ARC shows every row kind twice because its window is twice as tall as the ROSE one, 600 design
// units against 300.
constexpr int kArcTestRows[] = {0, 0, 1, 1, 2, 2};

// How far a host counter moved on, across its wrap.
int CounterAdvance(int now, int before)
{
    // Unsigned subtraction wraps without undefined behaviour: from the largest int to the smallest
    // the advance is 1. A counter that went back gives a negative result.
    return static_cast<int>(static_cast<unsigned>(now) - static_cast<unsigned>(before));
}

unsigned char ByteOf(const TerrainRecord& record, std::size_t offset)
{
    return record.raw[offset];
}

} // namespace

CEgpwsMap::CEgpwsMap() : CBaseDisplayItem(kRevisionSource, kRevisionHeader) {}

CEgpwsMap::~CEgpwsMap() = default;

int CEgpwsMap::Scaled(int designUnits) const
{
    return SaturateToInt(designUnits * displayScale_);
}

const CEgpwsMap::ModeLayout& CEgpwsMap::Mode() const
{
    // Before the first Draw there is no request, and the ROSE layout is used.
    return layout_[request_ && request_->arc ? 1 : 0];
}

// Call this before SetSources, which hands displayScale_ to the dot patterns. While the picture is
// disabled the call is ignored, so a new scale has to be laid out again once pictures are back.
void CEgpwsMap::Layout(CBaseDisplay* context)
{
    if (disabled_ || context == nullptr) {
        return;
    }
    context_ = context;
    displayScale_ = context->GetFontScale();
    ++bandsGeneration_;

    // Sizes at scale 1, ROSE first and then ARC. The window is an offset from the map centre,
    // while maskLeft and maskRight are screen positions. At scale 1.5 the ARC window top of -600
    // becomes -900.
    struct Design {
        DisplayRect window;
        int boxHalfWidth, sweepStart, sweepSmallest, maskLeft, maskRight, bandHeight, testBlock, testStep,
            testPitch;
    };
    static constexpr Design kDesign[2] = {
        {{-319, -300, 319, 0}, 10, 2000, 70, 100, 700, 800, 200, 50, 95},
        {{-390, -600, 390, 0}, 30, 2000, 110, 40, 760, 100, 200, 30, 100},
    };
    for (int mode = 0; mode < 2; ++mode) {
        const Design& d = kDesign[mode];
        ModeLayout& m = layout_[mode];
        m.window = {Scaled(d.window.left), Scaled(d.window.top), Scaled(d.window.right), Scaled(d.window.bottom)};
        m.boxHalfWidth = Scaled(d.boxHalfWidth);
        m.sweepStart = Scaled(d.sweepStart);
        m.sweepSmallest = Scaled(d.sweepSmallest);
        m.maskLeft = Scaled(d.maskLeft);
        m.maskRight = Scaled(d.maskRight);
        m.bandHeight = Scaled(d.bandHeight);
        m.testBlock = Scaled(d.testBlock);
        m.testStep = Scaled(d.testStep);
        m.testPitch = Scaled(d.testPitch);
    }
    // The lower limit of 1 keeps MaskSweep from dividing by zero at very small scales.
    sweepDivisor_ = LimitInt(1, Scaled(50), 2000);
    fullWidth_ = Scaled(800);
    terrCaption_ = {Scaled(700), Scaled(600)};
    aheadCaption_ = {Scaled(700), Scaled(630)};
}

void CEgpwsMap::SetSources(const unsigned char* trnShm, const GenericSimBlock* genericSim, int centreX,
                           int centreY, int radius, DeviceContext* dc)
{
    if (disabled_) {
        return;
    }
    trnShm_ = trnShm;
    genericSim_ = genericSim;
    terrainDc_ = dc;
    ++bandsGeneration_;
    centreX_ = centreX;
    centreY_ = centreY;
    radius_ = radius;
    for (int i = 0; i < kBandBitmaps; ++i) {
        bitmaps_[i].AttachBitmap(dc);
        bitmaps_[i].SetDotPattern(displayScale_, kDotSpacing[i][0], kDotSpacing[i][1]);
    }
    // With the last count at 0, the next Draw sees a jump as soon as the host's counter is above
    // 1, and so starts afresh on the new sources.
    lastCounter_ = 0;
}

// A null set switches the whole picture off until a real set arrives; the band bitmaps keep the
// images they had.
void CEgpwsMap::SetTerrainData(const TerrainBitmapSet* set)
{
    ++bandsGeneration_;
    if (set == nullptr) {
        disabled_ = 1;
        return;
    }
    for (int k = 0; k < TerrainBitmapSet::kSlots; ++k) {
        bitmaps_[kSlotBands[k]].SetImage(set->images[k]);
    }
    disabled_ = 0;
}

// With the flag set this is SetTerrainData, null handling included. Without it only bitmaps 10 and
// 11 change, taking the pictures of slots 4 and 5, and a null set is ignored rather than disabling
// the picture.
void CEgpwsMap::SetTerrainDataEx(const TerrainBitmapSet* set, unsigned char flag)
{
    ++bandsGeneration_;
    if (flag) {
        SetTerrainData(set);
    } else if (set != nullptr) {
        bitmaps_[10].SetImage(set->images[4]);
        bitmaps_[11].SetImage(set->images[5]);
    }
}

void CEgpwsMap::Draw(const EgpwsRequest& request, const TerrainRecord& record)
{
    if (disabled_ || context_ == nullptr || genericSim_ == nullptr || trnShm_ == nullptr || request.map == nullptr) {
        return;
    }
    const int counter = ReadAt<int>(genericSim_, kGsHostTimeCount);
    // More than one count since the last Draw means cycles were missed. A last range of 0 forces a
    // restart further down, and the new stamps keep the gap from counting towards the caption
    // flash.
    if (CounterAdvance(counter, lastCounter_) > 1) {
        fineVersion_ = 0;
        lastRange_ = 0;
        clearStamp_[0] = counter;
        clearStamp_[1] = counter;
    }
    lastCounter_ = counter;

    // Only the addresses are kept, and DrawCaptions reads the record again, so both objects must
    // outlive any later call that uses them.
    request_ = &request;
    record_ = &record;
    alert_ = ByteOf(record, TerrainRecord::kCaution) || ByteOf(record, TerrainRecord::kWarning);
    referenceLevel_ = SaturateToInt(ReadAt<float>(&record, TerrainRecord::kReferenceElevation) + kReferenceMargin);

    const unsigned char arc = request.arc ? 1 : 0;
    const ModeLayout& mode = Mode();
    window_ = {SaturatingAdd(centreX_, mode.window.left), SaturatingAdd(centreY_, mode.window.top),
               SaturatingAdd(centreX_, mode.window.right), SaturatingAdd(centreY_, mode.window.bottom)};
    // Both look-ahead boxes start with no height at the centre line; only their tops move later,
    // and in test they stay flat.
    box60_ = {SaturatingAdd(centreX_, -mode.boxHalfWidth), centreY_, SaturatingAdd(centreX_, mode.boxHalfWidth),
              centreY_};
    box30_ = box60_;

    if (ByteOf(record, TerrainRecord::kTest)) {
        // A height of 0 is raised to the mode's smallest wedge, so the test shows no opening
        // sweep. The first MaskSweep also sets the rectangle DrawTestPattern fills, and the second
        // blacks out whatever the blocks spilled past it.
        sweepHeight_ = 0;
        MaskSweep(arc);
        DrawTestPattern(arc);
        MaskSweep(arc);
        DrawCaptions();
        return;
    }

    // The extra 0.1 m keeps the divisor above zero for a range of 0.
    pixelsPerMetre_ = radius_ / (request.rangeNm * kMetresPerNm + 0.1);
    const double groundSpeed = ReadAt<float>(&record, TerrainRecord::kGroundSpeed);
    // The distance flown in 60 and 30 seconds, as pixels: at 100 m/s the boxes reach 6000 m and
    // 3000 m ahead.
    box60_.top = SaturatingSpan(SaturateToInt(groundSpeed * 60 * pixelsPerMetre_), box60_.top);
    box30_.top = SaturatingSpan(SaturateToInt(groundSpeed * 30 * pixelsPerMetre_), box30_.top);

    const int listed = ListedRange(request.rangeNm);
    fine_ = listed <= 40;

    altitude_ = ReadAt<float>(&record, TerrainRecord::kAltitude);
    const int t2 = SaturateToInt(altitude_ - (ByteOf(record, TerrainRecord::kGearFlag) ? kGearDownOffset
                                                                                          : kGearUpOffset));
    // Highest first, all built on the already whole t2. At 3000 m with the gear flag set, t2 is
    // about 2924 and the five are about 3533, 3229, 2924, 2619 and 2314.
    const int raw[5] = {SaturateToInt(t2 + kTwoBands), SaturateToInt(t2 + kOneBand), t2,
                        SaturateToInt(t2 - kOneBand), SaturateToInt(t2 - kTwoBands)};
    for (int i = 0; i < 5; ++i) {
        // Near the ground several thresholds can meet at the lower limit: at 300 m with gear up,
        // t2 is about 148 and both lower ones become 131. The order still never reverses.
        thresholds_[i] = LimitInt(kLowestThreshold, raw[i], kHighestThreshold);
    }

    const int density = ReadAt<int>(&record, TerrainRecord::kDensity);
    if (fine_) {
        FineStep(density, listed);
        // Noted after the step, so that FineStep still finds the previous cycle's version here. A
        // coarse cycle sets it to 0, which makes the table count as new when a fine range returns.
        fineVersion_ = ReadAt<int>(trnShm_, kTsFineTableVersion);
    } else {
        CoarseStep(density, listed);
        fineVersion_ = 0;
    }
    DrawLists(fine_ ? density : 25);

    restart_ = request.rangeNm != lastRange_ || ByteOf(record, TerrainRecord::kRestart);
    lastRange_ = request.rangeNm;
    // MaskSweep takes its first step in this same cycle, so at scale 1 a restart shows 1960, not
    // 2000.
    if (restart_) {
        sweepHeight_ = mode.sweepStart;
    }
    MaskSweep(arc);
    DrawCaptions();
}

// Must come after the cells, since it hides those that stick out of the window. Each call also
// moves the sweep on by one step.
void CEgpwsMap::MaskSweep(unsigned char arc)
{
    if (context_ == nullptr) {
        return;
    }
    const int m = arc ? 1 : 0;
    const ModeLayout& mode = layout_[m];
    // The wedge shrinks by a fixed share: with a divisor of 50 it goes 2000, 1960, 1921.
    // Whole-number division stalls once the height is below the divisor, and the limit below ends
    // the sweep at the mode's smallest height.
    sweepHeight_ -= sweepHeight_ / sweepDivisor_;
    sweepHeight_ = LimitInt(mode.sweepSmallest, sweepHeight_, mode.sweepStart);

    const int cx = centreX_;
    const int cy = centreY_;
    const int windowTop = SaturatingAdd(cy, mode.window.top);
    const int wedgeTop = SaturatingAdd(cy, -sweepHeight_);
    context_->DrawTriangle({mode.maskLeft, wedgeTop, cx, cy}, 0, kBlack);
    context_->DrawTriangle({cx, wedgeTop, mode.maskRight, cy}, 1, kBlack);
    context_->FillRect({0, cy, fullWidth_, SaturatingAdd(cy, mode.bandHeight)}, kBlack);
    context_->FillRect({0, 0, fullWidth_, windowTop}, kBlack);
    context_->FillRect({0, windowTop, mode.maskLeft, cy}, kBlack);
    context_->FillRect({mode.maskRight, windowTop, fullWidth_, cy}, kBlack);
    if (arc) {
        const int outer = SaturatingAdd(radius_, 50);
        const DisplayRect square{SaturatingAdd(cx, -outer), SaturatingAdd(cy, -outer), SaturatingAdd(cx, outer),
                                 SaturatingAdd(cy, outer)};
        // Angles run from straight down, so 3/4 pi lies up and to the right. With a radius of 400
        // the two ends are about 283 pixels either side of the centre and 283 above it; x is held
        // at the screen's left edge.
        const auto onRing = [&](double angle) {
            const int x = SaturatingAdd(cx, SaturateToInt(radius_ * std::sin(angle)));
            return DisplayPoint{std::max(x, 0), SaturatingAdd(cy, SaturateToInt(radius_ * std::cos(angle)))};
        };
        context_->DrawArc(square, onRing(3 * std::numbers::pi / 4), onRing(-3 * std::numbers::pi / 4), -1, kBlack);
    }
    testRect_[m] = {mode.maskLeft, windowTop, mode.maskRight, cy};
}

// Relies on MaskSweep having run for the same mode, as testRect_ is empty until then. At scale 1
// the blocks fill the width exactly: 12 steps of 50 in ROSE, 24 of 30 in ARC.
void CEgpwsMap::DrawTestPattern(unsigned char arc)
{
    const int m = arc ? 1 : 0;
    const ModeLayout& mode = layout_[m];
    const DisplayRect& area = testRect_[m];
    const int blocksPerRun = arc ? 8 : 4;
    const int* rows = arc ? kArcTestRows : kRoseTestRows;
    const int rowCount = arc ? 6 : 3;
    int y = area.top;
    for (int row = 0; row < rowCount; ++row) {
        const int kind = rows[row];
        int x = area.left;
        for (int run = 0; run < 3; ++run) {
            QnTerrainBitMap& band = bitmaps_[kTestRuns[kind][run]];
            for (int block = 0; block < blocksPerRun; ++block) {
                const bool first = run == 0 && block == 0;
                DisplayRect r{x, y, SaturatingAdd(x, first ? mode.testBlock : mode.testStep),
                              SaturatingAdd(y, mode.testBlock)};
                if (run == 2 && block == 0) {
                    r.right = std::min(r.right, area.right);
                }
                // Blocks are 200 units tall but rows only 95 or 100 apart, so each row paints over
                // the lower part of the one before. Only rows of kind 2 can reach below the
                // window.
                if (kind == 2) {
                    r.bottom = std::min(r.bottom, area.bottom);
                }
                band.Draw(r);
                x = SaturatingAdd(x, mode.testStep);
            }
        }
        y = SaturatingAdd(y, mode.testPitch);
    }
}

void CEgpwsMap::DrawCaptions()
{
    if (context_ == nullptr) {
        return;
    }
    context_->DrawTextItem({terrCaption_.x, terrCaption_.y, "TERR", kBlack, kLightBlue, kItemFont213, kBlack});
    if (record_ == nullptr || genericSim_ == nullptr) {
        return;
    }
    const int counter = ReadAt<int>(genericSim_, kGsHostTimeCount);
    const unsigned char on[2] = {ByteOf(*record_, TerrainRecord::kWarning), ByteOf(*record_, TerrainRecord::kCaution)};
    // While an alert is off its stamp follows the counter and its latch is armed, so the stamp
    // holds the last count before the alert rose.
    for (int i = 0; i < 2; ++i) {
        if (!on[i]) {
            clearStamp_[i] = counter;
            latch_[i] = 1;
        }
    }
    if (on[0] || on[1]) {
        for (int i = 0; i < 2; ++i) {
            // With a stamp of 100 the caption can flash up to count 109 and is steady from 110 on.
            // Each alert has its own latch, so a warning that joins a standing caution flashes
            // again.
            if (latch_[i] && CounterAdvance(counter, clearStamp_[i]) > 9) {
                latch_[i] = 0;
            }
        }
        // Just after an alert rises the caption follows the host's byte,
        // which makes it flash.
        const bool hidden =
            ((latch_[0] && on[0]) || (latch_[1] && on[1])) && ReadAt<unsigned char>(genericSim_, kGsSecondSimFlag);
        if (!hidden) {
            // Warning red wins over caution amber when both are on.
            context_->DrawTextItem(
                {aheadCaption_.x, aheadCaption_.y, "AHEAD", kBlack, on[0] ? kRed : kAmber, kItemFont213, kBlack});
        }
    }
    if (ByteOf(*record_, TerrainRecord::kTest)) {
        // Drawn last and at the same place as "AHEAD"; the trailing blank gives both texts five
        // characters.
        context_->DrawTextItem({aheadCaption_.x, aheadCaption_.y, "TEST ", kBlack, kAmber, kItemFont213, kBlack});
    }
}

// Counts what the lists have reserved, not just the cells in use, and leaves out the arrays that
// are part of the object itself.
std::size_t CEgpwsMap::HeldBytes() const
{
    std::size_t bytes = snapshot_ ? SnapshotBytes() : 0;
    for (int i = 0; i < kLists; ++i) {
        bytes += displayed_[i].CapacityBytes() + working_[i].CapacityBytes();
    }
    if (keptCells_) {
        bytes += kKeptCells * sizeof(KeptCell);
    }
    if (keptFine_) {
        bytes += kKeptFineEntries * sizeof(KeptFineEntry);
    }
    return bytes + layer_.HeldBytes();
}

void CEgpwsMap::ReleaseStorage()
{
    for (int i = 0; i < kLists; ++i) {
        displayed_[i].Release();
        working_[i].Release();
    }
    // The displayed lists have changed by becoming empty, so anything drawn from them is out of
    // date.
    ++listsGeneration_;
    layer_.Release();
    snapshot_.reset();
    // Has to go to 0 along with the snapshot, which is retaken only when the version changes.
    fineVersion_ = 0;
    coarseNextRow_ = 0;
    fineNextRow_ = 0;
    // No grid row is -1, so neither row of projected points can be taken for a current one.
    projectedRow_[0] = -1;
    projectedRow_[1] = -1;
    keptCells_.reset();
    keptFine_.reset();
}

/*
 * Handles what display units have in common in a frame: blanking, power, the self-test phase and
 * the no-data mark. ClearAndCheckPower starts the frame and steps the self-test counter once per
 * call; HasDataOrMark then decides between content and mark. Positions are percentages of the area
 * stored by SetArea, so that call comes first. The simulation block is one static pointer shared
 * by the units, and its getters return 0 while it is null.
 */
#include "display/CBaseDisplayHead.h"

#include "display/CBaseDisplay.h"
#include "display/PixelMath.h"
#include "foundation/BlockAccess.h"
#include "shm/GenericSimLayout.h"

#include <climits>

namespace {

const char* const kRevisionHeader = "%Z% DisplayHead QN2131 CBaseDisplayHead.h $Revision: 1.3 $";
const char* const kRevisionSource = "%Z% DisplayHead QN2131 CBaseDisplayHead.cpp $Revision: 1.5 $";

constexpr int kSelfTestMax = 200;
constexpr int kSelfTestShown = 100;
constexpr int kNoDataInset = 10;

} // namespace

GenericSimBlock* CBaseDisplayHead::genericSim_ = nullptr;

CBaseDisplayHead::CBaseDisplayHead() = default;

CBaseDisplayHead::~CBaseDisplayHead() = default;

const char* CBaseDisplayHead::GetSourceRevision()
{
    return kRevisionSource;
}

const char* CBaseDisplayHead::GetHeaderRevision()
{
    return kRevisionHeader;
}

bool CBaseDisplayHead::IsPowered(unsigned char powerByte) const
{
    // An index outside 0 to 5 counts as unpowered and keeps the shift in range. Unit 2 reads bit
    // 2, so a power byte of 0x04 powers it alone.
    if (unitIndex_ < 0 || unitIndex_ >= kUnitCount) {
        return false;
    }
    return (powerByte >> unitIndex_) & 1;
}

// The counter rises by one per unpowered call and falls by one per powered call. After 150 calls
// off, starting from 0, the first powered call gives 149 and the text shows for 49 calls, down to
// 101. After 500 calls off it is cut to 200 and shows for 100 calls. An outage of up to 101 calls
// shows nothing.
bool CBaseDisplayHead::UpdateSelfTest(bool powered)
{
    if (!powered) {
        // Counts up while off; kept below overflow however long the outage.
        if (selfTestCounter_ < INT_MAX) {
            ++selfTestCounter_;
        }
        return false;
    }
    --selfTestCounter_;
    if (selfTestCounter_ < 0) {
        selfTestCounter_ = 0;
    } else if (selfTestCounter_ > kSelfTestMax) {
        selfTestCounter_ = kSelfTestMax;
    }
    if (selfTestCounter_ <= kSelfTestShown) {
        return false;
    }
    if (context_) {
        context_->DrawTextXY(selfTestPosition_.x, selfTestPosition_.y, selfTestText_, kGrey, kWhite, kFontLarge);
    }
    // Reports the phase even without a context, so timing does not depend on drawing.
    return true;
}

void CBaseDisplayHead::SetAircraftFit(int fit)
{
    aircraftFit_ = fit;
    secondFit_ = fit >= 10 && fit <= 13;
}

void CBaseDisplayHead::SetArea(const DisplayRect& area)
{
    area_ = area;
    areaWidth_ = SaturatingSpan(area.left, area.right);
    areaHeight_ = SaturatingSpan(area.top, area.bottom);
    SetSelfTestPosition();
}

int CBaseDisplayHead::PercentToPixelX(double percent) const
{
    // With left 100, width 800 and 35 percent this gives 100 + 280 = 380.
    return SaturatingAdd(area_.left, SaturateToInt(areaWidth_ * percent / 100.0));
}

int CBaseDisplayHead::PercentToPixelY(double percent) const
{
    return SaturatingAdd(area_.top, SaturateToInt(areaHeight_ * percent / 100.0));
}

void CBaseDisplayHead::SetSelfTestPosition()
{
    selfTestPosition_ = {PercentToPixelX(35), PercentToPixelY(50)};
}

// SetArea does not call this, so call it again after the area changes.
void CBaseDisplayHead::SetBannerPosition()
{
    bannerPosition_ = {PercentToPixelX(85), PercentToPixelY(95)};
}

void CBaseDisplayHead::DrawNoDataMark()
{
    if (!context_) {
        return;
    }
    const DisplayLine diagonal = {SaturatingAdd(area_.left, kNoDataInset), SaturatingAdd(area_.bottom, -kNoDataInset),
                                  SaturatingAdd(area_.right, -kNoDataInset), SaturatingAdd(area_.top, kNoDataInset)};
    context_->DrawLine(diagonal, 1, kGreen);
}

bool CBaseDisplayHead::ClearAndCheckPower(const DisplayRect& clear, bool powered)
{
    if (context_) {
        context_->FillRect(clear, kBlack);
    }
    // UpdateSelfTest has to stand first: with powered in front, the short circuit would skip it
    // while power is off and the outage would not be counted.
    return !UpdateSelfTest(powered) && powered;
}

bool CBaseDisplayHead::HasDataOrMark(unsigned char recordUpdateFlag)
{
    if (recordUpdateFlag == 0 && updateFlag_ == 0) {
        DrawNoDataMark();
        return false;
    }
    return true;
}

int CBaseDisplayHead::GetFrameCounter()
{
    return genericSim_ ? ReadAt<int>(genericSim_, kGsTickCounter) : 0;
}

unsigned char CBaseDisplayHead::GetSimFlag()
{
    return genericSim_ ? ReadAt<unsigned char>(genericSim_, kGsSimFlag) : 0;
}

unsigned char CBaseDisplayHead::GetSecondSimFlag()
{
    return genericSim_ ? ReadAt<unsigned char>(genericSim_, kGsSecondSimFlag) : 0;
}

void CBaseDisplayHead::DrawGrid(int step)
{
    if (!context_ || step <= 0) {
        return;
    }
    // The 64-bit counter lets the last step pass area_.right without overflowing, even near the
    // largest int.
    for (long long x = area_.left; x <= area_.right; x += step) {
        context_->DrawLine({static_cast<int>(x), area_.top, static_cast<int>(x), area_.bottom}, 1, kRed);
    }
    for (long long y = area_.top; y <= area_.bottom; y += step) {
        context_->DrawLine({area_.left, static_cast<int>(y), area_.right, static_cast<int>(y)}, 1, kRed);
    }
}

void CBaseDisplayHead::FillAreaRed()
{
    if (context_) {
        context_->FillRect(area_, kRed);
    }
}

void CBaseDisplayHead::OutlineAreaRed()
{
    if (context_) {
        context_->DrawRectOutline(area_, 1, kRed);
    }
}

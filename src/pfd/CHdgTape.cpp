#include "pfd/CHdgTape.h"

#include "display/CBaseDisplay.h"
#include "display/PixelMath.h"
#include "foundation/BlockAccess.h"
#include "foundation/TextFunctions.h"
#include "shm/PfdRecord.h"

#include <cmath>

namespace {

const char* const kRevisionHeader = "%Z% HdgTape QN-P-0001-03-1713 CHdgTape.h $Revision: 1.1 $";
const char* const kRevisionSource = "%Z% HdgTape QN-P-0001-03-1713 CHdgTape.cpp $Revision: 1.1 $";

constexpr TapeScale kHeadingScale = {50.0, 10.0, 5.0, -900.0, 900.0, 0.0, 40.0, 20.0, 0.0, 3};

} // namespace

CHdgTape::CHdgTape() : CTape(kRevisionSource, kRevisionHeader) {}

CHdgTape::~CHdgTape() = default;

void CHdgTape::Layout()
{
    CalcBoundingRect(boundingRect_);
    CTape::Layout();
    SetScale(kHeadingScale);
    SetModeTop();
    SetBackgroundColour(kGrey);
    SetMajorTickColour(kWhite);
    SetMinorTickColour(kWhite);
    SetColour(kWhite);

    const DisplayRect& r = tapeRect_;
    if (context_) {
        labelHeight_ = context_->TextHeight(kFontLarge, "99");
        offScaleTextWidth_ = context_->TextWidth(kFontSmall, "888");
        offScaleTextHeight_ = context_->TextHeight(kFontSmall, "888");
    }
    triangleHeight_ = ScaleLength(24);
    triangleHalfWidth_ = ScaleLength(12);
    leftMask_ = {SaturatingAdd(r.left, -ScaleLength(20)), r.top, r.left, r.bottom};
    rightMask_ = {r.right, r.top, SaturatingAdd(r.right, ScaleLength(20)), r.bottom};
    diamondHalfSize_ = ScaleLength(10);
    diamondY_ = SaturatingAdd(r.bottom, -ScaleLength(30));
    GetTopCentre(topCentre_);
    GetLeftCentre(leftCentre_);
    GetRightCentre(rightCentre_);

    ItemPlacementEx p;
    p.parentLeft = r.left;
    p.parentTop = r.top;
    p.parentRight = r.right;
    p.parentBottom = r.bottom;
    p.width = 5.0;
    p.height = 70.0;
    p.x = 0.0;
    p.y = 20.0;
    p.scale = scale_;
    p.originX = r.left;
    p.originY = r.top;
    p.context = context_;
    coursePointer_.SetPositionEx(p);
}

int CHdgTape::HdgToX(double heading, double angle) const
{
    if (heading > 180.0) {
        heading -= 360.0;
    }
    if (angle > 180.0) {
        angle -= 360.0;
    }
    double d = angle - heading;
    if (d > 180.0) {
        d -= 360.0;
    } else if (d < -180.0) {
        d += 360.0;
    }
    const int x = SaturatingAdd(SaturatingAdd(tapeRect_.left, tapeWidth_ / 2), SaturateToInt(d / 50.0 * tapeWidth_));
    if (x < tapeRect_.left) {
        return kLeftOfTape;
    }
    if (x > tapeRect_.right) {
        return kRightOfTape;
    }
    return x;
}

void CHdgTape::Update(const PfdRecord* record)
{
    if (!record || !context_) {
        return;
    }
    const float heading = ReadAt<float>(record, PfdRecord::kHeading);
    const int headingFailed = ReadAt<int>(record, PfdRecord::kHeadingStatus);
    selectedHeading_ = ReadAt<unsigned short>(record, PfdRecord::kSelectedHeading);
    course_ = ReadAt<unsigned short>(record, PfdRecord::kCourse);
    drift_ = ReadAt<float>(record, PfdRecord::kDrift);
    const bool selectedShown = ReadAt<unsigned char>(record, PfdRecord::kSelectedHeadingShown) != 0;

    if (headingFailed != 0 || !std::isfinite(heading)) {
        DrawFailed();
        if (selectedShown) {
            DrawSelectedHeading(0.0);
        }
        if (ReadAt<int>(record, PfdRecord::kLateralDeviationStatus) == 0) {
            DrawCourse(0.0);
        }
        return;
    }

    const double h = heading;
    CTape::Draw(h);
    DrawTrackDiamond(h);
    DrawReferenceBar();
    DrawEndMasks();
    if (selectedShown) {
        DrawSelectedHeading(h);
    }
    if (ReadAt<unsigned char>(record, PfdRecord::kApproachMode) == 1) {
        DrawCourse(h);
    }
}

void CHdgTape::DrawTrackDiamond(double heading)
{
    if (!(drift_ <= 360.0f)) {
        return;
    }
    const int x = HdgToX(heading, heading + drift_);
    if (x >= 0) {
        context_->DrawDiamond(x, diamondY_, thickPenWidth_, diamondHalfSize_, diamondHalfSize_, kGreen);
    }
}

void CHdgTape::DrawReferenceBar()
{
    const int half = ScaleLength(15);
    context_->DrawLine({topCentre_.x, SaturatingAdd(topCentre_.y, -half), topCentre_.x,
                        SaturatingAdd(topCentre_.y, half)},
                       ScaleLength(10), kYellow);
}

void CHdgTape::DrawEndMasks()
{
    context_->FillRect(leftMask_, kBlack);
    context_->FillRect(rightMask_, kBlack);
}

void CHdgTape::DrawSelectedHeading(double heading)
{
    const double s = selectedHeading_;
    if (s > 360.0) {
        return;
    }
    const int x = HdgToX(heading, s);
    if (x >= 0) {
        context_->DrawTriangleDown(x, tapeRect_.top, 1, triangleHeight_, triangleHalfWidth_, kCyan);
        return;
    }
    SafeFormat(buffer_, kTextLength, "%03d", TruncateShown(s));
    const int left = x == kLeftOfTape ? leftCentre_.x : SaturatingAdd(rightCentre_.x, -offScaleTextWidth_);
    context_->DrawLinedText(left, SaturatingAdd(topCentre_.y, -offScaleTextHeight_), buffer_, kBlack, kCyan,
                            kItemFont160);
}

void CHdgTape::DrawCourse(double heading)
{
    const double c = course_;
    if (c > 360.0) {
        return;
    }
    const int x = HdgToX(heading, c);
    if (x >= 0) {
        coursePointer_.Draw(x);
        return;
    }
    const DisplayPoint p = x == kLeftOfTape ? leftCentre_ : rightCentre_;
    const int left = SaturatingAdd(p.x, -ScaleLength(20));
    const int top = SaturatingAdd(p.y, -ScaleLength(2));
    const DisplayRect box{left, top, SaturatingAdd(left, ScaleLength(38)), SaturatingAdd(top, ScaleLength(25))};
    context_->FillRect(box, kBlack);
    SafeFormat(buffer_, kTextLength, "%03d", TruncateShown(c));
    TextItem item;
    item.x = p.x;
    item.y = p.y;
    item.text = buffer_;
    item.background = kBlack;
    item.textColour = kMagenta;
    item.flags = kItemCentre | kItemFont160;
    item.lineColour = kMagenta;
    context_->DrawTextItem(item);
    context_->DrawRectOutline(box, 1, kMagenta);
}

void CHdgTape::DrawLabel(int x, int y, double value)
{
    if (!context_) {
        return;
    }
    double v = value;
    if (v > 360.0) {
        v -= 360.0;
    } else if (v < 0.0) {
        v += 360.0;
    }
    const int n = TruncateShown(v) / 10;
    SafeFormat(text_, kTextLength, "%02d", n);
    const int font = (n >= 0 && n <= 33 && n % 3 == 0) ? kFontLargeDigits : kFontSmall;
    context_->DrawText(x, SaturatingAdd(y, -(labelHeight_ / 2)), text_, backgroundColour_, paletteColour_, font, true);
}

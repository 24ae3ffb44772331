/*
 * Places a display item on the screen and gives it common means to draw there. The placement calls
 * take percentages of an 800-unit design square or of a parent box, turn them into pixels and
 * finish in a layout hook. ComputeBox derives rect_ from the stored size, offset and origin, and
 * several getters run it again, so rect_ is a result and not a source. Anchors, erasing and arcs
 * read rect_, so placement has to come first. Drawing goes through context_; without one the
 * drawing methods do nothing.
 */
#include "display/CBaseDisplayItem.h"

#include "display/CBaseDisplay.h"
#include "display/PixelMath.h"
#include "display/UnitRecords.h"
#include "foundation/ConfigControl.h"
#include "foundation/TextFunctions.h"
#include "foundation/Units.h"

#include <cmath>

namespace {

const char* const kRevisionHeader = "%Z% DisplayItem QN2130 CBaseDisplayItem.h $Revision: 1.4 $";
const char* const kRevisionSource = "%Z% DisplayItem QN2130 CBaseDisplayItem.cpp $Revision: 1.6 $";

constexpr double kDesignUnits = 800.0;

// 0..1; NaN counts as 0 so that it cannot reach the pixel arithmetic.
double ClampScale(double scale)
{
    // The negated test is deliberate in form: NaN > 0.0 is false, so NaN lands here, whereas scale
    // <= 0.0 would let it through.
    if (!(scale > 0.0)) {
        return 0.0;
    }
    return scale > 1.0 ? 1.0 : scale;
}

// Half the distance from a to b, cut toward zero: 10 and 15 give 2. The subtraction is done in 64
// bits because the difference of two ints may not fit an int, while half of it does.
int Half(int a, int b)
{
    return static_cast<int>((static_cast<long long>(b) - a) / 2);
}

} // namespace

// flag1 and flag2, which SetPosition also reads, are not set here and keep the defaults of
// ItemPlacement.
ItemPlacement PlacementOn(CBaseDisplay* context, double scale, int originX, int originY, double width, double height,
                          double x, double y)
{
    ItemPlacement p;
    p.width = width;
    p.height = height;
    p.x = x;
    p.y = y;
    p.scale = scale;
    p.originX = originX;
    p.originY = originY;
    p.context = context;
    return p;
}

ItemPlacement UnitPlacement(const UnitInitRecord& record, double width, double height, double x, double y)
{
    // The top left corner of the unit becomes the origin, so x and y count from there.
    return PlacementOn(record.context, record.scale, record.left, record.top, width, height, x, y);
}

CBaseDisplayItem::CBaseDisplayItem() = default;

CBaseDisplayItem::CBaseDisplayItem(const char* sourceRevision, const char* headerRevision)
{
    // A null text leaves the member as it was initialised.
    if (sourceRevision) {
        SafeStrCopy(sourceRevision_, sourceRevision, kRevisionLength);
    }
    if (headerRevision) {
        SafeStrCopy(headerRevision_, headerRevision, kRevisionLength);
    }
}

CBaseDisplayItem::~CBaseDisplayItem() = default;

void CBaseDisplayItem::RegisterBaseRevisions()
{
    static bool registered = false;
    ReportRevisionsOnce(registered, nullptr, {kRevisionHeader, kRevisionSource});
}

void CBaseDisplayItem::RegisterRevisions()
{
    RegisterBaseRevisions();
    ReportRevisions(nullptr, {sourceRevision_, headerRevision_});
}

// ---- Anchors ----------------------------------------------------------------

void CBaseDisplayItem::GetTopCentre(DisplayPoint& point) const
{
    point = {SaturatingAdd(rect_.left, Half(rect_.left, rect_.right)), rect_.top};
}

void CBaseDisplayItem::GetBottomCentre(DisplayPoint& point) const
{
    point = {SaturatingAdd(rect_.left, Half(rect_.left, rect_.right)), rect_.bottom};
}

void CBaseDisplayItem::GetLeftCentre(DisplayPoint& point) const
{
    point = {rect_.left, SaturatingAdd(rect_.top, Half(rect_.top, rect_.bottom))};
}

void CBaseDisplayItem::GetRightCentre(DisplayPoint& point) const
{
    point = {rect_.right, SaturatingAdd(rect_.top, Half(rect_.top, rect_.bottom))};
}

// ---- Status colours ---------------------------------------------------------

COLORREF CBaseDisplayItem::GetStatusColour(int status) const
{
    // An unlisted status gives black, which disappears against the black background that
    // DrawTextIn uses.
    switch (status) {
    case 0:
        return kGreen;
    case 1:
    case 4:
        return kAmber;
    case 5:
        return kRed;
    default:
        return kBlack;
    }
}

COLORREF CBaseDisplayItem::GetSecondStatusColour(int status) const
{
    // The qualified name keeps this on the base rule even if a derived class has its own
    // GetStatusColour.
    return CBaseDisplayItem::GetStatusColour(status);
}

COLORREF CBaseDisplayItem::GetWhiteStatusColour(int status)
{
    // Differs from GetStatusColour in two cases: 0 is white instead of green, and 1 is white
    // instead of amber.
    switch (status) {
    case 0:
    case 1:
        return kWhite;
    case 4:
        return kAmber;
    case 5:
        return kRed;
    default:
        return kBlack;
    }
}

void CBaseDisplayItem::DrawOutline()
{
    DrawPlacementOutline(kRed);
}

// Empty here. FinishPlacement calls it last, so the box, pen widths, font code and flags are ready
// for code placed in it.
void CBaseDisplayItem::Layout() {}

void CBaseDisplayItem::LayoutRect() {}

// ---- Placement --------------------------------------------------------------

void CBaseDisplayItem::SetPenWidths(double scale)
{
    // Both limits are exclusive: a scale of exactly 0.8 gets widths 2 and 5, and exactly 0.5 gets
    // 1 and 3. The unclamped scale arrives here; NaN and negative values fail both tests and get
    // the thinnest pens.
    if (scale > 0.8) {
        thinPenWidth_ = 3;
        thickPenWidth_ = 10;
    } else if (scale > 0.5) {
        thinPenWidth_ = 2;
        thickPenWidth_ = 5;
    } else {
        thinPenWidth_ = 1;
        thickPenWidth_ = 3;
    }
}

// Needs size, scale, offset and origin to be set. A width_ of 25 at scale 0.5 gives 25 / 100 * 800
// * 0.5 = 100 pixels; with offset 80 and origin 10 the box runs from 90 to 190 and its centre is
// 140.
void CBaseDisplayItem::ComputeBox()
{
    pixelWidth_ = SaturateToInt(width_ / 100.0 * kDesignUnits * scale_);
    pixelHeight_ = SaturateToInt(height_ / 100.0 * kDesignUnits * scale_);
    rect_.left = SaturatingAdd(offsetX_, originX_);
    rect_.top = SaturatingAdd(offsetY_, originY_);
    rect_.right = SaturatingAdd(rect_.left, pixelWidth_);
    rect_.bottom = SaturatingAdd(rect_.top, pixelHeight_);
    centreX_ = SaturatingAdd(rect_.left, pixelWidth_ / 2);
    centreY_ = SaturatingAdd(rect_.top, pixelHeight_ / 2);
}

// Common end of SetPosition and SetPositionEx, which must have stored context, scale, size and
// offset before. The origin is set ahead of ComputeBox because the box depends on it. The font
// code goes back to large on every placement, so an item that wants another has to choose it
// again.
void CBaseDisplayItem::FinishPlacement(int originX, int originY, double scale, unsigned char flag1,
                                       unsigned char flag2)
{
    originX_ = originX;
    originY_ = originY;
    SetPenWidths(scale);
    fontCode_ = kFontLarge;
    flag1_ = flag1;
    flag2_ = flag2;
    ComputeBox();
    Layout();
}

// Only the offset is turned into pixels here; width and height stay percentages until ComputeBox.
// An x of 10 at scale 0.5 becomes 40 pixels.
void CBaseDisplayItem::SetPosition(const ItemPlacement& p)
{
    placement_ = p;
    context_ = p.context;
    scale_ = ClampScale(p.scale);
    width_ = p.width;
    height_ = p.height;
    offsetX_ = SaturateToInt(p.x / 100.0 * kDesignUnits * scale_);
    offsetY_ = SaturateToInt(p.y / 100.0 * kDesignUnits * scale_);
    FinishPlacement(p.originX, p.originY, p.scale, p.flag1, p.flag2);
}

void CBaseDisplayItem::SetPositionEx(const ItemPlacementEx& q)
{
    placementEx_ = q;
    context_ = q.context;
    scale_ = ClampScale(q.scale);
    const double parentWidth = static_cast<double>(q.parentRight) - q.parentLeft;
    const double parentHeight = static_cast<double>(q.parentBottom) - q.parentTop;
    // fx and fy convert percentages of the parent into percentages of the design square. A parent
    // 200 pixels wide at scale 0.5 gives fx = 200 / 400 = 0.5, so a width of 50 becomes 25, which
    // ComputeBox turns into 100 pixels, half the parent. The parent edges enter only as extents;
    // the position comes from the origin.
    const double fx = parentWidth / (kDesignUnits * scale_);
    const double fy = parentHeight / (kDesignUnits * scale_);
    width_ = q.width * fx;
    height_ = q.height * fy;
    // Centring ignores q.x: a width of 50 starts at 50 - 25 = 25 percent, which is 50 pixels in a
    // parent of 200.
    const double cx = q.centreX ? 50.0 - q.width / 2.0 : q.x;
    const double cy = q.centreY ? 50.0 - q.height / 2.0 : q.y;
    offsetX_ = SaturateToInt((cx * scale_ / 100.0) * fx * kDesignUnits);
    offsetY_ = SaturateToInt((cy * scale_ / 100.0) * fy * kDesignUnits);
    FinishPlacement(q.originX, q.originY, q.scale, q.flag1, q.flag2);
}

// Reads the record differently from SetPosition: width and height are the left and top edges, x
// and y the right and bottom ones. At scale 1 and origin 0, width 10 and x 60 give edges 80 and
// 480. The result goes to cornerBox_, while rect_, the offsets and the flags stay as they were, so
// the anchors and Erase do not follow it.
void CBaseDisplayItem::SetPositionRect(const ItemPlacement& corners)
{
    placement_ = corners;
    context_ = corners.context;
    scale_ = ClampScale(corners.scale);
    originX_ = corners.originX;
    originY_ = corners.originY;
    auto toPixels = [this](double percent, int origin) {
        return SaturatingAdd(SaturateToInt(percent / 100.0 * kDesignUnits * scale_), origin);
    };
    cornerBox_.left = toPixels(corners.width, originX_);
    cornerBox_.top = toPixels(corners.height, originY_);
    cornerBox_.right = toPixels(corners.x, originX_);
    cornerBox_.bottom = toPixels(corners.y, originY_);
    SetPenWidths(corners.scale);
    fontCode_ = kFontLarge;
    LayoutRect();
}

// Moves rect_ to an absolute position and keeps the last computed size, but leaves originX_ and
// offsetX_ alone. Whatever runs ComputeBox afterwards, such as GetCentreX or CalcBoundingRect,
// puts the box back at its placed position.
void CBaseDisplayItem::SetOrigin(int x, int y)
{
    rect_.left = x;
    rect_.top = y;
    rect_.right = SaturatingAdd(x, pixelWidth_);
    rect_.bottom = SaturatingAdd(y, pixelHeight_);
    centreX_ = SaturatingAdd(x, pixelWidth_ / 2);
    centreY_ = SaturatingAdd(y, pixelHeight_ / 2);
}

void CBaseDisplayItem::CalcBoundingRect(DisplayRect& rect)
{
    ComputeBox();
    rect = rect_;
}

// rect_ follows only at the next ComputeBox, whereas PercentToPoint and DrawPlacementOutline use
// the new offset at once.
void CBaseDisplayItem::SetPixelOffset(int x, int y)
{
    offsetX_ = x;
    offsetY_ = y;
}

// ---- Geometry ---------------------------------------------------------------

void CBaseDisplayItem::PercentToPoint(double a, double b, DisplayPoint& point) const
{
    // a is a percentage of the item's own width, which is itself a percentage of the design
    // square: 50 of a width_ of 25 at scale 0.5 gives 50 pixels from the left edge.
    const int dx = SaturateToInt(a / 100.0 * width_ / 100.0 * scale_ * kDesignUnits);
    const int dy = SaturateToInt(b / 100.0 * height_ / 100.0 * scale_ * kDesignUnits);
    point.x = SaturatingAdd(SaturatingAdd(dx, offsetX_), originX_);
    point.y = SaturatingAdd(SaturatingAdd(dy, offsetY_), originY_);
}

int CBaseDisplayItem::ScaleLength(int n) const
{
    // The added 0.5 lifts half pixels to the next whole one: 3 at scale 0.5 becomes 1.5 + 0.5 = 2.
    return SaturateToInt(n * scale_ + 0.5);
}

int CBaseDisplayItem::DesignToPixels(double n) const
{
    // n is a percentage of the 800 units, not a length in them: 10 at scale 0.5 gives 40 pixels.
    return SaturateToInt(n / 100.0 * scale_ * kDesignUnits);
}

int CBaseDisplayItem::PercentOffset(double length, double percent, int base)
{
    return SaturatingAdd(base, SaturateToInt(percent / 100.0 * length));
}

int CBaseDisplayItem::GetCentreX()
{
    ComputeBox();
    return SaturatingAdd(rect_.left, Half(rect_.left, rect_.right));
}

int CBaseDisplayItem::GetCentreY()
{
    ComputeBox();
    return SaturatingAdd(rect_.top, Half(rect_.top, rect_.bottom));
}

int CBaseDisplayItem::GetPoint90()
{
    ComputeBox();
    // Multiplied in 64 bits, since 90 times a large height would overflow an int. A height of 200
    // gives a point 180 below the top.
    const long long height = static_cast<long long>(rect_.bottom) - rect_.top;
    return SaturatingAdd(rect_.top, static_cast<int>(height * 90 / 100));
}

// A length (75 % of the height), not a position: the rose radius reads it so.
int CBaseDisplayItem::GetPoint75()
{
    ComputeBox();
    const long long height = static_cast<long long>(rect_.bottom) - rect_.top;
    return static_cast<int>(height * 75 / 100);
}

int CBaseDisplayItem::RoundToMultiple(double step, double x)
{
    // Rounds toward zero, not to the nearest: with step 10, 47 becomes 40 and -47 becomes -40.
    // step must not be 0, as it divides.
    return SaturateToInt(step * std::trunc(x / step));
}

// ---- Drawing ----------------------------------------------------------------

void CBaseDisplayItem::DrawTextIn(DisplayPoint point, const char* text, COLORREF colour)
{
    if (context_ && text) {
        context_->DrawTextAt(point, text, kBlack, colour, kFontLarge);
    }
}

void CBaseDisplayItem::DrawGreenText(DisplayPoint point, const char* text)
{
    DrawTextIn(point, text, kGreen);
}

void CBaseDisplayItem::DrawWhiteText(DisplayPoint point, const char* text)
{
    DrawTextIn(point, text, kWhite);
}

void CBaseDisplayItem::DrawAmberText(DisplayPoint point, const char* text)
{
    DrawTextIn(point, text, kAmber);
}

void CBaseDisplayItem::DrawCyanText(DisplayPoint point, const char* text)
{
    DrawTextIn(point, text, kCyan);
}

void CBaseDisplayItem::Erase()
{
    if (context_) {
        context_->FillRect(rect_, kBlack);
    }
}

// Works from the placement values and not from rect_, so it shows where the item was placed even
// after SetOrigin has moved its box.
void CBaseDisplayItem::DrawPlacementOutline(COLORREF colour)
{
    if (!context_) {
        return;
    }
    DisplayRect box;
    box.left = SaturatingAdd(originX_, offsetX_);
    box.top = SaturatingAdd(originY_, offsetY_);
    box.right = SaturatingAdd(box.left, SaturateToInt(width_ / 100.0 * kDesignUnits * scale_));
    box.bottom = SaturatingAdd(box.top, SaturateToInt(height_ / 100.0 * kDesignUnits * scale_));
    context_->DrawRectOutline(box, 1, colour);
}

void CBaseDisplayItem::DrawAnchorMarks()
{
    if (!context_) {
        return;
    }
    // Each mark points outward from the box, 20 pixels regardless of scale.
    constexpr int kMark = 20;
    DisplayPoint p;
    GetTopCentre(p);
    context_->DrawLine({p.x, p.y, p.x, SaturatingAdd(p.y, -kMark)}, 1, kRed);
    GetBottomCentre(p);
    context_->DrawLine({p.x, p.y, p.x, SaturatingAdd(p.y, kMark)}, 1, kRed);
    GetLeftCentre(p);
    context_->DrawLine({p.x, p.y, SaturatingAdd(p.x, -kMark), p.y}, 1, kRed);
    GetRightCentre(p);
    context_->DrawLine({p.x, p.y, SaturatingAdd(p.x, kMark), p.y}, 1, kRed);
}

DisplayPoint CBaseDisplayItem::ArcPoint(int centreX, int centreY, int radius, double angleDegrees)
{
    // PolarToXY gives an offset from the centre and expects radians, hence the conversion and the
    // two sums.
    const DisplayPoint offset = CBaseDisplay::PolarToXY(radius, angleDegrees * kDegToRad);
    return {SaturatingAdd(centreX, offset.x), SaturatingAdd(centreY, offset.y)};
}

// Call after placement and before DrawArc, and again when the box changes, because both frames are
// copies taken from rect_. The inset is scaled here; radius and centre are used as pixels just as
// they come.
void CBaseDisplayItem::SetArcGeometry(int inset, int radius, int centreX, int centreY)
{
    arcInset_ = ScaleLength(inset);
    arcOuterFrame_ = rect_;
    arcInnerFrame_ = {SaturatingAdd(rect_.left, arcInset_), SaturatingAdd(rect_.top, arcInset_),
                      SaturatingAdd(rect_.right, -arcInset_), SaturatingAdd(rect_.bottom, -arcInset_)};
    arcRadius_ = radius;
    arcCentreX_ = centreX;
    arcCentreY_ = centreY;
}

void CBaseDisplayItem::DrawArc(double startAngle, double endAngle, COLORREF colour)
{
    if (!context_) {
        return;
    }
    arcOuterStart_ = ArcPoint(arcCentreX_, arcCentreY_, arcRadius_, startAngle);
    arcOuterEnd_ = ArcPoint(arcCentreX_, arcCentreY_, arcRadius_, endAngle);
    // Black and thick first: clears the band drawn last frame.
    context_->DrawArc(arcOuterFrame_, arcOuterEnd_, arcOuterStart_, thickPenWidth_, kBlack);
    // Must follow the black arc, which would otherwise wipe out the line just drawn.
    context_->DrawArc(arcOuterFrame_, arcOuterEnd_, arcOuterStart_, thinPenWidth_, colour);

    // The inner frame was moved in by arcInset_ on each side, so the radius shrinks by the same
    // amount to keep the end points on the inner arc.
    const int innerRadius = SaturatingAdd(arcRadius_, -arcInset_);
    arcInnerStart_ = ArcPoint(arcCentreX_, arcCentreY_, innerRadius, startAngle);
    arcInnerEnd_ = ArcPoint(arcCentreX_, arcCentreY_, innerRadius, endAngle);
    context_->DrawArc(arcInnerFrame_, arcInnerEnd_, arcInnerStart_, thinPenWidth_, colour);

    // The two straight lines join the ends of the outer and inner arcs and close the band.
    context_->DrawLine({arcOuterStart_.x, arcOuterStart_.y, arcInnerStart_.x, arcInnerStart_.y},
                       thinPenWidth_, colour);
    context_->DrawLine({arcOuterEnd_.x, arcOuterEnd_.y, arcInnerEnd_.x, arcInnerEnd_.y}, thinPenWidth_,
                       colour);
}

// Independent of SetArcGeometry: frame, centre, radius and colour come from the record, and the
// item adds only its pen width. Nothing is cleared first, so the caller has to remove an earlier
// arc.
void CBaseDisplayItem::DrawArcSegment(const ArcSegmentRecord& segment)
{
    if (!context_) {
        return;
    }
    const DisplayPoint start = ArcPoint(segment.centreX, segment.centreY, segment.radius, segment.startAngle);
    const DisplayPoint end = ArcPoint(segment.centreX, segment.centreY, segment.radius, segment.endAngle);
    context_->DrawArc(segment.rect, end, start, thinPenWidth_, segment.colour);
}

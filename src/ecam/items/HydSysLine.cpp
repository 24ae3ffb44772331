/*
 * Draws one hydraulic column from a record of flags and a reservoir level. Layout turns the frame
 * into pixel positions for the pump box, valve, lines, bands and texts, and both update calls go
 * through Draw, which picks colours and parts. The lowered layout and the line top are read only
 * in Layout, so they must be set before it runs. The Show options are read only in Draw and take
 * effect at the next update.
 */
#include "ecam/items/HydSysLine.h"

#include "display/CBaseDisplay.h"
#include "display/PixelMath.h"
#include "foundation/ShownValue.h"

namespace {

const char* const kRevisionHeader = "%Z% HydSysLine QN-P-0001-03-1154 HydSysLine.h $Revision: 1.1 $";
const char* const kRevisionSource = "%Z% HydSysLine QN-P-0001-03-1154 HydSysLine.cpp $Revision: 1.1 $";

int Percent(int length, int percent)
{
    // Multiplying in double keeps a long length from overflowing int before the division: 200 at
    // 15 percent gives 30.
    return SaturateToInt(static_cast<double>(length) * percent / 100.0);
}

} // namespace

HydSysLine::HydSysLine() : CBaseDisplayItem(kRevisionSource, kRevisionHeader) {}

HydSysLine::~HydSysLine() = default;

HydSysLine& HydSysLine::SetLoweredLayout(bool extraOffset)
{
    lowered_ = 1;
    extraOffset_ = extraOffset ? 1 : 0;
    return *this;
}

HydSysLine& HydSysLine::SetLineTop(int y)
{
    lineTop_ = y;
    return *this;
}

HydSysLine& HydSysLine::ShowExtraLine()
{
    extraLine_ = 1;
    return *this;
}

HydSysLine& HydSysLine::ShowBranch1()
{
    branch1_ = 1;
    return *this;
}

HydSysLine& HydSysLine::ShowBranch2()
{
    branch2_ = 1;
    return *this;
}

HydSysLine& HydSysLine::ShowElecPump()
{
    elecPump_ = 1;
    return *this;
}

HydSysLine& HydSysLine::ShowRat()
{
    rat_ = 1;
    return *this;
}

// Describes a sub-item's box relative to the column's frame, so frame_ must be set before the
// first call. The scale and context are those held at that moment.
ItemPlacementEx HydSysLine::Child(bool centre, double width, double height, double x, double y) const
{
    ItemPlacementEx p;
    p.centreX = centre;
    p.parentLeft = frame_.left;
    p.parentTop = frame_.top;
    p.parentRight = frame_.right;
    p.parentBottom = frame_.bottom;
    p.width = width;
    p.height = height;
    p.x = x;
    p.y = y;
    p.scale = scale_;
    p.originX = frame_.left;
    p.originY = frame_.top;
    p.context = context_;
    return p;
}

void HydSysLine::PlaceLine(SystemLine& line, int x1, int y1, int x2, int y2, bool vertical)
{
    LinePlacement p;
    p.scale = scale_;
    p.x1 = x1;
    p.y1 = y1;
    p.x2 = x2;
    p.y2 = y2;
    p.vertical = vertical ? 1 : 0;
    p.context = context_;
    line.SetLine(p);
}

void HydSysLine::Layout()
{
    CalcBoundingRect(frame_);
    const int L = frame_.left;
    const int T = frame_.top;
    const int R = frame_.right;
    const int B = frame_.bottom;
    const int W = SaturatingSpan(L, R);
    const int H = SaturatingSpan(T, B);
    // The column hangs on this x, and the reservoir level is drawn to its left: a frame from 0 to
    // 200 puts the centre at 100 and levelX_ at 70.
    centreX_ = SaturatingAdd(L, W / 2);
    const int cx = centreX_;
    levelX_ = SaturatingAdd(cx, -Percent(W, 15));

    // The extra offset counts only in the lowered layout: the pump box sits at 20 normally, at 45
    // when lowered and at 50 when lowered with the offset.
    const double pumpY = lowered_ ? (extraOffset_ ? 50.0 : 45.0) : 20.0;
    pumpBox_.SetPositionEx(Child(true, 40.0, 10.0, 0.0, pumpY));
    DisplayPoint pumpTop;
    DisplayPoint pumpBottom;
    // The edge points exist only once the box has been placed; the lines below start and end on
    // them, so they follow the pump and valve when those move.
    pumpBox_.GetTopCentre(pumpTop);
    pumpBox_.GetBottomCentre(pumpBottom);
    // Here -1 means that no line top was set. The supply line then runs up to the frame's top and
    // the upper line shrinks to a point there.
    const int top = lineTop_ == -1 ? T : lineTop_;
    PlaceLine(supplyLine_, cx, pumpTop.y, cx, top, true);
    PlaceLine(upperLine_, cx, top, cx, T, true);

    valve_.SetPositionEx(Child(true, 40.0, 10.0, 0.0, lowered_ ? 60.0 : 40.0));
    DisplayPoint valveTop;
    DisplayPoint valveBottom;
    valve_.GetTopCentre(valveTop);
    valve_.GetBottomCentre(valveBottom);
    PlaceLine(valveLine_, valveTop.x, valveTop.y, valveBottom.x, valveBottom.y, true);
    PlaceLine(pumpToValveLine_, cx, pumpBottom.y, cx, valveTop.y, true);

    // The reservoir line and the short stem both start at the valve's bottom, and Draw shows one
    // or the other. The lower branches leave at the height where the stem ends, the upper ones at
    // the frame's top.
    const int vb = valveBottom.y;
    const int stemEnd = SaturatingAdd(vb, ScaleLength(50));
    PlaceLine(reservoirLine_, cx, vb, cx, B, true);
    PlaceLine(shortStem_, cx, vb, cx, stemEnd, true);
    PlaceLine(leftBranch_[0], cx, stemEnd, L, stemEnd, false);
    PlaceLine(leftBranch_[1], cx, T, L, T, false);
    PlaceLine(rightBranch_[0], cx, stemEnd, R, stemEnd, false);
    PlaceLine(rightBranch_[1], cx, T, R, T, false);

    inset_ = ScaleLength(5);
    const int d = Percent(W, 10);
    const int e = Percent(W, 30);
    // Full scale is 55 percent of the drop from the valve to the frame's bottom, while the band
    // sizes are shares of the width. With a valve bottom at 200, a frame bottom at 400 and a width
    // of 100, the scale is 110 high, the green band runs from 290 to 320 and the amber one from
    // 370 to 400.
    scaleHeight_ = Percent(SaturatingSpan(vb, B), 55);
    const int r = scaleHeight_;
    greenBand_ = {cx, SaturatingAdd(B, -r), SaturatingAdd(cx, d), SaturatingAdd(SaturatingAdd(B, -r), e)};
    amberBand_ = {cx, SaturatingAdd(B, -e), SaturatingAdd(cx, d), B};
    markerHeight_ = Percent(e, 40);
    // Both offsets are shares of the width, so the slash keeps its 45-degree slope in a frame of
    // any proportions.
    slashX_ = Percent(W, 5);
    slashY_ = Percent(W, 5);

    const int upperY = SaturatingAdd(T, Percent(H, 8));
    textPoints_[kElecText] = {SaturatingAdd(L, -Percent(W, 25)), upperY};
    textPoints_[kRatText] = {SaturatingAdd(cx, Percent(W, 30)), upperY};
    textPoints_[kLoAirText] = {SaturatingAdd(cx, Percent(W, 15)), SaturatingAdd(T, Percent(H, 85))};
    textPoints_[kPressText] = {SaturatingAdd(cx, Percent(W, 15)), SaturatingAdd(T, Percent(H, 90))};
    textPoints_[kXxText] = {SaturatingAdd(cx, -Percent(W, 30)), SaturatingAdd(T, Percent(H, 85))};

    elecTriangle_.SetPositionEx(Child(false, 14.0, 5.0, 30.0, 8.0));
    // Only a starting value: Draw sets this orientation again each time it shows the pump. The RAT
    // triangle keeps the one given here.
    elecTriangle_.SetOrientation(6);
    ratTriangle_.SetPositionEx(Child(false, 14.0, 5.0, 50.0, 8.0));
    ratTriangle_.SetOrientation(4);
}

void HydSysLine::Update(const HydSystemRecord& record)
{
    Draw(record, false, true);
}

void HydSysLine::UpdateA320(const HydSystemRecord& record, bool showValve)
{
    Draw(record, true, showValve);
}

void HydSysLine::DrawPumpBox(const HydSystemRecord& record, COLORREF g)
{
    DisplayPoint a;
    DisplayPoint b;
    // Low pressure matters only while the pump is on. A pump that is off gets the amber crossbar
    // even if its low-pressure flag is set.
    if (record.enginePumpOn && record.enginePumpLowPressure) {
        pumpBox_.DrawCentredText("LO", kAmber);
    } else if (record.enginePumpOn) {
        pumpBox_.DrawFrameThin(g);
        pumpBox_.GetTopCentre(a);
        pumpBox_.GetBottomCentre(b);
        context_->DrawLine({a.x, a.y, b.x, b.y}, thinPenWidth_, g);
    } else {
        pumpBox_.DrawFrameThin(kAmber);
        pumpBox_.GetLeftCentre(a);
        pumpBox_.GetRightCentre(b);
        context_->DrawLine({SaturatingAdd(a.x, inset_), a.y, SaturatingAdd(b.x, -inset_), b.y}, thinPenWidth_,
                           kAmber);
    }
}

// Draws the line and then a slash centred on its second end, rising from lower left to upper right
// because y grows downwards.
void HydSysLine::DrawBranch(SystemLine& line, COLORREF g)
{
    line.Draw(g);
    int ends[4];
    line.GetEnds(ends);
    const int x = ends[2];
    const int y = ends[3];
    context_->DrawLine({SaturatingAdd(x, -slashX_), SaturatingAdd(y, slashY_), SaturatingAdd(x, slashX_),
                        SaturatingAdd(y, -slashY_)},
                       thinPenWidth_, g);
}

void HydSysLine::DrawReservoir(const HydSystemRecord& record)
{
    // With status 1 the marks replace the level and both bands, so the record's level is not read.
    if (record.levelStatus == 1) {
        context_->DrawTextXY(textPoints_[kXxText].x, textPoints_[kXxText].y, "XX", kBlack, kAmber, kFontSmall);
        return;
    }
    const int B = frame_.bottom;
    // Level 50 on a scale 110 high gives 55; with the frame's bottom at 400 the marker's y is 343,
    // as the extra 2 pixels lift it. Even an empty reservoir is therefore drawn just above the
    // bottom.
    const int c = SaturateToInt(record.level / 100.0 * scaleHeight_);
    const int y = SaturatingAdd(SaturatingSpan(c, B), -2);
    COLORREF colour = kAmber;
    // Status 0 still turns amber when the reservoir line is not normal; 5 is red and other values
    // stay amber.
    if (record.levelStatus == 0) {
        colour = record.reservoirLineNormal ? kGreen : kAmber;
    } else if (record.levelStatus == 5) {
        colour = kRed;
    }
    const int w = thinPenWidth_;
    context_->DrawLine({levelX_, y, levelX_, B}, w, colour);
    context_->DrawLine({levelX_, y, centreX_, y}, w, colour);
    context_->DrawLine({levelX_, B, centreX_, B}, w, colour);
    context_->DrawLine({levelX_, SaturatingAdd(y, -markerHeight_), centreX_, y}, w, colour);
    context_->DrawRectOutline(greenBand_, w, kGreen);
    context_->DrawRectOutline(amberBand_, w, kAmber);
}

void HydSysLine::Draw(const HydSystemRecord& record, bool a320, bool showValve)
{
    // This check also covers the pump, branch and reservoir helpers, which use the context without
    // testing it.
    if (context_ == nullptr) {
        return;
    }
    const COLORREF g = record.pressureNormal ? kGreen : kAmber;
    supplyLine_.Draw(record.supplyLineNormal ? kGreen : kAmber);
    if (a320) {
        upperLine_.Draw(record.upperLineNormal ? kGreen : kAmber);
    }
    DrawPumpBox(record, g);
    pumpToValveLine_.Draw(record.pumpToValveLineNormal ? kGreen : kAmber);
    // When the A320 form hides the valve, a plain line fills its place so that the column has no
    // gap.
    if (!a320 || showValve) {
        valve_.SetDrawState(record.fireValveOpen ? 0 : 4);
    } else {
        valveLine_.Draw(g);
    }
    if (branch1_) {
        DrawBranch(leftBranch_[0], g);
        DrawBranch(leftBranch_[1], g);
    }
    if (branch2_) {
        DrawBranch(rightBranch_[0], g);
        DrawBranch(rightBranch_[1], g);
    }
    if (rat_) {
        context_->DrawTextXY(textPoints_[kRatText].x, textPoints_[kRatText].y, "RAT", kBlack, kWhite, kFontSmall);
        ratTriangle_.Draw(kWhite);
    }
    if (elecPump_) {
        COLORREF text = kAmber;
        COLORREF triangle = kAmber;
        // Running matters to the colour only if the pump is available; otherwise text and triangle
        // are both amber. The orientation follows the running flag alone.
        if (record.elecPumpAvailable) {
            text = kWhite;
            triangle = record.elecPumpRunning ? kGreen : kWhite;
        }
        elecTriangle_.SetOrientation(record.elecPumpRunning ? 7 : 6).Draw(triangle);
        context_->DrawTextXY(textPoints_[kElecText].x, textPoints_[kElecText].y, "ELEC", kBlack, text, kFontSmall);
    }
    // The short stem takes the place of the reservoir line, and the return also leaves out the
    // level and the air and overheat texts.
    if (extraLine_) {
        shortStem_.Draw(g);
        return;
    }
    reservoirLine_.Draw(record.reservoirLineNormal ? kGreen : kAmber);
    DrawReservoir(record);
    // PRESS and OVHT share one point, so low air pressure wins and the overheat text waits until
    // the air is normal again.
    if (!record.reservoirAirNormal) {
        context_->DrawTextXY(textPoints_[kLoAirText].x, textPoints_[kLoAirText].y, "LO AIR", kBlack, kAmber,
                             kFontSmall);
        context_->DrawTextXY(textPoints_[kPressText].x, textPoints_[kPressText].y, "PRESS", kBlack, kAmber, kFontSmall);
    } else if (record.reservoirOverheat) {
        context_->DrawTextXY(textPoints_[kPressText].x, textPoints_[kPressText].y, "OVHT", kBlack, kAmber, kFontSmall);
    }
}

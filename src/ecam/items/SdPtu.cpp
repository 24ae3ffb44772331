/*
 * Draws the PTU symbol from three triangles, four connecting lines and an arc. Layout places the
 * triangles first, because the lines and the text are anchored to them, and Draw then picks
 * orientation, colour and visible lines from the state alone.
 */
#include "ecam/items/SdPtu.h"

#include "display/CBaseDisplay.h"
#include "display/PixelMath.h"

void SdPtu::Layout()
{
    CalcBoundingRect(box_);
    const int L = box_.left;
    const int T = box_.top;
    const int R = box_.right;
    const int B = box_.bottom;
    // The arc is a tenth of the width, centred: from 100 to 300 the span is 200, half is 100 and
    // tenthHalf is 10, so the arc reaches from 190 to 210.
    const int half = SaturatingSpan(L, R) / 2;
    const int tenthHalf = SaturatingSpan(L, R) / 20;

    const double xs[3] = {19.0, 62.0, 84.0};
    for (int i = 0; i < 3; ++i) {
        ItemPlacementEx p;
        p.parentLeft = L;
        p.parentTop = T;
        p.parentRight = R;
        p.parentBottom = B;
        p.width = 6.0;
        p.height = 100.0;
        p.x = xs[i];
        p.y = 0.0;
        p.scale = scale_;
        p.originX = L;
        p.originY = T;
        p.context = context_;
        triangles_[i].SetPositionEx(p);
    }

    arcRect_ = {SaturatingAdd(L, half - tenthHalf), T, SaturatingAdd(L, half + tenthHalf), B};
    arcY_ = T + SaturatingSpan(T, B) / 2;

    DisplayPoint l1;
    DisplayPoint r1;
    DisplayPoint l2;
    DisplayPoint r3;
    triangles_[0].GetLeftCentre(l1);
    triangles_[0].GetRightCentre(r1);
    triangles_[1].GetLeftCentre(l2);
    triangles_[2].GetRightCentre(r3);
    lines_[0] = {l1.x, l1.y, L, l1.y};
    lines_[1] = {r1.x, r1.y, arcRect_.left, r1.y};
    lines_[2] = {arcRect_.right, l1.y, l2.x, l2.y};
    lines_[3] = {r3.x, r3.y, R, r3.y};

    textX_ = SaturatingAdd(l2.x, ScaleLength(50));
    textY_ = SaturatingAdd(r3.y, -ScaleLength(15));
}

void SdPtu::Draw(int state)
{
    if (context_ == nullptr) {
        return;
    }
    // These defaults serve both the idle and the failed state, which differ in colour only.
    int codes[3] = {4, 4, 6};
    bool outer = false;
    COLORREF colour = kGreen;
    COLORREF textColour = kWhite;
    if (state == 2) {
        codes[0] = codes[1] = codes[2] = 7;
        outer = true;
    } else if (state == 3) {
        codes[0] = codes[1] = codes[2] = 5;
        outer = true;
    } else if (state != 1) {
        colour = kAmber;
        textColour = kAmber;
    }
    for (int i = 0; i < 3; ++i) {
        triangles_[i].SetOrientation(codes[i]).Draw(colour);
    }
    for (int i = 0; i < 4; ++i) {
        // The outer lines appear only during a transfer; the inner ones are always drawn.
        if (outer || i == 1 || i == 2) {
            context_->DrawLine(lines_[i], thinPenWidth_, colour);
        }
    }
    context_->DrawTextXY(textX_, textY_, "PTU", kBlack, textColour, kFontLarge);
    context_->DrawArc(arcRect_, {arcRect_.left, arcY_}, {arcRect_.right, arcY_}, thinPenWidth_, colour);
}

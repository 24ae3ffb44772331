/*
 * Draws a pack as a roofed outline with two dials, a temperature for each and the letters beside
 * them. Layout computes every line, mask and point from the bounding rectangle; Update and
 * UpdateA320 then draw the two forms from these. The dials are drawn first and partly covered by
 * black masks, and numbers and letters follow, so the order of the drawing calls matters.
 */
#include "ecam/items/DisplayPack.h"

#include "display/CBaseDisplay.h"

namespace {

const char* const kRevisionHeader = "%Z% DisplayPack QN-P-0001-03-1160 DisplayPack.h $Revision: 1.1 $";
const char* const kRevisionSource = "%Z% DisplayPack QN-P-0001-03-1160 DisplayPack.cpp $Revision: 1.1 $";

constexpr double kDialSize = 12.0;
constexpr SdValueFormat kTemperatureFormat{1, 0, 1, 1};

// The two dials share minimum and start angle and differ in their maximum, 1.0 for the upper and
// 300.0 for the lower.
SemiCircleSetup DialSetup(double max)
{
    SemiCircleSetup setup;
    setup.max = max;
    setup.min = 0.0;
    setup.startAngle = 270.0;
    return setup;
}

} // namespace

DisplayPack::DisplayPack() : CBaseDisplayItem(kRevisionSource, kRevisionHeader) {}

DisplayPack::~DisplayPack() = default;

void DisplayPack::Layout()
{
    DisplayRect r;
    CalcBoundingRect(r);
    const int L = r.left;
    const int T = r.top;
    const int R = r.right;
    const int B = r.bottom;
    left_ = L;
    top_ = T;
    right_ = R;
    bottom_ = B;
    // For a rectangle 200 wide and 100 high with its top at 0, w2 is 40, f is -10 and g is 110 *
    // 40 / 100 = 44. The roof's peak f thus lies above the rectangle.
    const int W = R - L;
    const int H = B - T;
    const int cx = L + W / 2;
    const int w2 = static_cast<int>(0.2 * W);
    const int f = T - static_cast<int>(0.1 * H);
    const int g = ((B - f) * 40) / 100;
    const int t = T + g + ScaleLength(2);
    const int a = T + g + ScaleLength(24);
    const int d = B + ScaleLength(24) + 5;

    a330Lines_[0] = {L, B, L, T};
    a330Lines_[1] = {L, T, cx, f};
    a330Lines_[2] = {cx, f, R, T};
    a330Lines_[3] = {R, T, R, B};
    a330Lines_[4] = {L, T + g, L + w2, T + g};
    a330Lines_[5] = {R, T + g, R - w2, T + g};
    a330Lines_[6] = {L, B, L + w2, B};
    a330Lines_[7] = {R, B, R - w2, B};

    upperDial_.SetArc(DialSetup(1.0));
    upperDial_.SetPosition(PlacementOn(context_, scale_, L, T, kDialSize, kDialSize, 2.0, 5.0));
    // The dials' own numbers stay hidden because the figures shown are temperatures, drawn by
    // upperValue_ and lowerValue_, and not needle positions.
    upperDial_.HideValue();
    lowerDial_.SetArc(DialSetup(300.0));
    lowerDial_.SetPosition(PlacementOn(context_, scale_, L, T, kDialSize, kDialSize, 2.0, 17.0));
    lowerDial_.HideValue();

    const int s20 = ScaleLength(20);
    // Masks 0 to 3 are drawn as triangles, 4 to 7 as rectangles and 8 as an ellipse. They lie
    // below the ledges; 4 and 5 keep 2 pixels away from the walls so as not to erase them.
    masks_[0] = {L + w2, t, cx, a};
    masks_[1] = {cx, t, R - w2 - 1, a};
    masks_[2] = {L + w2, B + 1, cx, d};
    masks_[3] = {cx, B + 1, R - w2 - 1, d};
    masks_[4] = {L + 2, t, L + w2 - 2, a};
    masks_[5] = {R - w2, t, R - 2, a};
    masks_[6] = {L, B + 1, L + w2, d};
    masks_[7] = {R - w2 - 1, B + 1, R - 1, d};
    masks_[8] = {cx - s20, B + s20, cx + s20, B + 2 * s20};

    ItemPlacementEx p;
    p.centreX = true;
    p.parentLeft = L;
    p.parentTop = T;
    p.parentRight = R;
    p.parentBottom = B;
    p.scale = scale_;
    p.originX = L;
    p.originY = T;
    p.context = context_;
    // The placement is reused for both values, and only y changes in between.
    p.y = 2.0;
    upperValue_.SetPositionEx(p);
    p.y = 60.0;
    lowerValue_.SetPositionEx(p);
    for (DisplaySdValue* value : {&upperValue_, &lowerValue_}) {
        value->SetLabel("&", kTemperatureFormat);
        // Only the anchor's y is used, to level the label with its value. The x comes from the
        // right wall, so both labels stand in one column.
        DisplayPoint anchor;
        value->GetRightCentre(anchor);
        value->SetLabelPosition(R - ScaleLength(25), anchor.y);
    }

    // The letters stand outside the walls, w2 away, level with the upper and lower ledges.
    cPoint_ = {L - w2, T + g};
    loPoint_ = {L - w2, B};
    hPoint_ = {R + w2, T + g};
    hiPoint_ = {R + w2, B};

    a320Lines_[0] = {L, B, L, T};
    a320Lines_[1] = {R, B, R, T};
    a320Lines_[2] = {L, T, cx, f};
    a320Lines_[3] = {cx, f, R, T};
    a320Lines_[4] = {L + 2, t - 1, L + w2 - 3, t - 1};
    a320Lines_[5] = {R - w2 + 1, t - 1, R - 2, t - 1};
    a320Lines_[6] = {L, B, L + w2 - 1, B};
    a320Lines_[7] = {R - w2, B, R - 1, B};
}

void DisplayPack::DrawLabels()
{
    // Points and texts are matched by index, so both arrays have to keep the same order.
    const DisplayPoint points[] = {cPoint_, loPoint_, hPoint_, hiPoint_};
    const char* const texts[] = {"C", "LO", "H", "HI"};
    for (int i = 0; i < 4; ++i) {
        TextItem item;
        item.x = points[i].x;
        item.y = points[i].y;
        item.text = texts[i];
        item.background = kBlack;
        item.textColour = kWhite;
        item.flags = 0x11;
        item.lineColour = kWhite;
        context_->DrawTextItem(item);
    }
}

void DisplayPack::Update(const PackValues& values)
{
    if (context_ == nullptr) {
        return;
    }
    for (const DisplayLine& line : a330Lines_) {
        context_->DrawLine(line, thinPenWidth_, kWhite);
    }
    upperDial_.UpdateClampedFill(values.upperNeedle, 0, 0.3, 1.0, kBlack);
    // Masking before the dial is drawn would have no effect. The upper masks also come before the
    // lower dial, so they cannot erase any of it.
    context_->DrawTriangle(masks_[0], 0, kBlack);
    context_->DrawTriangle(masks_[1], 1, kBlack);
    context_->FillRect(masks_[4], kBlack);
    context_->FillRect(masks_[5], kBlack);

    lowerDial_.UpdateClamped(values.lowerNeedle, 0, 70.0, 250.0);
    context_->DrawTriangle(masks_[2], 0, kBlack);
    context_->DrawTriangle(masks_[3], 1, kBlack);
    context_->FillRect(masks_[6], kBlack);
    context_->FillRect(masks_[7], kBlack);
    context_->DrawFilledEllipse(masks_[8], kBlack);

    // Numbers and letters come last, or the masks could black them out.
    upperValue_.DrawOnBackground(values.upperTemperature, 0, kBlack);
    lowerValue_.DrawOnBackground(values.lowerTemperature, 0, kBlack);
    DrawLabels();
}

void DisplayPack::UpdateA320(const PackValues& values)
{
    if (context_ == nullptr) {
        return;
    }
    // This form has its own line table in grey and does without the triangular masks.
    for (const DisplayLine& line : a320Lines_) {
        context_->DrawLine(line, thinPenWidth_, kGrey);
    }
    upperDial_.UpdateClampedFill(values.upperNeedle, 0, 0.3, 1.0, kBlack);
    context_->FillRect(masks_[4], kBlack);
    context_->FillRect(masks_[5], kBlack);

    // The needle is amber at 0.1 or below and green above; the colour is chosen from the value as
    // it was passed in.
    const COLORREF needle = values.lowerNeedle > 0.1f ? kGreen : kAmber;
    lowerDial_.UpdateNeedleColour(values.lowerNeedle, 0, 70.0, 250.0, needle);
    context_->FillRect(masks_[6], kBlack);
    context_->FillRect(masks_[7], kBlack);
    context_->DrawFilledEllipse(masks_[8], kBlack);

    // Hot values are passed on with status 4 instead of 0, the limit included: 89.9 gives 0 and
    // 90.0 gives 4, and the lower value changes at 230.0. Update passes 0 at any temperature.
    upperValue_.DrawOnBackground(values.upperTemperature, values.upperTemperature >= 90.0f ? 4 : 0, kBlack);
    lowerValue_.DrawOnBackground(values.lowerTemperature, values.lowerTemperature >= 230.0f ? 4 : 0, kBlack);
    DrawLabels();
}

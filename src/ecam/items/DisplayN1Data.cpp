/*
 * Draws one engine's N1 dial in three forms. SetA320 or SetA320Alt picks the form, Layout turns
 * the item's area into points, rectangles and radii, and Update or UpdateA320 draws from these.
 * Both update methods first copy the record into record_, where the drawing helpers read it.
 * Layout depends on a320_, so the form has to be chosen before it runs, and the update method has
 * to match the form.
 */
#include "ecam/items/DisplayN1Data.h"
#include "ecam/items/EngineTrend.h"

#include "display/CBaseDisplay.h"
#include "display/PixelMath.h"
#include "foundation/Limit.h"

#include <algorithm>
#include <cmath>

namespace {

const char* const kRevisionHeader = "%Z% DisplayN1Data QN7305 DisplayN1Data.h $Revision: 1.1 $";
const char* const kRevisionSource = "%Z% DisplayN1Data QN7305 DisplayN1Data.cpp $Revision: 1.1 $";

constexpr double kDialMaximum = 175.0;
constexpr double kDialMinimum = -17.0;
constexpr double kDialStart = -150.0;
// Limits of the N1 used to place the A320 needle and the command circle. An N1 of 8 puts the
// needle at 16 and one of 104 puts it at 100, while the digits still show the real value.
constexpr double kNeedleLow = 16.0;
constexpr double kNeedleHigh = 100.0;
// Polar angles that agree closely with TransientAngle for an N1 of 50, 60, 70, 80, 90 and 100. For
// 60 it gives -60 * (20 * 0.00833 + 2.25), about -145, and for 100 it gives 180 - 40 = 140.
constexpr double kFineMarks[6] = {-125, -145, -163, 179, 160, 140};
// How far each of the four transient arcs lies inside the scale arc, before ScaleLength; index 0
// is the outermost.
constexpr int kTransientInsets[4] = {15, 27, 39, 52};

DisplayRect Inset(const DisplayRect& r, int d)
{
    return {SaturatingAdd(r.left, d), SaturatingAdd(r.top, d), SaturatingAdd(r.right, -d),
            SaturatingAdd(r.bottom, -d)};
}

} // namespace

DisplayN1Data::DisplayN1Data() : CBaseDisplayItem(kRevisionSource, kRevisionHeader) {}

DisplayN1Data::~DisplayN1Data() = default;

// Only flags change here. Layout reads a320_ for the radius, the angles and the value point, so a
// change of form needs another Layout.
void DisplayN1Data::SetA320()
{
    a320_ = true;
    alternative_ = false;
}

// Shares the A320 geometry. Only UpdateA320 reads alternative_, so switching between the two A320
// forms needs no new Layout.
void DisplayN1Data::SetA320Alt()
{
    a320_ = true;
    alternative_ = true;
}

void DisplayN1Data::Layout()
{
    const int w = pixelWidth_;
    cx_ = centreX_;
    cy_ = centreY_;
    // Multiplying before dividing keeps the integer result: a width of 200 gives 100 for the A320
    // and 105 for the A330, whereas 10 / 19 on its own would be 0.
    radius_ = a320_ ? w * 10 / 20 : w * 10 / 19;
    DialSetupRecord setup;
    setup.centreX = cx_;
    setup.centreY = cy_;
    setup.radius = radius_;
    setup.maximum = kDialMaximum;
    setup.minimum = kDialMinimum;
    setup.startAngle = kDialStart;
    dial_.Setup(setup);

    if (a320_) {
        PercentToPoint(30, 60, valuePoint_);
    } else {
        PercentToPoint(55, 70, valuePoint_);
    }
    PercentToPoint(50, 25, legendPoint_);

    arcStart_ = ArcPoint(cx_, cy_, radius_, a320_ ? 110 : 90);
    arcEnd_ = ArcPoint(cx_, cy_, radius_, a320_ ? -60 : -45);
    // The band begins at 90, the same point at which the A330 scale arc starts, so the two meet
    // without a gap.
    bandStart_ = ArcPoint(cx_, cy_, radius_, 90);
    bandEnd_ = ArcPoint(cx_, cy_, radius_, 115);

    const int labelRadius = radius_ - ScaleLength(a320_ ? 20 : 15);
    labels_[0] = ArcPoint(cx_, cy_, labelRadius, -135);
    labels_[1] = ArcPoint(cx_, cy_, labelRadius, a320_ ? 140 : 130);
    labels_[2] = ArcPoint(cx_, cy_, labelRadius, -120);

    // Marks 0 and 1 serve the A330 form and mark 2 the plain A320 form; the alternative form draws
    // fineMarks_ instead. On the A320 the outer end stays 4 scaled units inside the arc.
    const int ra = a320_ ? radius_ - ScaleLength(4) : radius_;
    const int rb = radius_ - ScaleLength(a320_ ? 10 : 8);
    const double markAngles[3] = {-135, 130, -106};
    for (int i = 0; i < 3; ++i) {
        marks_[i][0] = ArcPoint(cx_, cy_, ra, markAngles[i]);
        marks_[i][1] = ArcPoint(cx_, cy_, rb, markAngles[i]);
    }
    for (int i = 0; i < 6; ++i) {
        fineMarks_[i][0] = ArcPoint(cx_, cy_, radius_, kFineMarks[i]);
        fineMarks_[i][1] = ArcPoint(cx_, cy_, radius_ - ScaleLength(2), kFineMarks[i]);
    }

    // The columns are one large digit apart. Without a context the width is 0 and all four fall on
    // the value point, so Layout has to run again once a context is there.
    const int c = context_ ? context_->CharWidth(kFontLarge, '8') : 0;
    for (int i = 0; i < 4; ++i) {
        columns_[i] = valuePoint_.x + i * c;
    }
    valueBox_.left = valuePoint_.x - ScaleLength(3);
    valueBox_.top = valuePoint_.y - ScaleLength(6);
    valueBox_.right = valueBox_.left + ScaleLength(80);
    valueBox_.bottom = valueBox_.top + ScaleLength(40);

    SetArcGeometry(6, radius_, cx_, cy_);
    needleInner_ = ScaleLength(10);
    needleOuter_ = ScaleLength(90);
    // Rectangle and radius shrink by the same inset, which keeps each transient arc concentric
    // with the scale arc.
    for (int i = 0; i < 4; ++i) {
        transientRects_[i] = Inset(rect_, ScaleLength(kTransientInsets[i]));
        transientRadii_[i] = radius_ - ScaleLength(kTransientInsets[i]);
    }
}

DisplayPoint DisplayN1Data::Point(double value, int radius) const
{
    DisplayPoint p{cx_, cy_};
    dial_.ValueToPoint(value, p, radius);
    return p;
}

void DisplayN1Data::Line(DisplayPoint a, DisplayPoint b, int width, COLORREF colour)
{
    context_->DrawLine({a.x, a.y, b.x, b.y}, width, colour);
}

void DisplayN1Data::DrawScaleArc(COLORREF colour)
{
    context_->DrawArc(rect_, arcStart_, arcEnd_, thinPenWidth_, colour);
}

void DisplayN1Data::DrawLabel(DisplayPoint at, const char* text)
{
    context_->DrawTextCentred(at, text, kBlack, kWhite, kFontSmall);
}

void DisplayN1Data::DrawMark(int n, int width, COLORREF colour)
{
    Line(marks_[n][0], marks_[n][1], width, colour);
}

// Draws the A330 form. The record is stored before the context check, so GetRecord returns the
// latest one even when nothing could be drawn.
void DisplayN1Data::Update(const N1Record& record)
{
    record_ = record;
    if (context_ == nullptr) {
        return;
    }
    DrawScaleArc(GetWhiteStatusColour(record_.status));
    context_->DrawArc(rect_, bandStart_, bandEnd_, thickPenWidth_, kRed);
    if (context_->StatusColour(record_.status)) {
        context_->DrawDialValue({cx_, cy_, record_.n1}, dial_);
    }
    DrawValueA330();
    if (record_.command > 5.0) {
        DrawCommandCircle();
    }
    DrawLabel(labels_[0], "5");
    DrawLabel(labels_[1], "10");
    DrawMark(0, thickPenWidth_, kWhite);
    DrawMark(1, thickPenWidth_, kWhite);
    // The mark is centred on the arc and reaches d to either side: a pen of 2 and a scaled length
    // of 4 give d = 8. A maximum below 20 is not marked here, even if shown is set.
    if (record_.max.value >= 20.0f && record_.max.shown != 0) {
        const int d = thinPenWidth_ * ScaleLength(4);
        context_->DrawDialTick({0, 0, record_.max.value}, dial_, radius_ + d, radius_ - d, thickPenWidth_, kAmber);
    }
    DrawTrend();
    if (record_.avail != 0) {
        DrawLegend("AVAIL", kWhite, kWhite, legendPoint_);
    }
}

void DisplayN1Data::DrawDigits(COLORREF boxColour)
{
    // The units digit keeps its column whatever the number of digits.
    int x = columns_[0];
    // 8.5 starts in column 2, 85.0 in column 1 and 100.0 in column 0.
    if (record_.n1 < 10.0f) {
        x = columns_[2];
    } else if (record_.n1 < 100.0f) {
        x = columns_[1];
    }
    ValueItem item;
    item.x = x;
    item.y = valuePoint_.y;
    item.value = record_.n1;
    item.status = record_.status;
    item.background = kBlack;
    item.flags = kItemFont213 | kItemTenths;
    item.lineColour = boxColour;
    context_->DrawValue(item);
    if (record_.noBox == 0) {
        context_->DrawRectOutline(valueBox_, thinPenWidth_, boxColour);
    }
}

// Only status 0 shows digits. Status 1 shows XX and any other status five blanks on black; both
// get the amber box, whatever noBox says.
void DisplayN1Data::DrawValueA330()
{
    if (record_.status == 0) {
        DrawDigits(kWhite);
        return;
    }
    context_->DrawTextCentred(valuePoint_, record_.status == 1 ? "  XX " : "     ", kBlack, kAmber, kFontLarge);
    context_->DrawRectOutline(valueBox_, thinPenWidth_, kAmber);
}

void DisplayN1Data::DrawCommandCircle()
{
    // The limit matters most in the alternative form, which draws the circle for every command: a
    // command of 0 is placed at 16, just outside the arc.
    const double c = Limit(kNeedleLow, record_.command, kNeedleHigh);
    const DisplayPoint p = Point(c, radius_ + thinPenWidth_ * ScaleLength(3));
    const int d = ScaleLength(8);
    context_->DrawEllipse({p.x - d, p.y - d, p.x + d, p.y + d}, thinPenWidth_, kBlue);
}

void DisplayN1Data::DrawTrend()
{
    const double trend = record_.trend;
    // Trends on either side of zero count by size, so -6 is drawn and 4.9 is not. The negated test
    // also turns away NaN, which "less than 5" would let through.
    if (!(std::fabs(trend) >= 5.0)) {
        return;
    }
    // The lambdas lend this dial's value mapping and scale to DrawEngineTrend. Point is private,
    // so the function could not call it directly.
    DrawEngineTrend(
        context_, [this](double v, int r) { return Point(v, r); }, [this](int units) { return ScaleLength(units); },
        DisplayPoint{cx_, cy_}, radius_, thinPenWidth_, record_.n1, trend);
}

// Draws both A320 forms. Status 1 leaves just an amber arc and skips the rest, including AVAIL and
// REV; status 6 keeps the scale, labels and marks but drops digits and needle.
void DisplayN1Data::UpdateA320(const N1Record& record)
{
    record_ = record;
    if (context_ == nullptr) {
        return;
    }
    if (record_.status == 1) {
        DrawScaleArc(kAmber);
        return;
    }
    DrawScaleArc(kWhite);
    // The band runs counter-clockwise from its second angle: 110 to 140.
    DrawArc(140, 110, kRed);

    if (record_.status != 6) {
        DrawDigits(kWhite);
    }
    if (alternative_ || record_.command > 5.0) {
        DrawCommandCircle();
    }
    if (alternative_) {
        DrawLabel(labels_[0], "5");
        DrawLabel(labels_[1], "10");
        for (const auto& m : fineMarks_) {
            Line(m[0], m[1], thickPenWidth_, kWhite);
        }
    } else {
        DrawLabel(labels_[2], "4");
        DrawLabel(labels_[1], "10");
        DrawMark(2, thinPenWidth_, kWhite);
    }
    // Two ticks one N1 unit apart share an inner end, and the first reaches further out than the
    // second, 7 scaled units against 3. Unlike in Update, there is no lower limit of 20.
    if (record_.max.shown != 0) {
        const float max = record_.max.value;
        const int inner = radius_ - ScaleLength(2);
        context_->DrawDialTick({0, 0, max}, dial_, inner, radius_ + ScaleLength(7), thickPenWidth_, kAmber);
        context_->DrawDialTick({0, 0, max + 1.0}, dial_, inner, radius_ + ScaleLength(3), thickPenWidth_,
                               kAmber);
    }
    if (record_.status != 6) {
        const float n1 = record_.n1;
        // With a maximum of 97, an N1 of 90 is green, 98 amber and 101 red. The maximum is tested
        // first, so 101 is green if the maximum is 104. It counts here even when its mark is not
        // shown.
        COLORREF colour = kRed;
        if (n1 < record_.max.value) {
            colour = kGreen;
        } else if (n1 < 100.0f) {
            colour = kAmber;
        }
        const double shown = Limit(kNeedleLow, static_cast<double>(n1), kNeedleHigh);
        context_->DrawDialTick({0, 0, shown}, dial_, needleInner_, needleOuter_, thinPenWidth_, colour);
    }
    if (alternative_) {
        DrawTransientArcs();
        // The legend point lies between the scale labels. AVAIL is wider
        // than the gap and drops below them; REV alone fits the gap, held
        // clear of the labels' cells; REV with AVAIL stands above them.
        const int lineWidth = 2;
        const int labelsTop = std::min(labels_[0].y, labels_[1].y);
        const int labelsBottom = std::max(labels_[0].y, labels_[1].y) + context_->CharHeight(kFontSmall);
        // A larger y is further down, so the maximum keeps AVAIL at the legend point or pushes it
        // below the labels: a legend at 50 with labels ending at 60 goes to 62.
        const int belowLabels = std::max(legendPoint_.y, labelsBottom + lineWidth);
        if (record_.avail != 0) {
            DrawLegend("AVAIL", kGreen, kWhite, {legendPoint_.x, belowLabels});
            DrawRev({legendPoint_.x, labelsTop - context_->CharHeight(kFontLarge) - lineWidth});
        } else {
            const int half = context_->TextWidth(kFontLarge, "REV") / 2 + lineWidth;
            const int leftLabelRight = labels_[0].x + (context_->TextWidth(kFontSmall, "5") + 1) / 2;
            const int rightLabelLeft = labels_[1].x - context_->TextWidth(kFontSmall, "10") / 2;
            int x = legendPoint_.x;
            // REV moves left until it clears the right label, then right if it now meets the left
            // one. With half 20, label edges at 40 and 90 and x at 75, it moves 5 to 70 and stays.
            // In too narrow a gap the left label wins, being tested last.
            x -= std::max(0, x + half - rightLabelLeft);
            x += std::max(0, leftLabelRight - (x - half));
            DrawRev({x, legendPoint_.y});
        }
    } else {
        DrawTrend();
    }
}

// The angle runs clockwise as N1 rises. It falls from 0 to -180 at 80, which is the same direction
// as +180, so the upper branch goes on from 180 downwards, 2 degrees a unit: 90 gives 160.
double DisplayN1Data::TransientAngle(double v)
{
    if (v > 80.0) {
        return 180.0 - 2.0 * (v - 80.0);
    }
    if (v > 33.0) {
        return -v * ((80.0 - v) * 0.00833 + 2.25);
    }
    return -v * ((33.0 - v) * 0.066 + 2.6);
}

void DisplayN1Data::DrawTransientArcs()
{
    const double n1 = record_.n1;
    // An N1 below 20, or NaN, draws no arcs, and neither does a non-zero transientOff.
    if (!(n1 >= 20.0) || record_.transientOff != 0) {
        return;
    }
    auto arc = [&](int i, double target) {
        ArcSegmentRecord segment;
        segment.rect = transientRects_[i];
        segment.radius = transientRadii_[i];
        segment.centreX = cx_;
        segment.centreY = cy_;
        // Sorting the two values makes the arc start at the lower N1, whether the engine is
        // speeding up or slowing down.
        segment.startAngle = TransientAngle(std::fmin(n1, target));
        segment.endAngle = TransientAngle(std::fmax(n1, target));
        segment.colour = kGreen;
        DrawArcSegment(segment);
    };
    const double first = record_.firstTarget;
    if (first > 20.0) {
        const double d = std::fabs(n1 - first);
        // More arcs appear the further N1 is from the target: a difference of 2 draws none, 4
        // draws the two outer ones, 6 three and 9 all four.
        const double thresholds[4] = {2, 3, 5, 8};
        for (int i = 0; i < 4; ++i) {
            if (d > thresholds[i]) {
                arc(i, first);
            }
        }
        if (d > 2.0) {
            context_->DrawDialTick({0, 0, first}, dial_, needleInner_, transientRadii_[0], thinPenWidth_, kGreen);
        }
    }
    const double second = record_.secondTarget;
    // The second target gets a single arc on ring 1, and a difference of exactly 5 is enough,
    // while the first target's thresholds must be exceeded.
    if (second > 20.0 && std::fabs(n1 - second) >= 5.0) {
        arc(1, second);
        context_->DrawDialTick({0, 0, second}, dial_, needleInner_, transientRadii_[1], thinPenWidth_, kGreen);
    }
}

void DisplayN1Data::DrawLegend(const char* text, COLORREF textColour, COLORREF boxColour, DisplayPoint at)
{
    TextItem item;
    item.x = at.x;
    item.y = at.y;
    item.text = text;
    item.background = kBlack;
    item.textColour = textColour;
    item.flags = kItemCentre | kItemBox | kItemFont213;
    item.lineColour = boxColour;
    context_->DrawTextItem(item);
}

void DisplayN1Data::DrawRev(DisplayPoint at)
{
    if (record_.reverserFirst == 0 && record_.reverserSecond == 0) {
        return;
    }
    // Amber needs the first flag without the second. Once the second is set the text is green,
    // whatever the first says.
    const COLORREF colour = record_.reverserFirst != 0 && record_.reverserSecond == 0 ? kAmber : kGreen;
    DrawLegend("REV", colour, colour, at);
}

/*
 * Draws the slat and flap indication by turning surface angles into percent of travel and looking
 * up where on a curved track each symbol stands. The constructor sets travel and detents, Layout
 * fixes pivots and detent marks, and Update draws a frame from one record. Each symbol drawn
 * leaves its end point and level in its surface, and the track drawing reads them back. Within
 * Update, the wing must therefore come first and the actual symbols after the target symbols, just
 * before the tracks.
 */
#include "ecam/a320/A320Flap.h"

#include "display/CBaseDisplay.h"
#include "display/FontCodes.h"
#include "display/PixelMath.h"
#include "foundation/Units.h"

#include <cmath>

namespace {

const char* const kRevisionSource = "%Z% A320Flap QN-P-0001-03-1141 A320Flap.cpp $Revision: 1.1 $";
const char* const kRevisionHeader = "%Z% A320Flap QN-P-0001-03-1141 A320Flap.h $Revision: 1.2 $";

// Angles in degrees by percent of travel; with y pointing down, 180 points
// up, 90 right and -90 left.
const double kFlapAxis[] = {0, 30, 40, 50, 60, 90, 100};
// Direction from the pivot to the symbol at each axis percentage. The flap starts almost straight
// above its pivot at 179 and swings to the right; the slat table mirrors this to the left.
const double kFlapTrack[] = {179, 147, 125, 110, 98, 87, 88};
// Direction of the symbol's first edge from its track point, so the triangle turns as it travels.
// Each table must keep as many entries as its axis, seven here.
const double kFlapSymbol[] = {-93, -108, -136, -150, -170, -175, -175};
const double kSlatAxis[] = {0, 40, 50, 60, 70, 80, 100};
const double kSlatTrack[] = {-179, -160, -155, -150, -148, -128, -108};
const double kSlatSymbol[] = {93, 95, 100, 105, 110, 130, 145};
const TableAxis kFlapAxisRecord = {kFlapAxis, 7};
const TableAxis kFlapTrackRecord = {kFlapTrack, 7};
const TableAxis kFlapSymbolRecord = {kFlapSymbol, 7};
const TableAxis kSlatAxisRecord = {kSlatAxis, 7};
const TableAxis kSlatTrackRecord = {kSlatTrack, 7};
const TableAxis kSlatSymbolRecord = {kSlatSymbol, 7};

constexpr int kTrackRadius = 83; // design units
constexpr int kSymbolSide = 25;
constexpr int kMarkHalf = 3;
// A symbol opening from its track point, degrees.
constexpr double kSymbolOpening = 40.0;
// Above this many degrees a symbol sets its track's level.
constexpr double kTrackLevelFrom = 5.0;
constexpr double kRetractedBelow = 0.001;
constexpr double kShownFrom = 0.1;
constexpr double kTargetFrom = 1.0;

constexpr double kFlapTravel = 40.0;
constexpr double kSlatTravel = 27.0;
constexpr double kFlapDetentDegrees[] = {10, 15, 20, 40};
constexpr double kSlatDetentDegrees[] = {18, 22, 22, 27};
constexpr double kFit11FlapTravel = 25.0;
// As percentages of the 25-degree travel these are 40, 56, 84 and 100.
constexpr double kFit11FlapDetentDegrees[] = {10, 14, 21, 25};

constexpr short kCentred160 = kItemCentre | kItemFont160;
constexpr short kCentred213 = kItemCentre | kItemFont213;
// The engine-2 side value of the type-6 E/WD starts just right of this: a
// centred lock or relief text would run into it.
constexpr double kTextRightLimitPercent = 74.0;

// Percent of travel; a NaN from the host stands at the retracted end.
double PercentOfTravel(double degrees, double travel)
{
    const double p = degrees / travel * 100.0;
    return std::isnan(p) ? 0.0 : p;
}

DisplayPoint Add(DisplayPoint a, DisplayPoint b)
{
    return {SaturatingAdd(a.x, b.x), SaturatingAdd(a.y, b.y)};
}

DisplayPoint BottomLeft(const DisplayRect& r)
{
    return {r.left, r.bottom};
}

DisplayPoint BottomRight(const DisplayRect& r)
{
    return {r.right, r.bottom};
}

} // namespace

A320Flap::A320Flap()
    : CBaseDisplayItem(kRevisionSource, kRevisionHeader),
      flapTrack_(std::make_unique<Table>(&kFlapAxisRecord, &kFlapTrackRecord)),
      flapSymbol_(std::make_unique<Table>(&kFlapAxisRecord, &kFlapSymbolRecord)),
      slatTrack_(std::make_unique<Table>(&kSlatAxisRecord, &kSlatTrackRecord)),
      slatSymbol_(std::make_unique<Table>(&kSlatAxisRecord, &kSlatSymbolRecord))
{
    // The detent percentages have to exist before Layout places the marks from them.
    SetTravel(false);
}

A320Flap::~A320Flap() = default;

// This changes travel and percentages but not the marks already placed. Call it before Layout, or
// the marks stay at the old detents while the symbols move on the new travel.
void A320Flap::SetAircraftFit(int fit)
{
    SetTravel(fit == 11);
}

void A320Flap::SetTravel(bool fit11)
{
    flapTravel_ = fit11 ? kFit11FlapTravel : kFlapTravel;
    slatTravel_ = kSlatTravel;
    for (int k = 0; k < kDetents; ++k) {
        // For the usual fit, 10, 15, 20 and 40 degrees of 40 give 25, 37.5, 50 and 100 percent.
        flapDetents_[k] = (fit11 ? kFit11FlapDetentDegrees[k] : kFlapDetentDegrees[k]) / flapTravel_ * 100.0;
        slatDetents_[k] = kSlatDetentDegrees[k] / slatTravel_ * 100.0;
    }
}

DisplayPoint A320Flap::TrackPoint(const Surface& s, Table& track, double percent) const
{
    const double radius = kTrackRadius * scale_;
    return Add(s.pivot, CBaseDisplay::PolarToXY(radius, track.Lookup(percent) * kDegToRad));
}

void A320Flap::Layout()
{
    // The pivots come before the marks, because TrackPoint measures from them.
    PercentToPoint(35.0, 72.0, slat_.pivot);
    PercentToPoint(67.0, 72.0, flap_.pivot);
    PercentToPoint(50.0, 12.0, flapLabel_);
    PercentToPoint(20.0, 12.0, sLabel_);
    PercentToPoint(80.0, 12.0, fLabel_);
    PercentToPoint(50.0, 50.0, text_);
    DisplayPoint limit;
    PercentToPoint(kTextRightLimitPercent, 50.0, limit);
    textRightLimit_ = limit.x;
    CalcBoundingRect(rect_);
    const int half = ScaleLength(kMarkHalf);
    const auto mark = [half](DisplayPoint p) {
        return DisplayRect{SaturatingAdd(p.x, -half), SaturatingAdd(p.y, -half), SaturatingAdd(p.x, half),
                           SaturatingAdd(p.y, half)};
    };
    for (int k = 0; k < kDetents; ++k) {
        flap_.marks[k] = mark(TrackPoint(flap_, *flapTrack_, flapDetents_[k]));
        slat_.marks[k] = mark(TrackPoint(slat_, *slatTrack_, slatDetents_[k]));
    }
}

// Draws a triangle whose tip P lies on the track and whose other corners are q1 and q2. It also
// records q1 and the track level, so the last call for a surface decides what DrawTrack sees.
void A320Flap::DrawSymbol(bool isFlap, double degrees, COLORREF colour)
{
    Surface& s = isFlap ? flap_ : slat_;
    const double p = PercentOfTravel(degrees, isFlap ? flapTravel_ : slatTravel_);
    const DisplayPoint P = TrackPoint(s, isFlap ? *flapTrack_ : *slatTrack_, p);
    const double b = (isFlap ? flapSymbol_ : slatSymbol_)->Lookup(p);
    const double side = kSymbolSide * scale_;
    const DisplayPoint q1 = Add(P, CBaseDisplay::PolarToXY(side, b * kDegToRad));
    // The two surfaces open in opposite directions to mirror each other: at 0 percent the flap
    // edges point to -93 and -133, the slat edges to 93 and 133.
    const double b2 = isFlap ? b - kSymbolOpening : b + kSymbolOpening;
    const DisplayPoint q2 = Add(P, CBaseDisplay::PolarToXY(side, b2 * kDegToRad));
    context_->DrawLine({P.x, P.y, q1.x, q1.y}, thinPenWidth_, colour);
    context_->DrawLine({q1.x, q1.y, q2.x, q2.y}, thinPenWidth_, colour);
    context_->DrawLine({q2.x, q2.y, P.x, P.y}, thinPenWidth_, colour);
    s.last = q1;
    // At 5 degrees or less the level is set one pixel above the first mark, so DrawTrack counts no
    // mark as passed and draws one straight line.
    s.trackLevel = degrees > kTrackLevelFrom ? q1.y : SaturatingAdd(s.marks[0].top, -1);
    if (degrees < kRetractedBelow) {
        s.retracted[0] = q1;
        s.retracted[1] = q2;
    }
}

// Drawing both symbols at 0 in black refreshes the retracted corners, which serve as the wing's
// corners here and as the start of the tracks later. The grey drawing then follows over them.
void A320Flap::DrawWing()
{
    DrawSymbol(true, 0.0, kBlack);
    DrawSymbol(false, 0.0, kBlack);
    const DisplayPoint s1 = slat_.retracted[0];
    const DisplayPoint s2 = slat_.retracted[1];
    const DisplayPoint f1 = flap_.retracted[0];
    const DisplayPoint f2 = flap_.retracted[1];
    const DisplayPoint outline[] = {s2, f2, f1, s1, s2};
    for (int i = 0; i < 4; ++i) {
        context_->DrawLine({outline[i].x, outline[i].y, outline[i + 1].x, outline[i + 1].y}, thinPenWidth_,
                           kLightGrey);
    }
    // The rectangle fills the part between the two q1 corners, and the triangles fill the slanted
    // ends out to the q2 corners.
    context_->FillRect({s1.x, s2.y, f1.x, s1.y}, kGrey);
    context_->DrawTriangle({f1.x, s2.y, f2.x, s1.y}, 2, kGrey);
    context_->DrawTriangle({s2.x, s2.y, s1.x, s1.y}, 3, kGrey);
}

// Joins the retracted corner, the marks already passed and the symbol's q1 into one bent line.
// With two marks passed it runs from the corner to mark 0, on to mark 1, then to the symbol.
void A320Flap::DrawTrack(const Surface& s, bool isFlap, COLORREF colour)
{
    const auto line = [this, colour](DisplayPoint a, DisplayPoint b) {
        context_->DrawLine({a.x, a.y, b.x, b.y}, thinPenWidth_, colour);
    };
    // The segment from mark k to mark k + 1.
    const auto segment = [&](int k) {
        line(isFlap ? BottomLeft(s.marks[k]) : BottomRight(s.marks[k]), BottomRight(s.marks[k + 1]));
    };
    // The marks the level lies below; the second and third slat detents coincide.
    int passed = 0;
    // Screen y grows downwards, so a larger level is further extended. The furthest mark is tested
    // first, since a level below it is below the earlier ones too.
    if (isFlap && s.trackLevel > s.marks[2].top) {
        passed = 3;
    } else if (s.trackLevel > s.marks[1].top) {
        passed = 2;
    } else if (s.trackLevel > s.marks[0].top) {
        passed = 1;
    }
    if (passed == 0) {
        line(s.retracted[0], s.last);
        return;
    }
    line(s.retracted[0], BottomRight(s.marks[0]));
    for (int k = 0; k + 1 < passed; ++k) {
        segment(k);
    }
    line(BottomRight(s.marks[passed - 1]), s.last);
}

void A320Flap::Text(DisplayPoint at, const char* text, COLORREF colour, short flags)
{
    context_->DrawTextItem({at.x, at.y, text, kBlack, colour, flags, kWhite});
}

void A320Flap::DrawLabels(const A320FlapRecord& r)
{
    // A flap fault outranks the white state, and it turns both FLAP and F amber.
    const COLORREF flapLabel = (r.faults & kFlapFault) ? kAmber : (r.flapWhite ? kWhite : kCyan);
    Text(flapLabel_, "FLAP", flapLabel, kCentred160);
    Text(sLabel_, "S", (r.faults & kSlatFault) ? kAmber : kGreen, kCentred160);
    Text(fLabel_, "F", (r.faults & kFlapFault) ? kAmber : kGreen, kCentred160);
}

void A320Flap::DrawConfiguration(const A320FlapRecord& r)
{
    const char* text = " ";
    COLORREF colour = kGreen;
    switch (r.leverCode) {
    case 2: text = " 1"; break;
    case 3: text = " 2"; break;
    case 4: text = " 3"; break;
    case 5: text = "FULL"; break;
    case 16: text = "1+F"; break;
    case 17: text = "2 A"; break;
    case 10: text = " 0"; colour = kCyan; break;
    case 12: text = " 1"; colour = kCyan; break;
    case 13: text = " 2"; colour = kCyan; break;
    case 14: text = " 3"; colour = kCyan; break;
    case 15: text = "FULL"; colour = kCyan; break;
    default: break;
    }
    // These texts replace the lever text, and the order is their priority: with both the alpha
    // lock and slat lock bits set, the alpha lock text is shown. Unlisted lever codes leave a
    // blank.
    if (r.faults & kFlapRelief) {
        text = "F RELIEF";
        colour = kAmber;
    } else if (r.faults & kAlphaLock) {
        text = r.flash ? "A LOCKED" : "        ";
        colour = kCyan;
    } else if (r.faults & kSlatLock) {
        text = "S LOCKED";
        colour = kAmber;
    } else if (r.faults & kFlapLock) {
        text = "F LOCKED";
        colour = kAmber;
    }
    DisplayPoint at = text_;
    const int width = context_->TextWidth(kFontLarge, text);
    // Subtracting the halved width and adding the full one keeps the odd pixel. Centred at 200 and
    // 81 wide, the text ends at 241; with a limit of 230 it moves to 189 and ends exactly there.
    const int right = at.x - width / 2 + width;
    // A three-digit side value starts a digit further left than the
    // two-digit one the limit was set by.
    const int limit = textRightLimit_ - context_->CharWidth(kFontLarge, '8');
    if (right > limit) {
        at.x -= right - limit;
    }
    Text(at, text, colour, kCentred213);
}

void A320Flap::Update(const A320FlapRecord& r)
{
    if (context_ == nullptr) {
        return;
    }
    DrawWing();
    const COLORREF flapColour = (r.faults & (kFlapRelief | kFlapLock | kFlapFault)) ? kAmber : kGreen;
    // An alpha lock keeps the slat symbol and track green even when a slat lock or fault bit is
    // set.
    const COLORREF slatColour =
        ((r.faults & (kSlatLock | kSlatFault)) && !(r.faults & kAlphaLock)) ? kAmber : kGreen;
    // With both surfaces under 0.1 degree only the wing and symbols appear, without marks, tracks,
    // labels or configuration text. A NaN fails the comparison and goes on to the full drawing.
    if (r.flap < kShownFrom && r.slat < kShownFrom) {
        DrawSymbol(true, 0.0, flapColour);
        DrawSymbol(false, 0.0, slatColour);
        return;
    }
    for (int k = 0; k < kDetents; ++k) {
        context_->FillWithColour(flap_.marks[k], kWhite);
    }
    for (int k : {0, 1, 3}) {
        context_->FillWithColour(slat_.marks[k], kWhite);
    }
    // Written as a negated test so that a NaN difference also shows the target symbol.
    if (!(std::fabs(r.flap - r.flapTarget) < kTargetFrom)) {
        DrawSymbol(true, r.flapTarget, kBlue);
    }
    if (!(std::fabs(r.slat - r.slatTarget) < kTargetFrom)) {
        DrawSymbol(false, r.slatTarget, kBlue);
    }
    // Drawn after the targets so that they lie on top, and so that the stored end point and level
    // belong to the actual position when the tracks are drawn.
    DrawSymbol(true, r.flap, flapColour);
    DrawSymbol(false, r.slat, slatColour);
    DrawTrack(flap_, true, flapColour);
    DrawTrack(slat_, false, slatColour);
    DrawLabels(r);
    DrawConfiguration(r);
}

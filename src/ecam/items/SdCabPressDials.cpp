/*
 * Draws three cabin-pressure dials that work alike. Layout places the dial, its ticks, labels and
 * value box; Update converts the metric input to the units shown, picks colours for the status,
 * and draws the dial, the number and the labels. Layout must therefore come before Update.
 * Altitude and vertical speed limit the needle but give the number box the figure before that
 * limit, while differential pressure goes to its dial as it is.
 */
#include "ecam/items/SdCabPressDials.h"

#include "display/CBaseDisplay.h"
#include "foundation/Units.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace {

const char* const kRevisionHeader = "%Z% SdCabPressDials QN-P-0001-03-1160 SdCabPressDials.h $Revision: 1.1 $";
const char* const kRevisionSource = "%Z% SdCabPressDials QN-P-0001-03-1160 SdCabPressDials.cpp $Revision: 1.1 $";

constexpr double kTickLength = 10.0;

// The sub-item boxes: percentages of the item's box, from its top-left corner.
class Inside {
public:
    // Copies the item's rectangle, scale and context once, so an Inside made before the item moves
    // would place things by the old box. Each Layout makes a new one.
    explicit Inside(const CBaseDisplayItem& item)
    {
        const DisplayRect& r = item.GetBoundingRect();
        p_.parentLeft = r.left;
        p_.parentTop = r.top;
        p_.parentRight = r.right;
        p_.parentBottom = r.bottom;
        p_.scale = item.GetScale();
        p_.originX = r.left;
        p_.originY = r.top;
        p_.context = item.GetContext();
    }
    void Place(CBaseDisplayItem& sub, double width, double height, double x, double y, bool centred = false)
    {
        ItemPlacementEx p = p_;
        p.centreX = centred;
        p.width = width;
        p.height = height;
        p.x = x;
        p.y = y;
        sub.SetPositionEx(p);
    }
    void Text(SdText& text, const char* s, double x, double y, const SdTextFormat& format, bool centred = false)
    {
        Place(text, 5.0, 5.0, x, y, centred);
        text.SetText(s, format);
    }

private:
    ItemPlacementEx p_;
};

// A square dial as wide as the item, a third of the way down.
void PlaceDial(CBaseDisplayItem& item, DisplayDial& dial, double widthPercent)
{
    const DisplayRect& r = item.GetBoundingRect();
    // Multiplying before dividing keeps the third exact to the pixel: a box from 100 to 400 puts
    // the dial's top at 200. The same percentage serves as width and height.
    dial.SetPosition(PlacementOn(item.GetContext(), item.GetScale(), r.left,
                                 r.top + ((r.bottom - r.top) * 10) / 30, widthPercent, widthPercent, 0.0, 0.0));
}

double Limit(double v, double lo, double hi)
{
    // std::clamp would hand a NaN straight back, so it is replaced by the low end of the range.
    if (std::isnan(v)) {
        return lo;
    }
    return std::clamp(v, lo, hi);
}

} // namespace

// Picks colours only; the value is left at 0 for Update to fill in. Statuses 1 and 4 share amber,
// and a status not listed gets the normal white and green.
DialValue CabAltColours(int status)
{
    switch (status) {
    case 1:
    case 4:
        return {0.0, kAmber, kAmber};
    case 5:
        return {0.0, kRed, kRed};
    default:
        return {0.0, kWhite, kGreen};
    }
}

SdCAbAlt::SdCAbAlt() : CBaseDisplayItem(kRevisionSource, kRevisionHeader) {}
SdCAbAlt::~SdCAbAlt() = default;

void SdCAbAlt::Layout()
{
    DisplayRect r;
    CalcBoundingRect(r);
    PlaceDial(*this, dial_, width_);
    dial_.SetScale(3, 0.0, 10000.0);
    dial_.AddTick(0.0, true, kTickLength, kWhite);
    dial_.AddTick(5000.0, true, kTickLength, kWhite);
    dial_.AddTickLinked(10000.0, true, kTickLength, kRed, 3);
    // Lies beyond the scale's end at 10000, where Update stops the needle.
    dial_.AddTick(11000.0, true, kTickLength, kRed);
    dial_.SetThickArc().SetThickTicks();
    Inside in(*this);
    in.Text(ten_, "10", 60, 42, {0, 0, 0, 0});
    in.Text(zero_, "0", 25, 90, {0, 0, 0, 0});
    in.Text(title_, "CAB ALT", 25, 0, {1, 0, 0, 0});
    in.Text(unit_, "FT", 0, 15, {0, 0, 0, 0}, true);
    in.Place(value_, 5.0, 5.0, 50, 80);
    value_.SetFormat({1, 0, 1, 0});
}

void SdCAbAlt::Update(float metres, int status)
{
    if (context_ == nullptr) {
        return;
    }
    const float feet = metres * kFeetPerMetreF;
    DialValue v = CabAltColours(status);
    // Only the needle is limited: 4000 m is about 13123 ft, so the needle stops at 10000 while the
    // value box receives the full figure.
    v.value = Limit(feet, 0.0, 10000.0);
    dial_.DrawDial(v);
    if (status != 6) {
        value_.Draw(feet, status);
    }
    ten_.Draw(kWhite);
    zero_.Draw(kWhite);
    title_.Draw(kWhite);
    unit_.Draw(kCyan);
}

SdCabVs::SdCabVs() : CBaseDisplayItem(kRevisionSource, kRevisionHeader) {}
SdCabVs::~SdCabVs() = default;

void SdCabVs::Layout()
{
    DisplayRect r;
    CalcBoundingRect(r);
    PlaceDial(*this, dial_, width_);
    // The dial counts from 0 to 4 for -2000 to 2000 ft/min, so zero speed sits at 2 and the ticks
    // are 1000 ft/min apart. Both labels read 2 because they carry no sign.
    dial_.SetScale(4, 0.0, 4.0);
    for (int i = 0; i <= 4; ++i) {
        dial_.AddTick(i, true, kTickLength, kWhite);
    }
    dial_.SetThickArc().SetThickTicks();
    Inside in(*this);
    in.Text(lower_, "2", 48, 90, {0, 0, 0, 0});
    in.Text(upper_, "2", 48, 40, {0, 0, 0, 0});
    in.Text(title_, "V/S", 53, 0, {1, 0, 0, 0});
    in.Text(unit_, "FT/MN", 0, 15, {0, 0, 0, 0}, true);
    in.Place(value_, 5.0, 5.0, 70, 60);
    value_.SetFormat({1, 0, 1, 0});
}

SdCabVs& SdCabVs::SetCruiseStyle()
{
    // Read only in Update, where it drops the title and the unit but keeps the dial, number and
    // scale labels. No method here clears it again.
    cruise_ = true;
    return *this;
}

void SdCabVs::Update(float metresPerSecond, int status)
{
    if (context_ == nullptr) {
        return;
    }
    const double fpm = metresPerSecond * kFeetPerMinutePerMetrePerSecond;
    // Shifts the speed onto the dial's 0 to 4 scale: 500 ft/min gives 2.5, and -3000 is first held
    // at -2000 and gives 0. A NaN also ends at 0.
    DialValue v{Limit(fpm, -2000.0, 2000.0) / 1000.0 + 2.0, kWhite, kGreen};
    if (status == 4) {
        v.arcColour = kAmber;
        v.needleColour = kAmber;
    }
    dial_.DrawDial(v);
    // Status 6 leaves the number out, though the needle is still drawn. A NaN speed is shown as
    // zero.
    if (status != 6) {
        // The value box takes a float; beyond its range it shows the largest.
        const double shown = std::isnan(fpm) ? 0.0 : std::clamp(fpm, -double(FLT_MAX), double(FLT_MAX));
        value_.Draw(static_cast<float>(shown), status);
    }
    lower_.Draw(kWhite);
    upper_.Draw(kWhite);
    if (!cruise_) {
        title_.Draw(kWhite);
        unit_.Draw(kCyan);
    }
}

SdDeltaP::SdDeltaP() : CBaseDisplayItem(kRevisionSource, kRevisionHeader) {}
SdDeltaP::~SdDeltaP() = default;

void SdDeltaP::Layout()
{
    DisplayRect r;
    CalcBoundingRect(r);
    PlaceDial(*this, dial_, width_);
    dial_.SetScale(3, 0.0, 10.0);
    dial_.AddTick(0.0, true, kTickLength, kWhite);
    dial_.AddTick(5.0, true, kTickLength, kWhite);
    // The amber range starts at 9 PSI, inside the scale, and runs to its end at 10.
    dial_.AddTickLinked(9.0, true, kTickLength, kAmber, 3);
    dial_.AddTick(10.0, true, kTickLength, kAmber);
    dial_.SetThickArc().SetThickTicks();
    Inside in(*this);
    in.Text(ten_, "10", 60, 42, {0, 0, 0, 0});
    in.Text(zero_, "0", 25, 90, {0, 0, 0, 0});
    in.Text(title_, "P", 53, 0, {1, 0, 0, 0});
    in.Text(unit_, "PSI", 0, 15, {0, 0, 0, 0}, true);
    in.Place(value_, 5.0, 5.0, 50, 80);
    value_.SetFormat({1, 1, 1, 0});
    // Sits just left of the P title, so that the two read together as delta P.
    in.Place(triangle_, 10.0, 10.0, 42, 0);
}

void SdDeltaP::Update(float pascals, int status)
{
    if (context_ == nullptr) {
        return;
    }
    const float psi = pascals * kPsiPerPascalF;
    DialValue v{psi, kWhite, kGreen};
    // Amber is for status 4 alone; unlike the altitude dial, status 1 keeps the normal colours.
    if (status == 4) {
        v.arcColour = kAmber;
        v.needleColour = kAmber;
    }
    dial_.DrawDial(v);
    if (status != 6) {
        value_.Draw(psi, status);
    }
    ten_.Draw(kWhite);
    zero_.Draw(kWhite);
    title_.Draw(kWhite);
    unit_.Draw(kCyan);
    triangle_.Draw(kWhite);
}

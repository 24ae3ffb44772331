/*
 * Draws the battery box in three forms that differ in what decides between numbers and OFF: one
 * shows numbers in every case, one goes by the volts status and one by the voltage itself. Layout
 * stores the points and the box they share, so it must run before them. The three forms check the
 * context first, since the unit, value and OFF helpers do not.
 */
#include "ecam/items/SdBattery.h"

#include "display/CBaseDisplay.h"
#include "foundation/TextFunctions.h"

namespace {

const char* const kRevisionHeader = "%Z% SdBattery QN-P-0001-03-1108 SdBattery.h $Revision: 1.1 $";
const char* const kRevisionSource = "%Z% SdBattery QN-P-0001-03-1108 SdBattery.cpp $Revision: 1.1 $";

// Status 0 would paint the value green over the colour chosen for it;
// status 6 draws it the same way in the colour given.
constexpr int KeepColour(int status)
{
    return status == 0 ? 6 : status;
}

} // namespace

SdBattery::SdBattery() : SystemBox(kRevisionSource, kRevisionHeader) {}

SdBattery::~SdBattery() = default;

void SdBattery::Layout()
{
    PercentToPoint(76, 35, voltsLabel_);
    PercentToPoint(50, 35, voltsValue_);
    PercentToPoint(76, 62, ampsLabel_);
    PercentToPoint(50, 62, ampsValue_);
    PercentToPoint(50, 10, namePoint_);
    PercentToPoint(50, 40, offPoint_);
    CalcBoundingRect(box_);
}

void SdBattery::SetName(const char* name)
{
    // A null name becomes an empty one, so DrawName has a string to draw.
    SafeStrCopy(name_, name ? name : "", kTextLength);
}

void SdBattery::DrawBoxOutline(COLORREF colour)
{
    if (context_ != nullptr) {
        context_->DrawRectOutline(box_, thinPenWidth_, colour);
    }
}

void SdBattery::DrawUnits()
{
    context_->DrawTextAt(voltsLabel_, "V", kBlack, kCyan, kFontLarge);
    context_->DrawTextAt(ampsLabel_, "A", kBlack, kCyan, kFontLarge);
}

void SdBattery::DrawValue(DisplayPoint at, DisplayPoint unit, float value, int status, COLORREF colour)
{
    // A failed value's mark is wider than a number: it stops short of its unit.
    context_->DrawStatusNumberBefore(at.x, at.y, value, status, false, kBlack, colour, unit.x);
}

void SdBattery::DrawOffText()
{
    context_->DrawTextCentred(offPoint_, "OFF", kBlack, kWhite, kFontLarge);
}

void SdBattery::DrawName(COLORREF colour)
{
    if (context_ != nullptr) {
        context_->DrawTextCentred(namePoint_, name_, kBlack, colour, kFontLarge);
    }
}

void SdBattery::DrawVoltsAmps(float volts, int voltsStatus, float amps, int ampsStatus, COLORREF colour)
{
    if (context_ == nullptr) {
        return;
    }
    DrawBoxOutline(voltsStatus == 4 ? kAmber : kWhite);
    DrawUnits();
    // From 1.0 up a number is green; below that it takes the caller's colour. At 0.5 V the number
    // is in that colour and the name is amber.
    DrawValue(voltsValue_, voltsLabel_, volts, KeepColour(voltsStatus), volts >= 1.0f ? kGreen : colour);
    DrawValue(ampsValue_, ampsLabel_, amps, KeepColour(ampsStatus), amps >= 1.0f ? kGreen : colour);
    DrawName(volts > 1.0f ? kWhite : kAmber);
}

void SdBattery::DrawVoltsOrOff(float volts, int status, float amps, int ampsStatus)
{
    if (context_ == nullptr) {
        return;
    }
    DrawBoxOutline(status == 4 ? kAmber : kWhite);
    // Any status but 0 means OFF, so the volts drawn in the other branch can pass a fixed 0. The
    // amps keep their own status.
    if (status != 0) {
        DrawOffText();
    } else {
        DrawUnits();
        DrawValue(voltsValue_, voltsLabel_, volts, 0, kGreen);
        DrawValue(ampsValue_, ampsLabel_, amps, ampsStatus, kGreen);
    }
    DrawName(status == 0 ? kWhite : kAmber);
}

void SdBattery::DrawVoltsOrOffBelow(float volts, int voltsStatus, float amps, int ampsStatus)
{
    if (context_ == nullptr) {
        return;
    }
    DrawBoxOutline(voltsStatus == 4 ? kAmber : kWhite);
    // The voltage alone decides here: 0.1 V or less reads OFF even with status 0. A NaN fails this
    // comparison and goes on to the numbers.
    if (volts <= 0.1f) {
        DrawOffText();
    } else {
        DrawUnits();
        DrawValue(voltsValue_, voltsLabel_, volts, voltsStatus, voltsStatus == 4 ? kAmber : kGreen);
        DrawValue(ampsValue_, ampsLabel_, amps, ampsStatus, ampsStatus == 4 ? kAmber : kGreen);
    }
    // Follows the status and not the voltage, so OFF can stand under a white name.
    DrawName(voltsStatus == 0 ? kWhite : kAmber);
}

/*
 * Draws ground speed, true airspeed, a wind text and a wind arrow from one record. Layout must
 * come first, as it sets the points, arrow length and pen that Draw uses. Draw erases the item,
 * converts and stores the speeds, decides whether the wind may be shown, and then paints texts and
 * arrow. The shown speed and direction stay in members, where the getters find them.
 */
#include "nd/DisplayWind.h"

#include "display/CBaseDisplay.h"
#include "display/PixelMath.h"
#include "foundation/GeoFunctions.h"
#include "foundation/TextFunctions.h"
#include "foundation/Units.h"

namespace {

const char* const kRevisionHeader = "%Z% DisplayWind QN6120 DisplayWind.h $Revision: 1.1 $";
const char* const kRevisionSource = "%Z% DisplayWind QN6120 DisplayWind.cpp $Revision: 1.1 $";

constexpr int kFont = kFontLarge;
const char* const kDashes = "- - -";

} // namespace

DisplayWind::DisplayWind() = default;

DisplayWind::~DisplayWind() = default;

const char* DisplayWind::GetSourceRevision()
{
    return kRevisionSource;
}

const char* DisplayWind::GetHeaderRevision()
{
    return kRevisionHeader;
}

void DisplayWind::Layout()
{
    PercentToPoint(0, 0, gsLabel_);
    PercentToPoint(30, 0, gsValue_);
    PercentToPoint(48, 0, tasLabel_);
    PercentToPoint(85, 0, tasValue_);
    PercentToPoint(0, 40, windText_);
    PercentToPoint(33, 40, separator_);
    PercentToPoint(25, 99, arrowCentre_);
    arrowLength_ = ScaleLength(25);
    arrowPen_ = thinPenWidth_;
}

// Needs a context, which Draw has tested. Any status other than 0 replaces the number with dashes;
// the label stays.
void DisplayWind::DrawSpeed(DisplayPoint label, DisplayPoint value, const char* name, float speed, int status)
{
    context_->DrawTextAt(label, name, kBlack, kWhite, fontCode_);
    if (status == 0) {
        context_->DrawIntegerCentred(value, speed, kBlack, kGreen, fontCode_);
    } else {
        context_->DrawTextCentred(value, kDashes, kBlack, kGreen, fontCode_);
    }
}

void DisplayWind::Draw(const WindRecord& record)
{
    if (!context_) {
        return;
    }
    Erase();
    const WindRecord::Pair& gs = record.pairs[WindRecord::kGroundSpeed];
    const WindRecord::Pair& tas = record.pairs[WindRecord::kTrueAirspeed];
    groundSpeedKt_ = gs.value * kKnotsPerMetrePerSecondF;
    groundSpeedStatus_ = gs.status;
    trueAirspeedKt_ = tas.value * kKnotsPerMetrePerSecondF;
    trueAirspeedStatus_ = tas.status;
    heading_ = record.pairs[WindRecord::kHeading].value;
    track_ = record.pairs[WindRecord::kTrack].value;
    // The wind needs good heading and track, but of the true airspeed only that its status is not
    // kStatusBlanksWind. Ground speed status plays no part.
    const bool valid = record.pairs[WindRecord::kHeading].status == 0 && record.pairs[WindRecord::kTrack].status == 0 &&
                       tas.status != kStatusBlanksWind;

    DrawSpeed(tasLabel_, tasValue_, "TAS", trueAirspeedKt_, trueAirspeedStatus_);
    DrawSpeed(gsLabel_, gsValue_, "GS", groundSpeedKt_, groundSpeedStatus_);

    // An invalid wind becomes -1, which the test below turns into dashes; a valid wind of 0 kt
    // takes the same path.
    speedShown_ = valid ? record.windSpeed : -1;
    directionShown_ = SaturateToInt(ReciprocalBearing(record.windDirection));
    char text[32];
    if (speedShown_ < 1) {
        SafeFormat(text, sizeof text, " - - -       - - - ");
    } else {
        SafeFormat(text, sizeof text, "%03d      % 3d", directionShown_, speedShown_);
    }
    context_->DrawTextAt(windText_, text, kBlack, kGreen, kFont);
    context_->DrawTextAt(separator_, separatorText_, kBlack, kWhite, kFont);

    // With whole knots this is the exact opposite of the dashes test, so an arrow appears only
    // beside a wind in figures.
    if (speedShown_ > 0) {
        windAngle_ = record.windDirection;
        // The angle is relative to the heading: direction 350 and heading 20 give -10 - 20 = -30,
        // which becomes 330 below.
        arrowAngle_ = NormaliseAngle180(NormaliseAngle180(windAngle_) - NormaliseAngle180(heading_));
        // The pointer primitives clamp to 0..360: a wind from the left would point straight up.
        if (arrowAngle_ < 0.0) {
            arrowAngle_ += 360.0;
        }
        context_->DrawPointerArrow(arrowCentre_, arrowLength_, arrowAngle_, arrowPen_, kGreen);
        context_->DrawRadialLine(arrowCentre_, arrowLength_, arrowAngle_, arrowPen_, kGreen);
    }
}

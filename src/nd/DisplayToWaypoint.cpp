/*
 * Lays out and paints a small block of texts from one record. Layout turns percentages into points
 * kept in members and prepares the distance's value item; Draw then copies the record, erases the
 * block and paints each text at its stored point. Layout has to run before Draw, because Draw
 * takes positions from the members and changes only the number and flags of the value item.
 */
#include "nd/DisplayToWaypoint.h"

#include "display/CBaseDisplay.h"
#include "display/PixelMath.h"
#include "foundation/BlockAccess.h"
#include "foundation/TextFunctions.h"

namespace {

const char* const kRevisionHeader = "%Z% DisplayToWaypoint QN6120 DisplayToWaypoint.h $Revision: 1.1 $";
const char* const kRevisionSource = "%Z% DisplayToWaypoint QN6120 DisplayToWaypoint.cpp $Revision: 1.1 $";

constexpr int kFont = kFontLarge;
constexpr int kSmallFont = kFontSmall;
// Below 10 NM (100 tenths) the distance shows its tenths.
constexpr double kTenthsBelow = 100.0;

} // namespace

DisplayToWaypoint::DisplayToWaypoint() : CBaseDisplayItem(kRevisionSource, kRevisionHeader) {}

DisplayToWaypoint::~DisplayToWaypoint() = default;

void DisplayToWaypoint::Layout()
{
    PercentToPoint(0, 0, ident_);
    PercentToPoint(70, 0, bearing_);
    PercentToPoint(48, 35, distance_);
    PercentToPoint(80, 43, nm_);
    PercentToPoint(60, 75, eta_);
    // Derived from bearing_, so it must follow that point's calculation; the "T" moves along with
    // the bearing.
    true_ = {SaturatingAdd(bearing_.x, ScaleLength(50)), SaturatingAdd(bearing_.y, ScaleLength(5))};
    value_ = ValueItem{};
    value_.x = distance_.x;
    value_.y = distance_.y;
    value_.status = 0;
    value_.background = kBlack;
}

void DisplayToWaypoint::Draw(const ToWaypointRecord& record)
{
    // Copied ahead of the context test, so record_ holds the latest data even when nothing can be
    // painted.
    record_ = record;
    if (!context_) {
        return;
    }
    Erase();
    const auto ident = ReadTextAt<sizeof record_.ident>(record_.ident, 0);
    context_->DrawTextXY(ident_.x, ident_.y, ident.data(), kBlack, kWhite, kFont);

    char text[8];
    // Clamped, not wrapped: -5 shows as 000 and 360 as 359, which keeps the text at three digits.
    const int bearing = record_.bearing < 0 ? 0 : (record_.bearing > 359 ? 359 : record_.bearing);
    SafeFormat(text, sizeof text, "%03d", bearing);
    context_->DrawTextXY(bearing_.x, bearing_.y, text, kBlack, kGreen, kFont);
    if (record_.trueReference) {
        context_->DrawTextXY(true_.x, true_.y, "T", kBlack, kCyan, kSmallFont);
    }

    const double nm = record_.distance / 10.0;
    // 99999 tenths is 9999.9 NM and still shows as a number; 100000 gives dashes, as does a NaN,
    // for which the comparison is false.
    if (nm <= kLargestDistance) {
        value_.value = static_cast<float>(nm);
        // Tested on the raw tenths: 99 shows as 9.9, while 100 drops the decimal.
        value_.flags = record_.distance < kTenthsBelow ? (kItemFont213 | kItemTenths) : kItemFont213;
        context_->DrawValue(value_);
    } else {
        context_->DrawTextXY(distance_.x, distance_.y, "----", kBlack, kAmber, kFont);
    }
    context_->DrawTextXY(nm_.x, nm_.y, "NM", kBlack, kCyan, kSmallFont);

    const auto eta = ReadTextAt<sizeof record_.eta>(record_.eta, 0);
    context_->DrawTextXY(eta_.x, eta_.y, eta.data(), kBlack, kGreen, kFont);
}

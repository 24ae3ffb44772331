/*
 * Shows the crew oxygen pressure through four child items. Layout places them and sets their texts
 * and number format, and Update converts the pressure from pascals to PSI and draws those the
 * status calls for.
 */
#include "ecam/items/DisplayOxygen.h"

#include "display/CBaseDisplay.h"
#include "foundation/Units.h"

namespace {

const char* const kRevisionHeader = "%Z% DisplayOxygen QN7301 DisplayOxygen.h $Revision: 1.1 $";
const char* const kRevisionSource = "%Z% DisplayOxygen QN7301 DisplayOxygen.cpp $Revision: 1.1 $";

} // namespace

DisplayOxygen::DisplayOxygen() : CBaseDisplayItem(kRevisionSource, kRevisionHeader) {}

DisplayOxygen::~DisplayOxygen() = default;

// The child gets this item's rectangle as its parent, with the same scale and context. Children
// are placed only from Layout, so a change to any of these needs another Layout.
void DisplayOxygen::PlaceChild(CBaseDisplayItem& child, double x, double y)
{
    ItemPlacementEx q;
    q.parentLeft = rect_.left;
    q.parentTop = rect_.top;
    q.parentRight = rect_.right;
    q.parentBottom = rect_.bottom;
    q.x = x;
    q.y = y;
    q.scale = scale_;
    q.originX = rect_.left;
    q.originY = rect_.top;
    q.context = context_;
    child.SetPositionEx(q);
}

void DisplayOxygen::Layout()
{
    const SdTextFormat large{1, 0, 0, 0};
    PlaceChild(title_, 0, 0);
    title_.SetText("CKPT OXY", large);
    PlaceChild(regulLow_, 0, 70);
    regulLow_.SetText("REGUL LO PR", large);
    PlaceChild(psi_, 40, 42);
    psi_.SetText("PSI", SdTextFormat{0, 0, 0, 0});
    PlaceChild(pressure_, 0, 35);
    pressure_.SetFormat(SdValueFormat{1, 0, 1, 0});
}

// The number is always green; the status picks whether and how it is shown
// and the colours of the texts.
void DisplayOxygen::Update(const OxygenValues& values, bool smallValue, bool halfFrame)
{
    if (context_ == nullptr) {
        return;
    }
    const float psi = static_cast<float>(values.pressure * kPsiPerPascal);
    pressure_.SetHalfFrame(halfFrame);
    // Status 3 alone lets the caller ask for the small number. A status not listed leaves the
    // number out, but title and unit are still drawn. The child is given 0 instead of the real
    // status.
    switch (values.status) {
    case 0:
    case 4:
    case 5:
    case 6: pressure_.DrawAtAltPosition(psi, 0, false); break;
    case 3: pressure_.DrawAtAltPosition(psi, 0, smallValue); break;
    default: break;
    }
    title_.Draw(values.status == 6 ? kAmber : kWhite);
    if (values.status == 5) {
        regulLow_.Draw(kAmber);
    }
    psi_.Draw(kCyan);
}

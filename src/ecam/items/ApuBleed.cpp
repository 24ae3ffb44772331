/*
 * Places and draws an APU bleed schematic: a valve, a pressure box below it and a triangle above.
 * Layout derives the child items' positions from the group's own placement, so it must run before
 * either update method, which read the children's edges to join them with ducts. Without a context
 * both update methods return before drawing.
 */
#include "ecam/items/ApuBleed.h"

#include "display/CBaseDisplay.h"
#include "foundation/Units.h"

namespace {

const char* const kRevisionHeader = "%Z% ApuBleed QN-P-0001-03-1160 ApuBleed.h $Revision: 1.1 $";
const char* const kRevisionSource = "%Z% ApuBleed QN-P-0001-03-1160 ApuBleed.cpp $Revision: 1.1 $";

} // namespace

ApuBleed::ApuBleed() : CBaseDisplayItem(kRevisionSource, kRevisionHeader) {}

ApuBleed::~ApuBleed() = default;

void ApuBleed::Layout()
{
    const ItemPlacement own = GetPlacement();
    const double W = own.width;
    const double H = own.height;
    const double X = own.x;
    const double Y = own.y;

    // Each child starts from a copy of the group's placement, so the fields not overwritten here
    // are inherited from the group.
    ItemPlacement p = own;
    p.width = W;
    p.height = 10.0;
    p.x = X;
    p.y = Y + H / 2.0 + 2.0;
    box_.SetPosition(p);
    SystemBoxSetup setup;
    setup.fontCode = kFontLarge;
    setup.valueColumn = 20.0;
    setup.unitColumn = 65.0;
    setup.title = "BLEED";
    setup.kind = 0;
    setup.unitColour = kCyan;
    setup.units[0] = "PSI";
    box_.Setup(setup);
    widthPercent_ = W;

    p = own;
    p.width = 6.0;
    p.height = 6.0;
    // Half the group width minus half the valve's 6 centres it: with X = 10 and W = 20 it spans 17
    // to 23.
    p.x = X + W / 2.0 - 3.0;
    p.y = Y + 3.0;
    valve_.SetPosition(p);

    p = own;
    p.width = 4.0;
    p.height = 3.0;
    p.x = X + W / 2.0 - 2.0;
    p.y = Y - 5.0;
    triangle_.SetPosition(p);
    triangle_.SetOrientation(0);
}

void ApuBleed::DrawValve(bool valveOpen)
{
    valve_.SetDrawState(valveOpen ? 0 : 1);
}

void ApuBleed::Update(bool valveOpen, float pressurePa, int /*status*/)
{
    if (context_ == nullptr) {
        return;
    }
    DrawValve(valveOpen);
    SystemBoxValues values;
    values.rows[0] = {static_cast<double>(pressurePa * kPsiPerPascalF), kWhite};
    box_.DrawValues(kWhite, &values);
    triangle_.Draw(kGreen);
    // The duct ends are read from the placed items, so moving a child in Layout moves its ducts
    // too.
    DisplayPoint valveTop;
    DisplayPoint valveBottom;
    DisplayPoint triangleBottom;
    DisplayPoint boxTop;
    valve_.GetTopCentre(valveTop);
    valve_.GetBottomCentre(valveBottom);
    triangle_.GetBottomCentre(triangleBottom);
    box_.GetTopCentre(boxTop);
    context_->DrawLine({valveTop.x, valveTop.y, triangleBottom.x, triangleBottom.y}, thinPenWidth_, kGreen);
    context_->DrawLine({valveBottom.x, valveBottom.y, boxTop.x, boxTop.y}, thinPenWidth_, kGreen);
}

void ApuBleed::UpdateWithStatus(bool valveOpen, float pressurePa, int status)
{
    if (context_ == nullptr) {
        return;
    }
    DrawValve(valveOpen);
    // Status 1 replaces the pressure with an amber "XX" in the first row. This method draws
    // neither the triangle nor the upper duct, unlike Update.
    if (status != 1) {
        SystemBoxValues values;
        values.rows[0] = {static_cast<double>(pressurePa * kPsiPerPascalF), kWhite};
        box_.DrawValues(kWhite, &values);
    } else {
        box_.DrawRow(0, kBlack, "XX", kAmber);
        box_.DrawFrameThin(kGreen);
    }
    DisplayPoint valveBottom;
    DisplayPoint boxTop;
    valve_.GetBottomCentre(valveBottom);
    box_.GetTopCentre(boxTop);
    context_->DrawLine({valveBottom.x, valveBottom.y, boxTop.x, boxTop.y}, thinPenWidth_, kGreen);
}

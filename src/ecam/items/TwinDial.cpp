/*
 * Draws two semicircle dials with a shared pair of labels. Layout computes the label points, Setup
 * copies the texts and positions the dials, and Update paints everything with the new values.
 * Setup reads the item's own scale, rectangle and context, so the item must be placed first, and a
 * later move needs Setup again because Layout leaves the dials alone.
 */
#include "ecam/items/TwinDial.h"

#include "display/CBaseDisplay.h"
#include "foundation/TextFunctions.h"

namespace {

const char* const kRevisionHeader = "%Z% TwinDial QN7308 TwinDial.h $Revision: 1.1 $";
const char* const kRevisionSource = "%Z% TwinDial QN7308 TwinDial.cpp $Revision: 1.1 $";

constexpr double kDialSize = 20.0;

// Uses the context without a check; Update has already returned if it is null.
void DrawLabel(CBaseDisplay* context, DisplayPoint at, const char* text, COLORREF colour, short font)
{
    TextItem item;
    item.x = at.x;
    item.y = at.y;
    item.text = text;
    item.background = kBlack;
    item.textColour = colour;
    // The centring flag and the font code share one flags field.
    item.flags = static_cast<short>(kItemCentre | font);
    item.lineColour = colour;
    context->DrawTextItem(item);
}

} // namespace

TwinDial::TwinDial() : CBaseDisplayItem(kRevisionSource, kRevisionHeader) {}

TwinDial::~TwinDial() = default;

void TwinDial::Layout()
{
    PercentToPoint(50, 10, label1Point_);
    PercentToPoint(50, 60, label2Point_);
    DisplayRect rect;
    CalcBoundingRect(rect);
}

void TwinDial::Setup(const TwinDialSetup& setup)
{
    SafeStrCopy(label1_, setup.label1, kLabelLength);
    SafeStrCopy(label2_, setup.label2, kLabelLength);
    const double centres[2] = {setup.centreX1, setup.centreX2};
    SemiCircle* dials[2] = {&dial1_, &dial2_};
    for (int i = 0; i < 2; ++i) {
        dials[i]->SetArc(setup.arc);
        ItemPlacement placement;
        placement.width = kDialSize;
        placement.height = kDialSize;
        // Setup gives centres while the placement wants the left edge: a centre of 30 becomes x
        // 20.
        placement.x = centres[i] - kDialSize / 2;
        placement.y = 0.0;
        placement.scale = scale_;
        placement.originX = rect_.left;
        placement.originY = rect_.top;
        placement.context = context_;
        dials[i]->SetPosition(placement);
    }
}

void TwinDial::Update(const TwinDialValues& values)
{
    if (context_ == nullptr) {
        return;
    }
    DrawLabel(context_, label1Point_, label1_, kWhite, kItemFont213);
    DrawLabel(context_, label2Point_, label2_, kCyan, kItemFont160);
    dial1_.Update(values.value1, values.status1);
    dial2_.Update(values.value2, values.status2);
}

/*
 * Draws one engine's fuel flow: a white FF label, a cyan unit and the number. Layout fixes the
 * three points and DrawFuelFlow draws at them, so Layout has to run before the first drawing.
 */
#include "ecam/items/DisplayEprFf.h"
#include "ecam/items/EngineValueText.h"

#include "display/CBaseDisplay.h"
#include "display/PixelMath.h"

namespace {

const char* const kRevisionHeader = "%Z% DisplayEprFf QN7307 DisplayEprFf.h $Revision: 1.1 $";
const char* const kRevisionSource = "%Z% DisplayEprFf QN7307 DisplayEprFf.cpp $Revision: 1.1 $";

} // namespace

DisplayEprFf::DisplayEprFf() : CBaseDisplayItem(kRevisionSource, kRevisionHeader) {}

DisplayEprFf::~DisplayEprFf() = default;

void DisplayEprFf::Layout()
{
    PercentToPoint(50, 45, valuePoint_);
    PercentToPoint(35, 0, labelPoint_);
    PercentToPoint(94, 10, unitPoint_);
}

void DisplayEprFf::DrawFuelFlow(float value, int status, bool pounds)
{
    if (context_ == nullptr) {
        return;
    }
    DrawEngineText(context_, labelPoint_, "FF", kWhite, kItemFont213);
    DrawEngineText(context_, unitPoint_, pounds ? "LB/H" : "KG/H", kCyan, kItemFont160);
    // Status 1 puts an amber XX in place of the number. A value of 1.0 or less leaves the place
    // empty, and label and unit stay.
    if (status == 1) {
        DrawEngineText(context_, valuePoint_, "XX", kAmber, kItemFont160);
    } else if (value > 1.0f) {
        DrawEngineDigits(context_, valuePoint_, value, status, false, kBlack);
    }
}

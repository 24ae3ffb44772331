/*
 * Draws one engine's fuel-flow number at the point Layout sets, and leaves it to DrawEngineDigits
 * to turn the status into an appearance.
 */
#include "ecam/items/DisplayFf.h"
#include "ecam/items/EngineValueText.h"

#include "display/CBaseDisplay.h"
#include "display/PixelMath.h"

namespace {

const char* const kRevisionHeader = "%Z% DisplayFf QN7307 DisplayFf.h $Revision: 1.1 $";
const char* const kRevisionSource = "%Z% DisplayFf QN7307 DisplayFf.cpp $Revision: 1.1 $";

} // namespace

DisplayFf::DisplayFf() : CBaseDisplayItem(kRevisionSource, kRevisionHeader) {}

DisplayFf::~DisplayFf() = default;

void DisplayFf::Layout()
{
    PercentToPoint(50, 0, valuePoint_);
}

void DisplayFf::Draw(float value, int status)
{
    // Without a context there is nothing to draw on, so the call does nothing.
    if (context_ == nullptr) {
        return;
    }
    DrawEngineDigits(context_, valuePoint_, value, status, false, kBlack);
}

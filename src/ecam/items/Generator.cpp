/*
 * Feeds generator data to the system box: setup gives it three rows in percent, volts and hertz,
 * Update passes on a record's values and colours, and the OFF forms draw a message instead.
 * CentreCross stands apart from that box. Its Layout works out two lines that DrawOutline later
 * draws, so Layout has to run first.
 */
#include "ecam/items/Generator.h"

#include "display/CBaseDisplay.h"
#include "display/PixelMath.h"

namespace {

const char* const kRevisionHeader = "%Z% Generator QN-P-0001-03-1107 Generator.h $Revision: 1.1 $";
const char* const kRevisionSource = "%Z% Generator QN-P-0001-03-1107 Generator.cpp $Revision: 1.1 $";

} // namespace

Generator::Generator() : SystemBox(kRevisionSource, kRevisionHeader) {}

Generator::~Generator() = default;

void Generator::SetupWithFont(const char* title, int fontCode)
{
    SystemBoxSetup setup;
    setup.fontCode = fontCode;
    setup.valueColumn = 25.0;
    setup.unitColumn = 65.0;
    setup.title = title;
    setup.kind = 2;
    setup.unitColour = kCyan;
    setup.units[0] = "%";
    setup.units[1] = "V";
    setup.units[2] = "Hz";
    Setup(setup);
}

void Generator::Setup(const char* title)
{
    // Passes on the font code already held, so a new title leaves the font as it was.
    SetupWithFont(title, fontCode_);
}

void Generator::Update(const GeneratorRecord& record)
{
    DrawValuesWithTitleColour(record.titleColour, record.frameColour, &record.values);
}

void Generator::DrawOff()
{
    DrawMessage("OFF", kAmber);
}

void Generator::DrawOffNumbered(bool ok, int index)
{
    DrawMessage("OFF", kWhite);
    // Over the white title just drawn, so in the same font: a larger one would leave its edges showing.
    DrawTitle(kAmber);
    // With any other index the box keeps OFF and its amber title but gets no number.
    if (context_ == nullptr || (index != 0 && index != 1)) {
        return;
    }
    int point[2];
    GetTitlePoint(point);
    // Index 0 shows 1 and index 1 shows 2; ok colours this digit alone, not the title.
    context_->DrawText(SaturatingAdd(point[0], ScaleLength(25)), point[1], index == 0 ? "1" : "2", kBlack,
                       ok ? kWhite : kAmber, kFontLarge, false);
}

void CentreCross::Layout()
{
    CalcBoundingRect(box_);
    const int cx = box_.left + (box_.right - box_.left) / 2;
    const int cy = box_.top + (box_.bottom - box_.top) / 2;
    vertical_ = {cx, box_.top, cx, box_.bottom};
    horizontal_ = {box_.left, cy, box_.right, cy};
}

void CentreCross::DrawOutline()
{
    CBaseDisplayItem::DrawOutline();
    if (context_ == nullptr) {
        return;
    }
    context_->DrawLine(vertical_, thinPenWidth_, kRed);
    context_->DrawLine(horizontal_, thinPenWidth_, kRed);
}

/*
 * Turns a fixed table of line ends, given in percent, into pixel lines in Layout and strokes them
 * in white in DrawOutline, so Layout has to run first and again after the box changes.
 */
#include "ecam/items/FuelOutline.h"

#include "display/CBaseDisplay.h"

namespace {

const char* const kRevisionHeader = "%Z% FuelOutline QN-P-0001-03-1142 FuelOutline.h $Revision: 1.1 $";
const char* const kRevisionSource = "%Z% FuelOutline QN-P-0001-03-1142 FuelOutline.cpp $Revision: 1.1 $";

// Lower edge, tips, separations, marks, then the upper contour through the
// tips' and separations' upper ends.
constexpr double kLines[FuelOutline::kLineCount][4] = {
    {5, 55, 95, 55},   {5, 55, 5, 47},       {95, 55, 95, 47},     {21.5, 55, 20, 42}, {37, 55, 40, 37},
    {63, 55, 60, 37},  {78.5, 55, 80, 42},   {27, 40.9, 27, 45.9}, {73, 40.9, 73, 45.9}, {5, 47, 20, 42},
    {20, 42, 40, 37},  {40, 37, 60, 37},     {60, 37, 80, 42},     {80, 42, 95, 47},
};

} // namespace

FuelOutline::FuelOutline() : CBaseDisplayItem(kRevisionSource, kRevisionHeader) {}

FuelOutline::~FuelOutline() = default;

void FuelOutline::Layout()
{
    // Rows that meet repeat the shared point: 20, 42 ends a separation and joins two contour
    // segments, so moving it means editing three rows. The table order matches the index GetLine
    // takes.
    for (int i = 0; i < kLineCount; ++i) {
        DisplayPoint a;
        DisplayPoint b;
        PercentToPoint(kLines[i][0], kLines[i][1], a);
        PercentToPoint(kLines[i][2], kLines[i][3], b);
        lines_[i] = {a.x, a.y, b.x, b.y};
    }
    DisplayRect box;
    CalcBoundingRect(box);
}

void FuelOutline::DrawOutline()
{
    if (context_ == nullptr) {
        return;
    }
    for (const DisplayLine& line : lines_) {
        context_->DrawLine(line, thickPenWidth_, kWhite);
    }
}

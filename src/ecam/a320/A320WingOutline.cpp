/*
 * Draws two fixed tank and wing outlines from tables of line ends given in percent of the item's
 * box. Layout converts a table to pixel lines once, and DrawOutline then strokes the stored lines,
 * so Layout has to run after the box is set and again when it changes. The two classes differ in
 * their tables and revision strings and share the conversion template.
 */
#include "ecam/a320/A320WingOutline.h"

#include "display/CBaseDisplay.h"

namespace {

const char* const kRevision320Source = "%Z% A320WingOutline QN-P-0001-03-1142 A320WingOutline.cpp $Revision: 1.1 $";
const char* const kRevision320Header = "%Z% A320WingOutline QN-P-0001-03-1142 A320WingOutline.h $Revision: 1.1 $";
const char* const kRevision321Source = "%Z% A321WingOutline QN-P-0001-03-1142 A321WingOutline.cpp $Revision: 1.1 $";
const char* const kRevision321Header = "%Z% A321WingOutline QN-P-0001-03-1142 A321WingOutline.h $Revision: 1.1 $";

struct PercentLine {
    double a1;
    double b1;
    double a2;
    double b2;
};

// The array bound comes from the class, so a longer table fails to compile, but a shorter one
// would compile and leave lines from 0,0 to 0,0. Change kLines together with the table.
constexpr PercentLine kA320Lines[A320WingOutline::kLines] = {
    {20, 68, 80, 68}, {20, 77, 80, 77}, {40, 77, 40, 68}, {60, 77, 60, 68}, {5, 66, 5, 75},
    {95, 66, 95, 75}, {5, 66, 20, 68},  {5, 75, 20, 77},  {95, 66, 80, 68}, {95, 75, 80, 77}};

constexpr PercentLine kA321Lines[A321WingOutline::kLines] = {
    {5, 55, 95, 55},  {5, 55, 5, 47},   {95, 55, 95, 47}, {20, 55, 20, 42}, {37, 55, 40, 37}, {63, 55, 60, 37},
    {80, 55, 80, 42}, {5, 47, 20, 42},  {20, 42, 40, 37}, {40, 37, 60, 37}, {60, 37, 80, 42}, {80, 42, 95, 47}};

// N is deduced from both arrays, so a table can only be laid out into a line array of the same
// size.
template <int N>
void LayOut(const CBaseDisplayItem& item, const PercentLine (&from)[N], DisplayLine (&to)[N])
{
    for (int i = 0; i < N; ++i) {
        DisplayPoint p1;
        DisplayPoint p2;
        item.PercentToPoint(from[i].a1, from[i].b1, p1);
        item.PercentToPoint(from[i].a2, from[i].b2, p2);
        // For the first A320 entry this joins the pixel points of (20, 68) and (80, 68).
        to[i] = {p1.x, p1.y, p2.x, p2.y};
    }
}

} // namespace

A320WingOutline::A320WingOutline() : CBaseDisplayItem(kRevision320Source, kRevision320Header) {}
A320WingOutline::~A320WingOutline() = default;

void A320WingOutline::Layout() { LayOut(*this, kA320Lines, lines_); }

void A320WingOutline::DrawOutline()
{
    // Without a drawing context there is nothing to draw on, so the outline is skipped.
    if (context_ == nullptr) {
        return;
    }
    for (const DisplayLine& line : lines_) {
        context_->DrawLine(line, thickPenWidth_, kWhite);
    }
}

A321WingOutline::A321WingOutline() : CBaseDisplayItem(kRevision321Source, kRevision321Header) {}
A321WingOutline::~A321WingOutline() = default;

void A321WingOutline::Layout() { LayOut(*this, kA321Lines, lines_); }

void A321WingOutline::DrawOutline()
{
    if (context_ == nullptr) {
        return;
    }
    for (const DisplayLine& line : lines_) {
        context_->DrawLine(line, thickPenWidth_, kWhite);
    }
}

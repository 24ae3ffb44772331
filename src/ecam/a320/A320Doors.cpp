#include "ecam/a320/A320Doors.h"

#include "display/CBaseDisplay.h"
#include "ecam/items/SdPageHelpers.h"
#include "foundation/BlockAccess.h"
#include "foundation/ConfigControl.h"
#include "foundation/Units.h"
#include "shm/GenericSimLayout.h"
#include "shm/SdA320DoorsFields.h"
#include "shm/SharedBlocks.h"

#include <cmath>

namespace {

const char* const kRevisionClass = "%Z% Doors QN-P-0001-03-1631 Doors.cpp $Revision: 1.1 $";
const char* const kRevisionHeader = "%Z% Doors QN-P-0001-03-1631 Doors.h $Revision: 1.1 $";
const char* const kRevisionInit = "%Z% Doors QN-P-0001-03-1631 DoorsInit.cpp $Revision: 1.1 $";
const char* const kRevisionUpdate = "%Z% Doors QN-P-0001-03-1631 DoorsUpdate.cpp $Revision: 1.2 $";

using D = SdA320DoorsFields;

constexpr int kBulkCargo = 10;
constexpr int kAvionicsHatch = 11;
constexpr int kNeverDrawn1 = 4;
constexpr int kNeverDrawn2 = 5;

struct DoorRow {
    int kind;
    double x;
    double y;
};
constexpr DoorRow kDoorTable[A320Doors::kDoors] = {{0, 40, 22},   {2, 40, 35},   {4, 40, 60},   {6, 40, 67},
                                                   {1, 51.5, 22}, {3, 51.5, 35}, {5, 51.5, 60}, {7, 51.5, 67},
                                                   {8, 51.5, 28}, {9, 51.5, 52}, {10, 51.5, 60}, {11, 46, 10}};

// The door kinds a type code leaves out.
bool Hidden(int typeCode, int kind)
{
    switch (typeCode) {
    case 10:
    case 13: return kind == 2 || kind == 3;
    case 12:
    case 14: return kind == kBulkCargo || kind == 2 || kind == 3;
    default: return false;
    }
}

} // namespace

A320Doors::A320Doors() = default;
A320Doors::~A320Doors() = default;

bool A320Doors::IsLeftDoor(int kind) { return kind == 0 || kind == 2 || kind == 4 || kind == 6; }

bool A320Doors::IsCargoDoor(int kind) { return kind == 8 || kind == 9; }

void A320Doors::RegisterRevisions()
{
    ReportRevisionString(kRevisionClass);
    ReportRevisionString(kRevisionHeader);
    ReportRevisionString(kRevisionInit);
    ReportRevisionString(kRevisionUpdate);
}

int A320Doors::Trunc(double units) const { return static_cast<int>(units * place_.Scale()); }

void A320Doors::Initialise(const UnitAreaRecord& record)
{
    place_.Keep(record);
    context_ = place_.Context();
    if (context_) {
        wDoorSlide_ = context_->TextWidth(kFontLarge, " SLIDE ");
        wDoorText_ = context_->TextWidth(kFontLarge, "CARGO - - - -");
        wSlide_ = context_->TextWidth(kFontLarge, "SLIDE");
    }
    InitTitle();
    InitArcs();
    InitVerticalSpeed();
    InitFuselageLines();
    InitDoors();
    InitOxygen();
    InitExits();
    InitMarker();
    fill_ = {xL_, yN_, xR_, yT_};
}

void A320Doors::InitTitle() { place_.Place(title_, 100, 10, 35, 0); }

void A320Doors::InitArcs()
{
    for (int i = 0; i < 2; ++i) {
        place_.Place(noseArcs_[i], 15, 30, 40, 8);
        place_.Place(tailArcs_[i], 15, 30, 40, 55);
    }
}

void A320Doors::InitVerticalSpeed()
{
    place_.Place(vsLabel_, 10, 10, 5, 82);
    vsLabel_.SetText("VS", kFontSmall);
    place_.Place(verticalSpeed_, 10, 10, 10, 82);
    verticalSpeed_.SetFormat({1, 0, 1, 0});
    place_.Place(vsUnit_, 10, 10, 30, 82);
    vsUnit_.SetText("FT/MIN", kFontSmall);
}

void A320Doors::InitFuselageLines()
{
    const DisplayPoint nose = LeftCentreOf(noseArcs_[0]);
    const DisplayPoint noseRight = RightCentreOf(noseArcs_[1]);
    xL_ = nose.x;
    yN_ = nose.y;
    xR_ = noseRight.x;
    yT_ = LeftCentreOf(tailArcs_[0]).y;
    y320_ = place_.Top() + Trunc(320);

    auto vertical = [&](SystemLine& line, int x, int y1, int y2) {
        line.SetLine(place_.PixelLine({x, y1}, {x, y2}, true));
    };
    vertical(sideLines_[0], xL_, yN_, yT_);
    vertical(sideLines_[1], xR_, noseRight.y, yT_);

    // The wings slant: placed like a line, then given their true ends.
    const int wingY = place_.Top() + Trunc(400);
    vertical(wingLines_[0], xL_, y320_, wingY);
    wingLines_[0].SetEnds(xL_, y320_, place_.Left() + Trunc(100), wingY);
    vertical(wingLines_[1], xR_, y320_, wingY);
    wingLines_[1].SetEnds(xR_, y320_, place_.Left() + Trunc(700), wingY);
}

void A320Doors::InitDoors()
{
    for (int i = 0; i < kDoors; ++i) {
        const DoorRow& row = kDoorTable[i];
        double width = 3.15;
        if (row.kind == kBulkCargo) {
            width = 2.1;
        } else if (IsCargoDoor(row.kind)) {
            width = 5.25;
        }
        double x = IsLeftDoor(row.kind) ? row.x + 0.5 : row.x - 0.1;
        if (IsCargoDoor(row.kind)) {
            x -= 2.0;
        }
        place_.Place(doors_[i], width, 4, x, row.y);
        doors_[i].Setup(SystemBoxSetup{-1, 0.0, 0.0, "", 0, kGreen, {nullptr, nullptr, nullptr, nullptr}});
        doors_[i].SetKind(row.kind);
        DisplayRect r;
        doors_[i].CalcBoundingRect(r);
        if (IsLeftDoor(row.kind)) {
            slidePoints_[i] = {r.left - wDoorSlide_, r.top};
            doorTextPoints_[i] = {r.left - wDoorText_, r.top};
        } else {
            slidePoints_[i] = {r.right + wDoorSlide_ / 5, r.top};
            doorTextPoints_[i] = {r.right + wDoorText_ / 5, r.top};
        }
    }
    const CBaseDisplayItem& hatch = doors_[kAvionicsHatch];
    const DisplayPoint l = LeftCentreOf(hatch);
    const DisplayPoint r = RightCentreOf(hatch);
    auto sl = [&](int n) { return hatch.ScaleLength(n); };
    avionicsBoxes_[0] = {l.x - sl(8), l.y + sl(20), l.x - sl(8) - sl(20), l.y + sl(20) + sl(30)};
    avionicsBoxes_[1] = {r.x + sl(8), r.y + sl(20), r.x + sl(8) + sl(20), r.y + sl(20) + sl(30)};
}

void A320Doors::InitOxygen() { place_.Place(oxygen_, 25, 10, 73, 8); }

void A320Doors::InitExits()
{
    const int tops[2] = {20, 60};
    for (int pair = 0; pair < 2; ++pair) {
        const int y1 = y320_ + Trunc(tops[pair]);
        const int y2 = y320_ + Trunc(tops[pair] + 25);
        exits_[2 * pair] = {xL_ + Trunc(3), y1, xL_ + Trunc(25), y2};
        exits_[2 * pair + 1] = {xR_ - Trunc(3), y1, xR_ - Trunc(25), y2};
    }
    exitSlidePoints_[0] = {xL_ - wSlide_, y320_ + Trunc(34)};
    exitSlidePoints_[1] = {xR_ + Trunc(9), y320_ + Trunc(34)};
}

void A320Doors::InitMarker()
{
    const DisplayPoint p = LeftCentreOf(doors_[0]);
    DisplayRect& a = marker_[0];
    DisplayRect& b = marker_[1];
    DisplayRect& c = marker_[2];
    a = {p.x - Trunc(50), p.y - Trunc(10), p.x - Trunc(50) + Trunc(40), p.y + Trunc(10)};
    b.left = a.left + Trunc(8);
    b.right = b.left + Trunc(10);
    b.top = a.top + 1;
    b.bottom = a.bottom - 1;
    c.left = b.right + Trunc(8);
    c.right = c.left + Trunc(10);
    c.top = b.top;
    c.bottom = b.bottom;
}

void A320Doors::DrawText(DisplayPoint at, const char* text, COLORREF colour)
{
    context_->DrawTextItem({at.x, at.y, text, 0, colour, kItemFont160});
}

void A320Doors::Update()
{
    if (!context_) {
        return;
    }
    title_.DrawTitle("DOORS/OXY", true);
    noseArcs_[0].Draw(0, kWhite);
    noseArcs_[1].Draw(1, kWhite);
    tailArcs_[0].Draw(0, kWhite);
    tailArcs_[1].Draw(1, kWhite);
    context_->FillRect(fill_, 0);
    for (int side = 0; side < 2; ++side) {
        sideLines_[side].DrawWithPen(kWhite, true, true);
        wingLines_[side].DrawWithPen(kWhite, true, true);
    }

    if (!place_.Flag(D::kVerticalSpeedHidden)) {
        vsLabel_.Draw(kWhite);
        const int status = place_.Read<int>(D::kVerticalSpeedStatus);
        if (status != 6) {
            verticalSpeed_.Draw(place_.Read<float>(D::kVerticalSpeed) * kFeetPerMinutePerMetrePerSecondF, status);
        }
        vsUnit_.Draw(0xFFE682);
    }

    const int typeCode = place_.Read<int>(D::kAircraftType);
    DrawDoors(typeCode);

    const int pen = doors_[0].GetThinPenWidth();
    context_->DrawRectOutline(avionicsBoxes_[0], pen, kGreen);
    context_->DrawRectOutline(avionicsBoxes_[1], pen, kGreen);
    context_->DrawRectOutline(exits_[0], pen, kGreen);
    context_->DrawRectOutline(exits_[1], pen, kGreen);
    DrawText(exitSlidePoints_[0], "SLIDE", kWhite);
    DrawText(exitSlidePoints_[1], "SLIDE", kWhite);
    if (typeCode == 10 || typeCode == 11 || typeCode == 13) {
        context_->DrawRectOutline(exits_[2], pen, kGreen);
        context_->DrawRectOutline(exits_[3], pen, kGreen);
    }

    if (place_.Flag(D::kMarkerShown)) {
        context_->FillWithColour(marker_[0], kAmber);
        context_->FillWithColour(marker_[1], 0);
        context_->FillWithColour(marker_[2], 0);
    }

    const OxygenValues oxygen = place_.Read<OxygenValues>(D::kOxygen);
    const GenericSimBlock* block = place_.Block();
    oxygen_.Update(oxygen, block && block->raw[kGsSecondSimFlag] != 0, place_.Flag(D::kOxygenFlag));
}

void A320Doors::DrawDoors(int typeCode)
{
    for (int i = 0; i < kDoors; ++i) {
        const int kind = doors_[i].GetKind();
        if (kind == kNeverDrawn1 || kind == kNeverDrawn2 || Hidden(typeCode, kind)) {
            continue;
        }
        if (place_.Flag(D::kDoorOpen + static_cast<std::size_t>(i))) {
            const char* text = "- - - -  CABIN";
            if (IsCargoDoor(kind)) {
                text = IsLeftDoor(kind) ? "CARGO - - - -" : "- - - -  CARGO";
            } else if (IsLeftDoor(kind)) {
                text = "CABIN - - - -";
            }
            DrawText(doorTextPoints_[i], text, kAmber);
            DisplayRect r;
            doors_[i].CalcBoundingRect(r);
            context_->FillRect(r, kAmber);
        } else {
            if (place_.Flag(D::kSlideArmed + static_cast<std::size_t>(i))) {
                const bool noSlide = kind == 8 || kind == 9 || kind == kBulkCargo || kind == kAvionicsHatch;
                DrawText(slidePoints_[i], noSlide ? " " : "SLIDE", kWhite);
            }
            doors_[i].DrawFrameThin(kGreen);
        }
    }
}

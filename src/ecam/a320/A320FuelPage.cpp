/*
 * Draws the fuel system page from a raw data block: tank quantities, pumps, valves, connecting
 * lines, fuel used and temperatures. Initialise places the symbols in the unit area, takes anchor
 * points from them and runs the lines between those anchors, so moving a pump or valve moves its
 * lines too. Update then redraws the whole page in a fixed order, and each part reads its own
 * offsets from the block. Both null data and offsets beyond the block read as zero.
 */
#include "ecam/a320/A320FuelPage.h"

#include "display/CBaseDisplay.h"
#include "ecam/items/SdPageHelpers.h"
#include "foundation/BlockAccess.h"
#include "foundation/ConfigControl.h"
#include "shm/GenericSimLayout.h"
#include "shm/SdA320FuelFields.h"
#include "shm/SdDataBlock.h"
#include "shm/SharedBlocks.h"

namespace {

const char* const kRevisionInit = "%Z% Fuel QN-P-0023-1000 A320FuelPageInit.cpp $Revision: 1.1 $";
const char* const kRevisionUpdate = "%Z% Fuel QN-P-0023-1000 A320FuelPageUpdate.cpp $Revision: 1.1 $";

using U = SdA320FuelFields;

constexpr int kFobFramePen = 5;

} // namespace

A320FuelPage::A320FuelPage() = default;
A320FuelPage::~A320FuelPage() = default;

void A320FuelPage::RegisterRevisions()
{
    RegisterInitRevision();
    RegisterUpdateRevision();
}

void A320FuelPage::RegisterInitRevision() { ReportRevisionString(kRevisionInit); }

void A320FuelPage::RegisterUpdateRevision() { ReportRevisionString(kRevisionUpdate); }

int A320FuelPage::Int(const unsigned char* data, std::size_t offset)
{
    // The bound covers the whole integer, not just its first byte. Callers can't tell a missing
    // value from a real 0, so 0 has to be an acceptable state for each of them.
    return data && offset + sizeof(int) <= kGsSdDataBlockSize ? ReadAt<int>(data, offset) : 0;
}

float A320FuelPage::Float(const unsigned char* data, std::size_t offset)
{
    return data && offset + sizeof(float) <= kGsSdDataBlockSize ? ReadAt<float>(data, offset) : 0.0f;
}

// Converts design units into pixels relative to the top left corner of the unit's area.
DisplayPoint A320FuelPage::Design(int x, int y) const
{
    return {place_.Left() + Units(x), place_.Top() + Units(y)};
}

// Truncates towards zero: at a scale of 0.75, 55 units give 41 pixels.
int A320FuelPage::Units(double n) const { return static_cast<int>(place_.Scale() * n); }

void A320FuelPage::SetLine(SystemLine& line, DisplayPoint from, DisplayPoint to, bool vertical)
{
    // Many callers fill in only the coordinate of the end point that lies along the line and leave
    // the other at 0, so the direction flag must match the coordinate given.
    line.SetLine(place_.PixelLine(from, to, vertical));
}

void A320FuelPage::PlacePump(int pump, double size, double centreX, double top)
{
    // Converts a centre to a left edge: a pump of size 6.8 centred at 20 starts at 16.6.
    place_.Place(pumps_[pump], size, size, centreX - size / 2.0, top);
    pumps_[pump].UseThinPen();
}

// The order matters: symbols are placed before their anchors are read, and anchors are read before
// lines are built. The frame likewise needs the placed fuel-on-board item.
void A320FuelPage::Initialise(const UnitAreaRecord& record)
{
    place_.Keep(record);
    context_ = place_.Context();
    InitTitle();
    InitWingOutline();
    InitQuantityPoints();
    InitPumps();
    InitPumpAnchors();
    InitValves();
    InitValveAnchors();
    InitCollectorLines();
    InitFeedLines();
    InitStubLines();
    InitTextPoints();
    InitFob();
    InitFobFrame();
    // InitTemperatures places both the values and the degree marks on this row, so it has to be
    // set first.
    lowerRow_ = 79.5;
    InitTemperatures();
    InitFuelUsed();
    InitTransferValves();
}

void A320FuelPage::InitTitle() { place_.Place(title_, 100, 10, 45, 0); }

void A320FuelPage::InitWingOutline() { place_.Place(wing_, 100, 100, 0, 0); }

void A320FuelPage::InitQuantityPoints()
{
    const int at[kTanks][2] = {{100, 555}, {250, 565}, {400, 565}, {550, 565}, {700, 555}};
    for (int i = 0; i < kTanks; ++i) {
        quantityPoints_[i] = Design(at[i][0], at[i][1]);
    }
}

void A320FuelPage::InitPumps()
{
    const double size = 6.8;
    const double centres[kPumps] = {20, 30, 43.5, 56.5, 70, 80};
    for (int i = 0; i < kPumps; ++i) {
        // The two middle pumps sit lower than the four outer ones, which is why the lines later
        // work with two separate bar heights.
        PlacePump(i, size, centres[i], (i == 2 || i == 3) ? 58 : 54);
    }
}

void A320FuelPage::InitPumpAnchors()
{
    for (int i = 0; i < kPumps; ++i) {
        pumpTops_[i] = TopCentreOf(pumps_[i]);
    }
}

void A320FuelPage::InitValves()
{
    place_.Place(lpValves_[0], 7, 7, 16.5, 23);
    place_.Place(lpValves_[1], 7, 7, 76.5, 23);
    place_.Place(crossfeedValve_, 7, 7, 46.5, 33);
    place_.Place(apuValve_, 7, 7, 31.5, 26);
}

void A320FuelPage::InitValveAnchors()
{
    // These two heights serve both engines' lines, which works because both LP valves are placed
    // at the same height. Moving only one of them would detach the second engine's line.
    lpTop_ = TopCentreOf(lpValves_[0]);
    lpBottom_ = BottomCentreOf(lpValves_[0]);
    lpTops_[0] = TopCentreOf(lpValves_[0]);
    lpTops_[1] = TopCentreOf(lpValves_[1]);
    crossfeedLeft_ = LeftCentreOf(crossfeedValve_);
    crossfeedRight_ = RightCentreOf(crossfeedValve_);
    crossfeedTop_ = TopCentreOf(crossfeedValve_);
    apuTop_ = TopCentreOf(apuValve_);
    apuBottom_ = BottomCentreOf(apuValve_);
}

void A320FuelPage::InitCollectorLines()
{
    const DisplayPoint* p = pumpTops_;
    // Each collector lies 30 design units above its pump tops and reaches beyond its outermost
    // pumps. The right one mirrors the left, running from pump 5 inwards past pump 4.
    SetLine(lines_[kLeftCollector], {p[0].x - Units(55), p[0].y - Units(30)}, {p[1].x + Units(80), 0}, false);
    SetLine(lines_[kRightCollector], {p[5].x + Units(55), p[5].y - Units(30)}, {p[4].x - Units(80), 0}, false);
    SetLine(lines_[kCentreCollector], {p[2].x - Units(55), p[2].y - Units(30)}, {p[3].x + Units(55), 0}, false);
}

void A320FuelPage::InitFeedLines()
{
    const DisplayPoint* p = pumpTops_;
    // Pumps 0, 1, 4 and 5 share one top, so the height taken from pump 5 holds for the left side
    // as well. The middle pumps have their own bar.
    const int bar = p[5].y - Units(30);
    const int cbar = p[2].y - Units(30);
    SetLine(lines_[kEngine1Feed], {p[0].x, bar}, {0, lpBottom_.y}, true);
    SetLine(lines_[kEngine2Feed], {p[5].x, bar}, {0, lpBottom_.y}, true);
    SetLine(lines_[kLeftRiser], {p[2].x, cbar}, {0, crossfeedLeft_.y}, true);
    SetLine(lines_[kRightRiser], {p[3].x, cbar}, {0, crossfeedRight_.y}, true);
    // Runs from the bottom of the APU valve to the height of the crossfeed line, where it meets
    // the left crossfeed.
    SetLine(lines_[kApuBranch], apuBottom_, {0, crossfeedLeft_.y}, true);
    SetLine(lines_[kLeftCrossfeed], {p[2].x, crossfeedLeft_.y}, {p[0].x, 0}, false);
    SetLine(lines_[kRightCrossfeed], {p[3].x, crossfeedRight_.y}, {p[5].x, 0}, false);
}

void A320FuelPage::InitStubLines()
{
    const DisplayPoint* p = pumpTops_;
    const int bar = p[5].y - Units(30);
    const int cbar = p[2].y - Units(30);
    SetLine(lines_[kApuLine], apuTop_, {0, apuTop_.y - Units(20)}, true);
    for (int k = 0; k < kPumps; ++k) {
        // The stub constants must stay consecutive from kStub0 in pump order, because both this
        // loop and DrawLines index them by adding the pump number.
        SetLine(lines_[kStub0 + k], p[k], {0, (k == 2 || k == 3) ? cbar : bar}, true);
    }
    SetLine(lines_[kEngine1Line], {p[0].x, lpTop_.y}, {0, lpTop_.y - Units(20)}, true);
    SetLine(lines_[kEngine2Line], {p[5].x, lpTop_.y}, {0, lpTop_.y - Units(20)}, true);
    // These stubs close the gap between each riser and the crossfeed valve; they are drawn only
    // when the crossfeed is open.
    SetLine(lines_[kLeftCrossfeedStub], {p[2].x, crossfeedLeft_.y}, crossfeedLeft_, false);
    SetLine(lines_[kRightCrossfeedStub], {p[3].x, crossfeedRight_.y}, crossfeedRight_, false);
}

void A320FuelPage::InitTextPoints()
{
    fuelUsedLabels_[0] = Design(100, 80);
    fuelUsedLabels_[1] = Design(580, 80);
    engineNumbers_[0] = Design(100 + 120, 80);
    engineNumbers_[1] = Design(580 + 120, 80);
    fobLabel_ = Design(370, 100);
    leftLabel_ = Design(30, 350);
    rightLabel_ = Design(685, 350);
    centreLabel_ = Design(370, 350);
    unitPoint_ = Design(500, 10);
    apuLabel_ = Design(250, 155);
}

void A320FuelPage::InitFob()
{
    place_.Place(fob_, 10, 2, 46, 20);
    fob_.SetFormat({0, 0, 1, 1});
}

void A320FuelPage::InitFobFrame()
{
    const DisplayRect& box = fob_.GetBoundingRect();
    const int d = Units(20);
    // The margin is 20 design units on the left, right and bottom but half that on top. At a scale
    // of 1 a box from 100 to 200 across gets a frame from 80 to 220.
    fobFrame_ = {box.left - d, box.top - d / 2, box.right + d, box.bottom + d};
    fobInner_ = {fobFrame_.left + fob_.ScaleLength(8), fobFrame_.top + fob_.ScaleLength(8),
                 fobFrame_.right - fob_.ScaleLength(8), fobFrame_.bottom - fob_.ScaleLength(5)};
}

void A320FuelPage::InitTemperatures()
{
    const double x[4] = {8, 22, 66, 80};
    for (int i = 0; i < 4; ++i) {
        place_.Place(temperatures_[i], 10, 10, x[i], lowerRow_);
        temperatures_[i].SetFormat({0, 0, 0, 1});
    }
    place_.Place(degreeMarks_[0], 10, 10, 20, lowerRow_);
    place_.Place(degreeMarks_[1], 10, 10, 80, lowerRow_);
    degreeMarks_[0].SetFontSize(kFontSmall);
    degreeMarks_[1].SetFontSize(kFontSmall);
}

void A320FuelPage::InitFuelUsed()
{
    place_.Place(fuelUsed_[0], 10, 10, 14.8, 15);
    place_.Place(fuelUsed_[1], 10, 10, 74.8, 15);
    fuelUsed_[0].SetFormat({0, 0, 1, 1});
    fuelUsed_[1].SetFormat({0, 0, 1, 1});
}

void A320FuelPage::InitTransferValves()
{
    const double x[2] = {20.0 - 2.0 / 3.0, 79.5 - 2.0 / 3.0};
    for (int i = 0; i < 2; ++i) {
        transfers_[i].SetLength(6);
        place_.Place(transfers_[i], 2, 2, x[i], 64.5);
        // The index doubles as the direction, so entry 0 must stay the left valve and entry 1 the
        // right.
        transfers_[i].SetDirection(i);
    }
}

void A320FuelPage::DrawText(DisplayPoint at, const char* text, COLORREF colour, short flags)
{
    context_->DrawTextItem({at.x, at.y, text, 0, colour, flags});
}

void A320FuelPage::DrawFrame(const DisplayRect& frame, int width, COLORREF colour)
{
    context_->DrawLine({frame.left, frame.top, frame.left, frame.bottom}, width, colour);
    context_->DrawLine({frame.left, frame.top, frame.right, frame.top}, width, colour);
    context_->DrawLine({frame.right, frame.top, frame.right, frame.bottom}, width, colour);
    context_->DrawLine({frame.left, frame.bottom, frame.right, frame.bottom}, width, colour);
}

void A320FuelPage::Update(const unsigned char* data)
{
    // The context is set by Initialise, so an earlier call draws nothing. Null data still draws
    // the page, using zeros and cleared flags.
    if (!context_) {
        return;
    }
    title_.DrawTitle("FUEL", true);
    wing_.DrawOutline();
    DrawQuantities(data);
    DrawPumps(data);
    DrawValves(data);
    DrawLines(data);
    DrawFob(data);
    DrawFuelUsed(data);
    DrawLabels(data);
    DrawTemperatures(data);
    DrawTransferValve(0, data);
    DrawTransferValve(1, data);
}

void A320FuelPage::DrawQuantities(const unsigned char* data)
{
    for (int i = 0; i < kTanks; ++i) {
        // Each tank has a pair of a float value and, four bytes on, its integer status. Tank 4,
        // for example, starts four pair sizes after the first.
        const std::size_t pair = U::kTankQuantity + U::kPairSize * static_cast<std::size_t>(i);
        ValueItem item;
        item.x = quantityPoints_[i].x;
        item.y = quantityPoints_[i].y;
        item.value = Float(data, pair);
        const int status = Int(data, pair + 4);
        // Green whatever the status, boxed amber for a caution; failed: crosses.
        item.status = status == 1 ? 1 : 0;
        item.background = 0;
        item.flags = kItemCentre | kItemFont213;
        if (status == 4) {
            item.flags |= kItemBox;
            item.lineColour = kAmber;
        }
        context_->DrawValueOrCrosses(item);
    }
}

void A320FuelPage::DrawPumps(const unsigned char* data)
{
    for (int i = 0; i < kPumps; ++i) {
        // The same integer decides in DrawLines whether the pump's stub is drawn, which happens
        // only for state 1.
        pumps_[i].Draw(Int(data, U::kPump + 4 * static_cast<std::size_t>(i)));
    }
}

void A320FuelPage::DrawValves(const unsigned char* data)
{
    lpValves_[0].SetDrawState(Int(data, U::kEngine1LpValve));
    lpValves_[1].SetDrawState(Int(data, U::kEngine2LpValve));
    apuValve_.SetDrawState(Int(data, U::kApuValve));
    crossfeedValve_.SetValveState(Int(data, U::kCrossfeedValve));
}

void A320FuelPage::DrawLines(const unsigned char* data)
{
    // Collectors, feeds, risers and crossfeed lines keep a fixed colour whatever the data says;
    // only the APU and engine lines and the stubs depend on the state.
    for (int line : {kLeftCollector, kRightCollector, kCentreCollector}) {
        lines_[line].Draw(kBlue);
    }
    for (int line : {kEngine1Feed, kEngine2Feed, kLeftRiser, kRightRiser, kApuBranch, kLeftCrossfeed, kRightCrossfeed}) {
        lines_[line].Draw(kGreen);
    }
    // Green needs both conditions. With null data the valve reads as 0, which would pass, but the
    // pump also reads as 0 and keeps the line amber.
    const bool apuFeeds = Int(data, U::kApuValve) == 0 && Int(data, U::kSeventhPump) == 1;
    lines_[kApuLine].Draw(apuFeeds ? kGreen : kAmber);
    for (int k = 0; k < kPumps; ++k) {
        lines_[kStub0 + k].DrawIf(kGreen, Int(data, U::kPump + 4 * static_cast<std::size_t>(k)) == 1);
    }
    lines_[kEngine1Line].Draw(data && data[U::kEngine1LineNormal] ? kGreen : kAmber);
    lines_[kEngine2Line].Draw(data && data[U::kEngine2LineNormal] ? kGreen : kAmber);
    // Only state 3 joins the two sides; in any other state both stubs are left out and the gaps
    // beside the valve stay visible.
    const bool crossfeedOpen = Int(data, U::kCrossfeedValve) == 3;
    lines_[kLeftCrossfeedStub].DrawIf(kGreen, crossfeedOpen);
    lines_[kRightCrossfeedStub].DrawIf(kGreen, crossfeedOpen);
}

void A320FuelPage::DrawFob(const unsigned char* data)
{
    DrawFrame(fobFrame_, kFobFramePen, kWhite);
    const float value = Float(data, U::kFuelOnBoard);
    const int status = Int(data, U::kFuelOnBoard + 4);
    // A failed FOB: its crosses in the amber inner box, the label kept.
    if (status == 1) {
        DrawFrame(fobInner_, 1, kAmber);
    }
    // The status goes on to the item as it is, so the value's own failure display comes from
    // there.
    fob_.Draw(value, status);
    DrawText(fobLabel_, "FOB", kWhite, kItemFont213);
}

void A320FuelPage::DrawFuelUsed(const unsigned char* data)
{
    DrawText(fuelUsedLabels_[0], "F-USED", kWhite, kItemFont213);
    DrawText(fuelUsedLabels_[1], "F-USED", kWhite, kItemFont213);
    // The engine number turns amber when its valid flag is clear or there is no data,
    // independently of the status of the fuel-used value.
    DrawText(engineNumbers_[0], "1", data && data[U::kEngine1Valid] ? kWhite : kAmber, kItemFont213);
    DrawText(engineNumbers_[1], "2", data && data[U::kEngine2Valid] ? kWhite : kAmber, kItemFont213);
    fuelUsed_[0].Draw(Float(data, U::kFuelUsed1), Int(data, U::kFuelUsed1 + 4));
    fuelUsed_[1].Draw(Float(data, U::kFuelUsed2), Int(data, U::kFuelUsed2 + 4));
}

void A320FuelPage::DrawLabels(const unsigned char* data)
{
    DrawText(leftLabel_, "LEFT", kWhite, kItemFont213);
    DrawText(rightLabel_, "RIGHT", kWhite, kItemFont213);
    DrawText(apuLabel_, "APU", kWhite, kItemFont213);
    DrawText(centreLabel_, "CTR", kWhite, kItemFont213);
    // Null data shows LB, the same as a cleared flag.
    DrawText(unitPoint_, data && data[U::kUnitKg] ? "KG" : "LB", kCyan, kItemFont160);
}

void A320FuelPage::DrawTemperatures(const unsigned char* data)
{
    // The centre tank, index 2, has no temperature on the page. Display slot 2 therefore reads
    // tank 3 and slot 3 reads tank 4.
    const int tanks[4] = {0, 1, 3, 4};
    for (int i = 0; i < 4; ++i) {
        const std::size_t pair = U::kTankTemperature + U::kPairSize * static_cast<std::size_t>(tanks[i]);
        DrawTemperature(i, Float(data, pair), Int(data, pair + 4));
    }
    degreeMarks_[0].DrawCircledC(kCyan);
    degreeMarks_[1].DrawCircledC(kCyan);
}

// Folds the host's status into two display states: 0 and 3 become 0, while 2, 4, 5 and 6 become 4.
// Status 1 and unknown values draw no number, though the degree marks stay.
void A320FuelPage::DrawTemperature(int index, float value, int status)
{
    int shown = 0;
    switch (status) {
    case 0:
    case 3: shown = 0; break;
    case 2:
    case 4:
    case 5:
    case 6: shown = 4; break;
    default: return;
    }
    if (status == 3) {
        const GenericSimBlock* block = place_.Block();
        // Status 3 uses the alternative position and passes on whether the second-simulator flag
        // is set; without a block the flag counts as clear.
        temperatures_[index].DrawAtAltPosition(value, shown, block && block->raw[kGsSecondSimFlag] != 0);
    } else {
        temperatures_[index].Draw(value, shown);
    }
}

void A320FuelPage::DrawTransferValve(int index, const unsigned char* data)
{
    // States 1 and 2 look the same. Everything outside 1, 2 and 4, including the 0 read from null
    // data, shows the amber stub.
    switch (Int(data, index == 0 ? U::kLeftTransfer : U::kRightTransfer)) {
    case 1:
    case 2: transfers_[index].DrawSideStub(kGreen); break;
    case 4: transfers_[index].DrawDownStub(kGreen); break;
    default: transfers_[index].DrawDownStubAmber(); break;
    }
}

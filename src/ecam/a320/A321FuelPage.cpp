#include "ecam/a320/A321FuelPage.h"

#include "display/CBaseDisplay.h"
#include "foundation/ConfigControl.h"
#include "shm/SdA320FuelFields.h"

namespace {

const char* const kRevisionInit = "%Z% Fuel QN-P-0023-1000 A321FuelPageInit2.cpp $Revision: 1.1 $";
const char* const kRevisionUpdate = "%Z% Fuel QN-P-0023-1000 A321FuelPageUpdate.cpp $Revision: 1.2 $";

using U = SdA320FuelFields;

constexpr int kFobFramePen = 5;

} // namespace

A321FuelPage::A321FuelPage() = default;
A321FuelPage::~A321FuelPage() = default;

void A321FuelPage::RegisterInitRevision() { ReportRevisionString(kRevisionInit); }

void A321FuelPage::RegisterUpdateRevision() { ReportRevisionString(kRevisionUpdate); }

void A321FuelPage::Initialise(const UnitAreaRecord& record)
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
    InitA321FeedLines();
    InitCrossfeedLines();
    InitPumpLines();
    InitStubLines();
    InitFuelUsed();
    InitTextPoints();
    lowerRow_ = 62;
    InitTemperatures();
    InitApu();
    InitFob();
    InitFobFrame();
    bracketPen_ = wing321_.GetThickPenWidth();
}

void A321FuelPage::InitTitle() { place_.Place(title_, 100, 10, 2, 0); }

void A321FuelPage::InitWingOutline() { place_.Place(wing321_, 100, 100, 0, 5); }

void A321FuelPage::InitQuantityPoints()
{
    const int at[kTanks][2] = {{100, 410}, {230, 410}, {400, 390}, {570, 410}, {700, 410}};
    for (int i = 0; i < kTanks; ++i) {
        quantityPoints_[i] = Design(at[i][0], at[i][1]);
    }
}

void A321FuelPage::InitPumps()
{
    const double size = 5;
    const double centres[kPumps] = {28, 34, 45, 55, 66, 72};
    for (int i = 0; i < kPumps; ++i) {
        PlacePump(i, size, centres[i], (i == 2 || i == 3) ? 40 : 42);
    }
}

void A321FuelPage::InitValves()
{
    place_.Place(lpValves_[0], 6, 6, 24.9, 19);
    place_.Place(lpValves_[1], 6, 6, 69.1, 19);
    place_.Place(crossfeedValve_, 6, 6, 47, 27);
}

void A321FuelPage::InitA321FeedLines()
{
    const DisplayPoint* p = pumpTops_;
    SetLine(lines_[kEngine1Feed], p[0], {0, lpBottom_.y}, true);
    SetLine(lines_[kEngine2Feed], p[5], {0, lpBottom_.y}, true);
    SetLine(lines_[kLeftRiser], p[2], {0, crossfeedLeft_.y}, true);
    SetLine(lines_[kRightRiser], p[3], {0, crossfeedRight_.y}, true);
}

void A321FuelPage::InitCrossfeedLines()
{
    const DisplayPoint* p = pumpTops_;
    SetLine(lines_[kLeftCrossfeed], {p[2].x, crossfeedLeft_.y}, {p[0].x, 0}, false);
    SetLine(lines_[kRightCrossfeed], {p[3].x, crossfeedRight_.y}, {p[5].x, 0}, false);
}

void A321FuelPage::InitPumpLines()
{
    const DisplayPoint* p = pumpTops_;
    const int ymid = crossfeedLeft_.y + (p[0].y - crossfeedLeft_.y) / 2;
    SetLine(pumpLines_[kPump1Down], p[1], {0, ymid}, true);
    SetLine(pumpLines_[kPump1Along], {p[1].x, ymid}, {p[0].x, 0}, false);
    SetLine(pumpLines_[kPump4Down], p[4], {0, ymid}, true);
    SetLine(pumpLines_[kPump4Along], {p[4].x, ymid}, {p[5].x, 0}, false);
}

void A321FuelPage::InitStubLines()
{
    const DisplayPoint* p = pumpTops_;
    SetLine(lines_[kEngine1Line], {p[0].x, lpTop_.y}, {0, lpTop_.y - Units(14)}, true);
    SetLine(lines_[kEngine2Line], {p[5].x, lpTop_.y}, {0, lpTop_.y - Units(14)}, true);
    SetLine(lines_[kLeftCrossfeedStub], {p[2].x, crossfeedLeft_.y}, crossfeedLeft_, false);
    SetLine(lines_[kRightCrossfeedStub], {p[3].x, crossfeedRight_.y}, crossfeedRight_, false);
}

void A321FuelPage::InitFuelUsed()
{
    place_.Place(fuelUsed_[0], 10, 10, 23, 12);
    place_.Place(fuelUsed_[1], 10, 10, 67, 12);
    fuelUsed_[0].SetFormat({0, 0, 1, 1});
    fuelUsed_[1].SetFormat({0, 0, 1, 1});
}

void A321FuelPage::InitTextPoints()
{
    for (int i = 0; i < 2; ++i) {
        engineNumbers_[i] = {lpTops_[i].x - Units(5), lpTops_[i].y - Units(90)};
    }
    const DisplayPoint c = crossfeedTop_;
    fuelUsedLabel_ = {c.x, c.y - Units(185)};
    sumLabel_ = {c.x, c.y - Units(150)};
    usedUnit_ = {c.x, c.y - Units(80)};
    brackets_[0] = {c.x - Units(70), c.y - Units(165), c.x - Units(150), c.y - Units(155)};
    brackets_[1] = {c.x + Units(70), c.y - Units(165), c.x + Units(150), c.y - Units(155)};
    apuText_ = {pumpTops_[0].x - Units(110), crossfeedLeft_.y - Units(15)};
    fobLabel_ = Design(10, 650);
    fobUnit_ = Design(240, 655);
    flowLabel_ = Design(2, 590);
    flowSumLabel_ = Design(30, 610);
    flowValue_ = Design(200, 610);
    flowUnit_ = Design(240, 610);
}

void A321FuelPage::InitApu() { apuArrow_.SetOrientation(4).SetPosition(place_.Item(4, 4, 22, 28)); }

void A321FuelPage::InitFob()
{
    place_.Place(fob_, 10, 2, 15, 81.25);
    fob_.SetFormat({0, 0, 1, 0});
}

void A321FuelPage::InitFobFrame()
{
    const int left = place_.Left() + 2;
    const int top = place_.Top() + Units(640);
    fobFrame_ = {left, top, left + Units(300), top + Units(50)};
    fobInner_ = {fobFrame_.left + fob_.ScaleLength(130), fobFrame_.top + fob_.ScaleLength(8),
                 fobFrame_.right - fob_.ScaleLength(70), fobFrame_.bottom - fob_.ScaleLength(5)};
}

void A321FuelPage::Update(const unsigned char* data)
{
    if (!context_) {
        return;
    }
    title_.DrawTitle("FUEL", true);
    wing321_.DrawOutline();
    DrawQuantities(data);
    DrawPumps(data);
    DrawValves(data);
    for (int line : {kEngine1Feed, kEngine2Feed, kLeftRiser, kRightRiser, kLeftCrossfeed, kRightCrossfeed}) {
        lines_[line].Draw(kGreen);
    }
    for (SystemLine& line : pumpLines_) {
        line.Draw(kGreen);
    }
    const bool crossfeedStubs = Int(data, U::kCrossfeedValve) != 4;
    lines_[kLeftCrossfeedStub].DrawIf(kGreen, crossfeedStubs);
    lines_[kRightCrossfeedStub].DrawIf(kGreen, crossfeedStubs);
    lines_[kEngine1Line].DrawIf(kGreen, Int(data, U::kEngine1LpValve) != 4);
    lines_[kEngine2Line].DrawIf(kGreen, Int(data, U::kEngine2LpValve) != 4);
    DrawFuelUsed(data);
    DrawFuelUsedLabels(data);
    DrawTemperatures(data);
    DrawApu(data);
    DrawFob(data);
    DrawFuelFlow(data);
}

void A321FuelPage::DrawValves(const unsigned char* data)
{
    lpValves_[0].SetDrawState(Int(data, U::kEngine1LpValve));
    lpValves_[1].SetDrawState(Int(data, U::kEngine2LpValve));
    crossfeedValve_.SetValveState(Int(data, U::kCrossfeedValve));
}

void A321FuelPage::DrawFuelUsed(const unsigned char* data)
{
    fuelUsed_[0].Draw(Float(data, U::kFuelUsed1), Int(data, U::kFuelUsed1 + 4));
    fuelUsed_[1].Draw(Float(data, U::kFuelUsed2), Int(data, U::kFuelUsed2 + 4));
}

void A321FuelPage::DrawFuelUsedLabels(const unsigned char* data)
{
    DrawText(engineNumbers_[0], "1", data && data[U::kEngine1Valid] ? kWhite : kAmber, kItemFont213);
    DrawText(engineNumbers_[1], "2", data && data[U::kEngine2Valid] ? kWhite : kAmber, kItemFont213);
    DrawText(fuelUsedLabel_, "F.USED", kWhite, kItemCentre | kItemFont213);
    DrawText(sumLabel_, "1+2", kWhite, kItemCentre | kItemFont213);
    DrawText(usedUnit_, data && data[U::kUnitKg] ? "KG" : "LB", kCyan, kItemCentre | kItemFont160);
    context_->DrawLine(brackets_[0], bracketPen_, kWhite);
    context_->DrawLine(brackets_[1], bracketPen_, kWhite);
}

void A321FuelPage::DrawApu(const unsigned char* data)
{
    DrawText(apuText_, "APU", kWhite, kItemFont213);
    apuArrow_.Draw(Int(data, U::kApuValve) == 0 ? kGreen : kWhite);
}

void A321FuelPage::DrawFob(const unsigned char* data)
{
    DrawFrame(fobFrame_, kFobFramePen, kWhite);
    fob_.Draw(Float(data, U::kFuelOnBoard), Int(data, U::kFuelOnBoard + 4));
    DrawText(fobLabel_, "FOB   :", kWhite, kItemFont213);
    DrawText(fobUnit_, data && data[U::kUnitKg] ? "KG" : "LB", kCyan, kItemFont160);
    if (Int(data, U::kFuelOnBoard + 4) == 1) {
        DrawFrame(fobInner_, 1, kAmber);
    }
}

void A321FuelPage::DrawFuelFlow(const unsigned char* data)
{
    DrawText(flowLabel_, "F.FLOW", kWhite, kItemFont160);
    DrawText(flowSumLabel_, "1+2    :", kWhite, kItemFont160);
    DrawText(flowUnit_, data && data[U::kUnitKg] ? "KG/MIN" : "LB/MIN", kCyan, kItemFont160);
    if (Int(data, U::kFuelFlow + 4) == 0) {
        ValueItem item;
        item.x = flowValue_.x;
        item.y = flowValue_.y;
        item.value = Float(data, U::kFuelFlow);
        item.status = 0;
        item.background = 0;
        item.flags = kItemFont160;
        context_->DrawValue(item);
    }
}

/*
 * Draws the bleed page: engine ducts and valves at the bottom, pressure and temperature boxes and
 * the cross-bleed line in the middle, packs and outlet arrows at the top. Initialise places the
 * symbols once and derives the connecting lines from their edges, so the ducts follow when a
 * symbol is moved. Update reads valve codes, flags and pressures from the raw data block by offset
 * and passes them to one method per group. Those methods choose colours and decide which ducts
 * appear, using the geometry that Initialise stored.
 */
#include "ecam/pages/DisplayBleed.h"

#include "display/CBaseDisplay.h"
#include "ecam/items/SdPageHelpers.h"
#include "ecam/pages/SdPageLayout.h"
#include "foundation/BlockAccess.h"
#include "foundation/ConfigControl.h"
#include "foundation/Units.h"

namespace {

const char* const kRevisionHeader = "%Z% DisplayBleed QN-P-0001-03-1526 DisplayBleed.h $Revision: 1.1 $";
const char* const kRevisionSource = "%Z% DisplayBleed QN-P-0001-03-1526 DisplayBleed.cpp $Revision: 1.2 $";

constexpr short kCentred213 = kItemCentre | kItemFont213;
constexpr short kCentred160 = kItemCentre | kItemFont160;

DisplayLine LineFrom(DisplayPoint a, DisplayPoint b)
{
    return {a.x, a.y, b.x, b.y};
}

} // namespace

DisplayBleed::DisplayBleed() = default;

DisplayBleed::~DisplayBleed() = default;

void DisplayBleed::RegisterRevisions()
{
    ReportRevisions(nullptr, {kRevisionHeader, kRevisionSource});
    title_.RegisterRevisions();
}

void DisplayBleed::Initialise(const SdPageInitRecord& record)
{
    place_.Keep(record);
    // Taken from the placement just kept; the text measurement below and the drawing helpers use
    // this copy.
    context_ = place_.Context();

    // Needed before the HP points below and again by InitEngineDuctLines, which puts the HP risers
    // at the same distance from the centre.
    hpHalfSpacing_ = kHpHalfSpacing;
    // The x values mirror about 400: 160 and 640 both lie 240 from it, and 260 and 540 both lie
    // 140 from it. A shift on one side needs the opposite shift on the other.
    ipPoints_[0] = PagePoint(record, 160, 660);
    hpPoints_[0] = PagePoint(record, 400 - hpHalfSpacing_, 660);
    hpPoints_[1] = PagePoint(record, 400 + hpHalfSpacing_, 660);
    ipPoints_[1] = PagePoint(record, 640, 660);
    numberPoints_[0] = PagePoint(record, 400 - 140, 550);
    numberPoints_[1] = PagePoint(record, 400 + 140, 550);

    // The order of these calls matters because later groups read the edges of earlier ones. The
    // cross-bleed lines, pack feeds and supply lines need the engine boxes, the last two also need
    // the pack valves, the APU line ends on the cross-bleed line, and the ram air line ends at the
    // outlet arrows.
    InitTitle(record);
    InitEngineValves(record);
    InitEngineBleedBoxes(record);
    InitCrossBleedValve(record);
    InitPackValves(record);
    InitEngineDuctLines(record);
    InitHpLines(record);
    InitApuValve(record);
    InitApuLine(record);
    InitPacks(record);
    InitPackLines(record);
    InitOutletArrows(record);
    InitGroundConnection(record);
    InitSupplyLines(record);
    InitRamAir(record);

    apuLabel_ = OffsetBy(apuValve_, BottomCentreOf(apuValve_), 0, 10);
    // One text height separates "ICE" from "ANTI" above it. Without a context the drop is 0 and
    // both labels get the same point.
    const int iceDrop = context_ ? context_->TextHeight(kFontLarge, "WING") : 0;
    antiLabels_[0] = PagePoint(record, 10, 300);
    antiLabels_[1] = PagePoint(record, 710, 300);
    for (int s = 0; s < kEngines; ++s) {
        iceLabels_[s] = {antiLabels_[s].x, antiLabels_[s].y + iceDrop};
    }
    // In each pair the second arrow sits 2 % lower and 2 % further out than the first: x goes from
    // 5 to 3 on side 0 and from 92 to 94 on side 1.
    antiIceArrows_[0][0].SetPosition(PagePlacement(record, 4, 2, 5, 46));
    antiIceArrows_[0][1].SetPosition(PagePlacement(record, 4, 2, 3, 48));
    antiIceArrows_[1][0].SetPosition(PagePlacement(record, 4, 2, 92, 46));
    antiIceArrows_[1][1].SetPosition(PagePlacement(record, 4, 2, 94, 48));
    for (int i = 0; i < 2; ++i) {
        antiIceArrows_[0][i].SetOrientation(4);
        antiIceArrows_[1][i].SetOrientation(6);
    }
}

// ---- Group layouts ----------------------------------------------------------

void DisplayBleed::InitTitle(const SdPageInitRecord& record)
{
    title_.SetPosition(PagePlacement(record, 100, 10, 0, 0));
}

void DisplayBleed::InitEngineValves(const SdPageInitRecord& record)
{
    // The pairs mirror about the page middle: a valve 6 % wide at 17 spans 17 to 23 and its
    // partner 77 to 83, while the HP valves span 25 to 31 and 69 to 75.
    bleedValves_[0].SetPosition(PagePlacement(record, 6, 6, 17, 65));
    bleedValves_[1].SetPosition(PagePlacement(record, 6, 6, 77, 65));
    hpValves_[0].SetPosition(PagePlacement(record, 6, 6, 25, 75));
    hpValves_[1].SetPosition(PagePlacement(record, 6, 6, 69, 75));
}

void DisplayBleed::InitEngineBleedBoxes(const SdPageInitRecord& record)
{
    boxes_[0].SetPosition(PagePlacement(record, 10, 10, 15, 50));
    boxes_[1].SetPosition(PagePlacement(record, 10, 10, 75, 50));
    SystemBoxSetup setup;
    setup.fontCode = kFontLarge;
    setup.valueColumn = 50.0;
    setup.unitColumn = 0.0;
    setup.title = "";
    setup.kind = 1;
    setup.unitColour = kCyan;
    // The box's own units are blanks; UpdateEngineBleedBox draws the unit texts beside the box, at
    // the label points set below.
    setup.units[0] = " ";
    setup.units[1] = " ";
    for (SystemBox& box : boxes_) {
        box.Setup(setup);
    }
    // Engine 1 has its units right of its box, engine 2 left of its box.
    psiLabels_[0] = OffsetBy(boxes_[0], RightCentreOf(boxes_[0]), 10, -30);
    celsiusLabels_[0] = OffsetBy(boxes_[0], RightCentreOf(boxes_[0]), 10, 10);
    psiLabels_[1] = OffsetBy(boxes_[1], LeftCentreOf(boxes_[1]), -50, -30);
    celsiusLabels_[1] = OffsetBy(boxes_[1], LeftCentreOf(boxes_[1]), -50, 10);
}

void DisplayBleed::InitCrossBleedValve(const SdPageInitRecord& record)
{
    crossBleedValve_.SetPosition(PagePlacement(record, 6, 6, 60, 43));
    const DisplayPoint l = LeftCentreOf(crossBleedValve_);
    const DisplayPoint r = RightCentreOf(crossBleedValve_);
    // Each side has two alternatives: a stub of 10 units next to the valve, and a full line at the
    // same height reaching the vertical centre line of that side's box. UpdateCrossBleed draws one
    // of them.
    crossStub_[0] = LineFrom(l, OffsetBy(crossBleedValve_, l, -10, 0));
    crossFull_[0] = LineFrom(l, {TopCentreOf(boxes_[0]).x, l.y});
    crossStub_[1] = LineFrom(r, OffsetBy(crossBleedValve_, r, 10, 0));
    crossFull_[1] = LineFrom(r, {TopCentreOf(boxes_[1]).x, r.y});
}

void DisplayBleed::InitPackValves(const SdPageInitRecord& record)
{
    packValves_[0].SetPosition(PagePlacement(record, 6, 6, 17, 32));
    packValves_[1].SetPosition(PagePlacement(record, 6, 6, 77, 32));
}

void DisplayBleed::InitEngineDuctLines(const SdPageInitRecord& record)
{
    for (int e = 0; e < kEngines; ++e) {
        EngineDucts& d = ducts_[e];
        const CDisplayValve& bleed = bleedValves_[e];
        const CDisplayValve& hp = hpValves_[e];
        const DisplayPoint bleedBottom = BottomCentreOf(bleed);
        const DisplayPoint bleedTop = TopCentreOf(bleed);
        // The HP valve's side towards its port and the side towards the bleed duct.
        const DisplayPoint hpPortSide = e == 0 ? RightCentreOf(hp) : LeftCentreOf(hp);
        const DisplayPoint hpDuctSide = e == 0 ? LeftCentreOf(hp) : RightCentreOf(hp);
        const double riserX = e == 0 ? 400 - hpHalfSpacing_ : 400 + hpHalfSpacing_;
        const DisplayPoint riserFoot = PagePoint(record, riserX, 650);
        // The corner of the HP duct: it takes x from the riser and y from the valve, so the riser
        // is exactly vertical and the feed exactly level.
        const DisplayPoint riserTop = {riserFoot.x, hpPortSide.y};

        d.ip.SetLine(PageLine(record, {bleedBottom.x, PagePoint(record, 0, 650).y}, bleedBottom, true));
        // This line is vertical because valve and box share a centre: 17 plus half of 6 and 15
        // plus half of 10 are both 20 %, and on the other side both are 80 %. Moving only one of
        // them would leave the line beside the box's centre.
        d.bleed.SetLine(PageLine(record, bleedTop, {bleedTop.x, BottomCentreOf(boxes_[e]).y}, true));
        d.hpRiser.SetLine(PageLine(record, riserFoot, riserTop, true));
        d.hpFeed.SetLine(PageLine(record, riserTop, hpPortSide, false));
        // Ends on the bleed valve's centre line at the height of the HP valve, which is below the
        // bleed valve.
        d.hpCrossover.SetLine(PageLine(record, hpDuctSide, {bleedTop.x, hpDuctSide.y}, false));
    }
}

void DisplayBleed::InitHpLines(const SdPageInitRecord& record)
{
    // Sets the packFeed lines, from the top of each engine box up to its pack valve, so boxes and
    // pack valves must already be placed.
    for (int e = 0; e < kEngines; ++e) {
        ducts_[e].packFeed.SetLine(
            PageLine(record, TopCentreOf(boxes_[e]), BottomCentreOf(packValves_[e]), true));
    }
}

void DisplayBleed::InitApuValve(const SdPageInitRecord& record)
{
    apuValve_.SetPosition(PagePlacement(record, 6, 6, 47, 60));
}

void DisplayBleed::InitApuLine(const SdPageInitRecord& record)
{
    const DisplayPoint top = TopCentreOf(apuValve_);
    // The upper end takes its height from the cross-bleed line, so the APU duct meets that line
    // wherever the cross-bleed valve is placed.
    apuLine_.SetLine(PageLine(record, top, {top.x, crossFull_[0].y2}, true));
}

void DisplayBleed::InitPacks(const SdPageInitRecord& record)
{
    packs_[0].SetPosition(PagePlacement(record, 16, 20, 12, 12));
    packs_[1].SetPosition(PagePlacement(record, 16, 20, 72, 12));
}

void DisplayBleed::InitPackLines(const SdPageInitRecord& record)
{
    // Only the heights are used from these two points; each x comes from the pack's centre.
    const int low = PagePoint(record, 0, 80).y;
    const int high = PagePoint(record, 0, 50).y;
    for (int p = 0; p < kEngines; ++p) {
        const int x = TopCentreOf(packs_[p]).x;
        packLines_[p].SetLine(PageLine(record, {x, low}, {x, high}, true));
    }
    // Joins the upper ends of the two pack lines, using the same centres and the same height.
    topLine_.SetLine(PageLine(record, {TopCentreOf(packs_[0]).x, high}, {TopCentreOf(packs_[1]).x, high}, false));
}

void DisplayBleed::InitOutletArrows(const SdPageInitRecord& record)
{
    // 20 %..80 % cut into four quarters, an arrow centred in each.
    for (int i = 0; i < kOutletArrows; ++i) {
        // A 3 % wide arrow starts 1.5 % left of its centre. The first quarter runs from 20 to 35
        // with its centre at 27.5, which gives 26; the next ones start at 41, 56 and 71.
        outletArrows_[i].SetPosition(PagePlacement(record, 3, 3, 26 + 15 * i, 3));
        outletArrows_[i].SetOrientation(0);
    }
}

void DisplayBleed::InitGroundConnection(const SdPageInitRecord& record)
{
    // The top edge at 46 % matches the centre height of the cross-bleed valve, which is 43 plus
    // half of 6, so the triangle hangs from the cross-bleed line.
    groundTriangle_.SetPosition(PagePlacement(record, 3, 3, 40, 43 + 3));
    groundTriangle_.SetOrientation(0);
    groundLabel_ = OffsetBy(groundTriangle_, BottomCentreOf(groundTriangle_), 0, 10);
}

void DisplayBleed::InitSupplyLines(const SdPageInitRecord& record)
{
    for (int s = 0; s < kEngines; ++s) {
        const DisplayPoint from = BottomCentreOf(packValves_[s]);
        // Covers the same stretch as packFeed but is drawn on a different condition: Update tests
        // the side's duct pressure, while packFeed depends on the bleed valve code.
        supplyLines_[s].SetLine(PageLine(record, from, {from.x, TopCentreOf(boxes_[s]).y}, true));
    }
}

void DisplayBleed::InitRamAir(const SdPageInitRecord& record)
{
    // 50 minus half the width gives 47, which centres the valve on the page.
    ramAirValve_.SetPosition(PagePlacement(record, 6, 6, 50 - 6.0 / 2, 14));
    const DisplayPoint top = TopCentreOf(ramAirValve_);
    // The outlet arrows share one height, so the first serves for all of them.
    ramAirLine_.SetLine(PageLine(record, top, {top.x, BottomCentreOf(outletArrows_[0]).y}, true));
    ramAirLabel_ = OffsetBy(ramAirValve_, BottomCentreOf(ramAirValve_), 0, 10);
}

// ---- Drawing ----------------------------------------------------------------

void DisplayBleed::Update()
{
    const SdDataBlock* data = place_.Data();
    // Without data or a context nothing is drawn, not even the title, so the group methods below
    // can assume both.
    if (data == nullptr || context_ == nullptr) {
        return;
    }
    const SdDataBlock& d = *data;
    using F = SdBleedFields;
    const bool normal1 = ReadAt<unsigned char>(d.raw, F::kEngine1Normal) != 0;
    const bool normal2 = ReadAt<unsigned char>(d.raw, F::kEngine2Normal) != 0;
    const int bleed1 = ReadAt<int>(d.raw, F::kEngine1BleedValve);
    const int bleed2 = ReadAt<int>(d.raw, F::kEngine2BleedValve);
    const int hp1 = ReadAt<int>(d.raw, F::kEngine1HpValve);
    const int hp2 = ReadAt<int>(d.raw, F::kEngine2HpValve);
    const auto engine1 = ReadAt<SdEngineBleedRecord>(d.raw, F::kEngine1Bleed);
    const auto engine2 = ReadAt<SdEngineBleedRecord>(d.raw, F::kEngine2Bleed);

    title_.DrawTitle("BLEED", true);
    UpdateEngineValves(0, normal1, bleed1, hp1);
    UpdateEngineValves(1, normal2, bleed2, hp2);
    UpdateEngineDuctLines(0, normal1, bleed1, hp1);
    UpdateEngineDuctLines(1, normal2, bleed2, hp2);
    DrawEngineNumbers(normal1, normal2);
    UpdateEngineBleedBox(0, engine1);
    UpdateEngineBleedBox(1, engine2);
    UpdatePacks(d);
    UpdatePackValves(d);
    UpdatePackLines(d);
    UpdateOutletArrows(d);
    UpdateApuBleed(ReadAt<unsigned char>(d.raw, F::kApuShown) != 0, ReadAt<int>(d.raw, F::kApuValve));
    DrawGroundConnection(ReadAt<unsigned char>(d.raw, F::kGroundShown) != 0);
    UpdateCrossBleed(d);
    UpdateAntiIce(0, ReadAt<unsigned char>(d.raw, F::kAntiIce1Shown) != 0, engine1);
    UpdateAntiIce(1, ReadAt<unsigned char>(d.raw, F::kAntiIce2Shown) != 0, engine2);
    UpdateRamAir(ReadAt<int>(d.raw, F::kRamAirValve));
    // Comes after the engine ducts because it lies over packFeed. The pressure must be strictly
    // above the limit; at the limit itself this line is left out.
    if (ReadAt<float>(d.raw, F::kSide1DuctPressure) > kFlowPressure) {
        supplyLines_[0].Draw(kGreen);
    }
    if (ReadAt<float>(d.raw, F::kSide2DuctPressure) > kFlowPressure) {
        supplyLines_[1].Draw(kGreen);
    }
}

void DisplayBleed::DrawText(DisplayPoint at, const char* text, COLORREF colour, short flags)
{
    if (context_ == nullptr) {
        return;
    }
    context_->DrawTextItem({at.x, at.y, text, kBlack, colour, flags});
}

void DisplayBleed::DrawSegment(const DisplayLine& line, COLORREF colour)
{
    if (context_ != nullptr) {
        context_->DrawLine(line, 1, colour);
    }
}

void DisplayBleed::UpdateEngineValves(int engine, bool normal, int bleedValveCode, int hpValveCode)
{
    if (!Valid(engine)) {
        return;
    }
    // The valve codes count only for a normal engine. Otherwise both symbols get a fixed draw
    // state, whatever the codes say.
    if (normal) {
        bleedValves_[engine].SetValveState(bleedValveCode);
        hpValves_[engine].SetValveState(hpValveCode);
    } else {
        // Both across their ducts: the bleed valve sits in a vertical duct,
        // the HP valve in a horizontal one.
        bleedValves_[engine].SetDrawState(4);
        hpValves_[engine].SetDrawState(3);
    }
}

void DisplayBleed::UpdateEngineDuctLines(int engine, bool normal, int bleedValveCode, int hpValveCode)
{
    if (!Valid(engine)) {
        return;
    }
    EngineDucts& d = ducts_[engine];
    const COLORREF colour = GreenOrAmber(normal);
    d.ip.Draw(colour);
    // The ducts beyond the bleed valve appear only for code 1. An engine that is not normal still
    // gets them with that code, in the abnormal colour.
    if (bleedValveCode == 1) {
        d.bleed.Draw(colour);
        d.packFeed.Draw(colour);
    }
    d.hpRiser.Draw(colour);
    d.hpFeed.Draw(colour);
    // Stricter than the bleed test above: the crossover also needs a normal engine, so it is left
    // out in the abnormal case even with code 3.
    if (hpValveCode == 3 && normal) {
        d.hpCrossover.Draw(colour);
    }
}

void DisplayBleed::DrawEngineNumbers(bool engine1Normal, bool engine2Normal)
{
    DrawText(ipPoints_[0], "IP", kWhite, kCentred213);
    DrawText(hpPoints_[0], "HP", kWhite, kCentred213);
    DrawText(ipPoints_[1], "IP", kWhite, kCentred213);
    DrawText(hpPoints_[1], "HP", kWhite, kCentred213);
    // Only the engine numbers react to the flags; the "IP" and "HP" port labels stay white.
    DrawText(numberPoints_[0], "1", engine1Normal ? kWhite : kAmber, kCentred213);
    DrawText(numberPoints_[1], "2", engine2Normal ? kWhite : kAmber, kCentred213);
}

SystemBoxValues DisplayBleed::EngineBleedValues(const SdEngineBleedRecord& record)
{
    SystemBoxValues values;
    // The record holds pascals and the box shows psi: 300,000 Pa becomes about 43.5. Each row
    // takes its colour from its own flag, so pressure and temperature can differ.
    values.rows[0] = {static_cast<double>(record.pressure) * kPsiPerPascal, GreenOrAmber(record.pressureNormal != 0)};
    values.rows[1] = {static_cast<double>(record.temperature), GreenOrAmber(record.temperatureNormal != 0)};
    return values;
}

void DisplayBleed::UpdateEngineBleedBox(int engine, SdEngineBleedRecord record)
{
    if (!Valid(engine)) {
        return;
    }
    const SystemBoxValues values = EngineBleedValues(record);
    boxes_[engine].DrawValues(kWhite, &values);
    DrawText(psiLabels_[engine], "PSI", kCyan, kItemFont213);
    DrawText(celsiusLabels_[engine], "&", kCyan, kItemFont213);
}

void DisplayBleed::UpdatePacks(const SdDataBlock& data)
{
    packs_[0].Update(ReadAt<PackValues>(data.raw, SdBleedFields::kPack1));
    packs_[1].Update(ReadAt<PackValues>(data.raw, SdBleedFields::kPack2));
}

void DisplayBleed::UpdatePackValves(const SdDataBlock& data)
{
    UpdatePackValve(0, ReadAt<int>(data.raw, SdBleedFields::kPack1Valve));
    UpdatePackValve(1, ReadAt<int>(data.raw, SdBleedFields::kPack2Valve));
}

void DisplayBleed::UpdatePackValve(int pack, int code)
{
    if (!Valid(pack)) {
        return;
    }
    // The default for every code other than 1 and 2, 0 included, so an unknown code shows amber
    // instead of passing for open or closed.
    int state = 5; // diagonal, amber
    if (code == 2) {
        state = 4; // across, amber
    } else if (code == 1) {
        state = 0; // in line, green
    }
    packValves_[pack].SetDrawState(state);
}

void DisplayBleed::UpdatePackLines(const SdDataBlock& data)
{
    using F = SdBleedFields;
    // The flow sits at a fixed offset inside each pack's record, hence the sum of the two offsets.
    // A flow equal to the limit already counts as enough.
    packLines_[0].Draw(GreenOrAmber(ReadAt<float>(data.raw, F::kPack1 + F::kPackFlow) >= kPackFlowShown));
    packLines_[1].Draw(GreenOrAmber(ReadAt<float>(data.raw, F::kPack2 + F::kPackFlow) >= kPackFlowShown));
    topLine_.Draw(GreenOrAmber(ReadAt<float>(data.raw, F::kOutletPressure) >= kFlowPressure));
}

void DisplayBleed::UpdateOutletArrows(const SdDataBlock& data)
{
    // The same test as for topLine_, so the arrows and the line they stand on change colour
    // together.
    const COLORREF colour = GreenOrAmber(ReadAt<float>(data.raw, SdBleedFields::kOutletPressure) >= kFlowPressure);
    for (SystemTriangle& arrow : outletArrows_) {
        arrow.Draw(colour);
    }
}

void DisplayBleed::UpdateApuBleed(bool shown, int apuValveCode)
{
    // The flag hides the whole group, valve symbol included. When shown, the duct up to the
    // cross-bleed line appears only for valve code 1.
    if (!shown) {
        return;
    }
    DrawText(apuLabel_, "APU", kWhite, kCentred160);
    apuValve_.SetValveState(apuValveCode);
    if (apuValveCode == 1) {
        apuLine_.Draw(kGreen);
    }
}

void DisplayBleed::DrawGroundConnection(bool shown)
{
    if (!shown) {
        return;
    }
    DrawText(groundLabel_, "GND", kWhite, kCentred160);
    groundTriangle_.Draw(kWhite);
}

void DisplayBleed::UpdateGroundConnection(bool connected, bool shown)
{
    if (!shown) {
        return;
    }
    const COLORREF colour = connected ? kGreen : kWhite;
    DrawText(groundLabel_, "GND", colour, kCentred160);
    groundTriangle_.Draw(colour);
}

void DisplayBleed::UpdateCrossBleed(const SdDataBlock& data)
{
    using F = SdBleedFields;
    const int code = ReadAt<int>(data.raw, F::kCrossBleedValve);
    // Code 10 is handled here by setting the draw state directly; other codes go through the
    // valve's own mapping.
    if (code == 10) {
        crossBleedValve_.SetDrawState(5);
    } else {
        crossBleedValve_.SetValveState(code);
    }
    // Air can reach the cross line through the cross-bleed valve (code 3) or from the APU valve
    // (code 1). The APU code counts here even when the APU group is hidden.
    const bool flowing = code == 3 || ReadAt<int>(data.raw, F::kApuValve) == 1;
    const float pressures[kEngines] = {ReadAt<float>(data.raw, F::kSide1DuctPressure),
                                       ReadAt<float>(data.raw, F::kSide2DuctPressure)};
    for (int s = 0; s < kEngines; ++s) {
        // Each side is decided alone: with flow and pressure above the limit on side 0 only, that
        // side gets the full line and the other the stub. Without flow both are stubs.
        DrawSegment(flowing && pressures[s] > kFlowPressure ? crossFull_[s] : crossStub_[s], kGreen);
    }
}

void DisplayBleed::UpdateAntiIce(int side, bool shown, const SdEngineBleedRecord& record)
{
    if (!shown || !Valid(side)) {
        return;
    }
    DrawText(antiLabels_[side], "ANTI", kWhite, kItemFont160);
    DrawText(iceLabels_[side], "ICE", kWhite, kItemFont160);
    // The arrows reuse the pressure flag of the engine on the same side, so they agree with the
    // pressure colour in that engine's box; the labels stay white.
    const COLORREF colour = GreenOrAmber(record.pressureNormal != 0);
    for (SystemTriangle& arrow : antiIceArrows_[side]) {
        arrow.Draw(colour);
    }
}

void DisplayBleed::UpdateRamAir(int ramAirValveCode)
{
    DrawText(ramAirLabel_, "RAM AIR", kWhite, kCentred160);
    ramAirValve_.SetValveState(ramAirValveCode);
    // The label and valve have no show flag and appear on every update; only the duct up to the
    // outlet arrows depends on the code.
    if (ramAirValveCode == 1) {
        ramAirLine_.Draw(kGreen);
    }
}

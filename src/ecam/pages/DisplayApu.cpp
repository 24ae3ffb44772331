/*
 * Places and draws the APU page. Initialise keeps the page record in placement_ and positions the
 * items through it; Update then reads the current values through the same placement_ and hands
 * them to the gauges, bleed symbol, generator box and texts. The alternative style flag is
 * consulted during Update to choose between gauge forms, while the layout is the same for both
 * styles.
 */
#include "ecam/pages/DisplayApu.h"

#include "display/CBaseDisplay.h"
#include "foundation/ConfigControl.h"
#include "shm/SdDataBlock.h"

#include <iterator>

namespace {

const char* const kRevisionHeader = "%Z% DisplayApu QN-P-0001-03-1519 DisplayApu.h $Revision: 1.1 $";
const char* const kRevisionSource = "%Z% DisplayApu QN-P-0001-03-1519 DisplayApu.cpp $Revision: 1.1 $";

using F = SdApuFields;

struct TextPlace {
    double x;
    double y;
    const char* text; // null: the degree-C mark, drawn by the box itself
    int font;
};

// Every box 10 x 10 %, in the order of DisplayApu::Text; the cautions stand
// 10, 20 and 30 below the duct.
constexpr TextPlace kTexts[] = {
    {50, 45, "N", kFontLarge},
    {50, 50, "%", kFontSmall},
    {50, 60, "EGT", kFontLarge},
    {50, 65, nullptr, kFontSmall},
    {75, 45, "FUEL LO PR", kFontLarge},
    {75, 55, "FLAP OPEN", kFontLarge},
    {75, 65, "LOW OIL LEVEL", kFontLarge},
    {50, 10, "AVAIL", kFontLarge},
};

COLORREF NormalColour(bool normal)
{
    return normal ? kGreen : kAmber;
}

} // namespace

DisplayApu::DisplayApu() = default;

DisplayApu::~DisplayApu() = default;

void DisplayApu::RegisterRevisions()
{
    ReportRevisions(nullptr, {kRevisionSource, kRevisionHeader});
    title_.RegisterRevisions();
    generator_.RegisterRevisions();
    n1_.RegisterRevisions();
    egt_.RegisterRevisions();
    bleed_.RegisterRevisions();
    egtA320_.RegisterRevisions();
}

void DisplayApu::Initialise(const SdPageInitRecord& record)
{
    // Comes first because the Place and Line calls below work from the kept record.
    placement_.Keep(record);
    const SdPagePlacement& p = placement_;
    p.Place(title_, 100, 10, 46, 0);
    p.Place(n1_, 22, 22, 19, 40);
    p.Place(egt_, 22, 22, 19, 62);
    // Shares the box of egt_; Update draws one of the two, depending on the style.
    p.Place(egtA320_, 22, 22, 19, 62);
    p.Place(bleed_, 20, 25, 75, 8);
    p.Place(generator_, 18, 18, 10, 10);
    generator_.Setup("APU GEN");
    // The three lines meet at (3, 35) and (97, 35) and form a bar with both ends turned down to
    // 40, so moving a corner means changing two lines.
    ducts_[0].SetLinePercent(p.Line(true, 3, 40, 3, 35));
    ducts_[1].SetLinePercent(p.Line(false, 3, 35, 97, 35));
    ducts_[2].SetLinePercent(p.Line(true, 97, 40, 97, 35));
    // Row i of the table belongs to enum value i. The check catches a differing count but not a
    // differing order, so a new text must take the same position in both.
    static_assert(std::size(kTexts) == kTextCount);
    for (int i = 0; i < kTextCount; ++i) {
        p.Place(texts_[i], 10, 10, kTexts[i].x, kTexts[i].y);
        if (kTexts[i].text) {
            texts_[i].SetText(kTexts[i].text, kTexts[i].font);
        } else {
            // A row without text gets only its font size; Update draws that box with DrawCircledC.
            texts_[i].SetFontSize(kTexts[i].font);
        }
    }
    p.Place(arrow_, 4, 3, 17, 5);
    arrow_.SetOrientation(0);
}

DisplayApu& DisplayApu::SetAltBleedStyle()
{
    // Nothing here clears the flag again. Update reads it on each pass, so the call works before
    // or after Initialise.
    altStyle_ = true;
    return *this;
}

void DisplayApu::Update()
{
    const SdPagePlacement& p = placement_;
    if (p.Context() == nullptr) {
        return;
    }
    title_.DrawTitle("APU", true);
    for (SystemLine& duct : ducts_) {
        duct.Draw(kWhite);
    }

    const SdValueStatus n1 = p.Pair(F::kN1);
    const ApuN1Values n1Values{n1.value, n1.status};
    if (altStyle_) {
        n1_.UpdateA320(n1Values);
    } else {
        n1_.Update(n1Values);
    }

    const SdValueStatus egt = p.Pair(F::kEgt);
    const ApuEgtValues egtValues{egt.value, egt.status, p.Read<float>(F::kEgtLimit), p.Read<int>(F::kEgtSpare)};
    if (altStyle_) {
        egtA320_.Update(egtValues);
    } else {
        egt_.Update(egtValues);
    }

    const SdValueStatus bleed = p.Pair(F::kBleedPressure);
    if (altStyle_) {
        // Unlike the EGT gauge, the bleed symbol is one object with two update methods, so both
        // styles share its placement.
        bleed_.UpdateWithStatus(p.Flag(F::kBleedValveOpen), bleed.value, bleed.status);
    } else {
        bleed_.Update(p.Flag(F::kBleedValveOpen), bleed.value, bleed.status);
    }

    // Both flags must be set for the arrow; the generator's active flag plays no part here.
    if (p.Flag(F::kGenSwitchedOn) && p.Flag(F::kGenOnLine)) {
        arrow_.Draw(kGreen);
    }
    DrawGenerator();

    texts_[kN1Label].DrawText("N1", kWhite);
    texts_[kN1Unit].Draw(kCyan);
    texts_[kEgtLabel].Draw(kWhite);
    texts_[kEgtUnit].DrawCircledC(kCyan);

    if (p.Flag(F::kLowOilLevel)) {
        texts_[kLowOil].Draw(kAmber);
    }
    if (p.Flag(F::kFuelLowPressure)) {
        texts_[kFuelLoPr].Draw(kAmber);
    }
    if (p.Flag(F::kFlapOpen)) {
        texts_[kFlapOpen].Draw(kGreen);
    }
    // N1 alone decides, whatever its status.
    if (n1.value > kAvailN1) {
        // The comparison is strict: 95.0 shows nothing, 95.1 shows the text.
        texts_[kAvail].Draw(kGreen);
    }
}

void DisplayApu::DrawGenerator()
{
    const SdPagePlacement& p = placement_;
    const bool active = p.Flag(F::kGenActive);
    const bool onLine = p.Flag(F::kGenOnLine);
    const SdFlagValue load = p.FlagAndValue(F::kGenLoad);
    const SdFlagValue volts = p.FlagAndValue(F::kGenVoltage);
    const SdFlagValue hertz = p.FlagAndValue(F::kGenFrequency);

    GeneratorRecord record;
    // Each row takes its colour from its own flag, so one abnormal reading turns amber without
    // affecting the other two.
    record.values.rows[0] = {static_cast<double>(load.value), NormalColour(load.normal)};
    record.values.rows[1] = {static_cast<double>(volts.value), NormalColour(volts.normal)};
    record.values.rows[2] = {static_cast<double>(hertz.value), NormalColour(hertz.normal)};
    record.frameColour = kWhite;
    record.titleColour = active ? (onLine ? kGreen : kAmber) : kWhite;

    // The order of the tests matters. Active but switched off shows the off form, even with the
    // on-line flag set. Active and switched on shows the values, with a green title when on line
    // and an amber one otherwise. Inactive but on line still shows the values under a white title,
    // and inactive and off line leaves just the title.
    if (active && !p.Flag(F::kGenSwitchedOn)) {
        generator_.DrawOff();
    } else if (active) {
        generator_.Update(record);
    } else if (onLine) {
        generator_.Update(record);
        generator_.DrawTitle(kWhite);
    } else {
        generator_.DrawTitle(kWhite);
    }
}

/*
 * Draws the A320 air conditioning page on top of the base page's outline. Initialise lets the base
 * lay out its zones, then hangs the hot-air valve, ducts and cargo groups on positions taken from
 * items already placed. Update reads the host's block, derives one hot-air colour and passes it to
 * the ducts, texts and cargo groups, while DrawZone picks it up through hotAir_. Initialise must
 * therefore run before Update, and hotAir_ must be set before the zones are drawn.
 */
#include "ecam/a320/A320_Cond.h"

#include "display/CBaseDisplay.h"
#include "display/PixelMath.h"
#include "ecam/items/SdPageHelpers.h"
#include "foundation/ConfigControl.h"
#include "foundation/TextFunctions.h"
#include "shm/SdA320CondFields.h"

#include <cstring>

namespace {

const char* const kRevisionClass = "%Z% QN-P-0023 QN-P-0023-1000 A320_Cond.cpp $Revision: 1.1 $";
const char* const kRevisionHeader = "%Z% QN-P-0001-02 QN-P-0023-01-1002 A320_Cond.h $Revision: 1.1 $";
const char* const kRevisionInit = "%Z% QN-P-0023 QN-P-0023-1000 A320_CondInit.cpp $Revision: 1.2 $";
const char* const kRevisionUpdate = "%Z% QN-P-0023 QN-P-0023-1000 A320_CondUpdate.cpp $Revision: 1.1 $";

using C = SdA320CondFields;

constexpr int kHotAirNormalCode = 3;
constexpr int kZoneCount = 3;
// Comes to 35.5 and is shared by the base layout, the hot-air valve and the HOT and AIR texts, so
// they move together.
constexpr double kZoneRowY = 20.0 + 15.5;
constexpr double kCargoY = 68.0;

} // namespace

A320_Cond::A320_Cond() = default;
A320_Cond::~A320_Cond() = default;

void A320_Cond::RegisterRevisions()
{
    ReportRevisionString(kRevisionClass);
    ReportRevisionString(kRevisionHeader);
    ReportRevisionString(kRevisionInit);
    ReportRevisionString(kRevisionUpdate);
}

// Translates the host's code to a valve drawing state: 3 gives 1, 4 gives 3, and an unexpected
// code falls to 5.
int A320_Cond::HotAirValveState(int code)
{
    switch (code) {
    case 3: return 1;
    case 4: return 3;
    default: return 5;
    }
}

// Differs from the hot-air mapping in code 4, which gives state 0 here and 3 there, so the two
// cannot be merged.
int A320_Cond::AftDuctValveState(int code)
{
    switch (code) {
    case 3: return 1;
    case 4: return 0;
    default: return 5;
    }
}

void A320_Cond::PlaceLine(SystemLine& line, DisplayPoint from, DisplayPoint to, bool vertical)
{
    line.SetLine(place_.PixelLine(from, to, vertical));
}

void A320_Cond::Initialise(const SdPageInitRecord& record)
{
    // The base reads its layout values in Initialise.
    SetLayout({5.0, 20.0, 5.0, kZoneRowY});
    // Has to come before the ducts below, which start from the bottom of the base's first zone
    // item.
    DisplayCond::Initialise(record);
    const SdPagePlacement& p = place_;

    p.Place(hotAirValve_, 6, 6, 80 - 6, kZoneRowY + 7);
    p.Place(aftDuctValve_, 6, 6, 55, 80);

    const DisplayPoint zone = BottomCentreOf(zones_[0]);
    const DisplayPoint valveLeft = LeftCentreOf(hotAirValve_);
    // Takes its x from the zone and its y from the valve, so the duct runs level into the valve's
    // left side.
    PlaceLine(hotAirDucts_[0], {zone.x, valveLeft.y}, valveLeft, false);
    // The branch leaves half way along the horizontal duct: with the zone at x 100 and the valve
    // at 300 it stands at 200.
    branchPoint_ = {zone.x + (valveLeft.x - zone.x) / 2,
                    SaturatingAdd(valveLeft.y, hotAirValve_.ScaleLength(300))};
    PlaceLine(hotAirDucts_[1], {branchPoint_.x, valveLeft.y}, branchPoint_, true);

    const SdTextFormat centred = {1, 1, 0, 0};
    p.Place(modeText_, 5, 5, 42 - 5, 12);
    modeText_.SetText("ALTN MODE", centred);
    p.Place(hot_, 5, 5, 85, kZoneRowY + 6);
    hot_.SetText("HOT", centred);
    p.Place(air_, 5, 5, 85, kZoneRowY + 10);
    air_.SetText("AIR", centred);
    p.Place(fans_[0], 5, 5, 28, 20 - 3);
    p.Place(fans_[1], 5, 5, 70, 20 - 3);
    for (SdText& fan : fans_) {
        fan.SetText("FAN", centred);
    }

    // The cargo ducts start at branchPoint_, so both groups are set up after it is known.
    InitCargo(cargo_[0], 23, "FWD");
    InitCargo(cargo_[1], 65, "AFT");

    tempPoint_ = {SaturatingAdd(p.Left(), hotAirValve_.ScaleLength(550)),
                  SaturatingAdd(p.Top(), hotAirValve_.ScaleLength(20))};
}

// Places the indicator first and derives the compartment frame, ducts and temperature points from
// it, so moving x shifts the whole group. The duct runs level from the shared branch point to the
// indicator's x, then vertically to its bottom centre.
void A320_Cond::InitCargo(CargoGroup& group, double x, const char* label)
{
    const SdPagePlacement& p = place_;
    p.Place(group.indicator, 8, 10, x, kCargoY);
    group.indicator.HideTemperature().ShowHot().ShowCold();
    const DisplayPoint b = BottomCentreOf(group.indicator);
    auto u = [&group](int n) { return group.indicator.ScaleLength(n); };
    // The frame is centred on the indicator, 200 units wide and 70 high (208 - 138), and ends 138
    // units above the indicator's bottom.
    group.compartment = {b.x - u(100), b.y - u(208), b.x + u(100), b.y - u(138)};
    PlaceLine(group.horizontal, branchPoint_, {b.x, branchPoint_.y}, false);
    PlaceLine(group.vertical, {b.x, branchPoint_.y}, b, true);
    p.Place(group.lower, 5, 5, x + 1.5, kCargoY - 5);
    p.Place(group.upper, 5, 5, x + 14, kCargoY - 14.5);
    const DisplayPoint lowerTop = TopCentreOf(group.lower);
    group.ductTemperature = {lowerTop.x - u(15), lowerTop.y - u(35)};
    p.Place(group.label, 0, 0, x - 4, kCargoY - 14);
    group.label.SetText(label, {1, 0, 0, 0});
    const DisplayPoint right = RightCentreOf(group.label);
    group.compartmentTemperature = {right.x + u(100), right.y - u(2)};
}

// Zone numbers outside 0 to 2 are ignored, which keeps both the item index and the block offsets
// in range.
void A320_Cond::DrawZone(int zone)
{
    if (zone < 0 || zone >= kZoneCount) {
        return;
    }
    const std::size_t z = static_cast<std::size_t>(zone);
    // The zone items are used two apart: zone 2 updates zones_[4] and reads its values two strides
    // past the first zone's.
    zones_[2 * zone].Update(place_.Read<float>(C::kDuctTemperature + C::kDuctStride * z),
                            place_.Read<float>(C::kTrimValve + C::kTrimStride * z), hotAir_ ? kGreen : kAmber);
}

void A320_Cond::DrawValue(DisplayPoint at, float value, int status)
{
    ValueItem item;
    item.x = at.x;
    item.y = at.y;
    item.value = value;
    item.status = status;
    item.background = kBlack;
    item.flags = 0;
    item.lineColour = kWhite;
    place_.Context()->DrawValue(item);
}

// The field offsets are relative to record, the start of one compartment's data, so the same code
// serves forward and aft.
void A320_Cond::DrawCargo(CargoGroup& group, std::size_t record, COLORREF hotAirColour)
{
    place_.Context()->DrawRectOutline(group.compartment, group.indicator.GetThinPenWidth(), kWhite);
    group.horizontal.Draw(hotAirColour);
    group.vertical.Draw(hotAirColour);
    group.indicator.Update(place_.Read<float>(record + C::kCargoDuctTemperature),
                           place_.Read<float>(record + C::kCargoTrimValve), hotAirColour);
    group.lower.SetValveState(place_.Read<int>(record + C::kCargoLowerValve));
    group.upper.SetValveState(place_.Read<int>(record + C::kCargoUpperValve));
    // An abnormal flag turns into status 4 and a clear one into 0; the compartment temperature
    // further down has no such flag and is drawn with 0.
    DrawValue(group.ductTemperature, place_.Read<float>(record + C::kCargoDuctTemperature),
              place_.Flag(record + C::kCargoDuctTemperatureAbnormal) ? 4 : 0);
    DrawValue(group.compartmentTemperature, place_.Read<float>(record + C::kCargoTemperature), 0);
    group.label.Draw(kWhite);
}

void A320_Cond::Update()
{
    const SdDataBlock* data = place_.Data();
    if (context_ == nullptr || data == nullptr) {
        return;
    }
    // Kept in a member because DrawZone receives only a zone number. A code other than 3 counts as
    // not normal and turns the hot-air parts amber.
    hotAir_ = place_.Read<int>(C::kHotAirValve) == kHotAirNormalCode;
    const COLORREF hotAirColour = hotAir_ ? kGreen : kAmber;

    Title().DrawTitle("COND", true);
    DrawOutline(*data);
    for (SystemLine& duct : hotAirDucts_) {
        duct.Draw(hotAirColour);
    }
    hotAirValve_.SetDrawState(HotAirValveState(place_.Read<int>(C::kHotAirValve)));
    hot_.Draw(hotAirColour);
    air_.Draw(hotAirColour);
    // The flag reports a normal fan, so the amber text appears when it is clear.
    if (!place_.Flag(C::kFan1Normal)) {
        fans_[0].Draw(kAmber);
    }
    if (!place_.Flag(C::kFan2Normal)) {
        fans_[1].Draw(kAmber);
    }

    // The host's text, bounded by its field: an unterminated one stops there.
    std::memset(shownMode_, 0, sizeof shownMode_);
    std::memcpy(shownMode_, data->raw + C::kModeText, C::kModeTextSize);
    // An empty host text draws nothing. The wording set in Initialise is not used as a fallback
    // here.
    if (shownMode_[0] != '\0') {
        modeText_.DrawText(shownMode_, kItemFont213, kWhite);
    }

    context_->DrawTextItem({tempPoint_.x, tempPoint_.y, "TEMP : ", kBlack, kWhite, kItemFont213, kWhite});
    const char* unit = place_.Flag(C::kCelsius) ? "&" : "|";
    context_->DrawTextItem({SaturatingAdd(tempPoint_.x, hotAirValve_.ScaleLength(110)), tempPoint_.y, unit, kBlack,
                            kCyan, kItemFont213, kWhite});

    if (place_.Flag(C::kForwardCargoShown)) {
        DrawCargo(cargo_[0], C::kForwardCargo, hotAirColour);
    }
    // The aft duct valve belongs to this group and is left out together with it when the host
    // hides the compartment.
    if (place_.Flag(C::kAftCargoShown)) {
        DrawCargo(cargo_[1], C::kAftCargo, hotAirColour);
        aftDuctValve_.SetDrawState(AftDuctValveState(place_.Read<int>(C::kAftDuctValve)));
    }
}

/*
 * Builds the A320 cruise page from a shared cruise page object, the engine base class and the
 * cabin texts added here. Initialise moves parts of the shared page aside, initialises it, then
 * places this page's own items. Update draws titles, fuel used, oil and vibrations, then the cabin
 * values, delta-P, landing elevation and zone temperatures. Some parts are handed the whole data
 * block and read it themselves, while the others get values this page has read from its own
 * offsets.
 */
#include "ecam/a320/A320_Crz.h"

#include "display/CBaseDisplay.h"
#include "foundation/ConfigControl.h"
#include "foundation/Units.h"
#include "shm/SdA320CruiseFields.h"

namespace {

const char* const kRevisionClass = "%Z% A320_Crz QN-P-0023 A320_Crz.cpp $Revision: 1.1 $";
const char* const kRevisionHeader = "%Z% A320_Crz QN-P-0023 A320_Crz.h $Revision: 1.1 $";
const char* const kRevisionInit = "%Z% A320_Crz QN-P-0023 A320_Crz.cpp $Revision: 1.2 $";
const char* const kRevisionUpdate = "%Z% A320_Crz QN-P-0023 A320_CrzUpdate.cpp $Revision: 1.2 $";

using C = SdA320CruiseFields;

constexpr double kCabinLabelX = 65.0;
constexpr double kCabinValueX = 61.0;
constexpr double kVsRowY = 61.0;
constexpr double kAltRowY = 75.0;
constexpr double kDeltaPSymbolX = 34.75;
constexpr double kDeltaPTextX = 38.75;
constexpr double kDeltaPValueX = 40.75;
constexpr double kVsGaugeX = 55.0;
constexpr double kVsArrowY = 79.0;

} // namespace

A320_Crz::A320_Crz() = default;
A320_Crz::~A320_Crz() = default;

void A320_Crz::RegisterRevisions()
{
    ReportRevisionString(kRevisionClass);
    ReportRevisionString(kRevisionHeader);
    ReportRevisionString(kRevisionInit);
    ReportRevisionString(kRevisionUpdate);
}

void A320_Crz::Initialise(const SdPageInitRecord& record)
{
    // The record is kept first because the context and the placements below come from place_.
    place_.Keep(record);
    context_ = place_.Context();
    const SdPagePlacement& p = place_;
    p.Place(divider_, 5, 30, 63, 10);
    DisplayPoint top;
    DisplayPoint bottom;
    // The divider item serves as a measure: the line drawn in Update joins the middle of its top
    // edge to the middle of its bottom edge.
    divider_.GetTopCentre(top);
    divider_.GetBottomCentre(bottom);
    dividerLine_ = {top.x, top.y, bottom.x, bottom.y};

    // This page's cabin texts stand where the A330 page has its delta-P unit
    // and its V/S gauge and arrow: those move clear of them.
    CruiseLayout layout = cruise_.GetLayout();
    // Starting from the present layout changes these five positions and leaves the others as they
    // were. The result is handed back before the shared page is initialised.
    layout.deltaPSymbolX = kDeltaPSymbolX;
    layout.deltaPTextX = kDeltaPTextX;
    layout.deltaPValueX = kDeltaPValueX;
    layout.vsGaugeX = kVsGaugeX;
    layout.vsArrowY = kVsArrowY;
    cruise_.SetLayout(layout);
    cruise_.Initialise(record);
    cruise_.InitTitle(record);
    // Placed after the shared page's own set-up, so these title positions are the last ones given.
    p.Place(cruise_.EngTitle(), 80, 10, 5, 5);
    p.Place(cruise_.AirTitle(), 80, 10, 5, 40);

    // Left-hand positions for engine 1 and engine 2, used for both the fuel and the oil row; the
    // centre labels sit between them.
    const double x[2] = {2, 43};
    for (int n = 0; n < 2; ++n) {
        p.Place(fuelUsed_[n], 15, 8, x[n], 15);
        p.Place(oil_[n], 15, 14, x[n], 31);
        oil_[n].SetFormat({1, 1, 1, 1});
    }
    p.Place(centreLabels_[0], 30, 10, 16, 11);
    centreLabels_[0].SetText("F.USED", "KG");
    centreLabels_[0].SetBox();
    p.Place(centreLabels_[1], 30, 10, 16, 25);
    centreLabels_[1].SetText("OIL", "QT");
    centreLabels_[1].SetBox();

    // Called by its qualified name so that the base version runs and not this method again.
    CA320SdEng::Initialise(record);

    const SdTextFormat label = {1, 0, 0, 0};
    const SdTextFormat unit = {0, 0, 0, 0};
    p.Place(cabinVsLabel_, 10, 10, kCabinLabelX, 54);
    cabinVsLabel_.SetText("CAB V/S", label);
    p.Place(cabinVsUnit_, 10, 10, 83, 55);
    cabinVsUnit_.SetText("FT/MIN", unit);
    p.Place(cabinVsValue_, 20, 10, kCabinValueX, kVsRowY);
    p.Place(cabinAltLabel_, 20, 10, kCabinLabelX, 70);
    cabinAltLabel_.SetText("CAB ALT", label);
    p.Place(cabinAltUnit_, 20, 10, 83, 71);
    cabinAltUnit_.SetText("FT", unit);
    p.Place(cabinAltValue_, 20, 10, kCabinValueX, kAltRowY);
}

// Does nothing until there is both a context and a data block, so calling it early draws no
// partial page.
void A320_Crz::Update()
{
    const SdDataBlock* data = place_.Data();
    if (context_ == nullptr || data == nullptr) {
        return;
    }
    cruise_.PageTitle().DrawTitle("CRUISE", true);
    cruise_.AirTitle().DrawTitle("AIR", true);
    cruise_.EngTitle().DrawTitle("ENG", true);
    context_->DrawLine(dividerLine_, cruise_.EngTitle().GetThickPenWidth(), kWhite);
    // This page's block names no unit: its fuel used is in the host's fuel unit.
    centreLabels_[0].SetText("F.USED", place_.FuelInPounds() ? "LBS" : "KG");
    for (CCenterDash& label : centreLabels_) {
        label.Draw();
    }
    const std::size_t fuelUsed[2] = {C::kFuelUsed1, C::kFuelUsed2};
    const std::size_t oil[2] = {C::kOil1, C::kOil2};
    for (int n = 0; n < 2; ++n) {
        // Value and status are read together as a pair, so the status passed to the draw belongs
        // to that value.
        const SdValueStatus used = place_.Pair(fuelUsed[n]);
        fuelUsed_[n].Draw(used.value, used.status);
    }
    for (int n = 0; n < 2; ++n) {
        const SdValueStatus q = place_.Pair(oil[n]);
        oil_[n].Draw(q.value, q.status);
    }
    DrawVibrations(C::kVibrationGroup);
    cruise_.UpdateCabinVs(*data);
    DrawCabin();
    cruise_.UpdateDeltaP(*data);
    cruise_.UpdateLdgElev(*data);

    CabinZoneValues zones;
    // Three temperatures go to slots 0, 1 and 3 with status 0. Slot 2 is not filled here and keeps
    // what CabinZoneValues starts with.
    zones.pairs[0] = {place_.Read<float>(C::kCockpitTemperature), 0};
    zones.pairs[1] = {place_.Read<float>(C::kForwardTemperature), 0};
    zones.pairs[3] = {place_.Read<float>(C::kAftTemperature), 0};
    cruise_.Fuselage().UpdateA320(zones);
}

// Labels and units are drawn in any case; a status of kValueNotDrawn leaves out just the number
// beside them.
void A320_Crz::DrawCabin()
{
    cabinVsLabel_.Draw(kWhite);
    cabinVsUnit_.Draw(kCyan);
    const SdValueStatus vs = place_.Pair(C::kCabinVs);
    if (vs.status != C::kValueNotDrawn) {
        // The host's value is in metres per second and is scaled for display: 2.5 m/s shows as
        // about 492 ft/min.
        cabinVsValue_.DrawScaled(vs.value, vs.status, kFeetPerMinutePerMetrePerSecond);
    }
    cabinAltLabel_.Draw(kWhite);
    cabinAltUnit_.Draw(kCyan);
    const SdValueStatus alt = place_.Pair(C::kCabinAltitude);
    if (alt.status != C::kValueNotDrawn) {
        // Scaled from metres in the same way: 2000 m gives about 6562 ft.
        cabinAltValue_.DrawScaled(alt.value, alt.status, kFeetPerMetre);
    }
}

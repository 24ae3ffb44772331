// The fuel lines of the fuel pages: fuel and time pairs, the route reserve,
// fuel on board, the alternate plus final sum and a waypoint's EFOB. Fuel is
// kept in kg and shown in thousands of the display unit.
#include "fmgs/mcdu/base/CMcduBasePage.h"
#include "fmgs/mcdu/base/McduPageRecords.h"

#include "foundation/TextFunctions.h"

#include <cmath>
#include <cstring>

namespace {

// Thousands of the display unit; a non-finite value shows as 0.
double Shown(double kg)
{
    // 65200 kg with a factor of 1 gives 65.2. The check comes after the scaling, so a factor that
    // is not finite is caught as well.
    const double value = kg / 1000.0 * CMcduBasePage::GetWeightUnitFactor();
    return std::isfinite(value) ? value : 0.0;
}

}  // namespace

void CMcduBasePage::ShowFuelTimePair(std::uint8_t colour, int row, const fmgs::FuelTimeRecord& record)
{
    char text[kMcduTextSize];
    // Zero or less counts as no fuel and gives dashes. NaN fails this comparison and is shown as
    // 0.0 through Shown. Fuel and time are judged separately, so one can be dashes while the other
    // is a number.
    if (record.fuel <= 0.0)
        SafeStrCopy(text, "---.-", sizeof text);
    else
        SafeFormat(text, sizeof text, "% 5.1f", Shown(record.fuel));
    // The fuel is large when it was entered and small when computed. The time carries its own flag
    // for the same purpose.
    SendText(MakeMcduText(text, row, 0, colour, record.fuelEntered != 0));
    // A missing time changes colour as well as text, while the fuel beside it keeps the colour of
    // the caller.
    if (record.time < 1) {
        SendText(MakeMcduText("/----", row, 6, kMcduTitlePrompt, record.timeEntered != 0));
        return;
    }
    SafeFormat(text, sizeof text, "/%04d", record.time);
    SendText(MakeMcduText(text, row, 6, colour, record.timeEntered != 0));
}

void CMcduBasePage::ShowAlternateFuelTime(int row)
{
    if (fmcBlock != nullptr)
        ShowFuelTimePair(kMcduEntry, row, fmcBlock->alternateFuel);
}

void CMcduBasePage::ShowFinalFuelTime(int row)
{
    if (fmcBlock != nullptr)
        ShowFuelTimePair(kMcduEntry, row, fmcBlock->finalFuel);
}

void CMcduBasePage::ShowExtraFuelTime(int row)
{
    // The extra fuel takes the colour of computed data, whereas the alternate and final pairs
    // above take the colour of entries.
    if (fmcBlock != nullptr)
        ShowFuelTimePair(kMcduComputedData, row, fmcBlock->extraFuel);
}

void CMcduBasePage::FormatFuelTime(int row)
{
    if (fmcBlock == nullptr)
        return;
    const double fuel = fmcBlock->routeReserveFuel;
    // A percentage that is not finite becomes 0 and is then shown as missing.
    const double percent = std::isfinite(fmcBlock->routeReservePercent) ? fmcBlock->routeReservePercent : 0.0;
    char text[kMcduTextSize];
    // Either half can be missing, hence four forms of one layout with the slash at column 5. 1200
    // kg and 5 percent with a factor of 1 give "  1.2/5.0".
    if (fuel <= 0.0 && percent <= 0.0)
        SafeStrCopy(text, "---.-/-.-", sizeof text);
    else if (fuel <= 0.0)
        SafeFormat(text, sizeof text, "---.-/%3.1f", percent);
    else if (percent <= 0.0)
        SafeFormat(text, sizeof text, "%5.1f/-.-", Shown(fuel));
    else
        SafeFormat(text, sizeof text, "%5.1f/%3.1f", Shown(fuel), percent);
    SendText(MakeMcduText(text, row, 0, kMcduEntry, true));
}

void CMcduBasePage::ShowFuelAndTime(const char* text, int row, int column)
{
    if (fmcBlock == nullptr)
        return;
    const double fob = Shown(fmcBlock->fuelOnBoard);
    char fuel[kMcduTextSize];
    // Up to 0.1 of the display unit counts as no fuel reading and is shown as dashes.
    if (fob <= 0.1)
        SafeStrCopy(fuel, "-----", sizeof fuel);
    else
        SafeFormat(fuel, sizeof fuel, "% 5.1f", fob);
    // 100 or more takes six places: the quantity ends against the "/".
    const int width = static_cast<int>(std::strlen(fuel));
    SendText(MakeMcduText(fuel, row, column + 5 - width, kMcduComputedData, true));
    SendText(MakeMcduText("/", row, column + 5, kMcduTitlePrompt, true));
    SendText(MakeMcduText(text, row, column + 6, kMcduComputedData, true));
}

void CMcduBasePage::ShowFuelSum(int row)
{
    if (fmcBlock == nullptr)
        return;
    char text[kMcduTextSize];
    // The two quantities are added in kg and scaled once, so the sum is rounded a single time. A
    // part that is zero simply adds nothing; the sum has no dashes of its own.
    SafeFormat(text, sizeof text, "% 5.1f", Shown(fmcBlock->alternateFuel.fuel + fmcBlock->finalFuel.fuel));
    SendText(MakeMcduText(text, row, 19, kMcduComputedData, false));
}

void CMcduBasePage::ShowWaypointEfob(int row, int column, bool labelLine, const waypoint& record)
{
    double efob = 0.0;
    // Without a stored EFOB for this id the field is not sent at all, unlike a temporary waypoint,
    // which gets dashes.
    if (routeManager == nullptr || !routeManager->GetEfobById(record.uniqueId, efob))
        return;
    if (IsPseudoWaypoint(record))
        return;
    const bool temporary = IsTemporaryWaypoint(record);
    std::uint8_t colour = kMcduComputedData;
    // Slot 1 and a secondary plan outrank the temporary colour. The text is chosen apart from the
    // colour, so a temporary waypoint shows dashes in either case.
    if (record.slotId == 1 || secondaryPlan != 0)
        colour = kMcduTitlePrompt;
    else if (temporary)
        colour = kMcduMandatory;
    char text[kMcduTextSize];
    if (temporary) {
        SafeStrCopy(text, "---.-", sizeof text);
    } else {
        double shown = Shown(efob);
        // Held within 0 to 999.9 so that the number fits its five places. Shown has already
        // removed NaN and infinities.
        shown = shown < 0.0 ? 0.0 : (shown > 999.9 ? 999.9 : shown);
        // Left-aligned in five places: 7.3 keeps its decimal and 12.8 becomes 12. The padding
        // makes both texts cover the same columns.
        if (shown <= 9.9)
            SafeFormat(text, sizeof text, "%-5.1f", shown);
        else
            SafeFormat(text, sizeof text, "%-5d", static_cast<int>(shown));
    }
    SendText(MakeMcduText(text, row, column, colour, false, labelLine));
}

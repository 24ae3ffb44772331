/*
 * Keeps the plan's managers and turns the reserve, alternate and final fuel entries into calls on
 * the performance manager.
 */
#include "fmgs/mcdu/pages/FuelEntryPage.h"

#include "fmgs/perf/CPerformanceManager.h"

CFuelEntryPage::CFuelEntryPage(const char* cppRevisionText, const char* hRevisionText)
    : CMcduBasePage(cppRevisionText, hRevisionText)
{
}

// Only the pointers are stored, so the managers must outlive their use here or be replaced by
// another call.
void CFuelEntryPage::SetPlanManagers(CRouteManager* routeManagerOfPlan, CPerformanceManager* perfManagerOfPlan)
{
    route = routeManagerOfPlan;
    perf = perfManagerOfPlan;
}

void CFuelEntryPage::Write(const char* text, int row, int column, std::uint8_t colour, bool font, bool labelLine)
{
    SendText(MakeMcduText(text, row, column, colour, font, labelLine));
}

// True means that the key belongs to this method, not that the entry was accepted: a refused text
// or a missing manager also returns true.
bool CFuelEntryPage::DoReserveEntry(int key, const char* text)
{
    double value = 0.0;
    switch (key) {
    case 3:
        // The leading slash is passed on separately because the number alone does not tell which
        // form was typed.
        if (ReadRouteReserveEntry(text, value) && perf != nullptr)
            perf->SetRouteReserve(value, StartsWithSlash(text));
        return true;
    case 4:
        if (IsClearEntry(text)) {
            if (perf != nullptr)
                perf->ClearAlternateFuel();
        } else if (ReadFuelValue(text, value) && perf != nullptr) {
            // The reader keeps the display unit.
            perf->SetAlternateFuel(ToInternalWeight(value));
        }
        return true;
    case 5:
        if (ReadFuelOrTime(text, value) && perf != nullptr)
            perf->SetFinalFuel(value, StartsWithSlash(text));
        return true;
    default:
        return false;
    }
}

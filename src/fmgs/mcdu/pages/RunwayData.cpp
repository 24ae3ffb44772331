/*
 * Looks up one runway from a combined airport and runway entry and draws its stored data. LookUp
 * splits the entry, finds the record through FindRunway and copies the values into the plan record
 * behind fmcBlock; ShowPageData draws from those copies rather than from the runway manager. The
 * entry's valid flag ties the two together: LookUp clears it when the search fails, and
 * ShowPageData then stops after the entry line.
 */
#include "fmgs/mcdu/pages/RunwayData.h"

#include "foundation/ShownValue.h"
#include "foundation/TextFunctions.h"
#include "foundation/Units.h"
#include "fmgs/mcdu/pages/NavDataLines.h"

#include <cstring>

namespace {

const char* const kRevisionSource = "%Z% QN-P-00001-02 QN-P-0001-02-7036:01 RunwayData.cpp $Revision: 1.1 $";
const char* const kRevisionHeader = "%Z% QN-P-00001-02 QN-P-0001-02-7036:02 RunwayData.h $Revision: 1.1 $";

// Entry 2r is the label line of row r and entry 2r + 1 its data line, so LENGTH at index 6 heads
// the data sent to row 3. Index 4 is blank because ShowPageData adds LAT/LONG only for a valid
// entry.
const char kFrame[12][kMcduTextSize] = {
    " IDENT         LS IDENT ", "                        ", "                        ", "                        ",
    "                        ", "                        ", " LENGTH                 ", "                        ",
    " ELEV                   ", "                        ", " CRS                    ", "                        ",
};

constexpr int kAirportIdentLength = 4;
constexpr int kRunwayPartLength = 3;

}  // namespace

CRunwayDataPage::CRunwayDataPage() : CNavDataPage(kRevisionSource, kRevisionHeader, "RUNWAY", kFrame) {}

CRunwayDataPage::~CRunwayDataPage() = default;

void CRunwayDataPage::InitialisePage()
{
    CNavDataPage::InitialisePage();
    runwayIndex = -1;
}

int CRunwayDataPage::FindRunway(const char* airportPart, const char* runwayPart) const
{
    const int count = runwayManager->GetCount();
    for (int n = 0; n < count; ++n) {
        RunwayRecord record{};
        if (!runwayManager->GetRunway(n, &record))
            continue;
        // The record fields need not end in a zero, so each is copied into a zeroed buffer one
        // byte longer before strstr reads it.
        char airport[sizeof record.airport + 1] = {};
        char designator[sizeof record.runway + 1] = {};
        std::memcpy(airport, record.airport, sizeof record.airport);
        std::memcpy(designator, record.runway, sizeof record.runway);
        // strstr finds an empty part in any string, so "LFBO" without a designator gives the first
        // runway of that airport.
        if (std::strstr(airport, airportPart) != nullptr && std::strstr(designator, runwayPart) != nullptr)
            return n;
    }
    return -1;
}

void CRunwayDataPage::LookUp()
{
    McduTextField& entry = fmcBlock->runwayIdentEntry;
    if (entry.valid == 0 || runwayManager == nullptr)
        return;
    char text[kMcduTextSize + 1] = {};
    nav_data_pages::EntryText(entry, text);
    char airportPart[kAirportIdentLength + 1] = {};
    char runwayPart[kRunwayPartLength + 1] = {};
    // "LFBO14L" splits into "LFBO" and "14L". The text buffer is zero-filled, so a shorter entry
    // still leaves airportPart terminated.
    std::memcpy(airportPart, text, kAirportIdentLength);
    if (std::strlen(text) > kAirportIdentLength)
        SafeStrCopy(runwayPart, text + kAirportIdentLength, sizeof runwayPart);
    runwayIndex = FindRunway(airportPart, runwayPart);
    RunwayRecord record{};
    if (runwayIndex < 0 || !runwayManager->GetRunway(runwayIndex, &record)) {
        runwayIndex = -1;
        ShowMessage("NOT IN DATA BASE");
        // Without this the page would go on showing the values of the last runway found, which
        // stay in the plan record.
        entry.valid = 0;
        return;
    }
    fmcBlock->runwayDataLength = record.length * kFeetPerMetre;
    fmcBlock->runwayDataCourse = record.course;
    fmcBlock->runwayDataPosition[0] = record.latitude;
    fmcBlock->runwayDataPosition[1] = record.longitude;
    // Clears what is left of a longer previous ident before the new one is copied in.
    std::memset(fmcBlock->runwayDataIlsIdent, 0, sizeof fmcBlock->runwayDataIlsIdent);
    std::memcpy(fmcBlock->runwayDataIlsIdent, record.ilsIdent, sizeof record.ilsIdent);
}

void CRunwayDataPage::ShowPageData()
{
    McduTextField& entry = fmcBlock->runwayIdentEntry;
    nav_data_pages::ShowEntryLine(*this, entry, "@@@@");
    if (entry.valid == 0)
        return;
    const RoutePageInterface& f = *fmcBlock;
    SendText(MakeMcduText("LAT/LONG", 2, 5, kMcduTitlePrompt, false, true));
    char text[kMcduTextSize + 1] = {};
    SafeStrCopy(text, f.runwayDataIlsIdent, sizeof f.runwayDataIlsIdent);
    SendText(MakeMcduText(text, 0, 19, kMcduComputedData));
    nav_data_pages::ShowPosition(*this, 2, f.runwayDataPosition[0], f.runwayDataPosition[1]);
    SafeFormat(text, sizeof text, "%d ft", SaturateToInt(f.runwayDataLength));
    SendText(MakeMcduText(text, 3, 0, kMcduComputedData));
    SendText(MakeMcduText("----", 4, 0, kMcduComputedData));
    SafeFormat(text, sizeof text, "% 4d ", SaturateToInt(f.runwayDataCourse));
    SendText(MakeMcduText(text, 5, 0, kMcduComputedData));
}

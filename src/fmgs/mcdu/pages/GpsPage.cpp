/*
 * Shows a GPS monitor display for two receivers, fed from one set of values. Position, altitude
 * and time come from the FMS inputs in fmcBlock, track and ground speed from the first IRS record.
 * Each frame sends the title and labels, formats the values once, writes them into both halves of
 * the screen and then handles the key.
 */
#include "fmgs/mcdu/pages/GpsPage.h"

#include "foundation/ShownValue.h"
#include "foundation/TextFunctions.h"
#include "foundation/Units.h"
#include "fmgs/mcdu/pages/SensorRecords.h"

#include <cmath>
#include <cstring>

namespace {

const char* const kRevisionSource = "%Z% QN-P-00001-02 QN-P-0001-02-7036:01 GpsPage.cpp $Revision: 1.2 $";
const char* const kRevisionHeader = "%Z% QN-P-00001-02 QN-P-0001-02-7036:02 GpsPage.h $Revision: 1.1 $";

const std::int32_t kEntryKinds[6][2] = {};

const char kFrame[12][kMcduTextSize] = {
    "GPS1 POSITION           ", "                        ", "TTRK       UTC        GS", "                        ",
    "MERIT  GPS ALT  MODE/SAT", "                        ", "GPS2 POSITION           ", "                        ",
    "TTRK       UTC        GS", "                        ", "MERIT  GPS ALT  MODE/SAT", "                        ",
};

}  // namespace

CGpsPage::CGpsPage() : CMcduBasePage(kRevisionSource, kRevisionHeader)
{
    std::memcpy(lskKind, kEntryKinds, sizeof lskKind);
}

CGpsPage::~CGpsPage() = default;

void CGpsPage::InitialisePage()
{
    // With the targets and page ids zeroed, no line select key is given a field to fill or a page
    // to open.
    std::memset(lskTarget, 0, sizeof lskTarget);
    std::memset(nextPageId, 0, sizeof nextPageId);
    pageInitialised = 1;
}

int CGpsPage::Update(int key, const char* scratchpadText, int id)
{
    if (fmcBlock == nullptr)
        return id;
    if (pageInitialised == 0)
        InitialisePage();
    SendText(McduTitleRecord{"GPS MONITOR", kMcduTitlePrompt});
    SendTwelveLines(kFrame, kMcduTitlePrompt);
    ShowPageData();
    SetScratchPad(scratchpadText);
    int result = id;
    // A key is passed on only after a frame without one, so holding it does not repeat its action.
    if (keyReleased != 0)
        result = ProcessKeyEvent(key, lskTarget, nextPageId, id);
    keyReleased = key == 0 ? 1 : 0;
    return result;
}

void CGpsPage::ShowPageData()
{
    const RoutePageInterface& f = *fmcBlock;
    const FmsIrsFullRecord irs1 = sensor_pages::ReadIrsRecord(f, 0);
    char position[kMcduTextSize + 1] = {};
    sensor_pages::FormatPosition(position, sizeof position, f.fmsInputs.presentLatitude,
                                 f.fmsInputs.presentLongitude);
    char track[kMcduTextSize + 1] = {};
    // Three digits with leading zeros, so a track of 7 degrees shows as "007".
    SafeFormat(track, sizeof track, "%03d", sensor_pages::WholeDegrees360(irs1.trueTrack));
    char speed[kMcduTextSize + 1] = {};
    // Left-aligned in three places: 70 m/s is about 136 kt and fills columns 21 to 23, while 95 kt
    // is padded with a blank.
    SafeFormat(speed, sizeof speed, "%-3d", SaturateToInt(irs1.groundSpeed * kKnotsPerMetrePerSecond));
    char altitude[kMcduTextSize + 1] = {};
    // A host value beyond any altitude is held to six digits.
    const double feet = std::fmin(std::fmax(static_cast<double>(f.fmsInputs.altitude) * kFeetPerMetre, -99999.0), 999999.0);
    SafeFormat(altitude, sizeof altitude, "%6.0f", std::isnan(feet) ? 0.0 : feet);
    // Eight characters of hh:mm:ss and the closing zero.
    char clock[9] = {};
    SafeStrCopy(clock, FormatTimeHh_mm_ss(f.fmsInputs.timeOfDay), sizeof clock);
    // Both receivers show the same inputs.
    for (int first : {0, 3}) {
        SendText(MakeMcduText(position, first, 0, kMcduComputedData, false));
        SendText(MakeMcduText(track, first + 1, 0, kMcduComputedData, false));
        SendText(MakeMcduText(clock, first + 1, 8, kMcduComputedData, false));
        SendText(MakeMcduText(speed, first + 1, 21, kMcduComputedData, false));
        // This text and "NAV/7" below are constants, so they stay the same whatever the inputs
        // say.
        SendText(MakeMcduText("100M", first + 2, 0, kMcduComputedData, false));
        SendText(MakeMcduText(altitude, first + 2, 8, kMcduComputedData, false));
        SendText(MakeMcduText("NAV/7", first + 2, 16, kMcduComputedData, false));
    }
}

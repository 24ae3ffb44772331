/*
 * Lays out the fuel prediction page and maps its line-select keys to the entry methods of the base
 * class. ShowPageData rebuilds the frame's values first, then draws a short form when the plan has
 * no destination, or the full set of predictions when it has one. The alternate's ident, time and
 * fuel are added only when an alternate exists. Weight fields are placed by their printed width,
 * so that they end against the slash before the centre of gravity.
 */
#include "fmgs/mcdu/pages/A320FuelPred.h"

#include "fmgs/perf/CPerformanceManager.h"
#include "fmgs/route/CRouteManager.h"
#include "fmgs/route/CWayPoint.h"
#include "foundation/TextFunctions.h"

#include <cstring>

namespace {

const char* const kRevisionSource = "%Z% QN-P-00001-02 QN-P-0001-02-7038:01 A320FuelPred.cpp $Revision: 1.1 $";
const char* const kRevisionHeader = "%Z% QN-P-00001-02 QN-P-0001-02-7038:02 FuelPred.h $Revision: 1.1 $";

constexpr int kNoAlternate = 1;

// Places a weight field takes as the base page prints it: "% 5.1f" of the
// weight in the display unit while the ZFW is valid, else the boxes. A
// weight of 100 or more takes six, so the field is placed to end against
// the "/" that follows it.
int ShownWeightWidth(const RoutePageInterface& f, double tonnes, double unitFactor)
{
    if (f.zfwEntry.valid == 0)
        return 5;
    char text[kMcduTextSize];
    // The space flag keeps a place for the sign, so 62.3 fills five places and 137.4 fills six.
    SafeFormat(text, sizeof text, "% 5.1f", tonnes * unitFactor);
    return static_cast<int>(std::strlen(text));
}

constexpr char kFixedLines[12][kMcduTextSize] = {
    " AT      TIME       EFOB", "                        ",
    "                        ", "                        ",
    "RTE RSV/%      ZFW/ZFWCG", "                        ",
    "ALTN /TIME     FOB      ", "                        ",
    "FINAL/TIME     GW / CG  ", "                        ",
    "EXTRA/TIME  MIN DEST FOB", "                        ",
};

}  // namespace

CA320FuelPredPage::CA320FuelPredPage() : CFuelPredPage(kRevisionSource, kRevisionHeader) {}

void CA320FuelPredPage::ShowLabels()
{
    SendTwelveLines(kFixedLines, kMcduTitlePrompt);
}

void CA320FuelPredPage::ShowGroundData()
{
    ShowGroundLines();
}

void CA320FuelPredPage::HandleKey(int key, const char* text)
{
    switch (key) {
    // The key is passed on because the three reserve rows share one method, which needs it to tell
    // them apart.
    case 3:
    case 4:
    case 5:
        DoReserveEntry(key, text);
        break;
    case 10:
        DoFuelOnBoardEntry(text);
        break;
    case 11:
        DoGrossWeightEntry(text);
        break;
    default:
        break;
    }
}

void CA320FuelPredPage::ShowPageData()
{
    if (fmcBlock == nullptr)
        return;
    RebuildFrameValues();
    // This test must come before the destination waypoint is used, since its pointer is followed
    // below without a check of its own.
    if (!HasDestination()) {
        ShowGroundLines();
        ShowFuelAndTime(fuelSourceText, 0, 13);
        ShowGrossWeightField(2, 0, kMcduEntry);
        return;
    }
    destinationEta = route->GetDestinationWaypoint()->GetEta();
    ShowDestinationIdent();
    ShowDestinationTime();
    ShowEfob(0, 19, false);
    ShowFuelAndTime(fuelSourceText, 3, 13);
    ShowGwCgField(4, 18, kMcduComputedData);
    // The weights block is divided by 1000 to give the tonnes ShownWeightWidth takes; ShowZfwPair
    // passes the ZFW entry as it stands.
    const double grossWeight = fmcBlock->weightsBlock.grossWeight / 1000.0;
    ShowGrossWeightField(4, 18 - ShownWeightWidth(*fmcBlock, grossWeight, GetWeightUnitFactor()), kMcduComputedData);
    ShowFinalFuelTime(4);
    ShowExtraFuelTime(5);
    FormatFuelTime(2);
    ShowZfwPair();
    ShowAlternateFuelTime(3);
    if (fmcBlock->alternateState != kNoAlternate) {
        ShowAlternateIdent();
        ShowAlternateTime();
        ShowEfob(1, 19, true);
        ShowFuelSum(5);
    }
}

void CA320FuelPredPage::ShowZfwPair()
{
    ShowZfwCgField(2, 19);
    // With the slash at column 18, a five-place weight starts at column 13 and a six-place one at
    // 12, so both end at 17.
    ShowZfwField(2, 18 - ShownWeightWidth(*fmcBlock, fmcBlock->zfwEntry.value, GetWeightUnitFactor()));
    Write("/", 2, 18, kMcduTitlePrompt, true);
}

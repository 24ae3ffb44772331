/*
 * Shows the aircraft and engine types with two navigation database periods, and lets a key swap
 * those periods. The first Update picks the active and second period from the simulation date;
 * later frames only draw the shown pair, so a swap is not undone by a new choice. Update draws
 * before it handles the key, which means a swap appears on the next frame. Drawing also has an
 * effect outside the display, as ShowValidity writes the active period into the plan record.
 */
#include "fmgs/mcdu/pages/TopPage.h"

#include "fmgs/route/CRouteManager.h"
#include "foundation/BlockAccess.h"
#include "foundation/Limit.h"
#include "foundation/TextFunctions.h"
#include "fmgs/mcdu/fpln/McduLineText.h"
#include "fmgs/mcdu/pages/McduFixedLines.h"
#include "shm/GenericSimLayout.h"

#include <cstring>
#include <ctime>

namespace {

const char* const kRevisionSource = "%Z% QN-P-00001-02 QN-P-0001-02-7038:01 TopPage.cpp $Revision: 1.3 $";
const char* const kRevisionHeader = "%Z% QN-P-00001-02 QN-P-0001-02-7038:02 TopPage.h $Revision: 1.1 $";

constexpr std::int32_t kEntryKinds[6][2] = {};

constexpr const char* kPeriodTexts[CTopPage::kPeriods] = {"01JAN-03MAR", "04MAR-08JUN", "09JUN-15AUG", "16AUG-01NOV",
                                                      "02NOV-31DEC"};

constexpr char kFixedLines[12][kMcduTextSize] = {
    " ENG", "", " ACTIVE NAV DATA BASE", "", " SECOND NAV DATA BASE", "", "                 STORED", "", "", "",
    "PERF FACTOR     SOFTWARE", "",
};

constexpr int kSwapKey = 3;
constexpr int kStatusKey = 12;
constexpr int kPreflight = 1;

}  // namespace

CTopPage::CTopPage() : CMcduBasePage(kRevisionSource, kRevisionHeader)
{
    std::memcpy(lskKind, kEntryKinds, sizeof lskKind);
    keyReleased = 1;
}

void CTopPage::SetPlanManagers(CRouteManager* routeOfPlan, CPerformanceManager*)
{
    route = routeOfPlan;
}

const char* CTopPage::AircraftTypeText(int fit)
{
    switch (fit) {
    case 5: return "A340-200";
    case 6: return "A340-100";
    case 7: return "A330-100";
    case 8: return "A330-200";
    case 9: return "A330-300";
    case 10:
    case 13: return "A320-100";
    case 11: return "A321-200";
    case 12: return "A319-200";
    default: return "XXX-XXX";
    }
}

const char* CTopPage::EngineTypeText(int engine)
{
    switch (engine) {
    case 0: return "TRENT-721";
    case 2: return "PW4164";
    case 4: return "V2500";
    case 5: return "CFM-56B";
    case 6: return "PW6100";
    default: return "CF6-80E1";
    }
}

const char* CTopPage::PeriodText(int index)
{
    // An index outside the table is held to its ends: -1 reads entry 0 and 7 reads entry 4.
    return kPeriodTexts[LimitInt(0, index, kPeriods - 1)];
}

void CTopPage::ChooseValidityPeriods()
{
    // These values stand for 1 January and remain when there is no shared memory or the date
    // cannot be converted, giving periods 0 and 1.
    int month = 0;
    int day = 1;
    if (sharedMemory != nullptr) {
        // The host date is a 32-bit count of seconds, widened here because localtime_r takes a
        // time_t. The result is in the machine's local time zone.
        const std::time_t date = ReadAt<std::int32_t>(sharedMemory->raw, kGsSimulationDate);
        std::tm local{};
        if (localtime_r(&date, &local) != nullptr) {
            month = local.tm_mon;
            day = local.tm_mday;
        }
    }
    int active = 0;
    int second = 1;
    // tm_mon counts from 0, so case 5 is June. On 20 June the active period is 2 and the second is
    // 3.
    switch (month) {
    case 0:
    case 1: active = 0; second = 1; break;
    case 2: active = day < 3 ? 0 : 1; second = active + 1; break;
    case 3:
    case 4: active = 1; second = 2; break;
    case 5: active = day < 4 ? 1 : 2; second = active + 1; break;
    case 6: active = 2; second = 3; break;
    case 7: active = day < 15 ? 2 : 3; second = active + 1; break;
    case 8:
    case 9:
    case 10: active = 3; second = 4; break;
    // December is the only month left for this branch. The last period is followed by the first,
    // so second wraps to 0.
    default: active = 4; second = 0; break;
    }
    // Both index the table of five periods.
    activeIndex = LimitInt(0, active, kPeriods - 1);
    secondIndex = second < 0 || second > kPeriods - 1 ? 0 : second;
    // The shown pair is separate from the chosen one; SwapDataBases exchanges only the shown
    // indices.
    shownActive = activeIndex;
    shownSecond = secondIndex;
}

void CTopPage::SwapDataBases()
{
    const std::int32_t active = shownActive;
    shownActive = shownSecond;
    shownSecond = active;
    // The shown periods change places even without a route manager; the request goes out only when
    // there is one.
    if (route != nullptr)
        route->RequestDataBaseSwap();
}

void CTopPage::ShowValidity()
{
    SendText(MakeMcduText(PeriodText(shownActive), 1, 1, kMcduEntry));
    char second[kMcduTextSize];
    SafeFormat(second, sizeof second, "%c%s", '{', PeriodText(shownSecond));
    SendText(MakeMcduText(second, 2, 0, kMcduEntry, false));
    // Written on each frame, so the record's cycle text follows a swap as soon as the page is next
    // drawn.
    if (fmcBlock != nullptr)
        SafeStrCopy(fmcBlock->navDatabaseCycle, PeriodText(shownActive), sizeof fmcBlock->navDatabaseCycle);
}

void CTopPage::ShowPageData()
{
    // Without shared memory the -1 falls to the default engine text.
    const int engine = sharedMemory != nullptr ? ReadAt<std::int32_t>(sharedMemory->raw, kGsEngineOption) : -1;
    SendText(MakeMcduText(EngineTypeText(engine), 0, 0, kMcduComputedData));
    if (route != nullptr) {
        char ident[kMcduTextSize];
        // Cutting the ident to the line width keeps the start column below from going negative;
        // the text ends at the right edge.
        SafeStrCopy(ident, route->GetNavDataBaseIdent(), mcdu_pages::kLineColumns + 1);
        const int length = static_cast<int>(std::strlen(ident));
        SendText(MakeMcduText(ident, 1, mcdu_pages::kLineColumns - length, kMcduComputedData));
    }
    SendText(MakeMcduText("-0.5", 5, 1, kMcduEntry, false));
    if (fmcBlock != nullptr && fmcBlock->fmsInputs.phaseOfFlight == kPreflight) {
        SendText(MakeMcduText("STATUS/XLOAD", 5, 11, kMcduComputedData));
        SendText(MakeMcduText(">", 5, 23, kMcduTitlePrompt));
    }
    ShowValidity();
}

int CTopPage::Update(int key, const char* scratchpadText, int pageId)
{
    // Shared memory has to be bound before the first frame, since the date is not read again by
    // later ones.
    if (initialised == 0) {
        ChooseValidityPeriods();
        initialised = 1;
    }
    mcdu_pages::SendTitle(*this, AircraftTypeText(GetFitCode()));
    mcdu_pages::SendFixedLines(*this, kFixedLines);
    ShowPageData();
    UpdateData();
    SetScratchPad(scratchpadText);

    int result = pageId;
    // Acts once per press. Without the latch a held swap key would exchange the databases on each
    // frame.
    if (keyReleased != 0) {
        if (key == kSwapKey)
            SwapDataBases();
        else if (key == kStatusKey)
            result = McduPageId::kStatus;
    }
    keyReleased = key == 0 ? 1 : 0;
    return result;
}

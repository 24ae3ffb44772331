// The page dispatcher, the page table and the page-set operations of the
// MCDU manager.
//
// The page operations beyond Update and Initialise are called through the
// small helpers below: the test page that stands for a page until its class
// exists has none of them, and a page class brings them with it.
#include "fmgs/fmgc/CMcduManagement.h"

#include "fmgs/perf/CPerformanceManager.h"
#include "fmgs/route/CRouteManager.h"
#include "foundation/ViewInitialise.h"
#include "shm/GenericSimLayout.h"

#include <array>
#include <type_traits>

namespace {

const char* const kRevisionSource = "%Z% QN-P-00001-02 McduPageTable.cpp $Revision: 1.1 $";

constexpr int kAirportKeyPageId = 66;
constexpr int kRadioTuningClearAll = 2;

template <typename Page>
int RunUpdate(Page& page, int key, const char* text, int pageId)
{
    if constexpr (std::is_same_v<Page, CMcduPage>)
        return page.Update(pageId);
    else
        return page.Update(key, text, pageId);
}

template <typename Page>
int RunUpdateWithPrevious(Page& page, int key, const char* text, int pageId, int previous)
{
    if constexpr (std::is_same_v<Page, CMcduPage>)
        return page.Update(pageId);
    else
        return page.Update(key, text, pageId, previous);
}

template <typename Page>
void CheckSteps(Page& page)
{
    if constexpr (requires { page.CheckSteps(); })
        page.CheckSteps();
}

template <typename Page>
void CheckRtaWaypoint(Page& page)
{
    if constexpr (requires { page.CheckRtaWaypoint(); })
        page.CheckRtaWaypoint();
}

template <typename Page>
void CancelOffset(Page& page)
{
    if constexpr (requires { page.CancelOffset(); })
        page.CancelOffset();
}

template <typename FlightPlan, typename AirportKey>
void MoveToSelectedSlot(FlightPlan& flightPlan, AirportKey& airportKey)
{
    if constexpr (requires { flightPlan.SetFirstLine(airportKey.GetSelectedSlot()); })
        flightPlan.SetFirstLine(airportKey.GetSelectedSlot());
}

template <typename Page>
void ClearTuning(Page& page, int what)
{
    if constexpr (requires { page.ClearTuning(what); })
        page.ClearTuning(what);
}

template <typename Page>
void ClearSelections(Page& page)
{
    if constexpr (requires { page.ClearSelections(); })
        page.ClearSelections();
}

template <typename Init, typename FlightPlan>
void SetFlightPlanPage(Init& init, FlightPlan& flightPlan)
{
    if constexpr (requires { init.SetFlightPlanPage(&flightPlan); })
        init.SetFlightPlanPage(&flightPlan);
}

template <typename Page>
void WriteEndOfFlightReport(Page& page)
{
    if constexpr (requires { page.WriteEndOfFlightReport(); })
        page.WriteEndOfFlightReport();
}

template <typename Page>
void CaptureWinds(Page& page)
{
    if constexpr (requires { page.CaptureWinds(); })
        page.CaptureWinds();
}

template <typename Page>
void StoreHistoryWinds(Page& page)
{
    if constexpr (requires { page.StoreHistoryWinds(); })
        page.StoreHistoryWinds();
}

template <typename Page>
void ClearPreselectedSpeed(Page& page)
{
    if constexpr (requires { page.ClearPreselectedSpeed(); })
        page.ClearPreselectedSpeed();
}

template <typename Page>
void DeleteRtaOf(Page& page)
{
    if constexpr (requires { page.DeleteRta(); })
        page.DeleteRta();
}

template <typename Page>
void ApplyRtaOf(Page& page)
{
    if constexpr (requires { page.ApplyRta(); })
        page.ApplyRta();
}

template <typename Page>
bool AlignIrsAvailable(Page& page)
{
    if constexpr (requires { page.IsAlignIrsAvailable(); })
        return page.IsAlignIrsAvailable();
    else
        return false;
}

template <typename Page>
std::uint8_t PendingFlag(Page& page)
{
    if constexpr (requires { page.GetPendingFlag(); })
        return page.GetPendingFlag();
    else
        return 0;
}

template <typename Page>
void SetCruiseFlightLevel(Page& page, int flightLevel)
{
    if constexpr (requires { page.SetCruiseFlightLevel(flightLevel); })
        page.SetCruiseFlightLevel(flightLevel);
}

// TAKE OFF, STEP ALTS, ARRIVAL runways and approaches, GO AROUND.
using IndexPageList = std::array<CMcduBasePage*, 4>;

template <typename Index>
void LinkIndexPage(Index& index, CRouteManager* route, CPerformanceManager* perf, RoutePageInterface* fmc,
                   const IndexPageList& active, const IndexPageList& secondary)
{
    if constexpr (requires { index.SetActivePlanLinks(route, perf, fmc); })
        index.SetActivePlanLinks(route, perf, fmc);
    if constexpr (requires { index.SetPageLinks(active, secondary); })
        index.SetPageLinks(active, secondary);
}

// The plan's managers as the pages see them.
template <typename Route>
McduRouteLink* RouteLinkOf(Route* route)
{
    if constexpr (std::is_convertible_v<Route*, McduRouteLink*>)
        return route;
    else
        return nullptr;
}

template <typename Perf>
McduPerfLink* PerfLinkOf(Perf* perf)
{
    if constexpr (std::is_convertible_v<Perf*, McduPerfLink*>)
        return perf;
    else
        return nullptr;
}

}  // namespace

const char* CMcduManagement::ResetPagesRevision()
{
    return kRevisionSource;
}

void CMcduManagement::SetProgressCruiseLevel(int flightLevel)
{
    SetCruiseFlightLevel(progressPage, flightLevel);
}

// ---- Dispatcher ----

void CMcduManagement::ProcessKey(int key, const char* scratchpadText)
{
    const int s = SideIndex();
    if (fmcBlock != nullptr && s >= 0 && fmcBlock->resetAllPagesRequest[s][0] != 0) {
        ReInitialiseAllPages();
        fmcBlock->resetAllPagesRequest[s][0] = 0;
    }
    CheckSteps(stepAltsPage);
    CheckRtaWaypoint(rtaPage);
    if (fmcBlock != nullptr && fmcBlock->directToDone != 0 && fmcBlock->offsetActive != 0)
        CancelOffset(fromLatRevPage);

    // The centre MCDU has no entry in the per-side fields; it keeps the
    // shared previous page as it is.
    int dispatched = currentPage;
    if (fmcBlock != nullptr && s >= 0) {
        if (fmcBlock->pageIdOfSide[s] != currentPage)
            servicePage.ResetScrolling();
        CMcduBasePage::SetPreviousPage(fmcBlock->pageIdOfSide[s]);
        fmcBlock->pageIdOfSide[s] = currentPage;
        dispatched = fmcBlock->pageIdOfSide[s];
    }
    const std::uint8_t clrEntry = RunPage(key, scratchpadText);
    if (dispatched == kAirportKeyPageId)
        MoveToSelectedSlot(flightPlanPage, airportKeyPage);
    if (fmcBlock != nullptr && s >= 0)
        fmcBlock->clrToScratchpad[s] = clrEntry;

    if (currentPage == kBackPageId) {
        // A previous page of 1 is left only by a page change made from
        // outside the pages; going back to it would keep the test page shown.
        currentPage = previousPage == kBackPageId ? 0 : previousPage;
    }
    if (sharedMemory != nullptr && (fmcBlock == nullptr || fmcBlock->fmsInputs.onGround == 0)) {
        const bool word = currentPage == 8 || currentPage == 9 || currentPage == 11 || currentPage == 13;
        servicePage.SetScreenFlag(side, word ? 2 : 0);
    }
    if (sharedMemory != nullptr)
        CMcduBasePage::SetWeightUnitFactor(sharedMemory->raw[kGsUnitsOption] != 0 ? 1.0
                                                                                   : CMcduBasePage::kPoundsPerKilogram);
}

std::uint8_t CMcduManagement::RunPage(int key, const char* text)
{
    const int id = currentPage;
    std::uint8_t clr = 0;
    auto run = [&](auto& page, std::uint8_t clrEntry) {
        currentPage = RunUpdate(page, key, text, id);
        clr = clrEntry;
    };
    switch (id) {
    case 0: run(topPage, 0); break;
    case 2: run(initPage, 0); break;
    case 3: run(dirPage, 0); break;
    case 4: run(progressPage, 1); break;
    case 9: run(atsuPage, 0); break;
    case 10: run(cmsPage, 0); break;
    case 11: run(notYetDonePage, 0); break;
    case 12: run(mcduMenuPage, 0); break;
    case 13: run(commPage, 0); break;
    case 14: run(dataPage, 0); break;
    case 15: run(wayPointDataPage, 0); break;
    case 16: run(nearestAirportPage, 0); break;
    case 17: run(init2Page, 1); break;
    case 18: run(takeOffPage, 1); break;
    case 19: run(climbPage, 1); break;
    case 20: run(crzPage, 0); break;
    case 21: run(desPage, 1); break;
    case 22: run(approachPage, 1); break;
    case 23: run(radNavPage, 1); break;
    case 24: run(notYetDonePage, 0); break;
    case 25: run(windPage, 1); break;
    case 26: run(flightPlanPage, 1); break;
    case 27: run(latRevPage, 0); break;
    case 28: run(departurePage, 0); break;
    case 29: run(data2Page, 0); break;
    case 30: run(irsMonPage, 0); break;
    case 31: run(irsPage, 0); break;
    case 32: run(positionMonPage, 0); break;
    case 33: run(fltPlanSavePage, 0); break;
    case 34: run(arrivalTopPage, 0); break;
    case 35: run(standardLatRevPage, 0); break;
    case 36: run(destinationLatRevPage, 0); break;
    case 37: run(secondaryTopPage, 0); break;
    case 38: run(navAidDataPage, 0); break;
    case 39: run(runwayDataPage, 0); break;
    case 40: run(routeDataPage, 0); break;
    case 41: run(noFunctionPage, 0); break;
    case 42:
        if (fitA320 != 0)
            run(a320FuelPredPage, 1);
        else
            run(fuelPredPage, 0);
        break;
    case 43: run(airwaysPage, 0); break;
    case 44: run(fromLatRevPage, 1); break;
    case 45: run(fixInfoPage, 1); break;
    case 46: run(routeSelectionPage, 0); break;
    case 47: run(reportPage, 0); break;
    case 48: run(cmsFltPage, 0); break;
    case 49: run(cmsFmgsPage, 0); break;
    case 50: run(verticalRevisionPage, 1); break;
    case 51: run(stepAltsPage, 1); break;
    case 52: run(cmsWaypointPage, 0); break;
    case 53: run(performancePage, 0); break;
    case 54: run(arivalPage, 0); break;
    case 55: run(arivalStarPage, 0); break;
    case 56: run(arivalViaPage, 0); break;
    case 57: run(arivalTransPage, 0); break;
    case 58: run(noFunctionPage, 0); break;
    case 59: run(equiTimePointPage, 0); break;
    case 60: run(printPage, 0); break;
    case 61: run(windClimbPage, 1); break;
    case 62: run(windDescentPage, 1); break;
    case 63: run(windCruisePage, 1); break;
    case 64: run(windHistoryPage, 1); break;
    case 65: run(gpsPage, 0); break;
    case 66: run(airportKeyPage, 0); break;
    case 67: run(holdPage, 0); break;
    case 69: currentPage = RunUpdateWithPrevious(alternatePage, key, text, id, previousPage); break;
    case 70: run(altnRteSelPage, 0); break;
    case 71: run(cmsMassPage, 0); break;
    case 72: run(acarsPage, 0); break;
    case 73: run(perfGaPage, 1); break;
    case 74: run(rtaPage, 0); break;
    case 75: run(statusPage, 0); break;
    case 76: run(secInitPage, 0); break;
    case 77: run(secRouteSelectionPage, 0); break;
    case 78: run(secFlightPlanPage, 1); break;
    case 79: run(secInit2Page, 0); break;
    case 80: run(secDeparturePage, 0); break;
    case 81: run(secLatRevPage, 0); break;
    case 82: run(secStandardLatRevPage, 0); break;
    case 83: run(secArivalPage, 0); break;
    case 84: run(secArivalStarPage, 0); break;
    case 85: run(secArivalViaPage, 0); break;
    case 86: run(secWindClimbPage, 1); break;
    case 87: run(secWindDescentPage, 1); break;
    case 88: run(secWindCruisePage, 1); break;
    case 89: run(secHoldPage, 0); break;
    case 90: run(secTakeOffPage, 1); break;
    case 91: run(secClimbPage, 1); break;
    case 92: run(secCrzPage, 0); break;
    case 93: run(secDesPage, 1); break;
    case 94: run(secApproachPage, 1); break;
    case 95: run(secPerfGaPage, 1); break;
    case 96: run(secDestinationLatRevPage, 0); break;
    case 97: run(secArivalTransPage, 0); break;
    case 98: run(secArrivalTopPage, 0); break;
    case 99: currentPage = RunUpdateWithPrevious(secAlternatePage, key, text, id, previousPage); break;
    case 100: run(secPerformancePage, 0); break;
    case 101: run(secStepAltsPage, 1); break;
    case 102: run(secVerticalRevisionPage, 1); break;
    case 103: run(secFromLatRevPage, 1); break;
    case 104: run(secAirwaysPage, 0); break;
    default: run(mcduPage, 0); break;  // 1 (back), 5..8, 68 and unknown ids
    }
    return clr;
}

// ---- Initialisation ----

McduPageLinks CMcduManagement::ActiveLinks() const
{
    return {side,
            0,
            fmcBlock,
            const_cast<WayPointManager*>(&navAidManager),
            const_cast<CAirportManager*>(&airportManager),
            const_cast<CRunwayManager*>(&runwayManager),
            RouteLinkOf(routeManager),
            PerfLinkOf(perfManager)};
}

McduPageLinks CMcduManagement::SecondaryLinks() const
{
    McduPageLinks links = ActiveLinks();
    links.secondary = 1;
    links.fmcBlock = secFmcBlock;
    links.routeManager = RouteLinkOf(secRouteManager);
    links.perfManager = PerfLinkOf(secPerfManager);
    return links;
}

template <typename Page>
bool CMcduManagement::InitialiseMember(Page& page, const McduPageLinks& links)
{
    bool ok;
    if constexpr (std::is_same_v<Page, CMcduPage>) {
        ok = page.Initialise(sharedMemory, links.side, links.fmcBlock);
        if (ok && links.secondary != 0)
            page.SetSecondaryPlan();
    } else {
        ok = page.Initialise(sharedMemory, links);
    }
    if (!ok)
        SetErrorText(page.GetErrorText());
    return ok;
}

template <typename Page>
bool CMcduManagement::InitialiseBasic(Page& page)
{
    const bool ok = page.Initialise(sharedMemory, side, fmcBlock);
    if (!ok)
        SetErrorText(page.GetErrorText());
    return ok;
}

bool CMcduManagement::InitialisePages()
{
    ViewInitialise viewer;
    viewer.PostMessage("A330 MCDU Pages", kRevisionSource);
    const McduPageLinks links = ActiveLinks();
    bool ok = true;
    auto basic = [&](auto& page) { ok = InitialiseBasic(page) && ok; };
    auto linked = [&](auto& page) { ok = InitialiseMember(page, links) && ok; };
    basic(mcduPage);
    linked(initPage);
    linked(topPage);
    linked(dirPage);
    basic(mcduMenuPage);
    basic(atsuPage);
    basic(dataPage);
    basic(commPage);
    linked(wayPointDataPage);
    basic(nearestAirportPage);
    linked(init2Page);
    linked(takeOffPage);
    linked(climbPage);
    linked(crzPage);
    linked(desPage);
    linked(approachPage);
    linked(radNavPage);
    basic(notYetDonePage);
    basic(windPage);
    linked(flightPlanPage);
    linked(latRevPage);
    linked(departurePage);
    linked(data2Page);
    basic(irsMonPage);
    basic(irsPage);
    basic(positionMonPage);
    linked(fltPlanSavePage);
    linked(arivalPage);
    linked(standardLatRevPage);
    linked(destinationLatRevPage);
    linked(navAidDataPage);
    linked(runwayDataPage);
    linked(routeDataPage);
    linked(noFunctionPage);
    linked(fuelPredPage);
    linked(airwaysPage);
    linked(fromLatRevPage);
    linked(fixInfoPage);
    linked(routeSelectionPage);
    linked(progressPage);
    linked(reportPage);
    linked(cmsPage);
    linked(cmsFltPage);
    linked(cmsMassPage);
    linked(cmsFmgsPage);
    linked(cmsWaypointPage);
    linked(verticalRevisionPage);
    linked(stepAltsPage);
    linked(performancePage);
    linked(arrivalTopPage);
    linked(arivalStarPage);
    linked(arivalViaPage);
    linked(equiTimePointPage);
    linked(printPage);
    linked(windClimbPage);
    linked(windHistoryPage);
    linked(windCruisePage);
    linked(windDescentPage);
    linked(gpsPage);
    linked(airportKeyPage);
    linked(holdPage);
    linked(alternatePage);
    linked(altnRteSelPage);
    linked(acarsPage);
    linked(perfGaPage);
    linked(rtaPage);
    linked(statusPage);
    linked(a320FuelPredPage);
    linked(arivalTransPage);
    if (!InitialiseSecondaryPages())
        ok = false;
    LinkSecondaryIndexPage();
    if (!ok)
        servicePage.LogText(GetErrorText());
    SetFlightPlanPage(initPage, flightPlanPage);
    viewer.PostMessage("  ", "Complete");
    return ok;
}

bool CMcduManagement::InitialiseSecondaryPages()
{
    const McduPageLinks links = SecondaryLinks();
    bool ok = true;
    auto linked = [&](auto& page) { ok = InitialiseMember(page, links) && ok; };
    linked(secondaryTopPage);
    linked(secInitPage);
    linked(secRouteSelectionPage);
    linked(secFlightPlanPage);
    linked(secInit2Page);
    linked(secDeparturePage);
    linked(secLatRevPage);
    linked(secStandardLatRevPage);
    linked(secTakeOffPage);
    linked(secClimbPage);
    linked(secCrzPage);
    linked(secDesPage);
    linked(secApproachPage);
    linked(secPerfGaPage);
    linked(secArivalPage);
    linked(secArivalStarPage);
    linked(secArivalViaPage);
    linked(secWindClimbPage);
    linked(secWindCruisePage);
    linked(secWindDescentPage);
    linked(secHoldPage);
    linked(secDestinationLatRevPage);
    linked(secArrivalTopPage);
    linked(secArivalTransPage);
    linked(secAlternatePage);
    linked(secPerformancePage);
    linked(secStepAltsPage);
    linked(secFromLatRevPage);
    linked(secVerticalRevisionPage);
    linked(secAirwaysPage);
    return ok;
}

void CMcduManagement::LinkSecondaryIndexPage()
{
    LinkIndexPage(secondaryTopPage, routeManager, perfManager, fmcBlock,
                  IndexPageList{&takeOffPage, &stepAltsPage, &arivalPage, &perfGaPage},
                  IndexPageList{&secTakeOffPage, &secStepAltsPage, &secArivalPage, &secPerfGaPage});
}

// ---- Revisions and resets ----

void CMcduManagement::RegisterRevisions()
{
    CMcduBasePage* const pages[] = {
        &mcduPage, &initPage, &topPage, &dirPage, &mcduMenuPage, &atsuPage, &dataPage, &commPage,
        &nearestAirportPage, &init2Page, &climbPage, &crzPage, &desPage, &approachPage, &radNavPage,
        &notYetDonePage, &windPage, &flightPlanPage, &latRevPage, &departurePage, &data2Page, &irsMonPage,
        &irsPage, &positionMonPage, &fltPlanSavePage, &arivalPage, &standardLatRevPage, &destinationLatRevPage,
        &secondaryTopPage, &navAidDataPage, &wayPointDataPage, &runwayDataPage, &routeDataPage, &noFunctionPage,
        &fuelPredPage, &airwaysPage, &fromLatRevPage, &fixInfoPage, &routeSelectionPage, &progressPage,
        &reportPage, &cmsPage, &cmsFltPage, &cmsFmgsPage, &cmsMassPage, &cmsWaypointPage, &verticalRevisionPage,
        &stepAltsPage, &performancePage, &arrivalTopPage, &arivalStarPage, &arivalViaPage, &arivalTransPage,
        &equiTimePointPage, &printPage, &windClimbPage, &windHistoryPage, &windCruisePage, &windDescentPage,
        &gpsPage, &airportKeyPage, &holdPage, &alternatePage, &altnRteSelPage, &acarsPage, &perfGaPage,
        &rtaPage, &statusPage, &a320FuelPredPage};  // PERF TAKE OFF registers its own
    for (CMcduBasePage* page : pages)
        page->RegisterRevisions();
}

void CMcduManagement::ReInitialiseAllPages()
{
    // HOLD, ARRIVAL TRANS, CMS mass and the AIRPORT key page keep their state.
    CMcduBasePage* const pages[] = {
        &mcduPage, &initPage, &topPage, &dirPage, &mcduMenuPage, &atsuPage, &dataPage, &commPage,
        &nearestAirportPage, &init2Page, &takeOffPage, &climbPage, &crzPage, &desPage, &approachPage,
        &radNavPage, &notYetDonePage, &windPage, &flightPlanPage, &latRevPage, &departurePage, &data2Page,
        &irsMonPage, &irsPage, &positionMonPage, &fltPlanSavePage, &arivalPage, &standardLatRevPage,
        &destinationLatRevPage, &secondaryTopPage, &navAidDataPage, &wayPointDataPage, &runwayDataPage,
        &routeDataPage, &noFunctionPage, &fuelPredPage, &airwaysPage, &fromLatRevPage, &fixInfoPage,
        &routeSelectionPage, &progressPage, &reportPage, &cmsPage, &cmsFltPage, &cmsFmgsPage, &cmsWaypointPage,
        &verticalRevisionPage, &stepAltsPage, &performancePage, &arrivalTopPage, &arivalStarPage, &arivalViaPage,
        &equiTimePointPage, &printPage, &windClimbPage, &windHistoryPage, &windCruisePage, &windDescentPage,
        &gpsPage, &alternatePage, &altnRteSelPage, &acarsPage, &perfGaPage, &rtaPage, &statusPage,
        &a320FuelPredPage};
    for (CMcduBasePage* page : pages)
        page->Reset();
    ClearTuning(radNavPage, kRadioTuningClearAll);
    radNavPage.ClearReturnRecord();
}

void CMcduManagement::ResetSecPages()
{
    CMcduBasePage* const pages[] = {&secInitPage,      &secRouteSelectionPage, &secFlightPlanPage, &secInit2Page,
                                    &secDeparturePage, &secLatRevPage,         &secStandardLatRevPage,
                                    &secTakeOffPage,   &secPerfGaPage,         &secArrivalTopPage,
                                    &secArivalStarPage, &secArivalViaPage,     &secArivalTransPage,
                                    &secAirwaysPage};
    for (CMcduBasePage* page : pages)
        page->Reset();
}

void CMcduManagement::ResetMcduPages()
{
    if (fmcBlock != nullptr) {
        RoutePageInterface& r = *fmcBlock;
        r.companyRouteEntry.valid = 0;
        r.fromToEntry.valid = 0;
        r.alternateEntry.valid = 0;
        r.initAEntry2R.valid = 0;
        r.flightNumberEntry.valid = 0;
        r.costIndexEntered = 0;
        r.initLatitude.valid = 0;
        r.initLongitude.valid = 0;
        r.tropopauseEntry.valid = 0;
        r.cruiseAltitudeEntered = 0;
        r.cityPairValid = 0;
        r.arrivalSelectionState = 0;
    }
    ClearSelections(departurePage);
}

// ---- Single-page operations ----

void CMcduManagement::OnFlightDone()
{
    WriteEndOfFlightReport(printPage);
    CaptureWinds(windHistoryPage);
}

void CMcduManagement::OnLeaveFlightDone()
{
    StoreHistoryWinds(windHistoryPage);
}

void CMcduManagement::ClearClimbPreselectedSpeed()
{
    ClearPreselectedSpeed(climbPage);
}

void CMcduManagement::ClearCruisePreselectedSpeed()
{
    ClearPreselectedSpeed(crzPage);
}

void CMcduManagement::DeleteRta()
{
    DeleteRtaOf(rtaPage);
}

void CMcduManagement::ApplyRta()
{
    ApplyRtaOf(rtaPage);
}

bool CMcduManagement::IsAlignIrsAvailable()
{
    return AlignIrsAvailable(initPage);
}

std::uint8_t CMcduManagement::GetArrivalPendingFlag()
{
    return PendingFlag(arivalPage);
}

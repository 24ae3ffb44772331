// The page dispatcher, the page table and the page-set operations of the
// MCDU manager.
#include "fmgs/fmgc/CMcduManagement.h"

#include "fmgs/route/CRouteManager.h"
#include "foundation/ViewInitialise.h"
#include "fmgs/mcdu/fpln/WayPointEntry.h"
#include "shm/GenericSimLayout.h"

#include <algorithm>
#include <iterator>

namespace {

const char* const kRevisionSource = "%Z% QN-P-00001-02 McduPageTable.cpp $Revision: 1.1 $";

constexpr int kFuelPredPageId = 42;

// The page ids whose page takes CLR as an entry; FUEL PRED only in the
// A320 fits.
constexpr int kClrEntryPages[] = {4,  17, 18, 19, 21, 22, 23, 25, 26, 44, 45, 50,  51,  61,  62,
                                  63, 64, 73, 78, 86, 87, 88, 90, 91, 93, 94, 95, 101, 102, 103};

bool TakesClrEntry(int pageId, bool fitA320)
{
    if (pageId == kFuelPredPageId)
        return fitA320;
    return std::find(std::begin(kClrEntryPages), std::end(kClrEntryPages), pageId) != std::end(kClrEntryPages);
}

}  // namespace

const char* CMcduManagement::ResetPagesRevision()
{
    return kRevisionSource;
}

// ---- Dispatcher ----

void CMcduManagement::ProcessKey(int key, const char* scratchpadText)
{
    const int s = SideIndex();
    if (fmcBlock != nullptr && s >= 0 && fmcBlock->resetAllPagesRequest[s][0] != 0) {
        ReInitialiseAllPages();
        fmcBlock->resetAllPagesRequest[s][0] = 0;
    }

    // Housekeeping whatever page is shown.
    if (IsPageReady(CStepAltsPage::kActivePageId))
        stepAltsPage.CheckSteps();
    if (IsPageReady(CRtaPage::kActivePageId))
        rtaPage.CheckRtaWaypoint();
    if (fmcBlock != nullptr && fmcBlock->directToDone != 0 && fmcBlock->offsetActive != 0 &&
        IsPageReady(CFromLatRevPage::kActivePageId))
        fromLatRevPage.CancelOffset();

    // The centre MCDU has no entry in the per-side fields; it keeps the
    // shared previous page as it is.
    if (fmcBlock != nullptr && s >= 0) {
        if (fmcBlock->pageIdOfSide[s] != currentPage)
            servicePage.ResetScrolling();
        CMcduBasePage::SetPreviousPage(fmcBlock->pageIdOfSide[s]);
        fmcBlock->pageIdOfSide[s] = currentPage;
    }
    const int dispatched = currentPage;
    int next = dispatched;
    if (!DispatchToPage(dispatched, key, scratchpadText != nullptr ? scratchpadText : "", next))
        next = mcduPage.Update(dispatched);
    currentPage = next;
    // The AIRPORT key chose the slot F-PLN starts from.
    if (dispatched == CAirportKeyPage::kPageId && IsPageReady(CAirportKeyPage::kPageId) &&
        IsPageReady(CFlightPlanPage::kActivePageId))
        flightPlanPage.SetFirstLine(airportKeyPage.GetSelectedSlot());
    const std::uint8_t clrEntry = TakesClrEntry(dispatched, fitA320 != 0) ? 1 : 0;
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

bool CMcduManagement::DispatchToPage(int pageId, int key, const char* text, int& nextPage)
{
    if (!IsPageReady(pageId))
        return false;
    switch (pageId) {
    case 2: nextPage = initPage.Update(key, text, pageId); return true;
    case 3: nextPage = dirPage.Update(key, text, pageId); return true;
    case 4: nextPage = progressPage.Update(key, text, pageId); return true;
    case 17: nextPage = init2Page.Update(key, text, pageId); return true;
    case 18: nextPage = takeOffPage.Update(key, text, pageId); return true;
    case 19: nextPage = climbPage.Update(key, text, pageId); return true;
    case 20: nextPage = crzPage.Update(key, text, pageId); return true;
    case 21: nextPage = desPage.Update(key, text, pageId); return true;
    case 22: nextPage = approachPage.Update(key, text, pageId); return true;
    case 25: nextPage = windPage.Update(key, text, pageId); return true;
    case 26: nextPage = flightPlanPage.Update(key, text, pageId); return true;
    case 27: nextPage = latRevPage.Update(key, text, pageId); return true;
    case 28: nextPage = departurePage.Update(key, text, pageId); return true;
    case 34: nextPage = arrivalTopPage.Update(key, text, pageId); return true;
    case 35: nextPage = standardLatRevPage.Update(key, text, pageId); return true;
    case 36: nextPage = destinationLatRevPage.Update(key, text, pageId); return true;
    case 42:
        nextPage = fitA320 != 0 ? a320FuelPredPage.Update(key, text, pageId) : fuelPredPage.Update(key, text, pageId);
        return true;
    case 44: nextPage = fromLatRevPage.Update(key, text, pageId); return true;
    case 50: nextPage = verticalRevisionPage.Update(key, text, pageId); return true;
    case 51: nextPage = stepAltsPage.Update(key, text, pageId); return true;
    case 53: nextPage = performancePage.Update(key, text, pageId); return true;
    case 54: nextPage = arivalPage.Update(key, text, pageId); return true;
    case 55: nextPage = arivalStarPage.Update(key, text, pageId); return true;
    case 56: nextPage = arivalViaPage.Update(key, text, pageId); return true;
    case 57: nextPage = arivalTransPage.Update(key, text, pageId); return true;
    case 61: nextPage = windClimbPage.Update(key, text, pageId); return true;
    case 62: nextPage = windDescentPage.Update(key, text, pageId); return true;
    case 63: nextPage = windCruisePage.Update(key, text, pageId); return true;
    case 64: nextPage = windHistoryPage.Update(key, text, pageId); return true;
    case 67: nextPage = holdPage.Update(key, text, pageId); return true;
    case 73: nextPage = perfGaPage.Update(key, text, pageId); return true;
    case 76: nextPage = secInitPage.Update(key, text, pageId); return true;
    case 78: nextPage = secFlightPlanPage.Update(key, text, pageId); return true;
    case 79: nextPage = secInit2Page.Update(key, text, pageId); return true;
    case 80: nextPage = secDeparturePage.Update(key, text, pageId); return true;
    case 81: nextPage = secLatRevPage.Update(key, text, pageId); return true;
    case 82: nextPage = secStandardLatRevPage.Update(key, text, pageId); return true;
    case 83: nextPage = secArivalPage.Update(key, text, pageId); return true;
    case 84: nextPage = secArivalStarPage.Update(key, text, pageId); return true;
    case 85: nextPage = secArivalViaPage.Update(key, text, pageId); return true;
    case 86: nextPage = secWindClimbPage.Update(key, text, pageId); return true;
    case 87: nextPage = secWindDescentPage.Update(key, text, pageId); return true;
    case 88: nextPage = secWindCruisePage.Update(key, text, pageId); return true;
    case 89: nextPage = secHoldPage.Update(key, text, pageId); return true;
    case 90: nextPage = secTakeOffPage.Update(key, text, pageId); return true;
    case 91: nextPage = secClimbPage.Update(key, text, pageId); return true;
    case 92: nextPage = secCrzPage.Update(key, text, pageId); return true;
    case 93: nextPage = secDesPage.Update(key, text, pageId); return true;
    case 94: nextPage = secApproachPage.Update(key, text, pageId); return true;
    case 95: nextPage = secPerfGaPage.Update(key, text, pageId); return true;
    case 96: nextPage = secDestinationLatRevPage.Update(key, text, pageId); return true;
    case 97: nextPage = secArivalTransPage.Update(key, text, pageId); return true;
    case 98: nextPage = secArrivalTopPage.Update(key, text, pageId); return true;
    case 100: nextPage = secPerformancePage.Update(key, text, pageId); return true;
    case 101: nextPage = secStepAltsPage.Update(key, text, pageId); return true;
    case 102: nextPage = secVerticalRevisionPage.Update(key, text, pageId); return true;
    case 103: nextPage = secFromLatRevPage.Update(key, text, pageId); return true;
    case 15: nextPage = wayPointDataPage.Update(key, text, pageId); return true;
    case 16: nextPage = nearestAirportPage.Update(key, text, pageId); return true;
    case 23: nextPage = radNavPage.Update(key, text, pageId); return true;
    case 30: nextPage = irsMonPage.Update(key, text, pageId); return true;
    case 31: nextPage = irsPage.Update(key, text, pageId); return true;
    case 32: nextPage = positionMonPage.Update(key, text, pageId); return true;
    case 33: nextPage = fltPlanSavePage.Update(key, text, pageId); return true;
    case 37: nextPage = secondaryTopPage.Update(key, text, pageId); return true;
    case 38: nextPage = navAidDataPage.Update(key, text, pageId); return true;
    case 39: nextPage = runwayDataPage.Update(key, text, pageId); return true;
    case 43: nextPage = airwaysPage.Update(key, text, pageId); return true;
    case 45: nextPage = fixInfoPage.Update(key, text, pageId); return true;
    case 46: nextPage = routeSelectionPage.Update(key, text, pageId); return true;
    case 47: nextPage = reportPage.Update(key, text, pageId); return true;
    case 59: nextPage = equiTimePointPage.Update(key, text, pageId); return true;
    case 60: nextPage = printPage.Update(key, text, pageId); return true;
    case 65: nextPage = gpsPage.Update(key, text, pageId); return true;
    case 70: nextPage = altnRteSelPage.Update(key, text, pageId); return true;
    case 72: nextPage = acarsPage.Update(key, text, pageId); return true;
    case 74: nextPage = rtaPage.Update(key, text, pageId); return true;
    case 77: nextPage = secRouteSelectionPage.Update(key, text, pageId); return true;
    case 104: nextPage = secAirwaysPage.Update(key, text, pageId); return true;
    case 0: nextPage = topPage.Update(key, text, pageId); return true;
    case 9: nextPage = atsuPage.Update(key, text, pageId); return true;
    case 10: nextPage = cmsPage.Update(key, text, pageId); return true;
    case 11: nextPage = notYetDonePage.Update(key, text, pageId); return true;
    case 12: nextPage = mcduMenuPage.Update(key, text, pageId); return true;
    case 13: nextPage = commPage.Update(key, text, pageId); return true;
    case 14: nextPage = dataPage.Update(key, text, pageId); return true;
    case 24: nextPage = notYetDonePage.Update(key, text, pageId); return true;
    case 29: nextPage = data2Page.Update(key, text, pageId); return true;
    case 40: nextPage = routeDataPage.Update(key, text, pageId); return true;
    case 41: nextPage = noFunctionPage.Update(key, text, pageId); return true;
    case 48: nextPage = cmsFltPage.Update(key, text, pageId); return true;
    case 49: nextPage = cmsFmgsPage.Update(key, text, pageId); return true;
    case 52: nextPage = cmsWaypointPage.Update(key, text, pageId); return true;
    case 58: nextPage = noFunctionPage.Update(key, text, pageId); return true;
    case 66: nextPage = airportKeyPage.Update(key, text, pageId); return true;
    case 71: nextPage = cmsMassPage.Update(key, text, pageId); return true;
    case 75: nextPage = statusPage.Update(key, text, pageId); return true;
    // The ALTERNATE pages return to the page shown before the last change.
    case 69: nextPage = alternatePage.Update(key, text, pageId, previousPage); return true;
    case 99: nextPage = secAlternatePage.Update(key, text, pageId, previousPage); return true;
    default: return false;
    }
}

// ---- Initialisation ----

McduPageLinks CMcduManagement::ActiveLinks()
{
    WayPointManager* navAids = routeManager != nullptr ? &routeManager->GetWayPointManager() : nullptr;
    CAirportManager* airports = routeManager != nullptr ? &routeManager->GetAirportManager() : nullptr;
    return McduPageLinks{side,     0,       fmcBlock,        navAids,
                         airports, &runwayManager, routeLink.get(), perfLink.get()};
}

McduPageLinks CMcduManagement::SecondaryLinks()
{
    // The lookups are the active plan's: both plans read the same databases.
    McduPageLinks links = ActiveLinks();
    links.secondary = 1;
    links.fmcBlock = secFmcBlock;
    links.routeManager = secRouteLink.get();
    links.perfManager = secPerfLink.get();
    return links;
}

bool CMcduManagement::NotePageInitialise(bool ok, CMcduBasePage& page, int pageId)
{
    if (pageId >= 0 && pageId <= kLastPageId)
        pageReady[pageId] = ok ? 1 : 0;
    if (!ok)
        SetErrorText(page.GetErrorText());
    return ok;
}

bool CMcduManagement::InitialisePages()
{
    ViewInitialise viewer;
    viewer.PostMessage("A330 MCDU Pages", kRevisionSource);
    bool ok = mcduPage.Initialise(sharedMemory, side, fmcBlock);
    if (!ok)
        SetErrorText(mcduPage.GetErrorText());

    const McduPageLinks links = ActiveLinks();
    ok &= InitialisePage(topPage, CTopPage::kPageId, links);
    ok &= InitialisePage(initPage, CInitPage::kActivePageId, links);
    ok &= InitialisePage(dirPage, 3, links);
    ok &= NotePageInitialise(flightPlanPage.Initialise(sharedMemory, links, routeManager, perfManager),
                             flightPlanPage, CFlightPlanPage::kActivePageId);
    ok &= InitialisePage(latRevPage, 27, links);
    ok &= InitialisePage(standardLatRevPage, 35, links);
    ok &= InitialisePage(destinationLatRevPage, 36, links);
    ok &= InitialisePage(fromLatRevPage, CFromLatRevPage::kActivePageId, links);
    ok &= InitialisePage(verticalRevisionPage, 50, links);
    ok &= InitialisePage(stepAltsPage, CStepAltsPage::kActivePageId, links);
    ok &= InitialisePage(holdPage, 67, links);
    ok &= InitialisePage(takeOffPage, CTakeOffPage::kActivePageId, links);
    ok &= InitialisePage(climbPage, CClimbPage::kActivePageId, links);
    ok &= InitialisePage(crzPage, CCrzPage::kActivePageId, links);
    ok &= InitialisePage(desPage, CDesPage::kActivePageId, links);
    ok &= InitialisePage(approachPage, CApproachPage::kActivePageId, links);
    ok &= InitialisePage(windPage, CWindPage::kPageId, links);
    ok &= InitialisePage(departurePage, CDeparturePage::kActivePageId, links);
    ok &= InitialisePage(arivalPage, CArivalPage::kActivePageId, links);
    ok &= InitialisePage(performancePage, CPerformancePage::kActivePageId, links);
    ok &= InitialisePage(arrivalTopPage, CArrivalTopPage::kActivePageId, links);
    ok &= InitialisePage(arivalStarPage, CArivalStarPage::kActivePageId, links);
    ok &= InitialisePage(arivalViaPage, CArivalViaPage::kActivePageId, links);
    ok &= InitialisePage(windClimbPage, CWindClimbPage::kActivePageId, links);
    ok &= InitialisePage(windHistoryPage, CWindHistoryPage::kPageId, links);
    ok &= InitialisePage(windCruisePage, CWindCruisePage::kActivePageId, links);
    ok &= InitialisePage(windDescentPage, CWindDescentPage::kActivePageId, links);
    ok &= InitialisePage(perfGaPage, CPerfGaPage::kActivePageId, links);
    ok &= InitialisePage(arivalTransPage, CArivalTransPage::kActivePageId, links);
    ok &= InitialisePage(progressPage, CProgressPage::kPageId, links);
    ok &= InitialisePage(init2Page, CInit2Page::kActivePageId, links);
    // Id 42 is ready when the page of the fit is.
    const bool fuelPredOk = fuelPredPage.Initialise(sharedMemory, links);
    const bool a320FuelPredOk = a320FuelPredPage.Initialise(sharedMemory, links);
    ok &= NotePageInitialise(fuelPredOk && a320FuelPredOk, fuelPredOk ? a320FuelPredPage : fuelPredPage,
                             CFuelPredPage::kPageId);
    ok &= InitialisePage(nearestAirportPage, CNearestAirportPage::kActivePageId, links);
    ok &= InitialisePage(wayPointDataPage, CWayPointDataPage::kActivePageId, links);
    ok &= InitialisePage(radNavPage, CRadNavPage::kPageId, links);
    ok &= InitialisePage(irsMonPage, CIrsMonPage::kActivePageId, links);
    ok &= InitialisePage(irsPage, CIrsPage::kActivePageId, links);
    ok &= InitialisePage(positionMonPage, CPositionMonPage::kActivePageId, links);
    ok &= InitialisePage(fltPlanSavePage, CFltPlanSavePage::kPageId, links);
    ok &= InitialisePage(navAidDataPage, CNavAidDataPage::kActivePageId, links);
    ok &= InitialisePage(runwayDataPage, CRunwayDataPage::kActivePageId, links);
    ok &= InitialisePage(airwaysPage, CAirwaysPage::kActivePageId, links);
    ok &= InitialisePage(fixInfoPage, CFixInfoPage::kPageId, links);
    ok &= InitialisePage(routeSelectionPage, CRouteSelectionPage::kActivePageId, links);
    ok &= InitialisePage(reportPage, CReportPage::kPageId, links);
    ok &= InitialisePage(equiTimePointPage, CEquiTimePointPage::kActivePageId, links);
    ok &= InitialisePage(printPage, CPrintPage::kPageId, links);
    ok &= InitialisePage(gpsPage, CGpsPage::kActivePageId, links);
    ok &= InitialisePage(alternatePage, CAlternatePage::kActivePageId, links);
    ok &= InitialisePage(altnRteSelPage, CAltnRteSelPage::kPageId, links);
    ok &= InitialisePage(acarsPage, CAcarsPage::kPageId, links);
    ok &= InitialisePage(rtaPage, CRtaPage::kActivePageId, links);
    airwaysPage.SetPlanManagers(routeManager, perfManager);
    fixInfoPage.SetPlanManagers(routeManager, perfManager);
    fltPlanSavePage.SetPlanManagers(routeManager);
    reportPage.SetPlanManagers(routeManager, perfManager);
    equiTimePointPage.SetPlanManagers(routeManager);
    printPage.SetPlanManagers(routeManager, perfManager);
    alternatePage.SetPlanManagers(routeManager, perfManager);
    rtaPage.SetPlanManagers(routeManager, perfManager);
    ok &= InitialisePage(mcduMenuPage, CMcduMenuPage::kPageId, links);
    ok &= InitialisePage(atsuPage, CAtsuPage::kPageId, links);
    ok &= InitialisePage(dataPage, CDataPage::kPageId, links);
    ok &= InitialisePage(commPage, CCommPage::kPageId, links);
    ok &= InitialisePage(notYetDonePage, CNotYetDonePage::kPageId, links);
    ok &= InitialisePage(data2Page, CData2Page::kPageId, links);
    ok &= InitialisePage(routeDataPage, CRouteDataPage::kPageId, links);
    ok &= InitialisePage(noFunctionPage, CNoFunctionPage::kPageId, links);
    ok &= InitialisePage(cmsPage, CCmsPage::kPageId, links);
    ok &= InitialisePage(cmsFltPage, CCmsFltPage::kPageId, links);
    ok &= InitialisePage(cmsMassPage, CCmsMassPage::kPageId, links);
    ok &= InitialisePage(cmsFmgsPage, CCmsFmgsPage::kPageId, links);
    ok &= InitialisePage(cmsWaypointPage, CCmsWaypointPage::kPageId, links);
    ok &= InitialisePage(airportKeyPage, CAirportKeyPage::kPageId, links);
    ok &= InitialisePage(statusPage, CStatusPage::kPageId, links);
    // The second ids of the placeholder pages share their member.
    pageReady[CNotYetDonePage::kSecondPageId] = pageReady[CNotYetDonePage::kPageId];
    pageReady[CNoFunctionPage::kSecondPageId] = pageReady[CNoFunctionPage::kPageId];
    topPage.SetPlanManagers(routeManager, perfManager);
    cmsFmgsPage.SetPlanManagers(routeManager, perfManager);
    cmsMassPage.SetPlanManagers(routeManager, perfManager);
    cmsWaypointPage.SetPlanManagers(routeManager, perfManager);
    airportKeyPage.SetPlanManagers(routeManager, perfManager);
    statusPage.SetPlanManagers(routeManager, perfManager);
    initPage.SetRouteManager(routeManager);
    progressPage.SetRouteManager(routeManager);
    init2Page.SetPlanManagers(routeManager, perfManager);
    fuelPredPage.SetPlanManagers(routeManager, perfManager);
    a320FuelPredPage.SetPlanManagers(routeManager, perfManager);
    takeOffPage.SetPlanManagers(perfManager);
    climbPage.SetPlanManagers(routeManager, perfManager);
    crzPage.SetPlanManagers(routeManager, perfManager);
    desPage.SetPlanManagers(routeManager, perfManager);
    approachPage.SetPlanManagers(routeManager, perfManager);
    windPage.SetPlanManagers(routeManager, perfManager);
    departurePage.SetPlanManagers(routeManager, perfManager);
    arivalPage.SetPlanManagers(routeManager, perfManager);
    performancePage.SetPlanManagers(routeManager, perfManager);
    arrivalTopPage.SetPlanManagers(routeManager, perfManager);
    arivalStarPage.SetPlanManagers(routeManager, perfManager);
    arivalViaPage.SetPlanManagers(routeManager, perfManager);
    arivalTransPage.SetPlanManagers(routeManager, perfManager);
    windClimbPage.SetPlanManagers(routeManager, perfManager);
    windHistoryPage.SetPlanManagers(routeManager, perfManager);
    windCruisePage.SetPlanManagers(routeManager, perfManager);
    windDescentPage.SetPlanManagers(routeManager, perfManager);
    perfGaPage.SetPlanManagers(routeManager, perfManager);
    dirPage.SetPlanManagers(routeManager, perfManager);
    latRevPage.SetPlanManagers(routeManager, perfManager);
    standardLatRevPage.SetPlanManagers(routeManager, perfManager);
    destinationLatRevPage.SetPlanManagers(routeManager, perfManager);
    fromLatRevPage.SetPlanManagers(routeManager, perfManager);
    verticalRevisionPage.SetPlanManagers(routeManager, perfManager);
    stepAltsPage.SetPlanManagers(routeManager, perfManager);
    holdPage.SetPlanManagers(routeManager, perfManager);

    // The PERF pages' altitudes and the procedure selection blocks start
    // from the defaults a page reset gives.
    ResetPhaseAndProcedurePages();

    if (!InitialiseSecondaryPages())
        ok = false;
    if (!ok)
        servicePage.LogText(GetErrorText());
    initPage.SetFlightPlanPage(&flightPlanPage);
    viewer.PostMessage("  ", "Complete");
    return ok;
}

bool CMcduManagement::InitialiseSecondaryPages()
{
    // The top object may give the secondary plan after this manager's own
    // initialisation: InitialiseSecFltPlan comes back here then.
    if (secRouteManager == nullptr || secPerfManager == nullptr || sharedMemory == nullptr)
        return true;
    const McduPageLinks links = SecondaryLinks();
    bool ok = InitialisePage(secondaryTopPage, CSecondaryTopPage::kPageId, links);
    ok &= InitialisePage(secInitPage, CInitPage::kSecondaryPageId, links);
    ok &= InitialisePage(secRouteSelectionPage, CRouteSelectionPage::kSecondaryPageId, links);
    ok &= InitialisePage(secAlternatePage, CAlternatePage::kSecondaryPageId, links);
    ok &= InitialisePage(secAirwaysPage, CAirwaysPage::kSecondaryPageId, links);
    secondaryTopPage.SetPlanManagers(secRouteManager, secPerfManager);
    secAlternatePage.SetPlanManagers(secRouteManager, secPerfManager);
    secAirwaysPage.SetPlanManagers(secRouteManager, secPerfManager);
    ok &= NotePageInitialise(secFlightPlanPage.Initialise(sharedMemory, links, secRouteManager, secPerfManager),
                             secFlightPlanPage, CFlightPlanPage::kSecondaryPageId);
    ok &= InitialisePage(secLatRevPage, 81, links);
    ok &= InitialisePage(secStandardLatRevPage, 82, links);
    ok &= InitialisePage(secHoldPage, 89, links);
    ok &= InitialisePage(secDestinationLatRevPage, 96, links);
    ok &= InitialisePage(secStepAltsPage, CStepAltsPage::kSecondaryPageId, links);
    ok &= InitialisePage(secFromLatRevPage, CFromLatRevPage::kSecondaryPageId, links);
    ok &= InitialisePage(secVerticalRevisionPage, 102, links);
    ok &= InitialisePage(secDeparturePage, CDeparturePage::kSecondaryPageId, links);
    ok &= InitialisePage(secTakeOffPage, CTakeOffPage::kSecondaryPageId, links);
    ok &= InitialisePage(secClimbPage, CClimbPage::kSecondaryPageId, links);
    ok &= InitialisePage(secCrzPage, CCrzPage::kSecondaryPageId, links);
    ok &= InitialisePage(secDesPage, CDesPage::kSecondaryPageId, links);
    ok &= InitialisePage(secApproachPage, CApproachPage::kSecondaryPageId, links);
    ok &= InitialisePage(secPerfGaPage, CPerfGaPage::kSecondaryPageId, links);
    ok &= InitialisePage(secArivalPage, CArivalPage::kSecondaryPageId, links);
    ok &= InitialisePage(secArivalStarPage, CArivalStarPage::kSecondaryPageId, links);
    ok &= InitialisePage(secArivalViaPage, CArivalViaPage::kSecondaryPageId, links);
    ok &= InitialisePage(secWindClimbPage, CWindClimbPage::kSecondaryPageId, links);
    ok &= InitialisePage(secWindCruisePage, CWindCruisePage::kSecondaryPageId, links);
    ok &= InitialisePage(secWindDescentPage, CWindDescentPage::kSecondaryPageId, links);
    ok &= InitialisePage(secArrivalTopPage, CArrivalTopPage::kSecondaryPageId, links);
    ok &= InitialisePage(secArivalTransPage, CArivalTransPage::kSecondaryPageId, links);
    ok &= InitialisePage(secPerformancePage, CPerformancePage::kSecondaryPageId, links);
    ok &= InitialisePage(secInit2Page, CInit2Page::kSecondaryPageId, links);
    secInitPage.SetRouteManager(secRouteManager);
    secInit2Page.SetPlanManagers(secRouteManager, secPerfManager);
    secDeparturePage.SetPlanManagers(secRouteManager, secPerfManager);
    secTakeOffPage.SetPlanManagers(secPerfManager);
    secClimbPage.SetPlanManagers(secRouteManager, secPerfManager);
    secCrzPage.SetPlanManagers(secRouteManager, secPerfManager);
    secDesPage.SetPlanManagers(secRouteManager, secPerfManager);
    secApproachPage.SetPlanManagers(secRouteManager, secPerfManager);
    secPerfGaPage.SetPlanManagers(secRouteManager, secPerfManager);
    secArivalPage.SetPlanManagers(secRouteManager, secPerfManager);
    secArivalStarPage.SetPlanManagers(secRouteManager, secPerfManager);
    secArivalViaPage.SetPlanManagers(secRouteManager, secPerfManager);
    secWindClimbPage.SetPlanManagers(secRouteManager, secPerfManager);
    secWindCruisePage.SetPlanManagers(secRouteManager, secPerfManager);
    secWindDescentPage.SetPlanManagers(secRouteManager, secPerfManager);
    secArrivalTopPage.SetPlanManagers(secRouteManager, secPerfManager);
    secArivalTransPage.SetPlanManagers(secRouteManager, secPerfManager);
    secPerformancePage.SetPlanManagers(secRouteManager, secPerfManager);
    secLatRevPage.SetPlanManagers(secRouteManager, secPerfManager);
    secStandardLatRevPage.SetPlanManagers(secRouteManager, secPerfManager);
    secHoldPage.SetPlanManagers(secRouteManager, secPerfManager);
    secDestinationLatRevPage.SetPlanManagers(secRouteManager, secPerfManager);
    secStepAltsPage.SetPlanManagers(secRouteManager, secPerfManager);
    secFromLatRevPage.SetPlanManagers(secRouteManager, secPerfManager);
    secVerticalRevisionPage.SetPlanManagers(secRouteManager, secPerfManager);
    secInitPage.SetFlightPlanPage(&secFlightPlanPage);
    // The same start-up defaults as on the active plan.
    secDeparturePage.Reset();
    secTakeOffPage.Reset();
    secClimbPage.Reset();
    secCrzPage.Reset();
    secDesPage.Reset();
    secPerfGaPage.Reset();
    secArivalPage.Reset();
    secDeparturePage.ClearSelections();
    secArrivalTopPage.ResetSelection();
    LinkSecondaryIndexPage();
    return ok;
}

void CMcduManagement::LinkSecondaryIndexPage()
{
    secondaryTopPage.SetActivePlanLinks(routeManager, perfManager, fmcBlock);
    secondaryTopPage.SetPageLinks(&takeOffPage, &stepAltsPage, &arivalPage, &secTakeOffPage, &secStepAltsPage,
                                  &secArivalPage);
}

void CMcduManagement::ResetPhaseAndProcedurePages()
{
    takeOffPage.Reset();
    climbPage.Reset();
    crzPage.Reset();
    desPage.Reset();
    perfGaPage.Reset();
    departurePage.Reset();
    departurePage.ClearSelections();
    arivalPage.Reset();
    arrivalTopPage.ResetSelection();
}

// ---- Revisions and resets ----

void CMcduManagement::RegisterRevisions()
{
    mcduPage.RegisterRevisions();
    initPage.RegisterRevisions();
    dirPage.RegisterRevisions();
    flightPlanPage.RegisterRevisions();
    latRevPage.RegisterRevisions();
    standardLatRevPage.RegisterRevisions();
    destinationLatRevPage.RegisterRevisions();
    fromLatRevPage.RegisterRevisions();
    verticalRevisionPage.RegisterRevisions();
    stepAltsPage.RegisterRevisions();
    holdPage.RegisterRevisions();
    progressPage.RegisterRevisions();
    init2Page.RegisterRevisions();
    fuelPredPage.RegisterRevisions();
    a320FuelPredPage.RegisterRevisions();
    // The take-off page registers none of its own.
    climbPage.RegisterRevisions();
    crzPage.RegisterRevisions();
    desPage.RegisterRevisions();
    approachPage.RegisterRevisions();
    windPage.RegisterRevisions();
    departurePage.RegisterRevisions();
    arivalPage.RegisterRevisions();
    performancePage.RegisterRevisions();
    arrivalTopPage.RegisterRevisions();
    arivalStarPage.RegisterRevisions();
    arivalViaPage.RegisterRevisions();
    arivalTransPage.RegisterRevisions();
    windClimbPage.RegisterRevisions();
    windHistoryPage.RegisterRevisions();
    windCruisePage.RegisterRevisions();
    windDescentPage.RegisterRevisions();
    perfGaPage.RegisterRevisions();
    nearestAirportPage.RegisterRevisions();
    wayPointDataPage.RegisterRevisions();
    radNavPage.RegisterRevisions();
    irsMonPage.RegisterRevisions();
    irsPage.RegisterRevisions();
    positionMonPage.RegisterRevisions();
    fltPlanSavePage.RegisterRevisions();
    secondaryTopPage.RegisterRevisions();
    navAidDataPage.RegisterRevisions();
    runwayDataPage.RegisterRevisions();
    airwaysPage.RegisterRevisions();
    fixInfoPage.RegisterRevisions();
    routeSelectionPage.RegisterRevisions();
    reportPage.RegisterRevisions();
    equiTimePointPage.RegisterRevisions();
    printPage.RegisterRevisions();
    gpsPage.RegisterRevisions();
    alternatePage.RegisterRevisions();
    altnRteSelPage.RegisterRevisions();
    acarsPage.RegisterRevisions();
    rtaPage.RegisterRevisions();
    topPage.RegisterRevisions();
    mcduMenuPage.RegisterRevisions();
    atsuPage.RegisterRevisions();
    dataPage.RegisterRevisions();
    commPage.RegisterRevisions();
    notYetDonePage.RegisterRevisions();
    data2Page.RegisterRevisions();
    routeDataPage.RegisterRevisions();
    noFunctionPage.RegisterRevisions();
    cmsPage.RegisterRevisions();
    cmsFltPage.RegisterRevisions();
    cmsFmgsPage.RegisterRevisions();
    cmsMassPage.RegisterRevisions();
    cmsWaypointPage.RegisterRevisions();
    airportKeyPage.RegisterRevisions();
    statusPage.RegisterRevisions();
    CWayPointEntry entry;
    entry.RegisterRevisions();
}

// The HOLD, ARRIVAL TRANS, CMS mass and AIRPORT key pages keep their state
// over a page reset.
void CMcduManagement::ReInitialiseAllPages()
{
    mcduPage.Reset();
    initPage.Reset();
    dirPage.Reset();
    flightPlanPage.Reset();
    latRevPage.Reset();
    standardLatRevPage.Reset();
    destinationLatRevPage.Reset();
    fromLatRevPage.Reset();
    verticalRevisionPage.Reset();
    stepAltsPage.Reset();
    progressPage.Reset();
    init2Page.Reset();
    fuelPredPage.Reset();
    a320FuelPredPage.Reset();
    windPage.Reset();
    approachPage.Reset();
    performancePage.Reset();
    arivalStarPage.Reset();
    arivalViaPage.Reset();
    windClimbPage.Reset();
    windHistoryPage.Reset();
    windCruisePage.Reset();
    windDescentPage.Reset();
    arrivalTopPage.Reset();
    ResetPhaseAndProcedurePages();
    nearestAirportPage.Reset();
    wayPointDataPage.Reset();
    radNavPage.Reset();
    irsMonPage.Reset();
    irsPage.Reset();
    positionMonPage.Reset();
    fltPlanSavePage.Reset();
    secondaryTopPage.Reset();
    navAidDataPage.Reset();
    runwayDataPage.Reset();
    airwaysPage.Reset();
    fixInfoPage.Reset();
    routeSelectionPage.Reset();
    reportPage.Reset();
    equiTimePointPage.Reset();
    printPage.Reset();
    gpsPage.Reset();
    alternatePage.Reset();
    altnRteSelPage.Reset();
    acarsPage.Reset();
    rtaPage.Reset();
    topPage.Reset();
    mcduMenuPage.Reset();
    atsuPage.Reset();
    dataPage.Reset();
    commPage.Reset();
    notYetDonePage.Reset();
    data2Page.Reset();
    routeDataPage.Reset();
    noFunctionPage.Reset();
    cmsPage.Reset();
    cmsFltPage.Reset();
    cmsFmgsPage.Reset();
    cmsWaypointPage.Reset();
    statusPage.Reset();
    // The RAD NAV tuning and return record go with the pages' state.
    radNavPage.ClearTuning(CRadNavPage::kClearBoth);
    radNavPage.ClearReturnRecord();
}

void CMcduManagement::ResetSecPages()
{
    secInitPage.Reset();
    secFlightPlanPage.Reset();
    secLatRevPage.Reset();
    secStandardLatRevPage.Reset();
    secInit2Page.Reset();
    secDeparturePage.Reset();
    secDeparturePage.ClearSelections();
    secTakeOffPage.Reset();
    secPerfGaPage.Reset();
    secArrivalTopPage.Reset();
    secArrivalTopPage.ResetSelection();
    secArivalStarPage.Reset();
    secArivalViaPage.Reset();
    secArivalTransPage.Reset();
    secRouteSelectionPage.Reset();
    secAirwaysPage.Reset();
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
    departurePage.ClearSelections();
}

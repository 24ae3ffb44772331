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

// Runs the pages of one MCDU: gives each key to the page shown, follows page changes, and
// initialises, links and resets the page members. InitialisePages has to come first, because it
// notes which pages are ready and hands them their managers; InitialiseSecondaryPages does the
// same for the secondary plan once its managers exist. From then on ProcessKey serves a pending
// reset request, sends the key through DispatchToPage and takes the returned id as the page to
// show. The page ids and reset requests of the sides are kept in fmcBlock, while the secondary
// pages work on secFmcBlock.
const char* const kRevisionSource = "%Z% QN-P-00001-02 McduPageTable.cpp $Revision: 1.1 $";

// The page ids whose page takes CLR as an entry; FUEL PRED only in the
// A320 fits.
constexpr int kClrEntryPages[] = {
    McduPageId::kProgress,
    McduPageId::kInitB,
    McduPageId::kTakeOff,
    McduPageId::kClimb,
    McduPageId::kDescent,
    McduPageId::kApproach,
    McduPageId::kRadNav,
    McduPageId::kWind,
    McduPageId::kFlightPlan,
    McduPageId::kFromLatRev,
    McduPageId::kFixInfo,
    McduPageId::kVerticalRevision,
    McduPageId::kStepAlts,
    McduPageId::kClimbWind,
    McduPageId::kDescentWind,
    McduPageId::kCruiseWind,
    McduPageId::kWindHistory,
    McduPageId::kGoAround,
    McduPageId::kSecFlightPlan,
    McduPageId::kSecClimbWind,
    McduPageId::kSecDescentWind,
    McduPageId::kSecCruiseWind,
    McduPageId::kSecTakeOff,
    McduPageId::kSecClimb,
    McduPageId::kSecDescent,
    McduPageId::kSecApproach,
    McduPageId::kSecGoAround,
    McduPageId::kSecStepAlts,
    McduPageId::kSecVerticalRevision,
    McduPageId::kSecFromLatRev,
};

// Decides the value ProcessKey writes to clrToScratchpad. The answer depends on the page id and
// the aircraft fit alone, not on what the page holds at the moment. INIT B is in the table and
// gives true, while INIT A and DIR TO are not and give false.
bool TakesClrEntry(int pageId, bool fitA320)
{
    // FUEL PRED is tested before the table because its answer changes with the fit. Adding its id
    // to kClrEntryPages would have no effect, since this branch returns first.
    if (pageId == McduPageId::kFuelPred)
        return fitA320;
    // A linear search, so the order of the table is free and a duplicate id would do no harm. The
    // array takes its size from its initialiser, so a new id needs only its own line there.
    return std::find(std::begin(kClrEntryPages), std::end(kClrEntryPages), pageId) != std::end(kClrEntryPages);
}

}  // namespace

// Returns the string constant itself and no copy. The pointer stays valid for the whole run, and
// the caller must not free it.
const char* CMcduManagement::ResetPagesRevision()
{
    return kRevisionSource;
}

// ---- Dispatcher ----

void CMcduManagement::ProcessKey(int key, const char* scratchpadText)
{
    // The index into the per-side arrays of fmcBlock. It is negative for the centre MCDU, so each
    // use of it as an index below stands behind a test for s >= 0.
    const int s = SideIndex();
    // The request is served before the dispatch, so the key of this same call already meets pages
    // that have been reset. Each side looks at its own entry only, and the centre MCDU does not
    // answer requests.
    if (fmcBlock != nullptr && s >= 0 && fmcBlock->resetAllPagesRequest[s][0] != 0) {
        ReInitialiseAllPages();
        // Taking the request back makes the reset run once. Left set, it would wipe the crew's
        // page state again on every call.
        fmcBlock->resetAllPagesRequest[s][0] = 0;
    }

    // Housekeeping whatever page is shown.
    if (IsPageReady(McduPageId::kStepAlts))
        stepAltsPage.CheckSteps();
    // These checks are made on each call and not only when the page is shown, because the plan can
    // change while another page is up. The ready test keeps a page that failed to initialise from
    // being called.
    if (IsPageReady(McduPageId::kRta))
        rtaPage.CheckRtaWaypoint();
    if (IsPageReady(McduPageId::kPrint))
        printPage.CheckPrintJob();
    // An offset is cancelled only when both marks are set: a direct-to has been done and an offset
    // is active. The work is done by the active plan's FROM lateral revision page, which therefore
    // has to be ready although it need not be shown.
    if (fmcBlock != nullptr && fmcBlock->directToDone != 0 && fmcBlock->offsetActive != 0 &&
        IsPageReady(McduPageId::kFromLatRev))
        fromLatRevPage.CancelOffset();

    // The centre MCDU has no entry in the per-side fields; it keeps the
    // shared previous page as it is.
    if (fmcBlock != nullptr && s >= 0) {
        // pageIdOfSide still holds the id noted by the last call, so a difference means that the
        // page has changed since, either through a page's answer or from outside. The comparison
        // has to stand before the id is overwritten below, or no change would ever be seen.
        if (fmcBlock->pageIdOfSide[s] != currentPage)
            servicePage.ResetScrolling();
        // The old id is handed over before the new one replaces it. With INIT A noted and INIT B
        // now current, the previous page is given as INIT A and the side is then noted as showing
        // INIT B. In the other order INIT B would be its own previous page.
        CMcduBasePage::SetPreviousPage(fmcBlock->pageIdOfSide[s]);
        fmcBlock->pageIdOfSide[s] = currentPage;
    }
    // The id is kept apart because currentPage is overwritten with the page's answer below, while
    // the AIRPORT key and CLR steps still need to know which page handled this key.
    const int dispatched = currentPage;
    int next = dispatched;
    // DispatchToPage leaves next alone when it returns false, and the general page then gives the
    // answer for ids that have no page or whose page is not ready. A null scratchpad text becomes
    // an empty one, so the pages can read the text without testing the pointer.
    if (!DispatchToPage(dispatched, key, scratchpadText != nullptr ? scratchpadText : "", next))
        next = mcduPage.Update(dispatched);
    currentPage = next;
    // The AIRPORT key chose the slot F-PLN starts from.
    if (dispatched == McduPageId::kAirportKey && IsPageReady(McduPageId::kAirportKey) &&
        IsPageReady(McduPageId::kFlightPlan))
        flightPlanPage.SetFirstLine(airportKeyPage.GetSelectedSlot());
    // Taken from the page that handled the key, not from the one it may have led to. After a
    // change of page the mark for the new page is written by the next call.
    const std::uint8_t clrEntry = TakesClrEntry(dispatched, fitA320 != 0) ? 1 : 0;
    if (fmcBlock != nullptr && s >= 0)
        fmcBlock->clrToScratchpad[s] = clrEntry;

    // kBack is an answer and not a page: it asks for the previous page and has to be replaced
    // before the call ends, since DispatchToPage has no case for it. If INIT A was the previous
    // page, INIT A becomes current. The side's noted id is left as it is here, so the next call
    // sees the return as a page change like any other.
    if (currentPage == McduPageId::kBack) {
        // A previous page of kBack is left only by a page change made from
        // outside the pages; going back to it would keep the test page shown.
        currentPage = previousPage == McduPageId::kBack ? McduPageId::kAcStatus : previousPage;
    }
    // The screen flag is written in flight, or when there is no block to tell whether the aircraft
    // is on the ground. With a block that reports on ground, the flag is left untouched here.
    if (sharedMemory != nullptr && (fmcBlock == nullptr || fmcBlock->fmsInputs.onGround == 0)) {
        // Tested after kBack has been resolved, so the flag belongs to the page that will really
        // be shown.
        const bool word = currentPage == McduPageId::kNoPage8 || currentPage == McduPageId::kAtsu ||
                          currentPage == McduPageId::kNotYetDone || currentPage == McduPageId::kComm;
        servicePage.SetScreenFlag(side, word ? 2 : 0);
    }
    // The option is read again on each call, so a change of units takes effect without
    // initialising the pages anew. A nonzero option gives the factor 1.0, and zero gives the
    // pounds in a kilogram.
    if (sharedMemory != nullptr)
        CMcduBasePage::SetWeightUnitFactor(sharedMemory->raw[kGsUnitsOption] != 0 ? 1.0
                                                                                   : CMcduBasePage::kPoundsPerKilogram);
}

// Sends the key to the page member behind the id and puts that page's answer, the id to show next,
// into nextPage. It returns false, with nextPage unchanged, when no page took the key, and
// ProcessKey then turns to the general page. A new page needs a case here as well as its
// initialisation, because an id without a case is never dispatched even if it is marked ready.
bool CMcduManagement::DispatchToPage(int pageId, int key, const char* text, int& nextPage)
{
    // This test guards each case below, so none of them has to check its page again. It also keeps
    // keys away from the secondary pages as long as the secondary plan has not been given and they
    // are not marked ready.
    if (!IsPageReady(pageId))
        return false;
    switch (pageId) {
    case McduPageId::kInitA: nextPage = initPage.Update(key, text, pageId); return true;
    case McduPageId::kDirTo: nextPage = dirPage.Update(key, text, pageId); return true;
    case McduPageId::kProgress: nextPage = progressPage.Update(key, text, pageId); return true;
    case McduPageId::kInitB: nextPage = init2Page.Update(key, text, pageId); return true;
    case McduPageId::kTakeOff: nextPage = takeOffPage.Update(key, text, pageId); return true;
    case McduPageId::kClimb: nextPage = climbPage.Update(key, text, pageId); return true;
    case McduPageId::kCruise: nextPage = crzPage.Update(key, text, pageId); return true;
    case McduPageId::kDescent: nextPage = desPage.Update(key, text, pageId); return true;
    case McduPageId::kApproach: nextPage = approachPage.Update(key, text, pageId); return true;
    case McduPageId::kWind: nextPage = windPage.Update(key, text, pageId); return true;
    case McduPageId::kFlightPlan: nextPage = flightPlanPage.Update(key, text, pageId); return true;
    case McduPageId::kLatRev: nextPage = latRevPage.Update(key, text, pageId); return true;
    case McduPageId::kDeparture: nextPage = departurePage.Update(key, text, pageId); return true;
    case McduPageId::kArrivalTop: nextPage = arrivalTopPage.Update(key, text, pageId); return true;
    case McduPageId::kStandardLatRev: nextPage = standardLatRevPage.Update(key, text, pageId); return true;
    case McduPageId::kDestinationLatRev: nextPage = destinationLatRevPage.Update(key, text, pageId); return true;
    case McduPageId::kFuelPred:
        // Two members share the one id, and the fit chooses between them at each key.
        nextPage = fitA320 != 0 ? a320FuelPredPage.Update(key, text, pageId) : fuelPredPage.Update(key, text, pageId);
        return true;
    case McduPageId::kFromLatRev: nextPage = fromLatRevPage.Update(key, text, pageId); return true;
    case McduPageId::kVerticalRevision: nextPage = verticalRevisionPage.Update(key, text, pageId); return true;
    case McduPageId::kStepAlts: nextPage = stepAltsPage.Update(key, text, pageId); return true;
    case McduPageId::kPerformance: nextPage = performancePage.Update(key, text, pageId); return true;
    case McduPageId::kArrival: nextPage = arivalPage.Update(key, text, pageId); return true;
    case McduPageId::kArrivalStar: nextPage = arivalStarPage.Update(key, text, pageId); return true;
    case McduPageId::kArrivalVia: nextPage = arivalViaPage.Update(key, text, pageId); return true;
    case McduPageId::kArrivalTrans: nextPage = arivalTransPage.Update(key, text, pageId); return true;
    case McduPageId::kClimbWind: nextPage = windClimbPage.Update(key, text, pageId); return true;
    case McduPageId::kDescentWind: nextPage = windDescentPage.Update(key, text, pageId); return true;
    case McduPageId::kCruiseWind: nextPage = windCruisePage.Update(key, text, pageId); return true;
    case McduPageId::kWindHistory: nextPage = windHistoryPage.Update(key, text, pageId); return true;
    case McduPageId::kHold: nextPage = holdPage.Update(key, text, pageId); return true;
    case McduPageId::kGoAround: nextPage = perfGaPage.Update(key, text, pageId); return true;
    case McduPageId::kSecInitA: nextPage = secInitPage.Update(key, text, pageId); return true;
    case McduPageId::kSecFlightPlan: nextPage = secFlightPlanPage.Update(key, text, pageId); return true;
    case McduPageId::kSecInitB: nextPage = secInit2Page.Update(key, text, pageId); return true;
    case McduPageId::kSecDeparture: nextPage = secDeparturePage.Update(key, text, pageId); return true;
    case McduPageId::kSecLatRev: nextPage = secLatRevPage.Update(key, text, pageId); return true;
    case McduPageId::kSecStandardLatRev: nextPage = secStandardLatRevPage.Update(key, text, pageId); return true;
    case McduPageId::kSecArrival: nextPage = secArivalPage.Update(key, text, pageId); return true;
    case McduPageId::kSecArrivalStar: nextPage = secArivalStarPage.Update(key, text, pageId); return true;
    case McduPageId::kSecArrivalVia: nextPage = secArivalViaPage.Update(key, text, pageId); return true;
    case McduPageId::kSecClimbWind: nextPage = secWindClimbPage.Update(key, text, pageId); return true;
    case McduPageId::kSecDescentWind: nextPage = secWindDescentPage.Update(key, text, pageId); return true;
    case McduPageId::kSecCruiseWind: nextPage = secWindCruisePage.Update(key, text, pageId); return true;
    case McduPageId::kSecHold: nextPage = secHoldPage.Update(key, text, pageId); return true;
    case McduPageId::kSecTakeOff: nextPage = secTakeOffPage.Update(key, text, pageId); return true;
    case McduPageId::kSecClimb: nextPage = secClimbPage.Update(key, text, pageId); return true;
    case McduPageId::kSecCruise: nextPage = secCrzPage.Update(key, text, pageId); return true;
    case McduPageId::kSecDescent: nextPage = secDesPage.Update(key, text, pageId); return true;
    case McduPageId::kSecApproach: nextPage = secApproachPage.Update(key, text, pageId); return true;
    case McduPageId::kSecGoAround: nextPage = secPerfGaPage.Update(key, text, pageId); return true;
    case McduPageId::kSecDestinationLatRev: nextPage = secDestinationLatRevPage.Update(key, text, pageId); return true;
    case McduPageId::kSecArrivalTrans: nextPage = secArivalTransPage.Update(key, text, pageId); return true;
    case McduPageId::kSecArrivalTop: nextPage = secArrivalTopPage.Update(key, text, pageId); return true;
    case McduPageId::kSecPerformance: nextPage = secPerformancePage.Update(key, text, pageId); return true;
    case McduPageId::kSecStepAlts: nextPage = secStepAltsPage.Update(key, text, pageId); return true;
    case McduPageId::kSecVerticalRevision: nextPage = secVerticalRevisionPage.Update(key, text, pageId); return true;
    case McduPageId::kSecFromLatRev: nextPage = secFromLatRevPage.Update(key, text, pageId); return true;
    case McduPageId::kWayPointData: nextPage = wayPointDataPage.Update(key, text, pageId); return true;
    case McduPageId::kNearestAirport: nextPage = nearestAirportPage.Update(key, text, pageId); return true;
    case McduPageId::kRadNav: nextPage = radNavPage.Update(key, text, pageId); return true;
    case McduPageId::kIrsMonitor: nextPage = irsMonPage.Update(key, text, pageId); return true;
    case McduPageId::kIrsData: nextPage = irsPage.Update(key, text, pageId); return true;
    case McduPageId::kPositionMonitor: nextPage = positionMonPage.Update(key, text, pageId); return true;
    case McduPageId::kFltPlanSave: nextPage = fltPlanSavePage.Update(key, text, pageId); return true;
    case McduPageId::kSecIndex: nextPage = secondaryTopPage.Update(key, text, pageId); return true;
    case McduPageId::kNavAidData: nextPage = navAidDataPage.Update(key, text, pageId); return true;
    case McduPageId::kRunwayData: nextPage = runwayDataPage.Update(key, text, pageId); return true;
    case McduPageId::kAirways: nextPage = airwaysPage.Update(key, text, pageId); return true;
    case McduPageId::kFixInfo: nextPage = fixInfoPage.Update(key, text, pageId); return true;
    case McduPageId::kRouteSelection: nextPage = routeSelectionPage.Update(key, text, pageId); return true;
    case McduPageId::kReport: nextPage = reportPage.Update(key, text, pageId); return true;
    case McduPageId::kEquiTimePoint: nextPage = equiTimePointPage.Update(key, text, pageId); return true;
    case McduPageId::kPrint: nextPage = printPage.Update(key, text, pageId); return true;
    case McduPageId::kGps: nextPage = gpsPage.Update(key, text, pageId); return true;
    case McduPageId::kAltnRteSel: nextPage = altnRteSelPage.Update(key, text, pageId); return true;
    case McduPageId::kAcars: nextPage = acarsPage.Update(key, text, pageId); return true;
    case McduPageId::kRta: nextPage = rtaPage.Update(key, text, pageId); return true;
    case McduPageId::kSecRouteSelection: nextPage = secRouteSelectionPage.Update(key, text, pageId); return true;
    case McduPageId::kSecAirways: nextPage = secAirwaysPage.Update(key, text, pageId); return true;
    case McduPageId::kAcStatus: nextPage = topPage.Update(key, text, pageId); return true;
    case McduPageId::kAtsu: nextPage = atsuPage.Update(key, text, pageId); return true;
    case McduPageId::kCmsMenu: nextPage = cmsPage.Update(key, text, pageId); return true;
    case McduPageId::kNotYetDone: nextPage = notYetDonePage.Update(key, text, pageId); return true;
    case McduPageId::kMcduMenu: nextPage = mcduMenuPage.Update(key, text, pageId); return true;
    case McduPageId::kComm: nextPage = commPage.Update(key, text, pageId); return true;
    case McduPageId::kDataIndex1: nextPage = dataPage.Update(key, text, pageId); return true;
    // The same member serves two ids. The id passed along is the only thing that tells the page
    // which of them was called.
    case McduPageId::kNotYetDone2: nextPage = notYetDonePage.Update(key, text, pageId); return true;
    case McduPageId::kDataIndex2: nextPage = data2Page.Update(key, text, pageId); return true;
    case McduPageId::kRouteData: nextPage = routeDataPage.Update(key, text, pageId); return true;
    case McduPageId::kNoFunction: nextPage = noFunctionPage.Update(key, text, pageId); return true;
    case McduPageId::kCmsFlt: nextPage = cmsFltPage.Update(key, text, pageId); return true;
    case McduPageId::kCmsFmgs: nextPage = cmsFmgsPage.Update(key, text, pageId); return true;
    case McduPageId::kCmsWaypoint: nextPage = cmsWaypointPage.Update(key, text, pageId); return true;
    case McduPageId::kNoFunction2: nextPage = noFunctionPage.Update(key, text, pageId); return true;
    case McduPageId::kAirportKey: nextPage = airportKeyPage.Update(key, text, pageId); return true;
    case McduPageId::kCmsMass: nextPage = cmsMassPage.Update(key, text, pageId); return true;
    case McduPageId::kStatus: nextPage = statusPage.Update(key, text, pageId); return true;
    // The ALTERNATE pages return to the page shown before the last change.
    case McduPageId::kAlternate: nextPage = alternatePage.Update(key, text, pageId, previousPage); return true;
    case McduPageId::kSecAlternate: nextPage = secAlternatePage.Update(key, text, pageId, previousPage); return true;
    // Ids with no page member of their own, such as kNoPage8, end here and are left to the general
    // page.
    default: return false;
    }
}

// ---- Initialisation ----

McduPageLinks CMcduManagement::ActiveLinks()
{
    // The navaid and airport lookups belong to the route manager, so without one the pages are
    // given null pointers for both. The other links are filled in regardless.
    WayPointManager* navAids = routeManager != nullptr ? &routeManager->GetWayPointManager() : nullptr;
    CAirportManager* airports = routeManager != nullptr ? &routeManager->GetAirportManager() : nullptr;
    // The values are matched by position, so their order must follow the members of McduPageLinks.
    // The zero marks the active plan, where SecondaryLinks puts a one. The two links at the end
    // come from get(), which passes on no ownership: they have to live as long as a page uses
    // them.
    return McduPageLinks{side,     0,       fmcBlock,        navAids,
                         airports, &runwayManager, routeLink.get(), perfLink.get()};
}

McduPageLinks CMcduManagement::SecondaryLinks()
{
    // The lookups are the active plan's: both plans read the same databases.
    McduPageLinks links = ActiveLinks();
    // From here the mark, the data block and both manager links are exchanged, and they have to
    // change together. A secondary page left with one of the active links would mix the data of
    // the two plans. The side, the lookups and the runway manager stay as ActiveLinks gave them.
    links.secondary = 1;
    links.fmcBlock = secFmcBlock;
    links.routeManager = secRouteLink.get();
    links.perfManager = secPerfLink.get();
    return links;
}

// Books the result of one page's initialisation: the ready mark for its id and, on failure, the
// page's error text as the manager's own. The result is returned unchanged, so callers can fold it
// into their running total.
bool CMcduManagement::NotePageInitialise(bool ok, CMcduBasePage& page, int pageId)
{
    // The range test protects the pageReady array, whose last index used is kLast. For an id
    // outside it no mark is written, but a failure is still reported.
    if (pageId >= 0 && pageId <= McduPageId::kLast)
        pageReady[pageId] = ok ? 1 : 0;
    if (!ok)
        SetErrorText(page.GetErrorText());
    return ok;
}

// Initialises the general page and the active plan's pages, hands out the managers, sets the
// start-up defaults and then tries the secondary plan. One failed page does not stop the others:
// it is left not ready, the rest remain usable, and the return value is false.
bool CMcduManagement::InitialisePages()
{
    ViewInitialise viewer;
    viewer.PostMessage("A330 MCDU Pages", kRevisionSource);
    // The general page has no ready mark, because it is what ProcessKey falls back on when no
    // other page takes the key.
    bool ok = mcduPage.Initialise(sharedMemory, side, fmcBlock);
    if (!ok)
        SetErrorText(mcduPage.GetErrorText());

    const McduPageLinks links = ActiveLinks();
    // The results are joined with &= and not with &&, which would skip the remaining pages after
    // the first failure. Here the call on the right is always made, whatever ok already holds.
    ok &= InitialisePage(topPage, McduPageId::kAcStatus, links);
    ok &= InitialisePage(initPage, McduPageId::kInitA, links);
    ok &= InitialisePage(dirPage, McduPageId::kDirTo, links);
    // This page takes the two managers in its Initialise call, so its result is booked directly
    // and it is absent from the SetPlanManagers calls further down.
    ok &= NotePageInitialise(flightPlanPage.Initialise(sharedMemory, links, routeManager, perfManager),
                             flightPlanPage, McduPageId::kFlightPlan);
    ok &= InitialisePage(latRevPage, McduPageId::kLatRev, links);
    ok &= InitialisePage(standardLatRevPage, McduPageId::kStandardLatRev, links);
    ok &= InitialisePage(destinationLatRevPage, McduPageId::kDestinationLatRev, links);
    ok &= InitialisePage(fromLatRevPage, McduPageId::kFromLatRev, links);
    ok &= InitialisePage(verticalRevisionPage, McduPageId::kVerticalRevision, links);
    ok &= InitialisePage(stepAltsPage, McduPageId::kStepAlts, links);
    ok &= InitialisePage(holdPage, McduPageId::kHold, links);
    ok &= InitialisePage(takeOffPage, McduPageId::kTakeOff, links);
    ok &= InitialisePage(climbPage, McduPageId::kClimb, links);
    ok &= InitialisePage(crzPage, McduPageId::kCruise, links);
    ok &= InitialisePage(desPage, McduPageId::kDescent, links);
    ok &= InitialisePage(approachPage, McduPageId::kApproach, links);
    ok &= InitialisePage(windPage, McduPageId::kWind, links);
    ok &= InitialisePage(departurePage, McduPageId::kDeparture, links);
    ok &= InitialisePage(arivalPage, McduPageId::kArrival, links);
    ok &= InitialisePage(performancePage, McduPageId::kPerformance, links);
    ok &= InitialisePage(arrivalTopPage, McduPageId::kArrivalTop, links);
    ok &= InitialisePage(arivalStarPage, McduPageId::kArrivalStar, links);
    ok &= InitialisePage(arivalViaPage, McduPageId::kArrivalVia, links);
    ok &= InitialisePage(windClimbPage, McduPageId::kClimbWind, links);
    ok &= InitialisePage(windHistoryPage, McduPageId::kWindHistory, links);
    ok &= InitialisePage(windCruisePage, McduPageId::kCruiseWind, links);
    ok &= InitialisePage(windDescentPage, McduPageId::kDescentWind, links);
    ok &= InitialisePage(perfGaPage, McduPageId::kGoAround, links);
    ok &= InitialisePage(arivalTransPage, McduPageId::kArrivalTrans, links);
    ok &= InitialisePage(progressPage, McduPageId::kProgress, links);
    ok &= InitialisePage(init2Page, McduPageId::kInitB, links);
    // FUEL PRED is ready when the page of the fit is.
    const bool fuelPredOk = fuelPredPage.Initialise(sharedMemory, links);
    // Each of the two results is stored before they are joined. Written as one expression with &&,
    // a failure of the first page would leave the second uninitialised.
    const bool a320FuelPredOk = a320FuelPredPage.Initialise(sharedMemory, links);
    // The one id stands for both members, so it is marked ready when both have been initialised.
    // The page passed along serves only for its error text: the standard page if that one failed,
    // otherwise the A320 page. When both succeeded, neither is asked.
    ok &= NotePageInitialise(fuelPredOk && a320FuelPredOk, fuelPredOk ? a320FuelPredPage : fuelPredPage,
                             McduPageId::kFuelPred);
    ok &= InitialisePage(nearestAirportPage, McduPageId::kNearestAirport, links);
    ok &= InitialisePage(wayPointDataPage, McduPageId::kWayPointData, links);
    ok &= InitialisePage(radNavPage, McduPageId::kRadNav, links);
    ok &= InitialisePage(irsMonPage, McduPageId::kIrsMonitor, links);
    ok &= InitialisePage(irsPage, McduPageId::kIrsData, links);
    ok &= InitialisePage(positionMonPage, McduPageId::kPositionMonitor, links);
    ok &= InitialisePage(fltPlanSavePage, McduPageId::kFltPlanSave, links);
    ok &= InitialisePage(navAidDataPage, McduPageId::kNavAidData, links);
    ok &= InitialisePage(runwayDataPage, McduPageId::kRunwayData, links);
    ok &= InitialisePage(airwaysPage, McduPageId::kAirways, links);
    ok &= InitialisePage(fixInfoPage, McduPageId::kFixInfo, links);
    ok &= InitialisePage(routeSelectionPage, McduPageId::kRouteSelection, links);
    ok &= InitialisePage(reportPage, McduPageId::kReport, links);
    ok &= InitialisePage(equiTimePointPage, McduPageId::kEquiTimePoint, links);
    ok &= InitialisePage(printPage, McduPageId::kPrint, links);
    ok &= InitialisePage(gpsPage, McduPageId::kGps, links);
    ok &= InitialisePage(alternatePage, McduPageId::kAlternate, links);
    ok &= InitialisePage(altnRteSelPage, McduPageId::kAltnRteSel, links);
    ok &= InitialisePage(acarsPage, McduPageId::kAcars, links);
    ok &= InitialisePage(rtaPage, McduPageId::kRta, links);
    // The links given above carry routeLink and perfLink, whereas these calls hand over the
    // managers of the plan themselves. Which managers a page gets differs: FLT PLAN SAVE and the
    // equi-time point take the route manager alone, and the take-off page further down takes the
    // performance manager alone.
    airwaysPage.SetPlanManagers(routeManager, perfManager);
    fixInfoPage.SetPlanManagers(routeManager, perfManager);
    fltPlanSavePage.SetPlanManagers(routeManager);
    reportPage.SetPlanManagers(routeManager, perfManager);
    equiTimePointPage.SetPlanManagers(routeManager);
    printPage.SetPlanManagers(routeManager, perfManager);
    alternatePage.SetPlanManagers(routeManager, perfManager);
    rtaPage.SetPlanManagers(routeManager, perfManager);
    ok &= InitialisePage(mcduMenuPage, McduPageId::kMcduMenu, links);
    ok &= InitialisePage(atsuPage, McduPageId::kAtsu, links);
    ok &= InitialisePage(dataPage, McduPageId::kDataIndex1, links);
    ok &= InitialisePage(commPage, McduPageId::kComm, links);
    ok &= InitialisePage(notYetDonePage, McduPageId::kNotYetDone, links);
    ok &= InitialisePage(data2Page, McduPageId::kDataIndex2, links);
    ok &= InitialisePage(routeDataPage, McduPageId::kRouteData, links);
    ok &= InitialisePage(noFunctionPage, McduPageId::kNoFunction, links);
    ok &= InitialisePage(cmsPage, McduPageId::kCmsMenu, links);
    ok &= InitialisePage(cmsFltPage, McduPageId::kCmsFlt, links);
    ok &= InitialisePage(cmsMassPage, McduPageId::kCmsMass, links);
    ok &= InitialisePage(cmsFmgsPage, McduPageId::kCmsFmgs, links);
    ok &= InitialisePage(cmsWaypointPage, McduPageId::kCmsWaypoint, links);
    ok &= InitialisePage(airportKeyPage, McduPageId::kAirportKey, links);
    ok &= InitialisePage(statusPage, McduPageId::kStatus, links);
    // The second ids of the placeholder pages share their member.
    pageReady[McduPageId::kNotYetDone2] = pageReady[McduPageId::kNotYetDone];
    // Both copies have to follow the initialisation of the shared members, or they would pass on
    // an old mark. Without them the second ids would not be marked ready, and DispatchToPage would
    // turn them away although their cases exist.
    pageReady[McduPageId::kNoFunction2] = pageReady[McduPageId::kNoFunction];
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

    // A secondary plan that has not been given yet counts as success, so it does not make the
    // start-up fail. Only a secondary page that was really tried and failed does.
    if (!InitialiseSecondaryPages())
        ok = false;
    // Logged once at the end and not at each page, so that a failure among the secondary pages is
    // covered as well.
    if (!ok)
        servicePage.LogText(GetErrorText());
    // INIT A is given the address of a sibling member. Both belong to this manager and go away
    // with it, so nothing has to be released.
    initPage.SetFlightPlanPage(&flightPlanPage);
    viewer.PostMessage("  ", "Complete");
    return ok;
}

// Builds the secondary plan's pages in the same order of steps as the active ones: initialise,
// hand out managers, set defaults, link the index page. If a manager or the shared memory is
// absent, it returns true without touching any page, so the secondary ids gain no ready mark and
// their keys go to the general page.
bool CMcduManagement::InitialiseSecondaryPages()
{
    // The top object may give the secondary plan after this manager's own
    // initialisation: InitialiseSecFltPlan comes back here then.
    if (secRouteManager == nullptr || secPerfManager == nullptr || sharedMemory == nullptr)
        return true;
    // Every page initialised in this method has to get these links. With ActiveLinks a secondary
    // page would show and change the plan being flown.
    const McduPageLinks links = SecondaryLinks();
    bool ok = InitialisePage(secondaryTopPage, McduPageId::kSecIndex, links);
    ok &= InitialisePage(secInitPage, McduPageId::kSecInitA, links);
    ok &= InitialisePage(secRouteSelectionPage, McduPageId::kSecRouteSelection, links);
    ok &= InitialisePage(secAlternatePage, McduPageId::kSecAlternate, links);
    ok &= InitialisePage(secAirwaysPage, McduPageId::kSecAirways, links);
    secondaryTopPage.SetPlanManagers(secRouteManager, secPerfManager);
    secAlternatePage.SetPlanManagers(secRouteManager, secPerfManager);
    secAirwaysPage.SetPlanManagers(secRouteManager, secPerfManager);
    // As on the active plan, the flight plan page gets its managers with its initialisation, here
    // those of the secondary plan.
    ok &= NotePageInitialise(secFlightPlanPage.Initialise(sharedMemory, links, secRouteManager, secPerfManager),
                             secFlightPlanPage, McduPageId::kSecFlightPlan);
    ok &= InitialisePage(secLatRevPage, McduPageId::kSecLatRev, links);
    ok &= InitialisePage(secStandardLatRevPage, McduPageId::kSecStandardLatRev, links);
    ok &= InitialisePage(secHoldPage, McduPageId::kSecHold, links);
    ok &= InitialisePage(secDestinationLatRevPage, McduPageId::kSecDestinationLatRev, links);
    ok &= InitialisePage(secStepAltsPage, McduPageId::kSecStepAlts, links);
    ok &= InitialisePage(secFromLatRevPage, McduPageId::kSecFromLatRev, links);
    ok &= InitialisePage(secVerticalRevisionPage, McduPageId::kSecVerticalRevision, links);
    ok &= InitialisePage(secDeparturePage, McduPageId::kSecDeparture, links);
    ok &= InitialisePage(secTakeOffPage, McduPageId::kSecTakeOff, links);
    ok &= InitialisePage(secClimbPage, McduPageId::kSecClimb, links);
    ok &= InitialisePage(secCrzPage, McduPageId::kSecCruise, links);
    ok &= InitialisePage(secDesPage, McduPageId::kSecDescent, links);
    ok &= InitialisePage(secApproachPage, McduPageId::kSecApproach, links);
    ok &= InitialisePage(secPerfGaPage, McduPageId::kSecGoAround, links);
    ok &= InitialisePage(secArivalPage, McduPageId::kSecArrival, links);
    ok &= InitialisePage(secArivalStarPage, McduPageId::kSecArrivalStar, links);
    ok &= InitialisePage(secArivalViaPage, McduPageId::kSecArrivalVia, links);
    ok &= InitialisePage(secWindClimbPage, McduPageId::kSecClimbWind, links);
    ok &= InitialisePage(secWindCruisePage, McduPageId::kSecCruiseWind, links);
    ok &= InitialisePage(secWindDescentPage, McduPageId::kSecDescentWind, links);
    ok &= InitialisePage(secArrivalTopPage, McduPageId::kSecArrivalTop, links);
    ok &= InitialisePage(secArivalTransPage, McduPageId::kSecArrivalTrans, links);
    ok &= InitialisePage(secPerformancePage, McduPageId::kSecPerformance, links);
    ok &= InitialisePage(secInit2Page, McduPageId::kSecInitB, links);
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
    // The secondary INIT A page has to be tied to the secondary flight plan page. The active one
    // has the same type of role, so a mix-up here would carry a change to the wrong plan's page.
    secInitPage.SetFlightPlanPage(&secFlightPlanPage);
    // The same start-up defaults as on the active plan.
    secDeparturePage.Reset();
    // The defaults are set again on each pass through this method, so calling it a second time
    // discards what these pages held.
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

// Gives the secondary index page its second set of links. It already has the secondary managers
// from SetPlanManagers, and here it gets the route, performance manager and data block of the
// active plan, so that it can reach both plans.
void CMcduManagement::LinkSecondaryIndexPage()
{
    secondaryTopPage.SetActivePlanLinks(routeManager, perfManager, fmcBlock);
    // The active take-off, step altitude and arrival pages come first, followed by the same three
    // of the secondary plan. The order is what tells the two plans apart.
    secondaryTopPage.SetPageLinks(&takeOffPage, &stepAltsPage, &arivalPage, &secTakeOffPage, &secStepAltsPage,
                                  &secArivalPage);
}

// Shared by InitialisePages and ReInitialiseAllPages, so that start-up and a later reset give
// these pages the same defaults. A page added here is affected in both places. The approach page
// is not in this group: ReInitialiseAllPages resets it by itself.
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
    // Covers the general page, the active plan's pages and the secondary index page.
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
    // The waypoint entry is not one of the manager's pages, so an object is made just for this
    // call and dropped when the method ends.
    CWayPointEntry entry;
    entry.RegisterRevisions();
}

// The HOLD, ARRIVAL TRANS, CMS mass and AIRPORT key pages keep their state
// over a page reset.
void CMcduManagement::ReInitialiseAllPages()
{
    // Run from ProcessKey when the side's reset request is set. It clears the page members only:
    // the pages stay initialised and keep their ready marks, so the key that follows can be
    // dispatched at once.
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
    // Only the page's general state is reset here. Its selection is cleared by the shared group
    // called next.
    arrivalTopPage.Reset();
    ResetPhaseAndProcedurePages();
    nearestAirportPage.Reset();
    wayPointDataPage.Reset();
    radNavPage.Reset();
    irsMonPage.Reset();
    irsPage.Reset();
    positionMonPage.Reset();
    fltPlanSavePage.Reset();
    // The index page is reset along with the active pages; ResetSecPages does not include it.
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
    // One reset is enough for both ids of this placeholder, since they share the member.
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
    // Resets pages of the secondary plan and leaves the active plan's pages alone. The ready marks
    // and manager links are not touched, so no new initialisation is needed afterwards.
    secInitPage.Reset();
    secFlightPlanPage.Reset();
    secLatRevPage.Reset();
    secStandardLatRevPage.Reset();
    secInit2Page.Reset();
    secDeparturePage.Reset();
    // The selections are cleared by a call of their own after the reset, in the same order as for
    // the active departure page.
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

// Withdraws the crew's entries in the active data block and clears the departure selections.
// Unlike ReInitialiseAllPages it does not call Reset on the pages, and the secondary plan's block
// is left as it is.
void CMcduManagement::ResetMcduPages()
{
    if (fmcBlock != nullptr) {
        RoutePageInterface& r = *fmcBlock;
        // Only the valid mark of an entry is cleared, and the value beside it stays in memory.
        // Code that reads one of these entries therefore has to look at the mark first.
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
    // Stands outside the test for the block, because the selections are held by the page and can
    // be cleared without one.
    departurePage.ClearSelections();
}

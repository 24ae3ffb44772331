// One MCDU: reads its side's key record each frame, hands a newly pressed
// key and the scratchpad text to the page shown, turns a newly pressed mode
// key into a page change, copies the pending scratchpad message into the
// side's screen block and aligns the cruise flight level with the FCU
// altitude in cruise.
//
// Every page id is answered by its page's member (a second instance for the
// secondary plan); the test page shows ids 5 to 8, 68 and unknown ids. Each
// page class brings its member, its links, its row in the dispatcher and the
// single-page operations the top object calls on it.
#pragma once

#include "fmgs/mcdu/base/CMcduBasePage.h"
#include "fmgs/mcdu/base/McduPageRecords.h"
#include "fmgs/base/RoutePageInterface.h"
#include "fmgs/fmgc/CMcduPage.h"
#include "fmgs/perf/PerformanceMcduLink.h"
#include "fmgs/route/RouteManagerMcduLink.h"
#include "fmgs/mcdu/fpln/AirwaysPage.h"
#include "fmgs/mcdu/fpln/AlternatePage.h"
#include "fmgs/mcdu/fpln/ArivalPage.h"
#include "fmgs/mcdu/fpln/ArivalStarPage.h"
#include "fmgs/mcdu/fpln/ArrivalTopPage.h"
#include "fmgs/mcdu/fpln/Departure.h"
#include "fmgs/mcdu/fpln/DestinationLatRevPage.h"
#include "fmgs/mcdu/fpln/DirPage.h"
#include "fmgs/mcdu/fpln/FixInfo.h"
#include "fmgs/mcdu/fpln/FlightPlan.h"
#include "fmgs/mcdu/fpln/FltPlanSavePage.h"
#include "fmgs/mcdu/fpln/FromLatRevPage.h"
#include "fmgs/mcdu/fpln/HoldPage.h"
#include "fmgs/mcdu/fpln/LatRev.h"
#include "fmgs/mcdu/fpln/SecondaryTop.h"
#include "fmgs/mcdu/fpln/StandardLatRevPage.h"
#include "fmgs/mcdu/fpln/StepAltsPage.h"
#include "fmgs/mcdu/fpln/VerticalRevisionPage.h"
#include "fmgs/mcdu/pages/A320FuelPred.h"
#include "fmgs/mcdu/pages/AcarsPage.h"
#include "fmgs/mcdu/pages/AirportKeyPage.h"
#include "fmgs/mcdu/pages/AltnRtSel.h"
#include "fmgs/mcdu/pages/ApproachPage.h"
#include "fmgs/mcdu/pages/Atsu.h"
#include "fmgs/mcdu/pages/ClimbPage.h"
#include "fmgs/mcdu/pages/CmsFltPage.h"
#include "fmgs/mcdu/pages/CmsFmgsPage.h"
#include "fmgs/mcdu/pages/CmsMassPage.h"
#include "fmgs/mcdu/pages/CmsPage.h"
#include "fmgs/mcdu/pages/CmsWaypointPage.h"
#include "fmgs/mcdu/pages/Comm.h"
#include "fmgs/mcdu/pages/CrzPage.h"
#include "fmgs/mcdu/pages/Data.h"
#include "fmgs/mcdu/pages/Data2Page.h"
#include "fmgs/mcdu/pages/DesPage.h"
#include "fmgs/mcdu/pages/EquiTimePoint.h"
#include "fmgs/mcdu/pages/FuelPred.h"
#include "fmgs/mcdu/pages/GpsPage.h"
#include "fmgs/mcdu/pages/Init2Page.h"
#include "fmgs/mcdu/pages/InitPage.h"
#include "fmgs/mcdu/pages/IrsMonPage.h"
#include "fmgs/mcdu/pages/IrsPage.h"
#include "fmgs/mcdu/pages/McduMenu.h"
#include "fmgs/mcdu/pages/NavAidData.h"
#include "fmgs/mcdu/pages/NearestAirport.h"
#include "fmgs/mcdu/pages/NoFunction.h"
#include "fmgs/mcdu/pages/NotYetDone.h"
#include "fmgs/mcdu/pages/PerfGaPage.h"
#include "fmgs/mcdu/pages/PerformancePage.h"
#include "fmgs/mcdu/pages/PositionMonPage.h"
#include "fmgs/mcdu/pages/PrintPage.h"
#include "fmgs/mcdu/pages/ProgressPage.h"
#include "fmgs/mcdu/pages/RadNav.h"
#include "fmgs/mcdu/pages/ReportPage.h"
#include "fmgs/mcdu/pages/RouteData.h"
#include "fmgs/mcdu/pages/RouteSelection.h"
#include "fmgs/mcdu/pages/RtaPage.h"
#include "fmgs/mcdu/pages/RunwayData.h"
#include "fmgs/mcdu/pages/StatusPage.h"
#include "fmgs/mcdu/pages/TakeOffPage.h"
#include "fmgs/mcdu/pages/TopPage.h"
#include "fmgs/mcdu/pages/WayPointData.h"
#include "fmgs/mcdu/pages/Wind.h"
#include "navdb/CRunwayManager.h"
#include "foundation/QN_ErrorReport.h"
#include "shm/SharedBlocks.h"

#include <cstdint>
#include <memory>

class CPerformanceManager;
class CRouteManager;

class CMcduManagement : public QN_ErrorReport {
public:
    static constexpr int kSides = 3;
    static constexpr int kCrzCountdownFrames = 120;

    CMcduManagement();
    ~CMcduManagement();

    CMcduManagement(const CMcduManagement&) = delete;
    CMcduManagement& operator=(const CMcduManagement&) = delete;

    // ---- Initialisation ----
    void SetRoutePageInterface(RoutePageInterface* fmc) { fmcBlock = fmc; }
    void SetSecRoutePageInterface(RoutePageInterface* fmc) { secFmcBlock = fmc; }
    bool InitialiseMcduManager(GenericSimBlock* shm, CRouteManager* route, CPerformanceManager* perf, int side);
    bool InitialiseSecFltPlan(CRouteManager* route, CPerformanceManager* perf);
    // The host's key record of one side (a record inside the GenericSim block).
    void SetKeyRecord(int index, const unsigned char* record);
    void SetLimitsFits10To13(int fit);
    void SetLimitsFits7To9(int fit);
    void SetLimitsFits5To6(int fit);

    // ---- Per frame ----
    void Update();
    void CheckCrzFlightLevel();
    void ResetCruiseFlightLevel();
    void SuspendCrzFlightLevelCheck() { crzCheckSuspended = 1; }

    int GetCurrentPage() const { return currentPage; }
    void SetCurrentPage(int pageId) { currentPage = pageId; }
    void ClearCurrentPage() { currentPage = McduPageId::kAcStatus; }
    int GetPreviousPage() const { return previousPage; }
    // The key handed to the page in the last frame (0 while a key is held).
    int GetKeyPassed() const { return keyPassed; }

    bool SendLine(const McduTextItem& item);
    void ShowScratchpadText(const char* text);

    // ---- Page set ----
    void ProcessKey(int key, const char* scratchpadText);
    bool InitialisePages();
    bool InitialiseSecondaryPages();
    void RegisterRevisions();
    void ReInitialiseAllPages();
    // SEC INDEX: the active plan and the pages it reaches on both plans.
    void LinkSecondaryIndexPage();
    void ResetMcduPages();
    void ResetSecPages();

    // ---- Forwarders for the top object ----
    // First frame of flight phase 8: the end-of-flight report and the winds to keep.
    void OnFlightDone();
    // First frame after flight phase 8: the kept winds become history winds.
    void OnLeaveFlightDone();
    // The climb or cruise phase was taken up: its preselected speed is spent.
    void ClearClimbPreselectedSpeed();
    void ClearCruisePreselectedSpeed();
    // Every frame in a hold: the RTA goes.
    void DeleteRta();
    bool IsAlignIrsAvailable() const;

    static const char* ResetPagesRevision();

private:
    // The page id a mode key leads to, else pageId.
    int ModeKeyToPage(int pageId);
    // The page member that answers an id, after the plan's links; false for an
    // id with no page class (the test page shows it).
    bool DispatchToPage(int pageId, int key, const char* scratchpadText, int& nextPage);
    // The start-up defaults of the PERF phase pages and the departure and
    // arrival selections; also part of a page reset.
    void ResetPhaseAndProcedurePages();
    McduPageLinks ActiveLinks();
    McduPageLinks SecondaryLinks();
    // Marks the id ready, or takes the page's error text as the manager's.
    bool NotePageInitialise(bool ok, CMcduBasePage& page, int pageId);
    // Initialises a page on the given plan's links and notes it ready under its id.
    template <class Page>
    bool InitialisePage(Page& page, int pageId, const McduPageLinks& links)
    {
        return NotePageInitialise(page.Initialise(sharedMemory, links), page, pageId);
    }
    bool IsPageReady(int pageId) const { return pageId >= 0 && pageId <= McduPageId::kLast && pageReady[pageId] != 0; }
    // Null for a side without a record.
    const unsigned char* OwnKeyRecord() const;
    // The side's index into the per-side fields of the plan record; -1 for the centre.
    int SideIndex() const;

    std::uint8_t crzCheckSuspended = 0;
    const unsigned char* keyRecord[kSides] = {};
    std::uint8_t fitA320 = 0;
    std::uint8_t fitA330 = 0;
    std::uint8_t fitOther = 0;
    CRouteManager* routeManager = nullptr;
    CPerformanceManager* perfManager = nullptr;
    CRouteManager* secRouteManager = nullptr;
    CPerformanceManager* secPerfManager = nullptr;
    // The runway lookups of the pages; the runway table itself is shared.
    CRunwayManager runwayManager;
    // The pages' view of each plan's managers, made with the plan.
    std::unique_ptr<RouteManagerMcduLink> routeLink;
    std::unique_ptr<PerformanceMcduLink> perfLink;
    std::unique_ptr<RouteManagerMcduLink> secRouteLink;
    std::unique_ptr<PerformanceMcduLink> secPerfLink;
    CMcduBasePage servicePage;
    // Shows page 1 (back), 5..8, 68 and unknown ids.
    CMcduPage mcduPage;
    CInitPage initPage;                              // 2
    CTopPage topPage;                                // 0
    CDirPage dirPage;                                // 3
    CMcduMenuPage mcduMenuPage;                      // 12
    CAtsuPage atsuPage;                              // 9
    CDataPage dataPage;                              // 14
    CCommPage commPage;                              // 13
    CNearestAirportPage nearestAirportPage;          // 16
    CInit2Page init2Page;                            // 17
    CTakeOffPage takeOffPage;                        // 18
    CClimbPage climbPage;                            // 19
    CCrzPage crzPage;                                // 20
    CDesPage desPage;                                // 21
    CApproachPage approachPage;                      // 22
    CRadNavPage radNavPage;                          // 23
    CNotYetDonePage notYetDonePage;                  // 11 and 24
    CWindPage windPage;                              // 25
    CFlightPlanPage flightPlanPage;                  // 26
    CLatRevPage latRevPage;                          // 27
    CDeparturePage departurePage;                    // 28
    CData2Page data2Page;                            // 29
    CIrsMonPage irsMonPage;                          // 30
    CIrsPage irsPage;                                // 31
    CPositionMonPage positionMonPage;                // 32
    CFltPlanSavePage fltPlanSavePage;                // 33
    CArivalPage arivalPage;                          // 54
    CStandardLatRevPage standardLatRevPage;          // 35
    CDestinationLatRevPage destinationLatRevPage;    // 36
    // Bound to the secondary plan; the active one comes by LinkSecondaryIndexPage.
    CSecondaryTopPage secondaryTopPage;              // 37
    CNavAidDataPage navAidDataPage;                  // 38
    CWayPointDataPage wayPointDataPage;              // 15
    CRunwayDataPage runwayDataPage;                  // 39
    CRouteDataPage routeDataPage;                    // 40
    CNoFunctionPage noFunctionPage;                  // 41 and 58
    CAirwaysPage airwaysPage;                        // 43
    CFromLatRevPage fromLatRevPage;                  // 44
    CFixInfoPage fixInfoPage;                        // 45
    CRouteSelectionPage routeSelectionPage;          // 46
    CReportPage reportPage;                          // 47
    CCmsPage cmsPage;                                // 10
    CCmsFltPage cmsFltPage;                          // 48
    CCmsFmgsPage cmsFmgsPage;                        // 49
    CCmsMassPage cmsMassPage;                        // 71
    CCmsWaypointPage cmsWaypointPage;                // 52
    CVerticalRevisionPage verticalRevisionPage;      // 50
    CStepAltsPage stepAltsPage;                      // 51
    CFuelPredPage fuelPredPage;                      // 42
    CProgressPage progressPage;                      // 4
    CPerformancePage performancePage;                // 53
    CArrivalTopPage arrivalTopPage;                  // 34
    CArivalStarPage arivalStarPage;                  // 55
    CArivalViaPage arivalViaPage;                    // 56
    CArivalTransPage arivalTransPage;                // 57
    CEquiTimePointPage equiTimePointPage;            // 59
    CPrintPage printPage;                            // 60
    CWindClimbPage windClimbPage;                    // 61
    CWindHistoryPage windHistoryPage;                // 64
    CWindCruisePage windCruisePage;                  // 63
    CWindDescentPage windDescentPage;                // 62
    CGpsPage gpsPage;                                // 65
    CAirportKeyPage airportKeyPage;                  // 66
    CHoldPage holdPage;                              // 67
    CAlternatePage alternatePage;                    // 69
    CAltnRteSelPage altnRteSelPage;                  // 70
    CAcarsPage acarsPage;                            // 72
    CPerfGaPage perfGaPage;                          // 73
    CRtaPage rtaPage;                                // 74
    CStatusPage statusPage;                          // 75
    CA320FuelPredPage a320FuelPredPage;              // 42 in the A320 fits
    // Second instances on the secondary plan.
    CInitPage secInitPage;                           // 76
    CRouteSelectionPage secRouteSelectionPage;       // 77
    CFlightPlanPage secFlightPlanPage;               // 78
    CInit2Page secInit2Page;                         // 79
    CDeparturePage secDeparturePage;                 // 80
    CLatRevPage secLatRevPage;                       // 81
    CStandardLatRevPage secStandardLatRevPage;       // 82
    CTakeOffPage secTakeOffPage;                     // 90
    CClimbPage secClimbPage;                         // 91
    CCrzPage secCrzPage;                             // 92
    CDesPage secDesPage;                             // 93
    CApproachPage secApproachPage;                   // 94
    CPerfGaPage secPerfGaPage;                       // 95
    CArivalPage secArivalPage;                       // 83
    CArrivalTopPage secArrivalTopPage;               // 98
    CArivalStarPage secArivalStarPage;               // 84
    CArivalViaPage secArivalViaPage;                 // 85
    CArivalTransPage secArivalTransPage;             // 97
    CWindClimbPage secWindClimbPage;                 // 86
    CWindCruisePage secWindCruisePage;               // 88
    CWindDescentPage secWindDescentPage;             // 87
    CHoldPage secHoldPage;                           // 89
    CDestinationLatRevPage secDestinationLatRevPage; // 96
    CAlternatePage secAlternatePage;                 // 99
    CPerformancePage secPerformancePage;             // 100
    CStepAltsPage secStepAltsPage;                   // 101
    CVerticalRevisionPage secVerticalRevisionPage;   // 102
    CFromLatRevPage secFromLatRevPage;               // 103
    CAirwaysPage secAirwaysPage;                     // 104
    // Set for the ids whose page member initialised; the others show the test page.
    std::uint8_t pageReady[McduPageId::kLast + 1] = {};

    RoutePageInterface* fmcBlock = nullptr;
    RoutePageInterface* secFmcBlock = nullptr;
    std::int32_t side = 0;
    GenericSimBlock* sharedMemory = nullptr;
    std::int32_t currentPage = 0;
    std::int32_t previousPage = 0;
    std::uint8_t pageChanged = 0;
    std::uint8_t keyReleased = 1;
    std::int32_t lastModeKey = 0;
    std::int32_t newModeKey = 0;
    std::int32_t crzCountdown = kCrzCountdownFrames;
    double lastFcuAltitude = 0.0;
    std::uint8_t crzChangePending = 0;
    std::int32_t keyPassed = 0;
};

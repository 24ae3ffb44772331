// One MCDU: reads its side's key record each frame, hands a newly pressed
// key and the scratchpad text to the page shown, turns a newly pressed mode
// key into a page change, copies the pending scratchpad message into the
// side's screen block and aligns the cruise flight level with the FCU
// altitude in cruise. Owns one member per page and page instance.
//
// Until the page classes exist every page member is the test page; the
// members keep the names and ids of their pages so that each page class
// only replaces a member's type.
#pragma once

#include "fmgs/base/CMcduBasePage.h"
#include "fmgs/base/McduPageRecords.h"
#include "fmgs/base/RoutePageInterface.h"
#include "fmgs/fmgc/CMcduPage.h"
#include "foundation/QN_ErrorReport.h"
#include "navdb/CAirportManager.h"
#include "navdb/CRunwayManager.h"
#include "navdb/WayPointManager.h"
#include "shm/SharedBlocks.h"

#include <cstdint>

class CPerformanceManager;
class CRouteManager;

class CMcduManagement : public QN_ErrorReport {
public:
    static constexpr int kSides = 3;
    static constexpr int kLastPageId = 104;
    static constexpr int kBackPageId = 1;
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
    void ClearCurrentPage() { currentPage = 0; }
    int GetPreviousPage() const { return previousPage; }
    bool IsPageChanged() const { return pageChanged != 0; }
    // The key handed to the page in the last frame (0 while a key is held).
    int GetKeyPassed() const { return keyPassed; }
    bool IsFitA320() const { return fitA320 != 0; }

    bool SendLine(const McduTextItem& item);
    void ShowScratchpadText(const char* text);

    // ---- Page set ----
    void ProcessKey(int key, const char* scratchpadText);
    bool InitialisePages();
    bool InitialiseSecondaryPages();
    void LinkSecondaryIndexPage();
    void RegisterRevisions();
    void ReInitialiseAllPages();
    void ResetSecPages();
    void ResetMcduPages();

    // ---- Single-page operations for the top object ----
    void OnFlightDone();
    void OnLeaveFlightDone();
    void ClearClimbPreselectedSpeed();
    void ClearCruisePreselectedSpeed();
    void DeleteRta();
    void ApplyRta();
    bool IsAlignIrsAvailable();
    std::uint8_t GetArrivalPendingFlag();
    CMcduBasePage* GetTakeOffPage() { return &takeOffPage; }
    CMcduBasePage* GetSecTakeOffPage() { return &secTakeOffPage; }
    CMcduBasePage* GetGoAroundPage() { return &perfGaPage; }
    CMcduBasePage* GetSecGoAroundPage() { return &secPerfGaPage; }

    static const char* ResetPagesRevision();

private:
    // The page id a mode key leads to, else pageId.
    int ModeKeyToPage(int pageId);
    // Runs the page of currentPage; returns its CLR-entry value.
    std::uint8_t RunPage(int key, const char* scratchpadText);
    void SetProgressCruiseLevel(int flightLevel);
    McduPageLinks ActiveLinks() const;
    McduPageLinks SecondaryLinks() const;
    template <typename Page>
    bool InitialiseMember(Page& page, const McduPageLinks& links);
    template <typename Page>
    bool InitialiseBasic(Page& page);
    // Null for a side without a record.
    const unsigned char* OwnKeyRecord() const;
    // The side's index into the per-side fields of the plan record; -1 for the centre.
    int SideIndex() const;

    std::uint8_t crzCheckSuspended = 0;
    const unsigned char* keyRecord[kSides] = {};
    std::uint8_t fitA320 = 0;
    std::uint8_t fitA330 = 0;
    std::uint8_t fitOther = 0;
    WayPointManager navAidManager;
    CAirportManager airportManager;
    CRunwayManager runwayManager;
    CRouteManager* routeManager = nullptr;
    CPerformanceManager* perfManager = nullptr;
    CRouteManager* secRouteManager = nullptr;
    CPerformanceManager* secPerfManager = nullptr;
    CMcduBasePage servicePage;

    // Page members in construction order; the comment names the page class
    // and the ids it shows.
    CMcduPage mcduPage;                  // CMcduPage: 1, 5, 6, 7, 8, 68, unknown ids
    CMcduPage initPage;                  // CInitPage: 2
    CMcduPage topPage;                   // CTopPage: 0
    CMcduPage dirPage;                   // CDirPage: 3
    CMcduPage mcduMenuPage;              // CMcduMenuPage: 12
    CMcduPage atsuPage;                  // CAtsuPage: 9
    CMcduPage dataPage;                  // CDataPage: 14
    CMcduPage commPage;                  // CCommPage: 13
    CMcduPage nearestAirportPage;        // CNearestAirportPage: 16
    CMcduPage init2Page;                 // CInit2Page: 17
    CMcduPage takeOffPage;               // CTakeOffPage: 18
    CMcduPage climbPage;                 // CClimbPage: 19
    CMcduPage crzPage;                   // CCrzPage: 20
    CMcduPage desPage;                   // CDesPage: 21
    CMcduPage approachPage;              // CApproachPage: 22
    CMcduPage radNavPage;                // CRadNavPage: 23
    CMcduPage notYetDonePage;            // CNotYetDonePage: 11, 24
    CMcduPage windPage;                  // CWindPage: 25
    CMcduPage flightPlanPage;            // CFlightPlanPage: 26
    CMcduPage latRevPage;                // CLatRevPage: 27
    CMcduPage departurePage;             // CDeparturePage: 28
    CMcduPage data2Page;                 // CData2Page: 29
    CMcduPage irsMonPage;                // CIrsMonPage: 30
    CMcduPage irsPage;                   // CIrsPage: 31
    CMcduPage positionMonPage;           // CPositionMonPage: 32
    CMcduPage fltPlanSavePage;           // CFltPlanSavePage: 33
    CMcduPage arivalPage;                // CArivalPage: 54
    CMcduPage standardLatRevPage;        // CStandardLatRevPage: 35
    CMcduPage destinationLatRevPage;     // CDestinationLatRevPage: 36
    CMcduPage secondaryTopPage;          // CSecondaryTopPage: 37
    CMcduPage navAidDataPage;            // CNavAidDataPage: 38
    CMcduPage wayPointDataPage;          // CWayPointDataPage: 15
    CMcduPage runwayDataPage;            // CRunwayDataPage: 39
    CMcduPage routeDataPage;             // CRouteDataPage: 40
    CMcduPage noFunctionPage;            // CNoFunctionPage: 41, 58
    CMcduPage fuelPredPage;              // CFuelPredPage: 42 (fits other than A320)
    CMcduPage airwaysPage;               // CAirwaysPage: 43
    CMcduPage fromLatRevPage;            // CFromLatRevPage: 44
    CMcduPage fixInfoPage;               // CFixInfoPage: 45
    CMcduPage routeSelectionPage;        // CRouteSelectionPage: 46
    CMcduPage progressPage;              // CProgressPage: 4
    CMcduPage reportPage;                // CReportPage: 47
    CMcduPage cmsPage;                   // CCmsPage: 10
    CMcduPage cmsFltPage;                // CCmsFltPage: 48
    CMcduPage cmsFmgsPage;               // CCmsFmgsPage: 49
    CMcduPage cmsMassPage;               // CCmsMassPage: 71
    CMcduPage cmsWaypointPage;           // CCmsWaypointPage: 52
    CMcduPage verticalRevisionPage;      // CVerticalRevisionPage: 50
    CMcduPage stepAltsPage;              // CStepAltsPage: 51
    CMcduPage performancePage;           // CPerformancePage: 53
    CMcduPage arrivalTopPage;            // CArrivalTopPage: 34
    CMcduPage arivalStarPage;            // CArivalStarPage: 55
    CMcduPage arivalViaPage;             // CArivalViaPage: 56
    CMcduPage arivalTransPage;           // CArivalTransPage: 57
    CMcduPage equiTimePointPage;         // CEquiTimePointPage: 59
    CMcduPage printPage;                 // CPrintPage: 60
    CMcduPage windClimbPage;             // CWindClimbPage: 61
    CMcduPage windHistoryPage;           // CWindHistoryPage: 64
    CMcduPage windCruisePage;            // CWindCruisePage: 63
    CMcduPage windDescentPage;           // CWindDescentPage: 62
    CMcduPage gpsPage;                   // CGpsPage: 65
    CMcduPage airportKeyPage;            // CAirportKeyPage: 66
    CMcduPage holdPage;                  // CHoldPage: 67
    CMcduPage alternatePage;             // CAlternatePage: 69
    CMcduPage altnRteSelPage;            // CAltnRteSelPage: 70
    CMcduPage acarsPage;                 // CAcarsPage: 72
    CMcduPage perfGaPage;                // CPerfGaPage: 73
    CMcduPage rtaPage;                   // CRtaPage: 74
    CMcduPage statusPage;                // CStatusPage: 75
    CMcduPage a320FuelPredPage;          // CA320FuelPredPage: 42 (A320 fits)
    // Second instances on the secondary plan.
    CMcduPage secInitPage;               // CInitPage: 76
    CMcduPage secRouteSelectionPage;     // CRouteSelectionPage: 77
    CMcduPage secFlightPlanPage;         // CFlightPlanPage: 78
    CMcduPage secInit2Page;              // CInit2Page: 79
    CMcduPage secDeparturePage;          // CDeparturePage: 80
    CMcduPage secLatRevPage;             // CLatRevPage: 81
    CMcduPage secStandardLatRevPage;     // CStandardLatRevPage: 82
    CMcduPage secTakeOffPage;            // CTakeOffPage: 90
    CMcduPage secClimbPage;              // CClimbPage: 91
    CMcduPage secCrzPage;                // CCrzPage: 92
    CMcduPage secDesPage;                // CDesPage: 93
    CMcduPage secApproachPage;           // CApproachPage: 94
    CMcduPage secPerfGaPage;             // CPerfGaPage: 95
    CMcduPage secArivalPage;             // CArivalPage: 83
    CMcduPage secArrivalTopPage;         // CArrivalTopPage: 98
    CMcduPage secArivalStarPage;         // CArivalStarPage: 84
    CMcduPage secArivalViaPage;          // CArivalViaPage: 85
    CMcduPage secArivalTransPage;        // CArivalTransPage: 97
    CMcduPage secWindClimbPage;          // CWindClimbPage: 86
    CMcduPage secWindCruisePage;         // CWindCruisePage: 88
    CMcduPage secWindDescentPage;        // CWindDescentPage: 87
    CMcduPage secHoldPage;               // CHoldPage: 89
    CMcduPage secDestinationLatRevPage;  // CDestinationLatRevPage: 96
    CMcduPage secAlternatePage;          // CAlternatePage: 99
    CMcduPage secPerformancePage;        // CPerformancePage: 100
    CMcduPage secStepAltsPage;           // CStepAltsPage: 101
    CMcduPage secVerticalRevisionPage;   // CVerticalRevisionPage: 102
    CMcduPage secFromLatRevPage;         // CFromLatRevPage: 103
    CMcduPage secAirwaysPage;            // CAirwaysPage: 104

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

// One MCDU: reads its side's key record each frame, hands a newly pressed
// key and the scratchpad text to the page shown, turns a newly pressed mode
// key into a page change, copies the pending scratchpad message into the
// side's screen block and aligns the cruise flight level with the FCU
// altitude in cruise.
//
// Every page id with a page class is answered by that page's member (a
// second instance for the secondary plan); the test page shows the ids whose
// class does not exist yet. Each page class brings its member, its links, its
// row in the dispatcher and the single-page operations the top object calls
// on it.
#pragma once

#include "fmgs/base/CMcduBasePage.h"
#include "fmgs/base/McduPageRecords.h"
#include "fmgs/base/RoutePageInterface.h"
#include "fmgs/fmgc/CMcduPage.h"
#include "fmgs/perf/PerformanceMcduLink.h"
#include "fmgs/route/RouteManagerMcduLink.h"
#include "mcdu/fpln/DestinationLatRevPage.h"
#include "mcdu/fpln/DirPage.h"
#include "mcdu/fpln/FlightPlan.h"
#include "mcdu/fpln/FromLatRevPage.h"
#include "mcdu/fpln/HoldPage.h"
#include "mcdu/fpln/LatRev.h"
#include "mcdu/fpln/StandardLatRevPage.h"
#include "mcdu/fpln/StepAltsPage.h"
#include "mcdu/fpln/VerticalRevisionPage.h"
#include "mcdu/pages/InitPage.h"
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
    void RegisterRevisions();
    void ReInitialiseAllPages();
    void ResetMcduPages();
    void ResetSecPages();

    // ---- Forwarders for the top object ----
    // First frame of flight phase 8: the end-of-flight report and the winds to keep.
    void OnFlightDone();
    // First frame after flight phase 8: the kept winds become history winds.
    void OnLeaveFlightDone();
    bool IsAlignIrsAvailable() const;

    static const char* ResetPagesRevision();

private:
    // The page id a mode key leads to, else pageId.
    int ModeKeyToPage(int pageId);
    // The page member that answers an id, after the plan's links; false for an
    // id with no page class (the test page shows it).
    bool DispatchToPage(int pageId, int key, const char* scratchpadText, int& nextPage);
    McduPageLinks ActiveLinks();
    McduPageLinks SecondaryLinks();
    // Marks the id ready, or takes the page's error text as the manager's.
    bool NotePageInitialise(bool ok, CMcduBasePage& page, int pageId);
    bool IsPageReady(int pageId) const { return pageId >= 0 && pageId <= kLastPageId && pageReady[pageId] != 0; }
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
    // Shows page 1 (back), 5..8, 68, unknown ids and, for now, every page
    // id whose class does not exist yet.
    CMcduPage mcduPage;
    CInitPage initPage;                              // 2
    CDirPage dirPage;                                // 3
    CFlightPlanPage flightPlanPage;                  // 26
    CLatRevPage latRevPage;                          // 27
    CStandardLatRevPage standardLatRevPage;          // 35
    CDestinationLatRevPage destinationLatRevPage;    // 36
    CFromLatRevPage fromLatRevPage;                  // 44
    CVerticalRevisionPage verticalRevisionPage;      // 50
    CStepAltsPage stepAltsPage;                      // 51
    CHoldPage holdPage;                              // 67
    // Second instances on the secondary plan.
    CInitPage secInitPage;                           // 76
    CFlightPlanPage secFlightPlanPage;               // 78
    CLatRevPage secLatRevPage;                       // 81
    CStandardLatRevPage secStandardLatRevPage;       // 82
    CHoldPage secHoldPage;                           // 89
    CDestinationLatRevPage secDestinationLatRevPage; // 96
    CStepAltsPage secStepAltsPage;                   // 101
    CVerticalRevisionPage secVerticalRevisionPage;   // 102
    CFromLatRevPage secFromLatRevPage;               // 103
    // Set for the ids whose page member initialised; the others show the test page.
    std::uint8_t pageReady[kLastPageId + 1] = {};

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

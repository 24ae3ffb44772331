// DEPARTURE: the take-off runway of the origin, a SID for it and a SID
// transition, loaded into the temporary plan and inserted with INSERT.
#pragma once

#include "fmgs/mcdu/fpln/PlanPage.h"
#include "navdb/CSidStarReader.h"

#include <memory>

class CFltPlanAccess;
class CPerformanceManager;
class CRouteManager;

class CDeparturePage : public CPlanPage {
public:
    static constexpr int kMaxRunways = 20;
    static constexpr int kMaxSids = CSidStarReader::MaxProcedures;
    static constexpr int kShownRows = 4;

    // The page's states.
    enum State : int {
        kEntered = 0,
        kRunwayList = 1,
        kSidList = 2,
        kTransList = 3,
        kChosen = 5,
        kInserted = 6,
    };

    CDeparturePage();
    ~CDeparturePage() override;

    // Once a frame while shown; the next page id.
    int Update(int key, const char* scratchpadText, int id);

    // Constructor and MCDU page reset.
    void ClearSelections();
    void Reset() override;
    void InitialisePage() override;

    void GetRunways();
    // Loads one procedure of the SID list by its index.
    bool GetSid(int procedure);
    // Loads the procedure of a transition of a SID group.
    bool GetSid(int group, int transition);
    // The V2 point after the runway.
    void InsertTheSelection();

    int GetState() const { return state; }
    int GetRunwayCount() const { return runwayCount; }
    const RunwayRecord* GetRunwayEntry(int n) const;

private:
    struct RunwayEntry {
        std::int32_t index;
        RunwayRecord runway;
    };

    void CheckPageEntry(int id);
    void ProcessState(int key);
    void SetState(int next);
    void ShowSelection();
    void ShowRunwayList(int key);
    void ShowEraseInsert();
    void ShowSidTitle();
    // The RETURN (back to the runways) and INSERT keys under the procedure lists.
    void ReturnOrInsert(int key);
    void ShowEoSid();
    void LoadSidList(int key);
    void ShowTransList();
    bool SelectRunway(int key);
    void SetStartRunway(int entry);
    bool SelectSid(int key);
    bool SelectTrans(int key);
    void InsertDeparture();
    void TuneDepartureIls();
    bool AnyMismatch() const;

    std::unique_ptr<CFltPlanAccess> access;

    RunwayEntry runways[kMaxRunways] = {};
    std::int32_t runwayCount = 0;
    std::uint8_t noRunways = 1;

    ProcedureRequest sidRequest{};
    ProcedureName sidNames[kMaxSids] = {};
    ProcedureHeader sidGroups[kMaxSids] = {};
    std::int32_t groupCount = 0;
    std::uint8_t sidListLoaded = 0;
    std::uint8_t noSids = 0;
    char originIdent[5] = {};
    char runwayDesignator[5] = {};

    std::int32_t selectedRunway = -1;
    std::int32_t selectedSid = -1;
    std::int32_t selectedTrans = -1;
    std::int32_t shownRows[kShownRows] = {};

    std::int32_t state = kEntered;
    std::uint8_t runwayMismatch = 0;
    std::uint8_t sidMismatch = 0;
    std::uint8_t transMismatch = 0;
    std::uint8_t insertDone = 0;
    std::uint8_t keyReleased = 1;
};

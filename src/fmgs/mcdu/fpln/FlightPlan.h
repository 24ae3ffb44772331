// The F-PLN page: the scrolling flight-plan list with the temporary-plan
// ERASE and INSERT prompts, the way into the lateral and vertical revision
// pages, and the waypoint insertion and deletion typed into the scratchpad.
// One instance serves the active plan (page 26), one the secondary (78).
#pragma once

#include "fmgs/mcdu/base/CMcduBasePage.h"
#include "fmgs/mcdu/fpln/ChooseNavAid.h"
#include "fmgs/mcdu/fpln/ShowFlightPlan.h"

#include <cstdint>

class CPerformanceManager;
class CRouteManager;

class CFlightPlanPage : public CMcduBasePage {
public:
    // The pages the F-PLN leads to, in the order of its target table.
    enum Target : int {
        kLatRev = 0,
        kStandardLatRev = 1,
        kDestinationLatRev = 2,
        kVertRev = 3,
        kFlightPlan = 4,
        kFromLatRev = 5,
        kHold = 6,
        kTargetCount = 7,
    };

    // A database index and the ident it was looked up by.
    struct IdentIndexRecord {
        std::int32_t databaseIndex;
        char ident[waypoint::kIdentSize];
    };

    CFlightPlanPage();
    CFlightPlanPage(const char* cppRevisionText, const char* hRevisionText);

    // The links of the page's plan (links.secondary chooses the secondary
    // targets) and that plan's route and performance managers.
    bool Initialise(GenericSimBlock* shm, const McduPageLinks& links, CRouteManager* route,
                    CPerformanceManager* performance);
    void SetPageTargets(bool secondary);
    // The first list line; a negative line is ignored (AIRPORT key).
    void SetFirstLine(int line);
    int Update(int key, const char* scratchpadText, int id);

    static bool IsTemporaryKind(const waypoint& record);
    void SplitFromTo() { SplitFromToEntry(); }
    void ResolveIdent(IdentIndexRecord& record);

    void InitialisePage() override;
    void ShowPageData() override;
    void UpdateData() override {}

    int GetFirstLine() const { return firstLine; }
    bool IsChoosing() const { return choosing != 0; }
    const std::int32_t (&GetRowSlots() const)[kRows] { return rowSlots; }

private:
    void ComputeRows(int key);
    void ShowTitleAndFrame();
    int HandleKey(int key, int id);
    int HandleLeftKey(int key, int id);
    int HandleRightKey(int key, int id);
    int HandleBottomKey(int key, int id);
    void InsertBeforeRow(int slot);
    void SearchAndInsert(const char* ident);
    bool InsertDatabaseChoice(int databaseIndex);
    void AfterInsertion();
    int RunDuplicateNames(int key, int id);
    bool IsClrEntry() const;
    bool HasText() const { return scratchpad.text[0] != 0; }
    bool NewDestinationPending() const { return fmcBlock->newDestinationPending != 0; }

    CShowFlightPlan lines;
    CChooseNavAidPage duplicates;
    CRouteManager* route = nullptr;
    CPerformanceManager* performance = nullptr;
    std::int32_t pageTargets[kTargetCount] = {};
    std::int32_t rowSlots[kRows] = {-1, -1, -1, -1, -1, -1};
    std::int32_t waypointCount = 0;
    std::int32_t firstLine = 0;
    std::uint8_t efobWindMode = 0;
    std::uint8_t keyArmed = 1;
    std::int32_t entryKind = InvalidEntry;
    char entryText[kMcduTextSize] = {};
    McduPlaceEntry place{};
    char identSearched[kMcduTextSize] = {};
    std::int32_t selectedSlot = -1;
    CChooseNavAidPage::CandidateList candidates = {};
    std::uint8_t choosing = 0;
    std::uint8_t wasChoosing = 0;
    std::int32_t choice = CChooseNavAidPage::kNoChoice;
    std::uint8_t alternateRow = 0;
    std::int32_t autoInsertCounter = 0;
};

// The base of the arrival pages (ARRIVAL, STAR, VIA, TRANS): the STAR being
// chosen, the common lines, the ERASE/INSERT prompts and keys, the step to
// the next arrival page and the insertion of the arrival into the plan. An
// object of the class itself serves the ARRIVAL key: it sends the crew to
// the arrival page last used.
//
// The STAR list and the chosen STAR, VIA and transition are kept per MCDU
// side and plan: two sides working arrivals at once each insert their own.
#pragma once

#include "fmgs/mcdu/fpln/PlanPage.h"
#include "navdb/CSidStarReader.h"

#include <memory>

class CFltPlanAccess;
class CPerformanceManager;
class CRouteManager;

class CArrivalTopPage : public CPlanPage {
public:
    static constexpr int kMaxStarGroups = CSidStarReader::MaxHeaders;
    static constexpr int kApproachFixDistance = 14000;  // m before the threshold

    CArrivalTopPage();
    CArrivalTopPage(const char* cppRevisionText, const char* hRevisionText);
    ~CArrivalTopPage() override;

    // The ARRIVAL key: the arrival page to show.
    int Update(int key, const char* scratchpadText, int id);

    void ResetSelection() override;

    void ShowTitle();
    void ShowSelectedArrival();
    void ShowTransHeader();
    void ShowStarHeader();
    void ShowStarList(int firstGroup, int procedureCount);
    // False when the chosen STAR has no transitions.
    bool ShowTransList();
    void ShowEraseInsert();
    int DoEraseInsertKey(int key, int id);
    int NextArrivalPage(int key, const char* scratchpadText, int id);
    void SetArrivalSelection();
    void SelectArrivalItem(int item, const char* name);
    void LoadStarProcedure(int procedure);
    void StoreSelectedStar();
    void SetSelectedVia(int via);
    void SetSelectedTrans(int trans);
    void ClearSelectedIndexes();
    bool GetPendingFlag() const { return pendingFlag != 0; }
    void SetPendingFlag(bool flag) { pendingFlag = flag ? 1 : 0; }
    void ShowStarTransLine(int row, int n);

    // On a new arrival of the page: first row, no links; then the page's
    // once-only set-up. Whether the page was just entered.
    bool EnterPage(int id);

    void InsertArrival();
    void EraseArrival();
    void SetEndRunway(int approach);
    void InsertApproachFix(bool ils, const RunwayRecord& runway);
    void InsertMissedApproach();

    // The STAR choice of this page's side and plan.
    struct StarChoice {
        std::unique_ptr<CFltPlanAccess> access;
        ProcedureHeader groups[kMaxStarGroups];
        std::int32_t groupCount;
        ProcedureName names[kMaxStarGroups];  // the STAR reader's name slots
        std::int32_t star;
        std::int32_t via;
        std::int32_t trans;
        std::int32_t spare;
    };
    StarChoice& Choice() const;
    int GetSelectedStar() const { return Choice().star; }

protected:
    // The chosen STAR group, or null.
    const ProcedureHeader* ChosenGroup() const;
    bool AnyTemporaryItem() const;

    std::uint8_t keyReleased = 1;
    std::uint8_t pendingFlag = 0;
    std::uint8_t promptMode = 0;
};

// ALTERNATE: the alternate airport of a plan. The alternate typed on INIT A
// is measured from the destination and inserted as the plan's alternate
// route on the next frame; the class also offers the ALTERNATES list
// operations (OTHER ALTN, NO ALTN, temporary choice, erase, insert) and the
// alternate company route.
#pragma once

#include "fmgs/mcdu/fpln/PlanPage.h"
#include "navdb/CCompanyRoute.h"
#include "navdb/CFltPlanAccess.h"

class CPerformanceManager;
class CRouteManager;

class CAlternatePage : public CPlanPage {
public:
    static constexpr int kEntries = 7;
    static constexpr int kOtherAltn = 6;
    static constexpr double kExtraFuelPerNm = 35.0;  // kg

    CAlternatePage();
    ~CAlternatePage() override;

    // Once a frame while shown; previousId is the page shown before. The next page id.
    int Update(int key, const char* scratchpadText, int id, int previousId);

    void Reset() override { ReInitialiset(); }
    void ReInitialiset();
    void RefreshAlternate();
    void AutoInsertAlternate();
    void OtherAltnEntry(int key, const char* text);
    void SetTmpSelected(int n);
    void PerformErrase();
    void PerformInsert();
    void GetTrack(int n);
    void GetDistance(int n);
    void GetExtra(int n);
    void CheckOtherAltnDist(int key, const char* text);
    void SelectNoAltn(int key);
    bool LoadAlternateRoute();

    // The ALTERNATES list lines.
    void ShowTitle();
    void ShowPrompts();
    void ShowOtherAltn();
    void ShowEntryLine(int n, int row);
    void ShowNoAltn();
    void ShowActiveAltn();

    int OtherAltnRow() const;
    int NoAltnRow() const;
    bool IsAutoInsertDone() const { return autoInsertDone != 0; }

private:
    CAirportManager* Airports();
    bool ReadEntryAirport(int n, const char* caller, AirportRecord& airport);
    void ChooseEntry(int n);
    void DoOtherAltnKey(int key);
    void SetSelectableMarks(int n);
    // The file title of the destination / OTHER ALTN pair's route of this name; null when none.
    const char* PairRouteTitle(const char* name);

    CFltPlanAccess planFile;
    CCompanyRoute companyRoute;
    char pairRouteTitle[sizeof CompanyRouteEntry::title + 1] = {};
    waypoint destination{};
    std::int32_t returnPage = McduPageId::kInitA;
    std::int16_t savedEntryNumber = 0;
    std::uint8_t keyReleased = 1;
    std::uint8_t changed = 0;
    std::uint8_t autoInsertDone = 0;
    std::uint8_t returnShown = 0;
    std::uint8_t noAltnSelectable = 0;
    std::uint8_t otherAltnEntered = 0;
};

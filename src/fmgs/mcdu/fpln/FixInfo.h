// FIX INFO: two reference fixes (pages 1/2 and 2/2), each with up to three
// radials and its ABEAM point. The route manager's background searches find
// where they meet the plan; the page predicts time, distance and altitude
// there, inserts the points as computed waypoints on request and keeps the
// navigation display's symbols of the fix and its radials.
#pragma once

#include "fmgs/route/FixInfoFields.h"
#include "fmgs/mcdu/fpln/ChooseNavAid.h"
#include "fmgs/mcdu/fpln/PlanPage.h"

#include <cstdint>

class CPerformanceManager;
class CRouteManager;

class CFixInfoPage : public CPlanPage {
public:
    static constexpr int kAirportIndex = -1000;
    static constexpr int kRadials = 3;

    CFixInfoPage();
    ~CFixInfoPage() override;

    // Once a frame while shown; always the id given.
    int Update(int key, const char* scratchpadText, int id);

    void ResetPageState();
    void Reset() override;
    void InitialisePage() override;
    void ShowPageData() override;
    void UpdateData() override;
    // The background answers of the shown page.
    void CheckResults();

    int GetCurrentPage() const { return currentPage; }
    bool IsChoicePending() const { return choicePending != 0; }

private:
    void DoRefFixEntry();
    void ClearRefFix();
    void SetRefFix(int index);
    void RequestAbeam(FixInfoFields& fields);
    void ShowRefCircle();
    void DoRadialEntry(int n);
    void ClearRadial(int n);
    void RequestRadial(FixInfoFields& fields, int n, int radial);
    void InsertRadialIntersection(int n);
    void InsertAbeamPoint();
    bool InsertPoint(FixInfoFields& fields, FixInfoPrediction& prediction, const FixInfoPoint& at,
                     const char* name, int link);
    // The prediction of one shown point: the inserted waypoint when there
    // is one, else the leg start the search gave and the distance along it.
    void PredictPoint(FixInfoPrediction& prediction, bool inserted);
    void ShowPrediction(const FixInfoPrediction& prediction, int row, double transition);
    static int DisplayRecordIndex(int page, int n) { return 5 + 4 * page + n; }
    unsigned char* DisplayRecord(int index);
    FixInfoFields Fields() const;
    void Store(const FixInfoFields& fields);

    CChooseNavAidPage chooseNavAid;
    std::int32_t currentPage = 0;
    std::uint8_t abeamReported[2] = {};
    std::uint8_t abeamInserted[2] = {};
    std::uint8_t radialReported[2][kRadials] = {};
    std::uint8_t radialInserted[2][kRadials] = {};
    std::uint8_t radialEntered[2][kRadials] = {};
    std::uint8_t choicePending = 0;
    CChooseNavAidPage::CandidateList matches = {};
    std::int32_t selection = CChooseNavAidPage::kNoChoice;
    // The ident typed while DUPLICATE NAMES is open; it becomes the fix's
    // only with the pick.
    char pendingIdent[kMcduTextSize] = {};
    std::uint8_t keyReleased = 1;
    std::uint8_t initialised = 0;
};

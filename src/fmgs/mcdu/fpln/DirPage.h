// DIR TO: the crew picks a flight-plan waypoint (rows 1..5) or types an
// ident, then flies there DIRECT, with ABEAM points, or along a RADIAL IN or
// OUT. The start of the plan becomes a turning point at the aircraft
// followed by the target, and the page hands back to F-PLN.
#pragma once

#include "fmgs/mcdu/fpln/ChooseNavAid.h"
#include "fmgs/mcdu/fpln/PlanPage.h"
#include "fmgs/mcdu/fpln/ShowFlightPlan.h"

class CPerformanceManager;
class CRouteManager;

class CDirPage : public CPlanPage {
public:
    CDirPage();
    ~CDirPage() override;

    void InitialisePage() override;
    // Once a frame while shown; the next page id.
    int Update(int key, const char* scratchpadText, int id);

    void SetDirToText(const char* text);
    // Runs the action of a confirm key in state 1; true when it was carried out.
    bool CheckForConfirm(int key);
    bool DoDirectToWaypoint();
    bool DoAbeamWaypoint();
    bool DoInboundWaypoint();
    bool DoOutboundWaypoint();

    int GetState() const { return dirState; }
    int GetFirstLine() const { return firstLine; }

private:
    void Enter();
    bool IsPositionValid();
    void SetRows(int key);
    void ShowScreen();
    bool ChooseRow(int row);
    void SearchIdent();
    void TakeChoice(int databaseIndex);
    void MakeTurningPoint();
    bool DoRadial(bool inbound);

    CShowFlightPlan planLines;
    CChooseNavAidPage chooser;
    std::uint8_t initialised = 0;
    std::int32_t dirState = 0;
    CShowFlightPlan::RowSlots rowSlots = {-1, 1, 2, 3, 4, 5};
    std::int32_t waypointCount = 0;
    std::int32_t firstLine = 1;
    CChooseNavAidPage::CandidateList candidates = {};
    std::uint8_t choosing = 0;
    std::int32_t choice = CChooseNavAidPage::kNoChoice;
    waypoint chosen{};
    std::uint8_t planWaypointChosen = 0;
    std::int32_t chosenSlot = -1;
    std::uint8_t enteredWaypoint = 0;
    double aircraftTrack = 0.0;  // deg
    std::uint8_t fromInserted = 0;
};

// PROG: the progress of the flight on the active plan. Cruise, optimum and
// recommended maximum levels, a position update at a database point (UPDATE
// AT, confirmed on 3R), bearing and distance to any database point, the
// vertical deviation in descent and the required and estimated accuracy.
// An ident held several times in the database opens DUPLICATE NAMES.
#pragma once

#include "fmgs/mcdu/base/CMcduBasePage.h"
#include "fmgs/mcdu/fpln/ChooseNavAid.h"

#include <cstdint>

class CRouteManager;

class CProgressPage : public CMcduBasePage {
public:
    CProgressPage();

    // The active plan's route manager; without it no point is looked up.
    void SetRouteManager(CRouteManager* route);

    // One frame; returns the page id to show next.
    int Update(int key, const char* scratchpadText, int pageId);
    // The cruise level follows the FCU altitude in cruise (FL, low 16 bits).
    void SetCruiseFlightLevel(int level);

    void InitialisePage() override;
    void ShowPageData() override;

    bool IsUpdatePending() const { return updatePending != 0; }
    bool IsBearingValid() const { return bearingValid != 0; }
    bool IsChoiceOpen() const { return choiceOpen != 0; }
    const NavAidRecord& GetUpdatePoint() const { return updatePoint; }
    const NavAidRecord& GetBearingPoint() const { return bearingPoint; }

private:
    void ShowTitle();
    void ShowCruiseLevels(bool descent);
    void ShowUpdateAt();
    void ShowBearingDistance();
    void ShowAccuracy();
    void ShowVerticalDeviation();
    void UpdateAtEntry(int key, const char* text);
    void ConfirmUpdateAt(int key, const char* text);
    void BearingDistanceEntry(int key, const char* text);
    void ComputeBearingDistance();
    void RequiredAccuracyEntry(const char* text);
    void ResetCandidates();
    void CancelUpdateAt();
    bool IsClearOnThisSide(const char* text) const;
    // Looks the ident up: 0 nothing found, 1 one point read into record, 2
    // a choice opened, -1 one point that could not be read.
    int FindPoint(const char* text, NavAidRecord& record);
    void TakeChoice(int databaseIndex);
    static const char* PointName(const NavAidRecord& record, char* out, int size);
    void Write(const char* text, int row, int column, std::uint8_t colour, bool font, bool labelLine = false);

    CRouteManager* route = nullptr;
    CChooseNavAidPage chooser;
    CChooseNavAidPage::CandidateList candidates = {};
    std::int32_t chosenIndex = -1;
    std::uint8_t choiceOpen = 0;
    std::uint8_t choiceForBearing = 0;
    std::uint8_t updatePending = 0;
    NavAidRecord updatePoint = {};
    NavAidRecord bearingPoint = {};
    std::uint8_t bearingValid = 0;
    double bearing = 0.0;   // rad
    double distance = 0.0;  // m
    std::uint8_t keyReleased = 1;
};

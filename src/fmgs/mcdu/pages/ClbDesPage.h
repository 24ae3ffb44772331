// The common base of the PERF phase pages after take-off (CLB, CRZ, DES,
// APPR, GO AROUND): the line writers several of them share, the prediction
// to an altitude, and the habits every phase page keeps: the title coloured
// by the flight phase, the entry test, the key-release latch, the page ids
// of the secondary plan and the two-press approach activation.
#pragma once

#include "fmgs/mcdu/base/CMcduBasePage.h"

#include <cstdint>

class CPerformanceManager;
class CRouteManager;

class CClbDesPage : public CMcduBasePage {
public:
    // Phases of flight as the host gives them.
    enum FlightPhase : int {
        kPhaseUndetermined = 0,
        kPhasePreflight = 1,
        kPhaseTakeOff = 2,
        kPhaseClimb = 3,
        kPhaseCruise = 4,
        kPhaseDescent = 5,
        kPhaseApproach = 6,
        kPhaseGoAround = 7,
        kPhaseDone = 8,
    };

    CClbDesPage(const char* cppRevisionText, const char* hRevisionText);

    // The plan's managers: predictions and the destination ETA need them;
    // without them those lines stay empty.
    void SetPlanManagers(CRouteManager* route, CPerformanceManager* perf);

    // ---- Line writers ----
    void ShowPredToHeader();
    // Nothing unless time >= 1 s and distance >= 1 m.
    void ShowPredictionLine(int row, double distance, std::int32_t time);
    // speed in m/s (the knots part only above 1 m/s), mach as a fraction.
    void ShowManagedSpeed(bool font, bool star, double speed, double mach);
    void ShowManagedSpeed(bool star, double speed, double mach);
    void ShowActivateApprConfirm();
    void ShowActivateAppr();
    void ShowPrevPhase();
    void ShowNextPhase();
    void ShowManagedSelected();
    void ShowExpedite();
    void ShowCostIndexField(const McduIntegerField& field);
    void ShowClimbPredToLevel();
    void ShowEfob();
    void ShowDestinationEta();
    // value: knots, or Mach x 1000 from 400 on.
    void ShowPreselectedSpeed(bool set, std::int32_t value);

    // ---- Operations ----
    // Distance and time of day at which the aircraft reaches the altitude (m)
    // at the record's speed (m/s); both 0 when no prediction can be made.
    void FillPrediction(double altitude, fmgs::PredictionRecord& record);
    // "NNN" knots or ".NN" Mach (value Mach x 1000); the reader posts its own messages.
    bool ReadSpeedEntry(const char* text, std::int32_t& value);

    // The form of an active-plan page id that this instance returns.
    int SecondaryId(int activeId) const;

    bool IsApproachArmed() const { return approachArmed != 0; }

protected:
    int FlightPhase() const;
    // True on the first frame after another page was shown; ownActiveId is
    // the page's active id, compared in its SEC form on a SEC instance.
    bool IsPageEntered(int ownActiveId) const;
    // The centred title: colour 4 in the page's own phase, else 16, "SEC " before it on a SEC instance.
    void ShowPhaseTitle(const char* name, int ownPhase);
    // The line-select keys of the page's tables, only after a key-free frame
    // (a key-0 frame always passes, so the base's latch is freed). The cost
    // index is entered through costIndexField, kept in step with the plan.
    int RunKeyEvent(int key, int id);
    // The approach activation on 6L: the first press arms, the second asks
    // for the approach phase and leads to APPR; armed stays with the page.
    int ActivateApproach(int result);
    // The armed confirmation, else ACTIVATE APPR and the next phase prompt.
    void ShowApproachPrompts();
    void Write(const char* text, int row, int column, std::uint8_t colour, bool font, bool labelLine = false);

    CRouteManager* route = nullptr;
    CPerformanceManager* perf = nullptr;
    fmgs::ShortEntryRecord costIndexField{};
    std::uint8_t keyReleased = 1;
    std::uint8_t approachArmed = 0;
};

// A/C STATUS: the aircraft type as title, the engine type, the active and
// second navigation databases with their validity periods (3L swaps them),
// the performance factor and, before flight, the way to the part-number
// pages (6R).
#pragma once

#include "fmgs/mcdu/base/CMcduBasePage.h"

#include <cstdint>

class CRouteManager;
class CPerformanceManager;

class CTopPage : public CMcduBasePage {
public:
    static constexpr int kPeriods = 5;

    CTopPage();

    // The plan whose navigation database is shown and swapped.
    void SetPlanManagers(CRouteManager* route, CPerformanceManager* perf);

    // One frame; returns the page id to show next.
    int Update(int key, const char* scratchpadText, int pageId);

    void ShowPageData() override;
    void UpdateData() override {}

    // The aircraft type of a fit ("XXX-XXX" for a fit without one).
    static const char* AircraftTypeText(int fit);
    // The engine type of the host's engine option.
    static const char* EngineTypeText(int engine);
    // The validity period of an index 0..4 (others are taken as the nearest).
    static const char* PeriodText(int index);

    void ChooseValidityPeriods();
    void SwapDataBases();

private:
    void ShowValidity();

    CRouteManager* route = nullptr;
    std::uint8_t initialised = 0;
    std::int32_t activeIndex = 0;
    std::int32_t secondIndex = 1;
    std::int32_t shownActive = 0;
    std::int32_t shownSecond = 1;
    std::uint8_t keyReleased = 1;
};

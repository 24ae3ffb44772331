// PERF APPR: the destination data for the approach speeds (QNH, temperature,
// magnetic wind, transition altitude, MDA or DH, landing configuration and a
// VAPP override); it shows the flap, slat and clean speeds, VAPP, VLS and the
// final approach, and has the performance manager recompute the approach
// speeds when their inputs change. Every key is decoded here.
#pragma once

#include "fmgs/mcdu/pages/ClbDesPage.h"

class CApproachPage : public CClbDesPage {
public:
    // An MDA is held at or below 5000 ft.
    static constexpr double kMaxMinimumDescentAltitude = 1524.0;  // m

    CApproachPage();

    // One frame; returns the page id to show next.
    int Update(int key, const char* scratchpadText, int pageId);

    void InitialisePage() override;
    void ShowPageData() override;
    // An MDA below the destination elevation is raised to it.
    void UpdateData() override;

private:
    void HandleKey(int key, const char* text);
    void ShowQnh();
    void ShowTemperature();
    void ShowMagneticWind();
    void ShowFinalApproach();
    void ShowApproachSpeeds();
    void ShowLandingConfiguration();
    void ShowMinimums();
};

// The A320-family CAB PRESS system-display page (page 31): the A330 CAB
// PRESS page with the A320 fuselage outline, one outflow valve, and the
// landing elevation shown only under automatic control.
#pragma once

#include "ecam/pages/DisplayCabPressure.h"

class A320_Press : public DisplayCabPressure {
public:
    A320_Press();
    ~A320_Press() override;

    void RegisterRevisions();
    void Initialise(const SdPageInitRecord& record);

    void InitOutline(const SdPageInitRecord& record);
    void InitOutflowValve(const SdPageInitRecord& record);

    void UpdateOutflowValves(const SdDataBlock& data) override;
    void UpdateModeAndLdgElev(const SdDataBlock& data) override;

    // Above this the outflow needle is green.
    static constexpr float kOutflowNormal = 0.5f;
};

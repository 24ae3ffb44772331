// The A320 CRUISE system-display page (page 28): an engine half with fuel
// used, oil quantity and the vibrations of the ENGINE page, and an air half
// with the cabin V/S and altitude, delta-P, landing elevation and the cabin
// zone temperatures drawn through the A330 CRUISE page's steps.
#pragma once

#include "display/CCenterDash.h"
#include "ecam/a320/CA320SdEng.h"
#include "ecam/items/DisplayFuelUsed.h"
#include "ecam/items/DisplaySdValue.h"
#include "ecam/items/Generator.h"
#include "ecam/items/SdText.h"
#include "ecam/pages/DisplayCruise.h"

class A320_Crz : public CA320SdEng {
public:
    A320_Crz();
    ~A320_Crz() override;

    void RegisterRevisions();
    void Initialise(const SdPageInitRecord& record);
    void Update();

    const DisplayLine& GetDividerLine() const { return dividerLine_; }
    const DisplayCruise& GetCruise() const { return cruise_; }
    const CCenterDash& GetCentreLabel(int i) const { return centreLabels_[i == 1 ? 1 : 0]; }
    const DisplaySdValue& GetCabinVsValue() const { return cabinVsValue_; }
    const DisplaySdValue& GetCabinAltValue() const { return cabinAltValue_; }

private:
    void DrawCabin();

    DisplayCruise cruise_;
    DisplayFuelUsed fuelUsed_[2];
    DisplaySdValue oil_[2];
    CCenterDash centreLabels_[2];
    SdText cabinVsLabel_;
    SdText cabinVsUnit_;
    DisplaySdValue cabinVsValue_;
    SdText cabinAltLabel_;
    SdText cabinAltUnit_;
    DisplaySdValue cabinAltValue_;
    CentreCross divider_;
    DisplayLine dividerLine_;
};

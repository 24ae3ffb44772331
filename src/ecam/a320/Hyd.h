// The A320 HYD system-display page (page 23): the GREEN, BLUE and YELLOW
// systems in one column each with their pressures in PSI, the PTU between
// GREEN and YELLOW, the RAT, the BLUE and YELLOW electric pumps and the
// engine numbers.
#pragma once

#include "ecam/items/DisplaySdValue.h"
#include "ecam/items/HydSysLine.h"
#include "ecam/items/SdPtu.h"
#include "ecam/items/SdText.h"
#include "ecam/items/SdTitle.h"
#include "ecam/items/SystemLine.h"
#include "ecam/pages/SdPagePlacement.h"

#include <cstddef>

class Hyd {
public:
    enum System { kGreenSystem, kBlueSystem, kYellowSystem, kSystemCount };
    enum Pump { kBluePump, kYellowPump, kPumpCount };

    Hyd();
    ~Hyd();
    Hyd(const Hyd&) = delete;
    Hyd& operator=(const Hyd&) = delete;

    void RegisterRevisions();
    void Initialise(const SdPageInitRecord& record);
    void Update();

    // The pressure shown for a system pressure in bar: PSI to the nearest
    // ten, 0 below 20, saturated.
    int ShownPressure(float bar) const;
    // The PTU drawing state from the page's three PTU bytes.
    static int PtuState(bool normal, bool first, bool second);
    // The RAT triangle: its orientation and colour; false when not drawn.
    static bool RatTriangle(bool available, bool extended, bool fault, int& orientation, COLORREF& colour);

    DisplayPoint GetLabelPoint(int system) const { return labelPoints_[Index(system)]; }
    const SystemTriangle& GetSystemTriangle(int system) const { return triangles_[Index(system)]; }
    const SystemTriangle& GetRatTriangle() const { return ratTriangle_; }
    const SystemTriangle& GetElecTriangle() const { return elecTriangle_; }
    const SdText& GetElecText(int pump) const { return elecTexts_[pump == 1 ? 1 : 0]; }
    const SdText& GetOvhtText(int pump) const { return ovhtTexts_[pump == 1 ? 1 : 0]; }
    const SdPtu& GetPtu() const { return ptu_; }

private:
    static int Index(int system) { return system < 0 || system >= kSystemCount ? 0 : system; }
    HydSystemRecord Record(int system) const;
    void DrawPump(int pump, std::size_t overheat, std::size_t normal);

    SdPagePlacement place_;
    CBaseDisplay* context_ = nullptr;
    float psiPerBar_;

    SdTitle title_;
    HydSysLine columns_[kSystemCount];
    DisplaySdValue pressures_[kSystemCount];
    SdText psi_[2];
    SdText engineNumbers_[2];
    SdText elecTexts_[kPumpCount];
    SdText ovhtTexts_[kPumpCount];
    SdText ratText_;
    SystemTriangle elecTriangle_;
    SystemTriangle ratTriangle_;
    SystemTriangle triangles_[kSystemCount];
    SdPtu ptu_;
    DisplayPoint labelPoints_[kSystemCount];
};

// The HYD system page: the GREEN, BLUE and YELLOW systems as four columns
// (GREEN drawn in two), their names, pressures in PSI and system triangles,
// and the engine numbers.
#pragma once

#include "ecam/items/DisplaySdValue.h"
#include "ecam/items/HydSysLine.h"
#include "ecam/items/SdText.h"
#include "ecam/items/SdTitle.h"
#include "ecam/items/SystemLine.h"
#include "ecam/pages/SdPagePlacement.h"

#include <cstddef>

class DisplayHydraulics {
public:
    enum Column { kGreenLeft, kBlue, kYellow, kGreenRight, kColumnCount };
    // GREEN, BLUE and YELLOW show a pressure and a triangle.
    static constexpr int kSystemCount = 3;

    DisplayHydraulics();
    ~DisplayHydraulics();
    DisplayHydraulics(const DisplayHydraulics&) = delete;
    DisplayHydraulics& operator=(const DisplayHydraulics&) = delete;

    void RegisterRevisions();
    void Initialise(const SdPageInitRecord& record);
    void Update();

    // n design units in pixels, truncated.
    int ScaleUnits(int n) const;
    // The pressure shown for a system pressure in bar: PSI to the nearest ten.
    static float ShownPressure(float bar);

    DisplayPoint GetLabelPoint(int column) const;
    const HydSysLine& GetColumn(int column) const;

private:
    void InitTitle();
    void InitItems();

    void UpdateColumns();
    void UpdatePressures();
    void UpdateLabels();
    void UpdateSystemTriangle(int system);
    void UpdateEngineNumbers();

    std::size_t SystemRecord(int column) const;
    bool Pressurised(int system) const;

    SdPagePlacement at_;
    SdTitle title_;
    HydSysLine columns_[kColumnCount];
    DisplaySdValue pressures_[kSystemCount];
    SdText psi_;
    SystemTriangle triangles_[kSystemCount];
    SdText engineNumbers_[2];
    DisplayPoint labelPoints_[kColumnCount];
};

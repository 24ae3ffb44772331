// The CAB PRESS system-display page (page 8): the differential-pressure,
// cabin vertical-speed and cabin-altitude gauges, the fuselage outline with
// its openings and controller systems, both outflow valves, the landing
// elevation with its mode and the two pack indicators.
//
// The seven update steps are virtual and run in a fixed order, so that a
// page of another fit can replace single steps; the group layouts are
// independent of each other.
#pragma once

#include "ecam/items/DisplaySdValue.h"
#include "ecam/items/SdCabPressDials.h"
#include "ecam/items/SdOutFlow.h"
#include "ecam/items/SdPressOutline.h"
#include "ecam/items/SdText.h"
#include "ecam/items/SdTitle.h"
#include "ecam/items/SystemLine.h"
#include "ecam/pages/SdPagePlacement.h"
#include "shm/SdDataBlock.h"

class CBaseDisplay;

class DisplayCabPressure {
public:

    // A pack's label with the triangle above it.
    struct PackIndicator {
        SdText text;
        SystemTriangle triangle;
    };

    DisplayCabPressure();
    virtual ~DisplayCabPressure();
    DisplayCabPressure(const DisplayCabPressure&) = delete;
    DisplayCabPressure& operator=(const DisplayCabPressure&) = delete;

    void RegisterRevisions();
    void Initialise(const SdPageInitRecord& record);
    void Update();

    // Group layouts, in the order Initialise calls them.
    void InitTitle(const SdPageInitRecord& record);
    void InitDeltaP(const SdPageInitRecord& record);
    void InitCabinVs(const SdPageInitRecord& record);
    void InitCabinAlt(const SdPageInitRecord& record);
    void InitOutline(const SdPageInitRecord& record);
    void InitOutflowValves(const SdPageInitRecord& record);
    void InitModeAndLdgElev(const SdPageInitRecord& record);
    void InitPacks(const SdPageInitRecord& record);

    // The update steps, in the order Update runs them.
    virtual void UpdateDeltaP(const SdDataBlock& data);
    virtual void UpdateCabinVs(const SdDataBlock& data);
    virtual void UpdateCabinAlt(const SdDataBlock& data);
    virtual void UpdateOutline(const SdDataBlock& data);
    virtual void UpdateOutflowValves(const SdDataBlock& data);
    virtual void UpdateModeAndLdgElev(const SdDataBlock& data);
    virtual void UpdatePacks(const SdDataBlock& data);

    const SdDeltaP& GetDeltaP() const { return deltaP_; }
    const SdCabVs& GetCabinVs() const { return cabinVs_; }
    const SdCAbAlt& GetCabinAlt() const { return cabinAlt_; }
    const SdPressOutline& GetOutline() const { return outline_; }
    const SdOutFlow& GetOutflow(int aft) const { return outflows_[aft == 1 ? 1 : 0]; }
    const SdText& GetLdgElevLabel() const { return ldgElevLabel_; }
    const SdText& GetMode() const { return mode_; }
    const DisplaySdValue& GetLdgElev() const { return ldgElev_; }
    const PackIndicator& GetPack(int pack) const { return packs_[pack == 1 ? 1 : 0]; }
    const SdDataBlock* GetData() const { return place_.Data(); }

protected:
    SdPagePlacement place_;
    CBaseDisplay* context_ = nullptr;

    SdTitle title_;
    SdDeltaP deltaP_;
    SdCabVs cabinVs_;
    SdCAbAlt cabinAlt_;
    SdPressOutline outline_;
    SdOutFlow outflows_[2];
    SdText ldgElevLabel_;
    SdText mode_;
    DisplaySdValue ldgElev_;
    PackIndicator packs_[2];
};

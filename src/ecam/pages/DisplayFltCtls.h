// The flight-controls system-display page in its two forms: the A330 one
// (three PRIM and two SEC computers, two ailerons a wing, twelve spoilers)
// and the A320 one (two ELAC and three SEC, one aileron a wing, ten numbered
// spoilers, framed hydraulic letters and failure marks). Both read the same
// layout of the SD data block.
#pragma once

#include "display/DisplayRecords.h"
#include "display/UnitRecords.h"
#include "ecam/pages/SdPagePlacement.h"
#include "ecam/items/DisplaySdValue.h"
#include "ecam/items/FltCtlsRudder.h"
#include "ecam/items/FltCtlsSysId.h"
#include "ecam/items/SdFccBox.h"
#include "ecam/items/SdOutLine.h"
#include "ecam/items/SdSurfaceLine.h"
#include "ecam/items/SdText.h"
#include "ecam/items/SdTitle.h"
#include "ecam/items/Spoilers.h"

#include <cstddef>

class CBaseDisplay;

class DisplayFltCtls {
public:
    static constexpr int kA330Spoilers = 12;
    static constexpr int kA320Spoilers = 10;

    DisplayFltCtls();
    ~DisplayFltCtls();

    void RegisterRevisions();
    void Initialise(const UnitAreaRecord& record);
    // Page 17.
    void Update();
    // Page 27.
    void UpdateA320();

    // Layout results, for the owner's tests.
    const DisplayLine& GetWingLine(int n) const { return wingLines_[n]; }
    int GetTickLength() const { return tickLength_; }
    DisplayPoint GetPitchTrimPoint() const { return pitchTrimPoint_; }
    const SdSurfaceLine& GetSurface(int n) const { return surfaces_[n]; }

    // Surface scales, in order.
    enum Surface { kLeftAileron, kRightAileron, kLeftElevator, kRightElevator };

private:
    void InitTitle();
    void InitSpoilers();
    void InitSurfaceScales();
    void InitSystemIds();
    void InitWingLines();
    void InitLabels();
    void InitPrimBoxes();
    void InitSecBoxes();
    void InitPitchTrim();
    void InitTailOutline();
    void InitRudder();
    void InitElacBoxes();
    void InitSecBoxesA320();
    void InitSpoilersA320();
    void InitSystemIdsA320();

    void UpdateSpoilers();
    void UpdateSpoilersA320();
    void SpoilerStates(int states[], int count) const;
    void UpdateSurfaces();
    void UpdateSurfacesA320();
    void UpdateSystemIds();
    void UpdateSystemIdsA320();
    void UpdateCommonSystemIds();
    void DrawWingLines(int first);
    void DrawLabels();
    void UpdatePrimBoxes();
    void UpdateSecBoxes();
    void UpdateElacBoxes();
    void UpdateSecBoxesA320();
    void UpdatePitchTrim();
    void UpdateRudder();

    float Float(std::size_t offset) const;
    char Letter(std::size_t offset) const;
    bool Flag(std::size_t offset) const;

    SdTitle title_;
    Spoilers spoilers_;
    Spoilers spoilersA320_;
    SdSurfaceLine surfaces_[4];
    FltCtlsSysId ids_[6];     // aileron records 32, 48, 80, 64; elevator records 0, 16
    FltCtlsSysId idsA320_[4]; // records 32, 64, 0, 16
    FltCtlsSysId spoilerIds_;
    FltCtlsSysId pitchTrimIds_;
    FltCtlsSysId rudderIds_;
    SdText labels_[6]; // AIL left, AIL right, ELEV left, ELEV right, SPD BRK, PITCH TRIM
    SdText anchors_[8];
    SdFccBox prim_[3];
    SdFccBox sec_[2];
    SdFccBox elac_[2];
    SdFccBox secA320_[3];
    DisplaySdValue pitchTrim_;
    SdOutLine tail_;
    FltCtlsRudder rudder_;

    SdPagePlacement place_;
    CBaseDisplay* context_ = nullptr; // the placement's, kept for the draws

    int tickLength_ = 0;
    DisplayLine wingLines_[8] = {};
    DisplayPoint sidePoints_[4] = {};
    DisplayPoint pitchTrimPoint_ = {};
};

// The CRUISE system-display page (page 20). Upper half "ENG": per engine the
// fuel used (and the total), the oil quantity and the N1, N2 and, on three-
// spool engines, N3 vibrations. Lower half "AIR": the landing elevation with
// its mode, the cabin differential pressure, vertical speed and altitude,
// and the fuselage with its zone temperatures.
//
// Another fit's CRUISE page holds one: it may change the layout values
// before Initialise and calls InitTitle and the cabin update steps itself.
#pragma once

#include "display/CCenterDash.h"
#include "ecam/items/DisplaySdValue.h"
#include "ecam/items/SdCabPressDials.h"
#include "ecam/items/SdFusalage.h"
#include "ecam/items/SdText.h"
#include "ecam/items/SdTitle.h"
#include "ecam/items/SystemLine.h"
#include "ecam/items/UpDnArrow.h"
#include "ecam/pages/SdPagePlacement.h"
#include "shm/SdDataBlock.h"

class CBaseDisplay;

// Where the air half's values sit, percent of the design square.
struct CruiseLayout {
    double deltaPSymbolX = 40.0;
    double deltaPTextX = 44.0;
    double deltaPValueX = 46.0;
    double deltaPRowY = 55.0;
    double ldgElevRowY = 50.0;
    double cabinTextX = 80.0;
    double cabinValueX = 72.0;
    double cabinVsValueY = 72.0;
    double cabinAltValueY = 82.0;
    double vsArrowX = 70.0;
    double vsArrowY = 73.0;
    double vsGaugeX = 68.0;
    double vsGaugeY = 65.0;
};

class DisplayCruise {
public:
    static constexpr float kArrowThreshold = 0.1f; // m/s either way
    static constexpr int kShafts = 3;

    // The engine rows' labels, in their array order.
    enum Row { kFuelUsedRow, kOilRow, kN1Row, kN2Row, kN3Row, kVibRow, kRows };

    DisplayCruise();
    ~DisplayCruise();
    DisplayCruise(const DisplayCruise&) = delete;
    DisplayCruise& operator=(const DisplayCruise&) = delete;

    void RegisterRevisions();
    // Read by Initialise only.
    void SetLayout(const CruiseLayout& layout) { layout_ = layout; }
    const CruiseLayout& GetLayout() const { return layout_; }
    void Initialise(const SdPageInitRecord& record);
    void InitTitle(const SdPageInitRecord& record);
    void Update();

    // The air half's steps, also for the other fit's page.
    void UpdateCabinVs(const SdDataBlock& data);
    void UpdateCabinValues(const SdDataBlock& data);
    void UpdateDeltaP(const SdDataBlock& data);
    void UpdateLdgElev(const SdDataBlock& data);
    void UpdateCabinTemps(const SdDataBlock& data);

    const SdTitle& GetTitle() const { return title_; }
    // The other fit's page re-places the half titles and draws the titles
    // and the fuselage itself.
    SdTitle& PageTitle() { return title_; }
    SdTitle& EngTitle() { return engTitle_; }
    SdTitle& AirTitle() { return airTitle_; }
    SdFusalage& Fuselage() { return fuselage_; }
    const CCenterDash& GetRowLabel(Row row) const { return rowLabels_[row]; }
    const DisplaySdValue& GetFuelUsed(int i) const { return fuelUsed_[i < 0 || i > 2 ? 0 : i]; }
    const DisplaySdValue& GetOil(int engine) const { return oil_[engine == 1 ? 1 : 0]; }
    const DisplaySdValue& GetVibration(int engine, int shaft) const
    {
        return vibrations_[engine == 1 ? 1 : 0][shaft < 0 || shaft >= kShafts ? 0 : shaft];
    }
    const DisplaySdValue& GetCabinVsValue() const { return cabinVsValue_; }
    const DisplaySdValue& GetCabinAltValue() const { return cabinAltValue_; }
    const DisplaySdValue& GetLdgElevValue() const { return ldgElevValue_; }
    const DisplaySdValue& GetDeltaPValue() const { return deltaPValue_; }
    const SdText& GetMode() const { return mode_; }
    const SdText& GetLdgElevLabel() const { return ldgElevLabel_; }
    const SdText& GetDeltaPText() const { return deltaPText_; }
    const SystemTriangle& GetDeltaPSymbol() const { return deltaPSymbol_; }
    const SdFusalage& GetFuselage() const { return fuselage_; }
    const UpDnArrow& GetVsArrow() const { return vsArrow_; }
    const SdCabVs& GetVsGauge() const { return vsGauge_; }
    const DisplayRect& GetVsGaugeClearArea() const { return vsGaugeClearArea_; }
    const SdDataBlock* GetData() const { return place_.Data(); }

private:
    void InitEngTitle(const SdPageInitRecord& record);
    void InitAirTitle(const SdPageInitRecord& record);
    void InitEngineLabels(const SdPageInitRecord& record);
    void InitFuelUsed(const SdPageInitRecord& record);
    void InitOil(const SdPageInitRecord& record);
    void InitVibration(const SdPageInitRecord& record);
    void InitCabinValues(const SdPageInitRecord& record);
    void InitLdgElev(const SdPageInitRecord& record);
    void InitDeltaP(const SdPageInitRecord& record);
    void InitFuselage(const SdPageInitRecord& record);
    void InitVsArrow(const SdPageInitRecord& record);
    void InitCabinVsGauge(const SdPageInitRecord& record);

    SdPagePlacement place_;
    CBaseDisplay* context_ = nullptr;
    CruiseLayout layout_;

    SdTitle title_;
    SdTitle engTitle_;
    SdTitle airTitle_;
    CCenterDash rowLabels_[kRows];
    DisplaySdValue fuelUsed_[3]; // engine 1, engine 2, total
    DisplaySdValue oil_[2];
    DisplaySdValue vibrations_[2][kShafts];
    SdText cabinVsText_;
    SdText cabinAltText_;
    DisplaySdValue cabinVsValue_;
    DisplaySdValue cabinAltValue_;
    SdText ldgElevLabel_;
    SdText mode_;
    DisplaySdValue ldgElevValue_;
    SdText deltaPText_;
    SystemTriangle deltaPSymbol_;
    DisplaySdValue deltaPValue_;
    SdFusalage fuselage_;
    UpDnArrow vsArrow_;
    SdCabVs vsGauge_;
    DisplayRect vsGaugeClearArea_;
};

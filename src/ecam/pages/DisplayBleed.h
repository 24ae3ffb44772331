// The BLEED system-display page (page 7): per engine the IP and HP ports,
// the HP and bleed valves with their ducts and a pressure and temperature
// box, the crossbleed duct and valve, the APU bleed, the ground connection,
// both packs with their valves and outlets, RAM AIR and the wing anti-ice
// arrows. The host decides every valve and flag; the page maps them to
// symbols and colours with a few pressure thresholds.
//
// The group layouts and update steps are public so that a page of another
// fit can reuse them; engine, pack and side indices are 0 and 1.
#pragma once

#include "display/CDisplayValve.h"
#include "ecam/items/DisplayPack.h"
#include "ecam/items/SdTitle.h"
#include "ecam/items/SystemBox.h"
#include "ecam/items/SystemLine.h"
#include "ecam/pages/SdPagePlacement.h"
#include "shm/SdDataBlock.h"

class CBaseDisplay;

class DisplayBleed {
public:
    // Duct pressure, Pa, above which a supply line or crossbleed side flows
    // (the outlet takes it as reached at equality).
    static constexpr double kFlowPressure = 121590.0;
    static constexpr float kPackFlowShown = 0.5f;
    static constexpr double kHpHalfSpacing = 80.0; // design units
    static constexpr int kEngines = 2;
    static constexpr int kOutletArrows = 4;

    // The lines of one engine, in the order they are laid out.
    struct EngineDucts {
        SystemLine ip;
        SystemLine bleed;
        SystemLine hpRiser;
        SystemLine hpFeed;
        SystemLine hpCrossover;
        SystemLine packFeed;
    };

    DisplayBleed();
    virtual ~DisplayBleed();
    DisplayBleed(const DisplayBleed&) = delete;
    DisplayBleed& operator=(const DisplayBleed&) = delete;

    void RegisterRevisions();
    void Initialise(const SdPageInitRecord& record);
    void Update();

    // Group layouts, in the order Initialise calls them; later ones take
    // anchor points from items the earlier ones placed.
    void InitTitle(const SdPageInitRecord& record);
    void InitEngineValves(const SdPageInitRecord& record);
    void InitEngineBleedBoxes(const SdPageInitRecord& record);
    void InitCrossBleedValve(const SdPageInitRecord& record);
    void InitPackValves(const SdPageInitRecord& record);
    void InitEngineDuctLines(const SdPageInitRecord& record);
    void InitHpLines(const SdPageInitRecord& record);
    void InitApuValve(const SdPageInitRecord& record);
    void InitApuLine(const SdPageInitRecord& record);
    void InitPacks(const SdPageInitRecord& record);
    void InitPackLines(const SdPageInitRecord& record);
    // The A320-family page lays out its own outlet arrows.
    virtual void InitOutletArrows(const SdPageInitRecord& record);
    void InitGroundConnection(const SdPageInitRecord& record);
    void InitSupplyLines(const SdPageInitRecord& record);
    void InitRamAir(const SdPageInitRecord& record);

    // Update steps, each drawing only its own items.
    void UpdateEngineValves(int engine, bool normal, int bleedValveCode, int hpValveCode);
    void UpdateEngineDuctLines(int engine, bool normal, int bleedValveCode, int hpValveCode);
    void DrawEngineNumbers(bool engine1Normal, bool engine2Normal);
    void UpdateEngineBleedBox(int engine, SdEngineBleedRecord record);
    void UpdatePacks(const SdDataBlock& data);
    void UpdatePackValves(const SdDataBlock& data);
    void UpdatePackValve(int pack, int code);
    void UpdatePackLines(const SdDataBlock& data);
    void UpdateOutletArrows(const SdDataBlock& data);
    void UpdateApuBleed(bool shown, int apuValveCode);
    void DrawGroundConnection(bool shown);
    void UpdateGroundConnection(bool connected, bool shown);
    void UpdateCrossBleed(const SdDataBlock& data);
    void UpdateAntiIce(int side, bool shown, const SdEngineBleedRecord& record);
    void UpdateRamAir(int ramAirValveCode);

    // What the layout computed, for its owner and its tests.
    const CDisplayValve& GetBleedValve(int engine) const { return bleedValves_[Index(engine)]; }
    const CDisplayValve& GetHpValve(int engine) const { return hpValves_[Index(engine)]; }
    const CDisplayValve& GetPackValve(int pack) const { return packValves_[Index(pack)]; }
    const CDisplayValve& GetApuValve() const { return apuValve_; }
    const CDisplayValve& GetCrossBleedValve() const { return crossBleedValve_; }
    const CDisplayValve& GetRamAirValve() const { return ramAirValve_; }
    const SystemBox& GetBleedBox(int engine) const { return boxes_[Index(engine)]; }
    const DisplayPack& GetPack(int pack) const { return packs_[Index(pack)]; }
    const SystemTriangle& GetOutletArrow(int i) const { return outletArrows_[i < 0 || i >= kOutletArrows ? 0 : i]; }
    const SystemTriangle& GetGroundTriangle() const { return groundTriangle_; }
    const SystemTriangle& GetAntiIceArrow(int side, int i) const { return antiIceArrows_[Index(side)][Index(i)]; }
    const EngineDucts& GetDucts(int engine) const { return ducts_[Index(engine)]; }
    const SystemLine& GetSupplyLine(int side) const { return supplyLines_[Index(side)]; }
    const SystemLine& GetApuLine() const { return apuLine_; }
    const SystemLine& GetPackLine(int pack) const { return packLines_[Index(pack)]; }
    const SystemLine& GetTopLine() const { return topLine_; }
    const SystemLine& GetRamAirLine() const { return ramAirLine_; }
    const DisplayLine& GetCrossBleedStub(int side) const { return crossStub_[Index(side)]; }
    const DisplayLine& GetCrossBleedFull(int side) const { return crossFull_[Index(side)]; }
    DisplayPoint GetApuLabelPoint() const { return apuLabel_; }
    DisplayPoint GetGroundLabelPoint() const { return groundLabel_; }
    DisplayPoint GetRamAirLabelPoint() const { return ramAirLabel_; }
    DisplayPoint GetPsiLabelPoint(int engine) const { return psiLabels_[Index(engine)]; }
    DisplayPoint GetCelsiusLabelPoint(int engine) const { return celsiusLabels_[Index(engine)]; }
    DisplayPoint GetAntiLabelPoint(int side) const { return antiLabels_[Index(side)]; }
    DisplayPoint GetIceLabelPoint(int side) const { return iceLabels_[Index(side)]; }
    DisplayPoint GetEngineNumberPoint(int engine) const { return numberPoints_[Index(engine)]; }
    double GetHpHalfSpacing() const { return hpHalfSpacing_; }
    const SdDataBlock* GetData() const { return place_.Data(); }

protected:
    // A page of another fit lays out and draws some of these itself.
    static int Index(int i) { return i == 1 ? 1 : 0; }
    static bool Valid(int i) { return i == 0 || i == 1; }
    // An engine's bleed pressure in PSI and temperature, each green while normal.
    static SystemBoxValues EngineBleedValues(const SdEngineBleedRecord& record);
    void DrawText(DisplayPoint at, const char* text, COLORREF colour, short flags);
    void DrawSegment(const DisplayLine& line, COLORREF colour);

    SdPagePlacement place_;
    CBaseDisplay* context_ = nullptr;
    double hpHalfSpacing_ = 0.0;

    SdTitle title_;
    CDisplayValve bleedValves_[kEngines];
    CDisplayValve hpValves_[kEngines];
    SystemBox boxes_[kEngines];
    CDisplayValve packValves_[kEngines];
    CDisplayValve apuValve_;
    CDisplayValve crossBleedValve_;
    DisplayPack packs_[kEngines];
    CDisplayValve ramAirValve_;
    SystemTriangle outletArrows_[kOutletArrows];
    SystemTriangle groundTriangle_;
    SystemTriangle antiIceArrows_[kEngines][2];
    EngineDucts ducts_[kEngines];
    SystemLine supplyLines_[kEngines];
    SystemLine apuLine_;
    SystemLine packLines_[kEngines];
    SystemLine topLine_;
    SystemLine ramAirLine_;

    DisplayPoint ipPoints_[kEngines];
    DisplayPoint hpPoints_[kEngines];
    DisplayPoint numberPoints_[kEngines];
    DisplayPoint apuLabel_;
    DisplayPoint groundLabel_;
    DisplayPoint ramAirLabel_;
    DisplayPoint psiLabels_[kEngines];
    DisplayPoint celsiusLabels_[kEngines];
    DisplayPoint antiLabels_[kEngines];
    DisplayPoint iceLabels_[kEngines];
    DisplayLine crossStub_[kEngines];
    DisplayLine crossFull_[kEngines];
};

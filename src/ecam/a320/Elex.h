// The A320-family ELEC system-display page (page 21): batteries, DC and AC
// bus bars, the three TRs, the generators, external power, the emergency
// generator and both IDGs on one page, with the flow lines that the host's
// DC and AC contactor words light.
#pragma once

#include "ecam/items/ElexBus.h"
#include "ecam/items/Generator.h"
#include "ecam/items/SdBattery.h"
#include "ecam/items/SdTitle.h"
#include "ecam/items/SystemBox.h"
#include "ecam/items/SystemLine.h"
#include "ecam/pages/SdPagePlacement.h"

#include <cstddef>

class Elex {
public:
    enum Battery { kBat1, kBat2, kBatteryCount };
    enum Tr { kTr1, kTr2, kEssTr, kTrCount };
    enum Bus { kDc1, kDc2, kDcBat, kDcEss, kAcEss, kAc1, kAc2, kBusCount };
    enum Gen { kGen1, kGen2, kApuGen, kGenCount };
    enum Arrow { kApuGenArrow, kEssTrArrow, kEmerGenArrow, kArrowCount };
    enum Line {
        kTr1Out,
        kTr1In,
        kGen1Feed,
        kTr2Out,
        kTr2In,
        kGen2Feed,
        kDc1ToDcBat,
        kDcEssRiser,
        kDcBatDrop,
        kBat1Line,
        kBat2Line,
        kAc1ToEss,
        kAc2ToEss,
        kEssTrFeed,
        kAcTie,
        kTie1ToApu,
        kTieApuToExt,
        kTieExtTo2,
        kAc1Drop,
        kAc2Drop,
        kGen1Crossover,
        kGen2Crossover,
        kApuRiser,
        kDcBatToDc1Down,
        kDcBatToDc2Down,
        kDcBatToDc1Across,
        kDcBatToDc2Across,
        kExtRiser,
        kEmerGenLink,
        kEmerGenFeed,
        kEssTrLink,
        kLineCount
    };
    // The points of one IDG block.
    enum IdgPoint { kIdgLabel, kIdgNumber, kIdgTemperature, kIdgUnit, kIdgRiseLabel, kIdgRise, kIdgStatus,
                    kIdgPointCount };

    // An IDG's oil temperature and its rise turn amber at these; between the
    // warm and the hot temperature the option byte draws it small.
    static constexpr float kIdgHotTemperature = 185.0f;
    static constexpr float kIdgWarmTemperature = 147.0f;
    static constexpr float kIdgHotRise = 20.0f;
    // Both batteries below this: the DC BAT bar shows failed.
    static constexpr float kBatteryDead = 0.1f;

    Elex();
    ~Elex();
    Elex(const Elex&) = delete;
    Elex& operator=(const Elex&) = delete;

    void RegisterRevisions();
    void Initialise(const SdPageInitRecord& record);
    void Update();

    // What Initialise placed, for the owner's tests.
    const SystemLine& GetLine(int line) const { return lines_[line < 0 || line >= kLineCount ? 0 : line]; }
    const ElexBus& GetBus(int bus) const { return buses_[bus < 0 || bus >= kBusCount ? 0 : bus]; }
    const SystemTriangle& GetArrow(int arrow) const { return arrows_[arrow < 0 || arrow >= kArrowCount ? 0 : arrow]; }
    const SystemBox& GetEmerGenBox() const { return emerGenBox_; }
    const SdBattery& GetTr(int tr) const { return trs_[tr < 0 || tr >= kTrCount ? 0 : tr]; }
    DisplayPoint GetIdgPoint(int side, int point) const;
    DisplayPoint GetDcEssPoint() const { return dcEssPoint_; }
    DisplayPoint GetAcEssPoint() const { return acEssPoint_; }
    DisplayPoint GetLandRecoveryPoint() const { return landRecoveryPoint_; }
    DisplayPoint GetGalleyPoint() const { return galleyPoint_; }
    DisplayPoint GetShedPoint() const { return shedPoint_; }
    const DisplayRect& GetEssTrExtension() const { return essTrExtension_; }
    const DisplayRect& GetEmerGenNotch() const { return emerGenNotch_; }

private:
    void InitTitle();
    void InitBatteries();
    void InitBuses();
    void InitTrs();
    void InitGenerators();
    void InitApuGenArrow();
    void InitEssTr();
    void InitIdgAnchors(int side);
    void InitExtBox();
    void InitEmerGen();
    void InitLines();

    void UpdateBatteries();
    void UpdateEmerGen();
    void UpdateEssTr();
    void UpdateContactorLines();
    void UpdateBuses();
    void DrawShed(int side);
    void DrawLandRecovery();
    void UpdateTrs();
    void UpdateGenerator(int index);
    void UpdateApuGen();
    void UpdateIdg(int side);
    void UpdateExtPower();
    void DrawGalleyShed();

    int Units(int n) const;
    bool Flag(std::size_t offset) const { return at_.Flag(offset); }
    int EssTrVoltsStatus() const;
    void DrawText(DisplayPoint at, const char* text, COLORREF colour, short flags);
    void DrawEdges(const DisplayRect& r, bool top, bool right, bool bottom, int width);

    SdPagePlacement at_;

    SdTitle title_;
    SdBattery batteries_[kBatteryCount];
    SdBattery trs_[kTrCount];
    SystemLine lines_[kLineCount];
    ElexBus buses_[kBusCount];
    Generator generators_[kGenCount];
    SystemBox extBox_;
    SystemBox emerGenBox_;
    SystemTriangle arrows_[kArrowCount];

    DisplayPoint dcEssPoint_;
    DisplayPoint acEssPoint_;
    DisplayPoint galleyPoint_;
    DisplayPoint shedPoint_;
    DisplayPoint landRecoveryPoint_;
    DisplayRect essTrExtension_;
    DisplayRect emerGenNotch_;
    DisplayPoint idgPoints_[2][kIdgPointCount] = {};
};

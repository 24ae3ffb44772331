// The HSI base: the display item that carries the ND records of the
// GenericSim block into an ND. Once per map cycle it copies its side's
// records; it keeps the route the host streams one record a frame (a
// staging and a live table), the TCAS intruders sent one a frame, the extra
// symbols and lines, and owns the radio blocks and the bearing pointers.
// The route and intruder tables and the flag copies are shared by every
// HSI base of a set of units (NdSharedTables); the display manager's own
// one is the intruder store.
#pragma once

#include "display/CBaseDisplayItem.h"
#include "nd/DisplayNavPointer.h"
#include "nd/DisplayRadioData.h"
#include "nd/DisplayToWaypoint.h"
#include "nd/NdSharedTables.h"
#include "shm/HsiWaypoint.h"
#include "shm/NdCommonBlock.h"
#include "shm/NdExtraRecord.h"
#include "shm/NdFmBlock.h"
#include "shm/TcasFeed.h"
#include "shm/TerrainRecord.h"

#include <cstddef>

class CBaseDisplay;
struct GenericSimBlock;

// What a map page hands over to have the bearing pointers drawn from its
// side's map-layout radio records.
struct PointerDrawRecord {
    CBaseDisplay* context = nullptr;
    double heading = 0.0;
    int outerRadius = 0;
    int innerRadius = 0;
    int centreX = 0;
    int centreY = 0;
    unsigned char arc = 0;
};

class BaseHsi : public CBaseDisplayItem {
public:
    static constexpr int kRouteSlots = NdSharedTables::kRouteSlots;
    static constexpr int kIntruderSlots = NdSharedTables::kIntruderSlots;
    // More labels than this and the map is only partially displayed.
    static constexpr int kLabelLimit = 100;

    explicit BaseHsi(NdSharedTables& tables);
    ~BaseHsi() override;
    BaseHsi(const BaseHsi&) = delete;
    BaseHsi& operator=(const BaseHsi&) = delete;

    void RegisterRevisions() override;

    void AttachSharedMemory(GenericSimBlock* genericSim);
    void SetTerrainGrid(unsigned char* trnShm);
    void SetSide(int side);
    void SetScale(double scale);
    // Design units to pixels at the item scale, truncated.
    int Scale(int units) const;
    void LayoutRadioData(int x0, int y0);

    void ReadSharedMemory(GenericSimBlock* genericSim);
    void ReadTcasStatus(const GenericSimBlock* genericSim);
    void StoreIntruder(const TcasFeed* feed);
    void StoreExtraRecord(const NdExtraRecord* record);
    void StoreStreamedWaypoint();

    // The live route. Its count is the block's count taken with the route
    // version that filled the live table, clamped to 0..250; a block count of
    // 0 hides the route at once, and only a new version shows one again.
    int GetWaypointCount() const;
    bool GetWaypoint(int index, HsiWaypoint& out) const;
    bool FindWaypoint(int uniqueId, HsiWaypoint& out) const;
    bool FindWaypointByKind(int kind, HsiWaypoint& out) const;

    bool IsLateralModeFlagSet() const;
    bool GetSymbolColourFlag() const;
    int GetHoldState() const;
    void GetHoldEntryRecord(void* buffer, std::size_t length) const;
    bool GetToWaypointData(ToWaypointRecord& out) const;

    void DrawRadioData(CBaseDisplay* context);
    void DrawRadioDataVor(CBaseDisplay* context, int side);
    void DrawRadioDataIls(CBaseDisplay* context, int side);
    void DrawPointers(const BearingPointerRecord& record);
    void DrawPointersFromRecord(const PointerDrawRecord& record);

    void ClearMapPartially() { mapPartially_ = false; }
    bool CheckMapPartially(int labelCount);
    bool IsMapPartiallyDisplayed() const { return mapPartially_; }

    // What the map, the pages and tests read.
    int GetSide() const { return side_; }
    double GetItemScale() const { return scale_; }
    float GetLevelArcLongitude() const { return levelArcLongitude_; }
    float GetLevelArcLatitude() const { return levelArcLatitude_; }
    float GetInterceptLongitude() const { return interceptLongitude_; }
    float GetInterceptLatitude() const { return interceptLatitude_; }
    float GetArrowLatitude() const { return arrowLatitude_; }
    float GetArrowLongitude() const { return arrowLongitude_; }
    int GetArrowKind() const { return arrowKind_; }
    unsigned char GetCrossTrackForm() const { return crossTrackForm_; }
    const HsiWaypoint& GetToWaypoint() const { return toWaypoint_; }
    const TerrainRecord& GetTerrainRecord() const { return terrain_; }
    const TcasFeed& GetTcasFeed() const { return tcasFeed_; }
    const NdCommonBlock& GetCommonBlock() const { return commonBlock_; }
    const ExtraSymbolPayload& GetExtraSymbol(int slot) const;
    const ExtraLinePayload& GetExtraLine(int slot) const;
    int GetLastIntruderIndex() const { return lastIntruderIndex_; }
    int GetRouteVersionSeen() const { return routeVersionSeen_; }
    const DisplayRadioData& GetRadioData() const { return radioData_; }
    const DisplayNavPointer& GetPointers() const { return pointers_; }

    // The tables this base shares with every HSI base of its set of units.
    NdSharedTables& GetSharedTables() const { return tables_; }
    // While set, the base reads the tables through its unit's turn: the unit
    // sets it for the length of a draw on its thread.
    void SetTurn(NdSharedTables::Turn* turn) { turn_ = turn; }

    // What the shared tables hold, as the turn sees them while there is one.
    const TcasIntruder* GetIntruderTable() const { return Tables().intruders; }
    const TcasIntruder* GetPreviousIntruders() const { return Tables().previousIntruders; }
    int GetSharedIntruderIndex() const { return Tables().lastIntruderIndex; }
    const HsiWaypoint& GetStagedWaypoint(int slot) const { return tables_.StagedWaypoint(slot); }
    double GetCrossTrackErrorNm() const { return Tables().crossTrackNm; }
    // NdFmBlock bytes 8..51, 52..119 and 120..138 of the side read last.
    const TerrainRecord& GetSharedTerrain() const { return Tables().fmTerrain; }
    const TcasFeed& GetSharedTcasFeed() const { return Tables().fmTcas; }
    const unsigned char* GetSharedMessageArea() const { return Tables().fmMessages; }
    // An NdFmBlock byte of the message area (120..138) as last read; 0 outside it.
    unsigned char GetSharedFmByte(std::size_t fmOffset) const;
    unsigned char GetTrueReference() const { return GetSharedFmByte(NdFmBlock::kTrueReference); }
    unsigned char GetDecelColourFlag() const { return Tables().ndFlags[2]; }
    GenericSimBlock* GetSharedGenericSim() const { return Tables().genericSim; }
    unsigned char* GetTerrainGrid() const { return Tables().trnShm; }

protected:
    // The side's map-layout radio records in the block; null without a block.
    const RadioDataRecord* MapRadio(int side, int which) const;

    double scale_ = 1.0;
    bool mapPartially_ = false;
    float levelArcLongitude_ = 0.0f;
    float levelArcLatitude_ = 0.0f;
    float interceptLongitude_ = 0.0f;
    float interceptLatitude_ = 0.0f;
    float arrowLatitude_ = 0.0f;
    float arrowLongitude_ = 0.0f;
    int arrowKind_ = 0;
    DisplayRadioData radioData_;
    DisplayNavPointer pointers_;
    HsiWaypoint toWaypoint_ = {};
    unsigned char crossTrackForm_ = 0;
    TerrainRecord terrain_ = {};
    TcasFeed tcasFeed_ = {};
    int side_ = 0;
    ExtraSymbolPayload extraSymbols_[NdExtraRecord::kSymbolSlots] = {};
    ExtraLinePayload extraLines_[NdExtraRecord::kLineSlots] = {};
    NdCommonBlock commonBlock_ = {};
    int lastIntruderIndex_ = 0;
    int routeVersionSeen_ = 0;
    HsiWaypoint streamed_ = {};

private:
    NdSharedTables::Tables& Tables() const { return turn_ ? turn_->Current() : tables_.Shared(); }

    NdSharedTables& tables_;
    NdSharedTables::Turn* turn_ = nullptr;

    void DrawRadioPair(CBaseDisplay* context, int side, std::size_t firstOffset, std::size_t secondOffset);
};

// The HSI base: the display item that carries the ND records of the
// GenericSim block into an ND. Once per map cycle it copies its side's
// records; it keeps the route the host streams one record a frame (a
// staging and a live table), the TCAS intruders sent one a frame, the extra
// symbols and lines, and owns the radio blocks and the bearing pointers.
// The route and intruder tables and the flag copies are shared by every
// HSI base of the program; the display manager's own one is the intruder
// store.
#pragma once

#include "display/CBaseDisplayItem.h"
#include "nd/DisplayNavPointer.h"
#include "nd/DisplayRadioData.h"
#include "nd/DisplayToWaypoint.h"
#include "shm/HsiWaypoint.h"
#include "shm/NdCommonBlock.h"
#include "shm/NdExtraRecord.h"
#include "shm/NdFmBlock.h"
#include "shm/TcasFeed.h"
#include "shm/TerrainRecord.h"

#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>
#include <vector>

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
    static constexpr int kRouteSlots = HsiWaypoint::kRouteSlots;
    static constexpr int kIntruderSlots = TcasFeed::kIntruderSlots;
    // More labels than this and the map is only partially displayed.
    static constexpr int kLabelLimit = 100;

    BaseHsi();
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

    // The shared tables and copies.
    static const TcasIntruder* GetIntruderTable() { return Tables().intruders; }
    static const TcasIntruder* GetPreviousIntruders() { return Tables().previousIntruders; }
    static int GetSharedIntruderIndex() { return Tables().lastIntruderIndex; }
    static const HsiWaypoint& GetStagedWaypoint(int slot);
    static double GetCrossTrackErrorNm() { return Tables().crossTrackNm; }
    // NdFmBlock bytes 8..51, 52..119 and 120..138 of the side read last.
    static const TerrainRecord& GetSharedTerrain() { return Tables().fmTerrain; }
    static const TcasFeed& GetSharedTcasFeed() { return Tables().fmTcas; }
    static const unsigned char* GetSharedMessageArea() { return Tables().fmMessages; }
    // An NdFmBlock byte of the message area (120..138) as last read; 0 outside it.
    static unsigned char GetSharedFmByte(std::size_t fmOffset);
    static unsigned char GetTrueReference() { return GetSharedFmByte(NdFmBlock::kTrueReference); }
    static unsigned char GetDecelColourFlag() { return Tables().ndFlags[2]; }
    static GenericSimBlock* GetSharedGenericSim() { return Tables().genericSim; }
    static unsigned char* GetTerrainGrid() { return Tables().trnShm; }
    // Every shared table and copy emptied, as when the program starts: a
    // second set of units in the same process starts where the first did.
    static void ResetSharedTables();

private:
    struct Shared;

public:
    // Units whose maps draw side by side on several threads. The shared
    // tables pass from one unit to the next in the order the units draw when
    // drawn one after another: a unit waits for its turn before it first
    // touches them; once it has read the block (its only change to them) it
    // keeps a copy of its own for the rest of its draw and the next unit's
    // turn begins, or when it finishes without reading. A thread drawing
    // without a turn uses the tables themselves, as a single thread does.
    class TableTurns {
    public:
        TableTurns();
        ~TableTurns();
        TableTurns(const TableTurns&) = delete;
        TableTurns& operator=(const TableTurns&) = delete;

        // Turns 0 .. count - 1 for the next draw; every turn taken before
        // the next Begin. The unit with turn n must have started before any
        // later one waits, as when jobs are taken in turn order.
        void Begin(int count);

        // Held by the thread drawing one unit, for the length of its draw.
        class Turn {
        public:
            Turn(TableTurns& turns, int index);
            ~Turn();
            Turn(const Turn&) = delete;
            Turn& operator=(const Turn&) = delete;

        private:
            friend class BaseHsi;
            Shared& Tables();
            // After the unit's read: the copy from now on; the next turn begins.
            void KeepCopy();

            TableTurns& turns_;
            int index_;
            bool holding_ = false;
            bool copied_ = false;
            Turn* outer_;
        };

    private:
        void WaitFor(int index);
        void Pass(int index);

        std::mutex mutex_;
        std::condition_variable passed_;
        int current_ = 0;
        int count_ = 0;
        std::vector<std::unique_ptr<Shared>> copies_;
    };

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
    struct Shared {
        HsiWaypoint live[kRouteSlots];
        // The count that came with the live table's version.
        int liveCount;
        TcasIntruder intruders[kIntruderSlots];
        TcasIntruder previousIntruders[kIntruderSlots];
        int lastIntruderIndex;
        TerrainRecord fmTerrain;
        TcasFeed fmTcas;
        unsigned char fmMessages[NdFmBlock::kMessageAreaSize];
        // NdRecord bytes 176, 177 and 178.
        unsigned char ndFlags[3];
        unsigned char todA[NdCommonBlock::kTodAreaSize];
        unsigned char todB[NdCommonBlock::kTodAreaSize];
        double crossTrackNm;
        GenericSimBlock* genericSim;
        unsigned char* trnShm;
    };

    static Shared shared_;
    // The route as it streams in: only a unit reading the block touches it,
    // in its turn, so no turn keeps a copy of it.
    static HsiWaypoint staging_[kRouteSlots];
    // The tables as the calling thread sees them (its turn's copy while it
    // has one).
    static Shared& Tables();

    void DrawRadioPair(CBaseDisplay* context, int side, std::size_t firstOffset, std::size_t secondOffset);
};

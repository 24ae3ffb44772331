// What every ND of a set of display units shares: the route as it streams
// in and the live route, the TCAS intruder sets, the copies of the block's
// ND records read last, the active-waypoint tracker and the hold-entry
// latch; and the hand-over of the tables between units that draw side by
// side. The display manager owns one and hands it to every unit it builds.
#pragma once

#include "shm/HsiWaypoint.h"
#include "shm/NdCommonBlock.h"
#include "shm/NdFmBlock.h"
#include "shm/TcasFeed.h"
#include "shm/TerrainRecord.h"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <vector>

struct GenericSimBlock;

class NdSharedTables {
public:
    static constexpr int kRouteSlots = HsiWaypoint::kRouteSlots;
    static constexpr int kIntruderSlots = TcasFeed::kIntruderSlots;
    // The tracker's unique id before it has seen a route.
    static constexpr short kNoTrackerId = 9999;

    // What a unit reading the block changes, and what its turn copies.
    struct Tables {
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

    // The hold entry as the latch last decided it.
    struct HoldEntry {
        bool shown = false;
        // Tear-drop: straight to the entry turn; parallel: by the intermediate point.
        bool direct = false;
    };

    NdSharedTables();
    ~NdSharedTables();
    NdSharedTables(const NdSharedTables&) = delete;
    NdSharedTables& operator=(const NdSharedTables&) = delete;

    // The tables themselves, as a unit drawing without a turn uses them.
    Tables& Shared() { return *shared_; }
    const Tables& Shared() const { return *shared_; }
    // The route as it streams in: only a unit reading the block touches it,
    // in its turn, so no turn keeps a copy of it.
    HsiWaypoint* Staging() { return staging_.get(); }
    const HsiWaypoint& StagedWaypoint(int slot) const;
    // The live and staged routes, the block and the cross-track error
    // emptied: what every new HSI base does.
    void ClearRoute();

    // The tracker of the route's first record as last seen, and of the one
    // before it, whose turn end is where the first leg starts. Brought up to
    // date before the maps draw, on the painting thread.
    HsiWaypoint& TrackerCurrent() { return trackerCurrent_; }
    HsiWaypoint& TrackerPrevious() { return trackerPrevious_; }
    const HsiWaypoint& TrackerCurrent() const { return trackerCurrent_; }
    const HsiWaypoint& TrackerPrevious() const { return trackerPrevious_; }
    void ResetTracker();

    // One latch for every map: the hold entry shows from a tear-drop or
    // parallel state until the hold is left. Maps drawing side by side
    // decide it one at a time.
    HoldEntry LatchHoldEntry(int holdState);
    bool IsHoldEntryShown() const;
    void ClearHoldEntryLatch();

    // Turns 0 .. count - 1 at the tables for the next draw; every turn taken
    // before the next BeginTurns. The unit with turn n must have started
    // before any later one waits, as when jobs are taken in turn order.
    void BeginTurns(int count);

    // Units whose maps draw side by side on several threads: the tables pass
    // from one unit to the next in the order the units draw when drawn one
    // after another. A unit waits for its turn before it first touches them;
    // once it has read the block (its only change to them) it keeps a copy
    // of its own for the rest of its draw and the next unit's turn begins, or
    // when it finishes without reading. Held by the thread drawing one unit,
    // for the length of its draw.
    class Turn {
    public:
        Turn(NdSharedTables& tables, int index);
        ~Turn();
        Turn(const Turn&) = delete;
        Turn& operator=(const Turn&) = delete;

        // The tables as this turn sees them: its copy once it has one.
        Tables& Current();
        // After the unit's read: the copy from now on; the next turn begins.
        void KeepCopy();

    private:
        NdSharedTables& tables_;
        int index_;
        bool holding_ = false;
        bool copied_ = false;
    };

private:
    void WaitFor(int index);
    void Pass(int index);

    std::unique_ptr<Tables> shared_;
    std::unique_ptr<HsiWaypoint[]> staging_;
    HsiWaypoint trackerCurrent_ = {};
    HsiWaypoint trackerPrevious_ = {};

    mutable std::mutex holdMutex_;
    HoldEntry holdEntry_;

    std::mutex turnMutex_;
    std::condition_variable passed_;
    int current_ = 0;
    int count_ = 0;
    // Kept from draw to draw: no allocation once the most turns were seen.
    std::vector<std::unique_ptr<Tables>> copies_;
};

/*
 * Keeps the route and traffic tables shared by the display units and passes them from unit to unit
 * during a parallel draw. BeginTurns sets the order back to 0; a Turn blocks at its first Current
 * until the turns before it have passed, and KeepCopy snapshots the tables and lets the next turn
 * in. The turn mutex guards the counter, not the tables, which rely on the order; the hold latch
 * has a mutex of its own.
 */
#include "nd/NdSharedTables.h"

#include "foundation/BlockAccess.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr float kNoTrackerLatitude = -99.9f;

} // namespace

NdSharedTables::NdSharedTables()
    : shared_(std::make_unique<Tables>()), staging_(std::make_unique<HsiWaypoint[]>(kRouteSlots))
{
    ResetTracker();
}

NdSharedTables::~NdSharedTables() = default;

const HsiWaypoint& NdSharedTables::StagedWaypoint(int slot) const
{
    return staging_[static_cast<std::size_t>(std::clamp(slot, 0, kRouteSlots - 1))];
}

void NdSharedTables::ClearRoute()
{
    shared_->crossTrackNm = 0.0;
    shared_->genericSim = nullptr;
    std::memset(shared_->live, 0, sizeof shared_->live);
    std::memset(staging_.get(), 0, sizeof(HsiWaypoint) * kRouteSlots);
    shared_->liveCount = 0;
}

void NdSharedTables::ResetTracker()
{
    // The zeroed turn end fails the route's position check, so TrackActiveWaypoint fills it in
    // from the map's own position.
    for (HsiWaypoint* copy : {&trackerCurrent_, &trackerPrevious_}) {
        std::memset(copy->raw, 0, sizeof copy->raw);
        WriteAt<short>(copy->raw, HsiWaypoint::kUniqueId, kNoTrackerId);
        WriteAt<float>(copy->raw, HsiWaypoint::kLatitude, kNoTrackerLatitude);
    }
}

NdSharedTables::HoldEntry NdSharedTables::LatchHoldEntry(int holdState)
{
    std::lock_guard<std::mutex> lock(holdMutex_);
    switch (holdState) {
    case kHoldNotInHold:
    case kHoldUpWind: holdEntry_.shown = false; break;
    case kHoldTearDrop:
        holdEntry_.shown = true;
        holdEntry_.direct = true;
        break;
    case kHoldParallel:
        holdEntry_.shown = true;
        holdEntry_.direct = false;
        break;
    // Another state leaves the latch as it was, so an entry once shown stays shown.
    default: break;
    }
    return holdEntry_;
}

bool NdSharedTables::IsHoldEntryShown() const
{
    std::lock_guard<std::mutex> lock(holdMutex_);
    return holdEntry_.shown;
}

void NdSharedTables::ClearHoldEntryLatch()
{
    std::lock_guard<std::mutex> lock(holdMutex_);
    holdEntry_.shown = false;
}

void NdSharedTables::BeginTurns(int count)
{
    std::lock_guard<std::mutex> lock(turnMutex_);
    current_ = 0;
    count_ = std::max(count, 0);
    while (static_cast<int>(copies_.size()) < count_) {
        copies_.push_back(std::make_unique<Tables>());
    }
}

void NdSharedTables::WaitFor(int index)
{
    std::unique_lock<std::mutex> lock(turnMutex_);
    // Turn 2 goes on once Pass(1) has set current_ to 2; turn 0 does not wait.
    passed_.wait(lock, [&] { return current_ >= index; });
}

void NdSharedTables::Pass(int index)
{
    {
        std::lock_guard<std::mutex> lock(turnMutex_);
        current_ = std::max(current_, index + 1);
    }
    passed_.notify_all();
}

// The index is clamped to the turns of this draw: with 3 turns, 5 becomes 2.
NdSharedTables::Turn::Turn(NdSharedTables& tables, int index)
    : tables_(tables), index_(std::clamp(index, 0, std::max(tables.count_ - 1, 0)))
{
}

NdSharedTables::Turn::~Turn()
{
    if (!copied_) {
        // The next unit waits for this one's place in the order.
        if (!holding_) {
            tables_.WaitFor(index_);
        }
        tables_.Pass(index_);
    }
}

NdSharedTables::Tables& NdSharedTables::Turn::Current()
{
    if (copied_) {
        return *tables_.copies_[static_cast<std::size_t>(index_)];
    }
    if (!holding_) {
        tables_.WaitFor(index_);
        holding_ = true;
    }
    return *tables_.shared_;
}

void NdSharedTables::Turn::KeepCopy()
{
    if (copied_ || tables_.copies_.empty()) {
        return;
    }
    // Waits for the turn if it has not begun, so the shared tables are copied before Pass lets the
    // next unit change them.
    Current();
    *tables_.copies_[static_cast<std::size_t>(index_)] = *tables_.shared_;
    copied_ = true;
    tables_.Pass(index_);
}

// Waypoint entry: turns a typed ident or place/bearing/distance into a
// waypoint inserted into the plan, through DUPLICATE NAMES when the ident
// matches several database entries. Embedded in the pages that insert a
// waypoint from the scratchpad.
#pragma once

#include "fmgs/mcdu/base/CMcduBasePage.h"
#include "fmgs/route/RouteManagerMcduLink.h"
#include "fmgs/mcdu/fpln/ChooseNavAid.h"

#include <cstdint>
#include <optional>

class CRouteManager;

// What the calling page hands to an entry.
struct WaypointEntryRequest {
    static constexpr int kPlaceBearingDistance = 1;
    static constexpr int kName = 2;

    std::int32_t kind;               // kPlaceBearingDistance or kName
    std::uint8_t insertTemporary;    // insert as a temporary waypoint
    std::uint8_t skip;               // the side's CLR flag: the text is a deletion
    const ScratchpadEntry* scratchpad;
    RoutePageInterface* fmc;
    CRouteManager* route;
    WayPointManager* navAids;
    GenericSimBlock* shm;
    std::int32_t side;
};

class CWayPointEntry : public CMcduBasePage {
public:
    CWayPointEntry();

    // Handles a typed ident for the slot; true when a waypoint was inserted
    // now (a choice through DUPLICATE NAMES is inserted by Update later).
    bool Enter(int slot, const WaypointEntryRequest& request);
    // As Enter for a place/bearing/distance already read: the place's
    // ident is searched and the waypoint is made from its bearing and distance.
    bool EnterPlace(int slot, const WaypointEntryRequest& request, const McduPlaceEntry& place);
    // Each frame: while choosing, runs DUPLICATE NAMES (it draws the
    // screen); otherwise keeps the list's reference at the aircraft.
    void Update(int key, int unused = 0);
    bool IsIdle() const { return choosing == 0; }

    bool WasInserted() const { return inserted != 0; }
    bool HasFailed() const { return failed != 0; }

    void RegisterRevisions() override;

private:
    bool EnterCommon(int slot, const WaypointEntryRequest& request);
    bool Link(const WaypointEntryRequest& request);
    bool InsertChoice(int databaseIndex);

    CChooseNavAidPage chooser;
    std::uint8_t listInitialised = 0;
    McduPlaceEntry place{};
    std::uint8_t hasPlace = 0;
    std::int32_t kind = 0;
    std::uint8_t insertTemporary = 0;
    std::int32_t targetSlot = 0;
    char ident[9] = {};
    CChooseNavAidPage::CandidateList candidates = {};
    std::uint8_t choosing = 0;
    std::int32_t choice = CChooseNavAidPage::kNoChoice;
    std::uint8_t inserted = 0;
    std::uint8_t failed = 0;
    CRouteManager* route = nullptr;
    std::optional<RouteManagerMcduLink> routeLink;
};

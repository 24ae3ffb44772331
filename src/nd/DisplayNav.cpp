/*
 * Sets up the full-rose variant of the map page by passing false to MapRosePage, and forwards the
 * record's map position to the map's tracking of the active waypoint.
 */
#include "nd/DisplayNav.h"

#include "foundation/BlockAccess.h"
#include "foundation/ConfigControl.h"

namespace {

const char* const kRevisionHeader = "%Z% DisplayNav QN6104 DisplayNav.h $Revision: 1.1 $";
const char* const kRevisionSource = "%Z% DisplayNav QN6104 DisplayNav.cpp $Revision: 1.1 $";

} // namespace

DisplayNav::DisplayNav(NdSharedTables& tables) : MapRosePage(tables, false) {}

DisplayNav::~DisplayNav() = default;

void DisplayNav::RegisterRevisions()
{
    static bool done = false;
    ReportRevisionsOnce(done, nullptr, {kRevisionSource, kRevisionHeader});
    RegisterMemberRevisions();
}

// Does nothing without a record; otherwise the map receives the latitude first, then the
// longitude.
void DisplayNav::TrackActiveWaypoint(const NdRecord* record)
{
    if (!record) {
        return;
    }
    map_.TrackActiveWaypoint(ReadAt<double>(record, NdRecord::kMapLatitude),
                             ReadAt<double>(record, NdRecord::kMapLongitude));
}

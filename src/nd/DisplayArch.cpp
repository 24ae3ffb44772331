/*
 * Sets up the arc variant of the map page by passing true to MapRosePage, which supplies the
 * drawing, and reports its own revisions before those of its members.
 */
#include "nd/DisplayArch.h"

#include "foundation/ConfigControl.h"

namespace {

const char* const kRevisionHeader = "%Z% DisplayArch QN6103 DisplayArch.h $Revision: 1.1 $";
const char* const kRevisionSource = "%Z% DisplayArch QN6103 DisplayArch.cpp $Revision: 1.1 $";

} // namespace

DisplayArch::DisplayArch(NdSharedTables& tables) : MapRosePage(tables, true) {}

DisplayArch::~DisplayArch() = default;

void DisplayArch::RegisterRevisions()
{
    static bool done = false;
    ReportRevisionsOnce(done, nullptr, {kRevisionSource, kRevisionHeader});
    RegisterMemberRevisions();
}

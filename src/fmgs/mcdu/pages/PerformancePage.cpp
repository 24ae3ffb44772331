/*
 * Picks a PERF page from the flight phase and draws nothing; Update ignores its three arguments
 * and returns the id through SecondaryId, which fits it to the plan of this instance.
 */
#include "fmgs/mcdu/pages/PerformancePage.h"

namespace {

const char* const kRevisionSource = "%Z% QN-P-00001-02 QN-P-0001-02-7038:01 PerformancePage.cpp $Revision: 1.3 $";
const char* const kRevisionHeader = "%Z% QN-P-00001-02 QN-P-0001-02-7038:02 PerformancePage.h $Revision: 1.1 $";

}  // namespace

CPerformancePage::CPerformancePage() : CClbDesPage(kRevisionSource, kRevisionHeader) {}

int CPerformancePage::Update(int, const char*, int)
{
    switch (FlightPhase()) {
    // The phases before the climb and the finished flight share the take-off page.
    case kPhaseUndetermined:
    case kPhasePreflight:
    case kPhaseTakeOff:
    case kPhaseDone:
        return SecondaryId(McduPageId::kTakeOff);
    case kPhaseClimb:
        return SecondaryId(McduPageId::kClimb);
    case kPhaseCruise:
        return SecondaryId(McduPageId::kCruise);
    case kPhaseDescent:
        return SecondaryId(McduPageId::kDescent);
    case kPhaseApproach:
        return SecondaryId(McduPageId::kApproach);
    case kPhaseGoAround:
        return SecondaryId(McduPageId::kGoAround);
    default:
        // An unlisted phase gives a plain 0, not passed through SecondaryId.
        return 0;
    }
}

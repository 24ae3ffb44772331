// The page dispatcher, the page table and the page-set operations of the
// MCDU manager.
#include "fmgs/fmgc/CMcduManagement.h"

#include "foundation/ViewInitialise.h"
#include "shm/GenericSimLayout.h"

#include <algorithm>
#include <iterator>

namespace {

const char* const kRevisionSource = "%Z% QN-P-00001-02 McduPageTable.cpp $Revision: 1.1 $";

constexpr int kFuelPredPageId = 42;

// The page ids whose page takes CLR as an entry; FUEL PRED only in the
// A320 fits.
constexpr int kClrEntryPages[] = {4,  17, 18, 19, 21, 22, 23, 25, 26, 44, 45, 50,  51,  61,  62,
                                  63, 64, 73, 78, 86, 87, 88, 90, 91, 93, 94, 95, 101, 102, 103};

bool TakesClrEntry(int pageId, bool fitA320)
{
    if (pageId == kFuelPredPageId)
        return fitA320;
    return std::find(std::begin(kClrEntryPages), std::end(kClrEntryPages), pageId) != std::end(kClrEntryPages);
}

}  // namespace

const char* CMcduManagement::ResetPagesRevision()
{
    return kRevisionSource;
}

// ---- Dispatcher ----

// The test page reads neither the key nor the scratchpad text.
void CMcduManagement::ProcessKey(int /*key*/, const char* /*scratchpadText*/)
{
    const int s = SideIndex();
    if (fmcBlock != nullptr && s >= 0 && fmcBlock->resetAllPagesRequest[s][0] != 0) {
        ReInitialiseAllPages();
        fmcBlock->resetAllPagesRequest[s][0] = 0;
    }

    // The centre MCDU has no entry in the per-side fields; it keeps the
    // shared previous page as it is.
    if (fmcBlock != nullptr && s >= 0) {
        if (fmcBlock->pageIdOfSide[s] != currentPage)
            servicePage.ResetScrolling();
        CMcduBasePage::SetPreviousPage(fmcBlock->pageIdOfSide[s]);
        fmcBlock->pageIdOfSide[s] = currentPage;
    }
    const int dispatched = currentPage;
    currentPage = mcduPage.Update(dispatched);
    const std::uint8_t clrEntry = TakesClrEntry(dispatched, fitA320 != 0) ? 1 : 0;
    if (fmcBlock != nullptr && s >= 0)
        fmcBlock->clrToScratchpad[s] = clrEntry;

    if (currentPage == kBackPageId) {
        // A previous page of 1 is left only by a page change made from
        // outside the pages; going back to it would keep the test page shown.
        currentPage = previousPage == kBackPageId ? 0 : previousPage;
    }
    if (sharedMemory != nullptr && (fmcBlock == nullptr || fmcBlock->fmsInputs.onGround == 0)) {
        const bool word = currentPage == 8 || currentPage == 9 || currentPage == 11 || currentPage == 13;
        servicePage.SetScreenFlag(side, word ? 2 : 0);
    }
    if (sharedMemory != nullptr)
        CMcduBasePage::SetWeightUnitFactor(sharedMemory->raw[kGsUnitsOption] != 0 ? 1.0
                                                                                   : CMcduBasePage::kPoundsPerKilogram);
}

// ---- Initialisation ----

bool CMcduManagement::InitialisePages()
{
    ViewInitialise viewer;
    viewer.PostMessage("A330 MCDU Pages", kRevisionSource);
    const bool ok = mcduPage.Initialise(sharedMemory, side, fmcBlock);
    if (!ok) {
        SetErrorText(mcduPage.GetErrorText());
        servicePage.LogText(GetErrorText());
    }
    viewer.PostMessage("  ", "Complete");
    return ok;
}

// ---- Revisions and resets ----

void CMcduManagement::RegisterRevisions()
{
    mcduPage.RegisterRevisions();
}

void CMcduManagement::ReInitialiseAllPages()
{
    mcduPage.Reset();
    // The RAD NAV return record goes with the pages' state.
    mcduPage.ClearReturnRecord();
}

void CMcduManagement::ResetMcduPages()
{
    if (fmcBlock != nullptr) {
        RoutePageInterface& r = *fmcBlock;
        r.companyRouteEntry.valid = 0;
        r.fromToEntry.valid = 0;
        r.alternateEntry.valid = 0;
        r.initAEntry2R.valid = 0;
        r.flightNumberEntry.valid = 0;
        r.costIndexEntered = 0;
        r.initLatitude.valid = 0;
        r.initLongitude.valid = 0;
        r.tropopauseEntry.valid = 0;
        r.cruiseAltitudeEntered = 0;
        r.cityPairValid = 0;
        r.arrivalSelectionState = 0;
    }
}

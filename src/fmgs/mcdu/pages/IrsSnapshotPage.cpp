/*
 * Runs the frame of the IRS display pages: the derived page supplies the title, data and key
 * actions, and draws from the copies TakeSnapshot keeps here.
 */
#include "fmgs/mcdu/pages/IrsSnapshotPage.h"

#include "fmgs/mcdu/pages/SensorRecords.h"

#include <cstring>

// The frame is kept by reference, so the caller's array must outlive the page.
CIrsSnapshotPage::CIrsSnapshotPage(const char* revisionSource, const char* revisionHeader,
                                   const char (&frame)[12][kMcduTextSize])
    : CMcduBasePage(revisionSource, revisionHeader), frame(frame)
{
}

void CIrsSnapshotPage::InitialisePage()
{
    std::memset(lskTarget, 0, sizeof lskTarget);
    std::memset(nextPageId, 0, sizeof nextPageId);
    pageInitialised = 1;
}

int CIrsSnapshotPage::Update(int key, const char* scratchpadText, int id)
{
    if (fmcBlock == nullptr)
        return id;
    // Coming from another page ends a freeze. This precedes ShowTitle and ShowPageData, so the
    // first frame already shows live data.
    if (GetPreviousPage() != id)
        frozen = 0;
    if (pageInitialised == 0)
        InitialisePage();
    ShowTitle();
    SendTwelveLines(frame, kMcduTitlePrompt);
    ShowPageData();
    SetScratchPad(scratchpadText);
    int result = id;
    if (keyReleased != 0)
        result = ProcessKeyEvent(key, lskTarget, nextPageId, id);
    AfterKeys(key);
    keyReleased = key == 0 ? 1 : 0;
    return result;
}

void CIrsSnapshotPage::TakeSnapshot()
{
    if (frozen != 0)
        return;
    const RoutePageInterface& f = *fmcBlock;
    // All the IRSs are copied along with position and time, so a frozen page stays consistent
    // whichever IRS it shows.
    for (int n = 0; n < kFmsIrsCount; ++n)
        irs[n] = sensor_pages::ReadIrsRecord(f, n);
    fmsLatitude = f.fmsInputs.presentLatitude;
    fmsLongitude = f.fmsInputs.presentLongitude;
    copiedTime = f.fmsInputs.timeOfDay;
}

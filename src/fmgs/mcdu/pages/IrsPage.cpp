/*
 * Shows the data of one IRS from copies kept by the base page, whose Update calls ShowTitle,
 * ShowPageData and AfterKeys in that order. Which IRS is shown is held in the shared fmcBlock, not
 * here, so a choice made on another page carries over. Freezing stops the copying but not the
 * drawing: the page is still sent each frame, from the last copies.
 */
#include "fmgs/mcdu/pages/IrsPage.h"

#include "foundation/ShownValue.h"
#include "foundation/TextFunctions.h"
#include "foundation/Units.h"
#include "fmgs/mcdu/pages/McduFixedLines.h"
#include "fmgs/mcdu/pages/SensorRecords.h"

namespace {

const char* const kRevisionSource = "%Z% QN-P-00001-02 QN-P-0001-02-7038:01 IrsPage.cpp $Revision: 1.3 $";
const char* const kRevisionHeader = "%Z% QN-P-00001-02 QN-P-0001-02-7038:02 IrsPage.h $Revision: 1.1 $";

const char kFrame[12][kMcduTextSize] = {
    "POSITION                ", "                        ", "TTRK                  GS", "                        ",
    "THDG                MHDG", "                        ", "WIND         GPIRS ACCUR", "                        ",
    "GPIRS POSITION          ", "                        ", "                        ", "               NEXT IRS>",
};

// In the order of irsIndex: index 1 is IRS R and index 2 is IRS C.
const char* const kTitles[kFmsIrsCount] = {"IRS L", "IRS R", "IRS C"};

constexpr int kFreezeKey = 6;
constexpr int kNextIrsKey = 12;

}  // namespace

CIrsPage::CIrsPage() : CIrsSnapshotPage(kRevisionSource, kRevisionHeader, kFrame) {}

CIrsPage::~CIrsPage() = default;

void CIrsPage::InitialisePage()
{
    CIrsSnapshotPage::InitialisePage();
    frozen = 0;
}

// The index comes from the shared record: anything outside 0..2 shows IRS 1.
int CIrsPage::ShownIrs() const
{
    const int n = fmcBlock->irsIndex;
    return n >= 0 && n < kFmsIrsCount ? n : 0;
}

// Runs after the frame is drawn, so a new index or a freeze shows from the next frame on. The step
// wraps: from index 2, (2 + 1) % 3 gives 0.
void CIrsPage::AfterKeys(int key)
{
    if (key == kNextIrsKey)
        fmcBlock->irsIndex = (ShownIrs() + 1) % kFmsIrsCount;
    else if (key == kFreezeKey)
        frozen = 1;
}

void CIrsPage::ShowTitle()
{
    const char* title = kTitles[ShownIrs()];
    if (frozen == 0) {
        mcdu_pages::SendTitle(*this, title);
        return;
    }
    // When frozen, the title also carries copiedTime, the time taken together with the values on
    // show, not the current time.
    McduTitleRecord record{};
    SafeStrCopy(record.text, title, sizeof record.text);
    record.colour = kMcduTitlePrompt;
    SendText(6, record);
    SendTitleItem(MakeMcduText("AT", 0, 13, kMcduTitlePrompt, false));
    SendTitleItem(MakeMcduText(FormatTimeHhmm(copiedTime), 0, 16, kMcduComputedData));
}

void CIrsPage::ShowPageData()
{
    // Copies nothing while frozen. The last copies cover all three IRSs, so 6R can still step
    // through them as they stood at one moment.
    TakeSnapshot();
    const FmsIrsFullRecord& r = irs[ShownIrs()];
    // A value needs a valid IRS that is not aligning. Position and track also need their own valid
    // flag; whatever fails the test is sent as dashes.
    const bool navigating = r.irsValid != 0 && r.aligning == 0;
    const bool positioned = navigating && r.positionValid != 0;
    char text[kMcduTextSize + 1] = {};

    if (positioned) {
        sensor_pages::FormatPosition(text, sizeof text, r.latitude, r.longitude);
        SendText(MakeMcduText(text, 0, 0, kMcduComputedData));
    } else {
        SendText(MakeMcduText("------", 0, 0, kMcduTitlePrompt));
    }
    if (navigating && r.trackValid != 0) {
        SafeFormat(text, sizeof text, "%03d", sensor_pages::WholeDegrees360(r.trueTrack));
        SendText(MakeMcduText(text, 1, 0, kMcduComputedData));
    } else {
        SendText(MakeMcduText("---", 1, 0, kMcduTitlePrompt));
    }
    if (navigating) {
        // The speed is converted from metres per second: 100 m/s shows as 194. It is left-aligned
        // and padded to three columns.
        SafeFormat(text, sizeof text, "%-3d", SaturateToInt(r.groundSpeed * kKnotsPerMetrePerSecond));
        SendText(MakeMcduText(text, 1, 21, kMcduComputedData));
        // The magnetic heading column shows the true heading as well.
        SafeFormat(text, sizeof text, "%03d", sensor_pages::WholeDegrees360(r.trueHeading));
        SendText(MakeMcduText(text, 2, 0, kMcduComputedData));
        SendText(MakeMcduText(text, 2, 21, kMcduComputedData));
    } else {
        SendText(MakeMcduText("---", 1, 21, kMcduTitlePrompt));
        SendText(MakeMcduText("---", 2, 0, kMcduTitlePrompt));
        SendText(MakeMcduText("---", 2, 21, kMcduTitlePrompt));
    }
    // The FMS position depends on the shown IRS too: it gives way to dashes when that IRS has no
    // valid position.
    if (positioned) {
        sensor_pages::FormatPosition(text, sizeof text, fmsLatitude, fmsLongitude);
        SendText(MakeMcduText(text, 4, 0, kMcduComputedData));
    } else {
        SendText(MakeMcduText("------", 4, 0, kMcduTitlePrompt));
    }
    // The prompt goes once the page is frozen, since 6L has nothing more to do until the freeze is
    // cleared.
    if (frozen == 0) {
        SafeFormat(text, sizeof text, "%cFREEZE", '{');
        SendText(MakeMcduText(text, 5, 0, kMcduTitlePrompt));
    }
}

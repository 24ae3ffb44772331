/*
 * Shows the FMS position beside the mixed IRS position and the distance of each IRS from the FMS.
 * ShowPageData calls TakeSnapshot first and then works on the snapshot members of CIrsSnapshotPage
 * alone. The frozen flag, flipped in AfterKeys, changes the title and the prompt on 6L. An IRS
 * counts only when both its own validity and that of its position are set.
 */
#include "fmgs/mcdu/pages/PositionMonPage.h"

#include "foundation/GeoFunctions.h"
#include "foundation/TextFunctions.h"
#include "foundation/Units.h"
#include "fmgs/mcdu/pages/SensorRecords.h"

#include <cmath>

namespace {

const char* const kRevisionSource =
    "%Z% QN-P-00001-02 QN-P-0001-02-70386:01 PositionMonPage.cpp $Revision: 1.3 $";
const char* const kRevisionHeader = "%Z% QN-P-00001-02 QN-P-0001-02-7038:02 PositionMonPage.h $Revision: 1.1 $";

const char kFrame[12][kMcduTextSize] = {
    "FMGEC1                  ", "                        ", "FMGEC2                  ", "                        ",
    "GPIRS                   ", "                        ", "MIX IRS                 ", "                        ",
    " IRS1    IRS2    IRS3   ", "                        ", "                        ", "                        ",
};

constexpr int kFreezeKey = 6;

bool IsUsable(const FmsIrsFullRecord& r)
{
    return r.irsValid != 0 && r.positionValid != 0;
}

}  // namespace

CPositionMonPage::CPositionMonPage() : CIrsSnapshotPage(kRevisionSource, kRevisionHeader, kFrame) {}

CPositionMonPage::~CPositionMonPage() = default;

void CPositionMonPage::AfterKeys(int key)
{
    // Each call with key 6 flips the state, so one press must arrive here as one call; a second
    // call would undo it.
    if (key == kFreezeKey)
        frozen = frozen != 0 ? 0 : 1;
}

void CPositionMonPage::ShowTitle()
{
    if (frozen == 0) {
        SendText(McduTitleRecord{"POSITION MONITOR", kMcduTitlePrompt});
        return;
    }
    // The frozen title is built from three pieces, with AT at column 16 and the time at 19. The
    // time is copiedTime and not the current one, so the crew sees how old the position is.
    SendText(0, McduTitleRecord{"POSITION FROZEN", kMcduTitlePrompt});
    SendTitleItem(MakeMcduText("AT", 0, 16, kMcduTitlePrompt, false));
    SendTitleItem(MakeMcduText(FormatTimeHhmm(copiedTime), 0, 19, kMcduComputedData));
}

void CPositionMonPage::ShowPageData()
{
    // Has to come before any use of fmsLatitude, fmsLongitude or irs below.
    TakeSnapshot();
    char text[kMcduTextSize + 1] = {};
    sensor_pages::FormatPosition(text, sizeof text, fmsLatitude, fmsLongitude);
    // FMGEC1, FMGEC2 and GPIRS all show the one FMS position.
    for (int row = 0; row < 3; ++row)
        SendText(MakeMcduText(text, row, 0, kMcduComputedData));

    double latitude = 0.0;
    double longitude = 0.0;
    int valid = 0;
    for (const FmsIrsFullRecord& r : irs) {
        // An unusable IRS is left out of both the sums and the count, so its values cannot pull
        // the mean. With none usable valid stays 0, and the dashes below take the place of a
        // division by zero.
        if (!IsUsable(r))
            continue;
        latitude += r.latitude;
        longitude += r.longitude;
        ++valid;
    }
    if (valid > 0) {
        sensor_pages::FormatPosition(text, sizeof text, latitude / valid, longitude / valid);
        SendText(MakeMcduText(text, 3, 0, kMcduComputedData));
    } else {
        SendText(MakeMcduText("---- -----", 3, 0, kMcduEntry));
    }

    // GeoPosition is filled longitude first, the reverse of the argument order of FormatPosition.
    const GeoPosition fms{fmsLongitude, fmsLatitude};
    for (int n = 0; n < kFmsIrsCount; ++n) {
        // Each IRS has a third of the 24-character line: columns 0, 8 and 16, under its name in
        // kFrame.
        const int column = 8 * n;
        if (IsUsable(irs[n])) {
            const GeoPosition at{irs[n].longitude, irs[n].latitude};
            const double nm = GreatCircleDistanceMetres(&fms, &at) * kMetresToNm;
            // The distance is turned from metres into NM, so 9260 m reads "NAV 5.0"; a result that
            // is not finite is shown as 0.0.
            SafeFormat(text, sizeof text, "NAV %3.1f", std::isfinite(nm) ? nm : 0.0);
            SendText(MakeMcduText(text, 4, column, kMcduComputedData));
        } else {
            SendText(MakeMcduText("NAV", 4, column, kMcduComputedData));
            SendText(MakeMcduText("----", 4, column + 4, kMcduEntry));
        }
    }
    SafeFormat(text, sizeof text, frozen != 0 ? "%cUNFREEZE" : "%cFREEZE", '{');
    SendText(MakeMcduText(text, 5, 0, kMcduTitlePrompt));
}

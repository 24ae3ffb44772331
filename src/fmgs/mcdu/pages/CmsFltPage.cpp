/*
 * Shows two host values, converted to knots and feet, on lines that can scroll. Each frame applies
 * the slew key first, then sends title and blank screen, then the lines in view, and leaves the
 * rest to FinishFrame. Without shared memory the lines are left out.
 */
#include "fmgs/mcdu/pages/McduFixedLines.h"
#include "fmgs/mcdu/pages/CmsFltPage.h"

#include "foundation/BlockAccess.h"
#include "foundation/TextFunctions.h"
#include "foundation/Units.h"
#include "shm/GenericSimLayout.h"

#include <cstring>

namespace {

const char* const kRevisionSource = "%Z% QN-P-00001-02 QN-P-0001-02-7036:01 Atsu.cpp $Revision: 1.1 $";
const char* const kRevisionHeader = "%Z% QN-P-00001-02 QN-P-0001-02-7036:02 CCmsFltPage.h $Revision: 1.1 $";

constexpr int kValueColumn = 10;

}  // namespace

CCmsFltPage::CCmsFltPage() : CCmsSubPage(kRevisionSource, kRevisionHeader) {}

int CCmsFltPage::Update(int key, const char* scratchpadText, int pageId)
{
    lines.Step(key, kMaxFirstLine);
    mcdu_pages::SendTitle(*this, "CMS FLIGHT DATA");
    SendBlankScreen();
    if (sharedMemory != nullptr) {
        // One buffer serves both lines, so the first must be sent before the second is formatted.
        char value[kMcduTextSize];
        const double tas = ReadAt<double>(sharedMemory->raw, kGsAircraftTrueAirspeed);
        SafeFormat(value, sizeof value, "%6.3f", tas * kKnotsPerMetrePerSecond);
        // A negative row means that the line is scrolled out of view.
        if (lines.RowOf(0) >= 0)
            cms_pages::SendInfoLine(*this, lines.RowOf(0), "VTAS", value, kValueColumn);
        const double altitude = ReadAt<double>(sharedMemory->raw, kGsAircraftAltitude);
        SafeFormat(value, sizeof value, "%6.3f", altitude * kFeetPerMetre);
        if (lines.RowOf(1) >= 0)
            cms_pages::SendInfoLine(*this, lines.RowOf(1), "ALT", value, kValueColumn);
    }
    return FinishFrame(key, scratchpadText, pageId);
}

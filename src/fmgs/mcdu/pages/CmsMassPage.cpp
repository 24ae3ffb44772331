/*
 * Sets the host's mass and fuel beside the values the performance manager works with, so that
 * differences can be seen. Update fills six texts, host and FMC in turn, and sends those that the
 * scroll position leaves in view. Without shared memory no values are sent.
 */
#include "fmgs/mcdu/pages/McduFixedLines.h"
#include "fmgs/mcdu/pages/CmsMassPage.h"

#include "fmgs/perf/CPerformanceManager.h"
#include "foundation/BlockAccess.h"
#include "foundation/TextFunctions.h"
#include "shm/ElacSecBlock.h"
#include "shm/FmsInputBlock.h"

#include <cstddef>
#include <cstring>

namespace {

const char* const kRevisionSource = "%Z% QN-P-00001-02 QN-P-0001-02-7036:01 CmsMassPage.cpp $Revision: 1.1 $";
const char* const kRevisionHeader = "%Z% QN-P-00001-02 QN-P-0001-02-7036:02 CmsMassPage.h $Revision: 1.1 $";

constexpr int kValueColumn = 10;
// Built from the record's own layout, so it follows a change there. The read must keep the field's
// type, float, while the gross mass is read as double.
constexpr std::size_t kHostFuelOnBoard = kGsFmsInputBlock + offsetof(FmsInputRecord, fuelValue);  // float, kg

}  // namespace

CCmsMassPage::CCmsMassPage() : CCmsSubPage(kRevisionSource, kRevisionHeader) {}

void CCmsMassPage::SetPlanManagers(CRouteManager*, CPerformanceManager* perf)
{
    performance = perf;
}

int CCmsMassPage::Update(int key, const char* scratchpadText, int pageId)
{
    lines.Step(key, kMaxFirstLine);
    mcdu_pages::SendTitle(*this, "CMS A/C MASS DATA");
    SendBlankScreen();
    if (sharedMemory != nullptr) {
        // The index ties each text to its label in kLabels: even entries are the host's, odd ones
        // the performance manager's.
        char values[6][kMcduTextSize] = {};
        // Shown in thousands: 64500 becomes " 64.500". The centre of gravity below is not scaled.
        SafeFormat(values[0], kMcduTextSize, "%7.3f", ReadAt<double>(sharedMemory->raw, kGsHostGrossMass) / 1000.0);
        SafeFormat(values[2], kMcduTextSize, "%7.3f", ReadAt<float>(sharedMemory->raw, kHostFuelOnBoard) / 1000.0);
        SafeStrCopy(values[4], "----", kMcduTextSize);
        if (performance != nullptr) {
            SafeFormat(values[1], kMcduTextSize, "%7.3f", performance->GetGrossWeight() / 1000.0);
            SafeFormat(values[3], kMcduTextSize, "%7.3f", performance->GetFuelOnBoard() / 1000.0);
            SafeFormat(values[5], kMcduTextSize, "%7.3f", performance->GetGrossWeightCg());
        } else {
            // Without a manager the FMC lines show dashes, while the host lines keep their values.
            SafeStrCopy(values[1], "----", kMcduTextSize);
            SafeStrCopy(values[3], "----", kMcduTextSize);
            SafeStrCopy(values[5], "----", kMcduTextSize);
        }
        static constexpr const char* kLabels[6] = {"A/C MASS", "FMC MASS", "A/C FOB", "FMC FOB", "A/C CG", "FMC CG"};
        for (int line = 0; line < 6; ++line)
            if (lines.RowOf(line) >= 0)
                cms_pages::SendInfoLine(*this, lines.RowOf(line), kLabels[line], values[line], kValueColumn);
    }
    return FinishFrame(key, scratchpadText, pageId);
}

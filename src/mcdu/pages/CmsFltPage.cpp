#include "mcdu/pages/CmsFltPage.h"

#include "foundation/BlockAccess.h"
#include "foundation/TextFunctions.h"
#include "foundation/Units.h"
#include "shm/GenericSimLayout.h"

#include <cstring>

namespace {

const char* const kRevisionSource = "%Z% QN-P-00001-02 QN-P-0001-02-7036:01 Atsu.cpp $Revision: 1.1 $";
const char* const kRevisionHeader = "%Z% QN-P-00001-02 QN-P-0001-02-7036:02 CCmsFltPage.h $Revision: 1.1 $";

constexpr std::int32_t kEntryKinds[6][2] = {
    {kEntryNone, kEntryNone}, {kEntryNone, kEntryNone}, {kEntryNone, kEntryNone},
    {kEntryNone, kEntryNone}, {kEntryNone, kEntryNone}, {kEntryPageLink, kEntryNone},
};

constexpr int kNextPage[CMcduBasePage::kTargetKeys] = {0, 0, 0, 0, 0, 0, cms_pages::kCmsMenuPage, 0, 0, 0, 0, 0, 0};
constexpr const char* kNoLines[CMcduBasePage::kRows] = {"", "", "", "", "", ""};
constexpr int kValueColumn = 10;

}  // namespace

CCmsFltPage::CCmsFltPage() : CMcduBasePage(kRevisionSource, kRevisionHeader)
{
    std::memcpy(lskKind, kEntryKinds, sizeof lskKind);
    keyReleased = 1;
}

int CCmsFltPage::Update(int key, const char* scratchpadText, int pageId)
{
    lines.Step(key, kMaxFirstLine);
    cms_pages::SendTitle(*this, "CMS FLIGHT DATA");
    cms_pages::SendBlankLines(*this, kNoLines);
    if (sharedMemory != nullptr) {
        char value[kMcduTextSize];
        const double tas = ReadAt<double>(sharedMemory->raw, kGsAircraftTrueAirspeed);
        SafeFormat(value, sizeof value, "%6.3f", tas * kKnotsPerMetrePerSecond);
        if (lines.RowOf(0) >= 0)
            cms_pages::SendInfoLine(*this, lines.RowOf(0), "VTAS", value, kValueColumn);
        const double altitude = ReadAt<double>(sharedMemory->raw, kGsAircraftAltitude);
        SafeFormat(value, sizeof value, "%6.3f", altitude * kFeetPerMetre);
        if (lines.RowOf(1) >= 0)
            cms_pages::SendInfoLine(*this, lines.RowOf(1), "ALT", value, kValueColumn);
    }
    ShowPageData();
    UpdateData();
    SetScratchPad(scratchpadText);
    const int result = cms_pages::TakeLinkKey(*this, keyReleased, key, kNextPage, pageId);
    if (fmcBlock != nullptr && (side == 0 || side == 1))
        fmcBlock->slewActive[side] = 1;
    return result;
}

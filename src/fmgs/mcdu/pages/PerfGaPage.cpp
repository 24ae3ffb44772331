/*
 * Runs the go-around performance page on top of CClbDesPage. In each frame Update first passes the
 * key to the entry handling, then draws, and last turns 6L and 6R into a page id, so an entry is
 * taken before the values are shown. The altitudes live in an owned CAccelAlts, which has to be
 * bound to the plan before use; Reset and Update both do this. The flight phase decides the
 * prompts and the meaning of 6L and 6R.
 */
#include "fmgs/mcdu/pages/PerfGaPage.h"

#include "foundation/TextFunctions.h"

#include <cstring>

namespace {

const char* const kRevisionSource = "%Z% QN-P-00001-02 QN-P-0001-02-7038:01 PerfGaPage.cpp $Revision: 1.6 $";
const char* const kRevisionHeader = "%Z% QN-P-00001-02 QN-P-0001-02-7038:02 PerfGaPage.h $Revision: 1.3 $";

constexpr char kFixedLines[12][kMcduTextSize] = {
    "       FLP RETR         ", "       F                ",
    "       SLT RETR         ", "       S                ",
    "       CLEAN            ", "       O                ",
    "                        ", "                        ",
    "THR RED/ACC  ENG OUT ACC", "                        ",
    "                        ", "                        ",
};

constexpr int kGoAroundSpeedSet = 2;
constexpr int kKey5L = 5;
constexpr int kKey6L = 6;
constexpr int kKey5R = 11;
constexpr int kKey6R = 12;

}  // namespace

CPerfGaPage::CPerfGaPage()
    : CClbDesPage(kRevisionSource, kRevisionHeader),
      accelAlts(std::make_unique<CAccelAlts>(CAccelAlts::kGoAroundMode))
{
}

CPerfGaPage::~CPerfGaPage() = default;

// Hands over the block and the plan number, 1 for secondary and 0 otherwise. A refused Initialise
// leaves accelAltsBound at 0, so Update tries again in the next frame.
bool CPerfGaPage::BindAccelAlts()
{
    if (fmcBlock == nullptr)
        return false;
    const AccelAltsLinks links{fmcBlock, static_cast<std::uint8_t>(IsSecondaryPlan() ? 1 : 0), sharedMemory, side};
    accelAltsBound = accelAlts->Initialise(links) ? 1 : 0;
    return accelAltsBound != 0;
}

void CPerfGaPage::Reset()
{
    // Binds again on every reset, and without a successful binding the altitudes are left
    // untouched.
    if (BindAccelAlts())
        accelAlts->Reset();
}

void CPerfGaPage::InitialisePage()
{
    pageInitialised = 1;
    for (void*& target : lskTarget)
        target = nullptr;
    for (std::int32_t& id : nextPageId)
        id = 0;
}

int CPerfGaPage::Update(int key, const char* scratchpadText, int pageId)
{
    if (fmcBlock == nullptr)
        return pageId;
    // A null scratchpad becomes an empty text, so the calls below get a valid string.
    const char* text = scratchpadText != nullptr ? scratchpadText : "";
    int result = pageId;
    if (pageInitialised == 0)
        InitialisePage();
    // Bound once even when no page reset came before the first frame.
    if (accelAltsBound == 0)
        BindAccelAlts();
    // An approach arming left from an earlier visit is dropped on entering the page.
    if (IsPageEntered(McduPageId::kGoAround))
        approachArmed = 0;

    SetScratchPad(text);
    result = RunKeyEvent(key, result);
    accelAlts->Update(key == kKey5L, key == kKey5R, text);

    ShowPhaseTitle("GO AROUND", kPhaseGoAround);
    SendTwelveLines(kFixedLines, kMcduTitlePrompt);
    ShowPageData();

    // In the go-around phase 6L goes through ActivateApproach and 6R opens the approach page. In
    // other phases 6L opens the approach page as the previous phase, and 6R changes nothing here.
    // This must match the prompts ShowPageData picks by the same test.
    if (FlightPhase() == kPhaseGoAround) {
        if (key == kKey6L)
            result = ActivateApproach(result);
        else if (key == kKey6R)
            result = SecondaryId(McduPageId::kApproach);
    } else if (key == kKey6L) {
        result = SecondaryId(McduPageId::kApproach);
    }
    return result;
}

void CPerfGaPage::ShowPageData()
{
    ShowSetValueRow0(kGoAroundSpeedSet);
    ShowSetValueRow1(kGoAroundSpeedSet);
    ShowSetValueRow2(kGoAroundSpeedSet);
    if (FlightPhase() == kPhaseGoAround) {
        ShowApproachPrompts();
    } else {
        ShowPrevPhase();
    }
    accelAlts->ShowThrRedAcc();
    accelAlts->ShowEngineOutAcc();
}

/*
 * Offers the stored routes for a pair of airports taken from the plan and passes the chosen one
 * back through the plan record. The pair and the route list are built when the page is entered;
 * later frames redraw them and handle the keys, with paging left to the base class.
 */
#include "fmgs/mcdu/pages/AltnRtSel.h"

#include "foundation/TextFunctions.h"
#include "shm/McduScreenBlock.h"

#include <cstring>

namespace {

const char* const kRevisionSource = "%Z% QN-P-00001-02 QN-P-0001-02-7036:01 AltnRtSel.cpp $Revision: 1.1 $";
const char* const kRevisionHeader =
    "%Z% QN-P-00001-02 QN-P-0001-02-7038:02 RouteSelectionPage.h $Revision: 1.1 $";

constexpr int kIdentSize = 5;
constexpr int kOtherAltn = 6;

}  // namespace

CAltnRteSelPage::CAltnRteSelPage() : CRouteSelectionPage(kRevisionSource, kRevisionHeader) {}

CAltnRteSelPage::~CAltnRteSelPage() = default;

void CAltnRteSelPage::InitialisePageDisplay()
{
    routeIndex = 0;
    const RoutePageInterface& f = *fmcBlock;
    std::memset(fromIdent, 0, sizeof fromIdent);
    std::memset(toIdent, 0, sizeof toIdent);
    // strnlen stops at five characters, so an ident that fills its field without a terminator is
    // not read beyond it.
    std::memcpy(fromIdent, f.alternateIdent, strnlen(f.alternateIdent, kIdentSize));
    const char* other = f.alternateRecords[kOtherAltn].ident;
    std::memcpy(toIdent, other, strnlen(other, kIdentSize));
    ListRoutes();
}

void CAltnRteSelPage::ShowTitle()
{
    if (fmcBlock->fromToEntry.valid == 0)
        return;
    McduTitleRecord title{};
    SafeFormat(title.text, sizeof title.text, "   %s / %s ", fromIdent, toIdent);
    title.colour = kMcduTitlePrompt | kMcduAttrLargeFont;
    SendText(0, title);
}

int CAltnRteSelPage::Update(int key, const char* scratchpadText, int id)
{
    if (fmcBlock == nullptr)
        return id;
    // True on the first frame after another page, so the list is not rebuilt, nor routeIndex
    // reset, while the crew pages through it.
    if (GetPreviousPage() != McduPageId::kAltnRteSel)
        InitialisePageDisplay();
    int next = id;
    ShowTitle();
    ShowLabels();
    UpdateData();
    ShowPageData();
    SetScratchPad(scratchpadText);

    RoutePageInterface& f = *fmcBlock;
    // The choice is signalled on its own frame only.
    f.altnRouteChosen = 0;
    if (keyReleased != 0) {
        switch (key) {
        case 6:
            next = McduPageId::kAlternate;
            break;
        case 12:
            // With no route listed 6R does nothing and the page stays.
            if (routeCount > 0) {
                EnterShownRoute(f.altnRouteEntry);
                f.altnRouteChosen = 1;
                next = McduPageId::kAlternate;
            }
            break;
        default:
            PageRoutes(key);
            break;
        }
    }
    // A held key acts once; the next press needs a frame without a key.
    keyReleased = key == 0 ? 1 : 0;
    return next;
}

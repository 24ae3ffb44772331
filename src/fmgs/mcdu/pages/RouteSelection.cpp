/*
 * Lists the company routes of the INIT A city pair and shows them one by one with their summaries
 * until one is inserted or the page is left. Update searches when the page is entered, draws, and
 * only then handles the key, so a paging step appears on the next frame. The search sets the list,
 * count and index that the title, name, summary and insertion read. The search and the paging keys
 * also set summaryReload, which makes the next drawing read the summary and rebuild its lines. A
 * derived page can replace the search set-up and the drawing steps, as these are virtual.
 */
#include "fmgs/mcdu/pages/RouteSelection.h"

#include "foundation/TextFunctions.h"
#include "shm/GenericSimLayout.h"

#include <algorithm>
#include <cstring>

namespace {

const char* const kRevisionSource =
    "%Z% QN-P-00001-02 QN-P-0001-02-7038:01 RouteSelection.cpp $Revision: 1.2 $";
const char* const kRevisionHeader =
    "%Z% QN-P-00001-02 QN-P-0001-02-7038:02 RouteSelectionPage.h $Revision: 1.1 $";

constexpr int kReturnToPrevious = 1;
constexpr int kMaxSummaryItems = 200;
constexpr int kTitleWidth = 23;

const std::int32_t kEntryKinds[6][2] = {
    {kEntryNone, kEntryNone}, {kEntryNone, kEntryNone}, {kEntryNone, kEntryNone},
    {kEntryNone, kEntryNone}, {kEntryNone, kEntryNone}, {kEntryPageLink, kEntryNone},
};

const char kLabels[12][kMcduTextSize] = {
    "                        ", "                        ", "                        ", "                        ",
    "                        ", "                        ", "                        ", "                        ",
    "                        ", "                        ", "                        ", "<RETURN                 ",
};

// Equal when both read the same with spaces left out.
bool SameIgnoringSpaces(const char* a, const char* b, int size)
{
    // Spaces are removed from local copies, so the arguments stay as they are. The extra byte in
    // size + 1 is for the terminator.
    char left[16] = {};
    char right[16] = {};
    SafeStrCopy(left, a, std::min(size + 1, static_cast<int>(sizeof left)));
    SafeStrCopy(right, b, std::min(size + 1, static_cast<int>(sizeof right)));
    RemoveSpaces(left);
    RemoveSpaces(right);
    return std::strcmp(left, right) == 0;
}

}  // namespace

CRouteSelectionPage::CRouteSelectionPage() : CMcduBasePage(kRevisionSource, kRevisionHeader)
{
    Construct();
}

CRouteSelectionPage::CRouteSelectionPage(const char* cppRevisionText, const char* hRevisionText)
    : CMcduBasePage(cppRevisionText, hRevisionText)
{
    Construct();
}

CRouteSelectionPage::~CRouteSelectionPage() = default;

// Both constructors end here, so a derived page with its own revision strings starts with the same
// key table and empty idents.
void CRouteSelectionPage::Construct()
{
    std::memcpy(lskKind, kEntryKinds, sizeof lskKind);
    keyReleased = 1;
    fromIdent[0] = 0;
    toIdent[0] = 0;
}

int CRouteSelectionPage::Update(int key, const char* scratchpadText, int id)
{
    if (fmcBlock == nullptr)
        return id;
    // The set-up puts routeIndex back to 0, so it must run only on entry; on every frame it would
    // undo the paging.
    if (GetPreviousPage() != id)
        InitialisePageDisplay();
    int next = id;
    ShowTitle();
    ShowLabels();
    UpdateData();
    ShowPageData();
    SetScratchPad(scratchpadText);

    if (keyReleased != 0) {
        RoutePageInterface& f = *fmcBlock;
        switch (key) {
        case 6:
            next = kReturnToPrevious;
            break;
        case 12:
            // With no route listed the key does nothing and the page stays.
            if (routeCount > 0) {
                EnterShownRoute(f.companyRouteEntry);
                f.companyRouteEntry.changed = 1;
                next = kReturnToPrevious;
            }
            break;
        default:
            PageRoutes(key);
            break;
        }
    }
    // One press acts once: key 16 held for ten frames moves one route, and a frame with key 0 is
    // needed before the next.
    keyReleased = key == 0 ? 1 : 0;
    return next;
}

void CRouteSelectionPage::PageRoutes(int key)
{
    // The index stops at both ends instead of wrapping: with three routes it stays within 0 to 2.
    if (key == 15) {
        routeIndex = std::max(routeIndex - 1, 0);
        summaryReload = 1;
    } else if (key == 16) {
        if (routeIndex < routeCount - 1)
            ++routeIndex;
        summaryReload = 1;
    }
}

const char* CRouteSelectionPage::ShownRouteName() const
{
    // Static, so the returned pointer stays valid; callers can copy the name of an empty list
    // without a null test.
    static const char kNone[1] = {};
    return routeIndex >= 0 && routeIndex < routeCount ? routes[routeIndex].name : kNone;
}

void CRouteSelectionPage::EnterShownRoute(McduTextField& field) const
{
    // The copy below brings no terminator, so the old text is zeroed first or the tail of a longer
    // name would remain. strnlen also stops at the end of a name that fills its array.
    std::memset(field.text, 0, sizeof field.text);
    std::memcpy(field.text, ShownRouteName(), strnlen(ShownRouteName(), sizeof routes[0].name));
    field.valid = 1;
}

void CRouteSelectionPage::InitialisePageDisplay()
{
    routeIndex = 0;
    const McduTextField& pair = fmcBlock->fromToEntry;
    char text[fmgs::kEntryTextSize + 1] = {};
    SafeStrCopy(text, pair.text, sizeof text);
    std::memset(fromIdent, 0, sizeof fromIdent);
    std::memset(toIdent, 0, sizeof toIdent);
    // Size 5 is four letters and the terminator: LFBO/EGLL gives LFBO here and EGLL below. Without
    // a slash toIdent stays empty.
    SafeStrCopy(fromIdent, text, 5);
    if (const char* slash = std::strchr(text, '/'))
        SafeStrCopy(toIdent, slash + 1, 5);
    ListRoutes();
}

void CRouteSelectionPage::ListRoutes()
{
    // One byte longer than the slot, so a path that fills the slot is still terminated. Without
    // shared memory the folder is empty.
    char folder[kGsSettingsSlotSize + 1] = {};
    if (sharedMemory != nullptr)
        std::memcpy(folder, sharedMemory->raw + kGsCompanyRoutesPath, kGsSettingsSlotSize);
    companyRoutes.SetDirectory(folder);
    Log("Looking for Company Route in : %s", folder);
    std::memset(routes, 0, sizeof routes);
    const int found = companyRoutes.ListForCityPair(CityPairRequest{fromIdent, toIdent, kMaxRoutes, routes});
    // Only the listed routes can be paged to or inserted.
    routeCount = std::min(found, kMaxRoutes);
    summaryReload = 1;
    Log("CRouteSelectionPage::InitialisePageDisplay for -> %s and %s ", fromIdent, toIdent);
    // A failed search leaves -1 in routeCount too; the tests for less than 1 and more than 0 treat
    // that as an empty list.
    if (found == -1) {
        LogText(companyRoutes.GetErrorText());
        SendFmcMessage(companyRoutes.GetErrorText());
    }
}

void CRouteSelectionPage::ShowTitle()
{
    const McduTextField& pair = fmcBlock->fromToEntry;
    if (pair.valid == 0)
        return;
    char cityPair[fmgs::kEntryTextSize + 1] = {};
    SafeStrCopy(cityPair, pair.text, sizeof cityPair);
    char text[64];
    if (routeCount < 1)
        SafeFormat(text, sizeof text, "      %s", cityPair);
    else
        SafeFormat(text, sizeof text, "      %s    %d/%d", cityPair, routeIndex + 1, routeCount);
    McduTitleRecord title{};
    SafeStrCopy(title.text, text, kTitleWidth + 1);
    title.colour = kMcduTitlePrompt;
    SendText(0, title);
}

void CRouteSelectionPage::ShowLabels()
{
    SendTwelveLines(kLabels, kMcduTitlePrompt);
}

void CRouteSelectionPage::ShowPageData()
{
    if (routeCount < 1) {
        ShowNone();
        return;
    }
    ShowReturnInsert();
    ShowRouteName();
    ShowRouteSummary();
}

void CRouteSelectionPage::ShowNone()
{
    SendText(MakeMcduText("NONE", 0, 0, kMcduTitlePrompt));
}

void CRouteSelectionPage::ShowRouteName()
{
    char name[sizeof routes[0].name + 1] = {};
    std::memcpy(name, ShownRouteName(), strnlen(ShownRouteName(), sizeof routes[0].name));
    SendText(MakeMcduText(name, 0, 0, kMcduComputedData));
}

void CRouteSelectionPage::ShowRouteSummary()
{
    const bool changed = IsCityPairChanged();
    if (changed || summaryReload != 0) {
        // routeIndex refers to the latest search, so ListRoutes must have run before.
        summaryText = companyRoutes.ReadSummary(routeIndex);
        BuildSummaryLines(summaryText);
        summaryReload = 0;
    }
    ShowListLines(1, 5, 0);
}

// Not a pure test: it stores the current pair, so a second call in the same frame answers false.
bool CRouteSelectionPage::IsCityPairChanged()
{
    const bool changed = !SameIgnoringSpaces(fromIdent, lastFrom, sizeof lastFrom - 1) ||
                         !SameIgnoringSpaces(toIdent, lastTo, sizeof lastTo - 1);
    SafeStrCopy(lastFrom, fromIdent, sizeof lastFrom);
    SafeStrCopy(lastTo, toIdent, sizeof lastTo);
    return changed;
}

// Skips all up to the first '=' and splits the rest at '|'. X=A|B|C|D|E gives a line with A to D
// and a second one with E.
void CRouteSelectionPage::BuildSummaryLines(const char* summary)
{
    textListCount = 0;
    if (summary == nullptr)
        return;
    const char* equals = std::strchr(summary, '=');
    const char* cursor = equals != nullptr ? equals + 1 : summary;
    int items = 0;
    char line[kMcduTextSize] = {};
    int used = 0;
    while (items < kMaxSummaryItems && textListCount < kTextListLines) {
        const char* bar = std::strchr(cursor, '|');
        int length = bar != nullptr ? static_cast<int>(bar - cursor) : static_cast<int>(std::strlen(cursor));
        // A file's item never takes more than its own column.
        char item[kItemWidth + 1] = {};
        int copied = 0;
        // Line ends are dropped and do not count towards the six characters.
        for (int i = 0; i < length && copied < kItemWidth; ++i) {
            if (cursor[i] != '\r' && cursor[i] != '\n')
                item[copied++] = cursor[i];
        }
        // Right-aligned to exactly six characters, so used can grow by a fixed step; four items
        // fill the 24 columns.
        SafeFormat(line + used, static_cast<int>(sizeof line) - used, "%*s", kItemWidth, item);
        used += kItemWidth;
        ++items;
        // The last item also closes its line, or a group of fewer than four would be lost.
        if (items % kItemsPerLine == 0 || bar == nullptr) {
            SafeStrCopy(textList[textListCount++], line, kMcduTextSize);
            std::memset(line, 0, sizeof line);
            used = 0;
        }
        if (bar == nullptr)
            break;
        cursor = bar + 1;
    }
}

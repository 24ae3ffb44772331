#include "fmgs/mcdu/pages/RouteData.h"

#include "foundation/TextFunctions.h"
#include "fmgs/mcdu/pages/McduFixedLines.h"
#include "shm/GenericSimLayout.h"

#include <cstring>

namespace {

const char* const kRevisionSource = "%Z% QN-P-00001-02 QN-P-0001-02-7038:01 RouteData.cpp $Revision: 1.1 $";
const char* const kRevisionHeader = "%Z% QN-P-00001-02 QN-P-0001-02-7038:02 RouteData.h $Revision: 1.1 $";

constexpr std::int32_t kEntryKinds[6][2] = {
    {kEntryText, kEntryText}, {kEntryNone, kEntryNone}, {kEntryNone, kEntryNone},
    {kEntryNone, kEntryNone}, {kEntryNone, kEntryNone}, {kEntryNone, kEntryNone},
};

constexpr char kFixedLines[12][kMcduTextSize] = {
    " CO RTE        FROM/TO  ", "                   /", "", "", "", "", "", "", "", "", "", "",
};

constexpr int kNameKey = 1;
constexpr int kCityPairKey = 7;
constexpr int kPreviousPageKey = 15;
constexpr int kNextPageKey = 16;
constexpr int kIdentSize = 5;  // four characters and the terminator
constexpr int kTitleColumns = 23;
constexpr std::size_t kNameChars = 12;  // the CO RTE field, clear of FROM/TO

// The name of a listed route, terminated.
void CopyName(char (&out)[sizeof CompanyRouteEntry::name + 1], const CompanyRouteEntry& entry)
{
    std::memset(out, 0, sizeof out);
    std::memcpy(out, entry.name, strnlen(entry.name, sizeof entry.name));
}

// The length of an entry without the blanks that may pad it.
std::size_t TextLength(const char* text)
{
    std::size_t n = std::strlen(text);
    while (n > 0 && text[n - 1] == ' ')
        --n;
    return n;
}

}  // namespace

CRouteDataPage::CRouteDataPage() : CMcduBasePage(kRevisionSource, kRevisionHeader)
{
    std::memcpy(lskKind, kEntryKinds, sizeof lskKind);
    keyReleased = 1;
    initialised = 0;
}

CRouteDataPage::~CRouteDataPage() = default;

void CRouteDataPage::ClearLists()
{
    routeCount = 0;
    routeIndex = 0;
    summaryReload = 0;
    pairSearched = 0;
    messageShown = 0;
    originText[0] = 0;
    destinationText[0] = 0;
    textListCount = 0;
}

void CRouteDataPage::ClearPage()
{
    ClearLists();
    if (fmcBlock != nullptr) {
        fmcBlock->routeDataNameEntry.valid = 0;
        fmcBlock->routeDataCityPairEntry.valid = 0;
    }
}

void CRouteDataPage::InitialisePage()
{
    for (auto& target : lskTarget)
        target = nullptr;
    for (auto& id : nextPageId)
        id = 0;
    if (fmcBlock != nullptr) {
        lskTarget[kNameKey] = &fmcBlock->routeDataNameEntry;
        lskTarget[kCityPairKey] = &fmcBlock->routeDataCityPairEntry;
    }
    initialised = 1;
    pageInitialised = 1;
    ClearLists();
}

void CRouteDataPage::ReadFolder(char (&folder)[1001]) const
{
    std::memset(folder, 0, sizeof folder);
    if (sharedMemory != nullptr)
        std::memcpy(folder, sharedMemory->raw + kGsCompanyRoutesPath, kGsSettingsSlotSize);
}

void CRouteDataPage::FindRouteByName()
{
    if (fmcBlock == nullptr)
        return;
    fmgs::TextEntryRecord& name = fmcBlock->routeDataNameEntry;
    // With routes listed, the shown one is looked up whatever was typed.
    if (routeCount > 0) {
        char listed[sizeof CompanyRouteEntry::name + 1];
        CopyName(listed, routeList[routeIndex]);
        SafeStrCopy(name.text, listed, sizeof name.text);
        name.valid = 1;
    }
    // A city pair taken from this route replaces the one searched.
    pairSearched = 0;
    // The routes are looked up where INIT A and ROUTE SELECTION find them.
    char folder[kGsSettingsSlotSize + 1];
    ReadFolder(folder);
    companyRoutes.SetDirectory(folder);
    char wanted[sizeof name.text + 1] = {};
    std::memcpy(wanted, name.text, strnlen(name.text, sizeof name.text));
    const char* title = companyRoutes.FindByName(wanted);
    if (title == nullptr || title[0] == 0) {
        char message[kMcduTextSize];
        SafeFormat(message, sizeof message, "%s NOT FOUND", wanted);
        ShowMessage(message);
        // The summary shown belonged to another route; FROM/TO keeps what
        // it showed.
        textListCount = 0;
        return;
    }
    summaryReload = 1;
}

void CRouteDataPage::ListRoutesForCityPair()
{
    routeIndex = 0;
    if (fmcBlock == nullptr || fmcBlock->routeDataCityPairEntry.valid == 0)
        return;
    const fmgs::TextEntryRecord& pair = fmcBlock->routeDataCityPairEntry;
    char text[sizeof pair.text + 1] = {};
    std::memcpy(text, pair.text, strnlen(pair.text, sizeof pair.text));
    char from[kIdentSize] = {};
    char to[kIdentSize] = {};
    SafeStrCopy(from, text, sizeof from);
    if (const char* slash = std::strchr(text, '/'))
        SafeStrCopy(to, slash + 1, sizeof to);
    char folder[kGsSettingsSlotSize + 1];
    ReadFolder(folder);
    companyRoutes.SetDirectory(folder);
    const int found = companyRoutes.ListForCityPair({from, to, kMaxRoutes, routeList});
    // Only the first five found are copied into the list: no more may be shown.
    routeCount = found < 0 ? 0 : found > kMaxRoutes ? kMaxRoutes : found;
    pairSearched = 1;
}

void CRouteDataPage::HandleKey(int key)
{
    if (key == kNameKey) {
        FindRouteByName();
        messageShown = 0;
    } else if (key == kCityPairKey) {
        ListRoutesForCityPair();
        messageShown = 0;
    }
}

void CRouteDataPage::StepRoute(int key)
{
    if (routeCount <= 0)
        return;
    const int before = routeIndex;
    if (key == kPreviousPageKey && routeIndex > 0)
        --routeIndex;
    else if (key == kNextPageKey && routeIndex < routeCount - 1)
        ++routeIndex;
    // A route shown by name follows the paging: name, title and summary stay one route's.
    if (routeIndex != before && fmcBlock != nullptr && fmcBlock->routeDataNameEntry.valid != 0)
        FindRouteByName();
}

void CRouteDataPage::ShowRouteSummary()
{
    if (summaryReload != 0) {
        const char* summary = companyRoutes.ReadSummary(0);
        if (summary != nullptr) {
            SafeStrCopy(originText, companyRoutes.GetSummaryOrigin(), sizeof originText);
            SafeStrCopy(destinationText, companyRoutes.GetSummaryDestination(), sizeof destinationText);
        } else {
            // A file that no longer opens leaves no summary of its own.
            originText[0] = 0;
            destinationText[0] = 0;
        }
        ParseKeyValueList(summary);
        summaryReload = 0;
    }
    ShowListLines(1, 5, 0);
    // Only a summary read gives a city pair: a name not found leaves FROM/TO.
    if (originText[0] == 0 && destinationText[0] == 0)
        return;
    fmgs::TextEntryRecord& pair = fmcBlock->routeDataCityPairEntry;
    SafeFormat(pair.text, sizeof pair.text, "%s/%s", originText, destinationText);
    pair.valid = 1;
}

void CRouteDataPage::ShowListedRoute()
{
    if (fmcBlock->routeDataCityPairEntry.valid == 0)
        return;
    if (routeCount <= 0) {
        if (pairSearched != 0 && messageShown == 0) {
            ShowMessage("NOT IN DATA BASE");
            messageShown = 1;
        }
        return;
    }
    char listed[sizeof CompanyRouteEntry::name + 1];
    CopyName(listed, routeList[routeIndex]);
    const bool byName = fmcBlock->routeDataNameEntry.valid != 0;
    SendText(MakeMcduText(listed, 0, 0, byName ? kMcduComputedData : kMcduEntry, byName));
}

void CRouteDataPage::ShowPageData()
{
    if (fmcBlock == nullptr)
        return;
    RoutePageInterface& f = *fmcBlock;
    // A name looked up stays shown once its city pair fills FROM/TO.
    if (routeCount <= 0 && (f.routeDataCityPairEntry.valid == 0 || f.routeDataNameEntry.valid != 0)) {
        McduTextItem item = MakeMcduText("", 0, 0, kMcduComputedData);
        ChooseEntryOrDefault(f.routeDataNameEntry, item, "@@@@@@@@@@@");
    }
    if (f.routeDataNameEntry.valid != 0)
        ShowRouteSummary();
    McduTextItem pair = MakeMcduText("", 0, 15, kMcduComputedData);
    ChooseEntryOrDefault(f.routeDataCityPairEntry, pair, "@@@@/@@@@");
    ShowListedRoute();
}

int CRouteDataPage::Update(int key, const char* scratchpadText, int pageId)
{
    if (GetPreviousPage() != pageId)
        ClearPage();
    if (initialised == 0)
        InitialisePage();

    McduTitleRecord title{};
    if (routeCount <= 0)
        SafeStrCopy(title.text, "      ROUTE         ", sizeof title.text);
    else
        SafeFormat(title.text, sizeof title.text, "      ROUTE    %d/%d", routeIndex + 1, routeCount);
    title.text[kTitleColumns] = 0;
    title.colour = kMcduTitlePrompt;
    SendText(0, title);
    mcdu_pages::SendFixedLines(*this, kFixedLines);
    ShowPageData();
    UpdateData();

    SetScratchPad(scratchpadText);
    // A frame without a key always reaches the handler, which frees its latch.
    if (keyReleased != 0 && key == kNameKey && scratchpad.hasText != 0 && TextLength(scratchpad.text) > kNameChars) {
        FormatError();
    } else if (keyReleased != 0 || key == 0) {
        ProcessKeyEvent(key, lskTarget, nextPageId, pageId);
        if (keyReleased != 0) {
            HandleKey(key);
            StepRoute(key);
        }
    }
    keyReleased = key == 0 ? 1 : 0;
    return pageId;
}

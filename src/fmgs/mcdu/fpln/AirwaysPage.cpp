/*
 * Lets the crew string airways together after a revised waypoint, one VIA and one TO per line, and
 * turns the lines into waypoints of the plan. Each Update reads the revised waypoint again, draws
 * the page and then acts on a newly pressed key. A VIA must pass through the revised waypoint or
 * meet the airway of the line above, at a stored or a computed intercept; a TO inserts the fixes
 * of its own line and of those above. The shown texts and valid flags live in the route block,
 * while the matching entries of lines and airwayRecords hold the resolved idents and airway data
 * under the same index. The ids of inserted waypoints are remembered so that a new TO can take
 * them out again.
 */
#include "fmgs/mcdu/fpln/AirwaysPage.h"

#include "fmgs/route/CRouteManager.h"
#include "fmgs/route/CWayPoint.h"
#include "foundation/TextFunctions.h"
#include "shm/GenericSimLayout.h"

#include <cstdlib>
#include <cstring>

namespace {

const char* const kRevisionSource = "%Z% QN-P-0001-02 QN-P-0001-02-7036 NoFunction.cpp $Revision: 1.5 $";
const char* const kRevisionHeader = "%Z% QN-P-0001-02 QN-P-0001-02-7036 AirwaysPage.h $Revision: 1.1 $";

constexpr int kInterceptNameKind = 5;
constexpr int kAnyRegion = 11;

// Left keys are in the first column and right keys in the second. The right side is kEntryNone
// throughout because Update handles keys 7 to 12 itself.
const std::int32_t kEntryKinds[6][2] = {
    {kEntryText, kEntryNone}, {kEntryText, kEntryNone}, {kEntryText, kEntryNone},
    {kEntryText, kEntryNone}, {kEntryText, kEntryNone}, {kEntryReturnLink, kEntryNone},
};

// Label and data lines alternate from row 0, so the first string is the label above the first VIA
// and the last is the data line of row 5, beside key 6.
const char kFrame[12][kMcduTextSize] = {
    "VIA                     ", "                        ", "                        ", "                        ",
    "                        ", "                        ", "                        ", "                        ",
    "                        ", "                        ", "                        ", "<RETURN                 ",
};

// A name or fix of at most nine characters without its spaces.
void StoreIdent(char (&out)[10], const char* text)
{
    // The cut to nine characters comes before the spaces are removed, so spaces count towards the
    // nine: "AB CDEFGHIJ" is cut to "AB CDEFGH" and stored as "ABCDEFGH".
    SafeStrCopy(out, text != nullptr ? text : "", sizeof out);
    RemoveSpaces(out);
}

bool SameIdent(const char* a, const char* b)
{
    return MatchStrings(a, b);
}

}  // namespace

CAirwaysPage::CAirwaysPage()
    : CPlanPage(kRevisionSource, kRevisionHeader),
      airways(std::make_unique<AirwaysManager>()),
      intercepts(std::make_unique<AirwaysInterceptManager>()),
      airwayRecords(std::make_unique<AirwayRecord[]>(kLines)),
      segment(std::make_unique<AirwayRecord>())
{
    // The byte count comes from the destination, so kEntryKinds must keep the shape and element
    // type of lskKind.
    std::memcpy(lskKind, kEntryKinds, sizeof lskKind);
}

CAirwaysPage::~CAirwaysPage() = default;

void CAirwaysPage::InitialisePage()
{
    if (fmcBlock == nullptr)
        return;
    for (int n = 0; n < kLines; ++n) {
        lskTarget[1 + n] = &fmcBlock->airwayLines[n].via;
        lskTarget[7 + n] = &fmcBlock->airwayLines[n].to;
    }
}

void CAirwaysPage::SetLinkPageIds()
{
    ownPageId = IsSecondaryPlan() ? McduPageId::kSecAirways : McduPageId::kAirways;
    returnPageId = IsSecondaryPlan() ? McduPageId::kSecFlightPlan : McduPageId::kBack;
}

// The result sits in a member buffer that the next call overwrites, so a query is run before
// another path is fetched. The last byte is forced to zero because the field in shared memory may
// be full. The caller must have checked sharedMemory.
const char* CAirwaysPage::SettingsPath(std::size_t offset)
{
    std::memcpy(path, sharedMemory->raw + offset, sizeof path);
    path[sizeof path - 1] = 0;
    return path;
}

int CAirwaysPage::Update(int key, const char* scratchpadText, int id)
{
    if (fmcBlock == nullptr || sharedMemory == nullptr || route == nullptr)
        return id;
    RoutePageInterface& f = *fmcBlock;
    SetLinkPageIds();
    // A different previous page means this one has just been opened: old lines are dropped, and
    // the intercept search is given the destination as its reference position.
    if (GetPreviousPage() != ownPageId) {
        ClearLines();
        if (const CWayPoint* destination = route->GetDestinationWaypoint())
            intercepts->SetReferencePosition(destination->GetLatitude(), destination->GetLongitude());
    }
    if (pageReady == 0) {
        ClearLines();
        pageReady = 1;
    }
    SetScratchPad(scratchpadText);

    // Read again on every call because its slot number is the base for all insertions, and changes
    // to the plan can move it.
    revisedValid = route->GetWayPointData(f.lateralRevisionSlot, revised) ? 1 : 0;
    McduTitleRecord title{};
    SafeStrCopy(title.text, "AIRWAYS FROM", kMcduTextSize);
    title.colour = kMcduTitlePrompt;
    SendText(4, title);
    if (revisedValid != 0) {
        // The ident may fill its field without a terminator, so it is copied into a zeroed buffer
        // one byte longer.
        char ident[sizeof revised.ident + 1] = {};
        std::memcpy(ident, revised.ident, sizeof revised.ident);
        SendTitleItem(MakeMcduText(ident, 0, 18, kMcduComputedData, true));
    }
    SendTwelveLines(kFrame, kMcduTitlePrompt);
    // Drawn before the key is handled, so the effect of an entry shows on the next call.
    ShowLines();

    int result = id;
    bool returning = false;
    // A key acts only if the call before saw none: for the keys 0, 1, 1, 0, 1 the second and the
    // fifth call act, and holding a key down does not repeat it.
    if (keyReleased != 0) {
        const char* text = scratchpad.text;
        if (key == 1) {
            if (insertionPending == 0)
                DoViaEntry(text, 0);
        } else if (key >= 2 && key <= 5) {
            if (f.airwayLines[key - 2].via.valid != 0)
                DoViaEntry(text, key - 1);
        } else if (key == 7) {
            DoToEntry(text, 0);
        } else if (key >= 8 && key <= 11) {
            if (insertionPending == 0)
                DoToEntry(text, key - 7);
        } else if (key == 6) {
            if (IsSecondaryPlan()) {
                returning = true;
            } else if (insertionPending != 0) {
                insertionPending = 0;
                ClearLines();
            } else {
                // Makes the next Update empty the lines even if the previous page is still
                // recorded as this one.
                pageReady = 0;
                returning = true;
            }
        } else if (key == 12 && insertionPending != 0) {
            InsertTemporary();
            returning = true;
        }
    }
    // The secondary plan keeps no temporary plan: its airways go in at once.
    if (IsSecondaryPlan() && insertionPending != 0 && f.airwayInsertPending != 0)
        InsertTemporary();
    keyReleased = key == 0 ? 1 : 0;
    if (returning)
        result = returnPageId;
    return result;
}

// Zeroing the route block also clears its valid flags, which decide whether a line counts. The
// idents left in lines are therefore not reset; they are overwritten as new entries are accepted.
void CAirwaysPage::ClearLines()
{
    if (fmcBlock != nullptr)
        std::memset(fmcBlock->airwayLines, 0, sizeof fmcBlock->airwayLines);
    for (LineRecord& line : lines) {
        line.intercept = 0;
        line.toTaken = 0;
    }
    lastLine = 0;
    insertionPending = 0;
    // What was inserted stays in the plan once the lines are emptied.
    insertedIds.clear();
}

void CAirwaysPage::SetViaText(int n, const char* text)
{
    fmgs::TextEntryRecord& via = fmcBlock->airwayLines[n].via;
    SafeStrCopy(via.text, text, sizeof via.text);
    via.valid = 1;
}

void CAirwaysPage::SetToText(int n, const char* text)
{
    fmgs::TextEntryRecord& to = fmcBlock->airwayLines[n].to;
    SafeStrCopy(to.text, text, sizeof to.text);
    to.valid = 1;
}

// ---- VIA ----

void CAirwaysPage::DoViaEntry(const char* text, int n)
{
    if (text == nullptr || text[0] == 0 || n < 0 || n >= kLines)
        return;
    LineRecord& line = lines[n];
    if (n == 0) {
        char revisedIdent[sizeof revised.ident + 1] = {};
        if (revisedValid != 0)
            std::memcpy(revisedIdent, revised.ident, sizeof revised.ident);
        StoreIdent(line.from, revisedIdent);
        StoreIdent(line.via, text);
        AirwayQuery query;
        query.path = SettingsPath(kGsAirwaysFile);
        query.name = line.via;
        query.firstFix = line.from;
        if (airways->FindAirwayWithFix(&query)) {
            // The region of the first airway is kept for the stored-intercept lookups of the lines
            // below.
            region = airways->GetRegion();
            // Record n holds the whole airway of line n. A TO is checked against it, and a
            // computed intercept compares it with record n - 1.
            airways->GetAirway(&airwayRecords[0]);
            SetViaText(0, line.via);
        } else {
            fmcBlock->airwayLines[0].via.valid = 0;
            ShowMessage("AWY/WPT MISMATCH");
            LogText(airways->GetErrorText());
        }
        return;
    }

    // Kept in a local buffer until an intercept is found, so a rejected entry does not overwrite
    // the line's stored airway name.
    char via[10];
    StoreIdent(via, text);
    InterceptPoint point{};
    InterceptQuery query;
    query.path = SettingsPath(kGsAirwaysInterceptFile);
    query.firstAirway = via;
    query.secondAirway = lines[n - 1].via;
    query.region = region;
    query.point = &point;
    if (intercepts->ReadIntercepts(&query)) {
        StoreIdent(line.via, via);
        // The meeting fix closes the line above and opens this one. If the two airways meet at
        // FIXA, both that line's TO and this line's start become FIXA.
        StoreIdent(line.from, point.ident);
        StoreIdent(lines[n - 1].to, point.ident);
        SetToText(n - 1, lines[n - 1].to);
        SetViaText(n, line.via);
        AirwayQuery find;
        find.path = SettingsPath(kGsAirwaysFile);
        find.name = line.via;
        find.firstFix = line.from;
        if (airways->FindAirwayWithFix(&find))
            airways->GetAirway(&airwayRecords[n]);
        else
            LogText(airways->GetErrorText());
        line.intercept = 0;
        return;
    }
    FindAirwayIntercept(via, n);
}

// Used when no stored intercept exists: loads the airway from whichever region has it and computes
// where it meets the airway above. Either failure takes the VIA off the screen with the same
// message; the log tells them apart.
bool CAirwaysPage::FindAirwayIntercept(const char* text, int n)
{
    AirwayQuery query;
    query.path = SettingsPath(kGsAirwaysFile);
    query.name = text;
    query.region = kAnyRegion;
    if (!airways->FindAirwayInRegion(&query)) {
        LogText(airways->GetErrorText());
        fmcBlock->airwayLines[n].via.valid = 0;
        ShowMessage("NO INTERCEPT FOUND");
        return false;
    }
    airways->GetAirway(&airwayRecords[n]);
    if (intercepts->ComputeIntercept(&airwayRecords[n - 1], &airwayRecords[n])) {
        TakeComputedIntercept(text, n);
        return true;
    }
    fmcBlock->airwayLines[n].via.valid = 0;
    ShowMessage("NO INTERCEPT FOUND");
    LogText(intercepts->GetErrorText());
    return false;
}

// Gives the index of the last fix with this ident, or -1 for none. lastFixIndex is inclusive, so a
// negative one means an empty airway.
int CAirwaysPage::FindFixIndex(int line, const char* ident) const
{
    const AirwayRecord& record = airwayRecords[line];
    int found = -1;
    for (int i = 0; i <= record.lastFixIndex && i < AirwayRecord::MaxFixes; ++i)
        if (SameIdent(record.fixes[i].ident, ident))
            found = i;
    return found;
}

void CAirwaysPage::TakeComputedIntercept(const char* text, int n)
{
    AirwayInterceptResult result{};
    intercepts->GetResult(&result);
    LineRecord& line = lines[n];
    LineRecord& previous = lines[n - 1];
    // This flag makes InsertInterceptPoint add the computed point, and makes InsertSegment keep
    // the first fix, which is not yet in the plan.
    line.intercept = 1;
    line.interceptLatitude = result.latitude;
    line.interceptLongitude = result.longitude;
    StoreIdent(line.via, text);
    SafeFormat(line.interceptName, sizeof line.interceptName, "PDX%d", NextEntryNumber(kInterceptNameKind));

    // The end of the previous airway nearer to where that line joined it.
    const int from = FindFixIndex(n - 1, previous.from);
    const AirwaySegmentEnd* to = &result.firstStart;
    if (from >= 0) {
        // Distance is counted in fixes along the airway: joined at index 2 with the crossing
        // between 5 and 6, the counts are 3 and 4 and the fix at 5 is taken. A tie goes to
        // firstEnd, and an unknown joining fix leaves firstStart.
        const int toStart = std::abs(result.firstStart.index - from);
        const int toEnd = std::abs(result.firstEnd.index - from);
        to = toEnd <= toStart ? &result.firstEnd : &result.firstStart;
    }
    StoreIdent(previous.to, to->ident);

    // The new airway is joined at its fix in the direction of flight.
    const AirwaySegmentEnd& a = result.secondStart;
    const AirwaySegmentEnd& b = result.secondEnd;
    const AirwaySegmentEnd* chosen = nullptr;
    // Directions 0, 1 and 7 take the end with the greater latitude, 3 to 5 the lesser, 2 the
    // greater longitude and 6 the lesser. With a at latitude 45 and b at 46, direction 1 picks b
    // and direction 4 picks a. Other values leave line.from as it was.
    switch (fmcBlock->cityPairDirection) {
    case 0:
    case 1:
    case 7: chosen = b.latitude >= a.latitude ? &b : &a; break;
    case 3:
    case 4:
    case 5: chosen = a.latitude <= b.latitude ? &a : &b; break;
    case 2: chosen = b.longitude >= a.longitude ? &b : &a; break;
    case 6: chosen = a.longitude <= b.longitude ? &a : &b; break;
    default: break;
    }
    if (chosen != nullptr)
        StoreIdent(line.from, chosen->ident);

    // The screen shows the intercept's name as the TO of the line above, while lines[n - 1].to
    // keeps the real fix before it, which the segment search needs.
    SetToText(n - 1, line.interceptName);
    SetViaText(n, line.via);
}

// ---- TO and insertion ----

void CAirwaysPage::DoToEntry(const char* text, int n)
{
    if (text == nullptr || text[0] == 0 || n < 0 || n >= kLines)
        return;
    char to[10];
    StoreIdent(to, text);
    // The line's own airway: a segment search leaves the manager holding only
    // the part of it up to the last TO.
    if (fmcBlock->airwayLines[n].via.valid == 0 || FindFixIndex(n, to) < 0) {
        ShowMessage("AWY/WPT MISMATCH");
        return;
    }
    // A TO entered again replaces what the lines inserted before, so that
    // the plan never runs out to the old TO and back.
    RemoveInserted();
    // The route ends at this TO, so the lines below it are dropped.
    for (int k = n + 1; k < kLines; ++k) {
        std::memset(&fmcBlock->airwayLines[k], 0, sizeof fmcBlock->airwayLines[k]);
        lines[k].intercept = 0;
        lines[k].toTaken = 0;
    }
    // Has to be set before the loop below, because InsertSegment does nothing while it is 0.
    insertionPending = 1;
    SetToText(n, to);
    StoreIdent(lines[n].to, to);
    for (int m = n; m >= 0; --m) {
        InsertSegment(m);
        InsertInterceptPoint(m);
    }
    lastLine = n;
    lines[n].toTaken = 1;
}

void CAirwaysPage::InsertSegment(int m)
{
    if (insertionPending == 0 || revisedValid == 0)
        return;
    const LineRecord& line = lines[m];
    AirwayQuery query;
    query.path = SettingsPath(kGsAirwaysFile);
    query.name = line.via;
    query.firstFix = line.from;
    query.secondFix = line.to;
    segmentCount = 0;
    if (!airways->FindAirwayWithFixes(&query)) {
        LogText(airways->GetErrorText());
        return;
    }
    // The first fix is already in the plan (the revised waypoint or the end
    // of the line before), except after a computed intercept point.
    segmentCount = airways->GetSegment(segment.get(), line.intercept != 0);
    char name[10];
    StoreIdent(name, airways->GetAirwayName());
    for (int i = 0; i < segmentCount; ++i) {
        const AirwayFix& fix = segment->fixes[i];
        NamedPositionRecord record{};
        SafeStrCopy(record.via, name, sizeof record.via);
        SafeStrCopy(record.ident, fix.ident, sizeof record.ident);
        record.latitude = fix.latitude;
        record.longitude = fix.longitude;
        // Fixes follow the revised waypoint in order: with it in slot 4 they go into slots 5, 6, 7
        // and so on.
        const int slot = revised.slotId + 1 + i;
        Log("Inserting %s into slot %d", record.ident, slot);
        // Only successful insertions are remembered, and by unique id, since the slot numbers
        // shift as further waypoints go in.
        if (route->InsertAirportWayPoint(slot, record) >= 0)
            insertedIds.push_back(route->GetUniqueIdAtSlot(slot));
    }
    route->UpdateAllWayPoints();
    fmcBlock->airwayInsertPending = 1;
}

// Must follow InsertSegment for the same line: both insert at the slot after the revised waypoint,
// so the later call puts the point in front of the segment.
void CAirwaysPage::InsertInterceptPoint(int m)
{
    const LineRecord& line = lines[m];
    if (line.intercept == 0 || revisedValid == 0)
        return;
    NamedPositionRecord record{};
    SafeStrCopy(record.ident, line.interceptName, sizeof record.ident);
    record.latitude = line.interceptLatitude;
    record.longitude = line.interceptLongitude;
    if (route->InsertAirportWayPoint(revised.slotId + 1, record) >= 0)
        insertedIds.push_back(route->GetUniqueIdAtSlot(revised.slotId + 1));
    route->UpdateAllWayPoints();
}

void CAirwaysPage::RemoveInserted()
{
    if (insertedIds.empty())
        return;
    // Deleting by id stays correct while the slots close up after each removal. The plan is
    // updated once, after the last one.
    for (int id : insertedIds)
        route->DeleteThisWayPoint(id);
    insertedIds.clear();
    route->UpdateAllWayPoints();
}

void CAirwaysPage::InsertTemporary()
{
    // The route manager marks the plan temporary on its own later frames;
    // looking now keeps an INSERT* pressed right after the TO entry.
    route->CheckTemporaryPresent();
    if (route->IsTemporaryPlan()) {
        route->MakeTemporaryPermanent();
        // Cleared only once the plan was made permanent. Until then, Update tries again on each
        // call for the secondary plan.
        fmcBlock->airwayInsertPending = 0;
    }
}

// ---- screen ----

void CAirwaysPage::ShowViaLabel(int row)
{
    SendText(MakeMcduText("VIA", row, 0, kMcduTitlePrompt, false, true));
}

void CAirwaysPage::ShowLines()
{
    if (fmcBlock == nullptr)
        return;
    const RoutePageInterface& f = *fmcBlock;
    // The count of valid VIAs also gives the row of the next entry bracket: with two, rows 0 and 1
    // are drawn and the bracket stands on row 2.
    int used = 0;
    for (const auto& line : f.airwayLines)
        used += line.via.valid != 0 ? 1 : 0;
    for (int n = 0; n < used; ++n) {
        const fmgs::AirwayLine& line = f.airwayLines[n];
        SendText(MakeMcduText(line.via.text, n, 0, kMcduComputedData, true));
        if (line.via.valid == 0)
            continue;
        SendText(MakeMcduText("TO", n, 18, kMcduTitlePrompt, false, true));
        if (line.to.valid != 0) {
            const char* to = lines[n].intercept != 0 && n != lastLine ? lines[n].interceptName : line.to.text;
            // A TO typed by the crew is shown in the large font, one derived from an intercept in
            // the small font.
            SendText(MakeMcduText(to, n, 17, kMcduEntry, lines[n].toTaken != 0));
        } else {
            SendText(MakeMcduText("[   ]", n, 17, kMcduEntry, false));
        }
    }
    if (insertionPending == 0 && used < kLines)
        SendText(MakeMcduText("[   ]", used, 0, kMcduEntry, true));
    // With an insertion pending on the active plan, keys 6 and 12 change their meaning, so the
    // prompts replace the frame's return text.
    if (insertionPending != 0) {
        if (IsSecondaryPlan())
            ShowReturnPrompt();
        else
            ShowEraseInsert();
    }
}

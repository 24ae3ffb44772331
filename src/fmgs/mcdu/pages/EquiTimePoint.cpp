/*
 * Draws the equi-time point display each frame and takes in its two reference waypoints. Update
 * sends the title and the fixed frame first, then the values over them, and last passes keys 1 and
 * 3 to UpdateRef, which looks the typed waypoint up in the plan and hands it to the route manager.
 * The geometry is left to the route manager: the drawing methods call its Compute functions and
 * then read the figures from the shared fmcBlock, so each call has to come before its read.
 */
#include "fmgs/mcdu/pages/EquiTimePoint.h"

#include "fmgs/route/CRouteManager.h"
#include "foundation/ShownValue.h"
#include "foundation/TextFunctions.h"
#include "foundation/Units.h"

#include <cstring>

namespace {

const char* const kRevisionSource = "%Z% QN-P-00001-02 QN-P-0001-02-7036:01 EquiTimePoint.cpp $Revision: 1.3 $";
const char* const kRevisionHeader = "%Z% QN-P-00001-02 QN-P-0001-02-7036:02 EquiTimePointPage.h $Revision: 1.1 $";

constexpr int kPhaseCruise = 4;
constexpr int kReferences = 2;
constexpr char kWindArrow = '^';

const std::int32_t kEntryKinds[6][2] = {};

// Even entries are the label lines and odd entries the data lines of rows 0 to 5, so entry 10
// heads row 5. The data lines stay blank here because the values are written over them later in
// the frame.
const char kFrame[12][kMcduTextSize] = {
    "A/C TO  BRG   DIST  UTC ", "                        ", "                        ", "                        ",
    "                        ", "                        ", "                        ", "                        ",
    "                        ", "                        ", "              DIST  UTC ", "                        ",
};

}  // namespace

CEquiTimePointPage::CEquiTimePointPage() : CMcduBasePage(kRevisionSource, kRevisionHeader)
{
    // The length copied is that of lskKind, so the table must keep the same six by two shape.
    std::memcpy(lskKind, kEntryKinds, sizeof lskKind);
}

CEquiTimePointPage::~CEquiTimePointPage() = default;

void CEquiTimePointPage::SetPlanManagers(CRouteManager* routeManagerOfPlan)
{
    route = routeManagerOfPlan;
}

int CEquiTimePointPage::Update(int key, const char* scratchpadText, int id)
{
    // The methods called below use both pointers without testing them again.
    if (fmcBlock == nullptr || route == nullptr)
        return id;
    SendText(McduTitleRecord{"EQUI-TIME POINT", kMcduTitlePrompt});
    SendTwelveLines(kFrame, kMcduTitlePrompt);
    ShowPageData();
    UpdateData();
    SetScratchPad(scratchpadText);
    if (keyReleased != 0 && key >= 0 && key <= 12)
        HandleLineSelectKey(key, nullptr);
    // Only a frame with key 0 arms the latch again, so a key held over several frames reaches
    // HandleLineSelectKey once.
    keyReleased = key == 0 ? 1 : 0;
    if (key == 1)
        UpdateRef(0, scratchpadText);
    else if (key == 3)
        UpdateRef(1, scratchpadText);
    return id;
}

// Replaces one reference. Every check comes before the first change, so a bad index, an empty
// text, an unknown waypoint or a wrong order leaves the stored references and the present point as
// they were.
void CEquiTimePointPage::UpdateRef(int index, const char* text)
{
    if (index < 0 || index >= kReferences) {
        Log("CEquiTimePointPage::UpdateRef -> Not valid Index %d ", index);
        return;
    }
    char ident[kMcduTextSize + 1] = {};
    SafeStrCopy(ident, text != nullptr ? text : "", sizeof ident);
    if (ident[0] == 0) {
        Log("CEquiTimePointPage::UpdateRef -> Not valid entry %s ", ident);
        return;
    }
    const int slot = route->FindSlotByName(ident);
    if (slot < 0) {
        ReportMessage("Waypoint %s not in flight plan", ident);
        return;
    }
    RoutePageInterface& f = *fmcBlock;
    // Reference 2 may share the slot of reference 1 but not precede it: with reference 1 in slot
    // 5, slot 4 is refused and slot 5 is accepted.
    if (index == 1 && slot < f.etpReferenceRecords[0].slot) {
        ReportMessage("Waypoint %s behind Ref 1 ", ident);
        return;
    }
    f.etpRecomputeRequest = 0;
    // The flag is down from here on, so the test of both flags below passes only if one of the
    // route manager calls in between raises it again.
    f.etpReferenceRecords[index].set = 0;
    route->RemoveEtp();
    f.etpReferenceRecords[index].slot = slot;
    route->SetReferenceWaypoint(ident, index);
    // The point needs both references; after the first entry alone nothing is estimated.
    if (f.etpReferenceRecords[0].set != 0 && f.etpReferenceRecords[1].set != 0) {
        route->EstimateEtpDistance();
        route->ComputeEpt();
    }
}

// Writes a time in column 19, or dashes when the value is not set or the flight is not in phase 4.
// The phase test applies to every time on the page, while bearings and distances are shown in
// other phases too.
void CEquiTimePointPage::ShowTime(std::int64_t time, int row, bool set)
{
    const bool cruise = fmcBlock->fmsInputs.phaseOfFlight == kPhaseCruise;
    SendText(MakeMcduText(cruise && set ? FormatTimeHhmm(time) : "----", row, 19, kMcduComputedData));
}

void CEquiTimePointPage::ShowReference(int index)
{
    RoutePageInterface& f = *fmcBlock;
    route->ComputeEtpRefBearing(index, false);
    route->ComputeEtpRefDistance(index, false);
    route->ComputeEtpRefTime(index, false);
    const fmgs::EtpReferenceRecord& ref = f.etpReferenceRecords[index];
    const bool set = ref.set != 0;
    // Reference 1 takes row 0 and reference 2 row 2; the rows between them are left for the
    // figures from the equi-time point.
    const int row = 2 * index;
    // The copy is one byte longer than the stored field and starts zeroed, so it ends in a zero
    // even when the name fills the field.
    char ident[sizeof ref.ident + 1] = {};
    std::memcpy(ident, ref.ident, sizeof ref.ident);
    char text[kMcduTextSize + 1] = {};
    if (set)
        SafeStrCopy(text, ident, sizeof text);
    else
        SafeFormat(text, sizeof text, "%c    %c", '[', ']');
    SendText(MakeMcduText(text, row, 0, kMcduEntry));
    if (set)
        SafeFormat(text, sizeof text, "%d%c", SaturateToInt(ref.bearing), kWindArrow);
    SendText(MakeMcduText(set ? text : "----", row, 8, kMcduComputedData));
    if (set)
        SafeFormat(text, sizeof text, "%d", SaturateToInt(ref.distance * kMetresToNm));
    SendText(MakeMcduText(set ? text : "----", row, 14, kMcduComputedData));
    // The route manager keeps the time to go from the aircraft; the column shows the UTC of arrival.
    ShowTime(static_cast<std::int64_t>(f.fmsInputs.timeOfDay) + ref.timeToGo, row, set);
    if (set) {
        // This text is 16 characters long, which is why the waypoint name follows at column 16 of
        // the same label line.
        SendText(MakeMcduText("TRU WIND ETP TO ", row + 1, 0, kMcduTitlePrompt, false, true));
        SendText(MakeMcduText(ident, row + 1, 16, kMcduComputedData, false, true));
    }
}

void CEquiTimePointPage::ShowFromEtp(int index)
{
    RoutePageInterface& f = *fmcBlock;
    route->ComputeEtpRefTime(index, true);
    route->ComputeEtpRefBearing(index, true);
    route->ComputeEtpRefDistance(index, true);
    // Records 0 and 1 hold the figures from the aircraft, records 2 and 3 those from the equi-time
    // point to the same two references. Index 1 therefore reads record 3 and writes to row 3.
    const fmgs::EtpReferenceRecord& from = f.etpReferenceRecords[index + kReferences];
    const int row = 2 * index + 1;
    ShowTime(SaturateToInt(from.eta), row, true);
    char text[kMcduTextSize + 1] = {};
    SafeFormat(text, sizeof text, "%d%c", SaturateToInt(from.bearing), kWindArrow);
    SendText(MakeMcduText(text, row, 8, kMcduComputedData));
    SafeFormat(text, sizeof text, "%d", SaturateToInt(from.distance * kMetresToNm));
    SendText(MakeMcduText(text, row, 14, kMcduComputedData));
}

void CEquiTimePointPage::ShowEtp()
{
    RoutePageInterface& f = *fmcBlock;
    SendText(MakeMcduText("A/C TO", 5, 0, kMcduTitlePrompt, false, true));
    SendText(MakeMcduText("(ETP)", 5, 0, kMcduComputedData));
    SendText(MakeMcduText("ETP LOCATION", 4, 10, kMcduTitlePrompt, false, true));
    char text[kMcduTextSize + 1] = {};
    char name[sizeof f.etpNextIdent + 1] = {};
    std::memcpy(name, f.etpNextIdent, sizeof f.etpNextIdent);
    SendText(MakeMcduText(name, 4, 9, kMcduTitlePrompt));
    // The sign is turned round so that a point lying before the named waypoint shows a negative
    // distance: 18520 m to go is 10 NM and gives "/-10.0".
    SafeFormat(text, sizeof text, "/%+5.1f", -f.etpDistanceToNext * kMetresToNm);
    SendText(MakeMcduText(text, 4, 17, kMcduComputedData));
    route->ComputeDistanceToEtp();
    SafeFormat(text, sizeof text, "%d", SaturateToInt(f.distanceToEtp * kMetresToNm));
    SendText(MakeMcduText(text, 5, 14, kMcduComputedData));
    route->ComputeTimeToEtp();
    ShowTime(f.etaAtEtp, 5, true);
}

void CEquiTimePointPage::ShowPageData()
{
    for (int index = 0; index < kReferences; ++index)
        ShowReference(index);
    // Without a point in the plan, rows 1, 3, 4 and 5 get no computed values.
    if (fmcBlock->etpPresent == 0)
        return;
    for (int index = 0; index < kReferences; ++index)
        ShowFromEtp(index);
    ShowEtp();
}

/*
 * Runs the two-page reference fix display as a frame loop over records kept in fmcBlock. Update
 * first serves an open duplicate-name picker; otherwise it draws the page, takes search answers
 * and then acts on the key. Handlers load a copy of the shown page's record with Fields, change it
 * and write it back with Store, while the reported, inserted and entered marks live in the page
 * object. Setting a fix or radial marks a state as requested; CheckResults later turns the answer
 * into a mark, and PredictPoint works out the values at that point. A further key press inserts
 * the point into the route and links it to the fix symbol.
 */
#include "fmgs/mcdu/fpln/FixInfo.h"

#include "fmgs/route/CRouteManager.h"
#include "fmgs/route/CWayPoint.h"
#include "foundation/BlockAccess.h"
#include "foundation/GeoFunctions.h"
#include "foundation/Limit.h"
#include "foundation/ShownValue.h"
#include "foundation/TextFunctions.h"
#include "foundation/Units.h"
#include "navdb/WayPointManager.h"
#include "shm/NdExtraRecord.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

const char* const kRevisionSource = "%Z% QN-P-0001-02 QN-P-0001-02-7036 FixInfo.cpp $Revision: 1.7 $";
const char* const kRevisionHeader = "%Z% QN-P-0001-02 QN-P-0001-02-7036 FixInfo.h $Revision: 1.1 $";

// Ties the search limit to the size of the matches array, so FindIdent is never asked for more
// than the array holds.
constexpr int kMaxMatches = CChooseNavAidPage::kCandidates;
// Lies outside the latitude range of -90 to 90, so it cannot be confused with a real abeam point.
constexpr double kNoPoint = -99.0;
constexpr double kRadialLength = 100000.0;  // m drawn along a radial
constexpr int kAirportSymbol = 8;
// Link slot of the abeam point in the fix symbol. The radials use slots 1 to 3, so the four points
// do not overwrite one another.
constexpr int kAbeamLink = 0;
constexpr int kIdentShown = 9;  // characters of the fix ident on a radial
constexpr double kHighestAltitude = 100000.0;  // m

const char kFrame[12][kMcduTextSize] = {
    " REF FIX                ", "                        ", "                        ", "                        ",
    "                        ", "                        ", "                        ", "                        ",
    "                        ", "                        ", "                        ", "                        ",
};

void PutFloat(unsigned char* payload, std::size_t offset, double value)
{
    WriteAt<float>(payload, offset, static_cast<float>(value));
}

// The first three characters of the fix ident, for the names of the points.
void ShortIdent(char (&out)[4], const char* ident)
{
    SafeStrCopy(out, ident, sizeof out);
}

}  // namespace

CFixInfoPage::CFixInfoPage() : CPlanPage(kRevisionSource, kRevisionHeader)
{
    for (auto& row : lskKind)
        row[0] = row[1] = kEntryNone;
    ResetPageState();
}

CFixInfoPage::~CFixInfoPage() = default;

// Clears just the page's own marks and picker state. The fix records and display symbols in
// fmcBlock stay as they are, so a stored fix is still there after a reset.
void CFixInfoPage::ResetPageState()
{
    currentPage = 0;
    std::memset(abeamReported, 0, sizeof abeamReported);
    std::memset(abeamInserted, 0, sizeof abeamInserted);
    std::memset(radialReported, 0, sizeof radialReported);
    std::memset(radialInserted, 0, sizeof radialInserted);
    std::memset(radialEntered, 0, sizeof radialEntered);
    choicePending = 0;
    for (auto& m : matches)
        m = -1;
    selection = CChooseNavAidPage::kNoChoice;
    pendingIdent[0] = 0;
    keyReleased = 1;
}

void CFixInfoPage::Reset()
{
    ResetPageState();
}

void CFixInfoPage::InitialisePage()
{
    ResetPageState();
    initialised = 1;
    chooseNavAid.Initialise(sharedMemory, side, fmcBlock, navAidManager);
}

// Takes search answers without drawing anything; the next ShowPageData shows the result.
void CFixInfoPage::UpdateData()
{
    CheckResults();
}

// Returns a copy, so changes to it are lost unless Store follows. It follows currentPage: load and
// store must happen without a page change between them.
FixInfoFields CFixInfoPage::Fields() const
{
    return LoadFixInfo(fmcBlock->fixInfoRecords[currentPage]);
}

// Writes the whole record, not single fields. A copy loaded before another method stored its
// changes would put the old values back.
void CFixInfoPage::Store(const FixInfoFields& fields)
{
    StoreFixInfo(fmcBlock->fixInfoRecords[currentPage], fields);
}

// The index is not checked. Callers use 1 + page for the fix symbol and DisplayRecordIndex for
// radials, which gives 5 to 7 on the first page and 9 to 11 on the second.
unsigned char* CFixInfoPage::DisplayRecord(int index)
{
    return fmcBlock->symbolRecords[index];
}

int CFixInfoPage::Update(int key, const char* scratchpadText, int id)
{
    if (fmcBlock == nullptr || sharedMemory == nullptr || route == nullptr)
        return id;
    if (initialised == 0) {
        InitialisePage();
        chooseNavAid.Initialise(sharedMemory, side, fmcBlock, navAidManager);
    }
    // Coming from another page starts again at 1/2; staying on the page keeps the chosen half.
    if (GetPreviousPage() != id)
        currentPage = 0;

    // While the picker is open it gets the key and the normal page is skipped, including the
    // update of keyReleased. The key that opened the picker left that flag at 0, so the key that
    // makes the pick cannot also act on the page until a frame without a key has passed.
    if (choicePending != 0 && selection == CChooseNavAidPage::kNoChoice) {
        const int picked = chooseNavAid.Select(key, navAidManager, matches);
        // Every database index is a pick; a return leaves the fix as it was.
        if (picked >= 0) {
            choicePending = 0;
            SetRefFix(picked);
            ShowRefCircle();
        } else if (picked == CChooseNavAidPage::kReturned) {
            choicePending = 0;
        }
        return id;
    }

    // Not reached while the picker is open, so the position was last passed in the frame that
    // opened it.
    chooseNavAid.SetReference(fmcBlock->fmsInputs.presentLatitude, fmcBlock->fmsInputs.presentLongitude);
    McduTitleRecord title{};
    SafeStrCopy(title.text, currentPage == 0 ? "FIX INFO     1/2" : "FIX INFO     2/2", kMcduTextSize);
    title.colour = kMcduTitlePrompt;
    SendText(title);
    SendText(currentPage == 0 ? 1 : 0, kMcduTitlePrompt);
    SendTwelveLines(kFrame, kMcduTitlePrompt);
    // Drawing comes before the key switch because it also refreshes and stores the predictions,
    // which the insert handlers then read back.
    ShowPageData();
    // Runs after the drawing, so the star of a radial answered here appears in the next frame.
    CheckResults();
    // Must come before the switch: the handlers read the scratchpad member, not the argument.
    SetScratchPad(scratchpadText);

    if (keyReleased != 0) {
        switch (key) {
        case 1: DoRefFixEntry(); break;
        case 2:
        case 3:
        // Keys 2 to 4 become radial numbers 0 to 2.
        case 4: DoRadialEntry(key - 2); break;
        case 5: InsertAbeamPoint(); break;
        case 15: currentPage = 0; break;
        case 16: currentPage = 1; break;
        default: break;
        }
    }
    // A key held over several frames acts once; the next action needs a frame with key 0 first.
    keyReleased = key == 0 ? 1 : 0;
    return id;
}

// ---- REF FIX ----

void CFixInfoPage::DoRefFixEntry()
{
    if (IsScratchPadEmpty())
        return;
    if (IsClearEntry(scratchpad.text)) {
        ClearRefFix();
        return;
    }
    AirportRecord airport{};
    CAirportManager* airports = airportManager != nullptr ? airportManager : &ownAirportManager;
    if (airports->FindAirport(scratchpad.text, &airport)) {
        FixInfoFields fields = Fields();
        fields.latitude = airport.latitude;
        fields.longitude = airport.longitude;
        SafeStrCopy(fields.ident, scratchpad.text, sizeof fields.ident);
        fields.fixIndex = kAirportIndex;
        // Stored before SetRefFix because that method loads its own copy and would otherwise
        // request the abeam point from the old position.
        Store(fields);
        SetRefFix(kAirportIndex);
        ShowRefCircle();
        return;
    }
    for (auto& m : matches)
        m = -1;
    const bool found = navAidManager != nullptr && navAidManager->FindIdent(scratchpad.text, matches, kMaxMatches);
    int count = 0;
    for (const std::int32_t m : matches)
        count += m >= 0 ? 1 : 0;
    if (!found || count == 0) {
        NotInDataBase(scratchpad.text);
        return;
    }
    // Kept aside rather than written to the record, so leaving the picker without a pick keeps the
    // old fix and its ident.
    SafeStrCopy(pendingIdent, scratchpad.text, sizeof pendingIdent);
    if (count == 1) {
        SetRefFix(matches[0]);
        ShowRefCircle();
        return;
    }
    choicePending = 1;
    selection = CChooseNavAidPage::kNoChoice;
}

void CFixInfoPage::ClearRefFix()
{
    selection = CChooseNavAidPage::kNoChoice;
    keyReleased = 1;
    choicePending = 0;
    abeamReported[currentPage] = 0;
    abeamInserted[currentPage] = 0;
    for (int n = 0; n < kRadials; ++n) {
        radialReported[currentPage][n] = 0;
        radialInserted[currentPage][n] = 0;
        radialEntered[currentPage][n] = 0;
        DisplayRecord(DisplayRecordIndex(currentPage, n))[NdExtraRecord::kPayload + ExtraLinePayload::kShown] = 0;
    }
    FixInfoFields fields = Fields();
    fields.valid = 0;
    std::memset(fields.ident, 0, sizeof fields.ident);
    Store(fields);
}

// Makes the fix valid and starts a new abeam search; the earlier abeam point counts as not
// inserted, so the new one can be offered.
void CFixInfoPage::SetRefFix(int index)
{
    FixInfoFields fields = Fields();
    // A database fix takes the ident typed for it; an airport has stored its own.
    if (index != kAirportIndex && pendingIdent[0] != 0)
        SafeStrCopy(fields.ident, pendingIdent, sizeof fields.ident);
    // Cleared for airports too, since an ident may be left over from a picker that was closed
    // without a pick.
    pendingIdent[0] = 0;
    fields.fixIndex = index;
    fields.valid = 1;
    abeamInserted[currentPage] = 0;
    RequestAbeam(fields);
    Store(fields);
}

// Works on the caller's copy, so the request takes effect when the caller stores it. The old point
// is invalidated first, then the state is set.
void CFixInfoPage::RequestAbeam(FixInfoFields& fields)
{
    fields.abeamPoint.latitude = kNoPoint;
    // An airport index is -1000, and its position is already in the fields. Other indexes are
    // looked up for their position, and a failed lookup cancels the request.
    if (fields.fixIndex < kAirportIndex + 1) {
        fields.abeamState = kFixInfoRequested;
        return;
    }
    NavAidRecord record{};
    if (navAidManager != nullptr && navAidManager->GetByIndex(fields.fixIndex, &record)) {
        fields.latitude = record.latitude;
        fields.longitude = record.longitude;
        fields.abeamState = kFixInfoRequested;
    } else {
        fields.abeamState = kFixInfoCancelled;
    }
}

void CFixInfoPage::ShowRefCircle()
{
    unsigned char* record = DisplayRecord(1 + currentPage);
    // Wiping the record also drops the previous fix's label and links and leaves the shown flag at
    // 0 until InsertPoint fills the symbol.
    std::memset(record, 0, NdExtraRecord::kSize);
    record[NdExtraRecord::kKind] = static_cast<unsigned char>(1 + currentPage);
}

// ---- radials ----

void CFixInfoPage::DoRadialEntry(int n)
{
    FixInfoFields fields = Fields();
    if (IsClearEntry(scratchpad.text)) {
        ClearRadial(n);
        return;
    }
    if (IsScratchPadEmpty()) {
        if (fields.radials[n].found != 0)
            InsertRadialIntersection(n);
        return;
    }
    if (!IsAllDigits(scratchpad.text) || std::strlen(scratchpad.text) > 4)
        return;
    const int radial = std::atoi(scratchpad.text);
    if (radial < 1 || radial > 360)
        return;
    // Set before RequestRadial, which copies this value into the display line. Dropping the
    // inserted and reported marks lets the new intersection be offered afresh.
    fields.enteredRadials[n] = radial;
    radialEntered[currentPage][n] = 1;
    radialInserted[currentPage][n] = 0;
    radialReported[currentPage][n] = 0;
    RequestRadial(fields, n, radial);
    Store(fields);
}

void CFixInfoPage::ClearRadial(int n)
{
    radialInserted[currentPage][n] = 0;
    radialReported[currentPage][n] = 0;
    radialEntered[currentPage][n] = 0;
    DisplayRecord(DisplayRecordIndex(currentPage, n))[NdExtraRecord::kPayload + ExtraLinePayload::kShown] = 0;
}

void CFixInfoPage::RequestRadial(FixInfoFields& fields, int n, int radial)
{
    int entered = radial;
    if (!GetRadial(scratchpad.text, entered))
        return;
    // The entered radial is converted at the fix's own position, and both the search value and the
    // drawn line use the true bearing.
    const double trueRadial = terrain.ToTrueBearing(entered, fields.latitude, fields.longitude);
    // The whole-degree copy drops the fraction, so 93.7 becomes 93; it supplies the digits of the
    // inserted point's name.
    fields.trueRadials[n] = static_cast<std::int32_t>(trueRadial);
    fields.radials[n].trueRadial = trueRadial;
    fields.radialStates[n] = kFixInfoRequested;

    unsigned char* payload = DisplayRecord(DisplayRecordIndex(currentPage, n)) + NdExtraRecord::kPayload;
    std::memset(payload, 0, ExtraLinePayload::kSize);
    payload[ExtraLinePayload::kShown] = 1;
    WriteAt<std::int32_t>(payload, ExtraLinePayload::kRadial, fields.enteredRadials[n]);
    PutFloat(payload, ExtraLinePayload::kFirstLongitude, fields.longitude);
    PutFloat(payload, ExtraLinePayload::kFirstLatitude, fields.latitude);
    char label[kIdentShown + 1];
    SafeStrCopy(label, fields.ident, sizeof label);
    // Copies no terminator; the payload was zeroed above, so the bytes after the label are already
    // 0.
    std::memcpy(payload + ExtraLinePayload::kLabel, label, std::strlen(label));
    // Longitude comes first in this initialiser; swapping the two would compile and draw the line
    // elsewhere.
    const GeoPosition fix{fields.longitude, fields.latitude};
    GeoPosition end{};
    PositionFromBearingDistance(&fix, trueRadial, kRadialLength, &end);
    PutFloat(payload, ExtraLinePayload::kSecondLongitude, end.longitude);
    PutFloat(payload, ExtraLinePayload::kSecondLatitude, end.latitude);
}

// ---- insertions ----

bool CFixInfoPage::InsertPoint(FixInfoFields& fields, FixInfoPrediction& prediction, const FixInfoPoint& at,
                               const char* name, int link)
{
    // The leg start decides where the point goes: it takes the slot right after that waypoint. If
    // the waypoint can no longer be acquired, nothing is changed.
    CWayPoint* previous = route->AcquireWayPoint(prediction.legStartId);
    if (previous == nullptr)
        return false;
    NamedPositionRecord record{};
    SafeStrCopy(record.ident, name, sizeof record.ident);
    record.latitude = at.latitude;
    record.longitude = at.longitude;
    record.speed = previous->GetPredSpeed();
    record.altitude = prediction.altitude;
    const int id = route->InsertComputedWayPoint(previous->GetSlotId() + 1, record);
    // A refused insertion leaves the point offered.
    if (id <= 0)
        return false;
    // From now on PredictPoint can read the time, distance and altitude from the inserted waypoint
    // itself.
    prediction.insertedId = id;

    unsigned char* circle = DisplayRecord(1 + currentPage);
    unsigned char* payload = circle + NdExtraRecord::kPayload;
    circle[NdExtraRecord::kKind] = static_cast<unsigned char>(1 + currentPage);
    payload[ExtraSymbolPayload::kShown] = 1;
    PutFloat(payload, ExtraSymbolPayload::kLongitude, fields.longitude);
    PutFloat(payload, ExtraSymbolPayload::kLatitude, fields.latitude);
    // An airport has no navaid index to look up, so its symbol is fixed; without a navaid manager
    // the type is 0.
    const int type = fields.fixIndex == kAirportIndex ? kAirportSymbol
                     : navAidManager != nullptr       ? navAidManager->GetType(fields.fixIndex)
                                                      : 0;
    payload[ExtraSymbolPayload::kSymbolKind] = static_cast<unsigned char>(type);
    char label[ExtraSymbolPayload::kLabelSize];
    SafeStrCopy(label, fields.ident, sizeof label);
    std::memset(payload + ExtraSymbolPayload::kLabel, 0, ExtraSymbolPayload::kLabelSize);
    std::memcpy(payload + ExtraSymbolPayload::kLabel, label, std::strlen(label));
    // Links are 16-bit values two bytes apart, so the abeam point uses offset 0 and the third
    // radial offset 6. The other links stay untouched.
    WriteAt<std::uint16_t>(payload, ExtraSymbolPayload::kLinks + 2 * link, static_cast<std::uint16_t>(id));
    return true;
}

void CFixInfoPage::InsertRadialIntersection(int n)
{
    FixInfoFields fields = Fields();
    if (fields.radials[n].found == 0 || radialInserted[currentPage][n] != 0)
        return;
    char shortIdent[4];
    ShortIdent(shortIdent, fields.ident);
    char name[kMcduTextSize];
    // An ident starting ABC with true radial 47 gives ABC047. The digits are the true radial,
    // which can differ from the entered one shown on the page.
    SafeFormat(name, sizeof name, "%s%03d", shortIdent, fields.trueRadials[n]);
    if (!InsertPoint(fields, fields.radials[n], fields.intersections[n], name, 1 + n))
        return;
    radialInserted[currentPage][n] = 1;
    Store(fields);
}

void CFixInfoPage::InsertAbeamPoint()
{
    FixInfoFields fields = Fields();
    if (fields.abeam.found == 0 || abeamInserted[currentPage] != 0)
        return;
    char shortIdent[4];
    ShortIdent(shortIdent, fields.ident);
    char name[kMcduTextSize];
    SafeFormat(name, sizeof name, "AB%s", shortIdent);
    if (!InsertPoint(fields, fields.abeam, fields.abeamPoint, name, kAbeamLink))
        return;
    abeamInserted[currentPage] = 1;
    Store(fields);
}

// ---- answers and predictions ----

void CFixInfoPage::CheckResults()
{
    if (fmcBlock == nullptr)
        return;
    FixInfoFields fields = Fields();
    const FixInfoFields before = fields;
    // Each answer is consumed once. Putting the state back to cancelled keeps a failure from
    // sending its message again on the next call.
    auto take = [this](std::int32_t& state, std::uint8_t& reported) {
        if (state == kFixInfoFound) {
            reported = 1;
            state = kFixInfoCancelled;
        } else if (state == kFixInfoFailed) {
            ShowMessage("NO INTERSECTION FOUND");
            reported = 0;
            state = kFixInfoCancelled;
        }
    };
    take(fields.abeamState, abeamReported[currentPage]);
    for (int n = 0; n < kRadials; ++n)
        take(fields.radialStates[n], radialReported[currentPage][n]);
    if (std::memcmp(&before, &fields, sizeof fields) != 0)
        Store(fields);
}

// The found flag is worked out anew on each call, so a point can lose and regain its values as the
// plan changes.
void CFixInfoPage::PredictPoint(FixInfoPrediction& prediction, bool inserted)
{
    CWayPoint* w = route->AcquireWayPoint(inserted ? prediction.insertedId : prediction.legStartId);
    if (w == nullptr || w->GetPredSpeed() < 1.0) {
        prediction.found = 0;
        return;
    }
    if (inserted) {
        prediction.utc = w->GetEta();
        prediction.distanceToGo = w->GetPlanDistance();
        prediction.altitude = w->GetEstAlt();
        prediction.found = 1;
        return;
    }
    // Written as a negated comparison so that a distance that is not a number is also rejected.
    if (!(prediction.legDistance >= 1.0)) {
        prediction.found = 0;
        return;
    }
    // Extrapolates from the leg start: 10100 m at 200 m/s gives 50 whole seconds, and with -5 m/s
    // vertical speed from 3000 m the altitude is 2750 m before limiting.
    const double seconds = std::trunc(prediction.legDistance / w->GetPredSpeed());
    const double altitude = seconds * w->GetPredVerticalSpeed() + w->GetEstAlt();
    prediction.phase = w->GetPhase();
    // In descent the target altitude is the floor; in other phases it is the ceiling, so the
    // estimate does not run past the level the leg aims for.
    if (prediction.phase == POF_DESCENT)
        prediction.altitude = Limit(w->GetTgtAlt(), altitude, kHighestAltitude);
    else
        prediction.altitude = Limit(0.0, altitude, w->GetTgtAlt());
    prediction.utc = SaturateToInt(seconds + w->GetEta());
    prediction.distanceToGo = w->GetPlanDistance() + prediction.legDistance;
    prediction.found = 1;
}

void CFixInfoPage::ShowPrediction(const FixInfoPrediction& prediction, int row, double transition)
{
    const bool found = prediction.found != 0;
    char text[kMcduTextSize];
    SafeStrCopy(text, found ? FormatTimeHhmm(prediction.utc) : "----", sizeof text);
    SendText(MakeMcduText(text, row, 9, kMcduComputedData, false));
    if (found)
        SafeFormat(text, sizeof text, "%4d", SaturateToInt(std::trunc(prediction.distanceToGo * kMetresToNm)));
    else
        SafeStrCopy(text, "----", sizeof text);
    SendText(MakeMcduText(text, row, 14, kMcduComputedData, false));
    if (!found) {
        SafeStrCopy(text, "----", sizeof text);
    } else {
        const double feet = prediction.altitude * kFeetPerMetre;
        // Compared before the conversion to feet, so the transition value must be in the same unit
        // as the altitude. Above it, 3048 m is about 10000 ft and shows as FL100.
        if (prediction.altitude > transition)
            SafeFormat(text, sizeof text, "FL%03d", SaturateToInt((feet + 0.5) / 100.0));
        else
            SafeFormat(text, sizeof text, "% 5d", SaturateToInt(feet + 0.5));
    }
    SendText(MakeMcduText(text, row, 19, kMcduComputedData, false));
}

void CFixInfoPage::ShowPageData()
{
    if (fmcBlock == nullptr || route == nullptr)
        return;
    FixInfoFields fields = Fields();
    char ident[kMcduTextSize];
    SafeStrCopy(ident, fields.valid != 0 && fields.ident[0] != 0 ? fields.ident : "@@@@@@@", sizeof ident);
    SendText(MakeMcduText(ident, 0, 0, kMcduComputedData, true));
    if (fields.valid == 0)
        return;

    SendText(MakeMcduText(" RADIAL   UTC  DTG  ALT", 1, 0, kMcduTitlePrompt, false, true));
    const int page = currentPage;
    PredictPoint(fields.abeam, abeamInserted[page] != 0);
    const int abeamPhase = fields.abeam.phase;
    // The phase at the abeam point picks the transition altitude for the radial rows as well. An
    // inserted point keeps the phase last predicted, since PredictPoint does not update it then.
    const double transition = abeamPhase == POF_DESCENT || abeamPhase == POF_APPROACH
                                  ? fmcBlock->destinationTransitionAltitude
                                  : fmcBlock->originTransitionAltitude;
    SendText(MakeMcduText("ABEAM", 4, 1, kMcduTitlePrompt, true, true));
    SendText(MakeMcduText("090", 4, 1, kMcduComputedData, true));
    if (fields.abeam.found != 0 && abeamInserted[page] == 0)
        SendText(MakeMcduText("*", 4, 0, kMcduEntry, true));
    ShowPrediction(fields.abeam, 4, transition);

    for (int n = 0; n < kRadials; ++n) {
        PredictPoint(fields.radials[n], radialInserted[page][n] != 0);
        const int row = 1 + n;
        const bool shownRecord =
            DisplayRecord(DisplayRecordIndex(page, n))[NdExtraRecord::kPayload + ExtraLinePayload::kShown] != 0;
        // Rows open one after another: entering the first radial brings up the empty field for the
        // second. A line still on the display keeps its row visible as well.
        const bool shown = n == 0 || radialEntered[page][n - 1] != 0 || shownRecord;
        if (shown) {
            char text[kMcduTextSize];
            if (radialEntered[page][n] != 0) {
                SafeFormat(text, sizeof text, "%3d", fields.enteredRadials[n]);
                SendText(MakeMcduText(text, row, 1, kMcduEntry, true));
                if (radialReported[page][n] != 0 && radialInserted[page][n] == 0)
                    SendText(MakeMcduText("*", row, 0, kMcduEntry, true));
            } else {
                SendText(MakeMcduText("[  ]", row, 1, kMcduEntry, true));
            }
        }
        if (n == 0 || fields.radials[n - 1].found != 0)
            ShowPrediction(fields.radials[n], row, transition);
    }
    // Keeps the new predictions in the record; InsertPoint takes its altitude from there.
    Store(fields);
}

/*
 * Tunes two VORs, two ADFs and one ILS from scratchpad entries and draws what is tuned. Update
 * draws first and handles the key last, so an entry written into the records of fmcBlock shows in
 * the next frame. A VOR or ADF ident goes through FindStation; when several stations match, the
 * chooser takes over the frames until it gives a result, which Update then hands to SetVor or
 * SetAdf. ILS entries split in EnterIls by their form and, unless refused, end in CheckIlsTuning.
 * The raw frequency in shared memory has to change together with the ILS record, so the tuning
 * methods call SendManualIlsFrequency as they write it.
 */
#include "fmgs/mcdu/pages/RadNav.h"

#include "foundation/BlockAccess.h"
#include "foundation/GeoFunctions.h"
#include "foundation/TextFunctions.h"
#include "navdb/WayPointManager.h"
#include "shm/FmgcLayout.h"

#include <cmath>
#include <cstring>

namespace {

const char* const kRevisionSource = "%Z% QN-P-0001-02 QN-P-0001-02-7036 RadNav.cpp $Revision: 1.8 $";
const char* const kRevisionHeader = "%Z% QN-P-0001-02 QN-P-0001-02-7036 RadNavPage.h $Revision: 1.1 $";

constexpr int kMaxRunways = 20;
constexpr int kMaxNearRunways = 100;
// A result of the offset-ILS search counts as found only from this value up.
constexpr int kFirstOffsetIlsId = 100000;
constexpr double kLowestIls = 100.0;   // MHz
constexpr double kHighestIls = 114.0;  // MHz
// Frequencies are doubles, so they are compared by distance: 110.30 and 110.305 count as one
// frequency, 110.30 and 110.35 do not.
constexpr double kSameFrequency = 0.01;
// Lies outside 1 to 360, so the screen shows empty brackets for it.
constexpr std::uint16_t kNoCourse = 400;
constexpr int kMessageSize = 24;  // the scratchpad shows at most 23 characters

// Choice kinds: which record a DUPLICATE NAMES pick tunes.
constexpr int kChoiceVor1 = 0;
constexpr int kChoiceVor2 = 1;
constexpr int kChoiceAdf1 = 4;
constexpr int kChoiceAdf2 = 5;

// The tuning fields are not declared as entries here, because HandleKey reads the scratchpad and
// writes the tuning records itself.
const std::int32_t kEntryKinds[6][2] = {
    {kEntryNone, kEntryNone}, {kEntryNone, kEntryNone}, {kEntryNone, kEntryNone},
    {kEntryNone, kEntryNone}, {kEntryNone, kEntryNone}, {kEntryNone, kEntryPageLink},
};

const char kFrame[12][kMcduTextSize] = {
    "VOR1/FREQ      FREQ/VOR2", "                        ", "CRS                  CRS", "                        ",
    "ILS FREQ                ", "                        ", "CRS                     ", "                        ",
    "ADF1/FREQ      FREQ/ADF2", "                        ", "                        ", "                        ",
};

// Phases whose ILS reference is the origin; 3..7 take the destination.
bool UsesOrigin(int phase)
{
    return phase == 0 || phase == 1 || phase == 2 || phase == 8;
}
bool UsesDestination(int phase)
{
    // A phase outside 0 to 8 passes neither test and leaves EnterIls without an airport or a
    // reference runway.
    return phase >= 3 && phase <= 7;
}

// A runway-record text field, terminated.
template <std::size_t N>
void CopyField(char (&out)[N + 1], const char (&field)[N])
{
    // All N bytes are taken, because a field filled to its last byte has no terminator of its own;
    // the extra byte of out holds it.
    std::memcpy(out, field, N);
    out[N] = 0;
}

}  // namespace

CRadNavPage::CRadNavPage() : CMcduBasePage(kRevisionSource, kRevisionHeader)
{
    std::memcpy(lskKind, kEntryKinds, sizeof lskKind);
    // An empty slot is -1, since 0 counts as a station index in FindStation.
    for (auto& c : candidates)
        c = -1;
}

CRadNavPage::~CRadNavPage() = default;

int CRadNavPage::Update(int key, const char* scratchpadText, int id)
{
    if (fmcBlock == nullptr || sharedMemory == nullptr)
        return id;
    // The chooser needs the shared memory, the block and the navaid manager, so it is set up on
    // the first frame that has memory and block, not in the constructor.
    if (firstUpdateDone == 0) {
        chooseNavAid.Initialise(sharedMemory, side, fmcBlock, navAidManager);
        firstUpdateDone = 1;
    }
    // While the choice has no result the chooser gets the key and nothing of this page is drawn. A
    // result from Select is applied one frame later, by the block below.
    if (choicePending != 0 && chosenIndex == CChooseNavAidPage::kNoChoice) {
        chosenIndex = chooseNavAid.Select(key, navAidManager, candidates);
        return id;
    }
    if (choicePending != 0) {
        // A return names no station: the tuning stays as it was.
        if (chosenIndex >= 0) {
            switch (choiceKind) {
            case kChoiceVor1: SetVor(0, chosenIndex); break;
            case kChoiceVor2: SetVor(1, chosenIndex); break;
            case kChoiceAdf1: SetAdf(0, chosenIndex); break;
            case kChoiceAdf2: SetAdf(1, chosenIndex); break;
            default: break;
            }
        }
        // Both are reset together: a pick left in chosenIndex would be applied to the next
        // duplicate ident without asking the chooser.
        choicePending = 0;
        chosenIndex = CChooseNavAidPage::kNoChoice;
    }
    const FmsInputRecord& in = fmcBlock->fmsInputs;
    // Refreshed before a key can open a choice. Once the chooser is open, the early return above
    // skips this line and the reference position stays fixed.
    chooseNavAid.SetReference(in.presentLatitude, in.presentLongitude);

    McduTitleRecord title{};
    SafeStrCopy(title.text, "RADIO NAV", kMcduTextSize);
    title.colour = kMcduTitlePrompt;
    SendText(title);
    SendTwelveLines(kFrame, kMcduTitlePrompt);
    ShowPageData();

    // HandleKey reads the entry from the scratchpad member, so this has to come before it.
    SetScratchPad(scratchpadText);
    // A held key acts once. The latch is also still closed when a choice ends, so the key that
    // made the pick is not taken as an entry on this page until it has been released.
    if (keyReleased != 0)
        choicePending = HandleKey(key) ? 1 : 0;
    keyReleased = key == 0 ? 1 : 0;
    return id;
}

void CRadNavPage::UpdateData() {}

// ---- keys ----

bool CRadNavPage::HandleKey(int key)
{
    // Each field takes its value from the scratchpad, so a key pressed with an empty one changes
    // nothing. The method returns true only when several stations match and a choice must open.
    if (IsScratchPadEmpty())
        return false;
    RoutePageInterface& f = *fmcBlock;
    switch (key) {
    case 1:
    case 7: {
        // Keys 1 to 5 are the left fields and 7 to 11 the right ones; the side becomes index 0 or
        // 1 of the tuning records.
        const int s = key == 1 ? 0 : 1;
        if (FindStation(kVor, s)) {
            choiceKind = s == 0 ? kChoiceVor1 : kChoiceVor2;
            return true;
        }
        // Reached for one match, for none and after a clear. candidates[0] holds the match or -1,
        // and SetVor changes the record only if that index can be read.
        SetVor(s, candidates[0]);
        return false;
    }
    case 2: EnterCourse(f.vorEntries[0].course); return false;
    case 8: EnterCourse(f.vorEntries[1].course); return false;
    case 3: EnterIls(scratchpad.text); return false;
    case 4: EnterCourse(f.ilsRecord.course); return false;
    case 5:
    case 11: {
        const int s = key == 5 ? 0 : 1;
        if (FindStation(kNdb, s)) {
            choiceKind = s == 0 ? kChoiceAdf1 : kChoiceAdf2;
            return true;
        }
        SetAdf(s, candidates[0]);
        return false;
    }
    default: return false;
    }
}

void CRadNavPage::EnterCourse(std::uint16_t& course)
{
    int value = 0;
    // An entry outside 1 to 359, such as 0 or 360, leaves the course as it was and gives no
    // message.
    if (ReadInteger(scratchpad.text, value) && value >= 1 && value <= 359)
        course = static_cast<std::uint16_t>(value);
}

// Returns true only for more than one station of the wanted type. If two VORs and one NDB share an
// ident, a VOR entry leaves two candidates and opens the choice, while an ADF entry leaves one and
// tunes it directly. With a false return the caller reads the outcome from candidates[0].
bool CRadNavPage::FindStation(int type, int stationSide)
{
    RoutePageInterface& f = *fmcBlock;
    if (IsClearEntry(scratchpad.text)) {
        if (type == kVor) {
            f.vorEntries[stationSide].tuned = 0;
            // Clearing this also lets TakeAutoTunedStation tune the side again.
            f.vorEntries[stationSide].manual = 0;
            f.vorEntries[stationSide].course = kNoCourse;
        } else {
            f.adfEntries[stationSide].tuned = 0;
            f.adfEntries[stationSide].manual = 0;
        }
        // The caller still passes candidates[0] on after a clear, so a station left from an
        // earlier search would be tuned again at once.
        candidates[0] = -1;
        return false;
    }
    if (!CheckWaypointIdent(scratchpad)) {
        candidates[0] = -1;
        return false;
    }
    std::int32_t found[CChooseNavAidPage::kCandidates];
    navAidManager->CountIdent(scratchpad.text, found, CChooseNavAidPage::kCandidates);
    int count = 0;
    // The whole list is emptied, not just the first slot, because Select is given all of it and
    // would otherwise see stations of an earlier ident.
    for (auto& c : candidates)
        c = -1;
    for (const std::int32_t index : found) {
        NavAidRecord record{};
        if (index >= 0 && navAidManager->GetByIndex(index, &record) && record.type == type)
            candidates[count++] = index;
    }
    return count > 1;
}

// A failed read returns before the first write, so ident, frequency and index stay those of one
// station. The course is left alone; on this page only EnterCourse and a clear change it.
void CRadNavPage::SetVor(int stationSide, int index)
{
    NavAidRecord record{};
    if (navAidManager == nullptr || !navAidManager->GetByIndex(index, &record))
        return;
    fmgs::RadioTuningRecord& vor = fmcBlock->vorEntries[stationSide];
    SafeStrCopy(vor.ident, record.ident, sizeof vor.ident);
    // The database value is in hundredths: 11630 becomes 116.30.
    vor.frequency = record.frequency / 100.0;
    vor.tuned = 1;
    // Marks the crew's own selection, which TakeAutoTunedStation will not replace and the screen
    // shows in the large font.
    vor.manual = 1;
    vor.navaidIndex = index;
}

// Works as SetVor does, on the ADF record of the side.
void CRadNavPage::SetAdf(int stationSide, int index)
{
    NavAidRecord record{};
    if (navAidManager == nullptr || !navAidManager->GetByIndex(index, &record))
        return;
    fmgs::RadioTuningRecord& adf = fmcBlock->adfEntries[stationSide];
    SafeStrCopy(adf.ident, record.ident, sizeof adf.ident);
    adf.frequency = record.frequency / 100.0;
    adf.tuned = 1;
    adf.manual = 1;
    adf.navaidIndex = index;
}

// ---- ILS ----

void CRadNavPage::EnterIls(const char* entry)
{
    RoutePageInterface& f = *fmcBlock;
    fmgs::IlsTuningRecord& ils = f.ilsRecord;

    const int phase = f.fmsInputs.phaseOfFlight;
    // Stays empty, with a reference runway of -1, when the phase points to neither origin nor
    // destination.
    char airport[sizeof f.fromIdent + 1] = {};
    int referenceRunway = -1;
    if (UsesOrigin(phase)) {
        CopyField<sizeof f.fromIdent>(airport, f.fromIdent);
        referenceRunway = f.departureRunwayIndex;
    } else if (UsesDestination(phase)) {
        CopyField<sizeof f.toIdent>(airport, f.toIdent);
        referenceRunway = f.arrivalRunwayIndex;
    }

    if (IsClearEntry(entry) && ils.set != 0) {
        ils.set = 0;
        ils.manual = 0;
        ils.frequency = 0.0;
        ils.course = kNoCourse;
        ils.navaidIndex = -1;
        ils.ident[0] = 0;
        // The raw frequency must go with the record, or the host would keep a frequency the page
        // no longer shows.
        SendManualIlsFrequency(0.0);
        return;
    }

    IlsResult result = IlsResult::Rejected;
    // The slash tells the forms apart: an ident before it and a frequency after it must agree, and
    // "/110.30" tunes by frequency alone. "110.30" without the slash is read as an ident and
    // refused for having more than four characters. A slash with nothing on either side stays
    // Rejected.
    if (HasOneSlash(entry)) {
        char ident[kMcduTextSize] = {};
        char frequency[kMcduTextSize] = {};
        ReadTwoFields(entry, ident, sizeof ident, frequency, sizeof frequency);
        if (ident[0] != 0)
            result = TuneIlsByIdentAndFrequency(ident, frequency);
        else if (frequency[0] != 0)
            result = TuneIlsByFrequency(frequency);
    } else {
        result = TuneIlsByIdent(entry, airport);
    }
    // Rejected stands for a malformed entry only. An ident that is unknown or out of range returns
    // Done, having given its own message.
    if (result == IlsResult::Rejected) {
        AddMessage("FORMAT ERROR", 0);
        return;
    }
    CheckIlsTuning(UsesDestination(phase), referenceRunway);
}

void CRadNavPage::CheckIlsTuning(bool destination, int referenceRunway)
{
    const RoutePageInterface& f = *fmcBlock;
    const fmgs::IlsTuningRecord& ils = f.ilsRecord;
    if (destination && tunedByIdent != 0 && f.approachKind == 3)
        AddMessage("CHECK APPR GUIDANCE", 0);
    // Runway references below 1 mean that none is set; ClearTuning writes -1.
    if (referenceRunway < 1)
        return;
    // A raw frequency has no runway index, so it is compared by value: 110.30 against a runway ILS
    // of 110.30 passes, 110.50 gives the message. A tuned database ILS is compared by index
    // instead, so another runway on the same frequency still gives it.
    if (ils.navaidIndex == -1) {
        const double expected = runwayManager != nullptr ? runwayManager->GetIlsFrequency(referenceRunway) : 0.0;
        if (ils.manual != 0 && std::fabs(ils.frequency - expected) > kSameFrequency)
            AddMessage("RWY-ILS MISMATCH", 1);
    } else if (ils.navaidIndex != referenceRunway) {
        AddMessage("RWY-ILS MISMATCH", 1);
    }
}

// Takes the first listed runway that lies at the reference airport, at whatever distance, or whose
// ILS is in range of the aircraft. The offset table is asked only when the database knows the
// ident but no listed runway fits. Until one of them succeeds the ILS record is not touched.
CRadNavPage::IlsResult CRadNavPage::TuneIlsByIdent(const char* ident, const char* airport)
{
    tunedByIdent = 0;
    if (std::strlen(ident) > 4)
        return IlsResult::Rejected;
    char message[kMessageSize];
    std::int32_t list[kMaxRunways];
    const int listed = runwayManager != nullptr ? runwayManager->FindByIlsIdent(ident, list, kMaxRunways) : 0;
    if (listed < 1) {
        SafeFormat(message, sizeof message, "%s NOT IN DBASE", ident);
        ShowMessage(message);
        return IlsResult::Done;
    }
    const FmsInputRecord& in = fmcBlock->fmsInputs;
    // GeoPosition is filled longitude first, while SetReference and the offset search take
    // latitude first.
    const GeoPosition aircraft{in.presentLongitude, in.presentLatitude};
    RunwayRecord runway{};
    int index = -1;
    for (int i = 0; i < listed && index < 0; ++i) {
        RunwayRecord candidate{};
        if (!runwayManager->GetRunway(list[i], &candidate))
            continue;
        char candidateAirport[sizeof candidate.airport + 1];
        CopyField<sizeof candidate.airport>(candidateAirport, candidate.airport);
        // Without a known airport only the range test decides.
        if ((airport[0] != 0 && MatchStrings(candidateAirport, airport)) ||
            runwayManager->IsWithinIlsRange(&candidate, &aircraft)) {
            index = list[i];
            runway = candidate;
        }
    }
    if (index < 0) {
        const int id = offsetIls.FindByIdent(in.presentLatitude, in.presentLongitude, ident);
        // The id found here is stored as the ILS index like a runway index; its data fills the
        // same record, so SetIls needs no separate case.
        if (id > kFirstOffsetIlsId - 1) {
            offsetIls.GetRunwayData(id, &runway);
            index = id;
        }
    }
    if (index < 0) {
        SafeFormat(message, sizeof message, "ILS OUT OF RANGE %s %s", ident, airport);
        AddMessage(message, 0);
        return IlsResult::Done;
    }
    tunedByIdent = 1;
    SetIls(ident, index, runway);
    return IlsResult::Done;
}

bool CRadNavPage::ReadIlsFrequency(const char* text, double& frequency)
{
    // Both limits are included: 100.00 and 114.00 pass, 114.05 is refused.
    return ReadDecimal(text, frequency) && frequency >= kLowestIls && frequency <= kHighestIls;
}

// Position plays no part here: the pair of ident and frequency has to match one runway record. If
// the ident exists but on another frequency, the crew gets DBASE ERROR and the tuning stays.
CRadNavPage::IlsResult CRadNavPage::TuneIlsByIdentAndFrequency(const char* ident, const char* frequencyText)
{
    double frequency = 0.0;
    if (!ReadIlsFrequency(frequencyText, frequency))
        return IlsResult::Rejected;
    char message[kMessageSize];
    std::int32_t list[kMaxRunways];
    const int listed = runwayManager != nullptr ? runwayManager->FindByIlsIdent(ident, list, kMaxRunways) : 0;
    if (listed < 1) {
        SafeFormat(message, sizeof message, "%s %s NOT IN DBASE", ident, frequencyText);
        ShowMessage(message);
        return IlsResult::Done;
    }
    for (int i = 0; i < listed; ++i) {
        RunwayRecord runway{};
        if (runwayManager->GetRunway(list[i], &runway) &&
            std::fabs(runway.ilsFrequency - frequency) < kSameFrequency) {
            TakeRunwayIls(list[i], runway, frequency);
            return IlsResult::Done;
        }
    }
    SafeFormat(message, sizeof message, "DBASE ERROR %s %s", ident, frequencyText);
    AddMessage(message, 0);
    return IlsResult::Done;
}

CRadNavPage::IlsResult CRadNavPage::TuneIlsByFrequency(const char* frequencyText)
{
    double frequency = 0.0;
    if (!ReadIlsFrequency(frequencyText, frequency))
        return IlsResult::Rejected;
    RoutePageInterface& f = *fmcBlock;
    const GeoPosition aircraft{f.fmsInputs.presentLongitude, f.fmsInputs.presentLatitude};
    std::int32_t list[kMaxNearRunways];
    // Without a runway manager the list is empty and the entry is tuned as a raw frequency.
    const int listed =
        runwayManager != nullptr ? runwayManager->FindByFrequencyNear(frequency, list, kMaxNearRunways, &aircraft) : 0;
    for (int i = 0; i < listed; ++i) {
        RunwayRecord runway{};
        // The search result is narrowed again by the range test of each runway, and the first that
        // passes is tuned.
        if (runwayManager->GetRunway(list[i], &runway) && runwayManager->IsWithinIlsRange(&runway, &aircraft)) {
            TakeRunwayIls(list[i], runway, frequency);
            return IlsResult::Done;
        }
    }
    // No database ILS carries it here: the host tunes the raw frequency.
    // The runway of an ILS tuned before goes, or the host would be handed
    // both and the runway check would take that runway for this frequency.
    SendManualIlsFrequency(frequency);
    fmgs::IlsTuningRecord& ils = f.ilsRecord;
    // Sends CheckIlsTuning to the comparison by frequency.
    ils.navaidIndex = -1;
    ils.set = 1;
    ils.manual = 1;
    ils.frequency = frequency;
    // The record counts as tuned, so the screen shows this text; blanks leave the ident field
    // empty instead of showing an earlier ident.
    SafeStrCopy(ils.ident, "     ", sizeof ils.ident);
    return IlsResult::Done;
}

// The host's raw ILS frequency follows the tuning: set while a raw
// frequency is tuned, withdrawn when a database ILS or CLR replaces it and
// kept through a refused entry, which leaves the tuning as it was.
void CRadNavPage::SendManualIlsFrequency(double frequency)
{
    WriteAt<double>(sharedMemory->raw, kGsFmsManualIlsFrequency, frequency);
    // A frequency of 0 clears the flag. It cannot be mistaken for an entry, since ReadIlsFrequency
    // takes nothing below 100.
    WriteAt<std::uint8_t>(sharedMemory->raw, kGsFmsManualIlsFrequencyValid, frequency > 0.0 ? 1 : 0);
}

// Used for an entry by ident alone: the ident is the typed one and the frequency comes from the
// runway record.
void CRadNavPage::SetIls(const char* ident, int index, const RunwayRecord& runway)
{
    SendManualIlsFrequency(0.0);
    fmgs::IlsTuningRecord& ils = fmcBlock->ilsRecord;
    magneticCourse = MagneticCourse(runway);
    ils.navaidIndex = index;
    ils.frequency = runway.ilsFrequency;
    // Adding 0.5 before the cut rounds to the nearest degree: 86.6 becomes 87, 86.4 becomes 86. A
    // course of 359.6 becomes 360, which the screen accepts although EnterCourse does not.
    ils.course = static_cast<std::uint16_t>(magneticCourse + 0.5);
    ils.set = 1;
    ils.manual = 1;
    SafeStrCopy(ils.ident, ident, sizeof ils.ident);
}

// The counterpart of SetIls for entries with a frequency: here the ident comes from the runway
// record and the frequency is the typed one, which may differ from the database within
// kSameFrequency.
void CRadNavPage::TakeRunwayIls(int index, const RunwayRecord& runway, double frequency)
{
    SendManualIlsFrequency(0.0);
    fmgs::IlsTuningRecord& ils = fmcBlock->ilsRecord;
    magneticCourse = MagneticCourse(runway);
    ils.navaidIndex = index;
    ils.course = static_cast<std::uint16_t>(magneticCourse + 0.5);
    char ident[sizeof runway.ilsIdent + 1];
    CopyField<sizeof runway.ilsIdent>(ident, runway.ilsIdent);
    SafeStrCopy(ils.ident, ident, sizeof ils.ident);
    ils.set = 1;
    ils.manual = 1;
    ils.frequency = frequency;
}

// ---- hooks of the owner ----

void CRadNavPage::ClearTuning(int which)
{
    if (fmcBlock == nullptr || which < kClearDeparture || which > kClearBoth)
        return;
    RoutePageInterface& f = *fmcBlock;
    fmgs::IlsTuningRecord& ils = f.ilsRecord;
    // An ILS the crew tuned survives; only one that is not manual goes with the runway. The runway
    // references below are dropped in both cases.
    if (ils.manual == 0) {
        ils.set = 0;
        ils.frequency = 0.0;
        ils.navaidIndex = -1;
        ils.ident[0] = 0;
    }
    // Each test excludes only the opposite request, so kClearBoth passes both.
    if (which != kClearArrival)
        f.departureRunwayIndex = -1;
    if (which != kClearDeparture)
        f.arrivalRunwayIndex = -1;
}

void CRadNavPage::TakeAutoTunedStation(int stationSide)
{
    if (fmcBlock == nullptr || navAidManager == nullptr || stationSide < 0 || stationSide > 1)
        return;
    RoutePageInterface& f = *fmcBlock;
    fmgs::RadioTuningRecord& vor = f.vorEntries[stationSide];
    // The crew's VOR on this side also holds off an automatic station that would go to the ADF.
    if (vor.manual != 0)
        return;
    vor.navaidIndex = f.fmsInputs.autoTuneIndex[stationSide];
    NavAidRecord record{};
    if (!navAidManager->GetByIndex(vor.navaidIndex, &record))
        return;
    // A station that is not a VOR goes to the ADF of the same side. The index was already written
    // to the VOR record above, whichever record is filled here.
    fmgs::RadioTuningRecord& target = record.type == kVor ? vor : f.adfEntries[stationSide];
    target.tuned = 1;
    SafeStrCopy(target.ident, record.ident, sizeof target.ident);
    target.frequency = record.frequency / 100.0;
}

// ---- screen ----

bool CRadNavPage::Inhibited(int inhibitSide) const
{
    return RadioNavInhibit(fmcBlock->fmsInputs, inhibitSide) != 0;
}

// The right half mirrors the left: the frequency starts at column 13, so 116.30 ends at 18, just
// before the slash at 19 and the ident at 20. On the left the ident has columns 0 to 3, ahead of
// the slash at 4.
void CRadNavPage::ShowTuningRecord(const fmgs::RadioTuningRecord& record, int row, bool right, bool withCourse,
                                   std::uint8_t slashColour)
{
    // A clear leaves ident and frequency in the record, so this flag alone decides between values
    // and dashes.
    const bool tuned = record.tuned != 0;
    const bool font = tuned && record.manual != 0;
    char ident[sizeof record.ident + 1];
    CopyField<sizeof record.ident>(ident, record.ident);
    char frequency[kMcduTextSize];
    if (tuned)
        SafeFormat(frequency, sizeof frequency, "%5.2f", record.frequency);
    else
        SafeStrCopy(frequency, "---.--", sizeof frequency);
    const char* identText = tuned ? ident : "---";
    if (right) {
        SendText(MakeMcduText(frequency, row, 13, kMcduEntry, font));
        SendText(MakeMcduText("/", row, 19, slashColour, false));
        SendText(MakeMcduText(identText, row, 20, kMcduEntry, font));
    } else {
        SendText(MakeMcduText(identText, row, 0, kMcduEntry, font));
        SendText(MakeMcduText("/", row, 4, slashColour, false));
        SendText(MakeMcduText(frequency, row, 5, kMcduEntry, font));
    }
    if (!withCourse)
        return;
    char course[kMcduTextSize];
    if (tuned && record.course >= 1 && record.course <= 360)
        SafeFormat(course, sizeof course, "%3d", record.course);
    else
        SafeStrCopy(course, "[ ]", sizeof course);
    // Empty brackets stay in the small font even when the station was selected by the crew.
    SendText(MakeMcduText(course, row + 1, right ? 20 : 0, kMcduEntry, font && course[0] != '['));
}

// An inhibited side loses its own VOR and ADF, inhibition of the page's own side hides both ADFs,
// and the ILS needs both sides free. With side 1 inhibited, the page of side 0 shows VOR1 and
// ADF1, while the page of side 1 shows VOR1 only.
void CRadNavPage::ShowPageData()
{
    if (fmcBlock == nullptr)
        return;
    const RoutePageInterface& f = *fmcBlock;
    const bool ownSideInhibited = (side == 0 || side == 1) && Inhibited(side);
    for (int s = 0; s < 2; ++s) {
        if (Inhibited(s))
            continue;
        ShowTuningRecord(f.vorEntries[s], 0, s == 1, true, kMcduEntry);
        if (!ownSideInhibited)
            ShowTuningRecord(f.adfEntries[s], 4, s == 1, false, kMcduTitlePrompt);
    }
    if (Inhibited(0) || Inhibited(1))
        return;

    const fmgs::IlsTuningRecord& ils = f.ilsRecord;
    const bool tuned = ils.set != 0;
    const bool font = tuned && ils.manual != 0;
    char ident[sizeof ils.ident + 1];
    CopyField<sizeof ils.ident>(ident, ils.ident);
    char text[kMcduTextSize];
    // The lowest ILS frequency is taken like any other, so it is shown too.
    if (tuned && ils.frequency >= kLowestIls)
        SafeFormat(text, sizeof text, "%5.2f", ils.frequency);
    else
        SafeStrCopy(text, "---.--", sizeof text);
    SendText(MakeMcduText(tuned ? ident : "---", 2, 0, kMcduEntry, font));
    SendText(MakeMcduText("/", 2, 4, kMcduEntry, false));
    SendText(MakeMcduText(text, 2, 5, kMcduEntry, font));
    if (tuned && ils.course >= 1 && ils.course <= 360)
        SafeFormat(text, sizeof text, "%3d", ils.course);
    else
        SafeStrCopy(text, "[ ]", sizeof text);
    SendText(MakeMcduText(text, 3, 0, kMcduEntry, font && text[0] != '['));
}

/*
 * Ranks the database entries a caller hands over by their distance from a reference position and
 * lets the crew pick one. Select runs the whole frame: it builds the list if needed, moves and
 * limits the visible window, draws the page and lets Update decode the key. BuildList reads the
 * records into unsorted, ranks them there and copies them by rank into sorted, which drawing and
 * picking use. The candidates are read only when the list is built, so a different set takes
 * effect only after SetReference.
 */
#include "fmgs/mcdu/fpln/ChooseNavAid.h"

#include "foundation/GeoFunctions.h"
#include "foundation/TextFunctions.h"
#include "foundation/Units.h"
#include "fmgs/mcdu/fpln/McduLineText.h"
#include "navdb/WayPointManager.h"

#include <cstring>

namespace {

const char* const kCppRevision = "%Z% QN-P-0001-02 QN-P-0001-02-7036 ChooseNavAid.cpp $Revision: 1.5 $";
const char* const kHRevision = "%Z% QN-P-0001-02 QN-P-0001-02-7036 ChooseNavAidPage.h $Revision: 1.1 $";

// Marks a sorted position that holds no candidate; such rows stay empty.
constexpr double kNoRecordLatitude = -99.0;
constexpr double kFarther = 100000000.0;  // m, above any distance on earth

// A zeroed candidate would carry database index 0, which counts as a real entry, and latitude 0;
// hence -1 and a latitude that ShowPageData skips.
void ClearCandidate(CChooseNavAidPage::Candidate& c)
{
    c = CChooseNavAidPage::Candidate{};
    c.databaseIndex = -1;
    c.rank = -1;
    c.record.latitude = kNoRecordLatitude;
}

}  // namespace

CChooseNavAidPage::CChooseNavAidPage() : CMcduBasePage(kCppRevision, kHRevision)
{
    // Every key is decoded here, none by the base's entry table.
    for (auto& row : lskKind)
        row[0] = row[1] = kEntryNone;
    for (int i = 0; i < kCandidates; ++i) {
        ClearCandidate(unsorted[i]);
        ClearCandidate(sorted[i]);
    }
}

// A latitude of exactly -90 counts as no reference. BuildList still measures from it, so the order
// is worked out as usual and just the NM column is missing.
void CChooseNavAidPage::SetReference(double latitude, double longitude)
{
    referenceLatitude = latitude;
    referenceLongitude = longitude;
    listBuilt = 0;
    referenceValid = latitude > -90.0 ? 1 : 0;
}

void CChooseNavAidPage::BuildList(WayPointManager* navAids, const CandidateList& candidates)
{
    for (int i = 0; i < kCandidates; ++i) {
        ClearCandidate(unsorted[i]);
        ClearCandidate(sorted[i]);
    }
    // Only the records the database gives are listed, in the candidates'
    // order, so the ranking never sees an empty one.
    count = 0;
    const GeoPosition reference{referenceLongitude, referenceLatitude};
    for (int i = 0; i < kCandidates; ++i) {
        if (candidates[i] < 0 || navAids == nullptr)
            continue;
        // count moves on only after a record was read, so a failed read leaves no gap: its place
        // is used by the next candidate.
        Candidate& c = unsorted[count];
        if (!navAids->GetByIndex(candidates[i], &c.record)) {
            ClearCandidate(c);
            continue;
        }
        c.databaseIndex = candidates[i];
        c.rank = -1;
        const GeoPosition at{c.record.longitude, c.record.latitude};
        c.distance = GreatCircleDistanceMetres(&reference, &at);
        ++count;
    }
    // Nearest first; of equal distances the earlier candidate.
    for (int rank = 0; rank < count; ++rank) {
        // Each pass gives the next rank to the nearest candidate still unranked. Distances 300,
        // 100 and 300 get ranks 1, 0 and 2.
        int nearest = -1;
        double bound = kFarther;
        for (int i = 0; i < count; ++i) {
            if (unsorted[i].rank == -1 && unsorted[i].distance < bound) {
                bound = unsorted[i].distance;
                nearest = i;
            }
        }
        if (nearest < 0) {
            // A distance that compares with nothing (no position): last, in order.
            for (int i = 0; i < count && nearest < 0; ++i)
                if (unsorted[i].rank == -1)
                    nearest = i;
        }
        // At least one unranked candidate is left in each pass, so nearest is never -1 here.
        unsorted[nearest].rank = rank;
    }
    for (int i = 0; i < count; ++i)
        sorted[unsorted[i].rank] = unsorted[i];
    pickedRow = -1;
    firstShown = 0;
    listBuilt = 1;
}

int CChooseNavAidPage::Select(int key, WayPointManager* navAids, const CandidateList& candidates)
{
    if (listBuilt == 0)
        BuildList(navAids, candidates);

    // The last list position; the slew keys stop once it is on row 4.
    const int last = count - 1;
    if (key == 14)
        ++firstShown;
    else if (key == 13)
        --firstShown;
    // The upper limit is applied before the lower one, because a short list makes it negative:
    // eight candidates allow 3 as the first position, three give -2, which is then raised to 0.
    if (firstShown > last - 4)
        firstShown = last - 4;
    if (firstShown < 0)
        firstShown = 0;
    // Drawing and picking both go through shownPositions, so it has to be filled before
    // ShowPageData and Update.
    for (int r = 0; r < kRows; ++r)
        shownPositions[r] = firstShown + r;
    if (fmcBlock != nullptr && (side == 0 || side == 1))
        fmcBlock->slewActive[side] = last > 4 ? 1 : 0;

    McduTitleRecord title{};
    SafeStrCopy(title.text, "DUPLICATE NAMES", kMcduTextSize);
    title.colour = kMcduTitlePrompt;
    SendText(title);
    char frame[12][kMcduTextSize];
    for (auto& line : frame)
        SafeStrCopy(line, "                        ", kMcduTextSize);
    SendTwelveLines(frame, kMcduTitlePrompt);
    ShowPageData();
    SendText(mcdu_fpln::LineText("<RETURN               ", 5, 0, kMcduTitlePrompt, true));

    pickedRow = -1;
    return keysEnabled != 0 ? Update(key) : kNoChoice;
}

// Works on the rows the last Select drew: with firstShown 3, key 2 is row 1 and returns the index
// of list position 4. pickedRow is set even when the row is empty.
int CChooseNavAidPage::Update(int key)
{
    if (key >= 1 && key <= 5) {
        pickedRow = key - 1;
        const int position = shownPositions[pickedRow];
        // A row past the list holds no candidate: nothing is picked there.
        if (position < 0 || position >= count)
            return kNoChoice;
        return sorted[position].databaseIndex;
    }
    if (key == 6) {
        pickedRow = 5;
        Log("CChooseNavAidPage::Update->Selection Canceled");
        return kReturned;
    }
    return kNoChoice;
}

void CChooseNavAidPage::ShowPageData()
{
    SendText(mcdu_fpln::LineText(referenceValid != 0 ? "     NM  LAT/LONG  FREQ" : "         LAT/LONG  FREQ", 0, 0,
                                 kMcduTitlePrompt, false, true));
    // Row 5 belongs to the return prompt: a candidate there could not be
    // picked, and its texts would show through the prompt's blanks.
    for (int r = 0; r < kRows - 1; ++r) {
        const int position = shownPositions[r];
        if (position < 0 || position >= count)
            continue;
        if (sorted[position].record.latitude < -90.0)
            continue;
        ShowCandidate(r, sorted[position]);
    }
}

void CChooseNavAidPage::ShowCandidate(int row, const Candidate& candidate)
{
    const NavAidRecord& record = candidate.record;
    char ident[sizeof record.name + 1];
    if (record.type == WayPointManager::TypeFix)
        SafeStrCopy(ident, record.name, static_cast<int>(sizeof record.name));
    else
        SafeStrCopy(ident, record.ident, static_cast<int>(sizeof record.ident));
    SendText(mcdu_fpln::LineText(ident, row, 0, kMcduEntry, true));

    char degrees[16];
    char text[kMcduTextSize];
    // The latitude and its slash have columns 8 to 11, since the longitude is sent to column 12.
    FormatLatLonDegrees(degrees, record.latitude, 0);
    SafeFormat(text, sizeof text, "%s/", degrees);
    SendText(mcdu_fpln::LineText(text, row, 8, kMcduComputedData, true));
    FormatLatLonDegrees(degrees, record.longitude, 1);
    SendText(mcdu_fpln::LineText(degrees, row, 12, kMcduComputedData, true));
    // The frequency is held in hundredths: 11030 shows as 110.30, and 0 or less leaves the column
    // blank.
    if (record.frequency > 0) {
        SafeFormat(text, sizeof text, "%5.2f", record.frequency / 100.0);
        SendText(mcdu_fpln::LineText(text, row, 18, kMcduComputedData, true));
    }
    if (referenceValid != 0) {
        SafeFormat(text, sizeof text, "%5.0f", candidate.distance * kMetresToNm);
        SendText(mcdu_fpln::LineText(text, row, 0, kMcduComputedData, false, true));
    }
}

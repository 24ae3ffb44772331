/*
 * Draws the list of nearest airports and handles the RETURN key. Update runs once a frame: it
 * sends the title and the fixed lines, lets ShowPageData search the airports around the present
 * position and write over those lines, and then looks at the line keys. Nothing found is kept
 * between frames; the one state carried over is keyReleased, which makes a held key act once.
 * Without fmcBlock nothing is drawn and the page stays.
 */
#include "fmgs/mcdu/pages/NearestAirport.h"

#include "foundation/ShownValue.h"
#include "foundation/TextFunctions.h"
#include "foundation/Units.h"

#include <cstring>

namespace {

const char* const kRevisionSource = "%Z% QN-P-00001-02 QN-P-0001-02-7036:01 NearestAirport.cpp $Revision: 1.1 $";
const char* const kRevisionHeader = "%Z% QN-P-00001-02 QN-P-0001-02-7036:02 NearestAirportPage.h $Revision: 1.1 $";

// Rows are the line keys 1 to 6, columns left and right; only 6R, key 12, carries an entry.
const std::int32_t kEntryKinds[6][2] = {
    {kEntryNone, kEntryNone}, {kEntryNone, kEntryNone}, {kEntryNone, kEntryNone},
    {kEntryNone, kEntryNone}, {kEntryNone, kEntryNone}, {kEntryNone, kEntryReturnLink},
};

const char kFrame[12][kMcduTextSize] = {
    "        BRG   DIST  UTC ", "                        ", "                        ", "                        ",
    "                        ", "                        ", "                        ", "                        ",
    "                        ", "                        ", "                        ", "                 RETURN>",
};

constexpr int kReturnKey = 12;

}  // namespace

CNearestAirportPage::CNearestAirportPage() : CMcduBasePage(kRevisionSource, kRevisionHeader)
{
    std::memcpy(lskKind, kEntryKinds, sizeof lskKind);
}

CNearestAirportPage::~CNearestAirportPage() = default;

int CNearestAirportPage::Update(int key, const char* scratchpadText, int id)
{
    if (fmcBlock == nullptr)
        return id;
    SendText(McduTitleRecord{"AIRPORTS", kMcduTitlePrompt});
    SendTwelveLines(kFrame, kMcduTitlePrompt);
    ShowPageData();
    UpdateData();
    SetScratchPad(scratchpadText);
    int kind = 0;
    if (keyReleased != 0 && key >= 0 && key <= 12)
        kind = HandleLineSelectKey(key, nullptr);
    // A frame with key 0 arms the keys again. If key 12 is held for three frames, the first acts
    // and the other two find keyReleased at 0.
    keyReleased = key == 0 ? 1 : 0;
    if (kind == kEntryPageLink || kind == kEntryReturnLink)
        return key == kReturnKey ? McduPageId::kBack : 0;
    return id;
}

void CNearestAirportPage::ShowPageData()
{
    if (airportManager == nullptr)
        return;
    NearestAirportEntry found[kListed] = {};
    int count = airportManager->FindNearest(fmcBlock->fmsInputs.presentLatitude,
                                            fmcBlock->fmsInputs.presentLongitude, found, kListed);
    // The loop indexes found, which has kListed entries, so a larger count must be cut first.
    if (count > kListed)
        count = kListed;
    char text[kMcduTextSize + 1] = {};
    for (int i = 0; i < count; ++i) {
        AirportRecord airport{};
        // A result that cannot be read leaves its row blank; the later airports keep their own
        // rows, since the row is i and not a running count.
        if (found[i].index < 0 || !airportManager->GetAirport(found[i].index, &airport))
            continue;
        // One byte longer than the record's field and zeroed, so an ident that fills the field
        // still ends.
        char ident[sizeof airport.ident + 1] = {};
        std::memcpy(ident, airport.ident, sizeof airport.ident);
        SendText(MakeMcduText(ident, i, 0, kMcduComputedData));
        // The course is in radians: 1.5708 becomes 90 and is shown as " 90T". Distances below come
        // in metres: 186000 m is shown as 100 NM.
        SafeFormat(text, sizeof text, "%3dT", SaturateToInt(found[i].course * kRadToDeg));
        SendText(MakeMcduText(text, i, 6, kMcduComputedData));
        SafeFormat(text, sizeof text, "%4d", SaturateToInt(found[i].distance * kMetresToNm));
        SendText(MakeMcduText(text, i, 14, kMcduComputedData));
        char eta[6] = {};
        FormatEtaFromDistance(eta, found[i].distance);
        SendText(MakeMcduText(eta, i, 19, kMcduComputedData));
    }
    SendText(MakeMcduText("[", 4, 0, kMcduEntry));
    SendText(MakeMcduText("]", 4, 5, kMcduEntry));
}

void CNearestAirportPage::UpdateData() {}

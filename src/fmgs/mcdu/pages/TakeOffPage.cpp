/*
 * Takes the take-off entries for one plan and draws them each frame. Values live in the plan
 * record behind fmcBlock; the speed and FLEX members are working copies that LoadEntryFields fills
 * and StoreEntryFields writes back around the base class's key handler. FLAPS/THS and the
 * transition altitude are read directly in Update, and the acceleration altitudes go through the
 * owned CAccelAlts. Those entries are handled before drawing, so they can show in the same frame,
 * while speeds and FLEX are handled after it and show in the next. In the climb phase Update
 * leaves for the climb page before doing any of this.
 */
#include "fmgs/mcdu/pages/TakeOffPage.h"

#include "fmgs/perf/CPerformanceManager.h"
#include "foundation/ShownValue.h"
#include "foundation/TextFunctions.h"
#include "foundation/Units.h"
#include "fmgs/mcdu/pages/ClbDesPage.h"

#include <cctype>
#include <cstring>

namespace {

const char* const kRevisionSource = "%Z% QN-P-00001-02 QN-P-0001-02-7038:01 TakeOffPage.cpp $Revision: 1.9 $";
const char* const kRevisionHeader = "%Z% QN-P-00001-02 QN-P-0001-02-7038:02 TakeOffPage.h $Revision: 1.3 $";

// Entry kinds of the line-select keys, rows 1..6, left then right: the
// speeds on 1L-3L, FLEX on 4R, ENG OUT ACC digits on 5R, the links on row 6.
constexpr std::int32_t kEntryKinds[6][2] = {
    {kEntrySpeed, kEntryNone},       {kEntrySpeed, kEntryNone},   {kEntrySpeed, kEntryNone},
    {kEntryNone, kEntryTemperature}, {kEntryNone, kEntryDigits}, {kEntryPageLink, kEntryPageLink},
};

constexpr int kV2Key = 3;
constexpr int kTransAltKey = 4;
constexpr int kThrRedAccKey = 5;
constexpr int kFlapsThsKey = 9;
constexpr int kFlexKey = 10;
constexpr int kEngineOutKey = 11;
constexpr int kNextPhaseKey = 12;
constexpr int kEntryChars = 14;

constexpr char kDefaultFlapsText[] = "[ ]/";
constexpr char kDefaultThsText[] = "[ ]";

// Padded to 24 characters, so each frame also clears what the lines leave blank.
constexpr char kFixedLines[12][kMcduTextSize] = {
    "V1    FLP RETR       RWY", "       F=               ",
    "VR    SLT RETR  TO SHIFT", "       S=               ",
    "V2    CLEAN    FLAPS/THS", "       O=               ",
    "TRANS ALT   FLEX TO TEMP", "                        ",
    "THR RED/ACC  ENG OUT ACC", "                        ",
    "UPLINK              NEXT", "<TO DATA          PHASE>",
};

// Field n of a '/'-separated entry into out; false when it is missing or empty.
bool ReadEntryField(const char* entry, char (&out)[CTakeOffPage::kTextSize], int n)
{
    // Read into a local first, so that out keeps its previous text when the field is missing or
    // empty.
    char field[CTakeOffPage::kTextSize] = {};
    if (!CMcduBasePage::ReadTextField(entry, field, sizeof field, n) || field[0] == 0)
        return false;
    std::memcpy(out, field, sizeof out);
    return true;
}

// The flap lever positions of a take-off: 0 to 3.
bool IsFlapsText(const char* text)
{
    return text[0] >= '0' && text[0] <= '3' && text[1] == 0;
}

// A stabiliser setting: UP or DN and its degrees, "UP1.0", "DN0.5", "UP2".
bool IsThsText(const char* text)
{
    // The digit test runs only after two letters have matched, so text[2] is at worst the
    // terminator. One digit must follow the letters, which makes "UP10" fail.
    if ((std::strncmp(text, "UP", 2) != 0 && std::strncmp(text, "DN", 2) != 0) ||
        !std::isdigit(static_cast<unsigned char>(text[2])))
        return false;
    const char* tail = text + 3;
    if (tail[0] == '.')
        return std::isdigit(static_cast<unsigned char>(tail[1])) && tail[2] == 0;
    // Without a point the text must end after its single digit, as in "UP2".
    return tail[0] == 0;
}

// Field n of a '/'-separated entry, empty when it is missing.
void EntryField(const char* entry, char (&out)[CTakeOffPage::kTextSize], int n)
{
    std::memset(out, 0, sizeof out);
    if (!CMcduBasePage::ReadTextField(entry, out, sizeof out, n))
        out[0] = 0;
}

// Gives the lever position plus one, so "0" becomes 1 and "3" becomes 4 through the default.
// ReadFlapsThs has already refused other digits with IsFlapsText.
int FlapSetting(const char* flaps)
{
    switch (flaps[0]) {
    case '0': return 1;
    case '1': return 2;
    case '2': return 3;
    default: return 4;
    }
}

}  // namespace

CTakeOffPage::CTakeOffPage() : CMcduBasePage(kRevisionSource, kRevisionHeader)
{
    std::memcpy(lskKind, kEntryKinds, sizeof lskKind);
    // Owned by this page and deleted in the destructor. It has no links to the plan until
    // BindAccelAlts runs.
    accelAlts = new CAccelAlts(CAccelAlts::kTakeOffMode);
    SafeStrCopy(flapsText, kDefaultFlapsText, sizeof flapsText);
    SafeStrCopy(thsText, kDefaultThsText, sizeof thsText);
}

CTakeOffPage::~CTakeOffPage()
{
    delete accelAlts;
}

void CTakeOffPage::SetPlanManagers(CPerformanceManager* perfManagerOfPlan)
{
    perf = perfManagerOfPlan;
}

// ---- Set-up and reset ----

void CTakeOffPage::BindAccelAlts()
{
    // Hands over the current pointers and plan flag. Both InitialisePage and Reset call this, so
    // the altitude lines follow the record the page is bound to at that moment.
    accelAlts->Initialise(
        AccelAltsLinks{fmcBlock, static_cast<std::uint8_t>(IsSecondaryPlan() ? 1 : 0), sharedMemory, side});
}

void CTakeOffPage::InitialisePage()
{
    for (auto& target : lskTarget)
        target = nullptr;
    for (auto& id : nextPageId)
        id = 0;
    // The index is the line-select key number, 1 to 6 on the left and 7 to 12 on the right. The
    // targets point into this object, so they hold only while it stays where it is.
    lskTarget[1] = &speedFields[0];
    lskTarget[2] = &speedFields[1];
    lskTarget[3] = &speedFields[2];
    lskTarget[kFlexKey] = &flexField;
    // This field is not part of the load and store pair; the ENG OUT ACC text reaches the plan
    // through accelAlts in Update.
    lskTarget[kEngineOutKey] = &engineOutField;
    nextPageId[kNextPhaseKey] = IsSecondaryPlan() ? McduPageId::kSecClimb : McduPageId::kClimb;
    // The lines need their record before the first page reset.
    BindAccelAlts();
    pageInitialised = 1;
}

void CTakeOffPage::Reset()
{
    if (fmcBlock == nullptr)
        return;
    // Bound again before the reset, so that the reset works on the present record and not on one
    // linked earlier.
    BindAccelAlts();
    accelAlts->Reset();
    RoutePageInterface& f = *fmcBlock;
    flapsEntered = 0;
    thsEntered = 0;
    f.flexEntered = 0;
    SafeStrCopy(flapsText, kDefaultFlapsText, sizeof flapsText);
    SafeStrCopy(thsText, kDefaultThsText, sizeof thsText);
    // The record gets the same default texts and cleared flags as the members, because
    // ShowFlapsThs chooses by the record's flags and may read either copy.
    std::memcpy(f.takeoffFlapsText, flapsText, sizeof f.takeoffFlapsText);
    std::memcpy(f.takeoffThsText, thsText, sizeof f.takeoffThsText);
    f.toFlapsEntered = 0;
    f.takeoffThsEntered = 0;
}

// ---- Frame ----

int CTakeOffPage::Update(int key, const char* scratchpadText, int pageId)
{
    if (fmcBlock == nullptr)
        return pageId;
    RoutePageInterface& f = *fmcBlock;
    const char* text = scratchpadText != nullptr ? scratchpadText : "";
    if (pageInitialised == 0)
        InitialisePage();
    const bool sec = IsSecondaryPlan();
    const int phase = f.fmsInputs.phaseOfFlight;
    if (phase == CClbDesPage::kPhaseClimb) {
        // The latch is kept up to date on this early exit too, so a key held through the phase
        // change does not count as a fresh press later.
        keyReleased = key == 0 ? 1 : 0;
        return sec ? McduPageId::kSecClimb : McduPageId::kClimb;
    }

    // Gets the two keys as flags on each frame, whether or not one of them is pressed.
    accelAlts->Update(key == kThrRedAccKey, key == kEngineOutKey, text);
    // The new V2 reaches the record only in StoreEntryFields further down, so a recalculation has
    // to run after this call to use it.
    if (key == kV2Key && perf != nullptr)
        perf->RequestRecalc();
    if (key == kFlapsThsKey)
        ReadFlapsThs(text);
    if (key == kTransAltKey) {
        double altitude = 0.0;
        // A refused text leaves both the stored altitude and its entered flag alone. The value is
        // kept in metres, as its conversion in ShowPageData shows.
        if (ReadAltitude(text, altitude)) {
            f.originTransitionAltitude = altitude;
            f.takeoffTransitionEntered = 1;
        }
    }

    McduTitleRecord title{};
    SafeStrCopy(title.text, sec ? "SEC TAKE OFF" : "TAKE OFF", sizeof title.text);
    title.colour = phase == CClbDesPage::kPhaseTakeOff ? kMcduComputedData : kMcduTitlePrompt;
    SendText(title);
    SendTwelveLines(kFixedLines, kMcduTitlePrompt);
    ShowPageData();
    SetScratchPad(text);

    int result = pageId;
    // A key-0 frame always reaches the key handler, which frees its latch there.
    if (keyReleased != 0 || key == 0) {
        // The key handler works on the member copies. Loading first keeps it from writing back
        // stale values, and storing afterwards is what carries an accepted entry into the plan
        // record.
        LoadEntryFields();
        result = ProcessKeyEvent(key, lskTarget, nextPageId, pageId);
        StoreEntryFields();
    }
    keyReleased = key == 0 ? 1 : 0;
    return result;
}

void CTakeOffPage::LoadEntryFields()
{
    const RoutePageInterface& f = *fmcBlock;
    speedFields[0] = {f.v1Entered, 0, f.v1Knots};
    speedFields[1] = {f.vrEntered, 0, f.vrKnots};
    speedFields[2] = {f.v2Entered, 0, f.v2Knots};
    flexField = {f.flexEntered, 0, f.flexTemperature};
}

void CTakeOffPage::StoreEntryFields()
{
    RoutePageInterface& f = *fmcBlock;
    f.v1Entered = speedFields[0].valid;
    f.v1Knots = speedFields[0].value;
    f.vrEntered = speedFields[1].valid;
    f.vrKnots = speedFields[1].value;
    f.v2Entered = speedFields[2].valid;
    f.v2Knots = speedFields[2].value;
    f.flexEntered = flexField.valid;
    f.flexTemperature = flexField.value;
}

// Accepts three forms: "1" sets the flaps, "/UP1.0" the stabiliser and "1/UP1.0" both. The parts
// are checked first and written second, so a bad half, as in "1/XX", leaves the good half untaken
// as well.
void CTakeOffPage::ReadFlapsThs(const char* scratchpadText)
{
    RoutePageInterface& f = *fmcBlock;
    char entry[kEntryChars + 1];
    SafeStrCopy(entry, scratchpadText, sizeof entry);
    if (entry[0] == 0)
        return;
    // Nothing of an entry is taken unless each part it sets reads as one.
    char flapsPart[kTextSize];
    char thsPart[kTextSize];
    EntryField(StartsWithSlash(entry) ? "" : entry, flapsPart, 0);
    // After a leading slash the stabiliser is field 0 of the rest; otherwise it is field 1, which
    // comes back empty for an entry such as "1".
    EntryField(StartsWithSlash(entry) ? entry + 1 : entry, thsPart, StartsWithSlash(entry) ? 0 : 1);
    const bool setsFlaps = !StartsWithSlash(entry);
    const bool setsThs = StartsWithSlash(entry) || HasOneSlash(entry);
    // An empty part passes this check. Further down it clears its entered flag but leaves the
    // stored text as it was.
    if ((setsFlaps && flapsPart[0] != 0 && !IsFlapsText(flapsPart)) ||
        (setsThs && thsPart[0] != 0 && !IsThsText(thsPart))) {
        FormatError();
        return;
    }
    if (StartsWithSlash(entry)) {
        thsEntered = ReadEntryField(entry + 1, thsText, 0) ? 1 : 0;
    } else if (HasOneSlash(entry)) {
        flapsEntered = ReadEntryField(entry, flapsText, 0) ? 1 : 0;
        thsEntered = ReadEntryField(entry, thsText, 1) ? 1 : 0;
    } else {
        flapsEntered = ReadEntryField(entry, flapsText, 0) ? 1 : 0;
    }
    // The record holds the numeric setting beside the text, so "1" is stored as 2. It keeps its
    // former value when no flaps are entered.
    if (flapsEntered != 0)
        f.toFlaps = FlapSetting(flapsText);
    f.toFlapsEntered = flapsEntered;
    f.takeoffThsEntered = thsEntered;
    std::memcpy(f.takeoffFlapsText, flapsText, sizeof f.takeoffFlapsText);
    std::memcpy(f.takeoffThsText, thsText, sizeof f.takeoffThsText);
}

// ---- Lines ----

void CTakeOffPage::Write(const char* text, int row, int column, std::uint8_t colour, bool font, bool labelLine)
{
    SendText(MakeMcduText(text, row, column, colour, font, labelLine));
}

void CTakeOffPage::ShowTakeOffSpeed(int row, const fmgs::ShortEntryRecord& field)
{
    char text[kMcduTextSize];
    // In the take-off phase the number is shown whether or not it is marked as entered. Before
    // that, a missing speed shows as brackets in the secondary plan and as a mandatory field in
    // the active one.
    if (fmcBlock->fmsInputs.phaseOfFlight == CClbDesPage::kPhaseTakeOff) {
        // Size 4 leaves room for three digits and the terminator, which keeps the text within its
        // column.
        SafeFormat(text, 4, "%3d", field.value);
        Write(text, row, 0, kMcduEntry, true);
    } else if (IsSecondaryPlan()) {
        if (field.valid != 0)
            SafeFormat(text, 4, "%3d", field.value);
        else
            SafeStrCopy(text, "[  ]", sizeof text);
        Write(text, row, 0, kMcduEntry, true);
    } else {
        McduTextItem item = MakeMcduText("", row, 0, field.valid != 0 ? kMcduEntry : kMcduMandatory, true);
        ShowIntegerField(field, item, 3);
    }
}

void CTakeOffPage::ShowFlapsThs()
{
    const RoutePageInterface& f = *fmcBlock;
    char text[kMcduTextSize];
    char stored[kTextSize + 1] = {};
    if (f.toFlapsEntered != 0) {
        // The extra zero byte of stored ends a text that fills its field. This reads kTextSize
        // bytes from the record while ReadFlapsThs writes the record field's full size from a
        // kTextSize buffer, so the two sizes must stay equal.
        std::memcpy(stored, f.takeoffFlapsText, kTextSize);
        SafeFormat(text, sizeof text, " %s /", stored);
    } else {
        // The default "[ ]/" already has its slash in column 18, where an entered " 1 /" has it
        // too. The surplus " /" falls in columns 19 and 20 and is covered by the stabiliser text,
        // which therefore has to be written second.
        SafeFormat(text, sizeof text, "%s /", flapsText);
    }
    Write(text, 2, 15, kMcduEntry, true);
    if (f.takeoffThsEntered != 0) {
        std::memcpy(stored, f.takeoffThsText, kTextSize);
        SafeStrCopy(text, stored, sizeof text);
    } else {
        SafeStrCopy(text, thsText, sizeof text);
    }
    Write(text, 2, 19, kMcduEntry, true);
}

void CTakeOffPage::ShowPageData()
{
    if (fmcBlock == nullptr)
        return;
    const RoutePageInterface& f = *fmcBlock;
    // Refreshes the working copies, so the drawing shows the plan record even when it is called
    // outside Update.
    LoadEntryFields();
    for (int row = 0; row < 3; ++row)
        ShowTakeOffSpeed(row, speedFields[row]);

    char text[kMcduTextSize];
    if (f.fromToEntry.valid != 0) {
        const double feet = f.originTransitionAltitude * kFeetPerMetre;
        // Converts to feet and rounds to the nearest hundred: 1500 m is about 4921 ft, 49.2 plus
        // 0.5 truncates to 49, and 4900 is shown.
        SafeFormat(text, 6, "%5d", SaturateToInt(feet / 100.0 + 0.5) * 100);
        // The font flag follows the entered flag, so a typed altitude looks different from one
        // that came with the route.
        Write(text, 3, 0, kMcduEntry, f.takeoffTransitionEntered != 0);
        char runway[4] = {};
        // Three characters are copied, and the fourth byte stays zero as the terminator.
        std::memcpy(runway, f.departureNames[0], sizeof runway - 1);
        SafeFormat(text, sizeof text, "%3s", runway);
        Write(text, 0, 21, kMcduComputedData, true);
    }

    ShowSetValueRow0(0);
    ShowSetValueRow1(0);
    ShowSetValueRow2(0);

    if (f.flexEntered != 0)
        SafeFormat(text, 4, "%3d", f.flexTemperature);
    else
        SafeStrCopy(text, "[  ]", sizeof text);
    Write(text, 3, 19, kMcduEntry, true);
    Write("&", 3, 23, kMcduEntry, false);

    ShowFlapsThs();
    accelAlts->ShowThrRedAcc();
    accelAlts->ShowEngineOutAcc();
}

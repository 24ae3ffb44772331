// The STATUS page's canned catalogues: limitation, approach procedure and
// information lines by the case numbers the host sends.
#include "ecam/pages/DisplayStatus.h"

#include "foundation/BlockAccess.h"
#include "foundation/TextFunctions.h"

#include <cstdint>
#include <span>

namespace {

// The short names keep the tables below readable; the colours are int and the flags uint8_t to
// match the fields of CannedLine.
constexpr int R = kEcamRed;
constexpr int A = kEcamAmber;
constexpr int C = kEcamCyan;
constexpr int G = kEcamGreen;
constexpr int W = kEcamWhite;
constexpr uint8_t In = kEcamLineIndent;
constexpr uint8_t Ul = kEcamLineUnderline;

// One line of a catalogue case. The index is a slot in buffer_, not a screen row: slots a case
// leaves out stay empty and AddLine closes the gap. An index outside buffer_ is dropped by
// SetRecord, and one beyond the number of records a section offers is stored but not drawn.
struct CannedLine {
    int index;
    const char* text;
    int colour;
    uint8_t flags = 0;
};

// A host case number with its lines. The span only refers to the line array, which therefore has
// to outlive the table; the arrays here are namespace-scope constants. The two switches matter to
// procedures alone: heading puts APP_PROC on the first row, and selectable lets the host pick
// lines one by one.
struct CannedCase {
    int number;
    std::span<const CannedLine> lines;
    bool heading = false;
    bool selectable = false;
};

// A linear search in which the first match wins. An unknown number gives null, which the callers
// treat as a case without lines, so the section stays empty.
const CannedCase* Find(std::span<const CannedCase> table, int number)
{
    for (const CannedCase& c : table) {
        if (c.number == number) {
            return &c;
        }
    }
    return nullptr;
}

// Limitations.
constexpr CannedLine kLimit2[] = {{0, "TEST STATUS LIMIT L1", G}, {1, "TEST STATUS LIMIT L2", C},
                                  {2, "TEST STATUS LIMIT L3", R}, {3, "TEST STATUS LIMIT L4", W}};
constexpr CannedLine kLimit4[] = {{0, "SPD BRAKE... DO NOT USE", C}, {1, "MAX SPD  ... 330/.82", C}};
constexpr CannedLine kLimit5[] = {{0, "GEN 1 ... KEEP ON", C}};
constexpr CannedLine kLimit6[] = {{0, "GEN 2 ... KEEP ON", C}};
constexpr CannedLine kLimit7[] = {{0, "ENG 1 APPR IDLE ONLY", G}};
constexpr CannedLine kLimit8[] = {{0, "ENG 2 APPR IDLE ONLY", G}};
// Underlining marks the title and indenting the entries under "TGT V/S: "; SetRecord carries these
// flags into buffer_ unchanged.
constexpr CannedLine kLimit11[] = {{0, "MAN.CAB.PRESS.CTL", A, Ul},
                                   {1, "TGT V/S: ", W},
                                   {2, "CLIMB 500 FT/MIN", C, In},
                                   {3, "DESC  300 FT/MIN", C, In}};
constexpr CannedLine kLimit12[] = {{0, "WHEN PACK OVHT OUT:", W}, {1, "PACK 1 ... ON", W}};
constexpr CannedLine kLimit13[] = {{0, "WHEN PACK OVHT OUT:", W}, {1, "PACK 2 ... ON", W}};
constexpr CannedLine kLimit14[] = {{0, "ONE PACK ONLY IF WAI ON", G}};
constexpr CannedLine kLimit15[] = {{0, "MAX SPD  ... 305/.82", C},
                                   {1, "IF TRIM LKD >8 UP: ", W, In},
                                   {2, "MAX SPD  ... 180 KTS", C},
                                   {3, "MANEUVER WITH CARE", C}};
constexpr CannedLine kLimit16[] = {{0, "MAX SPEED ... 320/.77", C}, {1, "MANEUVER WITH CARE", C}};
constexpr CannedLine kLimit17[] = {
    {0, "MAX SPEED ... 320/.77", C}, {1, "MANEUVER WITH CARE", C}, {2, "SPD BRAKE... DO NOT USE", C, In}};
constexpr CannedLine kLimit18[] = {
    {0, "MAX SPEED ... 320/.77", C}, {1, "MAX BRK PR... 1000PSI", C}, {2, "MANEUVER WITH CARE", C}};
constexpr CannedLine kLimit20[] = {{0, "MAX FL ... 100/MEA", C}};
constexpr CannedLine kLimit21[] = {{0, "MAX SPD  ... 240 KTS", G}};
constexpr CannedLine kLimit25[] = {{0, "MAX SPD  ... 196 KTS", G}};
constexpr CannedLine kLimit26[] = {{0, "MAX SPD  ... 188 KTS", G}};
constexpr CannedLine kLimit28[] = {{0, "MAX SPD  ... 182 KTS", G}};
constexpr CannedLine kLimit30[] = {{0, "CTR TK FUEL UNUSABLE", G}};
// This case fills all five records that DrawLimitations offers. A sixth line would reach buffer_
// but not the screen unless kSectionRecords grew with it.
constexpr CannedLine kLimit32[] = {{0, "MIN RAT SPD  ...140 KTS", C},
                                   {1, "MAX SPD  ... 320 KTS", C},
                                   {2, "MAX BRK PRS ...1000 PSI", C},
                                   {3, "FUEL GRVTY FEED", C},
                                   {4, "AVOID NEGATIVE G FACTOR", C}};

// Cases 22, 23, 24, 27 and 29 are absent because kSpeedLimits supplies them. Other numbers not
// listed draw no limitation.
constexpr CannedCase kLimitations[] = {
    {2, kLimit2},   {4, kLimit4},   {5, kLimit5},   {6, kLimit6},   {7, kLimit7},   {8, kLimit8},
    {11, kLimit11}, {12, kLimit12}, {13, kLimit13}, {14, kLimit14}, {15, kLimit15}, {16, kLimit16},
    {17, kLimit17}, {18, kLimit18}, {20, kLimit20}, {21, kLimit21}, {25, kLimit25}, {26, kLimit26},
    {28, kLimit28}, {30, kLimit30}, {32, kLimit32}};

// The limitation cases that print their speed into one line.
constexpr struct {
    // SetLimitationLines searches this table before kLimitations, so a number present in both
    // would give the speed line. Case 22, for example, prints "MAX SPD  ... 230 KTS".
    int number;
    int knots;
} kSpeedLimits[] = {{22, 230}, {23, 215}, {24, 200}, {27, 185}, {29, 177}};

// Approach procedures. Case 1 depends on the INOP SYS column and is built
// in place.
constexpr CannedLine kProc2[] = {{0, "TEST STATUS PROC L1", G},     {1, "TEST STATUS PROC L2", C},
                                 {2, "TEST STATUS PROC L3", R},     {3, "TEST STATUS PROC L4", W, Ul},
                                 {4, "TEST STATUS PROC L5", W},     {5, "TEST STATUS PROC L6", C, In},
                                 {6, "TEST STATUS ... L7", W},      {7, "TEST STATUS PROC L8", C}};
constexpr CannedLine kProc4[] = {{0, "APP SPD VREF+10\t     ", C}, {1, "LDG DIST PROC ... APPLY", C}};
// Every case whose record 0 starts with "~9" has heading set in kProcedures, because that record
// is drawn on the same row as APP_PROC. A new case of this kind needs both.
constexpr CannedLine kProc5[] = {{0, "~9HYD G LO PR", A},
                                 {1, "IF GREEN OVHT OUT :", W, In},
                                 {2, "GREEN ENG1 PUMP ... ON", C, In},
                                 {3, "GREEN ENG2 PUMP ... ON", C, In},
                                 {4, "IF HYD NOT RECOVERED :", W, In},
                                 {5, "L/G GRAVITY EXT ... DN", W, In},
                                 {6, "MAX SPEED ... 200KTS", W},
                                 {7, "LDG DIST PROC ... APPLY", W}};
// Differs from kProc5 only in record 3, where PTU takes the place of the second green pump, so a
// change to the shared lines belongs in both.
constexpr CannedLine kProc6[] = {{0, "~9HYD G LO PR", A},
                                 {1, "IF GREEN OVHT OUT :", W, In},
                                 {2, "GREEN ENG1 PUMP ... ON", C, In},
                                 {3, "PTU... AUTO", C, In},
                                 {4, "IF HYD NOT RECOVERED :", W, In},
                                 {5, "L/G GRAVITY EXT ... DN", W, In},
                                 {6, "MAX SPEED ... 200KTS", W},
                                 {7, "LDG DIST PROC ... APPLY", W}};
constexpr CannedLine kProc7[] = {{0, "~9HYD B LO PR ", A}, {1, "LDG DIST PROC ... APPLY", C}};
constexpr CannedLine kProc9[] = {{0, "~9HYD Y LO PR", A}, {1, "LDG DIST PROC ... APPLY", C}};
// Index 4 is left out. ClearBuffer has emptied that slot and AddLine skips it, so record 5 appears
// directly below record 3 without a blank row.
constexpr CannedLine kProc10[] = {{0, "~9HYD Y LO PR ", A},
                                  {1, "IF YELLOW OVHT OUT :", W, In},
                                  {2, "YELLOW ENG2 PUMP ... ON", C, In},
                                  {3, "PTU ... AUTO", C, In},
                                  {5, "LDG DIST PROC ... APPLY", W}};
constexpr CannedLine kProc11[] = {{0, "~9 HYD B OVHT", A},
                                  {1, "IF BLUE OVHT OUT", W, In},
                                  {2, "BLUE ELEC PUMP ... AUTO", C},
                                  {3, "LDG DIST PROC ... APPLY", C}};
constexpr CannedLine kProc12[] = {{0, "~9 HYD G OVHT", A},
                                  {1, "IF GREEN OVHT OUT", W, In},
                                  {2, "GREEN ENG 1 PUMP ... ON", C},
                                  {3, "PTU ... AUTO", C},
                                  {4, "IF HYD NOT RECOVERED", W, In},
                                  {5, "L/G...GRVTY EXTND", C},
                                  {6, "LDG DIST PROC ... APPLY", C}};
constexpr CannedLine kProc13[] = {{0, "~9HYD Y OVHT", A},
                                  {1, "IF YELLOW OVHT OUT", W, In},
                                  {2, "YELLOW ENG 2 PUMP... ON", C},
                                  {3, "PTU ... AUTO", C},
                                  {4, "LDG DIST PROC ... APPLY", C}};
constexpr CannedLine kProc14[] = {
    {0, "~9HYD G LO PR", A}, {1, "L/G...GRVTY EXT", C}, {2, "LDG DIST PROC ... APPLY", C}};
// The last index is 10, so the whole case is shown only while kProcedureLines is at least 11;
// kProc30 has the same need.
constexpr CannedLine kProc15[] = {{0, "~9 ELEC EMER CNFG", R},
                                  {1, "FOR SLAT EXTENSION:", W, In},
                                  {2, "LAND RECOVERY ... ON", C},
                                  {3, "FOR GO AROUND :", W, In},
                                  {4, "S/F JAM PROC ...APPLY", C},
                                  {5, "FOR LDG ... USE FLAP 3", C},
                                  {6, "L/G GRAVITY EXT ... DN", W, In},
                                  {7, "MAX SPEED ... 200KTS", W},
                                  {8, "LDG DIST PROC ... APPLY", W},
                                  {9, "WHEN L/G DN", W, In},
                                  {10, "MAN PITCH TRIM ... USE", C}};
constexpr CannedLine kProc16[] = {{0, "~9APU", A}, {1, "~9 FOR APU START : ", W}, {2, "APU BAT ... ON", C, In}};
// The columns are aligned by the spaces inside the texts, so the header and the rows have to be
// edited together. Index 1 is unused, and the first altitude row therefore follows the header
// directly.
constexpr CannedLine kProc17[] = {{0, "A/C FL      CAN ALT TGT", W}, {2, " 410          8000 ", C},
                                  {3, " 350          6500 ", C},      {4, " 300          5000 ", C},
                                  {5, " 250          2500 ", C},      {6, "<200             0 ", C},
                                  {7, "DURING FINAL APP ", W, In},    {8, "MAN V/S CTL ... UP ", C}};
constexpr CannedLine kProc18[] = {{0, "L/G...GRVTY EXTN", C, In}};
// Record 0 has no words but is not blank to AddLine, since its first character is '~'. It takes up
// the heading's row and pushes the GPWS line below APP_PROC; without it that line would share the
// heading's row.
constexpr CannedLine kProc19[] = {{0, "~9 ", W, Ul}, {1, "GPWS FLAP MODE ... OFF", C, In}, {2, "FLAPS SLOW", G}};
constexpr CannedLine kProc20[] = {{0, "IF PERFORMANCE PERMITS", W, Ul}, {1, "-X BLEED...OPEN", C, In}};
// The host picks these lines by index, so the gap at 5 counts: byte 6 of the selection controls
// the VREF+25 line and byte 7 the VREF+10 line. Renumbering the records would make the host's
// bytes select different lines.
constexpr CannedLine kProc21[] = {{0, "~9 ", W, Ul},
                                  {1, "FOR LANDING...FLAP 3", C, In},
                                  {2, "CTR TK PUMPS...OFF", C, In},
                                  {3, "GPWS LDG FLAP 3...ON", C, In},
                                  {4, "GPWS FLAP MODE...OFF", C, In},
                                  {6, "APPR SPD ... VREF+25", C},
                                  {7, "APPR SPD ... VREF+10", C},
                                  {8, "LDG DIST PROC ... APPLY", C}};
constexpr CannedLine kProc22[] = {{0, "GPWS FLAP MODE ... OFF", C, In}, {1, "FOR GO AROUND", W, In},
                                  {2, "S/F JAMMED PROC APPLY", C},      {3, "FOR LANDING", W, In},
                                  {4, "USE FLAP 2", C},                 {6, "LDG DIST PROC ... APPLY", C, In}};
// The same table as kProc17 except for its top row, which starts at 390 instead of 410.
constexpr CannedLine kProc23[] = {{0, "A/C FL      CAN ALT TGT", W}, {2, " 390          8000 ", C},
                                  {3, " 350          6500 ", C},      {4, " 300          5000 ", C},
                                  {5, " 250          2500 ", C},      {6, "<200             0 ", C},
                                  {7, "DURING FINAL APP ", W, In},    {8, "MAN V/S CTL ... UP ", C}};
// kProc25 is the counterpart for the other engine: the wording is the same, with ENG 1 in place of
// ENG 2 in records 2 and 3.
constexpr CannedLine kProc24[] = {{0, "IF PERFORMANCE PERMITS", W, Ul},
                                  {1, "-X BLEED...OPEN", C, In},
                                  {2, "IF NO ENG 2 DMAGE", W},
                                  {3, "CONSIDER ENG 2 RELIGHT", G},
                                  {4, "ONE PACK ONLY IF WAI ON", G}};
constexpr CannedLine kProc25[] = {{0, "IF PERFORMANCE PERMITS", W, Ul},
                                  {1, "-X BLEED...OPEN", C, In},
                                  {2, "IF NO ENG 1 DMAGE", W},
                                  {3, "CONSIDER ENG 1 RELIGHT", G},
                                  {4, "ONE PACK ONLY IF WAI ON", G}};
constexpr CannedLine kProc26[] = {{0, "~9DUAL HYD LO PR", R},
                                  {1, "GPWS FLAP MODE ... OFF", C},
                                  {2, "FOR LDG ... USE FLAP 2", C, In},
                                  {3, "FOR LDG GRAVITY EXT :", W, In},
                                  {4, "MAX SPEED ... 200KTS", C},
                                  {5, "L/G GRAVITY EXT ... DN", C},
                                  {6, "WHEN L/G DOWN/LOCKED:", W, In},
                                  {7, "L/G ... DOWN", C},
                                  {8, "APPP SPD ...VLS + 10KTS", C},
                                  {9, "LDG DIST PROC ... APPLY", C}};
constexpr CannedLine kProc27[] = {{0, "MAX SPEED ... 320/.77", C},
                                  {1, "MANEUVER WITH CARE", C},
                                  {2, "SPD BRK ...DO NOT USE", C, In},
                                  {3, "A/THR ...OFF", C, In},
                                  {4, "FOR LDG ...USE FLAP 3", C, In},
                                  {5, "GPWS LDG FLAP 3 ...ON", C},
                                  {6, "WHEN SPD 200 KTS:", W},
                                  {7, "L/G...GRVTY EXTND", C, In},
                                  {8, "APPP SPD...VREF + 25KTS", C},
                                  {9, "LDG DIST PROC ... APPLY", C}};
// This case, kProc29 and kProc30 are selectable, while kProc26, which opens with the same title,
// is always offered whole.
constexpr CannedLine kProc28[] = {{0, "~9DUAL HYD LO PR", R},
                                  {1, "IF YELLOW OVHT OUT :", W, In},
                                  {2, "YELLOW ENG2 PUMP ... ON", C, In},
                                  {3, "LDG DIST PROC ... APPLY", C}};
constexpr CannedLine kProc29[] = {{0, "~9DUAL HYD LO PR", R},
                                  {1, "IF GREEN OVHT OUT :", W, In},
                                  {2, "GREEN ENG1 PUMP ... ON", C, In},
                                  {3, "A/THR ...OFF", C, In},
                                  {4, "FOR LDG ...USE FLAP 3", C, In},
                                  {5, "GPWS LDG FLAP 3 ...ON", C, In},
                                  {6, "L/G...GRVTY EXTND", C, In},
                                  {7, "APPP SPD...VREF + 25KTS", C},
                                  {8, "LDG DIST PROC ... APPLY", C}};
constexpr CannedLine kProc30[] = {{0, "~9DUAL HYD LO PR", R},
                                  {1, "GREEN ENG\t1 PUMP ...ON", C},
                                  {2, "YELLOW ENG 2 PUMP ...ON", C},
                                  {3, "PTU ...AUTO", C},
                                  {4, "IF HYD NOT RECOVERED:", W, In},
                                  {5, "FOR LDG ...USE FLAP 3", C, In},
                                  {6, "GPWS FLAP MODE ...OFF", C, In},
                                  {7, "WHEN CONF 3 AND VAPP", W},
                                  {8, "L/G...GRVTY EXTND", C, In},
                                  {9, "APPP SPD...VREF + 25KTS", C},
                                  {10, "LDG DIST PROC ... APPLY", C}};
constexpr CannedLine kProc32[] = {
    {0, "-FOR LDG...USE FLAP 3", C, In}, {2, "APP SPD:VREF+10", C, In}, {3, "LDG DIST PROC ...APPLY", C, In}};

// The positional values after the lines are heading and then selectable. Case 1 is missing because
// SetProcedureLines builds it, and 8 and 31 have no entry. Case 3 is listed with no lines, which
// looks the same on the page as an unknown number: no heading and no text.
constexpr CannedCase kProcedures[] = {
    {2, kProc2},
    {3, {}},
    {4, kProc4},
    {5, kProc5, true},
    {6, kProc6, true},
    {7, kProc7, true},
    {9, kProc9, true},
    {10, kProc10, true},
    {11, kProc11, true},
    {12, kProc12, true},
    {13, kProc13, true},
    {14, kProc14, true},
    {15, kProc15, true},
    {16, kProc16, true},
    {17, kProc17},
    {18, kProc18},
    {19, kProc19, true},
    {20, kProc20},
    {21, kProc21, true, true},
    {22, kProc22},
    {23, kProc23},
    {24, kProc24},
    {25, kProc25},
    {26, kProc26, true},
    {27, kProc27},
    {28, kProc28, true, true},
    {29, kProc29, true, true},
    {30, kProc30, true, true},
    {32, kProc32},
};

// Information lines.
constexpr CannedLine kInfo2[] = {{0, "TEST STATUS INFO L1", G}, {1, "TEST STATUS INFO L2", C}};
// The host chooses among these four by the bytes at kInfoShown, in index order. Bytes 1, 0, 0, 0
// leave only "PACK 1 AT FIXED TEMP", and all zero leaves none of them.
constexpr CannedLine kInfo3[] = {{0, "PACK 1 AT FIXED TEMP", G},
                                 {1, "PACK 2 AT FIXED TEMP", G},
                                 {2, "PACK 3 AT FIXED TEMP", G},
                                 {3, "PACKS  AT FIXED TEMP", G}};
constexpr CannedLine kInfo4[] = {{0, "CTR TK FEED: MAN ONLY", G}, {1, "INCREASED FUEL COMPSUMP", G}};
constexpr CannedLine kInfo7[] = {
    {0, "L/G CONTROL NOT AVAIL", G}, {1, "ENG 1 APPR IDLE ONLY", G}, {2, "ENG 2 APPR IDLE ONLY", G}};
// Cases 8, 16 and 20 share this array, as 11 and 17 share kInfoFlapsSlow, so an edit here changes
// all three cases.
constexpr CannedLine kInfoSlatsFlapsSlow[] = {{0, "SLATS / FLAPS SLOW", G}};
constexpr CannedLine kInfo9[] = {{0, "ONE PACK ONLY IF WAI ON", G}};
constexpr CannedLine kInfo10[] = {{0, "SLATS SLOW", G}};
constexpr CannedLine kInfoFlapsSlow[] = {{0, "FLAPS SLOW", G}};
constexpr CannedLine kInfo12[] = {{0, "ALTN Y BRK WITH A/SKID", G}, {1, "SLATS / FLAPS SLOW", G}};
constexpr CannedLine kInfo13[] = {{0, "ALTN LAW : PROT LOST", G}, {1, "WHEN L/G DN:DIRECT LAW", G}};
constexpr CannedLine kInfo14[] = {{0, "DIR LAW : PROT LOST", G}, {1, "USE MANUAL STAB", G}};
constexpr CannedLine kInfo15[] = {{0, "ALTN LAW : PROT LOST", G},
                                  {1, "WHEN L/G DN:DIRECT LAW ", G},
                                  {2, "FUEL CONSUMPT INCRSD", C},
                                  {3, "FLAPS SLOW", G}};
constexpr CannedLine kInfo18[] = {{0, "BRK Y ACCUM PR ONLY", G}, {1, "SLATS SLOW", G}};

// The case whose lines the host may pick one by one.
constexpr int kPackLineCase = 3;

// A number without an entry, such as 5, 6 or 19, adds no canned line, but DrawInformation still
// appends the approach category and alternate law lines.
constexpr CannedCase kInformation[] = {
    {2, kInfo2},   {3, kInfo3},   {4, kInfo4},   {7, kInfo7},   {8, kInfoSlatsFlapsSlow},
    {9, kInfo9},   {10, kInfo10}, {11, kInfoFlapsSlow},         {12, kInfo12},
    {13, kInfo13}, {14, kInfo14}, {15, kInfo15}, {16, kInfoSlatsFlapsSlow},
    {17, kInfoFlapsSlow},         {18, kInfo18}, {20, kInfoSlatsFlapsSlow}};

// The largest index in use is 4 for limitations and 3 for information. The value also bounds the
// bytes read at kInfoShown, so raising it needs as many bytes in the host record.
constexpr int kSectionRecords = 5; // records offered by the limitation and information sections

// Builds a single record outside buffer_ for lines that depend on a host value.
// Value-initialisation leaves the flags at zero, so these lines are neither indented nor
// underlined.
EcamLineRecord Line(const char* text, int colour)
{
    EcamLineRecord line{};
    SafeStrCopy(line.text, text, sizeof line.text);
    line.colour = colour;
    return line;
}

} // namespace

// Fills buffer_ without clearing it, so the caller has to call ClearBuffer first or lines of an
// earlier section could remain. A speed case returns early, having written slot 0 alone; case 27
// gives "MAX SPD  ... 185 KTS".
void DisplayStatus::SetLimitationLines(int limitationCase)
{
    for (const auto& speed : kSpeedLimits) {
        if (speed.number == limitationCase) {
            SetSpeedLimitLine(speed.knots);
            return;
        }
    }
    if (const CannedCase* c = Find(kLimitations, limitationCase)) {
        for (const CannedLine& line : c->lines) {
            SetRecord(line.index, line.text, line.colour, line.flags);
        }
    }
}

// Writes slot 0 directly instead of going through SetRecord because the text is formatted in
// place. All three fields are set, so nothing of the slot's earlier use shows.
void DisplayStatus::SetSpeedLimitLine(int knots)
{
    EcamLineRecord& line = buffer_[0];
    SafeFormat(line.text, sizeof line.text, "MAX SPD  ... %d KTS", knots);
    line.flags = 0;
    line.colour = kEcamGreen;
}

void DisplayStatus::DrawLimitations(const unsigned char* content)
{
    ClearBuffer();
    SetLimitationLines(ReadAt<int>(content, StatusContentRecord::kLimitationCase));
    // Five records are offered whatever the case. With two lines set, records 2 to 4 are empty and
    // AddLine moves row_ by two only.
    for (int i = 0; i < kSectionRecords; ++i) {
        AddLine(buffer_[i]);
    }
}

// Loads a procedure case into a cleared buffer_ and sets the heading and selection switches. Both
// switches keep their values for case 1 and for unknown numbers, so the caller resets them
// beforehand.
void DisplayStatus::SetProcedureLines(int procedureCase)
{
    if (procedureCase == 1) {
        // NORMAL is shown only if no INOP SYS entry was drawn, which depends on DrawInopSys having
        // run earlier in the same update. Slots 0 to 3 are empty and skipped, so the text lands on
        // the section's first row despite its index of 4.
        if (!inopDrawn_) {
            SetRecord(4, " NORMAL ", kEcamGreen);
        }
        return;
    }
    if (const CannedCase* c = Find(kProcedures, procedureCase)) {
        headingFlag_ = c->heading;
        selectionFlag_ = c->selectable;
        for (const CannedLine& line : c->lines) {
            SetRecord(line.index, line.text, line.colour, line.flags);
        }
    }
}

// Offers every procedure record in index order. Empty slots take no row, and lines past the last
// usable row are dropped by AddLine.
void DisplayStatus::AddProcedureLines()
{
    for (int j = 0; j < StatusContentRecord::kProcedureLines; ++j) {
        AddLine(buffer_[j]);
    }
}

// Draws only the lines the host picked, provided the selection was made for the case now shown and
// is marked valid. With procedure case 21 and a selection for case 28, the picks do not apply and
// the whole case is drawn, so lines are not hidden by a choice meant for another procedure.
void DisplayStatus::AddSelectedProcedureLines(const unsigned char* content)
{
    const int procedureCase = ReadAt<int>(content, StatusContentRecord::kProcedureCase);
    const bool selectionHolds = ReadAt<int>(content, StatusContentRecord::kSelectionCase) == procedureCase &&
                                content[StatusContentRecord::kSelectionValid] != 0;
    if (!selectionHolds) {
        AddProcedureLines();
        return;
    }
    for (int j = 0; j < StatusContentRecord::kProcedureLines; ++j) {
        // Byte j belongs to buffer_ slot j, not to the j-th visible line, so gaps in a case's
        // indexes use up a byte as well.
        if (content[StatusContentRecord::kProcedureShown + j] != 0) {
            AddLine(buffer_[j]);
        }
    }
}

void DisplayStatus::DrawProcedures(const unsigned char* content)
{
    ClearBuffer();
    // Without this reset, a case that sets neither switch, such as case 1 or an unknown number,
    // would inherit the heading and selection of the previous update.
    headingFlag_ = false;
    selectionFlag_ = false;
    SetProcedureLines(ReadAt<int>(content, StatusContentRecord::kProcedureCase));
    if (headingFlag_) {
        // The case's first line shares the heading's row.
        DrawHeading("APP_PROC", kEcamLineUnderline);
    }
    // The first line accepted from here on lands on the heading's row. In a selectable case that
    // is record 0 only if the host has picked it; otherwise the next picked record takes its
    // place.
    if (selectionFlag_) {
        AddSelectedProcedureLines(content);
    } else {
        AddProcedureLines();
    }
}

// Loads an information case into a cleared buffer_. The flag is reset first, so an unknown number
// cannot keep the line-by-line picking of an earlier case 3.
void DisplayStatus::SetInfoLines(int informationCase)
{
    packLineFlag_ = false;
    if (const CannedCase* c = Find(kInformation, informationCase)) {
        packLineFlag_ = informationCase == kPackLineCase;
        for (const CannedLine& line : c->lines) {
            SetRecord(line.index, line.text, line.colour, line.flags);
        }
    }
}

void DisplayStatus::DrawInformation(const unsigned char* content)
{
    ClearBuffer();
    SetInfoLines(ReadAt<int>(content, StatusContentRecord::kInformationCase));
    for (int j = 0; j < kSectionRecords; ++j) {
        // Only case 3 consults the host's bytes; for every other case they are ignored and all
        // lines are offered.
        if (!packLineFlag_ || content[StatusContentRecord::kInfoShown + j] != 0) {
            AddLine(buffer_[j]);
        }
    }

    // The category line is independent of the information case and follows its lines. Codes other
    // than 1 to 3 add nothing, and a full page drops the line like any other.
    switch (ReadAt<int>(content, StatusContentRecord::kApproachCase)) {
    case 1: AddLine(Line("CAT 1 ONLY", kEcamGreen)); break;
    case 2: AddLine(Line("CAT 2 ONLY", kEcamGreen)); break;
    case 3: AddLine(Line("CAT 3 SINGLE ONLY", kEcamGreen)); break;
    default: break;
    }

    // The protection byte counts only while the alternate law byte is set, and it changes just the
    // first of the two lines. Information case 13 has its own alternate law lines, and nothing
    // here compares the two, so both sets appear if the host sends both.
    if (content[StatusContentRecord::kAlternateLaw] != 0) {
        AddLine(Line(content[StatusContentRecord::kProtectionLost] != 0 ? "ALTN LAW : PROT LOST"
                                                                         : "ALTN LAW : REDUCED PROT",
                     kEcamGreen));
        AddLine(Line("WHEN L/G DN:DIRECT LAW", kEcamGreen));
    }
}

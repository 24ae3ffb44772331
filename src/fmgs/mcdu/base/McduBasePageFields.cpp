// The recurring lines and fields of the MCDU pages, the time formats, the
// list scrolling of each side and the key/value text list.
#include "fmgs/mcdu/base/CMcduBasePage.h"

#include "foundation/TextFunctions.h"
#include "foundation/Units.h"
#include "shm/McduScreenBlock.h"

#include <cmath>
#include <cstring>
#include <ctime>

// Builds the texts that recur on the pages and sends them by screen row and column through
// SendText, whose results are combined into the return value. Where a record has no valid value, a
// field shows dashes, brackets or a placeholder instead. The time formatters share the one
// timeText buffer, so a returned pointer holds its text until the next format call. Scrolling
// state is static with one entry per side, so pages on the same side share it and ResetScrolling
// has to clear it. ParseKeyValueList fills the text list that ShowListLines and GetTextListLine
// read, so it has to run first.
CMcduBasePage::ScrollState CMcduBasePage::scrollState[2] = {};

namespace {

// A key code other than these two leaves the scroll index where it is, so the scroll methods can
// be called with whatever key came in.
constexpr int kKeyScrollUp = 13;
constexpr int kKeyScrollDown = 14;

// A value from a record, made safe for an int: NaN gives 0, the rest is
// held within what any screen field can show.
int SaturatedInt(double value)
{
    // NaN compares false with both limits below and would reach the cast, which is undefined for
    // it, so it is caught first.
    if (std::isnan(value))
        return 0;
    if (value > 1.0e9)
        return 1000000000;
    if (value < -1.0e9)
        return -1000000000;
    // The cast drops the fraction, so 136.9 becomes 136 and -2.7 becomes -2.
    return static_cast<int>(value);
}

// Same scheme as SaturatedInt for 64-bit seconds. The limit of 1.0e15 leaves ample room to add a
// time of day without overflow.
std::int64_t SaturatedSeconds(double value)
{
    if (std::isnan(value))
        return 0;
    if (value > 1.0e15)
        return static_cast<std::int64_t>(1.0e15);
    if (value < -1.0e15)
        return static_cast<std::int64_t>(-1.0e15);
    return static_cast<std::int64_t>(value);
}

// gmtime_r gives null when the year does not fit its field, and the caller then shows its fallback
// text. It fills the caller's struct, so no static buffer is shared.
bool UtcTime(std::int64_t time, std::tm& out)
{
    const std::time_t t = static_cast<std::time_t>(time);
    return gmtime_r(&t, &out) != nullptr;
}

// The UTC time through `format`, which takes hours, minutes and seconds (or
// minutes and seconds), as many as it shows; the fallback for no time.
const char* FormatUtc(char* out, int size, std::int64_t time, const char* format, const char* fallback,
                      bool fromMinutes = false)
{
    // With time 3725 the fields are 1, 2 and 5: "%02d:%02d" gives "01:02", or "02:05" with
    // fromMinutes. A format with fewer places than arguments leaves the trailing ones out, so the
    // hour and minute format can share the three-argument call. Whole days and, with fromMinutes,
    // whole hours drop out.
    std::tm utc{};
    if (!UtcTime(time, utc))
        SafeStrCopy(out, fallback, size);
    else if (fromMinutes)
        SafeFormat(out, size, format, utc.tm_min, utc.tm_sec);
    else
        SafeFormat(out, size, format, utc.tm_hour, utc.tm_min, utc.tm_sec);
    return out;
}

}  // namespace

// ---- Prompts and fixed lines ----

bool CMcduBasePage::ShowReturnPrompt()
{
    return SendText(MakeMcduText("<RETURN", 5, 0, kMcduTitlePrompt));
}

// The two prompts are separate texts because they differ in colour. The second send stands before
// the && so that it still runs when the first one failed.
bool CMcduBasePage::ShowReturnAndInsert()
{
    const bool back = SendText(MakeMcduText("<RETURN", 5, 0, kMcduTitlePrompt));
    return SendText(MakeMcduText("INSERT*", 5, 17, kMcduMandatory)) && back;
}

bool CMcduBasePage::ShowReturnInsert()
{
    // One text of 24 characters: seven for "<RETURN", ten spaces and seven for "INSERT*", which
    // puts INSERT at column 17 as in ShowReturnAndInsert. Both halves share one colour here.
    return SendText(MakeMcduText("<RETURN          INSERT*", 5, 0, kMcduTitlePrompt));
}

bool CMcduBasePage::ShowEraseInsert()
{
    return SendText(MakeMcduText("<-ERASE          INSERT*", 5, 0, kMcduMandatory));
}

bool CMcduBasePage::ShowErasePrompt()
{
    // Index 6 goes with the prompt at the left of row 5, and index 12 in ShowInsertPrompt with the
    // one at its right. The flag is set before the send and stays set if the send fails.
    lskEnabled[6] = 1;
    return SendText(MakeMcduText("{ERASE", 5, 0, kMcduMandatory));
}

bool CMcduBasePage::ShowInsertPrompt()
{
    lskEnabled[12] = 1;
    return SendText(MakeMcduText("INSERT*", 5, 17, kMcduMandatory));
}

bool CMcduBasePage::ShowFixInfoPrompt()
{
    // False here means that the prompt does not apply to a secondary plan, so a false result is
    // not by itself a failed send.
    if (secondaryPlan != 0)
        return false;
    return SendText(MakeMcduText("FIX INFO>", 0, 15, kMcduTitlePrompt));
}

bool CMcduBasePage::ShowDestHeader(int row)
{
    // The words start at columns 0, 8, 14 and 20, the columns where ShowDestTimeDistEfob puts its
    // values. Move both together. The last argument selects the label line, which lies above the
    // data line of the same row.
    return SendText(MakeMcduText("DEST    TIME  DIST  EFOB", row, 0, kMcduTitlePrompt, false, true));
}

bool CMcduBasePage::ShowAlternateEnable()
{
    if (fmcBlock == nullptr || fmcBlock->alternateAvailable == 0)
        return false;
    const bool label = SendText(MakeMcduText("ENABLE", 3, 1, kMcduEntry, false, true));
    return SendText(MakeMcduText("{ALTN", 3, 0, kMcduEntry)) && label;
}

// ---- Weight, CG, speed and level fields ----

bool CMcduBasePage::ShowZfwCgField(int row, int column)
{
    // The three outcomes are ranked: a valid entry is shown as a number, otherwise a secondary
    // plan shows optional brackets, otherwise the placeholder in the mandatory colour asks for the
    // value. The other weight and CG fields follow the same order.
    if (fmcBlock == nullptr)
        return false;
    char text[kMcduTextSize];
    if (fmcBlock->zfwCgEntry.valid != 0) {
        SafeFormat(text, sizeof text, "% 5.1f", fmcBlock->zfwCgEntry.value);
        return SendText(MakeMcduText(text, row, column, kMcduEntry));
    }
    if (secondaryPlan != 0)
        return SendText(MakeMcduText("[  ]", row, column, kMcduEntry));
    return SendText(MakeMcduText("@@.@", row, column, kMcduMandatory));
}

bool CMcduBasePage::ShowZfwField(int row, int column)
{
    if (fmcBlock == nullptr)
        return false;
    char text[kMcduTextSize];
    if (fmcBlock->zfwEntry.valid != 0) {
        // The entry is already in thousands, so only the unit factor is applied.
        // ShowGrossWeightField also divides by 1000 because its record is in kg.
        SafeFormat(text, sizeof text, "% 5.1f", fmcBlock->zfwEntry.value * weightUnitFactor);
        return SendText(MakeMcduText(text, row, column, kMcduEntry));
    }
    if (secondaryPlan != 0)
        return SendText(MakeMcduText("[   ]", row, column, kMcduEntry));
    return SendText(MakeMcduText("@@@.@", row, column, kMcduMandatory));
}

bool CMcduBasePage::ShowGwCgField(int row, int column, std::uint8_t colour)
{
    if (fmcBlock == nullptr)
        return false;
    // Size tells the origin of the value: large when it was entered by hand, small otherwise.
    // Whether a number is shown at all depends on the ZFW CG entry, not on this flag.
    const bool large = fmcBlock->weightsBlock.grossWeightCgEntered != 0;
    char text[kMcduTextSize];
    if (fmcBlock->zfwCgEntry.valid != 0) {
        SafeFormat(text, sizeof text, "/% 4.1f", fmcBlock->weightsBlock.grossWeightCg);
        return SendText(MakeMcduText(text, row, column, colour, large));
    }
    if (secondaryPlan != 0)
        return SendText(MakeMcduText("/[  ]", row, column, kMcduEntry, large));
    return SendText(MakeMcduText("/@@.@", row, column, kMcduMandatory, large));
}

bool CMcduBasePage::ShowGrossWeightField(int row, int column, std::uint8_t colour)
{
    if (fmcBlock == nullptr)
        return false;
    const bool large = fmcBlock->weightsBlock.grossWeightEntered != 0;
    char text[kMcduTextSize];
    // The gross weight counts as known once the ZFW entry is valid, so the test is on that entry
    // and the number comes from the weights block.
    if (fmcBlock->zfwEntry.valid != 0) {
        SafeFormat(text, sizeof text, "% 5.1f", fmcBlock->weightsBlock.grossWeight / 1000.0 * weightUnitFactor);
        return SendText(MakeMcduText(text, row, column, colour, large));
    }
    if (secondaryPlan != 0)
        return SendText(MakeMcduText("[   ]", row, column, kMcduEntry, large));
    return SendText(MakeMcduText("@@@.@", row, column, kMcduMandatory, large));
}

bool CMcduBasePage::ShowFlightLevel(int row, int column, double altitude)
{
    char text[kMcduTextSize];
    FormatFlightLevel(text, sizeof text, altitude);
    return SendText(MakeMcduText(text, row, column, kMcduComputedData));
}

bool CMcduBasePage::ShowSpeedOfSet(int row, int set)
{
    if (fmcBlock == nullptr)
        return false;
    // A set other than 0 or 1 falls to index 2, so whatever the caller passes, the index stays
    // within 0 to 2.
    const int index = set == 0 ? 0 : set == 1 ? 1 : 2;
    // The row picks both the value within the set and the screen row. Metres per second become
    // whole knots by truncation: 70 m/s is 136.07 knots and shows as 136.
    const int knots = SaturatedInt(fmcBlock->speedSets[index][row] * kKnotsPerMetrePerSecond);
    char text[kMcduTextSize];
    // A speed that is missing, NaN or below one knot becomes three spaces, the same width as a
    // number, so the field is blank and not zero.
    if (knots < 1)
        SafeStrCopy(text, "   ", sizeof text);
    else
        SafeFormat(text, sizeof text, "%3d", knots);
    return SendText(MakeMcduText(text, row, 9, kMcduComputedData));
}

bool CMcduBasePage::ShowSetValueRow0(int set)
{
    return ShowSpeedOfSet(0, set);
}

bool CMcduBasePage::ShowSetValueRow1(int set)
{
    return ShowSpeedOfSet(1, set);
}

bool CMcduBasePage::ShowSetValueRow2(int set)
{
    return ShowSpeedOfSet(2, set);
}

bool CMcduBasePage::ShowIdentBoxesRow3(int flag, const char* ident)
{
    const char* text = ident != nullptr ? ident : "";
    // A null or short ident shows the brackets whatever the flag is. strnlen looks at four
    // characters at most. An ident of four or more is sent when flag is at least 1; otherwise
    // nothing is sent and the result is false.
    if (strnlen(text, 4) < 4)
        return SendText(MakeMcduText("[    ]", 3, 18, kMcduEntry));
    if (flag >= 1)
        return SendText(MakeMcduText(text, 3, 18, kMcduComputedData));
    return false;
}

bool CMcduBasePage::ShowIdentRightAligned(int row, const char* ident)
{
    const char* text = ident != nullptr ? ident : "";
    const int length = static_cast<int>(strnlen(text, kMcduTextSize));
    // The start column moves left with the length so that the ident ends at column 22: four
    // characters start at 19, seven at 16. A shorter or null ident counts as not entered.
    if (length >= 4)
        return SendText(MakeMcduText(text, row, 23 - length, kMcduComputedData));
    return SendText(MakeMcduText("[     ]", row, 17, kMcduEntry));
}

bool CMcduBasePage::ShowLlXingEntry(int row)
{
    if (fmcBlock == nullptr)
        return false;
    const char mark = '^';
    char text[kMcduTextSize];
    // A step of zero means that nothing was entered yet, and one template from column 8 stands for
    // the three parts. Otherwise the parts are sent separately at columns 9, 15 and 19.
    if (fmcBlock->xingStep == 0) {
        SafeFormat(text, sizeof text, "[   ]%c/[ ]%c/[ ]", mark, mark);
        return SendText(MakeMcduText(text, row, 8, kMcduEntry));
    }
    // The copy is one longer than the field, which leaves room for a terminator when the field is
    // filled to its last character.
    char start[sizeof fmcBlock->xingStartText + 1];
    SafeStrCopy(start, fmcBlock->xingStartText, sizeof start);
    SafeFormat(text, sizeof text, "%s%c/", start, mark);
    bool all = SendText(MakeMcduText(text, row, 9, kMcduEntry));
    // A step of 5 gives "05^/", four characters in columns 15 to 18, so the count follows at 19
    // without a gap.
    SafeFormat(text, sizeof text, "%02d%c/", fmcBlock->xingStep, mark);
    all = SendText(MakeMcduText(text, row, 15, kMcduEntry)) && all;
    SafeFormat(text, sizeof text, "%02d  ", fmcBlock->xingCount);
    return SendText(MakeMcduText(text, row, 19, kMcduEntry)) && all;
}

bool CMcduBasePage::ShowRunwayLine(const RunwayRecord& runway, const char* selectedName, int row)
{
    char name[sizeof runway.runway + 1];
    SafeStrCopy(name, runway.runway, sizeof name);
    char ilsIdent[sizeof runway.ilsIdent + 1];
    SafeStrCopy(ilsIdent, runway.ilsIdent, sizeof ilsIdent);
    // A frequency above 1.0 marks an ILS runway and takes priority over the RNV ident. Runway 27L
    // becomes "ILS27L", "RNV27L" or plain "27L".
    const bool ils = runway.ilsFrequency > 1.0;
    if (ils)
        SafeFormat(runwayText, sizeof runwayText, "ILS%s", name);
    else if (std::strcmp(ilsIdent, "RNV") == 0)
        SafeFormat(runwayText, sizeof runwayText, "RNV%s", name);
    else
        SafeStrCopy(runwayText, name, sizeof runwayText);
    // The comparison uses the prefixed text in runwayText, so selectedName has to carry the same
    // prefix for the runway to show as selected.
    const std::uint8_t colour = MatchStrings(runwayText, selectedName) ? kMcduComputedData : kMcduEntry;
    char text[kMcduTextSize];
    // The name is padded to six places, which with the leading mark fills columns 0 to 6 and stays
    // clear of the length at column 8.
    SafeFormat(text, sizeof text, "%c%-6s", '{', runwayText);
    bool all = SendText(MakeMcduText(text, row, 0, colour));
    SafeFormat(text, sizeof text, "% 5dm", SaturatedInt(runway.length));
    all = SendText(MakeMcduText(text, row, 8, colour)) && all;
    SafeFormat(text, sizeof text, "%03d", SaturatedInt(runway.course));
    // Course and ILS data go on the label line of the next row, directly beneath the runway, so
    // the caller needs row + 1 to be on the screen too.
    all = SendText(MakeMcduText(text, row + 1, 3, kMcduEntry, false, true)) && all;
    if (ils) {
        SafeFormat(text, sizeof text, "%4s/%6.2f", ilsIdent, runway.ilsFrequency);
        all = SendText(MakeMcduText(text, row + 1, 9, kMcduEntry, true, true)) && all;
    }
    return all;
}

bool CMcduBasePage::ShowDestTimeDistEfob()
{
    // The header goes out before the data is checked, so it appears even when there is no
    // destination and the method returns false.
    bool all = ShowDestHeader(5);
    waypoint destination{};
    if (fmcBlock == nullptr || routeManager == nullptr || !routeManager->GetDestinationData(destination))
        return false;
    char text[kMcduTextSize];
    // The size passed is that of the ident plus a terminator, not that of text, so kMcduTextSize
    // has to stay larger than the ident field.
    SafeStrCopy(text, destination.ident, sizeof destination.ident + 1);
    all = SendText(MakeMcduText(text, 5, 0, kMcduTitlePrompt)) && all;
    if (destination.eta > 0) {
        FormatTimeHh_mm(text, destination.eta);
        all = SendText(MakeMcduText(text, 5, 8, kMcduTitlePrompt)) && all;
    } else {
        all = SendText(MakeMcduText("-----", 5, 8, kMcduTitlePrompt)) && all;
    }
    const double distance = fmcBlock->distanceToDestination * kMetresToNm;
    // Converted ahead of the checks, which is allowed because SaturatedInt accepts NaN and huge
    // values.
    const int nm = SaturatedInt(distance);
    if (std::isnan(distance) || distance < 0.0) {
        // The start column depends on the number of digits so that the distance ends at column 17,
        // against the NM at 18: 1250 starts at 14, 430 at 15 and 42 at 16. The tests use the
        // unrounded distance, and the printed number is truncated.
        all = SendText(MakeMcduText("----", 5, 14, kMcduTitlePrompt)) && all;
    } else if (distance >= 999.9) {
        SafeFormat(text, sizeof text, "%4d", nm);
        all = SendText(MakeMcduText(text, 5, 14, kMcduTitlePrompt)) && all;
    } else if (distance >= 99.9) {
        SafeFormat(text, sizeof text, "%3d", nm);
        all = SendText(MakeMcduText(text, 5, 15, kMcduTitlePrompt)) && all;
    } else {
        SafeFormat(text, sizeof text, "%2d", nm);
        all = SendText(MakeMcduText(text, 5, 16, kMcduTitlePrompt)) && all;
    }
    all = SendText(MakeMcduText("NM", 5, 18, secondaryPlan != 0 ? kMcduTitlePrompt : kMcduComputedData, false)) && all;
    // Without predictions (an entry missing, a full table) the EFOB left is
    // the fuel on board or the last plan's, no prediction of this one.
    if (fmcBlock->predictionsUnavailable != 0)
        return SendText(MakeMcduText("----", 5, 20, kMcduTitlePrompt)) && all;
    const double efob = fmcBlock->destinationEfob / 1000.0 * weightUnitFactor;
    // From 10 upwards whole thousands are shown, 12.7 as 12, and below that one decimal, 7.3 as
    // 7.3. NaN fails this comparison and lands in the second branch, where it is replaced by 0.
    if (efob >= 10.0)
        SafeFormat(text, sizeof text, "% 4d", SaturatedInt(efob));
    else
        SafeFormat(text, sizeof text, "% 4.1f", std::isnan(efob) ? 0.0 : efob);
    return SendText(MakeMcduText(text, 5, 20, kMcduTitlePrompt)) && all;
}

// ---- Formats ----

void CMcduBasePage::FormatFlightLevel(char* text, int size, double altitude)
{
    // Metres become hundreds of feet, truncated and not rounded: 3040 m is about 9974 ft and gives
    // FL099.
    SafeFormat(text, size, "FL%03d", SaturatedInt(altitude * kFeetPerMetre / 100.0));
}

const char* CMcduBasePage::FormatTimeText(std::int64_t time)
{
    // The size of 6 is five characters and the terminator. Copy the result before another time is
    // formatted.
    return FormatUtc(timeText, 6, time, "%02d:%02d", "xx:xx");
}

// Gives the caller its own copy, independent of timeText. The buffer has to hold six characters.
void CMcduBasePage::FormatTimeHh_mm(char* text, std::int64_t time)
{
    SafeStrCopy(text, FormatTimeText(time), 6);
}

const char* CMcduBasePage::FormatTimeHhmm(std::int64_t time)
{
    return FormatUtc(timeText, 6, time, "%02d%02d", "xxxx");
}

const char* CMcduBasePage::FormatTimeMm_ss(std::int64_t time)
{
    return FormatUtc(timeText, 6, time, "%02d:%02d", "xx:xx", true);
}

const char* CMcduBasePage::FormatTimeHh_mm_ss(std::int64_t time)
{
    return FormatUtc(timeText, sizeof timeText, time, "%02d:%02d:%02d", "xx:xx");
}

void CMcduBasePage::FormatEtaFromSpeed(char* text, double distance, double speed)
{
    if (text == nullptr)
        return;
    const std::int32_t now = fmcBlock != nullptr ? fmcBlock->fmsInputs.timeOfDay : 0;
    // A time of day of zero is taken as not known, as is a missing block, because no arrival time
    // can be built without a start.
    if (now == 0) {
        SafeStrCopy(text, "---", 6);
        return;
    }
    // The small addend keeps a speed of exactly zero from dividing by zero, and SaturatedSeconds
    // holds the huge quotient. Distance and speed must share their length unit and be per second:
    // 36000 m at 100 m/s adds 360 seconds to the current time.
    FormatTimeHh_mm(text, now + SaturatedSeconds(distance / (speed + 1e-10)));
}

void CMcduBasePage::FormatEtaFromDistance(char* text, double distance)
{
    if (text == nullptr)
        return;
    const double speed = fmcBlock != nullptr ? fmcBlock->fmsInputs.groundSpeed : 0.0;
    // Written as a negated comparison so that a NaN speed is refused along with speeds below 5.
    if (!(speed >= 5.0)) {
        SafeStrCopy(text, "---", 6);
        return;
    }
    FormatEtaFromSpeed(text, distance, speed);
}

// ---- Scrolling ----

CMcduBasePage::ScrollState* CMcduBasePage::OwnScrollState() const
{
    // A side other than 0 or 1 has no state, so callers must test for null before use. A non-null
    // result also shows that side is a valid index, which ResetScrolling relies on.
    return side == 0 || side == 1 ? &scrollState[side] : nullptr;
}

int CMcduBasePage::ScrollWrap(int key, int minimum, int maximum)
{
    ScrollState* state = OwnScrollState();
    if (state == nullptr)
        return 0;
    // The arrows are switched on by every call for a valid side, whether or not a scroll key was
    // pressed, and stay on until ResetScrolling clears them.
    if (unsigned char* block = ScreenBlock())
        block[kMcduScrollArrows] = 1;
    // Past either end the index jumps to the other: with limits 0 and 4, key 14 at index 4 gives 0
    // and key 13 at index 0 gives 4.
    if (key == kKeyScrollDown) {
        if (++state->scrollIndex > maximum)
            state->scrollIndex = minimum;
    } else if (key == kKeyScrollUp) {
        if (--state->scrollIndex < minimum)
            state->scrollIndex = maximum;
    }
    return state->scrollIndex;
}

int CMcduBasePage::ScrollClamp(int key, int minimum, int maximum)
{
    ScrollState* state = OwnScrollState();
    if (state == nullptr)
        return 0;
    if (unsigned char* block = ScreenBlock())
        block[kMcduScrollArrows] = 1;
    // The index stops at the limits and does not wrap. An index already outside them is not pulled
    // back here; SetScrollLines does that.
    if (key == kKeyScrollDown && state->scrollIndex < maximum)
        ++state->scrollIndex;
    else if (key == kKeyScrollUp && state->scrollIndex > minimum)
        --state->scrollIndex;
    return state->scrollIndex;
}

void CMcduBasePage::SetScrollLines(int key, int minimumFirst, int listLength, int rowsShown)
{
    ScrollState* state = OwnScrollState();
    if (state == nullptr)
        return;
    McduScrollRecord& record = state->record;
    // The last permitted first line: 10 lines with 6 shown give 4. The value is zero or negative
    // when the list fits, and the branch below then does not use it.
    record.maxFirst = listLength - rowsShown;
    record.minFirst = minimumFirst;
    if (rowsShown < listLength) {
        int first = ScrollClamp(key, record.minFirst, record.maxFirst);
        // A list that shrank since the last step keeps its rows on the list.
        if (first > record.maxFirst)
            first = record.maxFirst;
        // Tested after the maximum, so the minimum wins if the two limits cross.
        if (first < record.minFirst)
            first = record.minFirst;
        // Writing the held value back makes the next key step from the line that is on the screen.
        state->scrollIndex = first;
        record.firstLine = first;
    } else {
        // A list that fits starts at its first line. The stored scroll index and the arrows are
        // left as they were.
        record.firstLine = 0;
    }
    // Each screen row gets a line number, even past the end of the list, so readers must compare
    // it with the list length before using it.
    for (int r = 0; r < kRows; ++r)
        record.rowLine[r] = record.firstLine + r;
}

// The index is stored unchecked. SetScrollLines brings it within the limits when the list is
// longer than the rows.
void CMcduBasePage::SetScrollIndex(int index)
{
    if (ScrollState* state = OwnScrollState())
        state->scrollIndex = index;
}

int CMcduBasePage::GetScrollIndex() const
{
    const ScrollState* state = OwnScrollState();
    return state != nullptr ? state->scrollIndex : 0;
}

const McduScrollRecord* CMcduBasePage::GetScrollRecord() const
{
    // The pointer leads into the shared state, so its contents change with the next SetScrollLines
    // on this side.
    const ScrollState* state = OwnScrollState();
    return state != nullptr ? &state->record : nullptr;
}

// Removes the scroll state of an earlier list so that it does not carry over to the next one. The
// record's firstLine and rowLine are not touched; the next SetScrollLines rewrites them.
void CMcduBasePage::ResetScrolling()
{
    ScrollState* state = OwnScrollState();
    if (state == nullptr)
        return;
    if (unsigned char* block = ScreenBlock())
        block[kMcduScrollArrows] = 0;
    state->scrollIndex = 0;
    state->record.minFirst = 0;
    state->record.maxFirst = 0;
    if (fmcBlock != nullptr)
        fmcBlock->slewActive[side] = 0;
}

// ---- Key/value list ----

void CMcduBasePage::ParseKeyValueList(const char* line)
{
    constexpr int kLineSize = 2048;
    constexpr int kMaxFields = 200;
    // Cleared first, so a null line leaves an empty list and not the previous one.
    textListCount = 0;
    if (line == nullptr)
        return;
    char copy[kLineSize];
    SafeStrCopy(copy, line, kLineSize);
    const char* fields[kMaxFields];
    int count = 0;
    char* cursor = copy;
    while (count < kMaxFields) {
        // The fields are pointers into the local copy, which is cut in place at each bar, so they
        // are valid inside this method and nowhere else. The first pass stores a field even for an
        // empty line, which makes fields[0] usable below. Fields beyond the limit of 200 are
        // dropped.
        fields[count++] = cursor;
        char* bar = std::strchr(cursor, '|');
        if (bar == nullptr)
            break;
        *bar = 0;
        cursor = bar + 1;
    }
    // The key is cut from the first field alone: "K=A|B" gives A and B.
    if (const char* equals = std::strchr(fields[0], '='))
        fields[0] = equals + 1;
    // Four fields make one line and a remainder gets a line of its own: 5 fields give (5 + 3) / 4
    // = 2 lines.
    textListCount = (count + 3) / 4;
    if (textListCount > kTextListLines)
        textListCount = kTextListLines;
    for (int i = 0; i < textListCount; ++i) {
        char joined[4 * 32] = {};
        int used = 0;
        for (int f = 4 * i; f < 4 * i + 4 && f < count && used < kMcduTextSize; ++f) {
            // Each field is right-aligned in six places, and a longer one pushes the rest to the
            // right. A field adds at most 31 characters, so four of them fit in the 128 of joined.
            SafeFormat(joined + used, 32, "%6s", fields[f]);
            used = static_cast<int>(std::strlen(joined));
        }
        SafeStrCopy(textList[i], joined, kMcduTextSize);
    }
}

const char* CMcduBasePage::GetTextListLine(int line) const
{
    // A line outside the list gives an empty text and not null, so callers can print the result
    // directly.
    return line >= 0 && line < textListCount ? textList[line] : "";
}

bool CMcduBasePage::ShowListLines(int firstRow, int endRow, int firstLine)
{
    // endRow is exclusive for data lines, but its label line is still written, which is why it has
    // to be a valid row itself.
    if (firstRow < 0 || firstRow > endRow || endRow >= kRows || firstLine < 0)
        return false;
    int line = firstLine;
    for (int r = firstRow; r < endRow; ++r) {
        if (line < textListCount)
            SendText(MakeMcduText(textList[line], r, 0, kMcduComputedData, false));
        ++line;
        if (r < kRows - 1) {
            if (line < textListCount)
                SendText(MakeMcduText(textList[line], r + 1, 0, kMcduComputedData, false, true));
            ++line;
        }
    }
    return true;
}

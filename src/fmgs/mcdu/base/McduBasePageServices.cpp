// The services the MCDU pages share: entry limits, scratchpad messages and
// reason texts, screen flags, the cruise, city-pair, alternate and NEW DEST
// entries, generated waypoints, place lookups and small calculations.
#include "fmgs/mcdu/base/CMcduBasePage.h"

#include "foundation/BlockAccess.h"
#include "foundation/GeoFunctions.h"
#include "foundation/ShownValue.h"
#include "foundation/TextFunctions.h"
#include "shm/McduScreenBlock.h"

#include <cmath>
#include <cstdarg>
#include <cstdlib>
#include <cstring>

// Turns crew entries into fields of the block behind fmcBlock and into calls on routeManager, and
// reports refusals through the scratchpad messages. SplitFromToEntry has to run before
// CheckFromToEntry, because the second reads the idents the first stores. Place lookups try the
// airport data first and the flight plan second, and both FindPlace and the PBD insertion rest on
// that order. The pointers fmcBlock, routeManager and sharedMemory may be null, so the methods
// test them before use. The fit code and the entry limits are static and therefore shared by all
// page objects.
std::int32_t CMcduBasePage::fitCode = 0;
// Pair p keeps its maximum at index 2p and its minimum at 2p + 1. All values are zero until
// SelectLimitSet has run with a code it knows.
double CMcduBasePage::entryLimits[2 * kLimitPairCount] = {};

namespace {

// The ready flag sits at index 500 itself, so the buffer behind debugTextBuffer must hold at least
// 501 bytes.
constexpr int kReasonBufferChars = 500;  // 499 characters and a NUL, then the ready flag
constexpr int kFormatSize = 1024;
constexpr int kNameSize = 12;

// No place has an empty name, however many spaces it holds.
bool IsBlankName(const char* text)
{
    // A null name counts as blank, so the place lookups refuse it before it reaches the airport
    // data or the route manager.
    if (text == nullptr)
        return true;
    while (*text == ' ')
        ++text;
    return *text == 0;
}

// The maximum comes before the minimum, both in the arguments and in storage; swapping them would
// make every value fail a range check.
void SetPair(double* limits, int pair, double maximum, double minimum)
{
    limits[2 * pair] = maximum;
    limits[2 * pair + 1] = minimum;
}

bool TemporaryFlagOf(const McduPlaceEntry& entry)
{
    // The flag is taken from the first byte of the entry, whatever member lies there, so the
    // layout of McduPlaceEntry must keep it in front. Copying the byte avoids any assumption about
    // that member's type.
    unsigned char first = 0;
    std::memcpy(&first, &entry, 1);
    return first != 0;
}

}  // namespace

// ---- Entry limits ----

void CMcduBasePage::SelectLimitSet(int fit)
{
    // The code is stored even when no branch below knows it; the limits then stay as the previous
    // call left them.
    fitCode = fit;
    double* l = entryLimits;
    if (fit >= 10 && fit <= 13) {
        SetPair(l, kZeroFuelWeightLimits, 80.0, 35.0);
        SetPair(l, kFuelLoadLimits, fit == 12 ? 14.0 : 21.0, 0.0);
        SetPair(l, kCgLimits, 45.0, 8.0);
        // The minimum is read back from the zero fuel weight pair, so that pair has to be set
        // first. Here it gives 35.0.
        SetPair(l, kGrossWeightLimits, 99.9, LimitMinimum(kZeroFuelWeightLimits));
        // Fit 12 gets 9.0, fits 10 and 13 get about 4.49, and the one left in this range, 11, gets
        // about 4.08.
        const double taxi = fit == 12 ? 9.0 : (fit == 10 || fit == 13) ? 4.490564462691974 : 4.082331329719976;
        SetPair(l, kTaxiFuelLimits, taxi, 0.0);
        SetPair(l, kRouteReserveLimits, fit == 12 ? 10.0 : 11.0, 0.0);
        SetPair(l, kFuelOrTimeLimits, 5.0, 0.0);
        SetPair(l, kFuelValueLimits, 7.0, 0.0);
    } else if (fit >= 7 && fit <= 9) {
        SetPair(l, kZeroFuelWeightLimits, 182.0, 112.0);
        SetPair(l, kFuelLoadLimits, 111.0, 5.0);
        SetPair(l, kCgLimits, 35.0, 8.0);
        SetPair(l, kGrossWeightLimits, 251.0, 112.0);
        SetPair(l, kTaxiFuelLimits, 4.0, 0.0);
        SetPair(l, kRouteReserveLimits, 20.0, 0.0);
        SetPair(l, kFuelOrTimeLimits, 10.0, 0.0);
        SetPair(l, kFuelValueLimits, 10.0, 0.0);
    } else if (fit == 5 || fit == 6) {
        SetPair(l, kZeroFuelWeightLimits, 1234124.0, 1234124.0);
        SetPair(l, kFuelLoadLimits, 1234124.0, 1234124.0);
        SetPair(l, kCgLimits, 35.0, 8.0);
        SetPair(l, kGrossWeightLimits, 35.0, 8.0);
        SetPair(l, kTaxiFuelLimits, 35.0, 8.0);
    }
}

int CMcduBasePage::GetFitCode()
{
    return fitCode;
}

// An unknown pair reads as 0 here and in LimitMinimum instead of reaching outside the array, so a
// caller sees an empty range from 0 to 0.
double CMcduBasePage::LimitMaximum(int pair)
{
    return pair >= 0 && pair < kLimitPairCount ? entryLimits[2 * pair] : 0.0;
}

double CMcduBasePage::LimitMinimum(int pair)
{
    return pair >= 0 && pair < kLimitPairCount ? entryLimits[2 * pair + 1] : 0.0;
}

// ---- Messages, reason texts and log ----

void CMcduBasePage::FormatError()
{
    messages.SetMessage("FORMAT ERROR", 0);
}

void CMcduBasePage::NotAllowed()
{
    messages.SetMessage("NOT ALLOWED", 0);
}

void CMcduBasePage::ShowMessage(const char* text)
{
    // A null text leaves the message that is already shown; ClearMessage is the way to remove one.
    if (text != nullptr)
        messages.SetMessage(text);
}

void CMcduBasePage::AddMessage(const char* text, int colour)
{
    if (text != nullptr)
        messages.SetMessage(text, colour);
}

void CMcduBasePage::ClearMessage()
{
    messages.ReSetMessage();
}

void CMcduBasePage::NotInDataBase(const char* text)
{
    if (text == nullptr)
        return;
    char message[kMcduTextSize];
    SafeFormat(message, sizeof message, "%s NOT IN DATA BASE", text);
    ShowMessage(message);
    // Screen word 1 is raised together with the message, and ClearScreenWord(true) lowers it
    // again. The result is ignored, so the message stands even when the screen block is not
    // available.
    SetScreenFlag(1, 1);
}

// The format is interpreted, so a finished text that may contain a percent sign belongs in LogText
// instead.
void CMcduBasePage::Log(const char* format, ...)
{
    char line[kFormatSize];
    va_list args;
    va_start(args, format);
    FormatArgs(line, sizeof line, format, args);
    va_end(args);
    log.WriteLine(line);
}

void CMcduBasePage::LogText(const char* text)
{
    if (text != nullptr)
        log.WriteLine(text);
}

void CMcduBasePage::SendFmcMessage(const char* text)
{
    // Without a reason buffer the text is not logged either, since the log line comes after this
    // test.
    if (text == nullptr || fmcBlock == nullptr || fmcBlock->debugTextBuffer == nullptr)
        return;
    char* buffer = fmcBlock->debugTextBuffer;
    SafeStrCopy(buffer, text, kReasonBufferChars);
    // The flag is written after the text, so that it does not announce a text that is still being
    // copied.
    buffer[kReasonBufferChars] = 1;
    LogText(text);
}

void CMcduBasePage::ReportMessage(const char* format, ...)
{
    if (fmcBlock == nullptr || fmcBlock->debugTextBuffer == nullptr)
        return;
    char text[kFormatSize];
    va_list args;
    va_start(args, format);
    FormatArgs(text, sizeof text, format, args);
    va_end(args);
    char* buffer = fmcBlock->debugTextBuffer;
    SafeStrCopy(buffer, text, kReasonBufferChars);
    // This logs the copy in the buffer, cut to 499 characters, whereas SendFmcMessage logs its
    // text at full length.
    LogText(buffer);
    buffer[kReasonBufferChars] = 1;
}

// ---- Screen flags and scratchpad ----

bool CMcduBasePage::SetScreenFlag(int index, int value)
{
    if (sharedMemory == nullptr) {
        SetError("CMcduBasePage::SetScreenFlag", "Shared Memory Not Yet Set");
        return false;
    }
    // The index comes from the caller and becomes a write offset, so a value outside the screen
    // words must stop here.
    if (index < 0 || index >= kMcduScreenWordCount) {
        SetErrorCode("CMcduBasePage::SetScreenFlag", "Invalid Screen Word", index);
        return false;
    }
    unsigned char* block = ScreenBlock();
    if (block == nullptr)
        return false;
    // Each word takes four bytes: index 1 is written 4 bytes after kMcduScreenWords.
    WriteAt<std::int32_t>(block, kMcduScreenWords + 4 * static_cast<std::size_t>(index), value);
    return true;
}

void CMcduBasePage::ClearScreenWord(bool flag)
{
    SetScreenFlag(flag ? 1 : 0, 0);
}

bool CMcduBasePage::SetSideScratchFlag(int ofSide, std::uint8_t value)
{
    if (sharedMemory == nullptr || ofSide < 0 || ofSide >= kMcduScreenSides)
        return false;
    // The byte goes into the screen area of the side given by the caller, which need not be this
    // page's own side.
    sharedMemory->raw[McduScreenOffset(ofSide) + kMcduBusy] = value;
    return true;
}

bool CMcduBasePage::IsClrInScratchPad() const
{
    // The whole scratchpad must read CLR; a longer text that merely starts with it does not count.
    return std::strcmp(scratchpad.text, "CLR") == 0;
}

bool CMcduBasePage::IsScratchPadEmpty() const
{
    return scratchpad.text[0] == 0;
}

void CMcduBasePage::ClearScratchPadOfSide()
{
    // The side is used as an index into ClearSet, so other values skip this write. The scratchpad
    // is emptied in either case.
    if (fmcBlock != nullptr && (side == 0 || side == 1))
        fmcBlock->ClearSet[side] = 0;
    SetScratchPad("");
}

// ---- Entries and flight-plan operations ----

void CMcduBasePage::SetCruiseAltitude(double altitude)
{
    if (fmcBlock == nullptr)
        return;
    // SetDefaultCruiseTemp computes from this number, so the altitude must be stored before that
    // method is called. The text is only the form shown on the page.
    fmcBlock->cruiseAltitude = altitude;
    fmcBlock->cruiseAltitudeEntered = 1;
    FormatFlightLevel(fmcBlock->cruiseAltitudeText, kMcduTextSize, altitude);
}

void CMcduBasePage::SetDefaultCruiseTemp()
{
    if (fmcBlock == nullptr)
        return;
    fmgs::ShortEntryRecord& entry = fmcBlock->cruiseTemperatureEntry;
    // A crew temperature stays until the crew clears or replaces it.
    if (entry.changed != 0)
        return;
    // Subtracting 273.15 turns kelvin into degrees Celsius. The block keeps the fractional value,
    // while the entry gets it as an integer.
    fmcBlock->cruiseTemperature = atmosphere.TemperatureAtAltitude(fmcBlock->cruiseAltitude) - 273.15;
    entry.value = SaturateToInt(fmcBlock->cruiseTemperature);
    // Only valid is set and changed stays 0, so a later call computes the default again, for
    // instance after a new cruise altitude.
    entry.valid = 1;
}

namespace {

// Field n of a text split at '/', at most size - 1 characters; false when
// the field is missing or empty.
bool SlashField(const char* text, int n, char* out, int size)
{
    // The output is emptied first, so a missing field leaves an empty string and not the content
    // of an earlier call.
    out[0] = 0;
    const char* start = text;
    // Each pass moves just behind the next slash. With LFPG/EGLL and n = 1, start ends on the E of
    // EGLL.
    for (int i = 0; i < n; ++i) {
        start = std::strchr(start, '/');
        if (start == nullptr)
            return false;
        ++start;
    }
    const char* end = std::strchr(start, '/');
    const int length = end != nullptr ? static_cast<int>(end - start) : static_cast<int>(std::strlen(start));
    if (length < 1)
        return false;
    // The size passed on includes the terminator, so length + 1 stops the copy before the next
    // slash, and a field too long for the output is cut.
    SafeStrCopy(out, start, length + 1 < size ? length + 1 : size);
    return true;
}

}  // namespace

void CMcduBasePage::SplitFromToEntry()
{
    if (fmcBlock == nullptr)
        return;
    // SlashField searches up to the terminator, so it works on a local copy that has one byte more
    // than the text size.
    char text[kMcduTextSize + 1];
    SafeStrCopy(text, fmcBlock->fromToEntry.text, kMcduTextSize + 1);
    // Dashes stand for a missing or empty field: LFPG/ gives LFPG as origin and four dashes as
    // destination.
    if (!SlashField(text, 0, fmcBlock->fromIdent, sizeof fmcBlock->fromIdent))
        SafeStrCopy(fmcBlock->fromIdent, "----", sizeof fmcBlock->fromIdent);
    if (!SlashField(text, 1, fmcBlock->toIdent, sizeof fmcBlock->toIdent))
        SafeStrCopy(fmcBlock->toIdent, "----", sizeof fmcBlock->toIdent);
}

namespace {

// 0 N, 1 NE, 2 E, 3 SE, 4 S, 5 SW, 6 W, 7 NW from the origin; the last rule
// wins when both differences are small.
int CityPairDirection(double originLat, double originLon, double destLat, double destLon)
{
    // The quadrant is chosen first and then replaced by a main direction when one difference is
    // below 2 degrees. From 50, 5 to 51, 6 the value goes from 1 to 2 and ends as 0. From 49, 2.5
    // to 40.6, -73.8 both differences are large and 5 stays.
    int direction;
    if (originLat > destLat)
        direction = originLon > destLon ? 5 : 3;
    else
        direction = originLon > destLon ? 7 : 1;
    if (std::fabs(originLat - destLat) < 2.0)
        direction = originLon > destLon ? 6 : 2;
    if (std::fabs(originLon - destLon) < 2.0)
        direction = originLat > destLat ? 4 : 0;
    return direction;
}

}  // namespace

void CMcduBasePage::CheckFromToEntry()
{
    if (fmcBlock == nullptr)
        return;
    RoutePageInterface& f = *fmcBlock;
    char from[sizeof f.fromIdent + 1];
    char to[sizeof f.toIdent + 1];
    SafeStrCopy(from, f.fromIdent, sizeof from);
    SafeStrCopy(to, f.toIdent, sizeof to);
    char lastFrom[sizeof f.lastFromIdent + 1];
    char lastTo[sizeof f.lastToIdent + 1];
    SafeStrCopy(lastFrom, f.lastFromIdent, sizeof lastFrom);
    SafeStrCopy(lastTo, f.lastToIdent, sizeof lastTo);
    // The pair is remembered before it is looked up. A repeated call with the same idents
    // therefore returns early and keeps the earlier result, and an ident that was not found is not
    // reported again until one of the two changes.
    SafeStrCopy(f.lastFromIdent, from, sizeof f.lastFromIdent);
    SafeStrCopy(f.lastToIdent, to, sizeof f.lastToIdent);
    if (MatchStrings(from, lastFrom) && MatchStrings(to, lastTo))
        return;

    // This is a reference into the block: setting it to 0 below withdraws the crew's entry itself,
    // not just a local flag.
    std::uint8_t& entered = f.fromToEntry.valid;
    AirportRecord origin{};
    if (entered != 0) {
        if (!ownAirportManager.FindIndex(from) || !ownAirportManager.FindAirport(from, &origin)) {
            NotInDataBase(from);
            entered = 0;
            f.companyRouteEntry.valid = 0;
            SendFmcMessage("Airport is not in our Airport Data Base");
        } else {
            // The origin's coordinates become the initial position, and the distance and direction
            // further down start from these fields.
            f.initLatitude.value = origin.latitude;
            f.initLatitude.valid = 1;
            f.initLongitude.value = origin.longitude;
            f.initLongitude.valid = 1;
            f.originElevation = origin.elevation;
        }
    }
    // The destination is tested only when the origin passed, so one call reports at most one
    // unknown airport.
    if (entered != 0 && !ownAirportManager.FindIndex(to)) {
        NotInDataBase(to);
        entered = 0;
        f.companyRouteEntry.valid = 0;
    }
    // This is reached after a failed lookup and also when no valid entry was there to begin with.
    if (entered == 0) {
        f.cityPairValid = 0;
        return;
    }
    f.cityPairValid = 1;
    f.originAirportIndex = ownAirportManager.FindContaining(from);
    f.destinationAirportIndex = ownAirportManager.FindContaining(to);
    AirportRecord destination{};
    if (ownAirportManager.FindAirport(to, &destination)) {
        // GeoPosition takes longitude before latitude, whereas CityPairDirection takes latitude
        // first.
        const GeoPosition start{f.initLongitude.value, f.initLatitude.value};
        const GeoPosition end{destination.longitude, destination.latitude};
        f.cityPairDistance = GreatCircleDistanceMetres(&start, &end);
        f.destinationElevation = destination.elevation;
        f.cityPairDirection =
            CityPairDirection(f.initLatitude.value, f.initLongitude.value, destination.latitude, destination.longitude);
    }
}

bool CMcduBasePage::EnableAlternate(int slot)
{
    // An alternate has to be available before its slot can be enabled; otherwise the route manager
    // is not called and no request is raised.
    if (fmcBlock == nullptr || routeManager == nullptr || fmcBlock->alternateAvailable == 0)
        return false;
    routeManager->EnableAlternate(slot);
    fmcBlock->alternateEnableRequest = 1;
    return true;
}

void CMcduBasePage::ResetAlternateData()
{
    if (fmcBlock == nullptr)
        return;
    RoutePageInterface& f = *fmcBlock;
    f.alternateCount = 0;
    f.alternateSelection = 0;
    f.alternateAvailable = 0;
    f.alternateText0 = 0;
    f.alternateState = 0;
    f.alternateStateValue = 0;
    f.alternateReset = 1;
    for (auto& record : f.alternateRecords) {
        record.selectable = 0;
        record.airportIndex = 0;
    }
    SafeStrCopy(f.alternateIdent, "NONE", sizeof f.alternateIdent);
    SafeStrCopy(f.alternateRestoredIdent, " ", sizeof f.alternateRestoredIdent);
    // The fields above are reset even without a route manager; only the changes to the flight plan
    // depend on it.
    if (routeManager != nullptr) {
        routeManager->AcceptTemporaryAlternate();
        routeManager->MakeAlternateDestination();
        routeManager->UpdateAllWayPoints();
    }
}

void CMcduBasePage::ApplyNewDestination(int slot)
{
    if (fmcBlock == nullptr || routeManager == nullptr || fmcBlock->newDestinationPending == 0)
        return;
    // The pending flag is tested but not cleared here, so a second call while it is still set
    // inserts the destination again. The done flag is raised for this page's side only.
    routeManager->InsertNewDestination(slot);
    if (side == 0 || side == 1)
        fmcBlock->newDestinationDone[side] = 1;
}

bool CMcduBasePage::InsertPdWaypoint(int slot, const McduPlaceEntry& entry, bool temporary)
{
    if (routeManager == nullptr)
        return false;
    char name[kNameSize];
    // The number fills at least two digits, so 7 gives PD07. PD names count under 4 and PBD names
    // under 1.
    SafeFormat(name, sizeof name, "PD%02d", NextEntryNumber(4));
    char place[sizeof entry.place + 1];
    SafeStrCopy(place, entry.place, sizeof place);
    return routeManager->InsertPlaceDistanceWaypoint(slot, name, place, entry.distance, temporary);
}

bool CMcduBasePage::InsertPbdWaypoint(int slot, int databaseIndex, const McduPlaceEntry& entry, bool temporary)
{
    if (routeManager == nullptr)
        return false;
    char name[kNameSize];
    SafeFormat(name, sizeof name, "PBD%02d", NextEntryNumber(1));
    return routeManager->InsertPbdWaypointAtIndex(slot, name, databaseIndex, entry.bearing, entry.distance, temporary);
}

bool CMcduBasePage::InsertPbdFromPlace(int entryKind, int slot, const char* place, const McduPlaceEntry& entry)
{
    waypoint record{};
    // The place is looked up for every entry kind, so an unknown one is refused even when nothing
    // would be inserted.
    if (!LookUpPlace(place, record)) {
        NotInDataBase(place);
        return false;
    }
    // Other kinds only have their place checked. A result of true thus means that the place is
    // known and no insertion was refused, not that a waypoint was added.
    if (entryKind == 1 && routeManager != nullptr) {
        char name[kNameSize];
        SafeFormat(name, sizeof name, "PBD%02d", NextEntryNumber(1));
        if (!routeManager->InsertPbdWaypointAtPosition(slot, name, entry.bearing, entry.distance, record.latitude,
                                                       record.longitude, TemporaryFlagOf(entry))) {
            NotAllowed();
            return false;
        }
    }
    return true;
}

namespace {

// The integer of a text; out-of-range texts saturate.
int IntegerOf(const char* text)
{
    // A text without leading digits gives 0, and 12A gives 12. Limiting to 100000 either way keeps
    // the cast within int and still leaves large numbers outside the ranges tested later.
    const long value = std::strtol(text, nullptr, 10);
    return value > 100000 ? 100000 : value < -100000 ? -100000 : static_cast<int>(value);
}

}  // namespace

void CMcduBasePage::ReadXingPointEntry(const char* entry)
{
    if (fmcBlock == nullptr || entry == nullptr)
        return;
    LogText("-------------------------------- XING Point Start -----------------------\n");
    char first[kMcduTextSize];
    char stepText[kMcduTextSize];
    char countText[kMcduTextSize];
    char copy[kMcduTextSize];
    SafeStrCopy(copy, entry, sizeof copy);
    const bool threeFields = SlashField(copy, 0, first, sizeof first) && SlashField(copy, 1, stepText, sizeof stepText) &&
                             SlashField(copy, 2, countText, sizeof countText);
    // The first field needs a hemisphere letter, before or after the digits: both N45/5/10 and
    // 45N/5/10 pass.
    if (!threeFields || std::strpbrk(first, "NSEW") == nullptr) {
        SendFmcMessage("Expected an Entry of [N,S,E,W]XXX/Y/Z or XXX[N,S,E,W]/Y/Z");
        AddMessage("FORMAT ERROR", 0);
        return;
    }
    RoutePageInterface& f = *fmcBlock;
    // The start text is stored before the range checks, so it also remains after an entry that
    // they refuse.
    SafeStrCopy(f.xingStartText, first, sizeof f.xingStartText);
    int value = 0;
    // Only the first four characters are read and letters among them are skipped, so W030 and 030W
    // both give 30, which the sign rule below turns into -30.
    for (int i = 0; i < 4 && first[i] != 0; ++i)
        if (first[i] >= '0' && first[i] <= '9')
            value = value * 10 + (first[i] - '0');
    const bool west = std::strchr(first, 'W') != nullptr;
    const bool south = std::strchr(first, 'S') != nullptr;
    if (west || south)
        value = -value;
    const bool isLatitude = std::strpbrk(first, "NS") != nullptr;
    // The value is a whole number, so 89 passes and 90 is refused. Longitudes are accepted up to
    // and including 180.
    if (isLatitude && (value < -89.9 || value > 89.9)) {
        AddMessage("ENTRY OUT OF RANGE", 0);
        SendFmcMessage("Latitude limited to +/- 90");
        return;
    }
    if (!isLatitude && (value < -180 || value > 180)) {
        AddMessage("ENTRY OUT OF RANGE", 0);
        SendFmcMessage("Longitude limited to +/- 180");
        return;
    }
    const int step = IntegerOf(stepText);
    const int count = IntegerOf(countText);
    if (step < -20 || step > 20) {
        AddMessage("ENTRY OUT OF RANGE", 0);
        SendFmcMessage("For Step size is between 1 and 20 degrees");
        return;
    }
    if (count < 0 || count > 20) {
        AddMessage("ENTRY OUT OF RANGE(20)", 0);
        SendFmcMessage("At most 20 steps are taken");
        return;
    }
    // West and south starts are negative, so the step changes sign with them and a positive step
    // leads away from zero: W030 with step 10 starts at -30 and goes on by -10.
    int signedStep = step;
    if (west)
        signedStep = -signedStep;
    if (south)
        signedStep = -signedStep;
    if (routeManager != nullptr) {
        // The last argument looks at the step kept from before this entry, because xingStep is
        // replaced only after the call. Moving that assignment up would change what is passed.
        const int added = routeManager->InsertXingPoints(value, signedStep, count, isLatitude, f.xingStep != 0);
        ReportMessage("%d Waypoints added to flight plan", added);
    }
    f.xingStep = step;
    f.xingCount = count;
    LogText("\n-------------------------------- XING Point End -----------------------\n");
}

bool CMcduBasePage::FindAirportAsPlace(const char* ident, waypoint& record)
{
    AirportRecord airport{};
    if (IsBlankName(ident) || !ownAirportManager.FindAirport(ident, &airport))
        return false;
    // The airport is packed into waypoint fields: elevation in targetAltitude, magnetic variation
    // in targetSpeed and its own ident in airway. FindPlace unpacks them in the same way, so the
    // two must change together. The record stays untouched when the airport is not found.
    SafeStrCopy(record.ident, ident, sizeof record.ident);
    record.latitude = airport.latitude;
    record.longitude = airport.longitude;
    record.targetAltitude = airport.elevation;
    record.targetSpeed = airport.magneticVariation;
    SafeStrCopy(record.airway, airport.ident, 5);
    return true;
}

bool CMcduBasePage::FindPlanWaypointAsPlace(const char* ident, waypoint& record)
{
    if (IsBlankName(ident) || routeManager == nullptr)
        return false;
    // A negative id means that no waypoint of the plan has this name.
    const int uniqueId = routeManager->FindUniqueIdByName(ident);
    return uniqueId >= 0 && routeManager->AcquireWayPoint(record, uniqueId);
}

bool CMcduBasePage::LookUpPlace(const char* ident, waypoint& record)
{
    // The airport wins when a name exists in both places, since the plan is searched only after
    // the first lookup has failed.
    return FindAirportAsPlace(ident, record) || FindPlanWaypointAsPlace(ident, record);
}

namespace {

// The navaid record keeps a place's elevation in its spare float and its
// magnetic variation in the frequency field, the two values the pages read.
void SetPlaceValues(NavAidRecord& record, std::int32_t elevation, std::int32_t magneticVariation)
{
    record.spareValue1 = static_cast<float>(elevation);
    record.frequency = magneticVariation;
}

}  // namespace

bool CMcduBasePage::FindPlace(const char* ident, NavAidRecord& record)
{
    waypoint place{};
    if (FindAirportAsPlace(ident, place)) {
        SafeStrCopy(record.ident, place.airway, sizeof record.ident);
        // Type 22 marks a place found as an airport and type 20 one found in the flight plan.
        record.type = 22;
        record.latitude = place.latitude;
        record.longitude = place.longitude;
        SetPlaceValues(record, SaturateToInt(place.targetAltitude), SaturateToInt(place.targetSpeed));
        return true;
    }
    if (FindPlanWaypointAsPlace(ident, place)) {
        record.type = 20;
        record.latitude = place.latitude;
        record.longitude = place.longitude;
        // The variation is passed as 0 for a plan waypoint, because targetSpeed carries a
        // variation only when FindAirportAsPlace filled it.
        SetPlaceValues(record, SaturateToInt(place.targetAltitude), 0);
        SafeStrCopy(record.name, ident, sizeof record.name);
        return true;
    }
    return false;
}

double CMcduBasePage::DistanceFromAircraft(double latitude, double longitude) const
{
    // A result of 0 can also mean that there is no block and hence no aircraft position. Otherwise
    // the distance is in metres.
    if (fmcBlock == nullptr)
        return 0.0;
    const GeoPosition aircraft{fmcBlock->fmsInputs.presentLongitude, fmcBlock->fmsInputs.presentLatitude};
    const GeoPosition place{longitude, latitude};
    return GreatCircleDistanceMetres(&aircraft, &place);
}

double CMcduBasePage::MagneticCourse(const RunwayRecord& runway)
{
    lastMagVar = 0.0;
    char airport[sizeof runway.airport + 1];
    SafeStrCopy(airport, runway.airport, sizeof airport);
    // A blank airport ident skips the search and leaves the index at 0, which the next line treats
    // as not found.
    const int index = airport[0] != 0 ? ownAirportManager.FindContaining(airport) : 0;
    // The range test that follows is written in negated form so that a variation that is not a
    // number fails it too and is taken from the terrain data.
    double variation = index > 0 ? ownAirportManager.GetMagneticVariation(index) : CAirportManager::NoMagneticVariation;
    // The airport file gives no variation: the grid at the threshold.
    if (!(variation <= 99.0 && variation >= -99.0))
        variation = terrain.GetMagVar(runway.latitude, runway.longitude);
    lastMagVar = variation;
    // The difference may be negative before it is normalised: course 5 with variation 10 gives -5,
    // shown as 355. The variation used stays in lastMagVar for later readers.
    return Normalise360(runway.course - lastMagVar);
}

std::int32_t CMcduBasePage::RoundTo50(double value)
{
    return RoundToStep(value, 50.0);
}

std::int32_t CMcduBasePage::RoundToStep(double value, double step)
{
    // A step below one would divide by zero: the value is rounded to 1.
    const std::int32_t whole = SaturateToInt(step) < 1 ? 1 : SaturateToInt(step);
    // The quotient is cut, not rounded to the nearest step: with step 50, 149 gives 149.5 / 50 =
    // 2.99 and so 100, and only 149.5 reaches 150. With step 1 the added half rounds positive
    // values as usual, 7.6 to 8.
    return SaturateToInt(std::trunc((value + 0.5) / whole) * whole);
}

bool CMcduBasePage::IsTemporaryWaypoint(const waypoint& record)
{
    switch (static_cast<int>(record.kind)) {
    case 9: case 11: case 12: case 18: case 20: case 41: case 46: case 47:
        return true;
    default:
        return false;
    }
}

bool CMcduBasePage::IsPseudoWaypoint(const waypoint& record)
{
    // None of these kinds appears in the list of IsTemporaryWaypoint, so a waypoint is never both.
    const int kind = record.kind;
    return kind == 13 || kind == 14 || kind == 24 || kind == 25;
}

void CMcduBasePage::CopyIdent(char* destination, const char* source)
{
    // The destination must have room for 10 bytes, terminator included. A null source gives an
    // empty ident.
    SafeStrCopy(destination, source != nullptr ? source : "", 10);
}

void CMcduBasePage::StoreReturnRecord(const fmgs::IlsTuningRecord& record)
{
    if (fmcBlock != nullptr)
        fmcBlock->returnRecord = record;
}

void CMcduBasePage::ClearReturnRecord()
{
    // Assigning a fresh record puts all fields back to their defaults, so nothing of the stored
    // one remains.
    if (fmcBlock != nullptr)
        fmcBlock->returnRecord = fmgs::IlsTuningRecord{};
}

void CMcduBasePage::SetFmcUpdateFlag()
{
    // This only raises the request; it neither waits for the update nor lowers the flag.
    if (fmcBlock != nullptr)
        fmcBlock->fmcUpdateRequest = 1;
}

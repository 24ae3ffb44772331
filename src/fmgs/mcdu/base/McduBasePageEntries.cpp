// The entries the base page makes through the entry parsers: the parsed
// line-select kinds, the cruise level and temperature, the tropopause and
// the NEW DEST airport.
#include "fmgs/mcdu/base/CMcduBasePage.h"

#include "foundation/Limit.h"
#include "foundation/ShownValue.h"
#include "foundation/TextFunctions.h"
#include "foundation/Units.h"

#include <cstring>

// Turns typed text into fields of the plan record, parsing first and storing only what the parser
// accepted. TakeParsedEntry chooses the parser by kind and casts the untyped target to match, so
// the caller must pair them: integer fields for integer, digits, cost index, speed and
// temperature, real fields for decimal, fuel load and zero fuel weight, text fields for flight
// level, city pair and waypoint. The wrong pairing compiles but is undefined behaviour. The cruise
// and tropopause methods write their fields directly, while NewDestinationEntry looks the airport
// up, inserts a discontinuity and then records both.
void CMcduBasePage::TakeParsedEntry(int kind, void* target)
{
    switch (kind) {
    case kEntryInteger:
    case kEntryDigits:
        if (ReadInteger(scratchpad))
            TakeIntegerEntry(static_cast<McduIntegerField*>(target));
        break;
    case kEntryCostIndex: {
        int value = 0;
        if (ReadCostIndex(scratchpad.text, value)) {
            // TakeIntegerEntry receives only the field, so the value has to travel in the
            // scratchpad record.
            scratchpad.intValue = value;
            TakeIntegerEntry(static_cast<McduIntegerField*>(target));
        }
        break;
    }
    case kEntrySpeed:
        if (ReadScratchpadSpeed(scratchpad))
            TakeIntegerEntry(static_cast<McduIntegerField*>(target));
        break;
    case kEntryDecimal:
        if (ReadDecimal(scratchpad))
            UpdateFmcSharedInterface(static_cast<McduRealField*>(target));
        break;
    case kEntryFlightLevel:
        if (GetFlightLevel(scratchpad))
            TakeTextEntry(static_cast<McduTextField*>(target));
        break;
    case kEntryCityPair:
        if (IsLettersWithOneSlash(scratchpad.text))
            TakeTextEntry(static_cast<McduTextField*>(target));
        else
            SendFmcMessage("Origin/Destination entry expected to be XXXX/XXXX, EG KIAD/EDDM");
        break;
    case kEntryWaypointIdent: {
        auto* field = static_cast<McduTextField*>(target);
        // With nothing typed and a valid field, the key shows the stored ident instead of parsing
        // an empty entry.
        if (field->valid != 0 && scratchpad.hasText == 0) {
            char shown[kMcduTextSize];
            SafeStrCopy(shown, field->text, kMcduTextSize);
            ShowMessage(shown);
        } else if (CheckWaypointIdent(scratchpad)) {
            TakeTextEntry(field);
        }
        break;
    }
    case kEntryFuelLoad:
        if (ReadFuelLoad(scratchpad))
            UpdateFmcSharedInterface(static_cast<McduRealField*>(target));
        break;
    case kEntryZeroFuelWeight:
        if (ReadZeroFuelWeight(scratchpad))
            UpdateFmcSharedInterface(static_cast<McduRealField*>(target));
        break;
    case kEntryTemperature: {
        int temperature = 0;
        if (GetTemp(scratchpad.text, temperature)) {
            auto* field = static_cast<McduIntegerField*>(target);
            field->value = temperature;
            field->valid = 1;
        }
        break;
    }
    default:
        break;  // the page reads the key itself, or no entry
    }
}

// Takes "level/temperature", "level" or "/temperature". For "350/-50" the slash in the local copy
// becomes the terminator, leaving "350" as the level and "-50" for GetTemp. The halves are judged
// separately: an unreadable temperature does not stop the level.
void CMcduBasePage::ReadCruiseFlTempEntry(const char* entry)
{
    if (fmcBlock == nullptr || entry == nullptr)
        return;
    RoutePageInterface& f = *fmcBlock;
    char level[kMcduTextSize];
    SafeStrCopy(level, entry, sizeof level);
    char* slash = std::strchr(level, '/');
    if (slash != nullptr) {
        *slash = 0;
        // The temperature keeps the sign typed: +10 stays +10.
        int temperature = 0;
        if (GetTemp(slash + 1, temperature)) {
            f.cruiseTemperatureEntry.value = temperature;
            f.cruiseTemperatureEntry.valid = 1;
            f.cruiseTemperatureEntry.changed = 1;
        }
        if (level[0] == 0)
            return;  // "/TT": the temperature alone
    }
    double altitude = 0.0;
    if (!GetFlightLevel(level, altitude))
        return;
    // The text is formatted anew from the parsed altitude, so text and number agree however the
    // level was typed. CheckCruiseAltitude compares the number and prints the text.
    FormatFlightLevel(f.cruiseAltitudeText, kMcduTextSize, altitude);
    f.cruiseAltitude = altitude;
    f.cruiseAltitudeEntered = 1;
    f.cruiseFlEntryMarker = 100;
}

void CMcduBasePage::ReadTropoEntry(const char* entry)
{
    if (fmcBlock == nullptr || entry == nullptr)
        return;
    double altitude = 0.0;
    if (!GetAltitude(entry, altitude, true))
        return;
    // The parsed altitude is in metres but the field holds whole feet: 11,000 m is stored as
    // 36,089. Saturation keeps a huge value within int.
    fmcBlock->tropopauseEntry.value = SaturateToInt(altitude * kFeetPerMetre);
    fmcBlock->tropopauseEntry.valid = 1;
    fmcBlock->tropopauseEntry.changed = 1;
}

// The airport is looked up before the route is touched, so an ident that fails leaves the plan
// without a new discontinuity.
bool CMcduBasePage::NewDestinationEntry(const char* ident)
{
    if (fmcBlock == nullptr || routeManager == nullptr)
        return false;
    AirportRecord airport{};
    const int index = LookUpNewDestination(ident, "CMcduBasePage", airport);
    if (index < 1)
        return false;
    // The TO slot comes from the plan record: held near the plan so that the
    // slots after it cannot overflow.
    const int toSlot = LimitInt(-1, fmcBlock->toWaypointSlot, fmgs::kPlanSlots);
    // The discontinuity goes directly after the TO slot and its id is recorded with the airport.
    // With the TO slot at 4 it is inserted at 5 and newDestinationSlot becomes 6; the lower limit
    // of -1 gives 0 and 1.
    RecordNewDestination(ident, index, airport, toSlot, routeManager->InsertDiscontinuity(toSlot + 1, true));
    return true;
}

// Returns an index of 1 or more, or 0 for any failure. Only an ident that is not found puts a
// message up; an airport record that cannot be read is logged under the caller's name, and a
// missing ident returns silently.
int CMcduBasePage::LookUpNewDestination(const char* ident, const char* caller, AirportRecord& airport)
{
    if (ident == nullptr || ident[0] == 0 || fmcBlock == nullptr)
        return 0;
    const int index = GetAirport(ident);
    if (index < 1) {
        ShowMessage("NOT IN DATA BASE");
        return 0;
    }
    CAirportManager& airports = airportManager != nullptr ? *airportManager : ownAirportManager;
    if (!airports.GetAirport(index, &airport)) {
        Log("%s::NewDestinationEntry->Could acquire Airport dat for %d", caller, index);
        return 0;
    }
    return index;
}

// Uses fmcBlock without a check, so the caller must have tested it, as NewDestinationEntry does.
void CMcduBasePage::RecordNewDestination(const char* ident, int index, const AirportRecord& airport, int slot,
                                         int discontinuityId)
{
    RoutePageInterface& f = *fmcBlock;
    f.newDestinationDiscontinuity = discontinuityId;
    SafeStrCopy(f.newDestinationIdent, ident, sizeof f.newDestinationIdent);
    f.newDestinationIndex = index;
    f.newDestinationPending = 1;
    f.newDestinationSlot = slot + 2;
    // Distance from the aircraft to the airport, not along the route, turned from metres into
    // whole nautical miles: 93,000 m is stored as 50.
    f.newDestinationDistance =
        SaturateToInt(DistanceFromAircraft(airport.latitude, airport.longitude) * kMetresToNm);
    f.newDestinationPosition[0] = airport.latitude;
    f.newDestinationPosition[1] = airport.longitude;
    f.newDestinationElevation = airport.elevation;
}

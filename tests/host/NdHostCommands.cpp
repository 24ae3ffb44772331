/*
 * Carries out the ND commands by writing named fields at offsets from the two shared blocks. The
 * nd, radio, fm, common and to-waypoint commands write to block 0 at once, while route and
 * intruder only fill tables owned by the object. The frames command then plays those tables into
 * block 0 through Frame, with a pause after each step, so a route has to be set before the frames
 * that are to carry it. The terrain command stands apart and fills block 1 in one go from a
 * formula. The field tables serve both the writing and FieldNames, so a new row shows up in both.
 */
#include "NdHostCommands.h"
#include "HostField.h"
#include "HostNumbers.h"

#include "HostErrors.h"

#include "foundation/BlockAccess.h"
#include "shm/GenericSimLayout.h"
#include "shm/HsiWaypoint.h"
#include "shm/NdCommonBlock.h"
#include "shm/NdFmBlock.h"
#include "shm/NdRecord.h"
#include "shm/RadioDataRecord.h"
#include "shm/TcasFeed.h"
#include "shm/TerrainGrid.h"
#include "shm/WaypointKinds.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

namespace {

using Field = HostField;
using Type = HostField::Type;

// Declared ahead because the "kind" row of kWaypointFields takes its address before the
// definition.
long long WaypointKind(const std::string& text);

// ---- Field tables: the layout's names, lower case with hyphens ------------

const Field kNdFields[] = {
    {"mode", NdRecord::kMode, Type::Int},
    {"update", NdRecord::kUpdateFlag, Type::Byte},
    {"power", NdRecord::kPowerBits, Type::Byte},
    {"map-heading", NdRecord::kMapHeading, Type::Float},
    {"map-heading-invalid", NdRecord::kMapHeadingInvalid, Type::Int},
    {"heading", NdRecord::kHeading, Type::Float},
    {"heading-invalid", NdRecord::kHeadingStatus, Type::Int},
    {"ground-speed", NdRecord::kGroundSpeed, Type::Float},
    {"ground-speed-status", NdRecord::kGroundSpeedStatus, Type::Int},
    {"true-airspeed", NdRecord::kTrueAirspeed, Type::Float},
    {"true-airspeed-status", NdRecord::kTrueAirspeedStatus, Type::Int},
    {"selected-heading", NdRecord::kSelectedHeading, Type::Float},
    {"selected-heading-invalid", NdRecord::kSelectedHeadingInvalid, Type::Int},
    {"track", NdRecord::kTrack, Type::Float},
    {"track-invalid", NdRecord::kTrackInvalid, Type::Int},
    {"course", NdRecord::kCourse, Type::Float},
    {"course-invalid", NdRecord::kCourseInvalid, Type::Int},
    {"wind-speed", NdRecord::kWindSpeed, Type::Float},
    {"wind-direction", NdRecord::kWindDirection, Type::Float},
    {"map-latitude", NdRecord::kMapLatitude, Type::Double},
    {"map-longitude", NdRecord::kMapLongitude, Type::Double},
    {"map-range", NdRecord::kMapRange, Type::UShort},
    {"waypoint-option", NdRecord::kWaypointOption, Type::Byte},
    {"airport-option", NdRecord::kAirportOption, Type::Byte},
    {"vor-option", NdRecord::kVorOption, Type::Byte},
    {"ndb-option", NdRecord::kNdbOption, Type::Byte},
    {"constraint-option", NdRecord::kConstraintOption, Type::Byte},
    {"lateral-mode", NdRecord::kLateralModeFlag, Type::Byte},
    {"intercept-colour", NdRecord::kInterceptColour, Type::Byte},
    {"decel-colour", NdRecord::kDecelColour, Type::Byte},
    {"vor-range", NdRecord::kVorRange, Type::UShort},
    {"vor-latitude", NdRecord::kVorLatitude, Type::Float},
    {"vor-longitude", NdRecord::kVorLongitude, Type::Float},
    {"vor-to-from", NdRecord::kVorToFrom, Type::Byte},
    {"vor-deviation-valid", NdRecord::kVorDeviationValid, Type::Byte},
    {"vor-frequency", NdRecord::kVorFrequency, Type::Float},
    {"vor-ident", NdRecord::kVorIdent, Type::Text, NdRecord::kVorIdentSize},
    {"vor-course", NdRecord::kVorCourse, Type::Float},
    {"vor-deviation", NdRecord::kVorDeviation, Type::Float},
    {"ils-range", NdRecord::kIlsRange, Type::UShort},
    {"ils-latitude", NdRecord::kIlsLatitude, Type::Float},
    {"ils-longitude", NdRecord::kIlsLongitude, Type::Float},
    {"localizer-deviation", NdRecord::kLocalizerDeviation, Type::Double},
    {"glide-slope-deviation", NdRecord::kGlideSlopeDeviation, Type::Double},
    {"ils-frequency", NdRecord::kIlsFrequency, Type::Float},
    {"ils-ident", NdRecord::kIlsIdent, Type::Text, NdRecord::kIlsIdentSize},
    {"ils-course", NdRecord::kIlsCourse, Type::Float},
    {"ils-valid", NdRecord::kIlsValid, Type::Byte},
    {"localizer-valid", NdRecord::kLocalizerValid, Type::Byte},
};

// Offsets count from the start of one radio record; RadioOffset supplies the place of that record
// within the ND record.
const Field kRadioFields[] = {
    {"shown", RadioDataRecord::kShown, Type::Byte},
    {"tag", RadioDataRecord::kTag, Type::Text, RadioDataRecord::kTagSize},
    {"ident", RadioDataRecord::kIdent, Type::Text, RadioDataRecord::kIdentSize},
    {"dme-distance", RadioDataRecord::kDmeDistance, Type::UShort},
    {"kind", RadioDataRecord::kKind, Type::Int},
    {"bearing", RadioDataRecord::kBearing, Type::Float},
    {"frequency", RadioDataRecord::kFrequency, Type::Float},
    {"navaid-index", RadioDataRecord::kNavaidIndex, Type::Int},
};

// The terrain and TCAS records lie inside the FM block, so their bases are added in the rows below
// and every offset in the table counts from the start of the block.
constexpr std::size_t kTerrain = NdFmBlock::kTerrain;
constexpr std::size_t kTcas = NdFmBlock::kTcasFeed;
const Field kFmFields[] = {
    {"time", NdFmBlock::kTime, Type::Text, NdFmBlock::kTimeSize},
    {"offside-fm-control", NdFmBlock::kOffsideFmControl, Type::Byte},
    {"nav-accuracy", NdFmBlock::kNavAccuracy, Type::Byte},
    {"gps-primary-lost", NdFmBlock::kGpsPrimaryLost, Type::Byte},
    {"cross-track-form", NdFmBlock::kCrossTrackForm, Type::Byte},
    {"map-valid", NdFmBlock::kMapValid, Type::Byte},
    {"true-reference", NdFmBlock::kTrueReference, Type::Byte},
    {"terrain-altitude", kTerrain + TerrainRecord::kAltitude, Type::Float},
    {"terrain-reference-elevation", kTerrain + TerrainRecord::kReferenceElevation, Type::Float},
    {"terrain-ground-speed", kTerrain + TerrainRecord::kGroundSpeed, Type::Float},
    {"terrain-test", kTerrain + TerrainRecord::kTest, Type::Byte},
    {"terrain-warning", kTerrain + TerrainRecord::kWarning, Type::Byte},
    {"terrain-caution", kTerrain + TerrainRecord::kCaution, Type::Byte},
    {"terrain-picture-on", kTerrain + TerrainRecord::kPictureOn, Type::Byte},
    {"terrain-restart", kTerrain + TerrainRecord::kRestart, Type::Byte},
    {"terrain-density", kTerrain + TerrainRecord::kDensity, Type::Int},
    {"terrain-gear", kTerrain + TerrainRecord::kGearFlag, Type::Byte},
    {"tcas-vectors-shown", kTcas + TcasFeed::kVectorsShown, Type::Byte},
    {"tcas-traffic-shown", kTcas + TcasFeed::kTrafficShown, Type::Byte},
    {"tcas-ta-only", kTcas + TcasFeed::kTaOnly, Type::Byte},
    {"tcas-mode", kTcas + TcasFeed::kTcasMode, Type::Byte},
    {"tcas-threat-only", kTcas + TcasFeed::kThreatOnly, Type::Byte},
    {"tcas-display-mode", kTcas + TcasFeed::kDisplayMode, Type::Int},
};

// Base of the hold entry record within the common block, added to the hold-... rows that belong to
// it.
constexpr std::size_t kEntry = NdCommonBlock::kHoldEntry;
const Field kCommonFields[] = {
    {"tod-arrow-colour", NdCommonBlock::kTodArrowColour, Type::Byte},
    {"arrow-latitude", NdCommonBlock::kArrowLatitude, Type::Float},
    {"arrow-longitude", NdCommonBlock::kArrowLongitude, Type::Float},
    {"arrow-kind", NdCommonBlock::kArrowKind, Type::Int},
    {"plan-centre-0", NdCommonBlock::kPlanCentre, Type::Short},
    {"plan-centre-1", NdCommonBlock::kPlanCentre + 2, Type::Short},
    {"cross-track-error", NdCommonBlock::kCrossTrackError, Type::Float},
    {"approach-kind", NdCommonBlock::kApproachKind, Type::Int},
    {"approach-ident", NdCommonBlock::kApproachIdent, Type::Text, NdCommonBlock::kApproachIdentSize},
    {"level-arc-longitude", NdCommonBlock::kLevelArcLongitude, Type::Float},
    {"level-arc-latitude", NdCommonBlock::kLevelArcLatitude, Type::Float},
    {"intercept-longitude", NdCommonBlock::kInterceptLongitude, Type::Float},
    {"intercept-latitude", NdCommonBlock::kInterceptLatitude, Type::Float},
    {"direct-to", NdCommonBlock::kDirectTo, Type::Byte},
    {"secondary-plan-0", NdCommonBlock::kSecondaryPlan, Type::Byte},
    {"secondary-plan-1", NdCommonBlock::kSecondaryPlan + 1, Type::Byte},
    {"hold-state", NdCommonBlock::kHoldState, Type::Int},
    {"hold-intermediate-longitude", kEntry + HoldEntryRecord::kIntermediateLongitude, Type::Float},
    {"hold-intermediate-latitude", kEntry + HoldEntryRecord::kIntermediateLatitude, Type::Float},
    {"hold-turn-start-longitude", kEntry + HoldEntryRecord::kTurnStartLongitude, Type::Float},
    {"hold-turn-start-latitude", kEntry + HoldEntryRecord::kTurnStartLatitude, Type::Float},
    {"hold-turn-end-longitude", kEntry + HoldEntryRecord::kTurnEndLongitude, Type::Float},
    {"hold-turn-end-latitude", kEntry + HoldEntryRecord::kTurnEndLatitude, Type::Float},
    {"hold-turn-centre-longitude", kEntry + HoldEntryRecord::kTurnCentreLongitude, Type::Float},
    {"hold-turn-centre-latitude", kEntry + HoldEntryRecord::kTurnCentreLatitude, Type::Float},
    {"hold-turn-radius", kEntry + HoldEntryRecord::kTurnRadius, Type::Float},
};

// The two hold turns share one layout, kHoldTurnSize apart; the hold0 and hold1 rows differ in
// this base alone.
constexpr std::size_t kTurn0 = HsiWaypoint::kHoldTurns;
constexpr std::size_t kTurn1 = HsiWaypoint::kHoldTurns + HsiWaypoint::kHoldTurnSize;
// Serves both the TO-waypoint and the host's route records. The record's slot number has no row
// here, because the route command writes it itself. The "kind" row has a parser of its own as its
// last member, which lets it take a short text as well as a number.
const Field kWaypointFields[] = {
    {"unique-id", HsiWaypoint::kUniqueId, Type::Short},
    {"ident", HsiWaypoint::kIdent, Type::Text, HsiWaypoint::kIdentSize},
    {"latitude", HsiWaypoint::kLatitude, Type::Float},
    {"longitude", HsiWaypoint::kLongitude, Type::Float},
    {"symbol-latitude", HsiWaypoint::kSymbolLatitude, Type::Float},
    {"symbol-longitude", HsiWaypoint::kSymbolLongitude, Type::Float},
    {"link", HsiWaypoint::kLinkFlag, Type::Byte},
    {"bearing", HsiWaypoint::kBearing, Type::UShort},
    {"distance", HsiWaypoint::kDistance, Type::UShort},
    {"true-reference", HsiWaypoint::kTrueReference, Type::Byte},
    {"time", HsiWaypoint::kTimeText, Type::Text, HsiWaypoint::kTimeTextSize},
    {"altitude-constraint", HsiWaypoint::kAltitudeConstraint, Type::Text, HsiWaypoint::kAltitudeConstraintSize},
    {"speed-constraint", HsiWaypoint::kSpeedConstraint, Type::Text, HsiWaypoint::kSpeedConstraintSize},
    {"turn-radius", HsiWaypoint::kTurnRadius, Type::Float},
    {"turn-start-longitude", HsiWaypoint::kTurnStartLongitude, Type::Float},
    {"turn-start-latitude", HsiWaypoint::kTurnStartLatitude, Type::Float},
    {"turn-centre-longitude", HsiWaypoint::kTurnCentreLongitude, Type::Float},
    {"turn-centre-latitude", HsiWaypoint::kTurnCentreLatitude, Type::Float},
    {"turn-end-longitude", HsiWaypoint::kTurnEndLongitude, Type::Float},
    {"turn-end-latitude", HsiWaypoint::kTurnEndLatitude, Type::Float},
    {"turn-side", HsiWaypoint::kTurnSide, Type::Byte},
    {"kind", HsiWaypoint::kKind, Type::Int, 0, WaypointKind},
    {"fly-over", HsiWaypoint::kFlyOver, Type::Byte},
    {"runway-end1-longitude", HsiWaypoint::kRunwayEnd1Longitude, Type::Double},
    {"runway-end1-latitude", HsiWaypoint::kRunwayEnd1Latitude, Type::Double},
    {"runway-end2-longitude", HsiWaypoint::kRunwayEnd2Longitude, Type::Double},
    {"runway-end2-latitude", HsiWaypoint::kRunwayEnd2Latitude, Type::Double},
    {"hold0-a-latitude", kTurn0 + HsiWaypoint::kHoldPointALatitude, Type::Float},
    {"hold0-a-longitude", kTurn0 + HsiWaypoint::kHoldPointALongitude, Type::Float},
    {"hold0-centre-latitude", kTurn0 + HsiWaypoint::kHoldCentreLatitude, Type::Float},
    {"hold0-centre-longitude", kTurn0 + HsiWaypoint::kHoldCentreLongitude, Type::Float},
    {"hold0-b-latitude", kTurn0 + HsiWaypoint::kHoldPointBLatitude, Type::Float},
    {"hold0-b-longitude", kTurn0 + HsiWaypoint::kHoldPointBLongitude, Type::Float},
    {"hold1-a-latitude", kTurn1 + HsiWaypoint::kHoldPointALatitude, Type::Float},
    {"hold1-a-longitude", kTurn1 + HsiWaypoint::kHoldPointALongitude, Type::Float},
    {"hold1-centre-latitude", kTurn1 + HsiWaypoint::kHoldCentreLatitude, Type::Float},
    {"hold1-centre-longitude", kTurn1 + HsiWaypoint::kHoldCentreLongitude, Type::Float},
    {"hold1-b-latitude", kTurn1 + HsiWaypoint::kHoldPointBLatitude, Type::Float},
    {"hold1-b-longitude", kTurn1 + HsiWaypoint::kHoldPointBLongitude, Type::Float},
    {"hold-radius", HsiWaypoint::kHoldRadius, Type::Float},
    {"hold-direction", HsiWaypoint::kHoldDirection, Type::Text, 1},
    {"hold-turn0-hidden", HsiWaypoint::kHoldTurn0Hidden, Type::Byte},
};

const Field kIntruderFields[] = {
    {"present", TcasIntruder::kPresent, Type::Byte},
    {"state", TcasIntruder::kState, Type::Int},
    {"label", TcasIntruder::kLabel, Type::Text, TcasIntruder::kLabelSize},
    {"climbing", TcasIntruder::kClimbing, Type::Byte},
    {"descending", TcasIntruder::kDescending, Type::Byte},
    {"relative-altitude", TcasIntruder::kRelativeAltitude, Type::Short},
    {"latitude", TcasIntruder::kLatitude, Type::Float},
    {"longitude", TcasIntruder::kLongitude, Type::Float},
    {"vector-latitude", TcasIntruder::kVectorLatitude, Type::Float},
    {"vector-longitude", TcasIntruder::kVectorLongitude, Type::Float},
    {"threat-class", TcasIntruder::kThreatClass, Type::Int},
};

// A waypoint kind by its number or its short text ("STND", "HOLD").
long long WaypointKind(const std::string& text)
{
    // Texts are compared before the number is tried, so a text from the table gives its index
    // there. The match is exact, and the lowest index wins if two texts were the same.
    for (int kind = 0; kind < kWaypointTypeCount; ++kind) {
        if (text == kWaypointTypeTexts[kind])
            return kind;
    }
    return Integer(text);
}

// The result is multiplied by a record size to reach the side's record, so anything but 0 or 1 has
// to stop here.
int Side(const std::string& text)
{
    const long long side = Integer(text);
    if (side != 0 && side != 1)
        throw UsageError("side " + text + ": 0 or 1");
    return static_cast<int>(side);
}

// Gives the offset within one side's ND record. Each layout has its own pair of records: "vor"
// with "2" gives kVorRadio2. The number is checked first, so when both arguments are wrong the
// message is about the number.
std::size_t RadioOffset(const std::string& layout, const std::string& which)
{
    const long long n = Integer(which);
    if (n != 1 && n != 2)
        throw UsageError("radio record " + which + ": 1 or 2");
    const bool first = n == 1;
    if (layout == "map")
        return first ? NdRecord::kMapRadio1 : NdRecord::kMapRadio2;
    if (layout == "vor")
        return first ? NdRecord::kVorRadio1 : NdRecord::kVorRadio2;
    if (layout == "ils")
        return first ? NdRecord::kIlsRadio1 : NdRecord::kIlsRadio2;
    throw UsageError("radio layout " + layout + ": map, vor or ils");
}

// One minute of latitude is taken as one nautical mile.
constexpr double kNmPerDegree = 60.0;
constexpr double kDegToRad = 0.017453292519943295;

} // namespace

// What the host keeps between commands: the route, route-clear and intruder commands change it,
// and Frame copies it out piece by piece and moves the stream positions on.
struct NdHostCommands::Tables {
    HsiWaypoint route[HsiWaypoint::kRouteSlots] = {};
    int routeCount = 0;
    // Streaming: the slot on the wire, the frames it has been held, and
    // whether the route changed since the cycle was last back at slot 0.
    int streamSlot = 0;
    int heldFrames = 0;
    // Tells a return to slot 0 from the very first frame, as streamSlot and heldFrames are both 0
    // in either case.
    bool started = false;
    bool changed = false;

    TcasIntruder intruders[TcasFeed::kIntruderSlots] = {};
    // Set by the first intruder command and not reset afterwards; until then Frame leaves the TCAS
    // feed untouched.
    bool intrudersSet = false;
    int intruderSlot = 0;
};

NdHostCommands::NdHostCommands(BlockOf block, PauseFor pause)
    : block_(std::move(block)), pause_(std::move(pause)), tables_(new Tables)
{
}

NdHostCommands::~NdHostCommands()
{
    // Frees what the constructor allocated. It has to stand after the definition of Tables, since
    // delete needs the complete type.
    delete tables_;
}

namespace {

// Taking the array by reference lets the compiler supply its length, so a table can grow without a
// count to keep in step. The names come out in table order.
template <std::size_t N>
std::vector<std::string> Names(const Field (&table)[N])
{
    std::vector<std::string> names;
    for (const Field& f : table)
        names.emplace_back(f.name);
    return names;
}

} // namespace

// An unknown record gives an empty list rather than an error; the caller has to tell the two apart
// by that.
std::vector<std::string> NdHostCommands::FieldNames(const std::string& record)
{
    if (record == "nd")
        return Names(kNdFields);
    if (record == "radio")
        return Names(kRadioFields);
    if (record == "fm")
        return Names(kFmFields);
    if (record == "common")
        return Names(kCommonFields);
    if (record == "to-waypoint" || record == "route")
        return Names(kWaypointFields);
    if (record == "intruder")
        return Names(kIntruderFields);
    return {};
}

const char* NdHostCommands::Usage()
{
    // The slot ranges here, and in the errors thrown by Run, are written out as text while the
    // checks use the layout's constants; a changed slot count needs both updated.
    return "ND records (fields by their layout names, values in their units: 128.0 for a float):\n"
           "  nd SIDE FIELD VALUE...       the side's ND record (mode, map-latitude, map-range, heading...)\n"
           "  radio SIDE map|vor|ils 1|2 FIELD VALUE...   a radio record of a mode's layout\n"
           "  fm SIDE FIELD VALUE...       the side's FM block: terrain-..., tcas-..., time, map-valid...\n"
           "  common FIELD VALUE...        the ND common block (arrow, approach, hold-state, hold-...)\n"
           "  to-waypoint FIELD VALUE...   the TO-waypoint record (route record fields)\n"
           "  route SLOT FIELD VALUE...    a record of the host's route (slot 0..249; kind as a number\n"
           "                               or its short text, STND); the count is the highest slot + 1\n"
           "  route-clear                  an empty route\n"
           "  intruder SLOT FIELD VALUE... a TCAS intruder of the host's table (slot 0..8)\n"
           "  frames N [FRAME_MS]          N host frames (default 50 ms): the route count, one route\n"
           "                               record held two frames, the version raised when the cycle is\n"
           "                               back at slot 0 after a change; one intruder a frame through\n"
           "                               side 0's TCAS feed; the host counter (GS+4896) + 1\n"
           "  terrain LATITUDE LONGITUDE SPACING_NM   fill the trainer block's coarse grid and fine\n"
           "                               table around the point with a synthetic ridge and valley\n";
}

// Works on a flat map in nautical miles from the centre and adds three shapes. At the centre
// itself the ridge and the valley add next to nothing and the result is 300; due east, where the
// ridge line is crossed at about 31.9 NM, it is 2600.
int NdHostCommands::TerrainElevation(double latitude, double longitude, double centreLatitude,
                                     double centreLongitude)
{
    const double north = (latitude - centreLatitude) * kNmPerDegree;
    // A degree of longitude shrinks with the cosine of the latitude: at 60 degrees it is 30 NM.
    // The centre's latitude is used for every point, the same factor FillTerrain puts into dLon,
    // so a grid step comes back as exactly one spacing.
    const double east = (longitude - centreLongitude) * kNmPerDegree * std::cos(centreLatitude * kDegToRad);
    // Across the ridge: its line runs 20 degrees east of north, 30 NM east of the centre.
    const double across = east * std::cos(20.0 * kDegToRad) - north * std::sin(20.0 * kDegToRad) - 30.0;
    // A bell curve with a spread of 7 NM: 2300 on the line, about 1395 at 7 NM to either side.
    const double ridge = 2300.0 * std::exp(-across * across / (2.0 * 7.0 * 7.0));
    // A north-south trough 25 NM west of the centre with a spread of 5 NM, so it depends on east
    // alone.
    const double valley = -260.0 * std::exp(-(east + 25.0) * (east + 25.0) / (2.0 * 5.0 * 5.0));
    // Gentle waves between 260 and 340, so that the ground away from the ridge and the valley is
    // not flat.
    const double rolling = 300.0 + 40.0 * std::sin(north / 9.0) * std::cos(east / 11.0);
    // The fraction is cut off, not rounded, and the result is at least 5.
    return std::max(5, static_cast<int>(ridge + valley + rolling));
}

// Needs at least the command name in args. An unknown command returns false before either block is
// asked for.
bool NdHostCommands::Run(const std::vector<std::string>& args)
{
    const std::string& command = args[0];
    // Counts the arguments after the command name: need(3) wants a list of at least four.
    auto need = [&](std::size_t count) {
        if (args.size() < count + 1)
            throw UsageError(command + " needs " + std::to_string(count) + " argument(s)");
    };
    Tables& t = *tables_;

    if (command == "nd") {
        need(3);
        unsigned char* gs = block_(0);
        // Pairs start at index 2, after the command and the side; the index given in the other
        // calls moves with the number of leading arguments in the same way.
        WriteFieldPairs(gs + kGsNdRecord + kGsNdRecordSize * static_cast<std::size_t>(Side(args[1])), kNdFields, args,
                        2, "ND record");
    } else if (command == "radio") {
        need(5);
        unsigned char* gs = block_(0);
        // Three offsets in turn: the ND records, the side, the radio record. "radio 1 vor 2 ..."
        // ends at kGsNdRecord + kGsNdRecordSize + kVorRadio2.
        const std::size_t record =
            kGsNdRecord + kGsNdRecordSize * static_cast<std::size_t>(Side(args[1])) + RadioOffset(args[2], args[3]);
        WriteFieldPairs(gs + record, kRadioFields, args, 4, "radio record");
    } else if (command == "fm") {
        need(3);
        unsigned char* gs = block_(0);
        WriteFieldPairs(gs + kGsNdFmBlock + kGsNdFmBlockSize * static_cast<std::size_t>(Side(args[1])), kFmFields, args,
                        2, "FM block");
    } else if (command == "common") {
        need(2);
        WriteFieldPairs(block_(0) + kGsNdCommonBlock, kCommonFields, args, 1, "ND common block");
    } else if (command == "to-waypoint") {
        need(2);
        // Goes straight to the common block, not through the route table, so it needs no frames to
        // arrive.
        WriteFieldPairs(block_(0) + kGsNdCommonBlock + NdCommonBlock::kToWaypoint, kWaypointFields, args, 1,
                        "route record");
    } else if (command == "route") {
        need(3);
        const long long slot = Integer(args[1]);
        // Checked while still signed and before the table is indexed, so a negative slot is
        // refused as well.
        if (slot < 0 || slot >= HsiWaypoint::kRouteSlots)
            throw UsageError("route slot " + args[1] + ": 0..249");
        WriteFieldPairs(t.route[slot].raw, kWaypointFields, args, 2, "route record");
        // The record carries its own slot number, which is set from the argument after the pairs
        // are written.
        WriteAt(t.route[slot].raw, HsiWaypoint::kSlot, static_cast<std::uint16_t>(slot));
        // The count only grows here: slot 4 makes it 5, and a later write to slot 2 leaves it at
        // 5. Only route-clear brings it down.
        t.routeCount = std::max(t.routeCount, static_cast<int>(slot) + 1);
        t.changed = true;
    } else if (command == "route-clear") {
        std::memset(t.route, 0, sizeof t.route);
        t.routeCount = 0;
        // Without this the empty route would reach the block as a count of 0 but with no new
        // version number.
        t.changed = true;
    } else if (command == "intruder") {
        need(3);
        const long long slot = Integer(args[1]);
        if (slot < 0 || slot >= TcasFeed::kIntruderSlots)
            throw UsageError("intruder slot " + args[1] + ": 0..8");
        WriteFieldPairs(t.intruders[slot].raw, kIntruderFields, args, 2, "intruder");
        t.intrudersSet = true;
    } else if (command == "frames") {
        need(1);
        const long long frames = Integer(args[1]);
        // The argument is in milliseconds and the pause in seconds: "frames 10 20" pauses 0.02 s
        // after each of ten frames.
        const double seconds = args.size() > 2 ? Real(args[2]) / 1000.0 : 0.05;
        // A count of zero or less runs no frame. The pause follows the frame, so when it returns
        // false the frame just written stands and the remaining ones are dropped.
        for (long long i = 0; i < frames; ++i) {
            Frame();
            if (!pause_(seconds))
                break;
        }
    } else if (command == "terrain") {
        need(3);
        FillTerrain(Real(args[1]), Real(args[2]), Real(args[3]));
    } else {
        return false;
    }
    return true;
}

// One step of the simulated host. The route count and any new version go out before this frame's
// route record, and the version test looks at the stream position as the last frame left it.
void NdHostCommands::Frame()
{
    Tables& t = *tables_;
    unsigned char* gs = block_(0);
    // Counts on from the value in the block rather than from one of its own, so it carries on from
    // whatever number is there.
    WriteAt(gs, kGsHostTimeCount, ReadAt<std::int32_t>(gs, kGsHostTimeCount) + 1);

    // The route: the count at once, one record two frames, the version when back at slot 0.
    WriteAt(gs, kGsNdCommonBlock + NdCommonBlock::kRouteCount, static_cast<std::int16_t>(t.routeCount));
    // With a new route of two records, frames 1 and 2 send slot 0, frames 3 and 4 send slot 1, and
    // frame 5 finds the stream back at the start and raises the version. In general a route of N
    // records set before the first frame needs 2N + 1 frames.
    const bool backAtStart = t.started && t.heldFrames == 0 && t.streamSlot == 0;
    // An empty route has no cycle to wait for, so its change is announced in the next frame.
    if ((backAtStart || t.routeCount == 0) && t.changed) {
        const std::int32_t version = ReadAt<std::int32_t>(gs, kGsNdCommonBlock + NdCommonBlock::kRouteVersion) + 1;
        WriteAt(gs, kGsNdCommonBlock + NdCommonBlock::kRouteVersion, version);
        // The copy must take the same number, so both are written from the one variable.
        WriteAt(gs, kGsRouteVersionCopy, version);
        // One raise covers all the route commands given since the last one.
        t.changed = false;
    }
    if (t.routeCount > 0) {
        // The record is copied again on its second frame, so an edit made between the two frames
        // still goes out.
        std::memcpy(gs + kGsStreamedWaypoint, t.route[t.streamSlot].raw, HsiWaypoint::kSize);
        t.started = true;
        if (++t.heldFrames == 2) {
            t.heldFrames = 0;
            // The test is >= because route-clear and then a shorter route can leave the slot
            // beyond the new count: from slot 7 with three records, 8 >= 3 takes it back to 0.
            if (++t.streamSlot >= t.routeCount)
                t.streamSlot = 0;
        }
    }

    // One intruder a frame through side 0's feed, slots 0..8 in turn.
    if (t.intrudersSet) {
        // The index goes out with the record, as the feed has room for one intruder and the index
        // says which slot it is.
        WriteAt(gs, kGsTcasIntruderStream + TcasFeed::kIndex, static_cast<std::int32_t>(t.intruderSlot));
        std::memcpy(gs + kGsTcasIntruderStream + TcasFeed::kIntruder, t.intruders[t.intruderSlot].raw,
                    TcasIntruder::kSize);
        // Runs through every slot, set or not, so a full round takes kIntruderSlots frames and an
        // unset slot goes out as zeros.
        t.intruderSlot = (t.intruderSlot + 1) % TcasFeed::kIntruderSlots;
    }
}

void NdHostCommands::FillTerrain(double latitude, double longitude, double spacingNm)
{
    // Written as a negated > so that a spacing that is not a number is refused too. The latitude
    // limit keeps the cosine in dLon away from zero. Both are checked before the block is asked
    // for, so a refused command writes nothing.
    if (!(spacingNm > 0.0) || std::fabs(latitude) >= 89.0)
        throw UsageError("terrain needs a latitude within 89 degrees and a positive spacing");
    unsigned char* ts = block_(1);
    const double dLat = spacingNm / kNmPerDegree;
    // Widened by the cosine so that a step east is as long as a step north: at 60 degrees and a
    // spacing of 1 NM, dLat is 1/60 of a degree and dLon 1/30.
    const double dLon = spacingNm / (kNmPerDegree * std::cos(latitude * kDegToRad));
    // Row and column of the requested point: there both differences are zero and the coordinates
    // are exactly those given.
    constexpr int kMid = kTsTerrainGridRows / 2;
    // Longitude grows with the row and latitude falls with the column (north at column 0):
    // the terrain picture's quadrant cut leaves out the cells behind the aircraft only so.
    const auto pointLongitude = [&](double row) { return longitude + (row - kMid) * dLon; };
    // Both functions take a double because the fine table asks for places between two rows or
    // columns.
    const auto pointLatitude = [&](double column) { return latitude - (column - kMid) * dLat; };
    for (int r = 0; r < kTsTerrainGridRows; ++r) {
        for (int c = 0; c < kTsTerrainGridColumns; ++c) {
            const std::size_t at = TerrainGridPoint(r, c);
            const double lat = pointLatitude(c);
            const double lon = pointLongitude(r);
            WriteAt<std::int32_t>(ts, at, 0);
            // The point comes first, then the centre that the ridge and the valley are placed
            // around.
            WriteAt<std::int32_t>(ts, at + TerrainPoint::kValue, TerrainElevation(lat, lon, latitude, longitude));
            WriteAt(ts, at + TerrainPoint::kLatitude, lat);
            WriteAt(ts, at + TerrainPoint::kLongitude, lon);
        }
    }
    // The fine table splits the 17 x 17 coarse cells round the centre three ways each way.
    const int half = kTsFineTableRows / 2;
    // With 17 rows half is 8, so r = 0, 8 and 16 stand for coarse rows kMid - 8, kMid and kMid +
    // 8. The same half serves the columns, so the table has to stay square.
    for (int r = 0; r < kTsFineTableRows; ++r) {
        for (int c = 0; c < kTsFineTableColumns; ++c) {
            const int row = kMid - half + r;
            const int column = kMid - half + c;
            for (int a = 0; a < FineTerrainEntry::kSplit; ++a) {
                for (int b = 0; b < FineTerrainEntry::kSplit; ++b) {
                    // Takes the middle of each sub-cell: with a split of three, a = 0, 1, 2 lie
                    // 1/6, 1/2 and 5/6 of the way to the next row. The 0.5 also makes the division
                    // a floating-point one; with integers alone every a would give 0.
                    const double lon = pointLongitude(row + (a + 0.5) / FineTerrainEntry::kSplit);
                    const double lat = pointLatitude(column + (b + 0.5) / FineTerrainEntry::kSplit);
                    const std::size_t at = FineTableEntry(r, c) + FineTerrainEntry::SubPoint(a, b);
                    WriteAt<std::int32_t>(ts, at, 0);
                    WriteAt<std::int32_t>(ts, at + TerrainPoint::kValue,
                                          TerrainElevation(lat, lon, latitude, longitude));
                    WriteAt(ts, at + TerrainPoint::kLatitude, lat);
                    WriteAt(ts, at + TerrainPoint::kLongitude, lon);
                }
            }
        }
    }
    // The centre is stored in coarse grid indices, naming the cell the fine table was laid around.
    WriteAt<std::int32_t>(ts, kTsFineCentreRow, kMid);
    WriteAt<std::int32_t>(ts, kTsFineCentreColumn, kMid);
    // Raised last, once the points and the centre are written; any earlier, the new number would
    // stand for a table still being filled.
    WriteAt(ts, kTsFineTableVersion, ReadAt<std::int32_t>(ts, kTsFineTableVersion) + 1);
}

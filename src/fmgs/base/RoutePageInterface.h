// The flight-management record of one flight plan: the route manager, the
// performance manager, the top object and the MCDU pages all read and write
// it. Plain data; the top object holds one per plan and zeroes it whole on a
// reset. Units are SI (m, m/s, kg, deg, s) unless a field says otherwise.
//
// The fields run in the order the route and performance code rely on; the
// sub-records copied whole (FMS inputs, ILS records, the hold record, the
// last sequenced waypoint, symbol and history records) keep their exact
// layouts, held by the static_asserts at the end. The fields only the MCDU
// pages use follow in one stretch after them ("page fields" below).
//
// The pages name some fields differently; they use these:
//
//   page name                  field here
//   shownPageId                pageIdOfSide
//   goAroundAccelAltitudes     goAroundThrustReductionAltitude .. goAroundValue
//   qnhText / qnhEntered / qnh qnhText / destinationDataEntered / qnhValue
//   approachTempEntered        approachTemperatureEntered (approachTemp: approachTemperature)
//   approachWindEntered        magneticWindEntered (direction, speed: landingWind*)
//   cabinRate                  desCabinRate
//   climbPreselectedSpeed      climbPreselectSet, climbPreselectValue
//   cruisePreselectedSpeed     cruisePreselectSet, cruisePreselectValue
//   derateD1, derateD2         derate[0], derate[1]
//   v1Entry, vrEntry, v2Entry  v1Entered/v1Knots, vrEntered/vrKnots, v2Entered/v2Knots
//   flexTempEntry              flexEntered, flexTemperature
//   takeoffAccelAltitudes      thrustReductionAltitudeEntry .. engineOutAccelAltitudeEntry
//   takeoffFlapSetting         toFlaps (takeoffFlapsEntered: toFlapsEntered)
//   sideMessage                mcduMessage
//   cityPairEntry              fromToEntry
//   coRouteEntry               companyRouteEntry
//   altnTextEntry              initAEntry2R
//   costIndexEntry             costIndexEntered, costIndex
//   latitudeEntry, longitudeEntry  initLatitude, initLongitude
//   tropoEntry                 tropopauseEntry
//   cruiseTempEntry            cruiseTemperatureEntry (cruiseIsaTemp: cruiseTemperature)
//   cruiseFlEntry              cruiseAltitudeEntered, cruiseAltitudeText
//   destAirportIndex           destinationAirportIndex
//   routeDirection             cityPairDirection
//   zfwEntry, zfwCgEntry       zfwEntry, zfwCgEntry
//   blockEntry                 blockFuelEntry
//   directToComplete           directToDone
//   activeDeparture            departureExists .. departureTransition
//   activeArrival              arrivalExists .. arrivalVia
//   windSets, windCounts       windTable, historyWinds, *WindSetting, historyWindCount
//   windChangeCount            windEntryCounter
//   vorTuning, adfTuning       vorEntries, adfEntries
//   ilsRunwayIndex .. ilsCourse  ilsRecord
//   arrivalIlsRecord           returnRecord
//   fixInfoRecord              fixInfoRecords
//   cmsStartIdent, cmsEndIdent cmsFromIdent, cmsToIdent (flags alike)
//   climbSpeedLimitRequest     climbSpeedLimitEntryPending .. climbSpeedLimitAltitudeEntry
//   descentSpeedLimitRequest   descentSpeedLimitEntryPending .. descentSpeedLimitAltitudeEntry
//   stepTable                  stepEntries
//   newDestinationRecord       newDestinationIndex .. newDestinationElevation
//   altnDestIdent, activeAltnIdent  alternateIdent, alternateRestoredIdent
//   previousAltnIndex, chosenAltnIndex  alternateSelection, alternateIndexRestored
//   altnRouteInserted          alternateAvailable
//   alternateEnabled           alternateEnableRequest
//   altnCount, altnList        alternateCount, alternateRecords
//   etpReferences, etpFromReferences  etpReferenceRecords[0..1], [2..3]
//   etpExists                  etpPresent
//   offsetRecord               offsetActive, offsetDistance (+ page fields)
//   requiredAccuracy ..        accuracyBlock
//   destinationDistance        distanceToDestination
//   overheadReport             lastSequencedRecord .. lastSequencedExtra
//   flightHistoryCount, flightHistory  historyCount, sequencedHistory
//   predictionsPending         predictionsUnavailable
//   maxFlightLevel             recMaxFlightLevel
//   characteristicSpeeds       speedSets
//   currentFuelOnBoard         fuelOnBoard
//   climbSpeedLimit (pair)     climbSpeedLimit, climbSpeedLimitAltitude
//   descentSpeedLimit (pair)   descentSpeedLimit, descentSpeedLimitAltitude
//   holdExitFuel               holdFuelRemaining
//   routeReservePercentEntered routeReserveAsPercent
//   managed*Mach/Speed         climb*/cruise*/descent*Page
//   climbPredToLimit           predictedCruiseAltitude
//   descentPredToLimit         finalCruiseAltitude
//   fmsGroundFlag, utcSeconds, totalFuelFlow, aircraftPosition, flightPhase,
//   fmsTrackAngle, aircraftSpeed, fmsLateralMode, irsRecords, managedSpeedMode
//                              fields of fmsInputs (shm/FmsInputBlock.h)
//   presentTrack               presentCourseDeg
//   scratchpadEntryFlag        ClearSet
//   slewAvailable              slewActive
//   printWindowHandle          printWindow
//   approachActivationRequest  fmcUpdateRequest
//   holdActive                 hold.holding
//   takeoffRunway              takeOffRunwayIdent, takeOffRunwayLength, takeOffRunwayValid
//   pageResetRequest           resetAllPagesRequest (cityPairPending: page fields)
//   fixInfoDisplayTable        symbolRecords
//   transitionAltitude         originTransitionAltitude
//   transitionLevel            destinationTransitionAltitude
#pragma once

#include "navdb/CRunwayManager.h"
#include "shm/FmsInputBlock.h"
#include "shm/WaypointRecord.h"

#include <cstddef>
#include <cstdint>

class SettingsFileClass;

namespace fmgs {

inline constexpr int kPlanSlots = 250;
inline constexpr int kEntryTextSize = 25;

// An MCDU text entry: the valid byte is set when the crew made the entry.
struct TextEntryRecord {
    std::uint8_t valid;
    std::uint8_t changed;
    char text[kEntryTextSize];
};
static_assert(sizeof(TextEntryRecord) == 27);

struct NumericEntryRecord {
    std::uint8_t valid;
    std::uint8_t changed;
    double value;
};
static_assert(sizeof(NumericEntryRecord) == 16);

struct ShortEntryRecord {
    std::uint8_t valid;
    std::uint8_t changed;
    std::int32_t value;
};
static_assert(sizeof(ShortEntryRecord) == 8);

// The message the MCDU manager copies into one side's scratchpad.
struct McduMessageRecord {
    std::int32_t colour;
    std::uint8_t pending;
    char text[27];
};
static_assert(sizeof(McduMessageRecord) == 32);

// One line of the plan as the pages keep it; the Unique Id leads (-1 empty).
struct SlotLineRecord {
    std::int32_t uniqueId;
    unsigned char line[52];
};
static_assert(sizeof(SlotLineRecord) == 56);

struct ProcedureSelectionItem {
    std::int32_t level;
    std::uint8_t temporary;
    std::uint8_t selected;
    char name[10];
};
struct ProcedureSelectionBlock {
    ProcedureSelectionItem items[4];
};
static_assert(sizeof(ProcedureSelectionBlock) == 64);

struct WindEntry {
    double direction;  // deg
    double speed;      // m/s
    double altitude;   // m
    char text[7];
    std::uint8_t entered;
    std::uint8_t predicted;
};
struct WindSet {
    WindEntry entries[5];
};
static_assert(sizeof(WindSet) == 200);

struct RadioTuningRecord {
    std::uint8_t tuned;
    std::uint8_t manual;
    char ident[10];
    std::int32_t navaidIndex;
    double frequency;
    std::uint16_t course;  // deg, 400 none
};
static_assert(sizeof(RadioTuningRecord) == 32);

struct IlsTuningRecord {
    std::int32_t navaidIndex;
    std::uint8_t set;
    std::uint8_t manual;
    char ident[10];
    double frequency;  // MHz
    std::int32_t secondIndex;
    std::int32_t thirdIndex;
    std::uint16_t course;  // deg, 400 none
    unsigned char unused[14];
};
static_assert(sizeof(IlsTuningRecord) == 48);

// FIX INFO request and answers of one fix (background crossing tasks).
struct FixInfoRecord {
    unsigned char bytes[872];
};

struct StepEntry {
    double altitude;  // m
    double distance;  // m after the reference waypoint
    unsigned char pageFlags[5];
    std::uint8_t descent;
    std::int32_t uniqueId;           // the step waypoint
    std::int32_t referenceUniqueId;  // the waypoint the step is placed after
    unsigned char stepData[24];
};
static_assert(sizeof(StepEntry) == 56);
static_assert(offsetof(StepEntry, descent) == 21 && offsetof(StepEntry, uniqueId) == 24 &&
              offsetof(StepEntry, referenceUniqueId) == 28);

struct AltnRecord {
    std::uint8_t selectable;
    char ident[5];
    std::int16_t track;  // deg
    double extraFuel;    // kg
    std::int16_t distance;  // NM
    std::int32_t airportIndex;
    double latitude;
    double longitude;
    double elevation;  // m
};
static_assert(sizeof(AltnRecord) == 48);

struct EtpReferenceRecord {
    std::uint8_t set;
    char ident[10];
    double longitude;
    double latitude;
    double distance;  // m
    double bearing;   // deg
    double eta;       // s of day
    std::int32_t timeToGo;  // s
    std::int32_t slot;
    std::int32_t uniqueId;
    std::uint8_t passed;
    unsigned char unused[7];
};
static_assert(sizeof(EtpReferenceRecord) == 80);

struct RtaRecord {
    std::uint8_t active;
    std::uint8_t entered;
    std::int32_t takeOffTime;  // s of day
    std::int32_t values[8];
    std::int32_t uniqueId;     // -1 none
    char name[10];
    std::int32_t mode;
};
static_assert(sizeof(RtaRecord) == 60);

struct AccuracyBlock {
    double reqAccuracy;  // NM
    double estAccuracy;  // NM
    std::uint8_t reqAccuracyEntered;
    char accuracyText[5];
};
static_assert(sizeof(AccuracyBlock) == 24);

struct TypeOneMessageRecord {
    std::uint8_t formatError;
    std::uint8_t outOfRange;
    std::uint8_t notAllowed;
    std::uint8_t textPending;
    std::uint8_t timeToExit;
    char text[25];
};
static_assert(sizeof(TypeOneMessageRecord) == 30);

// The hold record, copied out whole by the route manager.
struct HoldRecord {
    std::uint8_t holding;
    std::uint8_t holdFlag2;
    std::uint8_t holdExitRequested;
    std::uint8_t holdTurnLeft;
    std::int32_t holdCircuitCounter;
    double holdFixLongitude;
    double holdFixLatitude;
    double holdOutboundEndLongitude;
    double holdOutboundEndLatitude;
    std::int32_t holdState;  // 0..10, 8 not in hold
    double holdInboundCourse;
    double holdOutboundCourse;
    double holdCourseCommand;
    double headingSourceA;
    double headingSourceA360;
    double headingSourceB360;
};
static_assert(sizeof(HoldRecord) == 96);
static_assert(offsetof(HoldRecord, holdState) == 40);

struct HistoryRecord {
    char ident[10];
    char timeText[7];
    double cas;
    double altitude;
    double fuelOnBoard;
    double value;
    double tas;
    double temperature;
    double legCourse;
    double historySourceValue;
};
static_assert(sizeof(HistoryRecord) == 88);

// Fuel and time of one fuel line (alternate, extra, final).
struct FuelTimeRecord {
    double fuel;  // kg
    std::uint8_t fuelEntered;
    std::int32_t time;  // hhmm, -1 none
    std::uint8_t timeEntered;
};
static_assert(sizeof(FuelTimeRecord) == 24);

struct WeightsBlock {
    double lead;
    double zfw;
    double zfwCg;
    double takeOffWeight;
    double landingWeight;
    double grossWeight;
    std::uint8_t grossWeightEntered;
    double grossWeightCg;
    std::uint8_t grossWeightCgEntered;
};
static_assert(sizeof(WeightsBlock) == 72);

// ---- page-field records ----

struct PredictionRecord {
    double speed;     // m/s
    double distance;  // m
    std::int32_t time;  // s of day
};

struct NavDataResult {
    char name[25];
    char classText[10];
    double frequency;
    double elevation;
    double range;
    double latitude;
    double longitude;
};

struct ApproachListEntry {
    std::int32_t runwayIndex;
    RunwayRecord runway;
};

struct AirwayLine {
    TextEntryRecord via;
    TextEntryRecord to;
};

// The STAR reader request of the ARRIVAL pages.
struct StarRequest {
    char path[1024];
    std::int32_t count;
    char airport[5];
    char runway[5];
    std::int32_t maximum;
    char* names[30];
};

struct RoutePageInterface {
    std::int32_t pageIdOfSide[2];
    double goAroundThrustReductionAltitude;
    double goAroundAccelerationAltitude;
    double goAroundValue;
    std::uint8_t landingConf3;
    char qnhText[7];
    std::uint8_t destinationDataEntered;
    std::int32_t qnhValue;
    std::uint8_t approachTemperatureEntered;
    std::int32_t approachTemperature;
    std::uint8_t magneticWindEntered;
    double landingWindDirection;
    double landingWindSpeed;
    double minimumDescentAltitude;
    double decisionHeight;
    std::int32_t desCabinRate;  // ft/min
    std::uint8_t climbPreselectSet;
    std::int32_t climbPreselectValue;  // kt, or Mach x 1000 above 400
    std::uint8_t derate[2];
    std::uint8_t cruisePreselectSet;
    std::int32_t cruisePreselectValue;
    std::uint8_t v1Entered;
    std::int32_t v1Knots;
    std::uint8_t vrEntered;
    std::int32_t vrKnots;
    std::uint8_t v2Entered;
    std::int32_t v2Knots;
    std::uint8_t flexEntered;
    std::int32_t flexTemperature;
    std::uint8_t engineOutAccelEntered;
    std::uint8_t thrustReductionEntered;
    std::uint8_t accelerationAltitudeEntered;
    double thrustReductionAltitudeEntry;
    double accelerationAltitudeEntry;
    double engineOutAccelAltitudeEntry;
    std::int32_t toFlaps;
    std::uint8_t toFlapsEntered;
    McduMessageRecord mcduMessage[2];
    TextEntryRecord companyRouteEntry;
    TextEntryRecord fromToEntry;
    TextEntryRecord alternateEntry;
    TextEntryRecord initAEntry2R;
    TextEntryRecord flightNumberEntry;
    std::uint8_t costIndexEntered;
    std::int32_t costIndex;
    NumericEntryRecord initLatitude;
    NumericEntryRecord initLongitude;
    ShortEntryRecord tropopauseEntry;  // ft
    std::uint8_t cruiseAltitudeEntered;
    char cruiseAltitudeText[kEntryTextSize];
    ShortEntryRecord cruiseTemperatureEntry;  // deg C
    std::uint8_t alignIrsRequest;
    std::uint8_t alignIrsDone;
    double cruiseAltitude;
    double cruiseTemperature;  // deg C
    std::uint8_t cityPairValid;
    char fromIdent[5];
    char toIdent[5];
    std::int32_t originAirportIndex;
    std::int32_t destinationAirportIndex;
    double cityPairDistance;
    std::int32_t cityPairDirection;  // 0 N .. 7 NW
    double originElevation;
    double destinationElevation;
    char lastToIdent[5];
    char lastFromIdent[5];
    NumericEntryRecord zfwEntry;         // t
    NumericEntryRecord zfwCgEntry;       // %
    NumericEntryRecord blockFuelEntry;   // t
    std::uint8_t directToDone;
    std::int32_t toWaypointSlot;
    SlotLineRecord slotIdTable[kPlanSlots];
    char departureActiveNames[4][27];
    std::uint8_t departureExists;
    char departureRunway[7];
    char departureStar[7];
    char departureSid[7];
    char departureTransition[7];
    ProcedureSelectionBlock departureSelection;
    char thirdActiveNames[4][27];
    char arrivalActiveNames[4][27];
    ProcedureSelectionBlock thirdSelection;
    ProcedureSelectionBlock arrivalSelection;
    std::int32_t arrivalSelectionState;
    std::int32_t approachTypeUser;
    std::int32_t ilsApproach;
    std::uint8_t arrivalExists;
    char arrivalRunway[7];
    char arrivalStar[7];
    char arrivalSid[7];
    char arrivalTransition[7];
    char arrivalVia[7];
    WindSet windTable[3];  // climb, cruise, descent
    WindSet historyWinds;
    std::int32_t climbWindSetting;
    std::int32_t cruiseWindSetting;
    std::int32_t descentWindSetting;
    std::int32_t historyWindCount;
    std::int32_t windEntryCounter;
    std::int32_t radioSelected[2];
    RadioTuningRecord vorEntries[2];
    RadioTuningRecord adfEntries[2];
    IlsTuningRecord ilsRecord;
    IlsTuningRecord returnRecord;
    FixInfoRecord fixInfoRecords[2];
    double cmsMach;
    char cmsFromIdent[10];
    char cmsToIdent[10];
    std::uint8_t cmsMachEntered;
    std::uint8_t cmsFromEntered;
    std::uint8_t cmsToEntered;
    std::uint8_t climbSpeedLimitEntryPending;
    double climbSpeedLimitEntry;
    double climbSpeedLimitAltitudeEntry;
    std::uint8_t descentSpeedLimitEntryPending;
    double descentSpeedLimitEntry;
    double descentSpeedLimitAltitudeEntry;
    double lastStepAltitude;
    StepEntry stepEntries[4];
    char xingStartText[5];
    std::int32_t xingStep;
    std::int32_t xingCount;
    std::int32_t newDestinationIndex;
    char newDestinationIdent[5];
    std::uint8_t newDestinationInserted;
    std::uint8_t newDestinationPending;
    std::int32_t newDestinationSlot;
    std::int32_t newDestinationDistance;  // NM
    double newDestinationPosition[2];     // latitude, longitude
    std::int32_t newDestinationDiscontinuity;
    std::uint8_t newDestinationDone[2];
    double newDestinationElevation;
    std::int16_t alternateCount;
    std::int16_t alternateSelection;
    std::int16_t alternateIndexRestored;
    std::uint8_t alternateAvailable;
    std::uint8_t alternateText0;
    std::uint8_t alternateEnableRequest;
    char alternateIdent[5];
    char alternateRestoredIdent[5];
    std::int32_t alternateReset;
    std::uint8_t alternateState;
    std::int16_t alternateStateValue;
    AltnRecord alternateRecords[7];
    char alternateWaypointIdent[10];
    std::int32_t alternateReferenceIndex;
    double alternateLatitude;
    double alternateLongitude;
    double alternateElevation;
    std::int32_t alternateTimeSeconds;
    double alternateFuelTonnes;
    std::uint8_t alternateSelected;
    EtpReferenceRecord etpReferenceRecords[4];
    std::int32_t etpTime;
    double etpEstimatedDistance;
    std::int32_t etpUniqueId;
    std::uint8_t etpPresent;
    double etpLongitude;
    double etpLatitude;
    double distanceToEtp;
    double bearingToEtp;
    std::int32_t etaAtEtp;
    double etpDistanceToNext;
    char etpNextIdent[10];
    std::uint8_t etpReferenceIsAirport;
    std::uint8_t etpDeleted;
    std::uint8_t offsetActive;
    double offsetDistance;  // m, positive left
    RtaRecord rtaRecord;
    AccuracyBlock accuracyBlock;
    std::uint8_t noSidSegment;
    std::int32_t sidFirstSlot;
    std::int32_t sidLastSlot;
    std::uint8_t noStarSegment;
    std::int32_t starFirstSlot;
    std::int32_t starLastSlot;
    std::uint8_t noAlternateSegment;
    std::int32_t alternateFirstSlot;
    std::int32_t alternateLastSlot;
    std::uint8_t noMissedApproachSegment;
    std::int32_t missedApproachFirstSlot;
    std::int32_t missedApproachLastSlot;
    std::uint8_t noEnrouteSegment;
    std::int32_t enrouteFirstSlot;
    std::int32_t enrouteLastSlot;
    std::uint8_t noApproachSegment;
    std::int32_t approachFirstSlot;
    std::int32_t approachLastSlot;
    TypeOneMessageRecord typeOneMessage[2];
    std::uint8_t discontinuityAfterTo;
    std::uint8_t stepDeleted;
    double timeToGo;
    double originTransitionAltitude;
    double destinationTransitionAltitude;
    double routeLengthLatched;
    double distanceToDestination;
    waypoint lastSequencedRecord;
    std::int32_t sequencedCount;
    char lastSequencedTime[7];
    double lastSequencedAltitudeActual;
    double lastSequencedTemperature;
    double lastSequencedValueB;
    double lastSequencedValueC;
    double lastSequencedFob;
    double lastSequencedExtra;
    double cruiseAltitudeForSteps;
    std::int32_t historyCount;
    HistoryRecord sequencedHistory[kPlanSlots];
    std::int32_t framesSinceSequencing;
    std::uint8_t sequencePerfArmed;
    std::uint8_t sequencePerfUpdateDue;
    std::uint8_t predictionsUnavailable;
    std::int32_t optimumFlightLevel;
    std::int32_t recMaxFlightLevel;
    double destinationEfob;
    double speedSets[3][3];
    double speedsAtLandingWeight[3];
    double speedsAtLandingWeight2[3];
    double weightFob;
    double weightGrossWeight;
    double weightCg;
    double thrustReductionAltitudeCopy;
    double accelerationAltitudeCopy;
    double vapp;
    double vls;
    double vappConf3;
    double vappFull;
    std::uint8_t vappEntered;
    double climbSpeedLimit;
    double climbSpeedLimitAltitude;
    double descentSpeedLimit;
    double descentSpeedLimitAltitude;
    double fuelOnBoard;
    double hostFuelOnBoard;
    double taxiFuel;
    double tripFuel;
    double tripFuelSum;
    double routeReserveFuel;
    double routeReservePercent;
    FuelTimeRecord alternateFuel;
    FuelTimeRecord extraFuel;
    double blockFuel;
    FuelTimeRecord finalFuel;
    double requiredFuel;
    double holdFuelRemaining;
    std::int32_t holdExitTime;
    std::int32_t tripTime;
    std::int32_t fuelPlanningState;
    std::int32_t fuelPlanningIndex;
    std::int32_t fuelPlanningCount;
    std::int32_t fuelPlanningFailCount;
    std::int32_t fuelPlanningPass;
    std::uint8_t fuelPlanningActive;
    std::uint8_t routeReserveAsPercent;
    WeightsBlock weightsBlock;
    double verticalDeviationRate;
    double verticalDeviation;
    std::uint8_t verticalDeviationValid;
    double climbTasPage;
    double climbMachPage;
    double climbCasPage;
    double cruiseTasPage;
    double cruiseMachPage;
    double cruiseCasPage;
    double descentTasPage;
    double descentMachPage;
    double descentCasPage;
    double predictedCruiseAltitude;
    double stepAltitudeCopies[4];
    double finalCruiseAltitude;
    double descentCasAtCruise;
    double descentTasAtCruise;
    float interceptLongitude;  // -181 none
    float interceptLatitude;   // -91 none
    double greenDotTas;
    double greenDotMach;
    double greenDotCas;
    FmsInputRecord fmsInputs;
    std::uint8_t atNextWaypoint;
    std::uint8_t ClearSet[2];
    std::uint8_t clrToScratchpad[2];
    std::uint8_t todSequenced;
    std::uint8_t ilsDecelSequenced;
    std::uint8_t slewActive[2];
    SettingsFileClass* debugFile;
    char* debugTextBuffer;
    std::uint8_t endRunwaySequenced;
    std::uint8_t locSequenced;
    void* printWindow;
    std::uint8_t wrongWay;
    std::uint8_t fmcUpdateRequest;
    char scratchpadCopy[25];
    char preflightTimeText[6];
    double presentCourseDeg;
    double steeringAngleCopy;
    HoldRecord hold;
    double modelTime;
    char takeOffRunwayIdent[10];
    double takeOffRunwayLength;
    std::uint8_t takeOffRunwayValid;
    std::uint8_t resetAllPagesRequest[2][4];  // byte [side][0]
    std::uint8_t secActivateAllowed;
    std::int32_t predictionRequest;
    std::int32_t cruiseFlEntryMarker;
    unsigned char symbolRecords[24][48];
    std::int32_t toUniqueIdAfterSequencing;

    // ---- page fields: used by the MCDU pages only ----
    double climbPredToAltitude;
    PredictionRecord climbPredictions[3];  // managed, selected, expedite
    double descentPredToAltitude;
    PredictionRecord descentPredictions[3];
    std::uint8_t descentPreselectSet;
    std::int32_t descentPreselectValue;
    char takeoffFlapsText[10];
    char takeoffThsText[10];
    std::uint8_t takeoffThsEntered;
    std::uint8_t irsAlignedFlag;
    std::int32_t coRouteState;  // 1..6
    char coRouteName[12];
    char coRouteLastName[12];
    TextEntryRecord altnRouteEntry;
    NumericEntryRecord taxiDefaultEntry;  // t
    NumericEntryRecord tripWindEntry;     // m/s, tail wind positive
    std::int32_t radialInCourse;
    std::int32_t radialOutCourse;
    std::uint8_t directToSelected;
    char directToIdent[10];
    TextEntryRecord waypointIdentEntry;
    TextEntryRecord navaidIdentEntry;
    TextEntryRecord runwayIdentEntry;
    NavDataResult waypointDataResults[4];
    NavDataResult navaidDataResults[4];
    double runwayDataPosition[2];
    double runwayDataCourse;
    double runwayDataLength;  // ft
    char runwayDataIlsIdent[10];
    TextEntryRecord routeDataNameEntry;
    TextEntryRecord routeDataCityPairEntry;
    std::int32_t fplnTopSlot;
    std::int32_t lateralRevisionSlot;
    std::int32_t revisionSlot;
    TextEntryRecord flightPlanNameEntry;
    TextEntryRecord flightPlanSaveRequest;
    std::int32_t irsIndex;
    std::int32_t departureRunwayKind;  // 1 ILS, 2 RNAV, 3 other
    char departureProcedureName[10];
    char departureNames[4][25];  // runway, via, SID, transition
    TextEntryRecord arrivalNames[4];  // approach, via, STAR, transition
    StarRequest starRequest;
    std::int32_t arrivalSubPage;
    ApproachListEntry approachList[20];
    std::int32_t viaCount;
    char viaNames[20][16];
    std::int32_t approachKind;         // 1 ILS, 3 RNAV
    std::int32_t pendingApproachKind;
    std::int32_t noApproachFlag;
    std::int32_t selectedApproach;
    std::int32_t starProcedureCount;
    std::int32_t selectedStarGroup;
    std::int32_t approachCourse;
    std::uint8_t cruiseWindFlags[3];
    std::uint8_t airwayInsertPending;
    std::int32_t ilsSelectionIndex;
    std::int32_t departureRunwayIndex;
    std::int32_t arrivalRunwayIndex;
    AirwayLine airwayLines[5];
    std::uint8_t cmsSpareFlag;
    std::uint8_t optimumPointPending;
    std::uint8_t optimumStepValid;
    double optimumStepFuel;
    std::int32_t optimumStepTime;
    double maxStepAltitude;  // ft
    double finalStepAltitude;
    std::uint8_t stepRowOpen[4];
    std::uint8_t arrivalResetRequest[2];
    std::int16_t altnAirportIndex;
    char altnIdent[5];
    AltnRecord savedAltnRecord;
    std::int16_t chosenAltnRecord;
    std::uint8_t altnRouteChosen;
    std::uint8_t etpRecomputeRequest;
    std::uint8_t hadPreviousOffset;
    std::uint8_t offsetPending;
    char offsetText[5];
    char previousOffsetText[5];
    std::uint8_t takeoffTransitionEntered;
    std::uint8_t approachTransitionEntered;
    double managedCruiseSpeed;
    double descentManagedPredictionSpeed;
    char destinationTimeText[5];
    char navDatabaseCycle[17];
    std::uint8_t cityPairPending[2];
    double approachSlope;  // deg
    char* messageBufferLinks[2];
};

// The sub-records copied whole keep their sizes wherever they sit.
static_assert(sizeof(RoutePageInterface::slotIdTable) == 250 * 56);
static_assert(sizeof(RoutePageInterface::fmsInputs) == 280);
static_assert(sizeof(RoutePageInterface::lastSequencedRecord) == 336);
static_assert(sizeof(RoutePageInterface::sequencedHistory) == 250 * 88);
static_assert(sizeof(RoutePageInterface::symbolRecords) == 24 * 48);
static_assert(sizeof(RoutePageInterface::fixInfoRecords) == 2 * 872);
static_assert(sizeof(RoutePageInterface::windTable) == 3 * 200);
// The order the route and performance code rely on.
static_assert(offsetof(RoutePageInterface, pageIdOfSide) == 0);
static_assert(offsetof(RoutePageInterface, goAroundThrustReductionAltitude) == 8);
static_assert(offsetof(RoutePageInterface, mcduMessage) < offsetof(RoutePageInterface, slotIdTable));
static_assert(offsetof(RoutePageInterface, slotIdTable) < offsetof(RoutePageInterface, windTable));
static_assert(offsetof(RoutePageInterface, lastSequencedRecord) < offsetof(RoutePageInterface, sequencedHistory));
static_assert(offsetof(RoutePageInterface, sequencedHistory) < offsetof(RoutePageInterface, fmsInputs));
static_assert(offsetof(RoutePageInterface, fmsInputs) < offsetof(RoutePageInterface, hold));
static_assert(offsetof(RoutePageInterface, toUniqueIdAfterSequencing) <
              offsetof(RoutePageInterface, climbPredToAltitude));
static_assert(offsetof(RoutePageInterface, hold) % 8 == 0);
static_assert(offsetof(RoutePageInterface, lastSequencedRecord) % 8 == 0);

}  // namespace fmgs

using fmgs::RoutePageInterface;

// Byte offsets of the fields of the two shared blocks that the application
// core reads or writes. The blocks are a wire format shared with the host:
// every offset, width and count here is part of that contract. Access the
// fields through ReadAt/WriteAt/TextAt (foundation/BlockAccess.h); most are
// not aligned. Little-endian; ints 32-bit signed; doubles IEEE 754 64-bit.
#pragma once

#include "foundation/ViewerRecord.h"

#include <cstddef>

// ---- Header shared by both blocks ------------------------------------------

// Bytes 0..63: the layout's version text, zero-padded.
constexpr std::size_t kBlockVersionText = 0;
constexpr std::size_t kBlockVersionTextSize = 64;

// ---- GenericSim block ("GenericSimSharedMemory", 129,328 bytes) -----------

// In-block pointer table: ten int slots, each the offset from the block start
// of a place inside the block (slot 8 is never written and stays 0).
constexpr std::size_t kGsPointerTable = 2008;
constexpr int kGsPointerSlotCount = 10;
constexpr int kGsPointerSlotUnused = 8;
constexpr std::size_t kGsPointerTargets[kGsPointerSlotCount] = {
    0, 30088, 67376, 75744, 104056, 108736, 116800, 119816, 0, 1096};

constexpr std::size_t kGsIterationRate = 2064;  // int, from the settings file
constexpr std::size_t kGsTickCounter = 2068;    // int, written every tick
constexpr std::size_t kGsPanelRefresh = 2075;   // byte, host: rising edge refreshes all panels

// Terrain-model requests (host).
constexpr std::size_t kGsTerrainAltitudeSource = 2225;   // byte: non-zero resets from kGsAltitudeSourceA
constexpr std::size_t kGsAltitudeSourceA = 2232;         // double, m
constexpr std::size_t kGsOverrideLongitudeFlag = 2273;   // byte
constexpr std::size_t kGsOverrideLongitude = 2280;       // double, deg
constexpr std::size_t kGsOverrideLatitudeFlag = 2289;    // byte
constexpr std::size_t kGsOverrideLatitude = 2296;        // double, deg
constexpr std::size_t kGsSetTerrainRequest = 2401;       // byte, cleared when served
constexpr std::size_t kGsRequestedTerrain = 2408;        // double, m
constexpr std::size_t kGsTerrainResetRequest = 2453;     // byte

// Font sizes (ints), in tenths of a point.
constexpr std::size_t kGsFontSizes = 3728;
constexpr int kGsFontSizeCount = 7;
constexpr std::size_t kGsLargeFont = 3728;        // size code 213
constexpr std::size_t kGsSmallFont = 3732;        // 160
constexpr std::size_t kGsEcamFont = 3736;         // 200
constexpr std::size_t kGsTitleFont = 3740;        // 266
constexpr std::size_t kGsFmcLargeFont = 3744;     // 193
constexpr std::size_t kGsFmcSmallFont = 3748;     // 140
constexpr std::size_t kGsLargeDigitsFont = 3752;  // 240

// Start-up banner fields.
constexpr std::size_t kGsBannerTitle = 3808;  // char[50]
constexpr std::size_t kGsBannerTitleSize = 50;
constexpr std::size_t kGsBannerMessage = 3858;  // char[1024]
constexpr std::size_t kGsBannerMessageSize = 1024;
constexpr std::size_t kGsBannerDone = 4882;      // byte
constexpr std::size_t kGsBannerWarning = 4883;   // byte
constexpr std::size_t kGsBannerFailed = 4884;    // byte
constexpr std::size_t kGsBannerProgress = 4888;  // int, percent

constexpr std::size_t kGsHostTimeCount = 4896;  // int, host
constexpr std::size_t kGsLocalTime = 4900;      // int, host: seconds since 1970
// The same slot as the host time count, read by A/C STATUS as the simulation
// date (int, calendar time in seconds).
constexpr std::size_t kGsSimulationDate = kGsHostTimeCount;
constexpr std::size_t kGsSecondSimFlag = 4906;  // byte, host
constexpr std::size_t kGsSimFlag = 4907;        // byte, host

// Settings-file text slots (paths and file names, 1000 bytes each).
constexpr std::size_t kGsSettingsSlotSize = 1000;
constexpr std::size_t kGsCockpitBitmapPath = 4908;
constexpr std::size_t kGsProgramPath = 6958;
constexpr std::size_t kGsCompanyRoutesPath = 7958;
constexpr std::size_t kGsSidFile = 8958;
constexpr std::size_t kGsStarFile = 9958;
constexpr std::size_t kGsAirwaysFile = 10958;
constexpr std::size_t kGsFixFile = 11958;
constexpr std::size_t kGsWaypointFile = 12958;
constexpr std::size_t kGsHelpFile = 13958;
constexpr std::size_t kGsAirwaysInterceptFile = 14958;
constexpr std::size_t kGsLogFilePath = 15958;
constexpr std::size_t kGsSoundFilesPath = 16958;
constexpr std::size_t kGsRunwayFile = 17958;
constexpr std::size_t kGsVorFile = 18958;
constexpr std::size_t kGsNdbFile = 19958;
constexpr std::size_t kGsNavDataPath = 20958;
constexpr std::size_t kGsAirportFile = 21958;
constexpr std::size_t kGsPrintCommand = 22958;  // the print spooler program; empty: lp
constexpr std::size_t kGsMappFile = 23958;
constexpr std::size_t kGsSettingsSlotsEnd = 24958;

constexpr std::size_t kGsDoNotDraw = 26966;  // byte, host: paint copies nothing while set

// Identity texts of the init-message poster, each terminated in its last byte.
constexpr std::size_t kGsIdentityFirst = 26967;  // char[28]
constexpr std::size_t kGsIdentityFirstSize = 28;
constexpr std::size_t kGsIdentitySecond = 26995;  // char[24]
constexpr std::size_t kGsIdentitySecondSize = 24;
constexpr std::size_t kGsIdentityThird = 27019;  // char[24]
constexpr std::size_t kGsIdentityThirdSize = 24;

// Aircraft and terrain values.
constexpr std::size_t kGsAircraftAltitude = 30376;   // double, m (host)
constexpr std::size_t kGsAircraftTrueAirspeed = 30384;  // double, m/s (host)
constexpr std::size_t kGsPitch = 30872;              // double, deg (host)
constexpr std::size_t kGsRoll = 30880;               // double, deg (host)
constexpr std::size_t kGsTrueHeading = 30888;        // double, deg (host)
constexpr std::size_t kGsNorthVelocity = 31128;      // double, m/s (host)
constexpr std::size_t kGsEastVelocity = 31136;       // double, m/s (host)
constexpr std::size_t kGsTrueAirspeed = 31144;       // double, m/s (host)
constexpr std::size_t kGsAltitudeSourceB = 31192;    // double, m (host)
constexpr std::size_t kGsLongitude = 31240;          // double, deg (host)
constexpr std::size_t kGsLatitude = 31288;           // double, deg (host)
constexpr std::size_t kGsStabiliserTrim = 32040;     // double (host)
constexpr std::size_t kGsFuel = 36832;               // double, kg (host)
// Terrain-model outputs.
constexpr std::size_t kGsTerrainElevation = 37064;          // double, m
constexpr std::size_t kGsHeightAboveTerrain = 37072;        // double, m
constexpr std::size_t kGsNearestAirportElevation = 37080;   // double, m
constexpr std::size_t kGsNearestAirportIdent = 37088;       // char[5]
constexpr std::size_t kGsNearestAirportIdentSize = 5;
constexpr std::size_t kGsSurfaceType = 37096;               // int
constexpr std::size_t kGsMagneticVariation = 37104;         // double, deg
// Nearest airports: entry n at kGsNearestAirports + n x entry size.
constexpr std::size_t kGsNearestAirports = 37112;
constexpr std::size_t kGsNearestAirportSize = 24;
constexpr int kGsNearestAirportCount = 10;
constexpr std::size_t kNearestAirportIndex = 0;     // int; 4 bytes of padding follow
constexpr std::size_t kNearestAirportDistance = 8;  // double, m
constexpr std::size_t kNearestAirportBearing = 16;  // double, rad
constexpr std::size_t kGsExternalTerrainInUse = 37352;      // byte
constexpr std::size_t kGsTerrainResetTimer = 37717;         // byte, host
constexpr std::size_t kGsTakeoffAltitudeCap = 38600;       // double, hundreds of ft (host): cap of THR RED/ACC
constexpr std::size_t kGsSpeedConversionAltitude = 38712;   // double, m (host): the FCU's Mach/CAS altitude
constexpr std::size_t kGsTransmitterAltitude = 39592;       // float, m (host)
constexpr std::size_t kGsFmgsPhase = 39764;                 // int (host)
constexpr std::size_t kGsEcamPhase = 39768;                 // int (host)

// Display records. Bytes 12..14 of the PFD, ND and E/WD records and of the
// SD control block form the header the display manager relies on.
constexpr std::size_t kRecordUpdateFlag = 12;  // byte: non-zero draws the content
constexpr std::size_t kRecordFormatShown = 13; // byte, written back by the display manager
constexpr std::size_t kRecordPowerBits = 14;   // byte: bit n powers display unit n

constexpr std::size_t kGsEwdRecord = 67556;
constexpr std::size_t kGsFlapLeverCode = 67868;  // byte
constexpr std::size_t kGsPfdRecord = 67888;      // + kGsPfdRecordSize x side
constexpr std::size_t kGsPfdRecordSize = 268;
constexpr std::size_t kGsNdRecord = 68424;  // + kGsNdRecordSize x side
constexpr std::size_t kGsNdRecordSize = 416;
constexpr std::size_t kGsNdFmBlock = 69256;  // + kGsNdFmBlockSize x side
constexpr std::size_t kGsNdFmBlockSize = 140;
// Side 0's TCAS feed: the one that fills the intruder store.
constexpr std::size_t kGsTcasIntruderStream = 69308;
constexpr std::size_t kGsSdControlBlock = 69536;
constexpr std::size_t kGsSdControlBlockSize = 56;
constexpr std::size_t kGsEcamMessageBlock = 70024;  // + kGsEcamMessageBlockSize x side
constexpr std::size_t kGsEcamMessageBlockSize = 268;
constexpr std::size_t kGsFmaRecord = 70568;  // + kGsFmaRecordStride x side
constexpr std::size_t kGsFmaRecordStride = 340;
constexpr std::size_t kGsFmaRecordSize = 332;
// One ND block for both sides: the TO waypoint, route count and version,
// extra symbols and lines, hold and approach data (shm/NdCommonBlock.h).
constexpr std::size_t kGsNdCommonBlock = 73232;
constexpr std::size_t kGsNdCommonBlockSize = 360;
constexpr std::size_t kGsPlanCentreWaypoint = 73506;  // int16 + 2 x side
// The route writer's copy of the route version (int); the ND does not read it.
constexpr std::size_t kGsRouteVersionCopy = 73600;
// The route record the host streams, one slot at a time (shm/HsiWaypoint.h).
constexpr std::size_t kGsStreamedWaypoint = 73608;
constexpr std::size_t kGsStandbyRecord = 73776;

// Panel blocks: inputs (host writes) and outputs (panels write) for fits 7-9;
// fits 10-13 move them by the two shifts.
constexpr std::size_t kGsPanelInputs = 74400;
constexpr std::size_t kGsPanelInputsEnd = 74603;
constexpr std::size_t kGsPanelOutputs = 75020;
constexpr std::size_t kGsPanelOutputsEnd = 75222;
constexpr std::size_t kGsPanelInputShiftA320 = 52200;
constexpr std::size_t kGsPanelOutputShiftA320 = 52184;
constexpr std::size_t kGsDataScreenInputs = 75220;  // 3 bytes, fits 7-9
constexpr std::size_t kGsDataScreenInputsA320 = kGsDataScreenInputs + kGsPanelOutputShiftA320;  // fits 10-13

// ECAM switching block (host) and its switching word: above 10 requests the SD.
constexpr std::size_t kGsEcamSwitching = 75296;
constexpr std::size_t kGsEcamSwitchingA320 = 127460;  // fits 10-13
constexpr std::size_t kEcamSwitchingWord = 14;        // u16, in the block
// Fits 10-13: the ECAM/ND transfer selector as an int (7 captain, 1 first officer).
constexpr std::size_t kGsEcamNdSelectorA320 = 127456;

// Environment (host), and the external terrain model.
constexpr std::size_t kGsStaticPressure = 75760;      // double, Pa
constexpr std::size_t kGsStaticTemperature = 75768;   // double, K
// double, m, valid when not below -990; the terrain model overwrites it every frame.
constexpr std::size_t kGsExternalTerrain = 75776;
constexpr std::size_t kGsWindSpeed = 75784;           // double, m/s
constexpr std::size_t kGsWindDirection = 75792;       // double, deg
constexpr std::size_t kGsWindNorth = 75816;           // double, m/s
constexpr std::size_t kGsWindEast = 75824;            // double, m/s
constexpr std::size_t kGsWindVertical = 75832;        // double, m/s
constexpr std::size_t kGsWindDirection2 = 75840;      // double, deg: second source
constexpr std::size_t kGsWindSpeed2 = 75848;          // double, m/s: second source
constexpr std::size_t kGsExternalTerrainCounter = 75856;  // int
constexpr std::size_t kGsExternalTerrainValue = 75860;    // int, m
constexpr std::size_t kGsSpeedFactor = 75992;         // double

// Option values (options reader).
constexpr std::size_t kGsAircraftOption = 76288;        // int
constexpr std::size_t kGsPilotInCommand = 76292;        // int: 0 captain, else first officer
constexpr std::size_t kGsEngineOption = 76296;          // int
constexpr std::size_t kGsIterationRateCopy = 76300;     // int: kGsIterationRate again
// Joystick sensitivities and dead bands (doubles).
constexpr std::size_t kGsPitchSensitivity = 76304;
constexpr std::size_t kGsPitchDeadBand = 76312;
constexpr std::size_t kGsRollSensitivity = 76320;
constexpr std::size_t kGsRollDeadBand = 76328;
constexpr std::size_t kGsYawSensitivity = 76336;
constexpr std::size_t kGsYawDeadBand = 76344;
constexpr std::size_t kGsTillerSensitivity = 76352;
constexpr std::size_t kGsTillerDeadBand = 76360;
constexpr std::size_t kGsThrustSensitivity = 76368;
constexpr std::size_t kGsThrustDeadBand = 76376;
// Joystick button numbers (bytes).
constexpr std::size_t kGsApButton = 76416;
constexpr std::size_t kGsAtButton = 76417;
constexpr std::size_t kGsPttButton = 76418;
constexpr std::size_t kGsBrakeButton = 76419;
constexpr std::size_t kGsThrustReverseButton = 76422;
// Thrust-lever axes: three bytes each (Z axis, slider 1, slider 2), one set.
constexpr std::size_t kGsThrustLeverLeftAxes = 76427;
constexpr std::size_t kGsThrustLeverRightAxes = 76435;
constexpr std::size_t kGsFullUpdateOption = 76464;      // byte
constexpr std::size_t kGsStandbySmoothOption = 76465;   // byte
constexpr std::size_t kGsInitAfterEngineStartOption = 76466;  // byte
constexpr std::size_t kGsUnitsOption = 76469;           // byte: 1 kg, 0 lb
constexpr std::size_t kGsAutoRudderOption = 76471;      // byte
// Radio-altitude call-outs (bytes): 10 ft here, then one byte down for each
// of 20, 30, 40, 50, 100, 200, 300, 400, 500 and 1000 ft.
constexpr std::size_t kGsCallOut10Option = 76482;
// GPWS thresholds (doubles).
constexpr std::size_t kGsGpwsSinkRate = 76488;
constexpr std::size_t kGsGpwsPullUp = 76496;
constexpr std::size_t kGsGpwsThirdThreshold = 76504;  // set to its default only
constexpr std::size_t kGsGpwsDontSink = 76512;
constexpr std::size_t kGsGpwsTooLowGear = 76520;
constexpr std::size_t kGsGpwsTooLowFlaps = 76528;
constexpr std::size_t kGsGpwsGlideSlope = 76536;
constexpr std::size_t kGsDisplayOptions = 76544;        // 6 bytes, one an option
constexpr std::size_t kGsEgpwsFittedOption = 76560;     // byte
constexpr std::size_t kGsEgpwsRateOption = 76564;       // int
constexpr std::size_t kGsTcasFittedOption = 76568;      // byte
constexpr std::size_t kGsTcasCallsignOption = 76569;    // byte
constexpr std::size_t kGsAutoSaveOption = 76676;        // byte

// Init-message table: slot n (1..40) at kGsInitMessageTable + n x slot size.
constexpr std::size_t kGsInitMessageTable = 77176;
constexpr std::size_t kGsInitMessageSlotSize = 624;
constexpr int kGsInitMessageSlotCount = 40;
constexpr std::size_t kInitMessageSource = 0;  // char[100]
constexpr std::size_t kInitMessageSourceSize = 100;
constexpr std::size_t kInitMessageText = 100;  // char[512]
constexpr std::size_t kInitMessageTextSize = 512;
constexpr std::size_t kInitMessageCounter = 612;  // int
constexpr std::size_t kInitMessageFlag = 620;     // int

// Data-screen text page: line n at kGsDataScreenPage + n x line size.
constexpr std::size_t kGsDataScreenPage = 103498;
constexpr int kGsDataScreenLines = 20;
constexpr std::size_t kGsDataScreenLineSize = 24;
constexpr std::size_t kGsDataScreenCounter = 103978;     // int16
constexpr std::size_t kGsDataScreenPageNumber = 103980;  // int16
// The same two words as the other writers of the page read them: the page
// selector (32 the terrain pages, 27 the FMGS debug page) and its sub-page.
constexpr std::size_t kGsDataScreenSelector = kGsDataScreenCounter;
constexpr std::size_t kGsDataScreenSubPage = kGsDataScreenPageNumber;
// The lines, the counter and the page number.
constexpr std::size_t kGsDataScreenAreaSize = kGsDataScreenPageNumber + 2 - kGsDataScreenPage;
static_assert(kGsDataScreenAreaSize == 484);

// Start-up viewer message record. Its layout is the viewer program's, named
// with the viewer's writer (foundation/ViewerRecord.h), which is pointed at it.
constexpr std::size_t kGsViewerRecord = 104064;
constexpr std::size_t kGsViewerRecordSize = ViewerRecord::kSize;
constexpr std::size_t kViewerErrorCounter = ViewerRecord::kErrorCount;      // int
constexpr std::size_t kViewerMessageCounter = ViewerRecord::kMessageCount;  // int
constexpr std::size_t kViewerCaption = ViewerRecord::kCaption;              // char[50]
constexpr std::size_t kViewerCaptionSize = ViewerRecord::kCaptionSize;
constexpr std::size_t kViewerText = ViewerRecord::kText;                    // char[512]
constexpr std::size_t kViewerTextSize = ViewerRecord::kTextSize;
constexpr std::size_t kViewerState = ViewerRecord::kState;  // int: 2 after an error, 3 after a status
constexpr std::size_t kViewerStatusTexts = ViewerRecord::kStatusText[0];  // char[512] x 4
constexpr std::size_t kViewerErrorTexts = ViewerRecord::kErrorText[0];    // char[512] x 3
constexpr std::size_t kViewerLineSize = ViewerRecord::kTextSize;

constexpr std::size_t kGsUseCounter = 116788;  // int, 4-aligned: changed atomically

// ---- Trainer block ("TrnShmSpace", 692,672 bytes) --------------------------

// The terrain area (coarse grid, fine table and their version and centre)
// is in shm/TerrainGrid.h.
constexpr std::size_t kTsUseCounter = 692656;  // int, 4-aligned: changed atomically

static_assert(kGsUseCounter % 4 == 0 && kTsUseCounter % 4 == 0);

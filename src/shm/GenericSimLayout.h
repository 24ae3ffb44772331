// Byte offsets of the fields of the two shared blocks that the application
// core reads or writes. The blocks are a wire format shared with the host:
// every offset, width and count here is part of that contract. Access the
// fields through ReadAt/WriteAt/TextAt (foundation/BlockAccess.h); most are
// not aligned. Little-endian; ints 32-bit signed; doubles IEEE 754 64-bit.
#pragma once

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

// Font sizes (ints), in tenths of a point.
constexpr std::size_t kGsFontSizes = 3728;
constexpr int kGsFontSizeCount = 7;
constexpr std::size_t kGsLargeFont = 3728;        // size code 213
constexpr std::size_t kGsSmallFont = 3732;        // 160
constexpr std::size_t kGsEcamFont = 3736;         // 200
constexpr std::size_t kGsTitleFont = 3740;        // 266
constexpr std::size_t kGsFmcLargeFont = 3744;     // 193
constexpr std::size_t kGsFmcSmallFont = 3748;     // 140
constexpr std::size_t kGsLargeDigitsFont = 3752;  // 240, not written by the settings reader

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
constexpr std::size_t kGsTcasIntruderStream = 69308;
constexpr std::size_t kGsSdControlBlock = 69536;
constexpr std::size_t kGsSdControlBlockSize = 56;
constexpr std::size_t kGsEcamMessageBlock = 70024;  // + kGsEcamMessageBlockSize x side
constexpr std::size_t kGsEcamMessageBlockSize = 268;
constexpr std::size_t kGsFmaRecord = 70568;  // + kGsFmaRecordStride x side
constexpr std::size_t kGsFmaRecordStride = 340;
constexpr std::size_t kGsFmaRecordSize = 332;
constexpr std::size_t kGsPlanCentreWaypoint = 73506;  // int16 + 2 x side
constexpr std::size_t kGsStandbyRecord = 73776;

// Panel blocks: inputs (host writes) and outputs (panels write) for fits 7-9;
// fits 10-13 move them by the two shifts.
constexpr std::size_t kGsPanelInputs = 74400;
constexpr std::size_t kGsPanelInputsEnd = 74603;
constexpr std::size_t kGsPanelOutputs = 75020;
constexpr std::size_t kGsPanelOutputsEnd = 75222;
constexpr std::size_t kGsPanelInputShiftA320 = 52200;
constexpr std::size_t kGsPanelOutputShiftA320 = 52184;
constexpr std::size_t kGsDataScreenInputs = 75220;       // 3 bytes, fits 7-9
constexpr std::size_t kGsDataScreenInputsA320 = 127404;  // fits 10-13

// Option values (options reader).
constexpr std::size_t kGsAircraftOption = 76288;        // int
constexpr std::size_t kGsPilotInCommand = 76292;        // int: 0 captain, else first officer
constexpr std::size_t kGsEngineOption = 76296;          // int
constexpr std::size_t kGsFullUpdateOption = 76464;      // byte
constexpr std::size_t kGsStandbySmoothOption = 76465;   // byte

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

// Start-up viewer message record.
constexpr std::size_t kGsViewerRecord = 104064;
constexpr std::size_t kGsViewerRecordSize = 4160;
constexpr std::size_t kViewerErrorCounter = 0;    // int
constexpr std::size_t kViewerMessageCounter = 4;  // int
constexpr std::size_t kViewerCaption = 8;         // char[50]
constexpr std::size_t kViewerCaptionSize = 50;
constexpr std::size_t kViewerText = 58;  // char[512]
constexpr std::size_t kViewerTextSize = 512;
constexpr std::size_t kViewerState = 572;         // int: 2 after an error, 3 after a status
constexpr std::size_t kViewerStatusTexts = 576;   // char[512] x 4
constexpr std::size_t kViewerErrorTexts = 2624;   // char[512] x 3
constexpr std::size_t kViewerLineSize = 512;

constexpr std::size_t kGsUseCounter = 116788;  // int, 4-aligned: changed atomically

// ---- Trainer block ("TrnShmSpace", 692,672 bytes) --------------------------

constexpr std::size_t kTsUseCounter = 692656;  // int, 4-aligned: changed atomically

static_assert(kGsUseCounter % 4 == 0 && kTsUseCounter % 4 == 0);

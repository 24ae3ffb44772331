// The base of every MCDU page: links to the shared block, the plan's record
// and managers; the page's scratchpad copy; the line-select-key machinery
// that turns a key into an entry by the page's table of entry kinds; the
// page's scratchpad messages; the shared services, display fields and the
// text output into the side's screen block.
//
// A few values are shared by every page of the program (both sides): the
// previous page id, the generated-name counters, the weight display factor,
// the entry-limit set and the list-scrolling state of each side.
#pragma once

#include "fmgs/mcdu/base/CMessages.h"
#include "fmgs/mcdu/base/McduPageIds.h"
#include "fmgs/mcdu/base/McduPageRecords.h"
#include "fmgs/base/McduPlanLinks.h"
#include "fmgs/base/RoutePageInterface.h"
#include "foundation/CAtmosphere.h"
#include "foundation/LogFileClass.h"
#include "foundation/QN_ErrorReport.h"
#include "foundation/QN_Remember.h"
#include "foundation/Units.h"
#include "navdb/CAirportManager.h"
#include "navdb/CNavAidManager.h"
#include "navdb/CRunwayManager.h"
#include "navdb/Terrain.h"
#include "shm/SharedBlocks.h"
#include "shm/WaypointRecord.h"

#include <cstdint>

class WayPointManager;

class CMcduBasePage : public QN_ErrorReport {
public:
    static constexpr int kRows = 6;
    static constexpr int kTargetKeys = 13;  // keys 0..12: 0 releases, 1..6 left, 7..12 right
    static constexpr int kKeys = 17;        // keys 0..16: 13..16 the page keys
    static constexpr int kRevisionSize = 250;
    static constexpr int kNameKinds = 5;    // generated-name kinds 0, 1, 3, 4, 5
    static constexpr int kMaxGeneratedNames = 20;
    static constexpr int kTextListLines = 20;
    static constexpr double kPoundsPerKilogram = ::kPoundsPerKilogram;

    CMcduBasePage();
    CMcduBasePage(const char* cppRevisionText, const char* hRevisionText);
    virtual ~CMcduBasePage();

    CMcduBasePage(const CMcduBasePage&) = delete;
    CMcduBasePage& operator=(const CMcduBasePage&) = delete;

    // ---- Virtual slots ----
    virtual bool ShowReturnPrompt();
    virtual void RegisterRevisions();
    virtual void Reset();
    virtual void InitialisePage();
    virtual void ResetSelection();
    virtual void ShowPageData();
    virtual void UpdateData();

    // ---- Links ----
    bool Initialise(GenericSimBlock* shm, int side, RoutePageInterface* fmc);
    bool Initialise(GenericSimBlock* shm, int side, RoutePageInterface* fmc, WayPointManager* navAids);
    bool Initialise(GenericSimBlock* shm, int side, RoutePageInterface* fmc, WayPointManager* navAids,
                    CAirportManager* airports);
    bool Initialise(GenericSimBlock* shm, int side, RoutePageInterface* fmc, WayPointManager* navAids,
                    CAirportManager* airports, CRunwayManager* runways);
    bool Initialise(GenericSimBlock* shm, const McduPageLinks& links);
    void SetSecondaryPlan();
    void SetSide(int side);
    int GetSide() const { return side; }
    bool IsSecondaryPlan() const { return secondaryPlan != 0; }

    // ---- Keys and entries ----
    // The kind acted on; 0 for key 0, a disabled or latched key, or kind 0.
    int HandleLineSelectKey(int key, void* target);
    // The next page id a key leads to, else id.
    int ProcessKeyEvent(int key, void* const (&targets)[kTargetKeys], const std::int32_t (&nextIds)[kKeys], int id);
    bool IsLsk6LSelected(int key) const;
    bool IsLsk6RSelected(int key) const;
    void SetScratchPad(const char* text);
    const ScratchpadEntry& GetScratchPad() const { return scratchpad; }
    void TakeTextEntry(McduTextField* target);
    void TakeIntegerEntry(McduIntegerField* target);
    void UpdateFmcSharedInterface(McduRealField* target);
    static bool IsClearEntry(const char* text);
    static int GetPreviousPage();
    static void SetPreviousPage(int pageId);
    static int NextEntryNumber(int kind);
    static void SetEntryCounters(const std::int32_t (&counters)[kNameKinds]);
    bool IsFitWithDataLink() const;
    void ClearAll();
    static double GetWeightUnitFactor();
    static void SetWeightUnitFactor(double factor);
    int GetEntryCount() const { return entryCount; }
    void SetKeyEnabled(int key, bool enabled);
    bool IsKeyEnabled(int key) const;

    // ---- Entry limits (shared, chosen by the aircraft fit) ----
    static void SelectLimitSet(int fit);
    static int GetFitCode();
    static double LimitMaximum(int pair);
    static double LimitMinimum(int pair);

    // ---- Messages, reason texts and log ----
    void FormatError();
    void NotAllowed();
    void ShowMessage(const char* text);
    void AddMessage(const char* text, int colour);
    void ClearMessage();
    void NotInDataBase(const char* text);
    void Log(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void LogText(const char* text);
    void SendFmcMessage(const char* text);
    void ReportMessage(const char* format, ...) __attribute__((format(printf, 2, 3)));

    // ---- Screen flags and scratchpad ----
    bool SetScreenFlag(int index, int value);
    void ClearScreenWord(bool flag);
    bool SetSideScratchFlag(int side, std::uint8_t value);
    bool IsClrInScratchPad() const;
    bool IsScratchPadEmpty() const;
    void ClearScratchPadOfSide();

    // ---- Entries and flight-plan operations ----
    void SetCruiseAltitude(double altitude);
    void ReadCruiseFlTempEntry(const char* entry);
    void SetDefaultCruiseTemp();
    void ReadTropoEntry(const char* entry);
    void CheckFromToEntry();
    void SplitFromToEntry();
    bool EnableAlternate(int slot);
    void ResetAlternateData();
    bool NewDestinationEntry(const char* ident);
    // A new destination's two steps around the discontinuity its page puts
    // after slot: the airport's index (0, with the message posted or the
    // failure logged under caller, when it cannot be used) and the record
    // of the pending new destination.
    int LookUpNewDestination(const char* ident, const char* caller, AirportRecord& airport);
    void RecordNewDestination(const char* ident, int index, const AirportRecord& airport, int slot,
                              int discontinuityId);
    void ApplyNewDestination(int slot);
    bool InsertPdWaypoint(int slot, const McduPlaceEntry& entry, bool temporary);
    bool InsertPbdWaypoint(int slot, int databaseIndex, const McduPlaceEntry& entry, bool temporary);
    bool InsertPbdFromPlace(int entryKind, int slot, const char* place, const McduPlaceEntry& entry);
    void ReadXingPointEntry(const char* entry);
    bool FindAirportAsPlace(const char* ident, waypoint& record);
    bool FindPlanWaypointAsPlace(const char* ident, waypoint& record);
    bool LookUpPlace(const char* ident, waypoint& record);
    bool FindPlace(const char* ident, NavAidRecord& record);
    double DistanceFromAircraft(double latitude, double longitude) const;
    double MagneticCourse(const RunwayRecord& runway);
    static std::int32_t RoundTo50(double value);
    static std::int32_t RoundToStep(double value, double step);
    static bool IsTemporaryWaypoint(const waypoint& record);
    static bool IsPseudoWaypoint(const waypoint& record);
    static void CopyIdent(char* destination, const char* source);
    void StoreReturnRecord(const fmgs::IlsTuningRecord& record);
    void ClearReturnRecord();
    void SetFmcUpdateFlag();

    // ---- Prompts, fixed lines and fields ----
    bool ShowReturnAndInsert();
    bool ShowReturnInsert();
    bool ShowEraseInsert();
    bool ShowErasePrompt();
    bool ShowInsertPrompt();
    bool ShowFixInfoPrompt();
    bool ShowDestHeader(int row);
    bool ShowAlternateEnable();
    bool ShowZfwCgField(int row, int column);
    bool ShowZfwField(int row, int column);
    bool ShowGwCgField(int row, int column, std::uint8_t colour);
    bool ShowGrossWeightField(int row, int column, std::uint8_t colour);
    bool ShowFlightLevel(int row, int column, double altitude);
    bool ShowSetValueRow0(int set);
    bool ShowSetValueRow1(int set);
    bool ShowSetValueRow2(int set);
    bool ShowIdentBoxesRow3(int flag, const char* ident);
    bool ShowIdentRightAligned(int row, const char* ident);
    bool ShowLlXingEntry(int row);
    bool ShowRunwayLine(const RunwayRecord& runway, const char* selectedName, int row);
    bool ShowDestTimeDistEfob();

    // ---- Formats ----
    static void FormatFlightLevel(char* text, int size, double altitude);
    const char* FormatTimeText(std::int64_t time);
    void FormatTimeHh_mm(char* text, std::int64_t time);  // text of 6
    const char* FormatTimeHhmm(std::int64_t time);
    const char* FormatTimeMm_ss(std::int64_t time);
    const char* FormatTimeHh_mm_ss(std::int64_t time);
    void FormatEtaFromSpeed(char* text, double distance, double speed);  // text of 6
    void FormatEtaFromDistance(char* text, double distance);

    // ---- Scrolling and lists ----
    int ScrollWrap(int key, int minimum, int maximum);
    int ScrollClamp(int key, int minimum, int maximum);
    void SetScrollLines(int key, int minimumFirst, int listLength, int rowsShown);
    void SetScrollIndex(int index);
    int GetScrollIndex() const;
    // Null for a page of side 2.
    const McduScrollRecord* GetScrollRecord() const;
    void ResetScrolling();
    void ParseKeyValueList(const char* line);
    bool ShowListLines(int firstRow, int endRow, int firstLine);
    int GetTextListCount() const { return textListCount; }
    const char* GetTextListLine(int line) const;

    // ---- Screen output ----
    bool SendText(const McduTextItem& item);
    bool SendText(int arrowKind, std::uint8_t colour);
    bool SendText(const McduTitleRecord& title);
    bool SendText(int startColumn, const McduTitleRecord& title);
    bool SendTitleItem(const McduTextItem& item);
    bool SendFormattedLine(int row, bool labelLine, const char* text, std::uint8_t colour);
    bool SendGreenText(int row, int column, const char* text);
    bool SendTwelveLines(const char (&lines)[12][kMcduTextSize], std::uint8_t colour);
    bool SendTwelveLinesTwoColours(const char (&lines)[12][kMcduTextSize], std::uint8_t labelColour,
                                   std::uint8_t dataColour);
    bool ChooseEntryOrDefault(McduTextField& field, McduTextItem& item, const char* defaultText);
    bool ShowTextField(McduTextField& field, McduTextItem& item, int width);
    bool ShowIntegerField(const McduIntegerField& field, McduTextItem& item, int width);
    bool FormatNumber(const McduRealField& field, McduTextItem& item, int width, int decimals);
    static const char* GetScreenOutputRevision();

    // Entry parsers.
    // Each returns true and writes its output only for a wholly valid entry;
    // otherwise it posts the reason text and, where the entry earns one, a
    // scratchpad message. Results in m, m/s, deg and s unless named.
    enum McduEntryType : int {
        LatLong = 0,
        PlaceBearingDistance = 1,
        PlaceName = 2,
        PlaceBearingPlaceBearing = 3,
        PlaceDistance = 4,
        InvalidEntry = 6,
    };
    struct McduTimeEntry {
        std::int32_t sign;  // -1, 0 when none typed, +1
        std::int32_t hours;
        std::int32_t minutes;
        std::int32_t seconds;
        std::int32_t totalSeconds;
    };

    bool CheckRange(double minimum, double value, double maximum);
    // A number of digits and '.' only; anything else posts "FORMAT ERROR".
    bool ReadEntryNumber(const char* text, double& value);
    static bool IsAllDigits(const char* text);
    static bool IsDigitsOrDash(const char* text);
    static bool IsDecimalText(const char* text);
    static bool StartsWithSlash(const char* text);
    static bool HasSlash(const char* text);
    static bool HasDash(const char* text);
    static bool HasOneSlash(const char* text);
    static bool IsLettersWithOneSlash(const char* text);
    static bool SplitAtSlash(char* out, const char* entry, int size, bool firstPart);

    bool GetAltitude(const char* entry, double& out, bool wide);
    bool ReadAltitude(const char* entry, double& out);
    bool ReadAltitudeOrNo(const char* entry, double& out);
    bool GetFlightLevel(const char* entry, double& out);
    bool GetFlightLevel(ScratchpadEntry& record);

    bool GetQnh(const char* entry, int& out);  // hPa
    bool GetTemp(const char* entry, int& out);  // deg C
    bool GetRadial(const char* entry, int& out);
    bool ReadSpeedOrMach(const char* entry, int& out);  // kt, or Mach x 1000

    bool ReadSlashNumber(const char* entry, int& out, int maximum);
    bool ReadFuelValue(const char* entry, double& out);
    bool ReadFuelOrTime(const char* entry, double& out);  // hours for '/NN', else t
    // policy 0 FF+FQ, 1 FF, 2 FQ; true only when a value (t) was taken.
    bool ReadFuelPolicyEntry(const char* entry, int& policy, double& value);

    int GetEntryType(const char* entry);
    bool GetPbd(McduPlaceEntry& out, const char* entry);
    bool GetPd(McduPlaceEntry& out, const char* entry);
    bool GetLatLong(double& out, const char* entry);
    bool ReadLatLongEntry(double& latitude, double& longitude, const char* entry);
    bool GetOffset(const char* entry, double& out);  // positive left

    bool GetTime(const char* entry, int& out);
    bool GetTime(const char* entry, McduTimeEntry& out);
    // 0: no '/' (a) or empty; 1: '/B' (b) or 'A/' (a); 2: 'A/B'.
    static int ReadTwoFields(const char* entry, char* a, int aSize, char* b, int bSize);
    bool ReadWindEntry(const char* entry, double& direction, double& speed);
    bool ReadWindComponentEntry(const char* entry, double& out);  // tail wind positive
    bool GetDerate(const char* entry, std::uint8_t& d1, std::uint8_t& d2);
    bool GetCabinRate(const char* entry, double& out);  // ft/min

    bool ReadInteger(const char* entry, int& out);
    bool ReadInteger(ScratchpadEntry& record);
    bool ReadSignedInteger(const char* entry, int& out);
    // A cost index, 0 to kMaxCostIndex, as every page takes it: FORMAT ERROR
    // or OUT OF RANGE shown otherwise.
    static constexpr int kMaxCostIndex = 999;
    bool ReadCostIndex(const char* entry, int& out);
    bool ReadDecimal(const char* entry, double& out);
    bool ReadDecimal(ScratchpadEntry& record);
    bool ReadVappEntry(const char* entry, int& out);  // kt
    bool ReadScratchpadSpeed(ScratchpadEntry& record);
    bool ReadZeroFuelWeight(ScratchpadEntry& record);
    bool ReadFuelLoad(ScratchpadEntry& record);
    static bool ReadIntegerField(const char* entry, int& out, int field);
    static bool ReadFloatField(const char* entry, double& out, int field);
    static bool ReadTextField(const char* entry, char* out, int size, int field);
    bool ReadTwoIntegers(ScratchpadEntry& record, int& a, int& b);
    bool CheckWaypointIdent(ScratchpadEntry& record);
    int GetAirport(const char* ident);  // airport index, 0 when not found

    // Weight, fuel, speed and altitude fields.
    // Weights are entered and shown in thousands of the display unit and
    // kept in tonnes by the readers.
    double ToInternalWeight(double value) const;
    double ToDisplayWeight(double value) const;
    bool CheckWeightRange(double minimum, double value, double maximum);
    bool ReadZfwCgPair(const char* entry, double& cg, double& weight);
    bool ReadZfwCgPairReversed(const char* entry, double& cg, double& weight);
    bool ReadSlashDecimal(bool slashRequired, const char* entry, double& cg);
    bool ReadSlashDecimal2(bool slashRequired, const char* entry, double& weight);
    bool ReadZeroFuelWeight(const char* entry, double& weight);
    bool ReadWeight(const char* entry, double& weight);
    bool ReadCg(const char* entry, double& cg);
    bool ReadWeightCgPair(const char* entry, double& cg, double& weight);
    bool ReadTaxiFuel(const char* entry, double& fuel);
    bool ReadFuelLoad(const char* entry, double& fuel);
    bool ReadRouteReserveEntry(const char* entry, double& value);

    // Fuel lines of the fuel pages.
    void ShowFuelTimePair(std::uint8_t colour, int row, const fmgs::FuelTimeRecord& record);
    void ShowAlternateFuelTime(int row);
    void ShowFinalFuelTime(int row);
    void ShowExtraFuelTime(int row);
    void FormatFuelTime(int row);
    void ShowFuelAndTime(const char* text, int row, int column);
    void ShowFuelSum(int row);
    void ShowWaypointEfob(int row, int column, bool labelLine, const waypoint& record);

    // Speed and altitude constraints and the SPD/ALT column.
    struct McduConstraintEntry {
        ScratchpadEntry* record;
        double altitude;  // m
        std::uint8_t plus;   // at or above
        std::uint8_t minus;  // at or below
    };
    struct McduFplnLine {
        std::int32_t row;
        std::int32_t column;
        double predictedAltitude;  // m
    };
    bool ReadSpeedOrMachEntry(ScratchpadEntry& record, double& speed);  // m/s, or Mach below 1
    bool GetAltitudeEntry(McduConstraintEntry& entry);
    bool ReadSpeedAltPair(ScratchpadEntry& record, double& speed, McduConstraintEntry& entry);
    bool ApplySpdAltConstraint(int unused, int slot);
    // Into speedText.
    const char* FormatSpeedMach(double speed, double altitude);
    static void FormatAltitudeOrFlWith(char* text, int size, double altitude, double transitionAltitude);
    void FormatAltitudeOrFl(char* text, int size, double altitude);
    static void FormatFeet(char* text, int size, double feet);
    // Into altitudeText.
    const char* FormatWaypointAltitudeWith(const waypoint& record, double transitionAltitude);
    const char* FormatWaypointAltitude(const waypoint& record);
    bool IsNearEstimatedAltitude(const waypoint& record, double altitude);
    bool ShowSpdAltColumn(const McduFplnLine& line, const waypoint& record);

    char speedText[4] = {};
    char altitudeText[11] = {};

protected:
    // The side's screen block; null without a block or for side 2.
    unsigned char* ScreenBlock() const;
    // The side and block checks of every Initialise, then the common part.
    bool Link(GenericSimBlock* shm, int side, RoutePageInterface* fmc);
    bool Bind(GenericSimBlock* shm, int side, RoutePageInterface* fmc, bool secondary);
    void TakeEntryOfKind(int kind, void* target);
    // The kinds whose scratchpad text goes through an entry parser first.
    void TakeParsedEntry(int kind, void* target);

    GenericSimBlock* sharedMemory = nullptr;
    RoutePageInterface* fmcBlock = nullptr;
    ScratchpadEntry scratchpad{};
    std::int32_t lskKind[kRows][2] = {};
    CAtmosphere atmosphere;
    LogFileClass log;
    Terrain terrain;
    QN_Remember remember;
    CAirportManager ownAirportManager;
    double lastMagVar = 0.0;
    WayPointManager* navAidManager = nullptr;
    CAirportManager* airportManager = nullptr;
    CRunwayManager* runwayManager = nullptr;
    McduRouteLink* routeManager = nullptr;
    McduPerfLink* perfManager = nullptr;
    std::uint8_t pageInitialised = 0;
    void* lskTarget[kTargetKeys] = {};
    std::int32_t nextPageId[kKeys] = {};
    std::uint8_t nextPageEnabled[kKeys] = {};
    std::uint8_t lskEnabled[kKeys] = {};
    std::int32_t side = 0;
    std::uint8_t lskLatch = 0;
    char cppRevision[kRevisionSize] = {};
    char hRevision[kRevisionSize] = {};
    CMessages messages;
    std::uint8_t secondaryPlan = 0;
    std::int32_t textListCount = 0;
    char textList[kTextListLines][kMcduTextSize] = {};
    std::int32_t entryCount = 0;
    char timeText[9] = {};
    char runwayText[8] = {};

    // Shared by every page of the program.
    static std::int32_t sharedPreviousPage;
    static std::uint8_t revisionsRegistered;
    static std::int32_t nameCounter[kNameKinds];
    static double weightUnitFactor;
    static std::int32_t fitCode;
    static double entryLimits[2 * kLimitPairCount];  // (maximum, minimum) per pair
    struct ScrollState {
        std::int32_t scrollIndex;
        McduScrollRecord record;
    };
    static ScrollState scrollState[2];

private:
    ScrollState* OwnScrollState() const;
    bool WriteTitleLine(int startColumn, const McduTitleRecord& title);
    bool ShowSpeedOfSet(int row, int set);

    // SID/STAR procedure selection.
    // Kinds: 0 arrival, 1 departure, 2 the third block. Items are the four of
    // a block in storage order (runway first); names keep at most 7 characters.
public:
    static constexpr int kProcedureKinds = 3;
    static constexpr int kProcedureItems = 4;
    static constexpr int kProcedureNameLength = 7;
    static constexpr int kDepartureRecordSize = 29;
    static constexpr int kArrivalRecordSize = 36;
    bool SelectProcedureBlock(int kind);
    bool ResetProcedureSelection(int kind);
    bool ClearProcedureItem0(int kind);
    bool ClearProcedureItem1(int kind);
    bool ClearProcedureItem2(int kind);
    bool ClearProcedureItem3(int kind);
    bool SetProcedureItemName(bool confirm, int item, const char* name);
    bool SelectProcedureItem(int kind, int item, const char* name);
    bool CopyActiveProcedures(int kind);
    // record: the valid byte and the names; names past size stay empty.
    bool SetProcedureSelection(int kind, const unsigned char* record, int size);
    bool IsProcedureItemSelected(int item, const char* name) const;
    std::uint8_t ProcedureItemColour(int item) const;
    bool ShowProcedureItem(int position, int item);
    bool ShowEndLine(int row);
    void ClearLinkFlags();
    static const char* GetProceduresRevision();

private:
    bool ClearProcedureItem(int kind, int item);
    fmgs::ProcedureSelectionBlock* procedureBlock = nullptr;
    char (*procedureActiveNames)[27] = nullptr;
};

// Every glass display of the cockpit picture: decides on each paint which
// format each of the six display units shows, writes it back into the block,
// and draws one side's PFD and ND plus one further visible position in turn.
#pragma once

#include "display/CBaseDisplay.h"
#include "units/CEwd.h"
#include "units/CNavDisplay.h"
#include "units/CPfd.h"
#include "units/CSystemDisplay.h"
#include "units/DataScreenDisplay.h"
#include "units/UnitDrawPool.h"
#include "display/DisplayRecords.h"
#include "display/UnitRecords.h"
#include "foundation/QN_ErrorReport.h"
#include "nd/BaseHsi.h"
#include "nd/NdSharedTables.h"
#include "pfd/CStndbyAlt.h"
#include "pfd/CStndbyAsi.h"
#include "pfd/CStndbyAtt.h"
#include "platform/CairoDeviceContext.h"
#include "platform/Image.h"

#include <cstddef>
#include <memory>

class CBaseDisplay;
class DeviceContext;
struct EcamMessageBlock;
struct FmaRecord;
struct GenericSimBlock;
struct TerrainBitmapSet;

// Format codes, one per display unit, written into byte 13 of its record.
enum : unsigned char {
    kFormatCaptainPfd = 0,
    kFormatFirstOfficerPfd = 1,
    kFormatCaptainNd = 2,
    kFormatFirstOfficerNd = 3,
    kFormatSd = 4,
    kFormatEwd = 5,
};

// Display-unit indices (the power bit of each in byte 14 of the records).
enum : int {
    kUnitCaptainPfd = 0,
    kUnitFirstOfficerPfd = 1,
    kUnitCaptainNd = 2,
    kUnitFirstOfficerNd = 3,
    kUnitUpperEcam = 4,
    kUnitLowerEcam = 5,
};

// The record header bytes 12..14 are in ostrel/GenericSimLayout.h.

struct DisplayPosition {
    int row = 0;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

class CDisplayManager : public QN_ErrorReport {
public:
    static constexpr int kPositionCount = 12;
    static constexpr int kUnitCount = 6;

    // Threads beside the painting one that draw positions side by side.
    static constexpr int kDrawThreads = 3;

    explicit CDisplayManager(int drawThreads = kDrawThreads);
    ~CDisplayManager();
    CDisplayManager(const CDisplayManager&) = delete;
    CDisplayManager& operator=(const CDisplayManager&) = delete;

    static void RegisterRevisions();

    bool Initialise(unsigned char* trnShm, GenericSimBlock* genericSim, CBaseDisplay* context);
    void SelectNdBitmaps(int captainResource, int firstOfficerResource);
    void SetPfdDigitBitmaps(int first, int second);
    void Draw(DisplayRect view, DeviceContext* dc);

    void SetAircraftFit(int fit);
    DisplayPoint GetUnitOrigin(int row) const;
    void SetNdTerrainData(const TerrainBitmapSet* set);
    // One position after another on the painting thread; the pictures are
    // the same as when they are drawn side by side.
    void SetSerialDrawing(bool serial) { serialDrawing_ = serial; }
    bool IsSerialDrawing() const { return serialDrawing_; }
    // The flight-management object for the data screen's take-off page.
    template <class Fmc = CDualFmc>
    void SetDataScreenOption(Fmc* fmc)
    {
        dataScreen_.SetOption(fmc);
    }
    void SetDataScreenOption(std::nullptr_t) { dataScreen_.SetOption(nullptr); }

    // What the manager holds, for tests.
    unsigned char GetFormat(int unitIndex) const;
    int GetVisibleCount() const { return visibleCount_; }
    int GetVisibleRow(int entry) const;
    int GetRotationIndex() const { return rotationIndex_; }
    int GetAircraftFit() const { return aircraftFit_; }
    bool IsSecondFit() const { return secondFit_; }
    double GetScale() const { return scale_; }
    // While non-zero the dialog's paint leaves the displays alone; nothing
    // in the program sets it.
    unsigned char GetHoldByte() const { return hold_; }
    const DisplayPosition& GetPosition(int row) const;
    // The units by the display unit they stand on (0 to 5); the primary units
    // of each kind stand on their own units, the alternates on the others.
    const CPfd& GetPfd(int unitIndex) const;
    const CNavDisplay& GetNavDisplay(int unitIndex) const;
    const CEwd& GetEwd(int unitIndex) const;
    const CSystemDisplay& GetSd(int unitIndex) const;
    const CDataScreenDisplay& GetDataScreen() const { return dataScreen_; }
    const CStndbyAtt& GetStandbyAttitude() const { return standbyAttitude_; }
    const CStndbyAsi& GetStandbyAirspeed() const { return standbyAirspeed_; }
    const CStndbyAlt& GetStandbyAltimeter() const { return standbyAltimeter_; }
    const BaseHsi& GetIntruderStore() const { return intruderStore_; }
    // The tables the NDs share: a further HSI base over them (a bench's or a
    // test's) streams the route and the traffic in as the NDs would.
    NdSharedTables& GetNdTables() { return ndTables_; }
    const NdSharedTables& GetNdTables() const { return ndTables_; }
    // The rows drawn by the last paint, in order (-1 ends the list).
    const int* GetDrawnRows() const { return drawnRows_; }

    void SelectFormats();
    void WriteFormats();
    void RebuildVisibleList(const DisplayRect& view);
    void DrawMainUnits(DeviceContext* dc, int row);

private:
    // What a paint draws, in the order one thread draws it.
    enum class Step : unsigned char { DataScreen, Standby, PfdPosition, NdPosition, LowerEcam, UpperEcam };
    struct PlannedStep {
        Step step;
        int row;
        int turn; // the unit's turn at the shared map tables; -1 without a map
    };
    // The steps of one position, drawn by one thread in their order.
    struct RowJob {
        int row = -1;
        int count = 0;
        int steps[8] = {};
    };
    // A position's own drawing context over the shared picture: positions
    // draw side by side without sharing a pen, a font or a cache, each into
    // its own part of the picture.
    struct RowContext {
        CBaseDisplay display;
        CairoDeviceContext dc;
        Image view;
        const unsigned char* viewPixels = nullptr;
    };
    static constexpr int kMaxSteps = 16;

    void PlanSteps(int row);
    void AddStep(Step step, int row);
    void PlanPfdPosition(int side);
    void PlanNdPosition(int side);
    void PlanStandby(int row);
    bool PrepareRowContexts(DeviceContext* dc);
    void DrawSteps(DeviceContext* dc, bool ownContexts);
    // The unit object a step draws; none for the standby and data-screen steps.
    CBaseDisplayHead* StepUnit(const PlannedStep& step);
    void HandOverSelfTests();
    void RunStep(const PlannedStep& step, DeviceContext* target, NdSharedTables::Turn* turn = nullptr);
    CBaseDisplay* RowDisplay(int row) const;

    void FillPositions();
    void CreateFonts();
    void InitialiseUnits();
    void PointRecords();
    void SetSwitchingPointers(bool secondFit);

    unsigned char SelectPfdFormat(int side) const;
    unsigned char SelectNdFormat(int side);
    unsigned char SelectUpperEcamFormat() const;
    unsigned char SelectLowerEcamFormat() const;
    void RefreshEcamNdTransfer();

    void DrawPfdPosition(DeviceContext* dc, int side, NdSharedTables::Turn* turn);
    void DrawNdPosition(DeviceContext* dc, int side, NdSharedTables::Turn* turn);
    void DrawLowerEcam(DeviceContext* dc);
    void DrawUpperEcam(DeviceContext* dc);
    void DrawStandbyRow(int row);
    bool IsDataScreenDue();
    void NoteDrawn(int row);

    UnitInitRecord InitRecord(int row, int side, CBaseDisplay* context) const;
    UnitAreaRecord AreaRecord(int row) const;

    const PfdRecord& Pfd(int side) const;
    const FmaRecord& Fma(int side) const;
    const StandbyRecord& Standby() const;
    const NdRecord* Nd(int side) const;
    const EwdEngineRecord* Ewd() const;
    const SdControlBlock* SdBlock() const;
    const EcamMessageBlock* Messages(int column) const;
    const unsigned char* At(std::size_t offset) const;

    unsigned char ReadByte(std::size_t offset) const;
    unsigned short ReadWord(std::size_t offset) const;
    int ReadInt(std::size_t offset) const;

    // What every ND of the manager shares; before the units that use it.
    NdSharedTables ndTables_;
    // The units, side 0 captain and side 1 first officer.
    CSystemDisplay sd_;
    CNavDisplay nd_[2];
    CEwd ewd_;
    CPfd pfd_[2];
    CDataScreenDisplay dataScreen_;
    CStndbyAtt standbyAttitude_;
    CStndbyAsi standbyAirspeed_;
    CStndbyAlt standbyAltimeter_;
    CSystemDisplay altSd_[2];
    CEwd altEwd_[2];
    CPfd altPfd_[2];
    CNavDisplay altNd_[2];
    CEwd lowerEwd_;
    CSystemDisplay upperSd_;
    // The TCAS intruder store: an HSI base whose only use is its intruder tables.
    BaseHsi intruderStore_;

    CBaseDisplay* context_ = nullptr;
    GenericSimBlock* genericSim_ = nullptr;
    unsigned char* trnShm_ = nullptr;
    DisplayPosition positions_[kPositionCount] = {};
    double scale_ = 0.0;

    // Record offsets in the GenericSim block.
    std::size_t ewdRecord_ = 0;
    std::size_t pfdRecord_[2] = {};
    std::size_t ndRecord_[2] = {};
    std::size_t sdControlBlock_ = 0;
    std::size_t messageBlock_[2] = {};
    std::size_t fmaRecord_[2] = {};
    bool recordsSet_ = false;

    // Switching blocks: ECAM/ND selector, the two EFIS output blocks and the
    // ECAM switching block.
    std::size_t ecamNdSelector_ = 0;
    std::size_t efisBlock_[2] = {};
    std::size_t switchingBlock_ = 0;
    bool secondFit_ = false;
    int aircraftFit_ = 8;
    unsigned char ecamNdTransfer_[2] = {};

    unsigned char formats_[kUnitCount] = {};
    int visibleList_[kPositionCount] = {};
    int visibleCount_ = 0;
    int viewLeft_ = 0;
    int viewTop_ = 0;
    int rotationIndex_ = 0;
    unsigned char lastDataScreenPage_ = 0;
    unsigned char lastDataScreenUp_ = 0;
    unsigned char lastDataScreenDown_ = 0;
    unsigned char hold_ = 0;

    int drawnRows_[kPositionCount + 8] = {};
    int drawnCount_ = 0;

    // Drawing side by side.
    std::unique_ptr<RowContext> rowContexts_[kPositionCount];
    PlannedStep steps_[kMaxSteps] = {};
    // What each of the six units showed last, for the self-test hand-over.
    CBaseDisplayHead* shownOnUnit_[kUnitCount] = {};
    int stepCount_ = 0;
    int turnCount_ = 0;
    RowJob jobs_[kPositionCount] = {};
    int jobCount_ = 0;
    bool serialDrawing_ = false;
    // Last: its threads end before anything they draw with goes.
    UnitDrawPool pool_;
};

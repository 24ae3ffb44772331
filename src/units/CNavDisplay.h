// One navigation display unit: keeps its side's ND mode, draws the page the
// mode selects into an off-screen picture of its own with a drawing context
// of its own, adds its message lines, time box and heading flag, and copies
// the finished picture into the main picture at the unit's place.
#pragma once

#include "display/CBaseDisplayHead.h"
#include "nd/CStandardHsi.h"
#include "nd/DisplayArch.h"
#include "nd/DisplayIls.h"
#include "nd/DisplayNav.h"
#include "nd/DisplayPlan.h"
#include "nd/DisplayVor.h"
#include "nd/NdSharedTables.h"
#include "display/UnitRecords.h"
#include "ecam/pages/EngineDisplay.h"
#include "ecam/items/SdTitle.h"
#include "foundation/QN_Remember.h"
#include "platform/CairoDeviceContext.h"
#include "platform/Image.h"

#include <memory>

class CBaseDisplay;
class DeviceContext;
struct TerrainBitmapSet;

class CNavDisplay : public CBaseDisplayHead {
public:
    // The off-screen canvas (bitmap resource 131) is this size when no
    // picture is registered or found for the id.
    static constexpr int kCanvasSize = 750;
    static constexpr int kBorder = 2;
    static constexpr int kModeChangeDraws = 20;

    // ND modes (record offset 8).
    enum : int {
        kModeRoseVor = 1,
        kModeRoseIls = 2,
        kModeArc = 3,
        kModeRoseNav = 4,
        kModePlan = 5,
        kModeEngineDisplay = 32,
    };

    // The tables its maps share with every other ND of its set of units.
    explicit CNavDisplay(NdSharedTables& tables);
    ~CNavDisplay();
    CNavDisplay(const CNavDisplay&) = delete;
    CNavDisplay& operator=(const CNavDisplay&) = delete;

    static void RegisterRevisions();
    // The pages' revisions, once, after the unit's own.
    void RegisterPageRevisions();

    // Without a context in the record the unit builds its own over its
    // off-screen picture and writes it, with the picture-origin rectangle,
    // back into the record.
    void Initialise(UnitInitRecord& record);
    void SelectBitmap(int resourceId);
    void TrackActiveWaypoint(const NdRecord* record);
    // With a turn, the maps take the shared tables at that turn (units
    // drawing side by side); without one they use the tables themselves.
    void Draw(const NdRecord* record, DeviceContext* target, NdSharedTables::Turn* turn = nullptr);
    // The terrain picture's band bitmaps, for the ROSE NAV and ARC pages' maps.
    void SetTerrainData(const TerrainBitmapSet* set);
    void SetTerrainDataEx(const TerrainBitmapSet* set, unsigned char flag);
    DeviceContext* GetMemoryDC() { return &memoryDc_; }

    // State the owners and tests read.
    bool IsInitialised() const { return initialised_ != 0; }
    bool IsSuspended() const { return suspended_ != 0; }
    bool OwnsContext() const { return ownContext_; }
    int GetSide() const { return side_; }
    int GetMode() const { return mode_; }
    int GetModeChangeCounter() const { return modeChangeCounter_; }
    DisplayPoint GetOrigin() const { return {originX_, originY_}; }
    int GetWidth() const { return width_; }
    int GetHeight() const { return height_; }
    const DisplayRect& GetTimeBox() const { return timeBox_; }
    DisplayPoint GetHeadingFlagPoint() const { return headingFlag_; }
    const Image& GetBitmap() const { return bitmap_; }
    const SdTitle& GetMessageLine1() const { return messageLine1_; }
    const SdTitle& GetMessageLine2() const { return messageLine2_; }
    // The page base of a map mode (1 to 5); null for any other mode.
    CStandardHsi* GetPage(int mode);
    DisplayNav& GetNavPage() { return *navPage_; }
    DisplayArch& GetArchPage() { return *archPage_; }
    DisplayPlan& GetPlanPage() { return *planPage_; }
    const EngineDisplay& GetEngineDisplay() const { return engineDisplay_; }

private:
    void DrawUnit(const NdRecord* record, DeviceContext* target);
    void DrawPage(const NdRecord* record, DeviceContext* dc);
    void SetMapsTurn(NdSharedTables::Turn* turn);
    const MapDisplay* MapOf(int mode) const;
    void DrawModeChange(const MapDisplay& map);
    void DrawTimeBox();
    // The side's own ND record in the block; null without a block.
    const NdRecord* SideRecord() const;

    QN_Remember modeDetector_;
    // The ROSE ILS, ROSE VOR, ROSE NAV, ARC and PLAN pages. Each page carries
    // a map of some 400 KB, so they live on the heap: the display manager
    // holds four units and is itself made on the stack at times.
    std::unique_ptr<DisplayIls> ilsPage_;
    std::unique_ptr<DisplayVor> vorPage_;
    std::unique_ptr<DisplayNav> navPage_;
    std::unique_ptr<DisplayArch> archPage_;
    std::unique_ptr<DisplayPlan> planPage_;
    // Mode 32: the E/WD engine display on the ND.
    EngineDisplay engineDisplay_;
    SdTitle messageLine1_;
    SdTitle messageLine2_;
    CairoDeviceContext memoryDc_;
    Image bitmap_;
    std::unique_ptr<CBaseDisplay> ownedContext_;

    unsigned char suspended_ = 0;
    unsigned char initialised_ = 0;
    int mode_ = 0;
    int modeChangeCounter_ = 0;
    int side_ = 0;
    bool ownContext_ = false;
    int originX_ = 0;
    int originY_ = 0;
    int width_ = 0;
    int height_ = 0;
    DisplayRect timeBox_;
    DisplayPoint headingFlag_;
};

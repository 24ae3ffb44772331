// A list of panels on the cockpit picture: which meet the view, one visible
// panel updated per tick, drawing of the visible ones and hit testing.
#pragma once

#include "foundation/QN_ErrorReport.h"
#include "panels/MouseRecord.h"
#include "panels/ViewPort.h"

class DeviceContext;
struct GenericSimBlock;

// x and y are the top-left corner in picture pixels.
struct PanelEntry {
    int id = 0;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

class CPanelManager : public QN_ErrorReport {
public:
    static constexpr int kMaxPanels = 25;

    explicit CPanelManager(int panelCount);
    virtual ~CPanelManager() = default;

    // Kept, not read.
    void SetSharedMemory(GenericSimBlock* block) { genericSim_ = block; }
    void ClearReady() { ready_ = 0; }

    // The view rectangle in picture pixels and the dialog's mouse record.
    void Tick(int left, int top, int right, int bottom, MouseRecord* mouse);

    virtual void Draw(DeviceContext* dc);
    virtual void UpdatePanel(int id);
    virtual void DrawPanel(int id, DeviceContext* dc);
    virtual void RefreshAll();
    virtual void UpdateAll();

    // The panel holding the click's picture point (edges included; the
    // lower id wins), or -1.
    int PanelAt(const MouseRecord& click) const;
    // Touching edges count.
    static bool Intersects(const PanelEntry& entry, const ViewRect& rect);
    ViewPoint GetPanelOrigin(int n) const;
    void DrawPanelFrame(int a, int b, DeviceContext* dc);

    int GetPanelCount() const { return panelCount_; }
    const PanelEntry& GetEntry(int id) const;
    int GetVisibleCount() const { return visibleCount_; }
    // -1 for an empty slot or an index outside the list.
    int GetVisible(int slot) const;
    int GetLastPanel() const { return lastPanel_; }
    MouseRecord* GetMouseRecord() const { return mouse_; }

protected:
    int panelCount_ = 0;
    GenericSimBlock* genericSim_ = nullptr;
    unsigned char ready_ = 0;
    PanelEntry table_[kMaxPanels] = {};
    int visible_[kMaxPanels] = {};
    int visibleCount_ = 0;
    int cursor_ = 0;
    unsigned char firstTickDone_ = 0;
    int viewLeft_ = 0;
    int viewTop_ = 0;
    int lastPanel_ = 0;
    MouseRecord* mouse_ = nullptr;
    unsigned char drawFrames_ = 0;
};

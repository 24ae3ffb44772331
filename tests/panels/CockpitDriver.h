// The dialog's side of the front cockpit for the whole-cockpit tests: its
// start-up of the panels, its tick and its mouse path, over one view.
#pragma once

#include "panels/BasePanel.h"
#include "panels/DisplaySegment.h"
#include "panels/FrontCockpitManager.h"
#include "panels/MouseRecord.h"
#include "panels/ViewPort.h"

// What a whole-cockpit test leaves behind for the next: the shared block,
// the view's scroll and the loaded window glyphs.
inline void ClearCockpitState()
{
    CBasePanel::SetSharedMemory(nullptr);
    CViewPort::SetScroll(0, 0, 0, 0);
    CDisplaySegment::ReleaseGlyphs();
}

// Every panel the manager holds in one aircraft fit.
inline void SetCockpitFit(CFrontCockpitManager& manager, int fit)
{
    for (int id = 1; id < CFrontCockpitManager::kPanelCount; ++id) {
        if (CBasePanel* panel = manager.GetPanel(id))
            panel->SetAircraftFit(fit);
    }
}

// The dialog's start-up of the panels; false when the manager's Initialise
// fails (its text says why).
inline bool StartCockpit(CFrontCockpitManager& manager, GenericSimBlock* gs, const char* folder)
{
    CBasePanel temporary;
    temporary.SetSharedMemory(gs);
    manager.SetSharedMemory(gs);
    manager.ClearReady();
    if (!manager.Initialise(folder))
        return false;
    manager.SetLightsOnlyAll(false);
    return true;
}

// One dialog tick with the view and the mouse record as they stand.
inline void TickCockpit(CFrontCockpitManager& manager, const ViewRect& view, MouseRecord& mouse)
{
    CViewPort::SetScroll(view.left, view.top, mouse.x, mouse.y);
    manager.Tick(view.left, view.top, view.right, view.bottom, &mouse);
}

// One button state at a picture point, through the dialog's mouse path.
inline void MouseOnCockpit(CFrontCockpitManager& manager, const ViewRect& view, MouseRecord& mouse, int state, int x,
                           int y)
{
    mouse = {state, x - view.left, y - view.top};
    CViewPort::SetScroll(view.left, view.top, mouse.x, mouse.y);
    manager.OnMouse(MouseRecord{0, x, y}, nullptr);
}

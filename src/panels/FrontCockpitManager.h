// The front cockpit's ten panels: the fixed panel table, their
// initialisation in id order, and their update, draw and click entries by
// panel id.
#pragma once

#include "panels/A330_Clock.h"
#include "panels/A330_EfisDmc.h"
#include "panels/BasePanel.h"
#include "panels/DataScreen.h"
#include "panels/FcuPanel.h"
#include "panels/GlareShield.h"
#include "panels/LndGearPanel.h"
#include "panels/NavPanel.h"
#include "panels/PanelManager.h"

#include <functional>

class CFrontCockpitManager : public CPanelManager {
public:
    static constexpr int kPanelCount = 11;  // ids 0 (none) to 10

    enum PanelId {
        kNoPanel = 0,
        kLndGearPanel = 1,
        kEfisCtlPanel0 = 2,
        kEfisCtlPanel1 = 3,
        kFcuPanel = 4,
        kGlareShield0 = 5,
        kGlareShield1 = 6,
        kDataScreenPanel = 7,
        kClockPanel = 8,
        kEfisDmcPanel0 = 9,
        kEfisDmcPanel1 = 10,
    };

    CFrontCockpitManager();
    CFrontCockpitManager(const CFrontCockpitManager&) = delete;
    CFrontCockpitManager& operator=(const CFrontCockpitManager&) = delete;

    // Initialises the panels in id order; stops at the first failure with
    // that panel's error text as the manager's.
    bool Initialise(const char* bitmapFolder);
    void SetUpPanelTable();

    void UpdatePanel(int id) override;
    void DrawPanel(int id, DeviceContext* dc) override;
    void RefreshAll() override;
    virtual void UpdateAllPanels();

    void SetLightsOnlyAll(bool lightsOnly);
    // The click's picture point; the device context is not used.
    void OnMouse(const MouseRecord& click, DeviceContext* dc);

    // The panel of an id, or null when none is there.
    CBasePanel* GetPanel(int id) const;

protected:
    // How the manager reaches one panel.
    struct PanelSlot {
        CBasePanel* panel = nullptr;
        std::function<bool(const char* folder, const PanelEntry& entry)> initialise;
        std::function<void(MouseRecord* mouse)> update;
        std::function<void(DeviceContext* dc)> draw;
    };

    // A panel whose Initialise takes (folder, origin y, origin x).
    template <class Panel>
    void Join(int id, Panel& panel)
    {
        slots_[id] = {&panel,
                      [&panel](const char* folder, const PanelEntry& e) { return panel.Initialise(folder, e.y, e.x); },
                      [&panel](MouseRecord* mouse) { panel.Update(mouse); },
                      [&panel](DeviceContext* dc) { panel.Draw(dc); }};
    }

    // A two-sided panel: (folder, origin y, origin x, side).
    template <class Panel>
    void JoinSided(int id, Panel& panel, int side)
    {
        slots_[id] = {&panel,
                      [&panel, side](const char* folder, const PanelEntry& e) {
                          return panel.Initialise(folder, e.y, e.x, side);
                      },
                      [&panel](MouseRecord* mouse) { panel.Update(mouse); },
                      [&panel](DeviceContext* dc) { panel.Draw(dc); }};
    }

private:
    void RegisterRevisions();

    PanelSlot slots_[kPanelCount];

    // The panels, in id order; each also joins its slot in the constructor.
    CLndGearPanel lndGear_;
    CNavPanel navPanel0_;
    CNavPanel navPanel1_;
    CFcuPanel fcu_;
    CGlareShield glareShield0_;
    CGlareShield glareShield1_;
    CDataScreen dataScreen_;
    CA330_Clock clock_;
    CA330_EfisDmc efisDmc_[2];
};

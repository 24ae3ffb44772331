#include "panels/FrontCockpitManager.h"

#include "foundation/ConfigControl.h"
#include "panels/CButtonClass.h"
#include "panels/DisplaySegment.h"
#include "panels/KnobClass.h"
#include "panels/LightClass.h"
#include "panels/PanelDisplay.h"
#include "panels/RotaryKnobClass.h"
#include "panels/SwitchClass.h"

namespace {

const char* const kRevisionHeader =
    "%Z% OverHead-CockpitManager QNP0019 FrontCockpitManager.h $Revision: 1.1 $";
const char* const kRevisionSource =
    "%Z% OverHead-CockpitManager QNP0019 FrontCockpitManager.cpp $Revision: 1.1 $";

// Picture pixels: {id, x, y, width, height}.
constexpr PanelEntry kPanelTable[CFrontCockpitManager::kPanelCount] = {
    {0, 0, 0, 0, 0},
    {1, 1484, 1889, 272, 520},   // landing gear
    {2, 641, 1594, 330, 203},    // EFIS control, side 0
    {3, 1536, 1594, 330, 203},   // EFIS control, side 1
    {4, 976, 1595, 560, 200},    // FCU
    {5, 0, 1610, 639, 200},      // glareshield, side 0
    {6, 1875, 1597, 850, 200},   // glareshield, side 1
    {7, 806, 2190, 290, 380},    // data screen
    {8, 813, 1794, 270, 420},    // clock
    {9, 0, 2205, 120, 330},      // EFIS display management, side 0
    {10, 2429, 2200, 120, 330},  // EFIS display management, side 1
};

}  // namespace

CFrontCockpitManager::CFrontCockpitManager() : CPanelManager(kPanelCount)
{
    // A draw before the first tick draws every panel.
    for (int id = 0; id < kPanelCount; ++id)
        visible_[id] = id;
    visibleCount_ = kPanelCount;

    // Each panel joins its id here, one line each.
    Join(kLndGearPanel, lndGear_);
    JoinSided(kEfisCtlPanel0, navPanel0_, 0);
    JoinSided(kEfisCtlPanel1, navPanel1_, 1);
    Join(kFcuPanel, fcu_);
    JoinSided(kGlareShield0, glareShield0_, 0);
    JoinSided(kGlareShield1, glareShield1_, 1);
    Join(kDataScreenPanel, dataScreen_);
    Join(kClockPanel, clock_);
    JoinSided(kEfisDmcPanel0, efisDmc_[0], 0);
    JoinSided(kEfisDmcPanel1, efisDmc_[1], 1);

    RegisterRevisions();
}

void CFrontCockpitManager::RegisterRevisions()
{
    // Each control kind registers when it is first made.
    { CSwitchClass control; }
    { CButtonClass control; }
    { CLightClass control; }
    { CKnobClass control; }
    { CDisplaySegment control; }
    { CPanelDisplay control; }
    { CRotaryKnobClass control; }

    static bool registered = false;
    if (registered)
        return;
    registered = true;
    ConfigControl::BeginComponent("QNP0019 OverHead-CockpitManager");
    ReportRevisionString(kRevisionHeader);
    ReportRevisionString(kRevisionSource);
    // One of each panel class, the landing gear left out.
    for (int id : {kEfisCtlPanel0, kFcuPanel, kGlareShield0, kDataScreenPanel, kClockPanel, kEfisDmcPanel0}) {
        if (slots_[id].panel)
            slots_[id].panel->RegisterRevisions();
    }
    ConfigControl::EndComponent();
}

void CFrontCockpitManager::SetUpPanelTable()
{
    for (int id = 0; id < kPanelCount; ++id)
        table_[id] = kPanelTable[id];
}

bool CFrontCockpitManager::Initialise(const char* bitmapFolder)
{
    SetUpPanelTable();
    for (int id = 1; id < kPanelCount; ++id) {
        PanelSlot& slot = slots_[id];
        if (!slot.panel)
            continue;
        if (!slot.initialise(bitmapFolder, table_[id])) {
            SetErrorText(slot.panel->GetErrorText());
            return false;
        }
    }
    return true;
}

void CFrontCockpitManager::UpdatePanel(int id)
{
    if (mouse_ == nullptr || id < 1 || id >= kPanelCount || !slots_[id].panel)
        return;
    slots_[id].update(mouse_);
}

void CFrontCockpitManager::DrawPanel(int id, DeviceContext* dc)
{
    if (id < 1 || id >= kPanelCount || !slots_[id].panel)
        return;
    slots_[id].draw(dc);
}

void CFrontCockpitManager::RefreshAll()
{
    UpdateAllPanels();
}

void CFrontCockpitManager::UpdateAllPanels()
{
    for (int id = 0; id < kPanelCount; ++id)
        UpdatePanel(id);
}

void CFrontCockpitManager::SetLightsOnlyAll(bool lightsOnly)
{
    for (PanelSlot& slot : slots_) {
        if (slot.panel)
            slot.panel->SetLightsOnly(lightsOnly);
    }
}

void CFrontCockpitManager::OnMouse(const MouseRecord& click, DeviceContext*)
{
    const int id = PanelAt(click);
    if (id != 0) {
        UpdatePanel(id);
        lastPanel_ = id;
    }
}

CBasePanel* CFrontCockpitManager::GetPanel(int id) const
{
    if (id < 0 || id >= kPanelCount)
        return nullptr;
    return slots_[id].panel;
}

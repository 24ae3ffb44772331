#include "panels/FrontCockpitManager.h"

#include "platform/RecordingDeviceContext.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A panel that notes what the manager asks of it.
class ProbePanel : public CBasePanel {
public:
    ProbePanel() : CBasePanel("%Z% Probe QN0 ProbePanel.h $Revision: 1.1 $", "%Z% Probe QN0 ProbePanel.cpp $Revision: 1.1 $") {}

    bool Initialise(const char* folder, int originY, int originX)
    {
        return Initialise(folder, originY, originX, -1);
    }

    bool Initialise(const char* folder, int originY, int originX, int side)
    {
        (*log) += "I" + std::to_string(id) + "(" + folder + "," + std::to_string(originY) + "," +
                  std::to_string(originX) + "," + std::to_string(side) + ")";
        originX_ = originX;
        originY_ = originY;
        if (fails) {
            SetErrorText(("Probe" + std::to_string(id) + "::Initialise --> Incorrect aircraft fit").c_str());
            return false;
        }
        return true;
    }

    void Update(MouseRecord* mouse)
    {
        lastMouse = mouse;
        (*log) += "U" + std::to_string(id) + (IsLightsOnly() ? "L" : "") + " ";
    }

    void Draw(DeviceContext*) { (*log) += "D" + std::to_string(id) + " "; }

    int id = 0;
    bool fails = false;
    std::string* log = nullptr;
    MouseRecord* lastMouse = nullptr;
};

// The front-cockpit manager with a probe at every id.
class ProbeManager : public CFrontCockpitManager {
public:
    ProbeManager()
    {
        for (int id = 1; id < kPanelCount; ++id) {
            probes[id].id = id;
            probes[id].log = &log;
        }
        Join(kLndGearPanel, probes[1]);
        JoinSided(kEfisCtlPanel0, probes[2], 0);
        JoinSided(kEfisCtlPanel1, probes[3], 1);
        Join(kFcuPanel, probes[4]);
        JoinSided(kGlareShield0, probes[5], 0);
        JoinSided(kGlareShield1, probes[6], 1);
        Join(kDataScreenPanel, probes[7]);
        Join(kClockPanel, probes[8]);
        JoinSided(kEfisDmcPanel0, probes[9], 0);
        JoinSided(kEfisDmcPanel1, probes[10], 1);
    }

    std::string log;
    ProbePanel probes[kPanelCount];
};

TEST(FrontCockpitManager, TableHoldsTheTenPanelsAndNothingAfterThem)
{
    CFrontCockpitManager manager;
    manager.SetUpPanelTable();
    EXPECT_EQ(manager.GetPanelCount(), 11);
    const PanelEntry expected[] = {
        {0, 0, 0, 0, 0},          {1, 1484, 1889, 272, 520}, {2, 641, 1594, 330, 203},
        {3, 1536, 1594, 330, 203}, {4, 976, 1595, 560, 200},  {5, 0, 1610, 639, 200},
        {6, 1875, 1597, 850, 200}, {7, 806, 2190, 290, 380},  {8, 813, 1794, 270, 420},
        {9, 0, 2205, 120, 330},    {10, 2429, 2200, 120, 330},
    };
    for (const PanelEntry& e : expected) {
        const PanelEntry& got = manager.GetEntry(e.id);
        EXPECT_EQ(got.id, e.id);
        EXPECT_EQ(got.x, e.x) << e.id;
        EXPECT_EQ(got.y, e.y) << e.id;
        EXPECT_EQ(got.width, e.width) << e.id;
        EXPECT_EQ(got.height, e.height) << e.id;
        EXPECT_EQ(manager.GetPanelOrigin(e.id), (ViewPoint{e.x, e.y}));
    }
    for (int id = 11; id < CPanelManager::kMaxPanels; ++id) {
        EXPECT_EQ(manager.GetEntry(id).width, 0) << id;
        EXPECT_EQ(manager.GetEntry(id).x, 0) << id;
    }
}

TEST(FrontCockpitManager, ClicksGoToTheLowerIdWhereTheTableOverlaps)
{
    CFrontCockpitManager manager;
    manager.SetUpPanelTable();
    struct Hit {
        int x, y, id;
    };
    const Hit hits[] = {
        {1536, 1600, 3},  // EFIS control side 1 over the FCU
        {1536, 1595, 3},  {1536, 1795, 3}, {1535, 1600, 4},
        {900, 2200, 7},   // data screen over the clock
        {813, 1794, 2},   // EFIS control side 0 over the clock
        {971, 1797, 2},   {971, 1798, 8},
        {976, 1794, 4},   // FCU over the clock
        {1083, 1795, 4},  {1083, 1796, 8},
        {813, 2214, 7},   {813, 2189, 8},
        {0, 0, -1},       // entry 0 is never taken
        {5000, 5000, -1},
        {1484, 1889, 1},  // corners included
        {1756, 2409, 1},  {1757, 2409, -1},
        {2549, 2530, 10}, {120, 2535, 9},
        {0, 1700, 5},     {2725, 1797, 6},
    };
    for (const Hit& h : hits)
        EXPECT_EQ(manager.PanelAt(MouseRecord{0, h.x, h.y}), h.id) << h.x << "," << h.y;
}

TEST(FrontCockpitManager, InitialisesInIdOrderWithOriginsAndSides)
{
    ProbeManager manager;
    ASSERT_TRUE(manager.Initialise("/bmp"));
    EXPECT_EQ(manager.log,
              "I1(/bmp,1889,1484,-1)I2(/bmp,1594,641,0)I3(/bmp,1594,1536,1)I4(/bmp,1595,976,-1)"
              "I5(/bmp,1610,0,0)I6(/bmp,1597,1875,1)I7(/bmp,2190,806,-1)I8(/bmp,1794,813,-1)"
              "I9(/bmp,2205,0,0)I10(/bmp,2200,2429,1)");
    for (int id = 1; id < CFrontCockpitManager::kPanelCount; ++id)
        EXPECT_EQ(manager.GetPanel(id), &manager.probes[id]);
    EXPECT_EQ(manager.GetPanel(0), nullptr);
    EXPECT_EQ(manager.GetPanel(11), nullptr);
}

TEST(FrontCockpitManager, FirstFailingPanelStopsInitialisationWithItsText)
{
    ProbeManager manager;
    manager.probes[5].fails = true;
    manager.probes[8].fails = true;
    EXPECT_FALSE(manager.Initialise("f"));
    EXPECT_STREQ(manager.GetErrorText(), "Probe5::Initialise --> Incorrect aircraft fit");
    // Panels 6 to 10 were never asked.
    EXPECT_EQ(manager.log.find("I6"), std::string::npos);
    EXPECT_NE(manager.log.find("I5"), std::string::npos);
}

TEST(FrontCockpitManager, UpdatesNeedAStoredMouseRecordAndAValidId)
{
    ProbeManager manager;
    ASSERT_TRUE(manager.Initialise("f"));
    manager.log.clear();
    // No record stored yet: a click or a refresh updates nothing.
    manager.OnMouse(MouseRecord{0, 1000, 1700}, nullptr);
    manager.RefreshAll();
    EXPECT_EQ(manager.log, "");
    EXPECT_EQ(manager.GetLastPanel(), 4);

    MouseRecord mouse{1, 20, 30};
    manager.Tick(5000, 5000, 6000, 6000, &mouse);  // nothing in view
    manager.log.clear();
    manager.UpdatePanel(0);
    manager.UpdatePanel(-1);
    manager.UpdatePanel(11);
    EXPECT_EQ(manager.log, "");
    manager.RefreshAll();
    EXPECT_EQ(manager.log, "U1 U2 U3 U4 U5 U6 U7 U8 U9 U10 ");
    for (int id = 1; id < CFrontCockpitManager::kPanelCount; ++id)
        EXPECT_EQ(manager.probes[id].lastMouse, &mouse);
}

TEST(FrontCockpitManager, ClickUpdatesItsPanelAtOnceAndAMissIsStoredAsMinusOne)
{
    ProbeManager manager;
    ASSERT_TRUE(manager.Initialise("f"));
    MouseRecord mouse{1, 0, 0};
    manager.Tick(5000, 5000, 6000, 6000, &mouse);
    manager.log.clear();

    manager.OnMouse(MouseRecord{0, 1536, 1600}, nullptr);
    EXPECT_EQ(manager.log, "U3 ");
    EXPECT_EQ(manager.GetLastPanel(), 3);
    manager.OnMouse(MouseRecord{0, 5000, 5000}, nullptr);
    EXPECT_EQ(manager.log, "U3 ");
    EXPECT_EQ(manager.GetLastPanel(), -1);
}

TEST(FrontCockpitManager, OneVisiblePanelPerTickAndOnlyVisiblePanelsDrawn)
{
    ProbeManager manager;
    ASSERT_TRUE(manager.Initialise("f"));
    RecordingDeviceContext dc;
    // Before the first tick every panel is drawn.
    manager.Draw(&dc);
    EXPECT_EQ(manager.log.substr(manager.log.find("D1")), "D1 D2 D3 D4 D5 D6 D7 D8 D9 D10 ");

    // A 1100 x 730 view over the FCU: EFIS control 2 and 3, the FCU and the clock.
    MouseRecord mouse{0, 0, 0};
    manager.log.clear();
    manager.Tick(700, 1100, 1800, 1830, &mouse);
    EXPECT_EQ(manager.log, "U2 U1 U2 U3 U4 U5 U6 U7 U8 U9 U10 ");
    manager.log.clear();
    for (int i = 0; i < 4; ++i)
        manager.Tick(700, 1100, 1800, 1830, &mouse);
    EXPECT_EQ(manager.log, "U3 U4 U8 ");
    manager.Tick(700, 1100, 1800, 1830, &mouse);
    EXPECT_EQ(manager.log, "U3 U4 U8 U2 ");

    manager.log.clear();
    manager.Draw(&dc);
    EXPECT_EQ(manager.log, "D2 D3 D4 D8 ");
    // DrawPanel ignores ids outside 1..10.
    manager.log.clear();
    manager.DrawPanel(0, &dc);
    manager.DrawPanel(11, &dc);
    manager.DrawPanel(-1, &dc);
    EXPECT_EQ(manager.log, "");
}

TEST(FrontCockpitManager, LightsOnlySwitchReachesEveryPanel)
{
    ProbeManager manager;
    ASSERT_TRUE(manager.Initialise("f"));
    manager.SetLightsOnlyAll(true);
    for (int id = 1; id < CFrontCockpitManager::kPanelCount; ++id)
        EXPECT_TRUE(manager.probes[id].IsLightsOnly()) << id;
    manager.SetLightsOnlyAll(false);
    for (int id = 1; id < CFrontCockpitManager::kPanelCount; ++id)
        EXPECT_FALSE(manager.probes[id].IsLightsOnly()) << id;
}

}  // namespace

#include "panels/PanelManager.h"

#include "platform/RecordingDeviceContext.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A manager over a table given by the test, noting every update and draw.
class RecordingManager : public CPanelManager {
public:
    RecordingManager(int count, std::initializer_list<PanelEntry> entries) : CPanelManager(count)
    {
        for (const PanelEntry& e : entries)
            table_[e.id] = e;
    }

    void UpdatePanel(int id) override { updated.push_back(id); }
    void DrawPanel(int id, DeviceContext*) override { drawn.push_back(id); }
    void SetFrameDrawing(bool on) { drawFrames_ = on ? 1 : 0; }

    std::vector<int> updated;
    std::vector<int> drawn;
};

// Three panels in a row, with a far one out of the view.
RecordingManager MakeRow()
{
    return RecordingManager(5, {{1, 100, 100, 50, 50}, {2, 200, 100, 50, 50}, {3, 300, 100, 50, 50},
                                {4, 5000, 5000, 50, 50}});
}

TEST(PanelManager, ThreeVisiblePanelsAreUpdatedInTurnOverFourTicks)
{
    RecordingManager manager = MakeRow();
    MouseRecord mouse{0, 0, 0};
    manager.Tick(10, 10, 1000, 1000, &mouse);
    EXPECT_EQ(manager.GetVisibleCount(), 3);
    EXPECT_EQ(manager.GetMouseRecord(), &mouse);
    // The first tick also updates every panel once.
    EXPECT_EQ(manager.updated, (std::vector<int>{1, 0, 1, 2, 3, 4}));

    manager.updated.clear();
    for (int i = 0; i < 7; ++i)
        manager.Tick(10, 10, 1000, 1000, &mouse);
    // Ticks 2-4 take panels 2, 3 and the empty slot; then the cycle restarts.
    EXPECT_EQ(manager.updated, (std::vector<int>{2, 3, -1, 1, 2, 3, -1}));
}

TEST(PanelManager, TheVisibleListIsRebuiltOnlyWhenACycleStarts)
{
    RecordingManager manager = MakeRow();
    MouseRecord mouse{0, 0, 0};
    manager.Tick(10, 10, 1000, 1000, &mouse);
    manager.updated.clear();
    // The view moves onto panel 4 mid-cycle: the old list runs out first.
    manager.Tick(4900, 4900, 6000, 6000, &mouse);
    manager.Tick(4900, 4900, 6000, 6000, &mouse);
    manager.Tick(4900, 4900, 6000, 6000, &mouse);
    EXPECT_EQ(manager.updated, (std::vector<int>{2, 3, -1}));
    EXPECT_EQ(manager.GetVisibleCount(), 3);
    manager.updated.clear();
    manager.Tick(4900, 4900, 6000, 6000, &mouse);
    manager.Tick(4900, 4900, 6000, 6000, &mouse);
    EXPECT_EQ(manager.updated, (std::vector<int>{4, -1}));
    EXPECT_EQ(manager.GetVisibleCount(), 1);
    EXPECT_EQ(manager.GetVisible(0), 4);
    EXPECT_EQ(manager.GetVisible(1), -1);
    EXPECT_EQ(manager.GetVisible(2), -1);
}

TEST(PanelManager, DrawTakesTheVisibleListInIdOrder)
{
    RecordingManager manager = MakeRow();
    RecordingDeviceContext dc;
    // A plain manager has an empty list until its first tick.
    manager.Draw(&dc);
    EXPECT_TRUE(manager.drawn.empty());
    MouseRecord mouse{0, 0, 0};
    manager.Tick(180, 10, 320, 1000, &mouse);
    manager.Draw(&dc);
    EXPECT_EQ(manager.drawn, (std::vector<int>{2, 3}));
}

TEST(PanelManager, EntryZeroIsVisibleOnlyWithTheViewAtTheOrigin)
{
    RecordingManager manager = MakeRow();
    MouseRecord mouse{0, 0, 0};
    manager.Tick(0, 0, 1000, 1000, &mouse);
    EXPECT_EQ(manager.GetVisibleCount(), 4);
    EXPECT_EQ(manager.GetVisible(0), 0);

    RecordingManager other = MakeRow();
    other.Tick(0, 1, 1000, 1000, &mouse);
    EXPECT_EQ(other.GetVisibleCount(), 3);
    EXPECT_EQ(other.GetVisible(0), 1);
}

TEST(PanelManager, IntersectsCountsTouchingEdges)
{
    const PanelEntry e{1, 100, 200, 50, 40};  // spans x 100..150, y 200..240
    struct Case {
        ViewRect view;
        bool meets;
    };
    const Case cases[] = {
        {{0, 0, 100, 200}, true},     // corner touches the top-left
        {{150, 240, 300, 300}, true},  // and the bottom-right
        {{0, 0, 99, 1000}, false},
        {{151, 0, 300, 1000}, false},
        {{0, 0, 1000, 199}, false},
        {{0, 241, 1000, 1000}, false},
        {{110, 210, 120, 220}, true},  // inside
        {{0, 0, 1000, 1000}, true},    // around
    };
    for (const Case& c : cases)
        EXPECT_EQ(CPanelManager::Intersects(e, c.view), c.meets)
            << c.view.left << "," << c.view.top << "," << c.view.right << "," << c.view.bottom;
}

TEST(PanelManager, PanelAtIncludesEdgesPrefersLowerIdsAndSkipsEntryZero)
{
    RecordingManager manager(4, {{1, 100, 100, 50, 50}, {2, 150, 150, 50, 50}, {3, 0, 0, 10, 10}});
    struct Case {
        int x, y, id;
    };
    const Case cases[] = {{100, 100, 1}, {150, 150, 1}, {151, 150, 2}, {200, 200, 2}, {201, 200, -1},
                          {0, 0, 3},     {99, 99, -1}};
    for (const Case& c : cases)
        EXPECT_EQ(manager.PanelAt(MouseRecord{7, c.x, c.y}), c.id) << c.x << "," << c.y;
}

TEST(PanelManager, TwentyFivePanelsOrMoreAreNeitherHitNorListed)
{
    RecordingManager manager(25, {{1, 0, 0, 5000, 5000}});
    MouseRecord mouse{0, 0, 0};
    EXPECT_EQ(manager.PanelAt(MouseRecord{0, 10, 10}), -1);
    manager.Tick(0, 0, 1000, 1000, &mouse);
    EXPECT_EQ(manager.GetVisibleCount(), 0);
    EXPECT_EQ(manager.updated.front(), -1);
    // The first tick still updates every panel.
    EXPECT_EQ(manager.updated.size(), 26u);
}

TEST(PanelManager, PanelOriginStaysInsideTheTable)
{
    RecordingManager manager(25, {{1, 11, 12, 5, 5}, {24, 241, 242, 5, 5}});
    EXPECT_EQ(manager.GetPanelOrigin(1), (ViewPoint{11, 12}));
    EXPECT_EQ(manager.GetPanelOrigin(24), (ViewPoint{241, 242}));
    // 25 passes the "n <= count" test but is past the last entry.
    EXPECT_EQ(manager.GetPanelOrigin(25), (ViewPoint{0, 0}));
    EXPECT_EQ(manager.GetPanelOrigin(-1), (ViewPoint{0, 0}));

    RecordingManager small(3, {{1, 11, 12, 5, 5}, {4, 41, 42, 5, 5}});
    EXPECT_EQ(small.GetPanelOrigin(3), (ViewPoint{0, 0}));
    EXPECT_EQ(small.GetPanelOrigin(4), (ViewPoint{0, 0}));
}

TEST(PanelManager, PanelFramesAreDrawnOnlyWhenSwitchedOnAndAsked)
{
    RecordingManager manager(3, {{2, 10, 20, 30, 40}});
    RecordingDeviceContext dc;
    manager.DrawPanelFrame(2, 2, &dc);
    EXPECT_TRUE(dc.Records().empty());
    manager.SetFrameDrawing(true);
    manager.DrawPanelFrame(1, 2, &dc);
    EXPECT_TRUE(dc.Records().empty());
    manager.DrawPanelFrame(2, 2, &dc);
    ASSERT_EQ(dc.Of(DcOp::FrameRect).size(), 1u);
    const DcRecord& frame = *dc.Of(DcOp::FrameRect)[0];
    EXPECT_EQ(frame.rect, (DcRect{10, 20, 40, 60}));
    EXPECT_EQ(frame.brush, BrushDesc::Solid(0xD30ED3));
}

}  // namespace

#include "panels/BasePanel.h"

#include "PanelTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(BasePanel, DefaultsAndNames)
{
    CBasePanel plain;
    EXPECT_STREQ(plain.GetHeaderName(), "Not Set Up");
    EXPECT_STREQ(plain.GetSourceName(), "Not Set Up");
    EXPECT_EQ(plain.GetScale(), 1.0);
    EXPECT_EQ(plain.GetAircraftFit(), 9);
    EXPECT_FALSE(plain.IsLightsOnly());
    EXPECT_FALSE(plain.SelectAircraftFit());
    EXPECT_EQ(plain.GetOrigin(), (ViewPoint{0, 0}));

    const std::string longName(400, 'r');
    CBasePanel named("%Z% A QN1 A.h $Revision: 1.1 $", longName.c_str());
    EXPECT_STREQ(named.GetHeaderName(), "%Z% A QN1 A.h $Revision: 1.1 $");
    EXPECT_EQ(std::string(named.GetSourceName()), std::string(249, 'r'));
    named.RegisterRevisions();  // reports; nothing to check but that it runs
}

TEST(BasePanel, DefaultConstructorClearsTheSharedPointerAndTheNamedOneLeavesIt)
{
    auto block = GenericSimBuilder::NewBlock();
    CBasePanel::SetSharedMemory(block.get());
    {
        CBasePanel named("h", "s");
        EXPECT_EQ(CBasePanel::GetSharedMemory(), block.get());
    }
    {
        CBasePanel plain;
        EXPECT_EQ(CBasePanel::GetSharedMemory(), nullptr);
        // Start-up sets the pointer through a temporary panel.
        plain.SetSharedMemory(block.get());
    }
    EXPECT_EQ(CBasePanel::GetSharedMemory(), block.get());
    CBasePanel::SetSharedMemory(nullptr);
}

TEST(BasePanel, ScaleIsLimitedAndFitAndLightsOnlyAreStored)
{
    CBasePanel panel("h", "s");
    const double cases[][2] = {{0.0, 0.1}, {-3.0, 0.1}, {0.1, 0.1}, {2.5, 2.5}, {5.0, 5.0}, {7.0, 5.0}};
    for (const auto& c : cases) {
        panel.SetScale(c[0]);
        EXPECT_DOUBLE_EQ(panel.GetScale(), c[1]) << c[0];
    }
    panel.SetAircraftFit(12);
    EXPECT_EQ(panel.GetAircraftFit(), 12);
    panel.SetLightsOnly(true);
    EXPECT_TRUE(panel.IsLightsOnly());
    panel.SetLightsOnly(false);
    EXPECT_FALSE(panel.IsLightsOnly());
}

TEST(BasePanel, ContainsIncludesEveryEdge)
{
    CBasePanel panel("h", "s");
    panel.SetRect({10, 20, 30, 40});
    struct Case {
        int x, y;
        bool inside;
    };
    const Case cases[] = {{10, 20, true}, {30, 40, true}, {20, 30, true}, {9, 30, false},
                          {31, 30, false}, {20, 19, false}, {20, 41, false}};
    for (const Case& c : cases)
        EXPECT_EQ(panel.Contains(c.x, c.y), c.inside) << c.x << "," << c.y;
}

}  // namespace

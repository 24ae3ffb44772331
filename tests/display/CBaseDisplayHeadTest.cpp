/*
 * Checks the display head's state rules and its area drawing: power bits, fit flag, self-test
 * banner, percentages, grid and the shared simulation block. The fixture gives the head a context
 * and a 400 by 400 area at (100, 200), so drawing lands in the recorder. UpdateSelfTest() is
 * called once per draw and carries a counter between calls, which makes the number and order of
 * calls matter. The simulation block is held in static state and has to be detached after use.
 */
#include "support/GenericSimBuilder.h"
#include "support/ItemTestSupport.h"

#include "display/CBaseDisplayHead.h"
#include "shm/SharedBlocks.h"

#include <memory>

namespace {

class HeadTest : public ItemTest {
protected:
    void SetUp() override
    {
        // The base set-up runs first, before the head is given the context.
        ItemTest::SetUp();
        unit.SetContext(&ctx);
        unit.SetArea({100, 200, 500, 600});
    }

    // Powered draws that show the self-test text after `off` unpowered ones.
    int ShownAfterOutage(int off)
    {
        for (int i = 0; i < off; ++i) {
            EXPECT_FALSE(unit.UpdateSelfTest(false));
        }
        int shown = 0;
        // 300 draws are well past the longest banner of 100, so the count cannot be cut short.
        for (int i = 0; i < 300; ++i) {
            if (unit.UpdateSelfTest(true)) {
                // While the banner shows without a break, shown equals i. A gap would leave i
                // ahead and fail here.
                EXPECT_EQ(shown, i) << "shown draws must be the first ones";
                ++shown;
            }
        }
        return shown;
    }

    CBaseDisplayHead unit;
};

} // namespace

TEST_F(HeadTest, PowerBitByUnitIndex)
{
    // The index picks a bit: 3 tests 0x08, and 5 fails on 0xDF, where bit 5 is clear. Indexes -1,
    // 6 and 7 count as unpowered even with their bit set, as 7 with 0x80 shows.
    struct Case {
        int index;
        unsigned char power;
        bool powered;
    } cases[] = {
        {3, 0x08, true}, {3, 0x07, false}, {0, 0x01, true}, {5, 0x20, true}, {5, 0xDF, false},
        {6, 0xFF, false}, {-1, 0xFF, false}, {7, 0x80, false},
    };
    for (const Case& c : cases) {
        unit.SetUnitIndex(c.index);
        EXPECT_EQ(unit.IsPowered(c.power), c.powered) << c.index << " " << int(c.power);
    }
}

TEST_F(HeadTest, SecondFitFlagForTenToThirteen)
{
    struct Case {
        int fit;
        bool second;
    } cases[] = {{5, false}, {9, false}, {10, true}, {11, true}, {13, true}, {14, false}, {-10, false}};
    for (const Case& c : cases) {
        unit.SetAircraftFit(c.fit);
        EXPECT_EQ(unit.IsSecondFit(), c.second) << c.fit;
        EXPECT_EQ(unit.GetAircraftFit(), c.fit);
    }
}

TEST_F(HeadTest, SelfTestBannerAfterLongOutage)
{
    for (int i = 0; i < 300; ++i) {
        unit.UpdateSelfTest(false);
    }
    rec.Clear();
    for (int i = 0; i < 100; ++i) {
        EXPECT_TRUE(unit.UpdateSelfTest(true)) << i;
    }
    EXPECT_FALSE(unit.UpdateSelfTest(true));

    const auto texts = rec.Of(DcOp::TextOut);
    ASSERT_EQ(texts.size(), 100u);
    EXPECT_EQ(texts[0]->text, "SELF TEST IN PROGRESS");
    EXPECT_EQ(texts[0]->points.at(0), (DcPoint{240, 400}));
    EXPECT_EQ(texts[0]->textColour, kWhite);
    EXPECT_EQ(texts[0]->bkColour, kGrey);
    EXPECT_EQ(texts[0]->font.height, PointTenthsToHeight(213));
}

TEST_F(HeadTest, SelfTestLengthFollowsTheOutage)
{
    // The banner lasts for the outage less 101 draws, held between 0 and 100: 150 gives 49, 201
    // gives 100, and 5000 gives no more.
    struct Case {
        int off;
        int shown;
    } cases[] = {{0, 0}, {100, 0}, {101, 0}, {102, 1}, {150, 49}, {200, 99}, {201, 100}, {5000, 100}};
    for (const Case& c : cases) {
        // A fresh head drops the counter left by the previous row; it then needs its context
        // again.
        unit = CBaseDisplayHead();
        unit.SetContext(&ctx);
        EXPECT_EQ(ShownAfterOutage(c.off), c.shown) << c.off;
    }
}

TEST_F(HeadTest, SelfTestCountsWithoutAContext)
{
    CBaseDisplayHead bare;
    for (int i = 0; i < 250; ++i) {
        bare.UpdateSelfTest(false);
    }
    EXPECT_TRUE(bare.UpdateSelfTest(true));
    EXPECT_EQ(bare.GetSelfTestCounter(), 200); // 249 clamped
}

TEST_F(HeadTest, AreaPercentagesAndNoDataMark)
{
    EXPECT_EQ(unit.GetAreaWidth(), 400);
    EXPECT_EQ(unit.GetAreaHeight(), 400);
    EXPECT_EQ(unit.GetSelfTestPosition(), (DisplayPoint{240, 400}));
    EXPECT_EQ(unit.PercentToPixelX(12.5), 150);
    EXPECT_EQ(unit.PercentToPixelY(100), 600);

    unit.DrawNoDataMark();
    const auto s = Segments();
    ASSERT_EQ(s.size(), 1u);
    // The mark runs from bottom left to top right, 10 pixels inside the area.
    EXPECT_EQ(s[0].from, (DcPoint{110, 590}));
    EXPECT_EQ(s[0].to, (DcPoint{490, 210}));
    EXPECT_EQ(s[0].pen, PenDesc::Solid(1, kGreen));
}

TEST_F(HeadTest, GridAndAreaAids)
{
    unit.DrawGrid(100);
    EXPECT_EQ(Segments().size(), 10u); // five columns, five rows
    rec.Clear();
    // A step of zero or less could not advance across the area, so no line is drawn.
    unit.DrawGrid(-5);
    unit.DrawGrid(0);
    EXPECT_TRUE(rec.Records().empty());
    unit.FillAreaRed();
    const auto fills = rec.Of(DcOp::FillRect);
    ASSERT_EQ(fills.size(), 1u);
    EXPECT_EQ(fills[0]->rect, (DcRect{100, 200, 500, 600}));
    EXPECT_EQ(fills[0]->brush, BrushDesc::Solid(kRed));
}

TEST_F(HeadTest, SharedBlockAccessors)
{
    // The pointer is static, so it is cleared first to rule out a block left by another test.
    // Without a block the getters give 0.
    CBaseDisplayHead::SetGenericSim(nullptr);
    EXPECT_EQ(CBaseDisplayHead::GetFrameCounter(), 0);
    EXPECT_EQ(CBaseDisplayHead::GetSimFlag(), 0);

    auto block = GenericSimBuilder::NewBlock();
    GenericSimBuilder(*block)
        .Set<int>(kGsTickCounter, 123456)
        .Set<unsigned char>(kGsSecondSimFlag, 2)
        .Set<unsigned char>(kGsSimFlag, 1);
    CBaseDisplayHead::SetGenericSim(block.get());
    EXPECT_EQ(CBaseDisplayHead::GetFrameCounter(), 123456);
    EXPECT_EQ(CBaseDisplayHead::GetSimFlag(), 1);
    EXPECT_EQ(CBaseDisplayHead::GetSecondSimFlag(), 2);
    // The block is freed when this test ends, so the static pointer must not keep its address.
    CBaseDisplayHead::SetGenericSim(nullptr);
}

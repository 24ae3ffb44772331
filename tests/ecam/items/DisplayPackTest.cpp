/*
 * Checks the two forms of a pack item, each with its own update call, by recording what it draws.
 * SetUp places the item once; each test then passes four values, two for the dials and two for the
 * temperatures, and reads back colours, shapes or dial positions. After an update the dials can be
 * asked for the value they hold, which shows the limits directly.
 */
#include "ecam/items/DisplayPack.h"

#include "EcamItemTestSupport.h"

#include <string>

namespace {

class DisplayPackTest : public EcamItemTest {
protected:
    void SetUp() override
    {
        EcamItemTest::SetUp();
        pack.SetPosition(Place(10, 15, 20, 20));
        rec.Clear();
    }
    COLORREF TextColour(const std::string& text) const
    {
        for (const DcRecord* r : TextsOut()) {
            if (r->text == text) {
                return r->textColour;
            }
        }
        // ADD_FAILURE is used because a fatal gtest assertion cannot stand in a function that
        // returns a value; the odd colour then fails the caller's comparison too.
        ADD_FAILURE() << "no text " << text;
        return 0xDEAD;
    }
    DisplayPack pack;
};

struct TemperatureCase {
    bool a320;
    float upper;
    float lower;
    const char* upperText;
    const char* lowerText;
    COLORREF upperColour;
    COLORREF lowerColour;
};

TEST_F(DisplayPackTest, TemperatureColoursByForm)
{
    // 89.9 is shown as 89, cut and not rounded, and stays green; exactly 90 and 230 are already
    // amber in the A320 form.
    const TemperatureCase cases[] = {
        {true, 89.9f, 229.9f, "89", "229", kGreen, kGreen},
        {true, 90.0f, 230.0f, "90", "230", kAmber, kAmber},
        {true, 120.0f, 10.0f, "120", "10", kAmber, kGreen},
        {false, 90.0f, 230.0f, "90", "230", kGreen, kGreen},
        {false, 500.0f, 999.0f, "500", "999", kGreen, kGreen},
    };
    for (const TemperatureCase& c : cases) {
        SCOPED_TRACE(c.upper);
        rec.Clear();
        // The lower temperature comes before the upper one here. The two texts of a row differ, so
        // looking up a colour by its text is unambiguous.
        const PackValues v{0.5f, 100.0f, c.lower, c.upper};
        if (c.a320) {
            pack.UpdateA320(v);
        } else {
            pack.Update(v);
        }
        EXPECT_EQ(TextColour(c.upperText), c.upperColour);
        EXPECT_EQ(TextColour(c.lowerText), c.lowerColour);
    }
}

TEST_F(DisplayPackTest, LowerNeedleAmberAtOrBelowTenthInA320FormOnly)
{
    const struct {
        bool a320;
        float lower;
        bool amber;
    } cases[] = {{true, 0.1f, true}, {true, 0.0f, true}, {true, 0.2f, false}, {true, 150.0f, false},
                 {false, 0.0f, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lower);
        rec.Clear();
        const PackValues v{0.5f, c.lower, 20.0f, 20.0f};
        c.a320 ? pack.UpdateA320(v) : pack.Update(v);
        EXPECT_EQ(!SegmentsIn(kAmber).empty(), c.amber);
        // A needle at or below the clamp sits at the 70 position.
        if (c.lower < 70.0f) {
            EXPECT_FLOAT_EQ(pack.GetLowerDial().GetValue(), 70.0f);
        }
    }
}

TEST_F(DisplayPackTest, UpperNeedleClampsToItsLowestPosition)
{
    pack.Update({0.0f, 100.0f, 20.0f, 20.0f});
    EXPECT_FLOAT_EQ(pack.GetUpperDial().GetValue(), 0.3f);
    // Both dials are also limited at the top, 5.0 to 1.0 and 400 to 250.
    pack.Update({5.0f, 400.0f, 20.0f, 20.0f});
    EXPECT_FLOAT_EQ(pack.GetUpperDial().GetValue(), 1.0f);
    EXPECT_FLOAT_EQ(pack.GetLowerDial().GetValue(), 250.0f);
}

TEST_F(DisplayPackTest, FormsDrawTheirOwnFrameColourAndMasks)
{
    pack.Update({0.5f, 100.0f, 20.0f, 20.0f});
    EXPECT_EQ(rec.Of(DcOp::Polygon).size(), 4u);
    EXPECT_TRUE(SegmentsIn(kGrey).empty());
    rec.Clear();
    pack.UpdateA320({0.5f, 100.0f, 20.0f, 20.0f});
    EXPECT_TRUE(rec.Of(DcOp::Polygon).empty());
    EXPECT_EQ(SegmentsIn(kGrey).size(), 8u);
    // The grey edges run one pixel above masks 5 and 6.
    EXPECT_EQ(pack.GetA320Line(4).y1, pack.GetMask(5).top - 1);
    EXPECT_EQ(pack.GetA320Line(5).y1, pack.GetMask(6).top - 1);
}

} // namespace

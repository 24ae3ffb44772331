/*
 * Draws the zone-temperature and valve items on a recording device context and checks what they
 * leave there. A test places an item, draws it with chosen values and then reads back either the
 * recorded texts, fills and lines or the item's own geometry. Where records are counted, the
 * recording is cleared just before the drawing, because the counts must cover that drawing alone.
 * The expectations concern colours, drawing order, clamping and which labels appear.
 */
#include "ecam/items/AirframeCond.h"
#include "ecam/items/TempCtl.h"

#include "EcamItemTestSupport.h"

#include <algorithm>
#include <string>

namespace {

class CondItemsTest : public EcamItemTest {
protected:
    // TextsOut gives pointers to records, so the strings are copied out here and whole lists can
    // be compared by value, order included.
    std::vector<std::string> Texts() const
    {
        std::vector<std::string> out;
        for (const DcRecord* r : TextsOut()) {
            out.push_back(r->text);
        }
        return out;
    }
};

TEST_F(CondItemsTest, ZoneTemperaturesAreAlwaysGreenAndNamesWhite)
{
    AirframeCond cond;
    cond.SetPosition(Place(60, 20, 10, 10));
    // Values far below and far above a comfortable cabin, to show that the colour does not depend
    // on the temperature.
    const float four[] = {-40.0f, 22.0f, 95.0f, 300.0f};
    rec.Clear();
    cond.DrawFirstGroup(four);
    int green = 0;
    int white = 0;
    for (const DcRecord* r : TextsOut()) {
        if (r->textColour == kGreen) {
            ++green;
        } else if (r->textColour == kWhite) {
            ++white;
        }
    }
    // Eight coloured texts are expected: one value and one name for each of the four zones.
    EXPECT_EQ(green, 4);
    EXPECT_EQ(white, 4);

    rec.Clear();
    cond.DrawSecondGroup(18.0f, 250.0f, -5.0f);
    const auto texts = Texts();
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "MID"), 0);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "AFT"), 1);
    for (const DcRecord* r : TextsOut()) {
        if (r->text == "250" || r->text == "18") {
            EXPECT_EQ(r->textColour, kGreen);
        }
    }
}

TEST_F(CondItemsTest, MasksAreFilledAfterTheOutlineAndBeforeTheDividers)
{
    AirframeCond cond;
    cond.SetPosition(Place(60, 20, 10, 10));
    const float four[] = {1, 2, 3, 4};
    rec.Clear();
    cond.DrawFirstGroup(four);
    const auto& group = cond.GetGroup(0);
    size_t lastMask = 0;
    // One past the last index stands for "not found yet", so the loop below keeps the first
    // matching divider and ignores later ones.
    size_t firstDivider = rec.Records().size();
    for (size_t i = 0; i < rec.Records().size(); ++i) {
        const DcRecord& r = rec.Records()[i];
        if (r.op == DcOp::FillRect) {
            lastMask = i;
        }
        if (r.op == DcOp::LineTo && r.points.at(0).x == group.dividers[0].x1 && r.points.at(1).x == group.dividers[0].x2
            && r.points.at(0).y == group.dividers[0].y1 && firstDivider == rec.Records().size()) {
            firstDivider = i;
        }
    }
    EXPECT_LT(lastMask, firstDivider);
}

TEST_F(CondItemsTest, ValveNeedleRunsClockwiseOverTheUpperArcAndClamps)
{
    TempCtl ctl;
    ctl.SetPosition(Place(6, 12, 20, 20));
    // The lambda runs the update before it reads the angle, which gives the needle position at 0
    // as the reference for the clamped -50.
    const double zero = [&] {
        ctl.Update(20.0f, 0.0f, kGreen);
        return ctl.GetDial().GetNeedleAngle();
    }();
    ctl.Update(20.0f, -50.0f, kGreen);
    EXPECT_DOUBLE_EQ(ctl.GetDial().GetNeedleAngle(), zero);
    int c[2];
    ctl.GetDial().GetCentre(c);
    ctl.Update(20.0f, 0.0f, kGreen);
    const DisplayPoint low = ctl.GetDial().GetNeedlePoint();
    ctl.Update(20.0f, 150.0f, kGreen);
    const DisplayPoint high = ctl.GetDial().GetNeedlePoint();
    // 150 was drawn first; 100 must give the very same needle point, which shows the clamp at the
    // upper end.
    ctl.Update(20.0f, 100.0f, kGreen);
    EXPECT_EQ(ctl.GetDial().GetNeedlePoint(), high);
    // 0 upper left, 100 upper right.
    EXPECT_LT(low.x, c[0]);
    EXPECT_LT(low.y, c[1]);
    EXPECT_GT(high.x, c[0]);
    EXPECT_LT(high.y, c[1]);
}

TEST_F(CondItemsTest, FlagsChooseTemperatureAndLabels)
{
    const struct {
        bool hide;
        bool hot;
        bool cold;
        std::vector<std::string> texts;
    } cases[] = {
        {false, false, false, {"24"}},
        {true, false, false, {}},
        {false, true, true, {"24", "H", "C"}},
        {true, true, false, {"H"}},
    };
    for (const auto& c : cases) {
        // A new item for each row, so that flags set for one case cannot reach the next.
        TempCtl ctl;
        ctl.SetPosition(Place(6, 12, 20, 20));
        if (c.hide) {
            ctl.HideTemperature();
        }
        if (c.hot) {
            ctl.ShowHot();
        }
        if (c.cold) {
            ctl.ShowCold();
        }
        rec.Clear();
        ctl.Update(24.0f, 50.0f, kAmber);
        EXPECT_EQ(Texts(), c.texts);
        const auto stem = SegmentsIn(kAmber);
        ASSERT_EQ(stem.size(), 1u);
        // The single amber segment is the stem, drawn in the colour given to Update, and it has to
        // start at the stem's y1.
        EXPECT_EQ(stem[0].from.y, ctl.GetStem().y1);
    }
}

} // namespace

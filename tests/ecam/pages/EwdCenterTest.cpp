/*
 * Checks what EwdCenter draws for each engine type by replaying Update into a recording context
 * and reading the records back. The fixture places one display and empties the recording, and each
 * test then calls Update with an engine type and a pounds flag. Labels are told from units by
 * colour, white against cyan. The recording grows until it is cleared, so a test that draws more
 * than once clears it between draws.
 */
#include "ecam/pages/EwdCenter.h"

#include "support/DrawingTestSupport.h"

#include <string>
#include <vector>

namespace {

// Over an 800-pixel display at scale 1: label points at (400, 80), (400, 240) ...
class EwdCenterTest : public DrawingTest {
protected:
    void SetUp() override
    {
        DrawingTest::SetUp();
        centre.SetPosition(Place(100, 100, 0, 0));
        rec.Clear();
    }
    std::vector<std::string> WhiteTexts() const
    {
        std::vector<std::string> out;
        // Records come back in drawing order, so comparing the result with a list checks the order
        // of the labels as well as their wording.
        for (const DcRecord* t : rec.Of(DcOp::TextOut)) {
            if (t->textColour == kWhite) {
                out.push_back(t->text);
            }
        }
        return out;
    }

    EwdCenter centre;
};

TEST_F(EwdCenterTest, LabelsByEngineType)
{
    using Texts = std::vector<std::string>;
    const Texts epr = {"EPR", "EGT", "N1", "N2"};
    // Label points (centre x, top y); FF where the type has it. 58 % of 800 truncates to 463;
    // an N1 engine's N2 stands above FF by FF's unit offset and the unit font's 25-pixel cell.
    struct Case {
        // For type 1, FF stands at 384, its unit is 30 pixels lower and the unit cell is 25 high,
        // so N2 goes to 384 - 30 - 25 = 329. The EPR types leave ff empty because no FF label is
        // drawn to compare with it.
        int type;
        Texts labels;
        DcPoint n1;
        DcPoint n2;
        DcPoint ff;
    };
    const Case cases[] = {{0, epr, {400, 384}, {400, 463}, {}},
                          {2, epr, {400, 384}, {400, 463}, {}},
                          {3, epr, {400, 384}, {400, 463}, {}},
                          {4, epr, {400, 384}, {400, 463}, {}},
                          {1, {"EGT", "N1", "N2", "FF"}, {400, 80}, {400, 329}, {400, 384}},
                          {5, {"EGT", "N1", "N2", "FF"}, {400, 80}, {400, 368}, {400, 448}},
                          {6, {}, {}, {}, {}},
                          {7, {}, {}, {}, {}},
                          {-1, {}, {}, {}, {}}};
    for (const Case& c : cases) {
        rec.Clear();
        centre.Update(c.type, false);
        EXPECT_EQ(WhiteTexts(), c.labels) << c.type;
        for (const DcRecord* t : rec.Of(DcOp::TextOut)) {
            // Other texts, such as EGT, EPR and the units, give null here, and their positions are
            // not compared.
            const DcPoint* expected = t->text == "N1" ? &c.n1 : t->text == "N2" ? &c.n2 : t->text == "FF" ? &c.ff : nullptr;
            if (expected) {
                // The recorded point is the top-left of the text, so half the measured width is
                // added to get back to the centre x of the label point.
                EXPECT_EQ(t->points.at(0).x + t->extent.cx / 2, expected->x) << c.type << " " << t->text;
                EXPECT_EQ(t->points.at(0).y, expected->y) << c.type << " " << t->text;
            }
        }
    }
}

TEST_F(EwdCenterTest, UnitsInCyanBelowTheirLabelsAndTheFuelUnitFollowsThePoundsFlag)
{
    centre.Update(1, false);
    ASSERT_EQ(TextsOf("KG/HR").size(), 1u);
    const DcRecord* unit = TextsOf("KG/HR")[0];
    EXPECT_EQ(unit->textColour, kCyan);
    EXPECT_EQ(unit->points.at(0).y, 384 + 30);
    EXPECT_TRUE(TextsOf("LBS/HR").empty());
    // The EGT unit is the degree-Celsius marker: a circle and "C".
    EXPECT_EQ(TextsOf("C").size(), 1u);
    // One percent sign belongs to N1 and one to N2.
    EXPECT_EQ(TextsOf("%").size(), 2u);

    rec.Clear();
    centre.Update(1, true);
    EXPECT_EQ(TextsOf("LBS/HR").size(), 1u);
    EXPECT_TRUE(TextsOf("KG/HR").empty());
}

TEST_F(EwdCenterTest, LeaderLinesBesideN2AndFf)
{
    centre.Update(1, false);
    // 35 to 85 pixels out, 30 to 40 down from each label point.
    for (const EwdCenter::Point at : {EwdCenter::kN2High, EwdCenter::kFfMiddle}) {
        // A label point of (400, 384) gives a left line from (365, 414) to (315, 424) and its
        // mirror image on the right.
        const DcPoint p = centre.GetPoint(at);
        EXPECT_TRUE(HasSegment({p.x - 35, p.y + 30}, {p.x - 85, p.y + 40}, kWhite)) << at;
        EXPECT_TRUE(HasSegment({p.x + 35, p.y + 30}, {p.x + 85, p.y + 40}, kWhite)) << at;
    }
    EXPECT_EQ(Segments().size(), 4u);

    rec.Clear();
    centre.Update(0, false);
    EXPECT_EQ(Segments().size(), 2u) << "only N2 has them on EPR engines";
}

TEST_F(EwdCenterTest, FlagIsKeptButDrawsTheSame)
{
    EwdCenter flagged;
    EXPECT_FALSE(flagged.GetFlag());
    flagged.SetFlag().SetPosition(Place(100, 100, 0, 0));
    EXPECT_TRUE(flagged.GetFlag());
    flagged.Update(2, false);
    // Copied before the clear, because both displays draw into the same recording.
    const auto flaggedTexts = WhiteTexts();
    rec.Clear();
    centre.Update(2, false);
    EXPECT_EQ(WhiteTexts(), flaggedTexts);
}

} // namespace

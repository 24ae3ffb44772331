// The PLAN page's aircraft symbol: its three yellow lines at a point, turned
// by the heading, sized by the placement.
#include "nd/AcSymbol.h"

#include "support/ItemTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class AcSymbolTest : public ItemTest {};

struct SymbolCase {
    double heading;
    DcPoint nose, tail, rightWing, leftWing, tailRight, tailLeft;
};

TEST_F(AcSymbolTest, FuselageWingsAndTailTurnWithTheHeading)
{
    AcSymbol symbol;
    // 3 % of the 800-unit square: 24 pixels, so the fuselage and wings reach 36.
    symbol.SetPosition(Place(3, 3, 0, 0));
    ASSERT_EQ(symbol.GetLength(), 24);
    ASSERT_EQ(symbol.GetHalfLength(), 12);
    ASSERT_EQ(symbol.GetPenWidth(), 6);
    const std::vector<SymbolCase> cases = {
        // Nose up, tail bar below the point.
        {0.0, {200, 164}, {200, 236}, {236, 200}, {164, 200}, {210, 221}, {190, 221}},
        // Nose to the right, tail bar left of the point.
        {90.0, {236, 200}, {164, 200}, {200, 236}, {200, 164}, {179, 210}, {179, 190}},
        {180.0, {200, 236}, {200, 164}, {164, 200}, {236, 200}, {190, 179}, {210, 179}},
        // Nose to the upper left.
        {-45.0, {175, 175}, {225, 225}, {225, 175}, {175, 225}, {222, 208}, {208, 222}},
    };
    for (const SymbolCase& c : cases) {
        rec.Clear();
        symbol.Draw(200, 200, c.heading);
        const auto lines = Segments();
        ASSERT_EQ(lines.size(), 3u) << c.heading;
        EXPECT_TRUE(HasSegment(c.nose, c.tail, kYellow)) << c.heading;
        EXPECT_TRUE(HasSegment(c.rightWing, c.leftWing, kYellow)) << c.heading;
        EXPECT_TRUE(HasSegment(c.tailRight, c.tailLeft, kYellow)) << c.heading;
        // The nose end comes first, so the symbol is not drawn back to front.
        EXPECT_EQ(lines[0].from, c.nose) << c.heading;
    }
}

TEST_F(AcSymbolTest, SizeFollowsThePlacement)
{
    AcSymbol symbol;
    // Half scale: 12 pixels, fuselage 18 either side, pen 3.
    symbol.SetPosition(Place(3, 3, 0, 0, 0.5));
    EXPECT_EQ(symbol.GetPenWidth(), 3);
    rec.Clear();
    symbol.Draw(50, 60, 0.0);
    EXPECT_TRUE(HasSegment({50, 42}, {50, 78}, kYellow));
    // Under 4 pixels the pen width is 0 and the lines are still handed over.
    symbol.SetPosition(Place(0.4, 0.4, 0, 0));
    EXPECT_EQ(symbol.GetLength(), 3);
    EXPECT_EQ(symbol.GetPenWidth(), 0);
    rec.Clear();
    symbol.Draw(50, 60, 0.0);
    EXPECT_EQ(Segments().size(), 3u);
}

TEST_F(AcSymbolTest, NothingWithoutAContext)
{
    AcSymbol symbol;
    symbol.Draw(10, 10, 0.0);
    EXPECT_TRUE(rec.Records().empty());
}

} // namespace

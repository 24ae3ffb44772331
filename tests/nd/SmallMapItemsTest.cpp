// The TRU box and the intercept symbol.
#include "nd/DisplayTru.h"
#include "nd/InterceptSymbol.h"

#include "support/ItemTestSupport.h"

#include <gtest/gtest.h>

namespace {

// Adds nothing to ItemTest. It only gives these tests a suite name of their own, while rec, Place,
// TextsOf and the segment helpers come from the shared support.
class SmallMapItemsTest : public ItemTest {};

TEST_F(SmallMapItemsTest, TruBoxIsCyanTextInABox)
{
    DisplayTru tru;
    tru.SetPosition(Place(7, 4, 35, 78));
    rec.Clear();
    tru.Draw();
    const auto texts = TextsOf("TRU");
    // ASSERT, not EXPECT, because texts[0] is read next and would be out of range on an empty
    // result.
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0]->textColour, kCyan);
    EXPECT_EQ(texts[0]->points[0], (DcPoint{tru.GetBoundingRect().left + 1, tru.GetBoundingRect().top + 1}));
    // Blue line colour: the context draws it with its cyan pen.
    EXPECT_EQ(SegmentsIn(kCyan).size(), 4u);
    // The item's outline operation is the box.
    rec.Clear();
    // The outline is asked for through the base type, and since rec was just cleared, the one TRU
    // text found must come from this call.
    CBaseDisplayItem& base = tru;
    base.DrawOutline();
    EXPECT_EQ(TextsOf("TRU").size(), 1u);
}

TEST_F(SmallMapItemsTest, InterceptSymbolInA30By20Box)
{
    InterceptSymbol symbol;
    // 30 x 20 pixels at scale 1.0.
    symbol.SetPosition(Place(3.75, 2.5, 0, 0));
    rec.Clear();
    symbol.Draw(100, 50, kWhite);
    EXPECT_EQ(symbol.GetBoundingRect(), (DcRect{70, 60, 100, 80}));
    // Five joined strokes run at mid height, y 70, from the left edge to the right; the last two
    // go back from (100, 70). The comparison is by index, so order and direction count too.
    const std::vector<std::pair<DcPoint, DcPoint>> lines = {
        {{70, 70}, {80, 70}}, {{80, 70}, {80, 60}}, {{80, 60}, {90, 80}}, {{90, 80}, {90, 70}},
        {{90, 70}, {100, 70}}, {{100, 70}, {97, 65}}, {{100, 70}, {97, 75}},
    };
    const auto drawn = Segments();
    ASSERT_EQ(drawn.size(), lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(drawn[i].from, lines[i].first) << i;
        EXPECT_EQ(drawn[i].to, lines[i].second) << i;
        EXPECT_EQ(drawn[i].pen.colour, kWhite);
        EXPECT_EQ(drawn[i].pen.width, symbol.GetThinPenWidth());
    }
}

} // namespace

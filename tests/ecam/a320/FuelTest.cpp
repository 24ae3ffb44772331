/*
 * Checks what the fuel page draws for given shared memory contents, in both its A320 and A321
 * layouts. The page tests write fields through Sd(), call Draw(), then search the recorded drawing
 * calls for texts, colours and line segments. Shared memory keeps its contents between the draws
 * of one test, so later steps build on earlier writes and undo those that would disturb them. The
 * geometry test at the end needs no page: it places the transfer valve and the wing outline itself
 * and reads their coordinates and pens.
 */
#include "support/SdPageFixture.h"

#include "ecam/a320/A320FuelXfr.h"
#include "ecam/a320/A320WingOutline.h"
#include "ecam/a320/Fuel.h"
#include "shm/GenericSimLayout.h"
#include "shm/SdA320FuelFields.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using U = SdA320FuelFields;

class A320FuelTest : public SdPageTestOf<Fuel> {
protected:
    // Takes effect at the next Draw(), so tests call it before drawing and not between a draw and
    // its checks.
    void Layout(bool a321) { Sd()[U::kA321Layout] = a321; }
    // Takes the line's own end points, so the checks follow the page's geometry instead of
    // repeating coordinates. GetEnds fills the array as x1, y1, x2, y2. The line has to come from
    // the page of the layout being drawn.
    bool LineDrawn(const SystemLine& line, COLORREF colour) const
    {
        int e[4];
        line.GetEnds(e);
        return HasSegment({e[0], e[1]}, {e[2], e[3]}, colour);
    }
    // One copy in the wanted colour is enough; further copies in other colours do not make this
    // false.
    bool Drawn(const char* text, COLORREF colour) const
    {
        const auto texts = TextsOf(text);
        return std::any_of(texts.begin(), texts.end(), [&](const DcRecord* t) { return t->textColour == colour; });
    }
};

TEST_F(A320FuelTest, ByteOneSwitchesTheLayoutAtTheNextDraw)
{
    Draw();
    // An ASSERT, because the next statement indexes the result and must not run on an empty one.
    ASSERT_EQ(TextsOf("FUEL").size(), 1u);
    const int a320TitleX = TextsOf("FUEL")[0]->points[0].x;
    EXPECT_EQ(TextsOf("LEFT").size(), 1u);
    EXPECT_TRUE(TextsOf("F.FLOW").empty());
    Layout(true);
    Draw();
    ASSERT_EQ(TextsOf("FUEL").size(), 1u);
    // The title stands further left in the A321 layout. The texts LEFT and F.FLOW tell the layouts
    // apart too: the first belongs to the A320 form, the second to the A321 form. Finding LEFT
    // gone also relies on a draw not keeping the previous draw's records.
    EXPECT_LT(TextsOf("FUEL")[0]->points[0].x, a320TitleX);
    EXPECT_TRUE(TextsOf("LEFT").empty());
    EXPECT_EQ(TextsOf("F.FLOW").size(), 1u);
}

TEST_F(A320FuelTest, PumpStubsAndCrossfeedStubsByLayout)
{
    const A320FuelPage& a320 = page.GetA320Page();
    // Pump statuses are consecutive 4-byte ints, so index 1 lies at kPump + 4. Status 1 gives a
    // green stub and status 2 does not.
    WriteAt<int>(Sd(), U::kPump + 4 * 1, 1);
    WriteAt<int>(Sd(), U::kPump + 4 * 2, 2);
    Draw();
    EXPECT_TRUE(LineDrawn(a320.GetLine(A320FuelPage::kStub1), kGreen));
    EXPECT_FALSE(LineDrawn(a320.GetLine(A320FuelPage::kStub2), kGreen));

    // Status 3 shows the left stub in green on both layouts and 4 on neither. 0 and 1 separate
    // them: the A321 page draws the stub, the A320 page does not.
    const struct {
        int status;
        bool a320Stubs;
        bool a321Stubs;
    } cases[] = {{3, true, true}, {4, false, false}, {0, false, true}, {1, false, true}};
    for (const auto& c : cases) {
        WriteAt<int>(Sd(), U::kCrossfeedValve, c.status);
        Layout(false);
        Draw();
        EXPECT_EQ(LineDrawn(a320.GetLine(A320FuelPage::kLeftCrossfeedStub), kGreen), c.a320Stubs) << c.status;
        Layout(true);
        Draw();
        EXPECT_EQ(LineDrawn(page.GetA321Page().GetLine(A320FuelPage::kLeftCrossfeedStub), kGreen), c.a321Stubs)
            << c.status;
    }
}

TEST_F(A320FuelTest, TemperatureStatusesAndTheAlternativeAnchor)
{
    const A320FuelPage& a320 = page.GetA320Page();
    // Read before the loop, as the reference for the normal position that the moved value is
    // compared with.
    const DisplayPoint anchor = a320.GetTemperature(0).GetValueAnchor();
    // Status 3 is the one case tried with the option both off and on: the value stays green and
    // moves only when the option is set. Statuses 1 and 9 draw no value at all.
    const struct {
        int status;
        bool option;
        COLORREF colour; // 0: not drawn
        bool moved;
    } cases[] = {{0, false, kGreen, false}, {1, false, 0, false},     {2, false, kAmber, false},
                 {6, false, kAmber, false}, {3, false, kGreen, false}, {3, true, kGreen, true},
                 {9, false, 0, false}};
    for (const auto& c : cases) {
        WriteAt<float>(Sd(), U::kTankTemperature, 23.0f);
        WriteAt<int>(Sd(), U::kTankTemperature + 4, c.status);
        // This flag lies in the general block, outside the page's own area. It is written on each
        // pass, so the true of the sixth case does not leak into the seventh.
        shm.Block()->raw[kGsSecondSimFlag] = c.option;
        Draw();
        const auto texts = TextsOf("23");
        if (c.colour == 0) {
            EXPECT_TRUE(texts.empty()) << c.status;
            // With no text drawn there is no element to index below.
            continue;
        }
        ASSERT_EQ(texts.size(), 1u) << c.status;
        EXPECT_EQ(texts[0]->textColour, c.colour) << c.status;
        EXPECT_EQ(texts[0]->points[0].y != anchor.y, c.moved) << c.status;
    }
}

TEST_F(A320FuelTest, QuantitiesFobAndFlowStatuses)
{
    // A quantity is green whatever its status, boxed amber for a caution
    // only; a failed one shows amber crosses, on both layouts.
    const struct {
        int status;
        bool digits;
        bool box;
    } quantities[] = {{0, true, false}, {1, false, false}, {2, true, false}, {4, true, true},
                      {5, true, false}, {6, true, false}};
    WriteAt<float>(Sd(), U::kTankQuantity, 4100.0f);
    for (bool a321 : {false, true}) {
        Layout(a321);
        // The page's other amber lines (APU and engine lines here) stay as they are.
        WriteAt<int>(Sd(), U::kTankQuantity + 4, 0);
        Draw();
        // Counted afresh for each layout with the quantity at status 0, which has no box. A box
        // then shows as more amber segments than this. The crosses are the text XX and not lines,
        // so status 1 leaves the count unchanged.
        const std::size_t otherAmber = SegmentsIn(kAmber).size();
        for (const auto& q : quantities) {
            WriteAt<int>(Sd(), U::kTankQuantity + 4, q.status);
            Draw();
            EXPECT_EQ(TextsOf("4100").size(), q.digits ? 1u : 0u) << a321 << " status " << q.status;
            if (q.digits) {
                EXPECT_EQ(TextsOf("4100")[0]->textColour, kGreen) << a321 << " status " << q.status;
            }
            EXPECT_EQ(TextsOf("XX").size(), q.digits ? 0u : 1u) << a321 << " status " << q.status;
            EXPECT_EQ(SegmentsIn(kAmber).size() > otherAmber, q.box) << a321 << " status " << q.status;
        }
    }
    // The loop ends on status 6; going back to 0 leaves the FOB as the one failed value in the
    // checks below.
    WriteAt<int>(Sd(), U::kTankQuantity + 4, 0);

    // A failed FOB: amber crosses in place of its digits, its label kept.
    Layout(false);
    WriteAt<float>(Sd(), U::kFuelOnBoard, 18500.0f);
    WriteAt<int>(Sd(), U::kFuelOnBoard + 4, 1);
    Draw();
    EXPECT_EQ(TextsOf("FOB").size(), 1u);
    EXPECT_TRUE(TextsOf("18500").empty());
    EXPECT_EQ(ColourOf("XX"), kAmber);
    Layout(true);
    Draw();
    // The A321 label carries its padding and colon in the same string, so searching for plain FOB
    // would not match it.
    EXPECT_EQ(TextsOf("FOB   :").size(), 1u);
    EXPECT_TRUE(TextsOf("18500").empty());
    EXPECT_EQ(ColourOf("XX"), kAmber);

    // The A321 layout is still selected from the FOB check, and the flow block is drawn in that
    // layout.
    WriteAt<float>(Sd(), U::kFuelFlow, 95.0f);
    Draw();
    EXPECT_TRUE(Drawn("95", kGreen));
    // Status 2 removes the number but leaves the heading and the unit, which then follows the unit
    // byte: LB/MIN at 0, KG/MIN at 1.
    WriteAt<int>(Sd(), U::kFuelFlow + 4, 2);
    Draw();
    EXPECT_TRUE(TextsOf("95").empty());
    EXPECT_EQ(TextsOf("F.FLOW").size(), 1u);
    EXPECT_EQ(TextsOf("LB/MIN").size(), 1u);
    Sd()[U::kUnitKg] = 1;
    Draw();
    EXPECT_EQ(TextsOf("KG/MIN").size(), 1u);
}

TEST_F(A320FuelTest, TransferValvesAndApuLine)
{
    const A320FuelPage& a320 = page.GetA320Page();
    // The valve status stays at 0 for both draws, so the change of the APU line from green to
    // amber comes from the pump status alone.
    WriteAt<int>(Sd(), U::kApuValve, 0);
    WriteAt<int>(Sd(), U::kSeventhPump, 1);
    Draw();
    EXPECT_TRUE(LineDrawn(a320.GetLine(A320FuelPage::kApuLine), kGreen));
    WriteAt<int>(Sd(), U::kSeventhPump, 2);
    Draw();
    EXPECT_TRUE(LineDrawn(a320.GetLine(A320FuelPage::kApuLine), kAmber));
    // Engine lines follow their normal bytes.
    Sd()[U::kEngine1LineNormal] = 1;
    Draw();
    EXPECT_TRUE(LineDrawn(a320.GetLine(A320FuelPage::kEngine1Line), kGreen));
    EXPECT_TRUE(LineDrawn(a320.GetLine(A320FuelPage::kEngine2Line), kAmber));
}

using A320FuelItemsTest = DrawingTest;

TEST_F(A320FuelItemsTest, TransferValveAndOutlineGeometry)
{
    A320FuelXfr valve;
    valve.SetLength(6);
    valve.SetPosition(Place(2, 2, 10, 10));
    // Length 6 gives stubs of 96 pixels, 16 for each unit of length. The subtractions also fix the
    // directions: side stub 0 runs to the right, side stub 1 to the left and the third one
    // downwards.
    EXPECT_EQ(valve.GetSideStub(0).x2 - valve.GetSideStub(0).x1, 96);
    EXPECT_EQ(valve.GetSideStub(1).x1 - valve.GetSideStub(1).x2, 96);
    EXPECT_EQ(valve.GetDownStub().y2 - valve.GetDownStub().y1, 96);
    // Out of range directions are limited to 0..1: 5 becomes 1 and -3 becomes 0. SetDirection
    // returns the valve, which allows the chained call.
    EXPECT_EQ(valve.SetDirection(5).GetDirection(), 1);
    EXPECT_EQ(valve.SetDirection(-3).GetDirection(), 0);

    // The outlines ask for the thick pen of their scale (the context's pen
    // cache draws the widest as 5).
    const struct {
        // The requested width is not proportional to the scale: 0.6 asks for 5, not 6. It is
        // checked apart from the drawn width because the two differ, as with 5 asked and 3 drawn.
        double scale;
        int pen;
        int drawn;
    } pens[] = {{1.0, 10, 5}, {0.6, 5, 3}, {0.4, 3, 3}};
    for (const auto& p : pens) {
        A320WingOutline outline;
        outline.SetPosition(Place(100, 100, 0, 0, p.scale));
        rec.Clear();
        outline.DrawOutline();
        const auto lines = rec.Of(DcOp::LineTo);
        ASSERT_EQ(lines.size(), 10u);
        EXPECT_EQ(outline.GetThickPenWidth(), p.pen) << p.scale;
        EXPECT_EQ(lines[0]->pen.width, p.drawn) << p.scale;
    }
}

} // namespace

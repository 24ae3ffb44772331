/*
 * Checks what a value box with up to four rows, a generator, a battery and a red centre cross
 * draw. A test places and sets up an item, calls a draw method, then looks up the recorded texts
 * and pen strokes by content and colour. The recorder `rec` accumulates, so it is cleared between
 * draws; a leftover text could otherwise satisfy or spoil a later lookup.
 */
#include "ecam/items/Generator.h"
#include "ecam/items/SdBattery.h"
#include "ecam/items/SystemBox.h"

#include "EcamItemTestSupport.h"

#include <climits>
#include <cmath>

namespace {

class SystemBoxTest : public EcamItemTest {
protected:
    void SetUp() override
    {
        EcamItemTest::SetUp();
        // Place takes width, height, left and top in percent, at 8 pixels per percent: 20 gives
        // 160 wide and 10 gives 80 high.
        box.SetPosition(Place(20, 10, 10, 10)); // box (80, 80)-(240, 160)
        rec.Clear();
    }
    SystemBoxSetup Setup(const char* title, int kind)
    {
        SystemBoxSetup s;
        s.fontCode = kFontSmall;
        s.valueColumn = 25;
        s.unitColumn = 75;
        s.title = title;
        // kind is the index of the last row, not a count: 1 gives two rows and 3 gives four.
        s.kind = kind;
        s.unitColour = kCyan;
        s.units[0] = "V";
        s.units[1] = "A";
        s.units[2] = "HZ";
        s.units[3] = "%";
        return s;
    }
    SystemBox box;
};

// The height of 80 is split by integer division into one slot per row, plus one for a non-empty
// title. "TR 1" with kind 1 needs three slots, 80 / 3 = 26, so its rows are at 80 + 26 + 2 = 108
// and 134. Without a title, null or empty, the first row uses the top slot, 3 pixels down.
TEST_F(SystemBoxTest, RowsShareTheHeightWithOrWithoutTitle)
{
    const struct {
        const char* title;
        int kind;
        int rowY[4];
    } cases[] = {
        {"TR 1", 1, {80 + 26 + 2, 80 + 26 * 2 + 2}},        // three slots of 26
        {"", 1, {80 + 1 + 2, 80 + 40 + 1 + 2}},             // two slots of 40
        {nullptr, 3, {83, 103, 123, 143}},                  // four slots of 20
        {"GEN", 3, {80 + 16 + 2, 114, 130, 146}},           // five slots of 16
        {"GEN", 9, {80 + 16 + 2, 114, 130, 146}},           // clamped to four rows
        {"GEN", -5, {80 + 40 + 2}},                         // clamped to one row
    };
    for (const auto& c : cases) {
        SystemBox b;
        b.SetPosition(Place(20, 10, 10, 10));
        b.Setup(Setup(c.title, c.kind));
        // Mirrors the clamp expected of Setup, 9 to 3 and -5 to 0. It also bounds the loop, so the
        // zeros that pad shorter rowY lists are not compared.
        const int kind = c.kind < 0 ? 0 : (c.kind > 3 ? 3 : c.kind);
        EXPECT_EQ(b.GetBoxKind(), kind);
        for (int i = 0; i <= kind; ++i) {
            EXPECT_EQ(b.GetValueAnchor(i).y, c.rowY[i]) << i;
            EXPECT_EQ(b.GetUnitAnchor(i).y, c.rowY[i]) << i;
            EXPECT_EQ(b.GetValueAnchor(i).x, 80 + 40);
            EXPECT_EQ(b.GetUnitAnchor(i).x, 80 + 120);
        }
        int title[2];
        b.GetTitlePoint(title);
        EXPECT_EQ(title[0], 160);
        EXPECT_EQ(title[1], 80 + 2 * b.GetThinPenWidth());
    }
}

// The shift takes effect when Setup works out the anchors, so the first check still sees 120.
// After the second Setup, mode 0 gives 113 and mode 1 gives 127, while 2 and -1 leave the columns
// alone. The title stays centred at 160.
TEST_F(SystemBoxTest, ColumnOffsetMovesValueAndUnitOnlyFromTheNextSetup)
{
    const std::pair<int, int> modes[] = {{0, -7}, {1, 7}, {2, 0}, {-1, 0}};
    for (const auto& [mode, shift] : modes) {
        SystemBox b;
        b.SetPosition(Place(20, 10, 10, 10));
        b.Setup(Setup("T", 0));
        b.SetColumnOffset(mode, 7);
        EXPECT_EQ(b.GetValueAnchor(0).x, 120);
        b.Setup(Setup("T", 0));
        EXPECT_EQ(b.GetValueAnchor(0).x, 120 + shift) << mode;
        EXPECT_EQ(b.GetUnitAnchor(0).x, 200 + shift) << mode;
        int title[2];
        b.GetTitlePoint(title);
        EXPECT_EQ(title[0], 160);
    }
}

// Numbers are cut towards zero, not rounded: 229.7 prints 229 and -3.9 prints -3, while NaN prints
// 0. Units keep the colour given at setup; title and frame take the first argument of DrawValues.
TEST_F(SystemBoxTest, ValuesAreTruncatedAndColouredPerRow)
{
    box.Setup(Setup("GEN", 2));
    rec.Clear();
    SystemBoxValues v;
    v.rows[0] = {229.7, kGreen};
    v.rows[1] = {-3.9, kAmber};
    v.rows[2] = {NAN, kRed};
    v.rows[3] = {77, kRed}; // not read: kind 2
    box.DrawValues(kWhite, &v);
    ASSERT_EQ(TextsOf("229").size(), 1u);
    EXPECT_EQ(TextsOf("229")[0]->textColour, kGreen);
    EXPECT_EQ(TextsOf("-3").size(), 1u);
    EXPECT_EQ(TextsOf("0")[0]->textColour, kRed);
    EXPECT_TRUE(TextsOf("77").empty());
    EXPECT_EQ(TextsOf("GEN")[0]->textColour, kWhite);
    EXPECT_EQ(TextsOf("HZ")[0]->textColour, kCyan);
    for (const auto& s : Segments()) {
        EXPECT_EQ(s.pen.colour, kWhite);
    }
}

// With a position but no Setup, DrawValues still outlines the box, whereas DrawMessage draws
// nothing, not even the frame.
TEST_F(SystemBoxTest, NeverSetUpBoxDrawsFrameForValuesAndNothingForMessage)
{
    SystemBoxValues v;
    box.DrawValues(kAmber, &v);
    EXPECT_TRUE(TextsOut().empty());
    EXPECT_FALSE(SegmentsIn(kAmber).empty());
    rec.Clear();
    box.DrawMessage("OFF", kAmber);
    EXPECT_TRUE(TextsOut().empty());
    EXPECT_TRUE(Segments().empty());
}

// Valid rows are 0 to 3, so 4 and -1 probe just past both ends. Drawing a row also draws its unit,
// hence both the 9 and the % from one call.
TEST_F(SystemBoxTest, RowDrawIgnoresRowsOutsideTheFour)
{
    box.Setup(Setup("T", 3));
    rec.Clear();
    box.DrawRow(4, kBlack, "9", kGreen);
    box.DrawRow(-1, kBlack, "9", kGreen);
    EXPECT_TRUE(TextsOut().empty());
    box.DrawRow(3, kBlack, "9", kGreen);
    EXPECT_EQ(TextsOf("9").size(), 1u);
    EXPECT_EQ(TextsOf("%").size(), 1u);
}

// DrawOffNumbered turns a zero-based index into a digit, 0 into 1 and 1 into 2, and leaves the
// digit out for 2 and -1. The flag decides the digit's colour, while OFF stays white and the title
// amber.
TEST_F(SystemBoxTest, GeneratorOffStates)
{
    Generator gen;
    gen.SetPosition(Place(20, 10, 10, 10));
    gen.Setup("GEN");
    rec.Clear();
    gen.DrawOff();
    EXPECT_EQ(TextsOf("GEN")[0]->textColour, kWhite);
    EXPECT_EQ(TextsOf("OFF")[0]->textColour, kAmber);
    EXPECT_FALSE(SegmentsIn(kAmber).empty());

    const struct {
        bool ok;
        int index;
        const char* digit;
        COLORREF colour;
    } cases[] = {{true, 0, "1", kWhite}, {false, 1, "2", kAmber}, {true, 2, nullptr, 0}, {true, -1, nullptr, 0}};
    for (const auto& c : cases) {
        rec.Clear();
        gen.DrawOffNumbered(c.ok, c.index);
        EXPECT_EQ(TextsOf("OFF")[0]->textColour, kWhite);
        EXPECT_EQ(TextsOf("GEN").back()->textColour, kAmber);
        EXPECT_FALSE(SegmentsIn(kWhite).empty());
        if (c.digit) {
            ASSERT_EQ(TextsOf(c.digit).size(), 1u);
            EXPECT_EQ(TextsOf(c.digit)[0]->textColour, c.colour);
        } else {
            EXPECT_TRUE(TextsOf("1").empty());
            EXPECT_TRUE(TextsOf("2").empty());
        }
    }
}

TEST_F(SystemBoxTest, GeneratorUpdateUsesRecordColours)
{
    Generator gen;
    gen.SetPosition(Place(20, 10, 10, 10));
    gen.Setup("APU GEN");
    rec.Clear();
    GeneratorRecord r;
    r.values.rows[0] = {45, kGreen};
    r.values.rows[1] = {115, kGreen};
    r.values.rows[2] = {400, kAmber};
    r.frameColour = kAmber;
    r.titleColour = kAmber;
    gen.Update(r);
    EXPECT_EQ(TextsOf("APU GEN")[0]->textColour, kAmber);
    EXPECT_EQ(TextsOf("400")[0]->textColour, kAmber);
    EXPECT_EQ(TextsOf("Hz").size(), 1u);
    EXPECT_EQ(TextsOf("%")[0]->textColour, kCyan);
}

class SdBatteryTest : public EcamItemTest {
protected:
    void SetUp() override
    {
        EcamItemTest::SetUp();
        bat.SetPosition(Place(20, 10, 10, 10));
        bat.SetName("BAT 1");
        rec.Clear();
    }
    SdBattery bat;
};

// The name, the number and the outline follow separate rules. The name depends on the volts, with
// 1.0 already amber; the outline turns amber for status 4 but not for 5. Magenta is passed as the
// low colour to show that status 6 uses it at 0.5 volts.
TEST_F(SdBatteryTest, NameAndNumberColoursByVolts)
{
    const struct {
        float volts;
        int status;
        COLORREF voltsColour;
        COLORREF name;
        COLORREF outline;
    } cases[] = {
        {28.0f, 0, kGreen, kWhite, kWhite},
        {1.0f, 0, kGreen, kAmber, kWhite}, // green number, amber name
        {0.5f, 6, kMagenta, kAmber, kWhite},
        {28.0f, 4, kAmber, kWhite, kAmber},
        {28.0f, 5, kRed, kWhite, kWhite},
    };
    for (const auto& c : cases) {
        rec.Clear();
        bat.DrawVoltsAmps(c.volts, c.status, 0.0f, 6, kMagenta);
        const auto texts = TextsOut();
        EXPECT_EQ(TextsOf("BAT 1")[0]->textColour, c.name) << c.volts;
        // The volts number is found by drawing order because 0.5 volts and 0 amps both print as 0
        // and could not be told apart by text.
        EXPECT_EQ(texts[2]->textColour, c.voltsColour) << c.volts << " " << c.status;
        EXPECT_FALSE(SegmentsIn(c.outline).empty());
        EXPECT_EQ(TextsOf("V")[0]->textColour, kCyan);
    }
}

// Status 0 values take the low colour below 1, green from 1 on; the other
// codes keep their own colours.
TEST_F(SdBatteryTest, ValuesBelowOneInTheLowColour)
{
    const struct {
        float value;
        int status;
        const char* text;
        COLORREF colour;
    } cases[] = {
        {0.0f, 0, "0", kAmber},  {0.9f, 0, "0", kAmber}, {1.0f, 0, "1", kGreen}, {28.0f, 0, "28", kGreen},
        {-3.0f, 0, "-3", kAmber}, {0.5f, 4, "0", kAmber}, {0.5f, 5, "0", kRed},   {28.0f, 6, "28", kGreen},
    };
    for (const auto& c : cases) {
        for (const bool amps : {false, true}) {
            rec.Clear();
            // The case goes to volts on the first pass and to amps on the second. The other
            // reading is pinned at 28 with status 0, so a case value of 28 finds two matching
            // texts and the rest find one.
            bat.DrawVoltsAmps(amps ? 28.0f : c.value, amps ? 0 : c.status, amps ? c.value : 28.0f,
                              amps ? c.status : 0, kAmber);
            const auto values = TextsOf(c.text);
            ASSERT_EQ(values.size(), c.value == 28.0f ? 2u : 1u) << c.value << " " << amps;
            for (const DcRecord* v : values) {
                EXPECT_EQ(v->textColour, c.colour) << c.value << " status " << c.status << " amps " << amps;
            }
        }
    }
}

// The limit itself counts as off: 0.1f gives OFF and 0.11f gives the readings. The float 0.1f is
// slightly above the double 0.1, so comparing it with a double constant would break this edge.
TEST_F(SdBatteryTest, OffBelowAtOneTenthOfAVolt)
{
    bat.DrawVoltsOrOffBelow(0.1f, 0, 5.0f, 0);
    EXPECT_EQ(TextsOf("OFF").size(), 1u);
    EXPECT_TRUE(TextsOf("V").empty());
    rec.Clear();
    bat.DrawVoltsOrOffBelow(0.11f, 4, 5.0f, 0);
    EXPECT_TRUE(TextsOf("OFF").empty());
    EXPECT_EQ(TextsOf("5")[0]->textColour, kGreen);
    EXPECT_EQ(TextsOf("BAT 1")[0]->textColour, kAmber);
    EXPECT_FALSE(SegmentsIn(kAmber).empty());
}

// Status 1 alone decides here: even 28 volts is replaced by OFF.
TEST_F(SdBatteryTest, OffByStatus)
{
    bat.DrawVoltsOrOff(28.0f, 1, 5.0f, 0);
    EXPECT_EQ(TextsOf("OFF")[0]->textColour, kWhite);
    EXPECT_EQ(TextsOf("BAT 1")[0]->textColour, kAmber);
    EXPECT_TRUE(TextsOf("28").empty());
    rec.Clear();
    bat.DrawVoltsOrOff(28.0f, 0, 5.0f, 0);
    EXPECT_EQ(TextsOf("28")[0]->textColour, kGreen);
    EXPECT_EQ(TextsOf("BAT 1")[0]->textColour, kWhite);
}

TEST_F(EcamItemTest, CentreCrossIsRed)
{
    CentreCross cross;
    cross.SetPosition(Place(10, 10, 10, 10)); // (80, 80)-(160, 160)
    rec.Clear();
    cross.DrawOutline();
    EXPECT_TRUE(HasSegment({120, 80}, {120, 160}, kRed));
    EXPECT_TRUE(HasSegment({80, 120}, {160, 120}, kRed));
    for (const auto& s : Segments()) {
        EXPECT_EQ(s.pen.colour, kRed);
    }
}

} // namespace

/*
 * Draws the ELEC DC page from an SdPageBlock and checks the recorded strokes and texts, mostly on
 * an 800-pixel page at scale 1. A fixture test writes flags and record fields through shm, calls
 * Draw, then looks up the result by colour, text or position. Line ends come from the page itself
 * and are compared with the strokes as sorted lists, so the direction and order of drawing don't
 * matter, but a line drawn twice counts twice. Table tests reuse one page and block, so each case
 * writes the fields it varies. The last three tests use helpers instead of the fixture.
 */
#include "ecam/pages/ElexDc.h"

#include "support/SdPageFixture.h"

#include <algorithm>
#include <random>
#include <string>
#include <tuple>
#include <vector>

namespace {

using F = SdElecDcFields;
using R = DcBoxRecordFields;

// Offset of a field in battery record i, counted from 0, so Battery(1, ...) lies in BAT 2's
// record. The index is not checked; the tests use 0 to 2.
std::size_t Battery(int i, std::size_t field)
{
    return F::kBatteries + static_cast<std::size_t>(i) * R::kSize + field;
}

// TR records: 0 TR 1, 1 TR 2, 2 ESS TR, 3 APU TR.
std::size_t Tr(int i, std::size_t field)
{
    return F::kTrs + static_cast<std::size_t>(i) * R::kSize + field;
}

int Px(double percent)
{
    return static_cast<int>(percent / 100.0 * 800.0);
}

using Seg = std::tuple<int, int, int, int>;

// Puts the end with the smaller x first, or the smaller y when both x are equal. A stroke from
// (10, 90) up to (10, 50) thus equals the same stroke drawn downwards.
Seg Ordered(DcPoint a, DcPoint b)
{
    if (std::tie(a.x, a.y) > std::tie(b.x, b.y)) {
        std::swap(a, b);
    }
    return {a.x, a.y, b.x, b.y};
}

// Brings the page's own lines and the recorded strokes into the same Seg form, so that a test can
// compare them directly.
class ElexDcTest : public SdPageTestOf<ElexDc> {
protected:
    void SetUp() override
    {
        SdPageTestOf<ElexDc>::SetUp();
        // AC inputs white, so that amber straight lines are flow lines only.
        shm.SetFlag(F::kAc1Powered);
        shm.SetFlag(F::kAc2Powered);
    }
    Seg LineOf(int line) const
    {
        // GetEnds fills the array as x, y of one end, then x, y of the other.
        int e[4];
        page.GetLine(line).GetEnds(e);
        return Ordered({e[0], e[1]}, {e[2], e[3]});
    }
    // Slanted strokes are dropped, which keeps arrow barbs out of the flow lines. Any other
    // horizontal or vertical stroke in the colour does count, so a test has to keep such strokes
    // in another colour. Repeats are kept, as the ESS TR line needs.
    std::vector<Seg> StraightLinesIn(COLORREF colour) const
    {
        std::vector<Seg> out;
        for (const Segment& s : SegmentsIn(colour)) {
            if (s.from.x == s.to.x || s.from.y == s.to.y) {
                out.push_back(Ordered(s.from, s.to));
            }
        }
        std::sort(out.begin(), out.end());
        return out;
    }
    // Sorted like StraightLinesIn, so a table may list its lines in any order. A line listed twice
    // is expected twice.
    std::vector<Seg> Lines(std::vector<int> lines) const
    {
        std::vector<Seg> out;
        for (int l : lines) {
            out.push_back(LineOf(l));
        }
        std::sort(out.begin(), out.end());
        return out;
    }
    // Slanted strokes in the colour with one end at the tip.
    int BarbsAt(DcPoint tip, COLORREF colour) const
    {
        int n = 0;
        for (const Segment& s : SegmentsIn(colour)) {
            // Both coordinates must differ, so the shaft that ends at the same tip is not counted.
            // A whole arrowhead gives 2.
            if (s.from.x != s.to.x && s.from.y != s.to.y && (s.from == tip || s.to == tip)) {
                ++n;
            }
        }
        return n;
    }
};

TEST_F(ElexDcTest, LinesFromPercentagesAndFromTheBarsTheyJoin)
{
    // The rows follow the page's line indices from kTr1Line upwards, so those eight indices must
    // stay consecutive and in this order. Each row already has its smaller y first, as Ordered
    // would leave it.
    const Seg percent[] = {
        {Px(10), Px(52), Px(10), Px(65.5)},     {Px(36.6), Px(52), Px(36.6), Px(65.5)},
        {Px(63.2), Px(52), Px(63.2), Px(65.5)}, {Px(27), Px(17.8), Px(27), Px(23.5)},
        {Px(46), Px(17.8), Px(46), Px(23.5)},   {Px(75), Px(17.8), Px(75), Px(23.6)},
        {Px(27), Px(37.8), Px(27), Px(50)},     {Px(46), Px(37.8), Px(46), Px(50)},
    };
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(LineOf(ElexDc::kTr1Line + i), percent[i]) << i;
    }
    DisplayPoint dc1;
    DisplayPoint dc2;
    DisplayPoint batLeft;
    DisplayPoint batRight;
    DisplayPoint batBottom;
    DisplayPoint essTop;
    DisplayPoint apuBottom;
    page.GetBus(ElexDc::kDc1).GetTopCentre(dc1);
    page.GetBus(ElexDc::kDc2).GetTopCentre(dc2);
    page.GetBus(ElexDc::kDcBat).GetLeftCentre(batLeft);
    page.GetBus(ElexDc::kDcBat).GetRightCentre(batRight);
    page.GetBus(ElexDc::kDcBat).GetBottomCentre(batBottom);
    page.GetBus(ElexDc::kDcEss).GetTopCentre(essTop);
    page.GetBus(ElexDc::kDcApu).GetBottomCentre(apuBottom);
    DisplayPoint apuTr;
    page.GetTrBox(ElexDc::kApuTrBox).GetTopCentre(apuTr);
    // A riser goes from the bar's top centre to the height of DC BAT's side, and the link runs
    // level from there to DC BAT. The two must share the corner at dc1.x, batLeft.y.
    EXPECT_EQ(LineOf(ElexDc::kDc1Riser), Ordered(dc1, {dc1.x, batLeft.y}));
    EXPECT_EQ(LineOf(ElexDc::kDc1Link), Ordered({dc1.x, batLeft.y}, batLeft));
    EXPECT_EQ(LineOf(ElexDc::kDc2Riser), Ordered(dc2, {dc2.x, batRight.y}));
    EXPECT_EQ(LineOf(ElexDc::kDc2Link), Ordered(batRight, {dc2.x, batRight.y}));
    EXPECT_EQ(LineOf(ElexDc::kDcEssLink), Ordered(batBottom, {batBottom.x, essTop.y}));
    EXPECT_EQ(LineOf(ElexDc::kApuTrRiser), Ordered(apuTr, {apuTr.x, apuBottom.y}));
    // The bars sit where the page puts them: DC 1 from 3.5 %, DC BAT at 14 %.
    EXPECT_EQ(page.GetBus(ElexDc::kDc1).GetTextPoint(), (DcPoint{Px(3.5), Px(50)}));
    // DC 1's centre lies left of DC BAT and DC 2's right of it, so the links reach its sides from
    // outside instead of crossing it.
    EXPECT_LT(dc1.x, batLeft.x);
    EXPECT_GT(dc2.x, batRight.x);
}

// Sets one contactor bit at a time and compares the full list of green and amber lines, so a bit
// that lights an extra line fails as well as one that lights none.
TEST_F(ElexDcTest, ContactorWordLightsItsLines)
{
    using L = ElexDc;
    struct Case {
        unsigned short word;
        std::vector<int> green;
        std::vector<int> amber;
    };
    const Case cases[] = {
        {0x0000, {}, {}},
        {0x0001, {L::kDc1Riser, L::kDc1Link}, {}},
        {0x0002, {L::kDc2Riser, L::kDc2Link}, {}},
        {0x0004, {L::kDcEssLink}, {}},
        {0x0008, {}, {L::kBat1Upper}},
        // Drawn green in the first pass, then amber with its arrow.
        {0x0010, {L::kBat2Upper}, {L::kBat2Upper}},
        {0x0020, {L::kTr1Line}, {}},
        // The ESS TR line is drawn first and again in the pass.
        {0x0040, {L::kEssTrLine, L::kEssTrLine}, {}},
        {0x0080, {}, {L::kBat1Lower}},
        {0x0100, {}, {L::kBat2Lower}},
        {0x0200, {L::kTr2Line}, {}},
        {0x0400, {L::kApuBatteryLine}, {}},
        {0x0800, {L::kApuTrRiser}, {}},
        {0xF000, {}, {}},
    };
    for (const Case& c : cases) {
        shm.Data().Set<unsigned short>(F::kContactors, c.word);
        Draw();
        // Whole lists are compared, so the empty braces in the table also assert that nothing is
        // drawn in that colour.
        EXPECT_EQ(StraightLinesIn(kGreen), Lines(c.green)) << "word 0x" << std::hex << c.word;
        EXPECT_EQ(StraightLinesIn(kAmber), Lines(c.amber)) << "word 0x" << std::hex << c.word;
    }
}

TEST_F(ElexDcTest, EveryContactorClosedWithBatteriesDischarging)
{
    // All twelve bits that light a line, set together.
    shm.Data().Set<unsigned short>(F::kContactors, 0x0FFF);
    Draw();
    using L = ElexDc;
    // Battery 2's upper line appears here and among the green lines too, because it is drawn in
    // both colours.
    EXPECT_EQ(StraightLinesIn(kAmber), Lines({L::kBat1Upper, L::kBat2Upper, L::kBat1Lower, L::kBat2Lower}));
    // Up arrows at the upper ends of the battery lines, down arrows at the lower ends of the lower lines.
    EXPECT_EQ(BarbsAt({Px(27), Px(17.8)}, kAmber), 2);
    EXPECT_EQ(BarbsAt({Px(46), Px(17.8)}, kAmber), 2);
    EXPECT_EQ(BarbsAt({Px(27), Px(50)}, kAmber), 2);
    EXPECT_EQ(BarbsAt({Px(46), Px(50)}, kAmber), 2);
    // Twelve strokes from the table above: five for the DC 1, DC 2 and DC ESS links, one each for
    // battery 2's upper line, TR 1, TR 2, the APU battery and the APU TR, and two for the ESS TR.
    EXPECT_EQ(StraightLinesIn(kGreen).size(), 12u);
}

TEST_F(ElexDcTest, ChargingBatteryLineEndsGreenOverTheDischargeArrow)
{
    shm.Data().Set<unsigned short>(F::kContactors, 0x0008);
    shm.SetFlag(F::kBat1Charging);
    Draw();
    // Kept in a local because last points into it.
    const std::vector<Segment> all = Segments();
    const Seg bat1 = LineOf(ElexDc::kBat1Upper);
    const Segment* last = nullptr;
    for (const Segment& s : all) {
        // The loop runs to the end on purpose: the last stroke over these ends is the one left
        // visible, so it alone decides the colour seen.
        if (Ordered(s.from, s.to) == bat1) {
            last = &s;
        }
    }
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->pen.colour, kGreen);
    // The amber barbs at the upper end were drawn and stay in the record; the green arrow sits at
    // the lower end, at 23.5 %.
    EXPECT_EQ(BarbsAt({Px(27), Px(17.8)}, kAmber), 2);
    EXPECT_EQ(BarbsAt({Px(27), Px(23.5)}, kGreen), 2);
}

// Any non-zero code, negative ones included, replaces the values with OFF and turns the name
// amber. Of the codes tried, only 4 turns the frame amber as well.
TEST_F(ElexDcTest, BatteryOffCodes)
{
    struct Case {
        int offCode;
        bool off;
        COLORREF frame;
        COLORREF name;
    };
    const Case cases[] = {
        {0, false, kWhite, kWhite},
        {1, true, kWhite, kAmber},
        {4, true, kAmber, kAmber},
        {-3, true, kWhite, kAmber},
    };
    for (const Case& c : cases) {
        shm.Data().Set<int>(Battery(1, R::kCode), c.offCode);
        // The voltage is set in each case, so a missing "27" comes from the off code and not from
        // an empty record.
        shm.Data().Set<float>(Battery(1, R::kVolts), 27.0f);
        Draw();
        EXPECT_EQ(Drawn("OFF"), c.off) << c.offCode;
        EXPECT_EQ(Drawn("27"), !c.off) << c.offCode;
        EXPECT_EQ(ColourOf("BAT 2"), c.name) << c.offCode;
        // BAT 2's frame: its top edge at 24 % from 42 %.
        bool framed = false;
        for (const Segment& s : SegmentsIn(c.frame)) {
            // The smaller x is taken because the edge may be drawn in either direction.
            framed = framed || (s.from.y == Px(24) && s.to.y == Px(24) && std::min(s.from.x, s.to.x) == Px(42));
        }
        EXPECT_TRUE(framed) << c.offCode;
    }
}

TEST_F(ElexDcTest, TrRecordsFillTheirBoxes)
{
    const char* names[] = {"TR 1", "TR 2", "ESS TR", "APU TR"};
    for (int record = 0; record < 4; ++record) {
        for (int i = 0; i < 4; ++i) {
            // Only one record has voltage at a time, so a box fed from the wrong record shows up
            // as the wrong white name.
            shm.Data().Set<float>(Tr(i, R::kVolts), i == record ? 28.0f : 0.0f);
        }
        Draw();
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(ColourOf(names[i]), i == record ? kWhite : kAmber) << names[record];
        }
        EXPECT_EQ(ColourOf("28"), kGreen);
    }
    // The ESS TR box is the second from the left.
    EXPECT_EQ(page.GetTrBox(ElexDc::kEssTrBox).GetBoundingRect().left, Px(29.5));
}

TEST_F(ElexDcTest, AcInputsAndStaticInverter)
{
    struct Case {
        bool ac1;
        bool ac2;
        bool dcEss;
        bool statInv;
        bool shown;
        COLORREF colour;
    };
    const Case cases[] = {
        {false, false, false, true, false, 0},
        {false, false, true, true, true, kGreen},
        {false, false, true, false, true, kWhite},
        {true, false, true, true, true, kWhite},
        {false, true, true, true, true, kWhite},
    };
    // Its top edge, the triangle pointing down in 4 x 3 % at 46, 55.
    const DcPoint left{Px(46), Px(55)};
    // The width is converted on its own and added: 4 % is 32 pixels.
    const DcPoint right{Px(46) + Px(4), Px(55)};
    for (const Case& c : cases) {
        shm.SetFlag(F::kAc1Powered, c.ac1);
        shm.SetFlag(F::kAc2Powered, c.ac2);
        shm.SetFlag(F::kDcEssPowered, c.dcEss);
        shm.SetFlag(F::kStatInvOn, c.statInv);
        Draw();
        EXPECT_EQ(Drawn("STAT"), c.shown);
        EXPECT_EQ(Drawn("INV"), c.shown);
        if (c.shown) {
            EXPECT_TRUE(HasSegment(left, right, c.colour));
            EXPECT_EQ(ColourOf("INV"), kWhite);
        }
        const std::vector<const DcRecord*> ac1 = TextsOf("AC 1");
        const std::vector<const DcRecord*> ac2 = TextsOf("AC 2");
        // Each AC name is drawn twice, and both copies have to follow their flag. The count is
        // asserted first because the loop indexes both lists.
        ASSERT_EQ(ac1.size(), 2u);
        ASSERT_EQ(ac2.size(), 2u);
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(ac1[i]->textColour, c.ac1 ? kWhite : kAmber);
            EXPECT_EQ(ac2[i]->textColour, c.ac2 ? kWhite : kAmber);
        }
    }
}

TEST_F(ElexDcTest, AllClearPage)
{
    // This also clears the two AC flags that SetUp turned on, which is why AC 1 is amber below.
    shm.Fill(0);
    Draw();
    EXPECT_EQ(ColourOf("ELEC"), kWhite);
    EXPECT_EQ(ColourOf("DC"), kWhite);
    // Bar names are looked up with their padding, as the page draws them.
    for (const char* bus : {"   DC 1   ", "   DC 2   ", "         DC ESS         ", "        DC BAT        ",
                            "     DC APU     "}) {
        EXPECT_EQ(ColourOf(bus), kAmber) << bus;
    }
    for (const char* bat : {"BAT 1", "BAT 2", "APU"}) {
        EXPECT_EQ(ColourOf(bat), kWhite) << bat;
    }
    for (const char* tr : {"TR 1", "TR 2", "ESS TR", "APU TR"}) {
        EXPECT_EQ(ColourOf(tr), kAmber) << tr;
    }
    // Volts and amps of the three batteries in green, of the four TRs in amber.
    int green = 0;
    int amber = 0;
    for (const DcRecord* zero : TextsOf("0")) {
        green += zero->textColour == kGreen ? 1 : 0;
        amber += zero->textColour == kAmber ? 1 : 0;
    }
    // Seven records with volts and amps each make 14 zeros, 6 green and 8 amber.
    EXPECT_EQ(TextsOf("0").size(), 14u);
    EXPECT_EQ(green, 3 * 2);
    EXPECT_EQ(amber, 4 * 2);
    for (const DcRecord* ac : TextsOf("AC 1")) {
        EXPECT_EQ(ac->textColour, kAmber);
    }
    EXPECT_TRUE(StraightLinesIn(kGreen).empty());
    EXPECT_FALSE(Drawn("STAT"));
    EXPECT_FALSE(Drawn("SHED"));
    EXPECT_FALSE(Drawn("LND RCVRY"));
}

// Each TR box's volts and amps: amber below 1, green from 1 on.
TEST_F(ElexDcTest, TrValuesBelowOneAreAmber)
{
    ExpectDcBoxValuesAmberBelowOne(F::kTrs, ElexDc::kTrCount,
                                   [&](int box) -> const SdBattery& { return page.GetTrBox(box); });
}

TEST_F(ElexDcTest, ShedAndRecoveryBesideTheEssentialBar)
{
    shm.SetFlag(F::kDcEssShed);
    shm.SetFlag(F::kLandRecovery);
    Draw();
    EXPECT_EQ(ColourOf("SHED"), kAmber);
    EXPECT_EQ(ColourOf("LND RCVRY"), kGreen);
    DisplayPoint left;
    DisplayPoint bottom;
    page.GetBus(ElexDc::kDcEss).GetLeftCentre(left);
    page.GetBus(ElexDc::kDcEss).GetBottomCentre(bottom);
    // SHED starts at the bar's lower left corner. LND RCVRY starts one text height lower and
    // further left by the width of "VRY".
    EXPECT_EQ(TextsOf("SHED")[0]->points.at(0), (DcPoint{left.x, bottom.y}));
    EXPECT_EQ(TextsOf("LND RCVRY")[0]->points.at(0),
              (DcPoint{left.x - ctx.TextWidth(kFontSmall, "VRY"),
                       bottom.y + ctx.TextHeight(kFontSmall, "LND RCVRY ")}));
}

TEST(ElexDcPage, ScaleAboveOneDrawsTheScaleOnePicture)
{
    auto fill = [](SdPageBlock& shm) {
        shm.Data().Set<unsigned short>(F::kContactors, 0x0FFF);
        shm.SetFlag(F::kDcEssPowered);
        shm.SetFlag(F::kLandRecovery);
    };
    // A scale of 3 has to give the same dump as 1. The check at 0.5 shows that the dump does react
    // to the scale, so the equality is not empty.
    EXPECT_EQ(PageDump<ElexDc>(3.0, fill), PageDump<ElexDc>(1.0, fill));
    EXPECT_NE(PageDump<ElexDc>(0.5, fill), PageDump<ElexDc>(1.0, fill));
}

TEST(ElexDcPage, RandomBlocksDrawWithoutFault)
{
    DrawRandomBlocks<ElexDc>(31);
}

TEST(ElexDcPage, GoldenPicture)
{
    CheckPageGolden<ElexDc>("sd_elec_dc", [](SdPageBlock& shm) {
        // Normal flight: both TRs and the ESS TR feed, battery 1 charging,
        // battery 2 discharging, the APU TR off.
        shm.Data().Set<unsigned short>(F::kContactors, 0x0001 | 0x0002 | 0x0004 | 0x0010 | 0x0020 | 0x0040 | 0x0200);
        shm.SetFlag(F::kBat1Charging);
        // With AC 1 powered the triangle stays white despite kStatInvOn, as in
        // AcInputsAndStaticInverter.
        shm.SetFlag(F::kAc1Powered);
        shm.SetFlag(F::kDc1Powered);
        shm.SetFlag(F::kDc2Powered);
        shm.SetFlag(F::kDcEssPowered);
        shm.SetFlag(F::kDcBatPowered);
        shm.SetFlag(F::kDcEssShed);
        shm.SetFlag(F::kStatInvOn);
        const float bat[3][2] = {{28, 3}, {26, -12}, {25, 0}};
        for (int i = 0; i < 3; ++i) {
            shm.Data().Set<float>(Battery(i, R::kVolts), bat[i][0]);
            shm.Data().Set<float>(Battery(i, R::kCurrent), bat[i][1]);
        }
        // Code 4 is the one BatteryOffCodes expects to turn the frame amber too.
        shm.Data().Set<int>(Battery(2, R::kCode), 4);
        const float tr[4][2] = {{28, 70}, {28, 65}, {27, 30}, {0, 0}};
        for (int i = 0; i < 4; ++i) {
            shm.Data().Set<float>(Tr(i, R::kVolts), tr[i][0]);
            shm.Data().Set<float>(Tr(i, R::kCurrent), tr[i][1]);
        }
        shm.Data().Set<int>(Tr(3, R::kCode), 4);
    });
}

} // namespace

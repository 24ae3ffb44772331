/*
 * Checks the A320 electrical page by writing contactor words, flags and values into shared memory,
 * drawing, and searching the recorded calls. Four small functions turn a record index and a field
 * into a byte offset, and the fixture's helpers ask whether a flow line, arrow barb or triangle
 * was drawn in a colour. Line ends and text points are taken from the page, so most tests depend
 * on its geometry only through its getters. Tables run several cases on one page, and tests that
 * need a clean start for each case fill the block with zeros first. The closing tests compare
 * whole pictures across scales, with random input and against a stored reference.
 */
#include "ecam/a320/Elex.h"

#include "shm/GenericSimLayout.h"
#include "shm/SdA320ElecFields.h"
#include "support/SdPageFixture.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

using F = SdA320ElecFields;
using G = ElecGeneratorRecordFields;
using I = IdgRecordFields;
using B = DcBoxRecordFields;
using E = Elex;

std::size_t Gen(int index, std::size_t field)
{
    // Adds the start of the array, whole records and the field's offset within a record. Indexes 0
    // and 1 are GEN 1 and GEN 2, and 2 is the APU generator.
    return F::kGenerators + static_cast<std::size_t>(index) * G::kSize + field;
}

std::size_t Idg(int side, std::size_t field)
{
    return F::kIdgs + static_cast<std::size_t>(side) * I::kSize + field;
}

std::size_t Bat(int index, std::size_t field)
{
    return F::kBatteries + static_cast<std::size_t>(index) * B::kSize + field;
}

std::size_t Tr(int index, std::size_t field)
{
    return F::kTrs + static_cast<std::size_t>(index) * B::kSize + field;
}

class ElexTest : public SdPageTestOf<Elex> {
protected:
    bool LineDrawn(int line, COLORREF colour) const
    {
        // GetEnds fills the array as x1, y1, x2, y2 in page pixels, which is the form HasSegment
        // looks for in the recording.
        int e[4];
        page.GetLine(line).GetEnds(e);
        return HasSegment({e[0], e[1]}, {e[2], e[3]}, colour);
    }
    // The flow lines drawn green, by their ends.
    std::set<int> GreenLines() const
    {
        std::set<int> out;
        // Tries every line index, so comparing the resulting set catches a line that is lit by
        // mistake as well as one that is missing.
        for (int i = 0; i < E::kLineCount; ++i) {
            if (LineDrawn(i, kGreen)) {
                out.insert(i);
            }
        }
        return out;
    }
    // Slanted lines in the colour with one end at the point: arrow barbs.
    int BarbsAt(DcPoint tip, COLORREF colour) const
    {
        int n = 0;
        for (const Segment& s : SegmentsIn(colour)) {
            // The shaft of a horizontal or vertical line also ends at the tip; requiring a change
            // in both x and y leaves it out, so one arrowhead counts as 2.
            const bool slanted = s.from.x != s.to.x && s.from.y != s.to.y;
            n += slanted && (s.from == tip || s.to == tip) ? 1 : 0;
        }
        return n;
    }
    // The triangle's lines in the colour, none in another.
    bool ArrowIn(int arrow, COLORREF colour) const
    {
        DisplayRect box;
        // The cast is needed because GetArrow hands out a const reference and CalcBoundingRect
        // cannot be called through it.
        const_cast<SystemTriangle&>(page.GetArrow(arrow)).CalcBoundingRect(box);
        bool found = false;
        for (const DcRecord& r : rec.Records()) {
            if (r.op != DcOp::Polygon && r.op != DcOp::LineTo && r.op != DcOp::Polyline) {
                continue;
            }
            // A record without points does not count. Otherwise every point has to lie in the
            // triangle's box, so lines that merely pass through it are ignored.
            bool inside = !r.points.empty();
            for (const DcPoint& p : r.points) {
                inside = inside && p.x >= box.left && p.x <= box.right && p.y >= box.top && p.y <= box.bottom;
            }
            if (inside) {
                if (r.pen.colour != colour) {
                    // One record inside the box in another colour settles the answer. If nothing
                    // was drawn inside, the result is false as well, so a true answer means the
                    // arrow is present and in one colour.
                    return false;
                }
                found = true;
            }
        }
        return found;
    }
};

TEST_F(ElexTest, ContactorConditionsLightTheirLines)
{
    // The ac and dc words are bit masks of closed contactors, bytes lists the flags to set, and
    // lines is the complete set of green lines expected.
    struct Case {
        unsigned short ac;
        unsigned short dc;
        std::vector<std::size_t> bytes;
        int essTrStatus;
        std::set<int> lines;
    };
    // Bits work in combination. 0x0008 alone lights the APU riser; 0x0018 adds 0x0010 and opens
    // the tie to both sides; 0x0019 adds GEN 1, so the tie toward side 1 goes dark. Likewise
    // 0x0004 and 0x0010 light nothing alone but together, as 0x0014, feed AC 1 from the external
    // riser. The row with 0x4000 and 0xC0C2 shows that those bits light no green line by
    // themselves.
    const Case cases[] = {
        {0, 0, {}, 1, {}},
        {0x0001, 0, {}, 1, {E::kGen1Feed}},
        {0x0002, 0, {}, 1, {E::kGen2Feed}},
        {0x0040, 0, {}, 1, {E::kAc1ToEss}},
        {0x0080, 0, {}, 1, {E::kAc2ToEss}},
        {0x0014, 0, {}, 1, {E::kTie1ToApu, E::kTieApuToExt, E::kAc1Drop, E::kExtRiser}},
        {0x8010, 0, {}, 1, {E::kTieExtTo2, E::kAc2Drop, E::kExtRiser}},
        // The APU feeds the side whose generator is off.
        {0x0018, 0, {}, 1, {E::kTie1ToApu, E::kAc1Drop, E::kTieApuToExt, E::kTieExtTo2, E::kAc2Drop, E::kApuRiser}},
        {0x0019, 0, {}, 1, {E::kGen1Feed, E::kTieApuToExt, E::kTieExtTo2, E::kAc2Drop, E::kApuRiser}},
        {0x001A, 0, {}, 1, {E::kGen2Feed, E::kTie1ToApu, E::kAc1Drop, E::kApuRiser}},
        {0x0008, 0, {}, 1, {E::kApuRiser}},
        {0x0004, 0, {}, 1, {}},
        {0x0010, 0, {}, 1, {}},
        {0x1000, 0, {}, 1, {E::kAcTie, E::kAc1Drop, E::kGen2Crossover}},
        {0x2000, 0, {}, 1, {E::kAcTie, E::kAc2Drop, E::kGen1Crossover}},
        {0x4000, 0xC0C2, {}, 1, {}},
        {0, 0x0020, {}, 1, {E::kTr1Out}},
        {0, 0x0200, {}, 1, {E::kTr2Out}},
        {0, 0x0001, {}, 1, {E::kDc1ToDcBat, E::kDcBatDrop}},
        {0, 0x0004, {}, 1, {E::kDcEssRiser}},
        {0, 0x1000, {}, 1, {E::kDcBatToDc1Down, E::kDcBatToDc1Across}},
        {0, 0x2000, {}, 1, {E::kDcBatToDc2Down, E::kDcBatToDc2Across}},
        {0, 0, {F::kAc1Powered}, 1, {E::kTr1In}},
        {0, 0, {F::kAc2Powered}, 1, {E::kTr2In}},
        {0, 0, {F::kEmerGenShown, F::kEmerGenOnLine}, 1, {E::kEmerGenLink, E::kEmerGenFeed}},
        {0, 0, {F::kEmerGenShown}, 1, {}},
        {0, 0, {F::kEmerGenOnLine}, 1, {}},
        // The ESS TR link needs a normal ESS TR; its feed also AC ESS and AC 1 or 2.
        {0, 0, {}, 0, {E::kEssTrLink}},
        {0, 0, {F::kAcEssPowered}, 0, {E::kEssTrLink}},
        {0, 0, {F::kAcEssPowered, F::kAc2Powered}, 0, {E::kEssTrLink, E::kEssTrFeed, E::kTr2In}},
        {0, 0, {F::kAcEssPowered, F::kAc1Powered}, 4, {E::kTr1In}},
    };
    for (const Case& c : cases) {
        // Clearing first keeps the flags of the previous row from lighting lines in this one.
        shm.Fill(0);
        shm.Data().Set<unsigned short>(F::kAcContactors, c.ac);
        shm.Data().Set<unsigned short>(F::kDcContactors, c.dc);
        // Has to be written after the fill, because a status of 0 counts as normal and would light
        // the ESS TR link in each row that expects it dark.
        shm.Data().Set<int>(Tr(E::kEssTr, B::kCode), c.essTrStatus);
        for (std::size_t b : c.bytes) {
            shm.SetFlag(b);
        }
        Draw();
        EXPECT_EQ(GreenLines(), c.lines) << std::hex << "ac 0x" << c.ac << " dc 0x" << c.dc << std::dec << " bytes "
                                         << c.bytes.size() << " status " << c.essTrStatus;
    }
}

TEST_F(ElexTest, BatteryLinesPointTowardTheBusOrTheChargingBattery)
{
    int e[4];
    page.GetLine(E::kBat1Line).GetEnds(e);
    // Battery 1 lies left of the bus and battery 2 right of it, so the bus end is the larger x for
    // one and the smaller x for the other. The lines are horizontal, so e[1] serves as y for both
    // ends.
    const DcPoint bat1Bus = {std::max(e[0], e[2]), e[1]};
    const DcPoint bat1Battery = {std::min(e[0], e[2]), e[1]};
    page.GetLine(E::kBat2Line).GetEnds(e);
    const DcPoint bat2Bus = {std::min(e[0], e[2]), e[1]};
    const DcPoint bat2Battery = {std::max(e[0], e[2]), e[1]};

    struct Case {
        unsigned short dc;
        bool charging1;
        bool charging2;
        COLORREF colour1;
        COLORREF colour2;
        int busBarbs1;
        int batteryBarbs1;
        int busBarbs2;
        int batteryBarbs2;
    };
    // 0x0008 and 0x0010 connect batteries 1 and 2 and put two barbs at the bus end; charging puts
    // two at the battery end. With 0x0010 and charging together, battery 2 has both heads. 0x0080
    // and 0x0100 turn the lines amber: 0x0198 holds both along with both connections.
    const Case cases[] = {
        {0x0000, false, false, kGreen, kGreen, 0, 0, 0, 0},
        {0x0008, false, false, kGreen, kGreen, 2, 0, 0, 0},
        {0x0010, false, true, kGreen, kGreen, 0, 0, 2, 2},
        {0x0080, true, false, kAmber, kGreen, 0, 2, 0, 0},
        {0x0198, false, false, kAmber, kAmber, 2, 0, 2, 0},
    };
    for (const Case& c : cases) {
        shm.Data().Set<unsigned short>(F::kDcContactors, c.dc);
        shm.SetFlag(F::kBat1Charging, c.charging1);
        shm.SetFlag(F::kBat2Charging, c.charging2);
        Draw();
        // The line appears for either reason, so 0x0080 with charging draws battery 1's line
        // although 0x0008 is clear.
        const bool line1 = (c.dc & 0x0008) != 0 || c.charging1;
        const bool line2 = (c.dc & 0x0010) != 0 || c.charging2;
        // When no line is expected the colour is merely the one searched for, and the search has
        // to find nothing.
        EXPECT_EQ(LineDrawn(E::kBat1Line, c.colour1), line1) << std::hex << c.dc;
        EXPECT_EQ(LineDrawn(E::kBat2Line, c.colour2), line2) << std::hex << c.dc;
        EXPECT_EQ(BarbsAt(bat1Bus, c.colour1), c.busBarbs1) << std::hex << c.dc;
        EXPECT_EQ(BarbsAt(bat1Battery, c.colour1), c.batteryBarbs1) << std::hex << c.dc;
        EXPECT_EQ(BarbsAt(bat2Bus, c.colour2), c.busBarbs2) << std::hex << c.dc;
        EXPECT_EQ(BarbsAt(bat2Battery, c.colour2), c.batteryBarbs2) << std::hex << c.dc;
    }
}

TEST_F(ElexTest, AllZeroBlock)
{
    // Zero is not neutral here: it makes the "normal" flags read as not normal, the batteries read
    // 0 volts and the ESS TR status normal.
    shm.Fill(0);
    Draw();
    EXPECT_EQ(ColourOf("ELEC"), kWhite);
    // These two belong to the batteries at 0 volts, as neither generator's off flag is set.
    EXPECT_EQ(TextsOf("OFF").size(), 2u);
    EXPECT_EQ(ColourOf("BAT 1"), kWhite);
    EXPECT_EQ(ColourOf("      XX       "), kAmber);
    for (const char* bus : {"    DC 1    ", "    DC 2    ", "  DC ESS   ", " AC ESS  ", "    AC 1   ", "    AC 2   "}) {
        EXPECT_EQ(ColourOf(bus), kAmber) << bus;
    }
    // The failed marker replaces the bus name, so the two are never expected together.
    EXPECT_FALSE(Drawn("  DC BAT   "));
    for (const char* name : {"ESS TR", "TR 1", "TR 2", "GEN 1", "GEN 2"}) {
        EXPECT_EQ(ColourOf(name), kAmber) << name;
    }
    // Generator rows and the three TR boxes' volts and amps amber; IDG
    // temperatures and rises green.
    int amber = 0;
    int green = 0;
    for (const DcRecord* zero : TextsOf("0")) {
        amber += zero->textColour == kAmber ? 1 : 0;
        green += zero->textColour == kGreen ? 1 : 0;
    }
    // The sum is three rows for two generators, two values for two IDGs and two values for three
    // TRs: 6 + 4 + 6 = 16 zeros, 12 amber and 4 green.
    EXPECT_EQ(TextsOf("0").size(), 2u * 3 + 2u * 2 + 3u * 2);
    EXPECT_EQ(amber, 2 * 3 + 3 * 2);
    EXPECT_EQ(green, 2 * 2);
    EXPECT_TRUE(ArrowIn(E::kEssTrArrow, kGreen));
    EXPECT_TRUE(ArrowIn(E::kApuGenArrow, kWhite));
    // The link needs nothing but a normal ESS TR status, so it is the one flow line lit by an
    // all-zero block.
    EXPECT_EQ(GreenLines(), std::set<int>{E::kEssTrLink});
    for (const DcRecord* idg : TextsOf("IDG")) {
        EXPECT_EQ(idg->textColour, kAmber);
    }
    for (const char* absent : {"EXT", "EMER GEN", "APU GEN", "SHED", "LND RCVRY", "GALLEY", "115"}) {
        EXPECT_FALSE(Drawn(absent)) << absent;
    }
}

// Each TR box's volts and amps: amber below 1, green from 1 on.
TEST_F(ElexTest, TrValuesBelowOneAreAmber)
{
    ExpectDcBoxValuesAmberBelowOne(F::kTrs, E::kTrCount, [&](int tr) -> const SdBattery& { return page.GetTr(tr); });
}

TEST_F(ElexTest, DcBatFailsOnlyWithBothBatteriesBelowATenth)
{
    // The limit is strict, so 0.1 still counts as good, and one good battery is enough to keep the
    // bus name. NaN is not below the limit either, while a negative voltage is.
    const struct {
        float bat1;
        float bat2;
        bool failed;
    } cases[] = {{0.1f, 0.05f, false}, {0.05f, 0.1f, false}, {0.05f, 0.0f, true}, {NAN, 0.0f, false},
                 {-5.0f, 0.09f, true},  {28.0f, 27.0f, false}};
    shm.SetFlag(F::kDcBatPowered);
    for (const auto& c : cases) {
        shm.Data().Set<float>(Bat(0, B::kVolts), c.bat1);
        shm.Data().Set<float>(Bat(1, B::kVolts), c.bat2);
        Draw();
        EXPECT_EQ(Drawn("      XX       "), c.failed) << c.bat1 << " " << c.bat2;
        EXPECT_EQ(Drawn("  DC BAT   "), !c.failed) << c.bat1 << " " << c.bat2;
    }
    // Relies on the last row, 28 and 27 volts, still being in the block; a failing row placed last
    // would leave no name to find.
    EXPECT_EQ(ColourOf("  DC BAT   "), kGreen);
}

TEST_F(ElexTest, EssTrStatusOneShowsOnlyItsName)
{
    // Both values are above the amber limit of 1, which keeps the name white for each status in
    // the table.
    shm.Data().Set<float>(Tr(E::kEssTr, B::kVolts), 27.0f);
    shm.Data().Set<float>(Tr(E::kEssTr, B::kCurrent), 35.0f);
    const DisplayRect& x = page.GetEssTrExtension();
    const struct {
        int status;
        // Status 1 hides the values and shows a white arrow. Status 4 shows values and a green
        // arrow like status 0, but leaves the link dark, so values and link cannot be derived from
        // one condition.
        bool values;
        COLORREF arrow;
        bool link;
    } cases[] = {{1, false, kWhite, false}, {0, true, kGreen, true}, {4, true, kGreen, false}};
    for (const auto& c : cases) {
        shm.Data().Set<int>(Tr(E::kEssTr, B::kCode), c.status);
        Draw();
        EXPECT_EQ(ColourOf("ESS TR"), kWhite) << c.status;
        EXPECT_EQ(Drawn("27"), c.values) << c.status;
        EXPECT_EQ(Drawn("35"), c.values) << c.status;
        EXPECT_TRUE(ArrowIn(E::kEssTrArrow, c.arrow)) << c.status;
        EXPECT_EQ(LineDrawn(E::kEssTrLink, kGreen), c.link) << c.status;
        // The extension's right edge.
        EXPECT_EQ(HasSegment({x.right, x.top}, {x.right, x.bottom}, kWhite), c.values) << c.status;
    }
}

TEST_F(ElexTest, EmergencyGenerator)
{
    const DisplayRect& n = page.GetEmerGenNotch();
    const struct {
        bool shown;
        bool onLine;
        bool title;
        bool values;
        // Being on line is enough for title, values and a green arrow, even with the shown flag
        // clear. The shown flag alone gives the title and a white arrow. The 0 in the first row
        // means that the arrow is not checked.
        COLORREF arrow;
    } cases[] = {{false, false, false, false, 0}, {true, false, true, false, kWhite}, {false, true, true, true, kGreen},
                 {true, true, true, true, kGreen}};
    for (const auto& c : cases) {
        shm.SetFlag(F::kEmerGenShown, c.shown);
        shm.SetFlag(F::kEmerGenOnLine, c.onLine);
        Draw();
        EXPECT_EQ(Drawn("EMER GEN"), c.title);
        if (c.title) {
            EXPECT_EQ(ColourOf("EMER GEN"), kWhite);
        }
        EXPECT_EQ(Drawn("115") && Drawn("400"), c.values);
        // The notch's top and right edges make room for the values, so they come and go with them.
        EXPECT_EQ(HasSegment({n.left, n.top}, {n.right, n.top}, kWhite), c.values);
        EXPECT_EQ(HasSegment({n.right, n.top}, {n.right, n.bottom}, kWhite), c.values);
        if (c.arrow != 0) {
            EXPECT_TRUE(ArrowIn(E::kEmerGenArrow, c.arrow));
        }
    }
    // The values sit right of the notch.
    EXPECT_GT(TextsOf("115").at(0)->points.at(0).x, n.right);
}

TEST_F(ElexTest, GeneratorBoxes)
{
    // The same numbers go into three generators, so the count of "51" tells how many boxes are
    // showing their values.
    for (int g = 0; g < 3; ++g) {
        shm.Data().Set<float>(Gen(g, G::kLoad), 51.0f);
        shm.Data().Set<float>(Gen(g, G::kVolts), 116.0f);
        shm.Data().Set<float>(Gen(g, G::kFrequency), 399.0f);
    }
    // GEN 1 gets its load, volts and title flags but not the one for frequency, so "399" alone is
    // expected amber among its values.
    shm.SetFlag(Gen(0, G::kLoadNormal));
    shm.SetFlag(Gen(0, G::kVoltsNormal));
    shm.SetFlag(Gen(0, G::kTitleNormal));
    shm.SetFlag(Gen(1, G::kGeneratorOff));
    shm.SetFlag(Idg(1, I::kNumberNormal));
    shm.Data().Set<float>(Bat(0, B::kVolts), 28.0f); // no battery "OFF"
    shm.Data().Set<float>(Bat(1, B::kVolts), 28.0f);
    Draw();
    EXPECT_EQ(ColourOf("GEN 1"), kWhite);
    // GEN 2 is off and the APU generator is not shown, so GEN 1 is the single box with a load.
    EXPECT_EQ(TextsOf("51").size(), 1u);
    EXPECT_EQ(ColourOf("51"), kGreen);
    EXPECT_EQ(ColourOf("116"), kGreen);
    EXPECT_EQ(ColourOf("399"), kAmber);
    EXPECT_EQ(ColourOf("OFF"), kWhite);
    EXPECT_EQ(TextsOf("GEN 2").back()->textColour, kAmber);
    EXPECT_EQ(TextsOf("2").back()->textColour, kWhite); // the GEN 2 digit, after the IDG's
    EXPECT_FALSE(Drawn("APU GEN"));

    // Shown but not on line brings up the title and a white arrow without values, which is why
    // "51" still appears once.
    shm.SetFlag(F::kApuGenShown);
    Draw();
    EXPECT_EQ(ColourOf("APU GEN"), kWhite);
    EXPECT_TRUE(ArrowIn(E::kApuGenArrow, kWhite));
    EXPECT_EQ(TextsOf("51").size(), 1u);

    shm.SetFlag(F::kApuGenShown, false);
    // On line also works with the shown flag clear. The values raise the count of "51" to 2, and
    // the title turns amber because its normal flag was never set.
    shm.SetFlag(F::kApuGenOnLine);
    Draw();
    EXPECT_TRUE(ArrowIn(E::kApuGenArrow, kGreen));
    EXPECT_EQ(TextsOf("51").size(), 2u);
    EXPECT_EQ(ColourOf("APU GEN"), kAmber);

    // Off, the APU generator shows no number digit.
    shm.SetFlag(Gen(2, G::kGeneratorOff));
    Draw();
    // One "OFF" is GEN 2's and one the APU generator's; the batteries add none at 28 volts.
    EXPECT_EQ(TextsOf("OFF").size(), 2u);
    EXPECT_EQ(TextsOf("1").size(), 1u); // IDG 1's
}

TEST_F(ElexTest, IdgTemperatureColourFontAndText)
{
    // Drawn small and lower only strictly between 147 and 185 with the option byte set.
    struct Case {
        float temperature;
        bool option;
        const char* text;
        COLORREF colour;
        bool small;
        COLORREF label;
    };
    // Both limits are tested from each side: 147 is drawn large and 147.5 small, 184.9 small and
    // green, 185 large and amber. The text is truncated, so 184.9 reads "184". NaN reads "0" but
    // is coloured amber like an over-limit value, and values too large for int are held at its
    // limits.
    const Case cases[] = {
        {147.0f, true, "147", kGreen, false, kWhite},
        {147.5f, true, "147", kGreen, true, kWhite},
        {184.9f, true, "184", kGreen, true, kWhite},
        {160.0f, false, "160", kGreen, false, kWhite},
        {185.0f, true, "185", kAmber, false, kAmber},
        {-40.0f, false, "-40", kGreen, false, kWhite},
        {NAN, true, "0", kAmber, false, kAmber},
        {1e30f, false, "2147483647", kAmber, false, kAmber},
        {-1e30f, false, "-2147483648", kGreen, false, kWhite},
    };
    // The rise and the label flag are fixed at good values, so an amber label in the table can
    // come from the temperature alone.
    shm.Data().Set<float>(Idg(0, I::kTemperatureRise), 12.0f);
    shm.SetFlag(Idg(0, I::kLabelNormal));
    const DisplayPoint at = page.GetIdgPoint(0, E::kIdgTemperature);
    for (const Case& c : cases) {
        shm.Data().Set<float>(Idg(0, I::kOutletTemperature), c.temperature);
        shm.Block()->raw[kGsSecondSimFlag] = c.option ? 1 : 0;
        Draw();
        // The text whose span covers the temperature point's x.
        const DcRecord* t = nullptr;
        for (const DcRecord* r : TextsOf(c.text)) {
            const DcPoint p = r->points.at(0);
            if (p.x <= at.x && at.x <= p.x + r->extent.cx && p.y >= at.y && p.y <= at.y + 20) {
                t = r;
            }
        }
        // Stops here if nothing was found, since t is dereferenced in the checks below.
        ASSERT_NE(t, nullptr) << c.text;
        EXPECT_EQ(t->textColour, c.colour) << c.text;
        // "RISE" serves as the sample of the small font, which avoids writing a font height into
        // the test.
        const bool small = t->font.height == TextsOf("RISE").at(0)->font.height;
        EXPECT_EQ(small, c.small) << c.text;
        // The small text is moved down by the difference between the two font heights; large text
        // stands exactly at the point.
        EXPECT_EQ(t->points.at(0).y, at.y + (c.small ? ctx.GetFontHeightDifference() : 0)) << c.text;
        EXPECT_EQ(TextsOf("IDG").at(0)->textColour, c.label) << c.text;
    }
}

TEST_F(ElexTest, IdgLabelRiseAndStatus)
{
    struct Case {
        bool normal;
        bool lowPressure;
        bool disconnected;
        bool overTemperature;
        float rise;
        COLORREF label;
        COLORREF riseColour;
        const char* status;
    };
    // The rise turns amber from 20 on: 19.9 reads "19" in green. When several flags are set one
    // status wins, "DISC" before "LO PR" before "OVER TEMP". Over-temperature alone leaves the
    // label white, while low pressure or a clear normal flag turns it amber.
    const Case cases[] = {
        {true, false, false, false, 19.9f, kWhite, kGreen, nullptr},
        {true, false, false, true, 20.0f, kWhite, kAmber, "OVER TEMP"},
        {true, true, false, true, 5.0f, kAmber, kGreen, "LO PR"},
        {true, true, true, true, 5.0f, kAmber, kGreen, "DISC"},
        {false, false, false, false, 5.0f, kAmber, kGreen, nullptr},
    };
    for (const Case& c : cases) {
        shm.SetFlag(Idg(1, I::kLabelNormal), c.normal);
        shm.SetFlag(Idg(1, I::kLowPressure), c.lowPressure);
        shm.SetFlag(Idg(1, I::kDisconnected), c.disconnected);
        shm.SetFlag(Idg(1, I::kOverTemperature), c.overTemperature);
        shm.Data().Set<float>(Idg(1, I::kTemperatureRise), c.rise);
        Draw();
        // Index 1 relies on the IDGs being drawn in order, the first side before the second.
        EXPECT_EQ(TextsOf("IDG").at(1)->textColour, c.label);
        const std::string rise = std::to_string(static_cast<int>(c.rise));
        EXPECT_EQ(TextsOf(rise).back()->textColour, c.riseColour) << rise;
        int statuses = 0;
        for (const char* s : {"DISC", "LO PR", "OVER TEMP"}) {
            // Counts the three statuses together, so a second one drawn beside the right one fails
            // as well.
            statuses += static_cast<int>(TextsOf(s).size());
        }
        EXPECT_EQ(statuses, c.status ? 1 : 0);
        if (c.status != nullptr) {
            EXPECT_EQ(ColourOf(c.status), kAmber);
            EXPECT_EQ(TextsOf(c.status)[0]->points.at(0), page.GetIdgPoint(1, E::kIdgStatus));
        }
    }
}

TEST_F(ElexTest, ShedRecoveryGalleyAndExternalPowerTexts)
{
    struct Case {
        std::size_t flag;
        std::vector<std::string> texts;
        // Positions pair up with texts by index. The external power rows leave the list empty, so
        // for them presence is checked but neither place nor colour.
        std::vector<DisplayPoint> at;
        COLORREF colour;
    };
    const Case cases[] = {
        {F::kDcEssShed, {"SHED"}, {page.GetDcEssPoint()}, kAmber},
        {F::kAcEssShed, {"SHED"}, {page.GetAcEssPoint()}, kAmber},
        {F::kLandRecovery, {"LND RCVRY"}, {page.GetLandRecoveryPoint()}, kGreen},
        {F::kGalleyShed, {"GALLEY", "SHED"}, {page.GetGalleyPoint(), page.GetShedPoint()}, kWhite},
        {F::kExtPower1, {"EXT", "115", "400"}, {}, 0},
        {F::kExtPower2, {"EXT", "115", "400"}, {}, 0},
    };
    for (const Case& c : cases) {
        // "SHED" is used by two buses and by the galley, and "115" by both external power rows, so
        // a flag left from an earlier row would break the count of one.
        shm.Fill(0);
        shm.SetFlag(c.flag);
        Draw();
        for (std::size_t i = 0; i < c.texts.size(); ++i) {
            const std::vector<const DcRecord*> t = TextsOf(c.texts[i]);
            ASSERT_EQ(t.size(), 1u) << c.texts[i] << " at " << c.flag;
            if (i < c.at.size()) {
                EXPECT_EQ(t[0]->points.at(0), c.at[i]) << c.texts[i];
                EXPECT_EQ(t[0]->textColour, c.colour) << c.texts[i];
            }
        }
    }
    // The galley texts sit right of GEN 1, "SHED" 40 units below "GALLEY".
    EXPECT_EQ(page.GetShedPoint().y - page.GetGalleyPoint().y, 40);
}

TEST(ElexPage, ScaleAboveOneDrawsTheScaleOnePicture)
{
    auto fill = [](SdPageBlock& shm) {
        // Setting every contactor bit puts many lines on the page, so a difference in scaling has
        // more places to show up.
        shm.Data().Set<unsigned short>(F::kAcContactors, 0xFFFF);
        shm.Data().Set<unsigned short>(F::kDcContactors, 0xFFFF);
        shm.SetFlag(F::kEmerGenShown);
        shm.SetFlag(F::kEmerGenOnLine);
        shm.SetFlag(F::kLandRecovery);
    };
    // A scale of 1.7 gives the same picture as 1.0, so the page does not grow beyond its full
    // size. The comparison with 0.5 proves that the dump does react to scale and that the equality
    // means something.
    EXPECT_EQ(PageDump<Elex>(1.7, fill), PageDump<Elex>(1.0, fill));
    EXPECT_NE(PageDump<Elex>(0.5, fill), PageDump<Elex>(1.0, fill));
}

TEST(ElexPage, RandomBlocksDrawWithoutFault)
{
    DrawRandomBlocks<Elex>(121, [](SdPageBlock& shm, int round, std::mt19937&) {
        // The lowest bit of the round sets the option byte, so even rounds ask for it clear and
        // odd rounds for it set, covering both ways of drawing the IDG temperature.
        shm.Block()->raw[kGsSecondSimFlag] = static_cast<unsigned char>(round & 1);
    });
}

TEST(ElexPage, GoldenPicture)
{
    // The scene mixes normal, amber and off states so that one picture covers many branches. A
    // change to any value here changes the picture and calls for a new reference.
    CheckPageGolden<Elex>("a320_elec_page", [](SdPageBlock& shm) {
        // GEN 1 feeds AC 1, the APU AC 2; batteries connected, BAT 2 charging.
        shm.Data().Set<unsigned short>(F::kAcContactors, 0x0001 | 0x0008 | 0x0010 | 0x0040);
        // Besides the connections, 0x0100 turns battery 2's line amber. Its connecting bit 0x0010
        // is not set, so the line appears because of the charging flag below.
        shm.Data().Set<unsigned short>(F::kDcContactors, 0x0001 | 0x0004 | 0x0008 | 0x0020 | 0x0200 | 0x0100);
        for (std::size_t b : {F::kAc1Powered, F::kAc2Powered, F::kDc1Powered, F::kDc2Powered, F::kAcEssPowered,
                              F::kDcEssPowered, F::kDcBatPowered, F::kApuGenOnLine, F::kBat2Charging,
                              F::kEmerGenShown, F::kGalleyShed, F::kExtPower1}) {
            shm.SetFlag(b);
        }
        // Rows are generators, columns load, volts and frequency. The middle row is GEN 2, which
        // is switched off and loses its normal flags through g != 1 in the loop.
        const float gen[3][3] = {{42, 115, 400}, {0, 0, 0}, {37, 115, 399}};
        for (int g = 0; g < 3; ++g) {
            shm.Data().Set<float>(Gen(g, G::kLoad), gen[g][0]);
            shm.Data().Set<float>(Gen(g, G::kVolts), gen[g][1]);
            shm.Data().Set<float>(Gen(g, G::kFrequency), gen[g][2]);
            shm.SetFlag(Gen(g, G::kLoadNormal), g != 1);
            shm.SetFlag(Gen(g, G::kVoltsNormal), g != 1);
            shm.SetFlag(Gen(g, G::kFrequencyNormal), g != 1);
            shm.SetFlag(Gen(g, G::kTitleNormal), g != 1);
        }
        shm.SetFlag(Gen(1, G::kGeneratorOff));
        // Each row holds volts and current; the negative current goes with battery 2, the one
        // flagged as charging.
        const float bat[2][2] = {{28, 0}, {27, -5}};
        for (int i = 0; i < 2; ++i) {
            shm.Data().Set<float>(Bat(i, B::kVolts), bat[i][0]);
            shm.Data().Set<float>(Bat(i, B::kCurrent), bat[i][1]);
        }
        // Volts and amps for the three TRs are all at least 1, which keeps them out of the amber
        // range.
        const float tr[3][2] = {{28, 45}, {28, 50}, {28, 12}};
        for (int i = 0; i < 3; ++i) {
            shm.Data().Set<float>(Tr(i, B::kVolts), tr[i][0]);
            shm.Data().Set<float>(Tr(i, B::kCurrent), tr[i][1]);
        }
        shm.Data().Set<float>(Idg(0, I::kOutletTemperature), 75.0f);
        shm.Data().Set<float>(Idg(0, I::kTemperatureRise), 12.0f);
        shm.SetFlag(Idg(0, I::kLabelNormal));
        shm.SetFlag(Idg(0, I::kNumberNormal));
        // The second IDG is past both limits, 190 against 185 for the temperature and 25 against
        // 20 for the rise, while the first stays below them. The picture therefore holds both
        // colourings side by side.
        shm.Data().Set<float>(Idg(1, I::kOutletTemperature), 190.0f);
        shm.Data().Set<float>(Idg(1, I::kTemperatureRise), 25.0f);
        shm.SetFlag(Idg(1, I::kDisconnected));
    });
}

} // namespace

/*
 * Tests the AC electrics page by setting flags, floats and the contactor word in a shared block,
 * drawing, and comparing the recorded lines and texts. Positions are given in percent of an 800
 * pixel square and turned into pixels at scale 1, where most checks run. Flags persist between
 * draws, so several tests build one state on top of another. The closing tests use helpers that
 * take the page type and a fill function, to compare whole pictures across scales, with random
 * blocks and against a stored picture.
 */
#include "ecam/pages/ElexAc.h"

#include "support/SdPageFixture.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <tuple>
#include <vector>

namespace {

using F = SdElecAcFields;
using G = ElecGeneratorRecordFields;
using I = IdgRecordFields;

// Byte offset of one field in a generator record. Index 0 and 1 are GEN 1 and GEN 2, and 2 is the
// APU generator; the index is not checked.
std::size_t Gen(int index, std::size_t field)
{
    return F::kGenerators + static_cast<std::size_t>(index) * G::kSize + field;
}

// The same for the IDG records, where engine 0 is the left one, numbered 1 on the page.
std::size_t Idg(int engine, std::size_t field)
{
    return F::kIdgs + static_cast<std::size_t>(engine) * I::kSize + field;
}

// A line in percent of the design square, as pixels at scale 1 from (0, 0),
// its ends in order so that either drawing direction compares equal.
using Seg = std::tuple<int, int, int, int>;

// One percent is 8 pixels, so 10.5 becomes 84. The end with the smaller x, or the smaller y on a
// vertical line, comes first: the tie written from 80 to 62 is stored as (496, 200, 640, 200).
Seg Percent(double x1, double y1, double x2, double y2)
{
    int a[4] = {static_cast<int>(x1 * 8), static_cast<int>(y1 * 8), static_cast<int>(x2 * 8),
                static_cast<int>(y2 * 8)};
    if (std::tie(a[0], a[1]) > std::tie(a[2], a[3])) {
        std::swap(a[0], a[2]);
        std::swap(a[1], a[3]);
    }
    return {a[0], a[1], a[2], a[3]};
}

// The names follow the flow of power, but the stored ends don't: this riser is kept as (160, 312,
// 160, 400), upper end first because y grows downward.
const Seg kGen1Riser = Percent(20, 39, 20, 50);
const Seg kGen2Riser = Percent(80, 39, 80, 50);
const Seg kAc1EssUp = Percent(20, 35, 20, 13);
const Seg kAc1EssAcross = Percent(20, 13, 50, 13);
const Seg kAc2EssUp = Percent(80, 35, 80, 13);
const Seg kAc2EssAcross = Percent(80, 13, 50, 13);
const Seg kExtBRiser = Percent(37, 62, 37, 25);
const Seg kExtARiser = Percent(62, 62, 62, 25);
const Seg kApuRiser = Percent(50, 37, 50, 25);
// The ties all lie at 25 percent height and are named by the x positions they join. They overlap,
// so each contactor bit is recognised by its exact ends and not by the pixels covered.
const Seg kTie20To37 = Percent(20, 25, 37, 25);
const Seg kTie37To80 = Percent(37, 25, 80, 25);
const Seg kTie62To80 = Percent(80, 25, 62, 25);
const Seg kTie20To62 = Percent(20, 25, 62, 25);
const Seg kTie50To80 = Percent(80, 25, 50, 25);
const Seg kTie20To50 = Percent(20, 25, 50, 25);
const Seg kTie20To80 = Percent(20, 25, 80, 25);
const Seg kAc1Drop = Percent(20, 25, 20, 34);
const Seg kAc2Drop = Percent(80, 25, 80, 34);
const Seg kEssTrFeed = Percent(50, 18, 50, 9);
const Seg kStatInvLine = Percent(60, 10.5, 50, 10.5);

class ElexAcTest : public SdPageTestOf<ElexAc> {
protected:
    // Generators with values that no other text of the page shows.
    void SetGenerators()
    {
        for (int g = 0; g < 2; ++g) {
            // The normal flags are left alone, so these values are drawn in amber until a test
            // sets them.
            shm.Data().Set<float>(Gen(g, G::kLoad), 51.0f);
            shm.Data().Set<float>(Gen(g, G::kVolts), 116.0f);
            shm.Data().Set<float>(Gen(g, G::kFrequency), 399.0f);
        }
    }
    // The straight green lines drawn, in order of their ends.
    std::vector<Seg> GreenLines() const
    {
        std::vector<Seg> out;
        for (const Segment& s : SegmentsIn(kGreen)) {
            // Only level and upright lines pass. The base of a green transformer or source
            // triangle is level too, so a test comparing this list exactly must keep those
            // triangles unpowered.
            if (s.from.x != s.to.x && s.from.y != s.to.y) {
                continue; // arrow barbs
            }
            DcPoint a = s.from;
            DcPoint b = s.to;
            // The same ordering of ends as in Percent; the two must agree or equal lines would
            // compare as different.
            if (std::tie(a.x, a.y) > std::tie(b.x, b.y)) {
                std::swap(a, b);
            }
            out.emplace_back(a.x, a.y, b.x, b.y);
        }
        std::sort(out.begin(), out.end());
        return out;
    }
    // Green barbs with one end at the tip.
    int BarbsAt(int x, int y) const
    {
        int n = 0;
        for (const Segment& s : SegmentsIn(kGreen)) {
            // An arrow has two barbs meeting at its tip, and either end of a barb may have been
            // drawn first.
            const bool slanted = s.from.x != s.to.x && s.from.y != s.to.y;
            if (slanted && ((s.from.x == x && s.from.y == y) || (s.to.x == x && s.to.y == y))) {
                ++n;
            }
        }
        return n;
    }
};

TEST_F(ElexAcTest, ContactorWordLightsItsLines)
{
    struct Case {
        unsigned short word;
        std::vector<Seg> lines;
    };
    // Each bit lights its whole path. Bit 0x0008 brings its riser, tie and drop, while 0x0004
    // lights only the tie and drop of the other side, without the riser.
    const Case cases[] = {
        {0x0000, {}},
        {0x0001, {kGen1Riser}},
        {0x0002, {kGen2Riser}},
        {0x0004, {kTie20To62, kAc1Drop}},
        {0x0008, {kExtARiser, kTie62To80, kAc2Drop}},
        {0x0010, {kExtBRiser, kTie20To37, kAc1Drop}},
        {0x0020, {kExtBRiser, kTie37To80, kAc2Drop}},
        {0x0040, {kAc1EssUp, kAc1EssAcross}},
        {0x0080, {kAc2EssUp, kAc2EssAcross}},
        {0x0100, {kApuRiser, kTie20To50, kAc1Drop}},
        {0x0200, {kApuRiser, kTie50To80, kAc2Drop}},
        {0x0400, {kTie20To80, kAc1Drop, kAc2Drop}},
        // Two bits sharing a line draw it twice.
        {0x0014, {kTie20To62, kAc1Drop, kExtBRiser, kTie20To37, kAc1Drop}},
        // Bits above 0x0400 light nothing.
        {0xF800, {}},
    };
    for (const Case& c : cases) {
        shm.Data().Set<unsigned short>(F::kContactors, c.word);
        Draw();
        std::vector<Seg> expected = c.lines;
        // Sorted to match GreenLines, whose order is by position and not by drawing. Duplicates
        // are kept, so for 0x0014 the AC 1 drop must be there twice.
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(GreenLines(), expected) << "word 0x" << std::hex << c.word;
    }
}

TEST_F(ElexAcTest, GeneratorRisersCarryAnArrowAtTheirUpperEnd)
{
    shm.Data().Set<unsigned short>(F::kContactors, 0x0003);
    Draw();
    // The riser's ends are at 39 and 50 percent, which is y 312 and 400; the tip sits at the upper
    // one and the lower end has no barbs.
    EXPECT_EQ(BarbsAt(160, 312), 2);
    EXPECT_EQ(BarbsAt(640, 312), 2);
    EXPECT_EQ(BarbsAt(160, 400), 0);
}

TEST_F(ElexAcTest, AcEssPoweredFeedsTheEssTrButNotWhileTheStaticInverterRuns)
{
    Draw();
    // The feed runs at 50 percent width from 18 up to 9 percent height, hence 400, 144 and 72.
    EXPECT_FALSE(HasSegment({400, 144}, {400, 72}, kGreen));

    shm.SetFlag(F::kAcEssPowered);
    Draw();
    EXPECT_TRUE(HasSegment({400, 144}, {400, 72}, kGreen));
    EXPECT_EQ(ColourOf("     AC ESS     "), kGreen);
    // The ESS TR triangle: its base is the only green horizontal line at y 60.
    EXPECT_TRUE(HasSegment({412, 60}, {388, 60}, kGreen));

    // AC ESS stays powered from the step before. The bar must remain green while the triangle and
    // label of ESS TR fall back, which shows that the inverter alone takes the feed away.
    shm.SetFlag(F::kStatInvOn);
    Draw();
    EXPECT_EQ(ColourOf("     AC ESS     "), kGreen);
    EXPECT_FALSE(HasSegment({412, 60}, {388, 60}, kGreen));
    EXPECT_EQ(ColourOf("ESS TR"), kWhite);
    EXPECT_TRUE(HasSegment({480, 84}, {400, 84}, kGreen)); // STAT INV line
    // The test writes neither 115 nor 400 into the block; both texts come with the running
    // inverter.
    EXPECT_EQ(ColourOf("115"), kGreen);
    EXPECT_EQ(ColourOf("400"), kGreen);
}

TEST_F(ElexAcTest, AllClearPage)
{
    Draw();
    EXPECT_EQ(ColourOf("ELEC"), kWhite);
    EXPECT_EQ(ColourOf("AC"), kWhite);
    // A clear flag means "not normal", so an empty block gives amber generator titles, not white
    // ones.
    EXPECT_EQ(TextsOf("GEN 1").at(0)->textColour, kAmber);
    EXPECT_EQ(TextsOf("GEN 2").at(0)->textColour, kAmber);
    for (const DcRecord* zero : TextsOf("0")) {
        // Generator rows amber, IDG temperature and rise green.
        EXPECT_TRUE(zero->textColour == kAmber || zero->textColour == kGreen);
    }
    // Three rows for each of two generators plus temperature and rise for each of two IDGs make
    // 10. The APU generator adds none because it is off line.
    EXPECT_EQ(TextsOf("0").size(), 2u * 3 + 2u * 2);
    EXPECT_EQ(ColourOf("APU GEN"), kWhite);
    // The spaces are part of the drawn string, and a lookup without them finds nothing.
    for (const char* bus : {"     AC 1     ", "     AC 2     ", "     AC ESS     "}) {
        EXPECT_EQ(ColourOf(bus), kAmber) << bus;
    }
    for (const char* label : {"TR 1", "TR 2", "APU", "TR", "ESS TR", "STAT INV"}) {
        EXPECT_EQ(ColourOf(label), kWhite) << label;
    }
    EXPECT_EQ(ColourOf("EMER GEN"), kAmber);
    EXPECT_EQ(TextsOf("IDG").size(), 2u);
    for (const DcRecord* idg : TextsOf("IDG")) {
        EXPECT_EQ(idg->textColour, kAmber);
    }
    EXPECT_TRUE(GreenLines().empty());
    // These texts appear only when their flag is set, unlike the labels above, which are always on
    // the page and only change colour.
    for (const char* absent : {"EXT A", "EXT B", "SHED", "LND RCVRY", "DISC", "COMMERCIAL OFF"}) {
        EXPECT_FALSE(Drawn(absent)) << absent;
    }
}

TEST_F(ElexAcTest, GeneratorRowsAndTitleFollowTheirNormalFlags)
{
    SetGenerators();
    shm.SetFlag(Gen(0, G::kLoadNormal));
    shm.SetFlag(Gen(0, G::kVoltsNormal));
    shm.SetFlag(Gen(0, G::kFrequencyNormal));
    shm.SetFlag(Gen(0, G::kTitleNormal));
    Draw();
    // Generator 1 is drawn first, so index 0 is the one with the flags and index 1 the untouched
    // one. A normal load is green, but normal volts and frequency are white.
    const std::vector<const DcRecord*> loads = TextsOf("51");
    ASSERT_EQ(loads.size(), 2u);
    EXPECT_EQ(loads[0]->textColour, kGreen);
    EXPECT_EQ(loads[1]->textColour, kAmber);
    EXPECT_EQ(TextsOf("116").at(0)->textColour, kWhite);
    EXPECT_EQ(TextsOf("399").at(0)->textColour, kWhite);
    EXPECT_EQ(ColourOf("GEN 1"), kWhite);
    EXPECT_EQ(ColourOf("GEN 2"), kAmber);
}

TEST_F(ElexAcTest, ApuGeneratorValuesOnlyWhileOnLine)
{
    // The load is in the block before the generator is on line, so its absence in the first draw
    // comes from the flag and not from a missing value.
    shm.Data().Set<float>(Gen(2, G::kLoad), 37.0f);
    Draw();
    EXPECT_FALSE(Drawn("37"));
    EXPECT_EQ(TextsOf("APU GEN").size(), 1u);

    shm.SetFlag(F::kApuGenOnLine);
    Draw();
    EXPECT_EQ(TextsOf("37").size(), 1u);
    EXPECT_EQ(TextsOf("APU GEN").size(), 2u); // the white title, then the box's own
}

TEST_F(ElexAcTest, ExternalPowerShownAndOnLine)
{
    struct Case {
        bool shown;
        bool onLine;
        bool title;
        bool values;
    };
    // The shown flag rules everything: on line without it draws nothing, and shown without on line
    // gives the title and a white triangle but no values.
    const Case cases[] = {
        {false, false, false, false},
        {false, true, false, false},
        {true, false, true, false},
        {true, true, true, true},
    };
    for (const Case& c : cases) {
        shm.SetFlag(F::kExtAShown, c.shown);
        shm.SetFlag(F::kExtAOnLine, c.onLine);
        Draw();
        EXPECT_EQ(Drawn("EXT A"), c.title) << c.shown << c.onLine;
        // The running static inverter draws a 115 as well; its flag is clear here, so the text can
        // only belong to external power.
        EXPECT_EQ(Drawn("115"), c.values) << c.shown << c.onLine;
        EXPECT_FALSE(Drawn("EXT B"));
        // Its triangle's base at 62 % (y 496 + 24).
        EXPECT_EQ(HasSegment({508, 520}, {484, 520}, kGreen), c.values);
        EXPECT_EQ(HasSegment({508, 520}, {484, 520}, kWhite), c.shown && !c.onLine);
    }
}

TEST_F(ElexAcTest, TrTrianglesGreenWhenFedElseTheFaultColour)
{
    struct Case {
        bool ac1;
        bool ac2;
        bool fault;
        COLORREF tr1;
        COLORREF tr2;
        COLORREF apuTr;
    };
    // A fed transformer keeps a white label even with the fault colour on. The APU transformer
    // goes with AC 2: it is amber in the third case, where only AC 1 is powered, and white in the
    // last.
    const Case cases[] = {
        {false, false, false, kWhite, kWhite, kWhite},
        {false, false, true, kAmber, kAmber, kAmber},
        {true, false, true, kWhite, kAmber, kAmber},
        {false, true, false, kWhite, kWhite, kWhite},
        {true, true, true, kWhite, kWhite, kWhite},
    };
    for (const Case& c : cases) {
        shm.SetFlag(F::kAc1Powered, c.ac1);
        shm.SetFlag(F::kAc2Powered, c.ac2);
        shm.SetFlag(F::kTrFaultColour, c.fault);
        Draw();
        EXPECT_EQ(ColourOf("TR 1"), c.tr1);
        EXPECT_EQ(ColourOf("TR 2"), c.tr2);
        EXPECT_EQ(ColourOf("APU"), c.apuTr);
        // AC ESS is unpowered throughout, so this label depends on the fault flag alone.
        EXPECT_EQ(ColourOf("ESS TR"), c.fault ? kAmber : kWhite);
        // TR 1's base at 31.5 + 3 % (y 276), x 200 to 224.
        EXPECT_EQ(HasSegment({224, 276}, {200, 276}, kGreen), c.ac1);
    }
}

TEST_F(ElexAcTest, IdgTemperatureAndRiseInBuffersThatHoldThem)
{
    // Without these values the generator rows would draw six zeros, and the count of "0" in the
    // NaN case would be wrong.
    SetGenerators();
    struct Case {
        float temperature;
        float rise;
        const char* temperatureText;
        COLORREF temperatureColour;
        const char* riseText;
        COLORREF riseColour;
    };
    // Texts are cut toward zero, so 184.9 shows 184 and -7.5 shows -7. Amber begins at exactly 185
    // and 20. NaN shows 0, and values beyond the integer range show its nearest end; converting
    // them directly would be undefined in C++. The longest text needs 12 bytes with its
    // terminator.
    const Case cases[] = {
        {184.9f, 19.9f, "184", kGreen, "19", kGreen},
        {185.0f, 20.0f, "185", kAmber, "20", kAmber},
        {12345.0f, -7.5f, "12345", kAmber, "-7", kGreen},
        {NAN, 1e30f, "0", kGreen, "2147483647", kAmber},
        {-1e30f, INFINITY, "-2147483648", kGreen, "2147483647", kAmber},
    };
    for (const Case& c : cases) {
        for (int e = 0; e < 2; ++e) {
            shm.Data().Set<float>(Idg(e, I::kOutletTemperature), c.temperature);
            shm.Data().Set<float>(Idg(e, I::kTemperatureRise), c.rise);
        }
        Draw();
        const bool same = std::string(c.temperatureText) == c.riseText;
        const std::vector<const DcRecord*> t = TextsOf(c.temperatureText);
        // Both IDGs carry the same values, so each text appears twice, or four times if
        // temperature and rise happen to read alike.
        ASSERT_EQ(t.size(), same ? 4u : 2u) << c.temperatureText;
        EXPECT_EQ(t[0]->textColour, c.temperatureColour) << c.temperatureText;
        const std::vector<const DcRecord*> r = TextsOf(c.riseText);
        EXPECT_EQ(r.back()->textColour, c.riseColour) << c.riseText;
    }
}

TEST_F(ElexAcTest, IdgLabelsAndStatusText)
{
    struct Case {
        bool labelNormal;
        bool numberNormal;
        bool disconnected;
        bool lowPressure;
        bool overTemperature;
        const char* status;
    };
    // Only one status is shown at a time. Disconnected goes before low pressure and low pressure
    // before over temperature, as the last two cases show with several flags set. Label and number
    // take their colours from separate flags.
    const Case cases[] = {
        {true, true, false, false, false, nullptr},
        {false, true, false, false, true, "OVER TEMP"},
        {true, false, false, true, true, "LO PR"},
        {true, true, true, true, true, "DISC"},
    };
    for (const Case& c : cases) {
        shm.SetFlag(Idg(1, I::kLabelNormal), c.labelNormal);
        shm.SetFlag(Idg(1, I::kNumberNormal), c.numberNormal);
        shm.SetFlag(Idg(1, I::kDisconnected), c.disconnected);
        shm.SetFlag(Idg(1, I::kLowPressure), c.lowPressure);
        shm.SetFlag(Idg(1, I::kOverTemperature), c.overTemperature);
        Draw();
        const std::vector<const DcRecord*> labels = TextsOf("IDG");
        ASSERT_EQ(labels.size(), 2u);
        // Only the second IDG is written to, so the first label must stay amber in each case; a
        // page reading the wrong record would fail here.
        EXPECT_EQ(labels[0]->textColour, kAmber);
        EXPECT_EQ(labels[1]->textColour, c.labelNormal ? kWhite : kAmber);
        EXPECT_EQ(ColourOf("2"), c.numberNormal ? kWhite : kAmber);
        int statuses = 0;
        for (const char* s : {"DISC", "LO PR", "OVER TEMP"}) {
            statuses += static_cast<int>(TextsOf(s).size());
        }
        EXPECT_EQ(statuses, c.status ? 1 : 0);
        if (c.status != nullptr) {
            EXPECT_EQ(ColourOf(c.status), kAmber);
            const DisplayPoint at = page.GetIdgPoint(1, ElexAc::kIdgStatus);
            // Compares the height only, since where the text starts may depend on its width.
            EXPECT_EQ(TextsOf(c.status)[0]->points.at(0).y, at.y);
        }
    }
}

TEST_F(ElexAcTest, ShedAndRecoveryTexts)
{
    struct Case {
        bool galley;
        bool commercial;
        bool essShed;
        bool recovery;
        bool emerGenNormal;
        std::vector<std::string> shown;
    };
    // Commercial off replaces the galley text instead of joining it, so the second case sets both
    // flags and expects one text.
    const Case cases[] = {
        {true, false, false, false, false, {"GALLEY PARTIAL SHED"}},
        {true, true, false, false, false, {"COMMERCIAL OFF"}},
        {false, false, true, true, true, {"SHED", "LND RCVRY"}},
    };
    for (const Case& c : cases) {
        shm.SetFlag(F::kGalleyPartialShed, c.galley);
        shm.SetFlag(F::kCommercialOff, c.commercial);
        shm.SetFlag(F::kAcEssShed, c.essShed);
        shm.SetFlag(F::kLandRecovery, c.recovery);
        shm.SetFlag(F::kEmerGenNormal, c.emerGenNormal);
        Draw();
        for (const char* text : {"GALLEY PARTIAL SHED", "COMMERCIAL OFF", "SHED", "LND RCVRY"}) {
            // Whole strings are compared, so "SHED" counts as absent while "GALLEY PARTIAL SHED"
            // is on the page.
            const bool expected = std::find(c.shown.begin(), c.shown.end(), text) != c.shown.end();
            EXPECT_EQ(Drawn(text), expected) << text;
        }
        EXPECT_EQ(ColourOf("EMER GEN"), c.emerGenNormal ? kWhite : kAmber);
    }
    // Relies on the last case still being in the block and in the recording. A case added after it
    // must keep both texts shown, or these lookups fail.
    EXPECT_EQ(ColourOf("SHED"), kAmber);
    EXPECT_EQ(ColourOf("LND RCVRY"), kGreen);
    // "LND RCVRY " ends where the AC ESS bar begins; "SHED" starts where it ends.
    const DcRecord* bar = TextsOf("     AC ESS     ").at(0);
    EXPECT_EQ(TextsOf("LND RCVRY").at(0)->points.at(0).x + ctx.TextWidth(kFontSmall, "LND RCVRY "),
              bar->points.at(0).x);
    EXPECT_EQ(TextsOf("SHED").at(0)->points.at(0).x, bar->points.at(0).x + bar->extent.cx);
}

TEST(ElexAcPage, ScaleAboveOneDrawsTheScaleOnePicture)
{
    auto fill = [](SdPageBlock& shm) {
        // All eleven contactor bits, so every line the word can light is part of the comparison.
        shm.Data().Set<unsigned short>(F::kContactors, 0x07FF);
        shm.SetFlag(F::kExtAShown);
        shm.SetFlag(F::kExtAOnLine);
        shm.SetFlag(F::kLandRecovery);
    };
    EXPECT_EQ(PageDump<ElexAc>(1.7, fill), PageDump<ElexAc>(1.0, fill));
    // The smaller scale must differ; otherwise the equality above would also hold for dumps that
    // ignore the scale.
    EXPECT_NE(PageDump<ElexAc>(0.5, fill), PageDump<ElexAc>(1.0, fill));
}

TEST(ElexAcPage, RandomBlocksDrawWithoutFault)
{
    DrawRandomBlocks<ElexAc>(97);
}

TEST(ElexAcPage, GoldenPicture)
{
    CheckPageGolden<ElexAc>("sd_elec_ac", [](SdPageBlock& shm) {
        // GEN 1 and the APU generator feed both sides; GEN 2 off line.
        shm.Data().Set<unsigned short>(F::kContactors, 0x0001 | 0x0004 | 0x0040 | 0x0200);
        // Both sides and the essential bus are powered while the fault colour is set further down,
        // so the picture also covers fed transformers with that flag on.
        shm.SetFlag(F::kAc1Powered);
        shm.SetFlag(F::kAc2Powered);
        shm.SetFlag(F::kAcEssPowered);
        shm.SetFlag(F::kApuGenOnLine);
        shm.SetFlag(F::kExtAShown);
        shm.SetFlag(F::kExtBShown);
        shm.SetFlag(F::kExtBOnLine);
        shm.SetFlag(F::kGalleyPartialShed);
        shm.SetFlag(F::kTrFaultColour);
        shm.SetFlag(F::kEmerGenNormal);
        shm.SetFlag(F::kLandRecovery);
        // Each row is load, volts and frequency. The middle one is GEN 2, all zero and, through
        // the normal flag below, amber.
        const float gen[3][3] = {{52, 115, 400}, {0, 0, 0}, {38, 115, 399}};
        for (int g = 0; g < 3; ++g) {
            shm.Data().Set<float>(Gen(g, G::kLoad), gen[g][0]);
            shm.Data().Set<float>(Gen(g, G::kVolts), gen[g][1]);
            shm.Data().Set<float>(Gen(g, G::kFrequency), gen[g][2]);
            const bool normal = g != 1;
            shm.SetFlag(Gen(g, G::kLoadNormal), normal);
            shm.SetFlag(Gen(g, G::kVoltsNormal), normal);
            shm.SetFlag(Gen(g, G::kFrequencyNormal), normal);
            shm.SetFlag(Gen(g, G::kTitleNormal), normal);
        }
        shm.Data().Set<float>(Idg(0, I::kOutletTemperature), 96.0f);
        shm.Data().Set<float>(Idg(0, I::kTemperatureRise), 12.0f);
        shm.SetFlag(Idg(0, I::kLabelNormal));
        shm.SetFlag(Idg(0, I::kNumberNormal));
        // Above both limits of 185 and 20, with the label flags left clear, so the second IDG
        // shows its abnormal colours and DISC beside a normal first one.
        shm.Data().Set<float>(Idg(1, I::kOutletTemperature), 190.0f);
        shm.Data().Set<float>(Idg(1, I::kTemperatureRise), 25.0f);
        shm.SetFlag(Idg(1, I::kDisconnected));
    });
}

} // namespace

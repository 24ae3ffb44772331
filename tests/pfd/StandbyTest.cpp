// The standby altimeter, airspeed and attitude units on the recording device
// context, at their display positions.
#include "pfd/CStndbyAlt.h"
#include "pfd/CStndbyAsi.h"
#include "pfd/CStndbyAtt.h"

#include "AttitudeTestSupport.h"
#include "support/SheetTestSupport.h"
#include "support/UnitPlacement.h"

#include <cmath>

namespace {

constexpr double kDeg = 0.017453292519943295;
constexpr COLORREF kWhite = 0xFFFFFF;
constexpr COLORREF kBlack = 0x000000;
constexpr COLORREF kGrey = 0x6E6E6E;
constexpr COLORREF kRed = 0x0000FF;
constexpr double kFeetPerMetre = 3.280839895;
constexpr double kKnotsPerMps = 1.94384;

class StandbyTest : public RecordingTest {
protected:
    void TearDown() override { CBaseDisplayHead::SetGenericSim(nullptr); }

    UnitInitRecord Unit(int x, int y, int width, int height)
    {
        return PlaceUnit(0, {x, y, x + width, y + height}, 0.4625, &ctx, reinterpret_cast<GenericSimBlock*>(block));
    }
    StandbyRecord Record()
    {
        StandbyRecord r{};
        r.altimeterValid = 1;
        r.attitudeValid = 1;
        r.baroSetting = 1013;
        return r;
    }
    // The needle's two parts: white outer, grey inner.
    bool HasNeedle(DcPoint centre, int longRadius, int shortRadius, double degrees) const
    {
        const double a = degrees * kDeg;
        const DcPoint outer{centre.x + Trunc(longRadius * std::sin(a)), centre.y + Trunc(longRadius * std::cos(a))};
        const DcPoint inner{centre.x + Trunc(shortRadius * std::sin(a)), centre.y + Trunc(shortRadius * std::cos(a))};
        return HasSegment(inner, outer, kWhite) && HasSegment(centre, inner, kGrey);
    }

    alignas(8) unsigned char block[64] = {};
};

TEST_F(StandbyTest, AirspeedNeedleTurnsOnceIn460Knots)
{
    CStndbyAsi asi;
    asi.Initialise(Unit(836, 1820, 79, 79));
    EXPECT_EQ(CBaseDisplayHead::GetGenericSim(), reinterpret_cast<GenericSimBlock*>(block));
    const DcPoint centre{875, 1859};
    EXPECT_EQ(asi.GetNeedle().centre, centre);
    EXPECT_EQ(asi.GetNeedle().longRadius, 21);
    EXPECT_EQ(asi.GetNeedle().shortRadius, 10);

    struct Case {
        double knots;
        DcPoint tip;
    };
    const Case cases[] = {
        {0.0, {875, 1838}},   // up
        {115.0, {896, 1859}}, // right
        {230.0, {875, 1880}}, // down
        {345.0, {854, 1859}}, // left
        {460.0, {875, 1838}}, // up again: no stop
    };
    DcPoint last{875, 1880}; // the starting angle 0 points down
    for (const Case& c : cases) {
        StandbyRecord r = Record();
        r.airspeed = c.knots / kKnotsPerMps;
        rec.Clear();
        asi.Draw(r);
        const auto segments = Segments();
        ASSERT_EQ(segments.size(), 3u);
        // The last needle painted out black first.
        EXPECT_EQ(segments[0].from, centre);
        EXPECT_EQ(segments[0].to, last);
        EXPECT_EQ(segments[0].pen.colour, kBlack);
        EXPECT_EQ(segments[0].pen.width, 5);
        EXPECT_EQ(segments[1].to, c.tip) << c.knots;
        EXPECT_EQ(segments[1].pen.colour, kWhite);
        EXPECT_EQ(segments[2].from, centre);
        EXPECT_EQ(segments[2].pen.colour, kGrey);
        last = c.tip;
    }
    // No flag on this instrument: a speed that is no number leaves the needle.
    StandbyRecord r = Record();
    r.airspeed = std::nan("");
    rec.Clear();
    asi.Draw(r);
    EXPECT_TRUE(rec.Records().empty());
    r.airspeed = 1e300;
    asi.Draw(r);
    EXPECT_FALSE(rec.Records().empty());
}

TEST_F(StandbyTest, AltimeterDrumDigitsNeedleAndBaro)
{
    CStndbyAlt alt;
    alt.Initialise(Unit(965, 1822, 78, 78));
    const DcPoint centre{1004, 1861};
    EXPECT_EQ(alt.GetNeedle().longRadius, 24);
    EXPECT_EQ(alt.GetNeedle().shortRadius, 12);

    struct Case {
        double feet;
        const char* first;
        COLORREF firstColour;
        const char* second;
        COLORREF secondColour;
        const char* last;
        double needleDegrees;
        int thousands;
    };
    const Case cases[] = {
        {0.0, "0", kBlack, "0", kBlack, "000", 180.0, 0},
        {1000.7, "0", kBlack, "1", kWhite, "000", 180.0 - 0.7 * 0.36, 1},
        {12345.6, "1", kWhite, "2", kWhite, "345", 180.0 - 345.6 * 0.36, 12},
        {-100.4, "-", kWhite, "0", kWhite, "100", 180.0 + 100.4 * 0.36, 0},
        {123456.0, "1", kWhite, "2", kWhite, "345", 180.0 - 456.0 * 0.36, 123}, // cut to five
    };
    for (const Case& c : cases) {
        StandbyRecord r = Record();
        r.altitude = c.feet / kFeetPerMetre;
        rec.Clear();
        alt.Draw(r);
        const std::vector<DrawnText> texts = Texts();
        ASSERT_EQ(texts.size(), 4u) << c.feet;
        EXPECT_EQ(texts[0].text, c.first) << c.feet;
        EXPECT_EQ(texts[0].colour, c.firstColour) << c.feet;
        EXPECT_EQ(texts[0].at, (DcPoint{965 + 18, 1822 + 25}));
        EXPECT_EQ(texts[0].font.height, PointTenthsToHeight(160));
        EXPECT_EQ(texts[1].text, c.second) << c.feet;
        EXPECT_EQ(texts[1].colour, c.secondColour) << c.feet;
        EXPECT_EQ(texts[1].at, (DcPoint{965 + 28, 1822 + 22}));
        EXPECT_EQ(texts[1].font.height, PointTenthsToHeight(213));
        EXPECT_EQ(texts[2].text, c.last) << c.feet;
        EXPECT_EQ(texts[2].colour, kWhite);
        EXPECT_EQ(texts[2].at, (DcPoint{965 + 41, 1822 + 25}));
        EXPECT_EQ(texts[3].text, "1013");
        EXPECT_EQ(texts[3].at, (DcPoint{965 + 39 - ctx.TextWidth(kFontSmall, "1013") / 2, 1822 + 52}));
        EXPECT_TRUE(HasNeedle(centre, 24, 12, c.needleDegrees)) << c.feet;
        EXPECT_EQ(alt.GetThousands(), c.thousands);
        // Separator bars painted black over the drum.
        int bars = 0;
        for (const auto& f : Fills()) {
            bars += (f.first == DcRect{988, 1846, 992, 1860} || f.first == DcRect{1004, 1846, 1005, 1860}) &&
                    f.second == kBlack;
        }
        EXPECT_EQ(bars, 2);
    }
}

TEST_F(StandbyTest, AltimeterReadsWholeThousandsGivenInMetres)
{
    CStndbyAlt alt;
    alt.Initialise(Unit(965, 1822, 78, 78));
    struct Case {
        double metres;
        const char* thousands;
        const char* last;
    } cases[] = {{609.6, "2", "000"}, {3048.0, "0", "000"}, {304.8 * 7.0, "7", "000"}, {609.55, "1", "999"}};
    for (const Case& c : cases) {
        StandbyRecord r = Record();
        r.altitude = c.metres;
        rec.Clear();
        alt.Draw(r);
        const std::vector<DrawnText> texts = Texts();
        ASSERT_EQ(texts.size(), 4u) << c.metres;
        EXPECT_EQ(texts[1].text, c.thousands) << c.metres;
        EXPECT_EQ(texts[2].text, c.last) << c.metres;
    }
    EXPECT_EQ(alt.GetThousands(), 1);
}

TEST_F(StandbyTest, AltimeterFlagAndItsOneBlankingWhenDataReturns)
{
    CStndbyAlt alt;
    alt.Initialise(Unit(965, 1822, 78, 78));
    const DcRect flag{983, 1847, 998, 1859};
    const auto flagFill = [&]() -> COLORREF {
        COLORREF colour = 0xFFFFFFFF;
        for (const auto& f : Fills()) {
            if (f.first == flag) {
                colour = f.second;
            }
        }
        return colour;
    };
    StandbyRecord r = Record();
    rec.Clear();
    alt.Draw(r);
    EXPECT_EQ(flagFill(), 0xFFFFFFFFu); // valid from the start: flag area untouched
    r.altimeterValid = 0;
    rec.Clear();
    alt.Draw(r);
    EXPECT_EQ(flagFill(), kRed);
    r.altimeterValid = 1;
    rec.Clear();
    alt.Draw(r);
    EXPECT_EQ(flagFill(), kBlack);
    rec.Clear();
    alt.Draw(r);
    EXPECT_EQ(flagFill(), 0xFFFFFFFFu);

    // An altitude that is no number: flag, no digits, the needle left alone.
    r.altitude = std::nan("");
    rec.Clear();
    alt.Draw(r);
    EXPECT_EQ(flagFill(), kRed);
    EXPECT_EQ(TextStrings(), (std::vector<std::string>{"1013"}));
    EXPECT_TRUE(SegmentsIn(kGrey).empty());
    EXPECT_TRUE(SegmentsIn(kBlack).empty());
}

// The baro window after a change reads exactly as a fresh draw of the new
// setting: nothing of a wider old text or its box stays beside it.
TEST(StandbySheet, BaroWindowAfterAChangeReadsAsAFreshDraw)
{
    const struct {
        int from;
        int to;
    } cases[] = {{1013, 999}, {1013, 29}, {29, 1013}, {-1013, 1013}, {1013, -5}, {2992, 1013}};
    auto draw = [](Sheet& sheet, std::initializer_list<int> settings) {
        CStndbyAlt alt;
        alt.Initialise(PlaceUnit(0, {300, 300, 378, 378}, 0.4625, &sheet.ctx));
        StandbyRecord r{};
        r.altimeterValid = 1;
        for (int baro : settings) {
            r.baroSetting = baro;
            alt.Draw(r);
        }
    };
    for (const auto& c : cases) {
        Sheet changed;
        draw(changed, {c.from, c.to});
        Sheet fresh;
        draw(fresh, {c.to});
        int differing = 0;
        for (int y = 300; y < 378; ++y) {
            for (int x = 300; x < 378; ++x) {
                differing += changed.image.GetPixel(x, y) != fresh.image.GetPixel(x, y);
            }
        }
        EXPECT_EQ(differing, 0) << c.from << " -> " << c.to;
    }
}

TEST_F(StandbyTest, AltimeterHoldsFarOffAltitudes)
{
    CStndbyAlt alt;
    alt.Initialise(Unit(965, 1822, 78, 78));
    StandbyRecord r = Record();
    r.altitude = 1e300;
    r.baroSetting = -2147483647 - 1;
    alt.Draw(r);
    EXPECT_EQ(TextStrings(), (std::vector<std::string>{"2", "1", "474", "-2147483648"}));
    r.altitude = -1e300;
    rec.Clear();
    alt.Draw(r);
    EXPECT_EQ(TextStrings().at(0), "-");
}

TEST_F(StandbyTest, AttitudeLimitsPitchAndRollAndShowsItsFlag)
{
    CStndbyAtt att;
    att.Initialise(Unit(936, 1900, 200, 200));
    // The attitude item: 19 % of 800 x 0.4625 = 70 px, 37 px in from the corner.
    EXPECT_EQ(att.GetSphereSquare(), (DcRect{973, 1937, 1043, 2007}));
    EXPECT_EQ(att.GetSphereCentre(), (DcPoint{1008, 1972}));
    const DisplayLine first = att.GetSymbolLine(0);
    EXPECT_EQ((DcPoint{first.x1, first.y1}), (DcPoint{1043, 1974}));
    EXPECT_EQ((DcPoint{first.x2, first.y2}), (DcPoint{1018, 1974}));
    const DisplayLine flag = att.GetFlagLine();

    StandbyRecord r = Record();
    r.pitch = 40.0;
    r.roll = -80.0;
    // The same drawing from the second record on (the first carries the
    // brush the context was left with).
    const auto drawing = [this]() {
        const std::string dump = rec.Dump();
        return dump.substr(dump.find('\n') + 1);
    };
    rec.Clear();
    att.Draw(r);
    const std::string limited = drawing();
    CStndbyAtt other;
    other.Initialise(Unit(936, 1900, 200, 200));
    r.pitch = 32.0;
    r.roll = -70.0;
    rec.Clear();
    other.Draw(r);
    EXPECT_EQ(drawing(), limited);

    // Ring, five symbol lines, no flag while valid.
    const auto arcs = rec.Of(DcOp::Arc);
    ASSERT_EQ(arcs.size(), 1u);
    EXPECT_EQ(arcs[0]->rect, att.GetSphereSquare());
    EXPECT_EQ(arcs[0]->pen.colour, kBlack);
    EXPECT_EQ(SegmentsIn(kBlack, 3).size(), 5u);
    EXPECT_FALSE(HasSegment({flag.x1, flag.y1}, {flag.x2, flag.y2}, kRed));
    EXPECT_TRUE(Texts().empty());

    r.pitch = 10.0;
    r.roll = 0.0;
    r.attitudeValid = 0;
    rec.Clear();
    att.Draw(r);
    EXPECT_EQ(att.GetAdi().GetSphere()->GetHorizonRow(), 1972 + Trunc(35 * std::sin(20 * kDeg)));
    EXPECT_TRUE(HasSegment({1033, 1947}, {1023, 1957}, kRed));

    // No number: the sphere stays as it was, the flag shows.
    r.attitudeValid = 1;
    r.roll = std::nan("");
    rec.Clear();
    att.Draw(r);
    EXPECT_TRUE(rec.Of(DcOp::Chord).empty());
    EXPECT_TRUE(HasSegment({1033, 1947}, {1023, 1957}, kRed));
    EXPECT_EQ(rec.Of(DcOp::Arc).size(), 1u);
}

TEST_F(StandbyTest, NothingIsDrawnBeforeInitialisation)
{
    CStndbyAlt alt;
    CStndbyAsi asi;
    CStndbyAtt att;
    const StandbyRecord r = Record();
    alt.Draw(r);
    asi.Draw(r);
    att.Draw(r);
    EXPECT_TRUE(rec.Records().empty());
}

} // namespace

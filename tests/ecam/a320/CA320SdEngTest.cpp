/*
 * Checks the A320 engine page by writing engine fields into the shared block, drawing, and
 * comparing the recorded texts, segments and arcs with positions the page itself reports. Fields
 * for the second engine sit one byte, one record or one stride after those of the first, depending
 * on the field. The starting bytes choose between two views, so tests of igniters and start
 * pressure set one of them before drawing. Expected angles and pressures are given as the crew
 * would read them, while igniter and clog positions come from the page's getters.
 */
#include "support/DrawnTextBoxes.h"
#include "support/SdPageFixture.h"

#include "ecam/a320/CA320SdEng.h"
#include "shm/SdA320EngineFields.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using E = SdA320EngineFields;

class A320EnginePageTest : public SdPageTestOf<CA320SdEng> {
protected:
    std::size_t Count(const char* text, COLORREF colour) const
    {
        std::size_t n = 0;
        for (const DcRecord* t : TextsOf(text)) {
            // The comparison adds 1 for a match and 0 otherwise.
            n += t->textColour == colour;
        }
        return n;
    }
};

TEST_F(A320EnginePageTest, WeightUnitByteSetMeansPounds)
{
    // 0x80 has its lowest bit clear and still gives pounds, so the page tests the byte for
    // non-zero rather than testing bit 0.
    const struct {
        unsigned char byte;
        const char* unit;
    } cases[] = {{0, "KG"}, {1, "LBS"}, {0x80, "LBS"}};
    for (const auto& c : cases) {
        Sd()[E::kPounds] = c.byte;
        Draw();
        EXPECT_STREQ(page.GetWeightUnit(), c.unit) << int(c.byte);
        EXPECT_EQ(TextsOf("F.USED").size(), 1u);
        EXPECT_EQ(TextsOf(c.unit).size(), 1u) << int(c.byte);
    }
}

TEST_F(A320EnginePageTest, EitherStartingByteShowsTheStartViewOfBothEngines)
{
    // One starting byte switches both engines to the start view. With {1, 0} and code 4 in both
    // igniter bytes, "A" and "B" are still each drawn twice.
    const struct {
        unsigned char starting1;
        unsigned char starting2;
        bool startView;
    } cases[] = {{0, 0, false}, {1, 0, true}, {0, 1, true}, {1, 1, true}};
    Sd()[E::kIgniters] = 4;
    Sd()[E::kIgniters + 1] = 4;
    for (const auto& c : cases) {
        Sd()[E::kStarting] = c.starting1;
        Sd()[E::kStarting + 1] = c.starting2;
        Draw();
        const std::size_t view = c.startView ? 2u : 0u;
        EXPECT_EQ(TextsOf("IGN").size(), c.startView ? 1u : 0u);
        EXPECT_EQ(TextsOf("A").size(), view);
        EXPECT_EQ(TextsOf("B").size(), view);
        // "NAC" is the mark of the normal view; it must give way to "IGN" and not appear beside
        // it.
        EXPECT_EQ(TextsOf("NAC").size(), c.startView ? 0u : 1u);
        EXPECT_EQ(SegmentsIn(kGreen, page.GetStartValve(0).GetThinPenWidth()).size() >= 6, c.startView);
    }
}

TEST_F(A320EnginePageTest, IgniterCodesShowTheirLetters)
{
    Sd()[E::kStarting + 1] = 1;
    // The code is a list of values, not a bit mask: 1 is A, 2 is B and 4 is both, while 3 shows
    // nothing. Values outside the list, such as 255, also show nothing.
    const struct {
        unsigned char code;
        bool a;
        bool b;
    } cases[] = {{0, false, false}, {1, true, false}, {2, false, true}, {3, false, false}, {4, true, true},
                 {5, false, false}, {255, false, false}};
    for (const auto& c : cases) {
        Sd()[E::kIgniters + 1] = c.code; // engine 2; engine 1 shows nothing
        Draw();
        const auto a = TextsOf("A");
        const auto b = TextsOf("B");
        // Stops the test on a wrong count, because a[0] and b[0] are read below and would be out
        // of range on an empty result.
        ASSERT_EQ(a.size(), c.a ? 1u : 0u) << int(c.code);
        ASSERT_EQ(b.size(), c.b ? 1u : 0u) << int(c.code);
        if (c.a) {
            EXPECT_EQ(a[0]->points[0].x, page.GetIgniterPoint(1, 0).x);
        }
        if (c.b) {
            EXPECT_EQ(b[0]->points[0].x, page.GetIgniterPoint(1, 1).x);
        }
    }
}

// Both letters of each engine, as the crew reads them with both igniters on.
TEST_F(A320EnginePageTest, IgnitersReadApartInTheirOwnPlaces)
{
    // The first engine's byte is enough for both passes, since either byte brings up the start
    // view on both sides.
    Sd()[E::kStarting] = 1;
    for (int engine = 0; engine < 2; ++engine) {
        DcRect alone[2];
        for (int letter = 0; letter < 2; ++letter) {
            // Codes 1 and 2 light one letter at a time, which records where each letter stands by
            // itself before both are lit.
            Sd()[E::kIgniters + engine] = static_cast<unsigned char>(letter + 1);
            Draw();
            alone[letter] = BoxOfText(rec, letter == 0 ? "A" : "B");
        }
        Sd()[E::kIgniters + engine] = 4;
        Draw();
        const DcRect a = BoxOfText(rec, "A");
        const DcRect b = BoxOfText(rec, "B");
        const DcRect ign = BoxOfText(rec, "IGN");
        // Lighting the second letter must not shift the first, so the boxes have to equal those
        // measured alone.
        EXPECT_EQ(a, alone[0]) << engine;
        EXPECT_EQ(b, alone[1]) << engine;
        // "A B": A on the left, a gap of at least half a letter, on one line.
        EXPECT_GE(b.left - a.right, (a.right - a.left) / 2) << engine;
        EXPECT_EQ(a.top, b.top) << engine;
        EXPECT_FALSE(BoxesMeet(a, ign)) << engine;
        EXPECT_FALSE(BoxesMeet(b, ign)) << engine;
        // Between the valve's duct and "IGN", on the engine's own side.
        const DcRect& pair = engine == 0 ? a : b;
        const int duct = page.GetStartPressurePoint(engine).x;
        if (engine == 0) {
            EXPECT_GT(a.left, duct);
            EXPECT_LT(b.right, ign.left);
        } else {
            EXPECT_GT(a.left, ign.right);
            EXPECT_LT(pair.right, duct);
        }
        // Clears this engine's letters so that the next pass finds a single "A" and a single "B"
        // on the page.
        Sd()[E::kIgniters + engine] = 0;
    }
}

// The needle as the crew reads it: clockwise from 12 o'clock, degrees.
TEST_F(A320EnginePageTest, OilDialNeedlesFollowTheirValues)
{
    struct Reading {
        float value;
        double degrees;
    };
    const struct {
        const char* dial;
        std::size_t field;
        // Three readings per dial pin both the zero and the slope. Quantity turns about 10.3
        // degrees per unit, so 10 gives -135 + 103.3 = -31.7; pressure turns about 0.65 degrees
        // per unit, so 150 gives -37.3.
        Reading readings[3];
    } cases[] = {
        {"quantity", E::kOilQuantity, {{0.0f, -135.0}, {10.0f, -31.7}, {20.0f, 71.7}}},
        {"pressure", E::kOilPressure, {{0.0f, -135.0}, {150.0f, -37.3}, {300.0f, 60.4}}},
    };
    for (const auto& c : cases) {
        for (const Reading& r : c.readings) {
            for (int n = 0; n < 2; ++n) {
                WriteAt<float>(Sd(), E::kEngineGroup + E::kEngineStride * n + c.field, r.value);
            }
            Draw();
            for (int n = 0; n < 2; ++n) {
                const CBasicDial& dial = c.field == E::kOilQuantity ? page.GetOilQuantityDial(n)
                                                                    : page.GetOilPressureDial(n);
                const DcPoint centre{dial.GetDial().GetCentreX(), dial.GetDial().GetCentreY()};
                std::vector<Segment> needles;
                // Needles are recognised as green segments of pen width 3 that start at the dial's
                // centre, which separates the two engines and the two dials.
                for (const Segment& s : SegmentsIn(kGreen, 3)) {
                    if (s.from == centre) {
                        needles.push_back(s);
                    }
                }
                ASSERT_EQ(needles.size(), 1u) << c.dial << " " << r.value << " engine " << n;
                const double degrees =
                    std::atan2(needles[0].to.x - centre.x, centre.y - needles[0].to.y) * 180.0 / M_PI;
                // The tolerance covers needle ends rounded to whole pixels.
                EXPECT_NEAR(degrees, r.degrees, 1.5) << c.dial << " " << r.value << " engine " << n;
                // The needle lies on the dial's scale arc, drawn counter-clockwise on the screen.
                std::size_t arcs = 0;
                for (const DcRecord* a : rec.Of(DcOp::Arc)) {
                    const DcRect& box = a->rect;
                    // An arc belongs to this dial when it is white and the middle of its box is
                    // the dial's centre.
                    if (a->pen.colour != kWhite || (box.left + box.right) / 2 != centre.x ||
                        (box.top + box.bottom) / 2 != centre.y) {
                        continue;
                    }
                    ++arcs;
                    auto clock = [&centre](DcPoint p) {
                        return std::atan2(p.x - centre.x, centre.y - p.y) * 180.0 / M_PI;
                    };
                    // Maps an angle into 0 up to but not including 360, also for negative input:
                    // -90 becomes 270.
                    auto turn = [](double d) { return std::fmod(std::fmod(d, 360.0) + 360.0, 360.0); };
                    // points[1] is where the arc ends. Going clockwise therefore starts from there
                    // and stops at points[0], and the needle's turn from that start must not
                    // exceed the arc's turn by more than 2 degrees.
                    const double from = clock(a->points[1]);
                    EXPECT_LE(turn(degrees - from), turn(clock(a->points[0]) - from) + 2.0)
                        << c.dial << " " << r.value << " engine " << n;
                }
                // Without this count, a missing arc would let the check in the loop pass without
                // having run.
                EXPECT_EQ(arcs, 1u) << c.dial << " engine " << n;
            }
        }
    }
    // At zero the needle lies along the dial's zero tick.
    WriteAt<float>(Sd(), E::kEngineGroup + E::kOilQuantity, 0.0f);
    Draw();
    const CBasicDial& dial = page.GetOilQuantityDial(0);
    // The first label must lie in the same direction, -135, as the needle readings for zero in the
    // table above.
    const DisplayPoint label = dial.GetLabelPoint(0);
    const double labelDegrees = std::atan2(label.x - dial.GetDial().GetCentreX(),
                                           dial.GetDial().GetCentreY() - label.y) * 180.0 / M_PI;
    EXPECT_NEAR(labelDegrees, -135.0, 1.5);
}

TEST_F(A320EnginePageTest, StartPressureTruncatedToPsiAndColouredByStatus)
{
    Sd()[E::kStarting] = 1;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // 200000 Pa is about 29.008 psi and reads "29"; the negative value truncates toward zero to
    // "-29". A value too large for int is held at 2147483647 and NaN becomes 0. Status 4 turns the
    // text amber, while 1, 5 and 6 hide it.
    const struct {
        float pascals;
        int status;
        const char* text; // nullptr: nothing
        COLORREF colour;
    } cases[] = {
        {200000.0f, 0, "29", kGreen},    {200000.0f, 4, "29", kAmber}, {200000.0f, 1, nullptr, 0},
        {200000.0f, 5, nullptr, 0},      {200000.0f, 6, nullptr, 0},   {-200000.0f, 0, "-29", kGreen},
        {1e30f, 0, "2147483647", kGreen}, {nan, 0, "0", kGreen},
    };
    for (const auto& c : cases) {
        WriteAt<float>(Sd(), E::kStartPressure, c.pascals);
        // A pressure record is 8 bytes, the float first and its status 4 bytes later, so the
        // second engine's status is at 8 + 4.
        WriteAt<int>(Sd(), E::kStartPressure + 4, c.status);
        WriteAt<int>(Sd(), E::kStartPressure + 8 + 4, 2); // engine 2 hidden
        Draw();
        std::size_t drawn = 0;
        for (const DcRecord* t : rec.Of(DcOp::TextOut)) {
            // The igniter letters may share this row, so they are left out of the count.
            if (t->points[0].y == page.GetStartPressurePoint(0).y && t->text != "A" && t->text != "B") {
                ++drawn;
                // A null pointer cannot be compared as text, so the empty string replaces it when
                // something is drawn that should be hidden.
                EXPECT_EQ(t->text, c.text ? c.text : "") << c.pascals << " " << c.status;
                EXPECT_EQ(t->textColour, c.colour) << c.pascals << " " << c.status;
            }
        }
        EXPECT_EQ(drawn, c.text ? 1u : 0u) << c.pascals << " " << c.status;
    }
}

TEST_F(A320EnginePageTest, ClogBytesShowAmberClogAtTheirPoints)
{
    const std::size_t bytes[] = {E::kOilFilterClog, E::kOilFilterClog + 1, E::kFuelFilterClog,
                                 E::kFuelFilterClog + 1};
    for (int i = 0; i < 4; ++i) {
        // Clears the four clog bytes in one call, which relies on the two fuel bytes directly
        // following the two oil bytes.
        std::memset(Sd() + E::kOilFilterClog, 0, 4);
        Sd()[bytes[i]] = 1;
        Draw();
        const auto clogs = TextsOf("CLOG");
        ASSERT_EQ(clogs.size(), 1u) << i;
        EXPECT_EQ(clogs[0]->textColour, kAmber);
        // The index splits into filter and engine: 3 gives filter 1 and engine 1, the fuel filter
        // of the second engine.
        const DisplayPoint at = page.GetClogPoint(i / 2, i % 2);
        EXPECT_EQ(clogs[0]->points[0].y, at.y) << i;
    }
    std::memset(Sd() + E::kOilFilterClog, 1, 4);
    Draw();
    EXPECT_EQ(Count("CLOG", kAmber), 4u);
    // The headings stay green even with four clogs showing, and their inner spaces are part of the
    // text.
    EXPECT_EQ(Count("OIL  FILTER", kGreen), 1u);
    EXPECT_EQ(Count(" F. FILTER", kGreen), 1u);
}

TEST_F(A320EnginePageTest, DividerAndVibrationHeadings)
{
    Draw();
    // The divider is given from bottom to top, since y grows downward: it starts at 650 and ends
    // at 70.
    EXPECT_EQ(page.GetDivider().x1, 550);
    EXPECT_EQ(page.GetDivider().y1, 650);
    EXPECT_EQ(page.GetDivider().y2, 70);
    const DisplayLine& d = page.GetDivider();
    EXPECT_TRUE(HasSegment({d.x1, d.y1}, {d.x2, d.y2}, kWhite));
    EXPECT_EQ(Count("VIB", kGreen), 2u);
    EXPECT_EQ(Count("(N1)", kGreen), 1u);
    EXPECT_EQ(Count("(N2)", kGreen), 1u);
}

TEST_F(A320EnginePageTest, DrawsNothingBeforeItIsPlaced)
{
    // Uses a page of its own, because the fixture's page has already been set up. Clearing the
    // recorder first means that any record found afterwards comes from this Update().
    CA320SdEng fresh;
    rec.Clear();
    fresh.Update();
    EXPECT_TRUE(rec.Records().empty());
}

} // namespace

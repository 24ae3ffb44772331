/*
 * Checks how the COND page turns valve codes, flags and text in the shared data block into
 * coloured lines and texts. A test writes the fields it needs, has the page redraw, and then looks
 * for the recorded lines at the coordinates that the page's own valves and ducts report. Block and
 * page persist through the cases of one test, so each case must overwrite what the one before it
 * set. The last two tests call the page's drawing directly, to check an index outside its range
 * and a page that was never placed.
 */
#include "support/SdPageFixture.h"

#include "ecam/a320/A320_Cond.h"
#include "shm/SdA320CondFields.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

namespace {

using C = SdA320CondFields;

class A320CondPageTest : public SdPageTestOf<A320_Cond> {
protected:
    // The drawing state a valve was drawn in: its bar's direction and
    // colour; -1 when it was not drawn.
    int DrawnState(const CDisplayValve& v) const
    {
        // The order of the bars sets the numbers used in the tables below: 0 upright, 1 across, 2
        // diagonal.
        const DisplayPoint bars[3][2] = {{v.GetBottom(), v.GetTop()},
                                         {v.GetLeft(), v.GetRight()},
                                         {v.GetDiagonalStart(), v.GetDiagonalEnd()}};
        for (int colour = 0; colour < 2; ++colour) {
            for (int b = 0; b < 3; ++b) {
                if (HasSegment({bars[b][0].x, bars[b][0].y}, {bars[b][1].x, bars[b][1].y},
                               colour == 0 ? kGreen : kAmber)) {
                    // Amber adds 3, so an amber diagonal is 2 + 3 * 1 = 5 and an amber upright bar
                    // is 3. Green is searched first and the first match is returned.
                    return b + 3 * colour;
                }
            }
        }
        return -1;
    }
    bool LineIn(const SystemLine& line, COLORREF colour) const
    {
        // The ends come as x and y of the first point, then x and y of the second.
        int e[4];
        line.GetEnds(e);
        return HasSegment({e[0], e[1]}, {e[2], e[3]}, colour);
    }
    COLORREF TextColour(const char* text) const
    {
        const auto texts = TextsOf(text);
        // The odd value stands for a text that was not drawn exactly once, so a missing or doubled
        // text fails the colour check too.
        return texts.size() == 1 ? texts[0]->textColour : 0x123456;
    }
};

TEST_F(A320CondPageTest, HotAirValveCodeColoursTheDuctsLabelsAndZones)
{
    // Code 3 draws the bar across in green, and 4 draws it upright in amber. The other codes,
    // negative ones included, fall to the amber diagonal, so the hot-air valve is drawn for each
    // code tested.
    const struct {
        int code;
        int state;
        COLORREF colour;
    } cases[] = {{3, 1, kGreen}, {4, 3, kAmber}, {0, 5, kAmber}, {1, 5, kAmber}, {-7, 5, kAmber}, {11, 5, kAmber}};
    for (const auto& c : cases) {
        WriteAt<int>(Sd(), C::kHotAirValve, c.code);
        Draw();
        EXPECT_EQ(DrawnState(page.GetHotAirValve()), c.state) << c.code;
        // The two ducts and the first lines of three zone indicators make up the five lines
        // demanded at the end of the loop.
        EXPECT_TRUE(LineIn(page.GetHotAirDuct(0), c.colour)) << c.code;
        EXPECT_TRUE(LineIn(page.GetHotAirDuct(1), c.colour)) << c.code;
        EXPECT_EQ(TextColour("HOT"), c.colour) << c.code;
        EXPECT_EQ(TextColour("AIR"), c.colour) << c.code;
        // The three zone indicators draw their first line in the hot-air colour.
        EXPECT_GE(SegmentsIn(c.colour).size(), 5u) << c.code;
    }
}

TEST_F(A320CondPageTest, CargoValveCodesOutsideOneToTenDrawNoValve)
{
    // Both groups must be shown first, because a hidden group draws no valve and each row would
    // then look like -1.
    Sd()[C::kForwardCargoShown] = 1;
    Sd()[C::kAftCargoShown] = 1;
    // Codes 1 and 4 draw an upright green bar, 2 and 3 one across, 5 an amber diagonal, and 6 to
    // 10 a green diagonal. The same code goes to the forward lower and the aft upper valve, which
    // checks both positions and both records.
    const struct {
        int code;
        int state; // -1: no valve drawn
    } cases[] = {{0, -1}, {1, 0}, {2, 1}, {3, 1}, {4, 0}, {5, 5}, {6, 2}, {10, 2}, {11, -1}, {-1, -1}, {1000, -1}};
    for (const auto& c : cases) {
        WriteAt<int>(Sd(), C::kForwardCargo + C::kCargoLowerValve, c.code);
        WriteAt<int>(Sd(), C::kAftCargo + C::kCargoUpperValve, c.code);
        Draw();
        EXPECT_EQ(DrawnState(page.GetCargo(0).lower), c.state) << c.code;
        EXPECT_EQ(DrawnState(page.GetCargo(1).upper), c.state) << c.code;
    }
}

TEST_F(A320CondPageTest, AftDuctValveCodes)
{
    Sd()[C::kAftCargoShown] = 1;
    // Unlike the cargo valves, this one is still drawn for codes out of range, as an amber
    // diagonal. Code 4 is green here, although it is amber on the hot-air valve.
    const struct {
        int code;
        int state;
    } cases[] = {{3, 1}, {4, 0}, {0, 5}, {1, 5}, {2, 5}, {5, 5}, {-3, 5}, {99, 5}};
    for (const auto& c : cases) {
        WriteAt<int>(Sd(), C::kAftDuctValve, c.code);
        Draw();
        EXPECT_EQ(DrawnState(page.GetAftDuctValve()), c.state) << c.code;
    }
}

TEST_F(A320CondPageTest, CargoGroupsOnlyWhenShown)
{
    // Code 1 would draw each of these valves, so a missing one can be put down to its group being
    // hidden and not to its code.
    for (int i = 0; i < 2; ++i) {
        WriteAt<int>(Sd(), (i ? C::kAftCargo : C::kForwardCargo) + C::kCargoLowerValve, 1);
        WriteAt<int>(Sd(), (i ? C::kAftCargo : C::kForwardCargo) + C::kCargoUpperValve, 1);
    }
    WriteAt<int>(Sd(), C::kAftDuctValve, 3);
    WriteAt<int>(Sd(), C::kHotAirValve, 3);
    // The four combinations show that each flag governs its own group and that a group drawn in
    // one case is gone in the next. The aft duct valve follows the aft flag.
    const struct {
        unsigned char forward;
        unsigned char aft;
    } cases[] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    for (const auto& c : cases) {
        Sd()[C::kForwardCargoShown] = c.forward;
        Sd()[C::kAftCargoShown] = c.aft;
        Draw();
        // The airframe outline names its zones "FWD" and "AFT" as well.
        EXPECT_EQ(TextsOf("FWD").size(), c.forward ? 2u : 1u);
        EXPECT_EQ(TextsOf("AFT").size(), c.aft ? 2u : 1u);
        EXPECT_EQ(DrawnState(page.GetCargo(0).lower) >= 0, c.forward != 0);
        EXPECT_EQ(DrawnState(page.GetCargo(1).upper) >= 0, c.aft != 0);
        EXPECT_EQ(DrawnState(page.GetAftDuctValve()) >= 0, c.aft != 0);
        EXPECT_EQ(LineIn(page.GetCargo(0).horizontal, kGreen), c.forward != 0);
        EXPECT_EQ(LineIn(page.GetCargo(1).vertical, kGreen), c.aft != 0);
    }
}

TEST_F(A320CondPageTest, DuctTemperatureAmberWhenAbnormal)
{
    Sd()[C::kForwardCargoShown] = 1;
    // The two values differ so that each text appears once and can be found by its digits. The
    // cargo temperature has to stay green while the duct temperature changes.
    WriteAt<float>(Sd(), C::kForwardCargo + C::kCargoDuctTemperature, 37.0f);
    WriteAt<float>(Sd(), C::kForwardCargo + C::kCargoTemperature, 19.0f);
    for (unsigned char abnormal : {0, 1}) {
        Sd()[C::kForwardCargo + C::kCargoDuctTemperatureAbnormal] = abnormal;
        Draw();
        EXPECT_EQ(TextColour("37"), abnormal ? kAmber : kGreen);
        EXPECT_EQ(TextColour("19"), kGreen);
    }
}

TEST_F(A320CondPageTest, TemperatureUnitToggles)
{
    // Going back to 1 shows that the unit follows the byte at each draw and does not stick after
    // the first change.
    for (unsigned char celsius : {1, 0, 1}) {
        Sd()[C::kCelsius] = celsius;
        Draw();
        EXPECT_EQ(TextColour("TEMP : "), kWhite);
        std::string unit;
        for (const DcRecord* t : rec.Of(DcOp::TextOut)) {
            // Collects the texts on the heading's line and to the right of it, since the unit may
            // be drawn in several pieces. The strict comparison leaves out the heading itself,
            // whose letters could otherwise be searched as well.
            if (t->points[0].y == page.GetTempPoint().y && t->points[0].x > page.GetTempPoint().x) {
                unit += t->text;
            }
        }
        EXPECT_NE(unit.find(celsius ? "C" : "F"), std::string::npos) << unit;
        EXPECT_EQ(unit.find(celsius ? "F" : "C"), std::string::npos) << unit;
    }
}

TEST_F(A320CondPageTest, ModeTextIsTheHostsBoundedByItsField)
{
    // The last row has 19 letters, of which the first 15 are shown.
    const struct {
        const char* text;
        const char* shown;
    } cases[] = {{"", ""}, {"ALTN MODE", "ALTN MODE"}, {"PACK 1 OFF", "PACK 1 OFF"},
                 {"ABCDEFGHIJKLMNOPQRS", "ABCDEFGHIJKLMNO"}};
    for (const auto& c : cases) {
        std::memset(Sd() + C::kModeText, 0, C::kModeTextSize);
        // Limits the copy to the field, so a long text fills it without a terminating zero. The
        // field is cleared beforehand, or a shorter text would keep the tail of the one before.
        std::memcpy(Sd() + C::kModeText, c.text, std::min(std::strlen(c.text), C::kModeTextSize));
        // Both bytes are non-zero, so the fans count as normal and a reader running past the field
        // would pick up P and Q.
        Sd()[C::kFan1Normal] = 'P'; // runs on into the fan bytes when unterminated
        Sd()[C::kFan2Normal] = 'Q';
        Draw();
        EXPECT_STREQ(page.GetShownModeText(), c.shown);
        // An empty text must cause no drawing call, not even one with an empty string.
        EXPECT_EQ(TextsOf(c.shown).size(), c.shown[0] ? 1u : 0u) << c.text;
        if (c.shown[0]) {
            EXPECT_EQ(TextColour(c.shown), kWhite);
        }
    }
    std::memset(Sd() + C::kModeText, 0, C::kModeTextSize);
    Draw();
    EXPECT_TRUE(TextsOf("ALTN MODE").empty());
}

TEST_F(A320CondPageTest, FanTextsOnlyWhenNotNormal)
{
    // The number of texts equals the number of fan bytes that are zero.
    const struct {
        unsigned char fan1;
        unsigned char fan2;
        std::size_t texts;
    } cases[] = {{1, 1, 0}, {0, 1, 1}, {1, 0, 1}, {0, 0, 2}};
    for (const auto& c : cases) {
        Sd()[C::kFan1Normal] = c.fan1;
        Sd()[C::kFan2Normal] = c.fan2;
        Draw();
        const auto fans = TextsOf("FAN");
        EXPECT_EQ(fans.size(), c.texts);
        for (const DcRecord* f : fans) {
            EXPECT_EQ(f->textColour, kAmber);
        }
    }
}

TEST_F(A320CondPageTest, DrawZoneTakesOnlyTheOutlinesZones)
{
    // Zones run from 0 to 2: -1 and 3 lie just outside, and the larger ones must not index past
    // the outline either. Zone 2 is drawn afterwards to show that the upper limit is not set too
    // low.
    for (int zone : {-1, 3, 7, 1000}) {
        rec.Clear();
        page.DrawZone(zone);
        EXPECT_TRUE(rec.Records().empty()) << zone;
    }
    rec.Clear();
    page.DrawZone(2);
    EXPECT_FALSE(rec.Records().empty());
}

TEST_F(A320CondPageTest, DrawsNothingBeforeItIsPlaced)
{
    // A page that was never given its area has no geometry to draw with, so Update must return
    // without a single drawing call.
    A320_Cond fresh;
    rec.Clear();
    fresh.Update();
    EXPECT_TRUE(rec.Records().empty());
}

} // namespace

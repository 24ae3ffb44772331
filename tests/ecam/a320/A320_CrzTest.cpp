/*
 * Checks the A320 cruise page by writing values into the shared memory block, drawing the page and
 * searching the recorded texts and lines. Sd(), Data() or the block itself take the input, Draw()
 * turns it into records, and the tests compare text, colour and position with what the page's own
 * getters report. A loop over cases writes the fields it varies before it draws, and its counts of
 * one rely on the record holding just the latest picture.
 */
#include "support/DrawnTextBoxes.h"
#include "support/SdPageFixture.h"

#include "ecam/a320/A320_Crz.h"
#include "shm/EwdEngineRecord.h"
#include "shm/GenericSimLayout.h"
#include "shm/SdA320CruiseFields.h"
#include "shm/SdA320EngineFields.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace {

using C = SdA320CruiseFields;

// The helpers search the last picture. TextsAt separates equal numbers drawn in different places,
// while TextColour is for a text that occurs exactly once.
class A320CruisePageTest : public SdPageTestOf<A320_Crz> {
protected:
    // Texts drawn near a value item's anchor.
    std::vector<const DcRecord*> TextsAt(const char* text, const DisplaySdValue& value) const
    {
        std::vector<const DcRecord*> out;
        const DisplayPoint at = value.GetValueAnchor();
        for (const DcRecord* t : TextsOf(text)) {
            // Both limits are strict: a text 59 pixels to the side of the anchor counts, one at 60
            // does not.
            if (std::abs(t->points[0].x - at.x) < 60 && std::abs(t->points[0].y - at.y) < 20) {
                out.push_back(t);
            }
        }
        return out;
    }
    // A text that is missing or drawn twice gives 0x123456, which matches none of the expected
    // colours, so the comparison fails without indexing an empty vector.
    COLORREF TextColour(const char* text) const
    {
        const auto texts = TextsOf(text);
        return texts.size() == 1 ? texts[0]->textColour : 0x123456;
    }
};

TEST_F(A320CruisePageTest, CabinStatusSixHidesOnlyTheValue)
{
    // The page cuts the fraction: 1000 m is 3280.84 ft and is looked for as "3280", and 4 m/s is
    // 787.4 ft/min, looked for as "787".
    WriteAt<float>(Sd(), C::kCabinAltitude, 1000.0f);     // 3281 ft
    WriteAt<float>(Sd(), C::kCabinVs, 4.0f);              // 787 ft/min
    const struct {
        int altStatus;
        int vsStatus;
    } cases[] = {{0, 0}, {6, 0}, {0, 6}, {6, 6}, {4, 5}};
    for (const auto& c : cases) {
        WriteAt<int>(Sd(), C::kCabinAltitude + C::kStatus, c.altStatus);
        WriteAt<int>(Sd(), C::kCabinVs + C::kStatus, c.vsStatus);
        Draw();
        EXPECT_EQ(TextColour("CAB ALT"), kWhite);
        EXPECT_EQ(TextColour("CAB V/S"), kWhite);
        EXPECT_EQ(TextColour("FT/MIN"), kCyan);
        const auto alt = TextsAt("3280", page.GetCabinAltValue());
        const auto vs = TextsAt("787", page.GetCabinVsValue());
        // These have to be ASSERTs, because the colour checks below index element 0. The pair {4,
        // 5} also shows that status 4 gives amber and 5 gives red.
        ASSERT_EQ(alt.size(), c.altStatus == 6 ? 0u : 1u) << c.altStatus;
        ASSERT_EQ(vs.size(), c.vsStatus == 6 ? 0u : 1u) << c.vsStatus;
        if (c.altStatus == 4) {
            EXPECT_EQ(alt[0]->textColour, kAmber);
            EXPECT_EQ(vs[0]->textColour, kRed);
        }
    }
}

// The fuel used is in the host's fuel unit, which the E/WD record names (the
// E/WD and the ENGINE page show the same); the ENGINE page's unit byte lies
// inside this page's cabin-altitude status and is not read.
TEST_F(A320CruisePageTest, FuelUsedLabelFollowsTheHostsFuelUnit)
{
    // The rows {1, 0} and {0, 1} carry the proof: the two bytes disagree there, and the label has
    // to follow the first.
    const struct {
        unsigned char ewdPounds;
        unsigned char engineByte;
        const char* unit;
        const char* other;
    } cases[] = {{0, 0, "KG", "LBS"}, {1, 0, "LBS", "KG"}, {0, 1, "KG", "LBS"}, {1, 1, "LBS", "KG"}};
    for (const auto& c : cases) {
        shm.Block()->raw[kGsEwdRecord + EwdEngineRecord::kFuelUnits] = c.ewdPounds;
        Sd()[SdA320EngineFields::kPounds] = c.engineByte;
        Draw();
        // The casts to int make a failure print the bytes as numbers; an unsigned char would be
        // streamed as a character.
        EXPECT_EQ(TextsOf(c.unit).size(), 1u) << int(c.ewdPounds) << int(c.engineByte);
        EXPECT_TRUE(TextsOf(c.other).empty()) << int(c.ewdPounds) << int(c.engineByte);
        EXPECT_EQ(TextsOf("QT").size(), 1u);
        EXPECT_EQ(TextsOf("F.USED").size(), 1u);
    }
}

TEST_F(A320CruisePageTest, EngineValuesReadFromTheCruiseLayout)
{
    WriteAt<float>(Sd(), C::kFuelUsed1, 1234.0f);
    WriteAt<float>(Sd(), C::kFuelUsed2, 2345.0f);
    WriteAt<float>(Sd(), C::kOil1, 11.0f);
    WriteAt<float>(Sd(), C::kOil2, 13.0f);
    WriteAt<int>(Sd(), C::kOil2 + C::kStatus, 4);
    const float vibrations[4] = {1.0f, 2.0f, 3.0f, 4.0f}; // N1, N2 of engine 1, then engine 2
    for (std::size_t i = 0; i < 4; ++i) {
        // Engines lie 24 bytes apart and the two shafts of one engine 8 bytes apart, so i = 3
        // writes 4.0 at the group's offset plus 32.
        WriteAt<float>(Sd(), C::kVibrationGroup + 24 * (i / 2) + 8 * (i % 2), vibrations[i]);
    }
    Draw();
    EXPECT_EQ(TextColour("1234"), kGreen);
    EXPECT_EQ(TextColour("2345"), kGreen);
    EXPECT_EQ(TextColour("11"), kGreen);
    EXPECT_EQ(TextColour("13"), kAmber);
    for (int engine = 0; engine < 2; ++engine) {
        for (int shaft = 0; shaft < 2; ++shaft) {
            const std::string digit = std::to_string(1 + shaft + 2 * engine);
            const DisplayPoint at = page.GetVibration(shaft, engine).GetValueAnchor();
            // A single digit can turn up elsewhere on the page, so only those near this value's
            // anchor are counted. Engine 1, shaft 1 in the loops' numbering expects 1 + 1 + 2 =
            // "4".
            std::size_t there = 0;
            for (const DcRecord* t : TextsOf(digit)) {
                there += std::abs(t->points[0].x - at.x) < 40 && std::abs(t->points[0].y - at.y) < 20;
            }
            EXPECT_EQ(there, 1u) << digit;
        }
    }
    EXPECT_EQ(TextsOf("(N1)").size(), 1u);
    EXPECT_EQ(TextsOf("(N2)").size(), 1u);
    EXPECT_TRUE(TextsOf("ENGINE").empty());
}

TEST_F(A320CruisePageTest, DividerFollowsTheCrossAnchorsWithTheTitlesThickPen)
{
    Draw();
    const DisplayLine& d = page.GetDividerLine();
    EXPECT_EQ(d.x1, d.x2);
    EXPECT_EQ(d.x1, 524); // 63 % + half of 5 % of 800
    EXPECT_EQ(d.y1, 80);
    EXPECT_EQ(d.y2, 320);
    EXPECT_TRUE(HasSegment({d.x1, d.y1}, {d.x2, d.y2}, kWhite));
    for (const char* title : {"CRUISE", "ENG", "AIR"}) {
        EXPECT_EQ(TextsOf(title).size(), 1u) << title;
    }
}

// The air half mixes the A330 page's delta-P and cabin V/S gauge and arrow
// with this page's own cabin texts: none of them lies over another.
TEST_F(A320CruisePageTest, AirHalfTextsAndCabinVsSymbolsKeepClear)
{
    Data()
        .Set<float>(SdCruiseFields::kLandingElevation, 150.0f)
        .SetWithStatus(C::kCabinAltitude, 2000.0f, 0)
        .SetWithStatus(SdCruiseFields::kDeltaP, 5.5e4f, 0);
    const char* const cabin[] = {"CAB V/S", "FT/MIN", "CAB ALT", "FT", "6561"};
    const char* const deltaP[] = {"P", "7", ".9", "PSI"};
    // One descent and one climb, about -295 and 590 ft/min, so the symbol is tested in both
    // directions.
    for (float vs : {-1.5f, 3.0f}) {
        for (int arrow : {0, 1}) {
            Data().SetWithStatus(C::kCabinVs, vs, 0).Set<int>(SdCruiseFields::kCabinVsArrow, arrow);
            Draw();
            const DisplayCruise& cruise = page.GetCruise();
            const DcRect symbol = arrow ? cruise.GetVsArrow().GetBoundingRect() : cruise.GetVsGauge().GetBoundingRect();
            for (const char* c : cabin) {
                const DcRect box = BoxOfText(rec, c);
                // A box without width would meet nothing and let the overlap checks pass without
                // proving anything.
                ASSERT_GT(box.right, box.left) << c;
                EXPECT_FALSE(BoxesMeet(box, symbol)) << "\"" << c << "\" under the " << (arrow ? "arrow" : "gauge");
                for (const char* d : deltaP) {
                    EXPECT_FALSE(BoxesMeet(box, BoxOfText(rec, d))) << "\"" << d << "\" over \"" << c << "\"";
                }
            }
        }
    }
}

TEST_F(A320CruisePageTest, DrawsNothingBeforeItIsPlaced)
{
    A320_Crz fresh;
    // Emptying the record first means that whatever is found afterwards was drawn by the update of
    // the new page, not by the fixture.
    rec.Clear();
    fresh.Update();
    EXPECT_TRUE(rec.Records().empty());
}

} // namespace

/*
 * Checks the engine page of the ECAM system display by writing engine values with their status
 * words into the host block, updating the page and inspecting the recorded drawing. The central
 * contrast is between the running picture with its nacelle dial and the start picture with valves,
 * igniter letters and air pressure, chosen by the start bytes. Values for the second engine lie a
 * fixed stride after those of the first, 8 or 24 bytes depending on the value. The later tests
 * build their own page and reuse one set of running values, filled in before any overrides.
 */
#include "ecam/pages/DisplayEng.h"

#include "support/DrawnTextBoxes.h"
#include "support/SdPageFixture.h"

#include "shm/EwdEngineRecord.h"
#include "shm/GenericSimLayout.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <random>

namespace {

using F = SdEngineFields;

// Owns the page under test and finds drawn items by the geometry the page reports, so that a moved
// layout does not break the checks.
class DisplayEngTest : public SdPageUnitTest {
protected:
    void SetUp() override
    {
        SdPageUnitTest::SetUp();
        page.Initialise(AreaRecord());
    }
    void Draw()
    {
        // Drops the previous picture first; otherwise the counts would add up over several draws.
        rec.Clear();
        page.Update();
    }
    // Drawn operations of this kind on exactly this rectangle.
    int On(DcOp op, const DisplayRect& r) const
    {
        int n = 0;
        for (const DcRecord* d : rec.Of(op)) {
            n += d->rect == r ? 1 : 0;
        }
        return n;
    }
    int StartValvesDrawn() const
    {
        // A start valve is recognised by an arc on exactly its bounding rectangle, so the sum is 2
        // when both valves are drawn once.
        return On(DcOp::Arc, page.GetStartValve(0).GetBoundingRect()) +
               On(DcOp::Arc, page.GetStartValve(1).GetBoundingRect());
    }
    int NacelleBlanksFilled() const
    {
        return On(DcOp::FillRect, page.GetNacelleBlank(0)) + On(DcOp::FillRect, page.GetNacelleBlank(1));
    }
    const DcRecord* TextAt(const std::string& text, DisplayPoint at) const
    {
        for (const DcRecord* r : rec.Of(DcOp::TextOut)) {
            // Accepts a text that starts at the point or one centred on it, where the recorded x
            // is half the text width further left. The result points into the recording and must
            // be used before the next Draw clears it.
            if (r->text == text && r->points.at(0).y == at.y &&
                (r->points.at(0).x == at.x || r->points.at(0).x == at.x - r->extent.cx / 2)) {
                return r;
            }
        }
        return nullptr;
    }

    DisplayEng page;
};

TEST_F(DisplayEngTest, StartBlockReplacesTheNacelleDialWhileEitherEngineStarts)
{
    const struct {
        unsigned char start1, start2;
        // Any nonzero start byte counts, including 0x80, and one starting engine is enough to
        // switch both halves of the page: two valves appear and the nacelle texts and blanks go.
        bool startBlock;
    } cases[] = {{0, 0, false}, {1, 0, true}, {0, 0x80, true}, {2, 3, true}};
    for (const auto& c : cases) {
        Data().Set<unsigned char>(F::kStartInProgress, c.start1).Set<unsigned char>(F::kStartInProgress + 1, c.start2);
        Draw();
        const std::string name = std::to_string(c.start1) + "/" + std::to_string(c.start2);
        EXPECT_EQ(Count("NAC"), c.startBlock ? 0 : 1) << name;
        EXPECT_EQ(Count("350"), c.startBlock ? 0 : 1) << name;
        EXPECT_EQ(StartValvesDrawn(), c.startBlock ? 2 : 0) << name;
        EXPECT_EQ(NacelleBlanksFilled(), c.startBlock ? 0 : 2) << name;
    }
}

TEST_F(DisplayEngTest, StartValvesInLineWhenOpen)
{
    // Only engine 1 is starting and only engine 2's valve is open, which shows that the valve
    // symbol follows its own byte and not the start byte. Open is a vertical green line through
    // the symbol, closed a horizontal one.
    Data().Set<unsigned char>(F::kStartInProgress, 1).Set<unsigned char>(F::kStartValveOpen + 1, 1);
    Draw();
    for (int n = 0; n < 2; ++n) {
        const CDisplayValve& v = page.GetStartValve(n);
        const bool vertical = HasSegment(v.GetTop(), v.GetBottom(), kGreen);
        const bool across = HasSegment(v.GetLeft(), v.GetRight(), kGreen);
        EXPECT_EQ(vertical, n == 1) << n;
        EXPECT_EQ(across, n == 0) << n;
    }
}

TEST_F(DisplayEngTest, StartAirPressureTexts)
{
    const struct {
        float pascals;
        int status;
        const char* text;
    } cases[] = {
        {2068500.0f, 0, "300"}, // 300.01 PSI
        {2068000.0f, 0, "299"},
        {175800.0f, 0, "25"},
        {689000.0f, 0, "99"},
        {689500.0f, 0, "100"},
        {-175800.0f, 0, "-25"},
        {1.0e15f, 0, "2147483647"},
        {-1.0e15f, 0, "-2147483648"},
        {std::numeric_limits<float>::infinity(), 0, "2147483647"},
        {std::numeric_limits<float>::quiet_NaN(), 0, "0"},
        {2068500.0f, 1, " "},
        {2068500.0f, -4, " "},
    };
    for (const auto& c : cases) {
        char text[DisplayEng::kPressureTextLength];
        // Filling the buffer with a letter leaves no zero in it, so the comparison succeeds only
        // if the function writes its own terminator. The longest result, -2147483648, needs 12
        // characters with the terminator.
        std::memset(text, 'x', sizeof text);
        DisplayEng::FormatStartAirPressure(c.pascals, c.status, text);
        EXPECT_STREQ(text, c.text) << c.pascals << " " << c.status;
    }
    // Drawn green, centred, at each engine's point below its valve.
    Data()
        .Set<unsigned char>(F::kStartInProgress, 1)
        .Set<float>(F::kStartAirPressure, 2068500.0f)
        .Set<float>(F::kStartAirPressure + 8, 221000.0f);
    Draw();
    const DcRecord* e1 = TextAt("300", page.GetStartAirPoint(0));
    ASSERT_NE(e1, nullptr);
    EXPECT_EQ(e1->textColour, kGreen);
    EXPECT_EQ(e1->points.at(0).x, page.GetStartAirPoint(0).x - e1->extent.cx / 2);
    EXPECT_NE(TextAt("32", page.GetStartAirPoint(1)), nullptr);
    DisplayPoint bottom;
    page.GetStartValve(0).GetBottomCentre(bottom);
    // The pressure stands 5 units below the valve's bottom centre; the offset is scaled and
    // rounded before it is added.
    EXPECT_EQ(page.GetStartAirPoint(0), (DisplayPoint{bottom.x, bottom.y + int(5 * kScale + 0.5)}));
}

TEST_F(DisplayEngTest, IgniterLetters)
{
    const struct {
        unsigned char bits;
        bool a, b;
    } cases[] = {{0, false, false}, {1, true, false}, {2, false, true}, {3, true, false},
                 {4, true, true},   {5, true, false}, {6, false, true}, {8, false, false}};
    for (const auto& c : cases) {
        for (int n = 0; n < 2; ++n) {
            // Clearing the data removes the igniter bits of the previous pass, so only engine n
            // can show letters. The start byte is that of engine 2 throughout, so engine 1's
            // letters appear although only engine 2 is starting.
            Data().Clear().Set<unsigned char>(F::kStartInProgress + 1, 1).Set<unsigned char>(F::kIgniters + n, c.bits);
            Draw();
            const DcRecord* a = TextAt("A", page.GetIgniterPoint(n, 0));
            const DcRecord* b = TextAt("B", page.GetIgniterPoint(n, 1));
            EXPECT_EQ(a != nullptr, c.a) << int(c.bits) << " engine " << n;
            EXPECT_EQ(b != nullptr, c.b) << int(c.bits) << " engine " << n;
            EXPECT_EQ(Count("A") + Count("B"), int(c.a) + int(c.b)) << int(c.bits) << ": the other engine shows none";
            if (a) {
                EXPECT_EQ(a->textColour, kGreen);
            }
        }
    }
    DisplayPoint top;
    page.GetStartValve(1).GetTopCentre(top);
    // Both letters stand 30 units above the valve's top centre, but A is 40 units to the left and
    // B only 30 to the right.
    const int d30 = int(30 * kScale + 0.5);
    EXPECT_EQ(page.GetIgniterPoint(1, 0), (DisplayPoint{top.x - int(40 * kScale + 0.5), top.y - d30}));
    EXPECT_EQ(page.GetIgniterPoint(1, 1), (DisplayPoint{top.x + d30, top.y - d30}));
}

TEST_F(DisplayEngTest, ThirdVibrationRowOnlyWhenShown)
{
    // The four values have different tenths, so a tenths text such as .6 identifies one value of
    // one row: .4 and .6 belong to N3, .9 to engine 2's N2.
    Data().SetWithStatus(F::kN3Vibration, 1.4f, 0).SetWithStatus(F::kN3Vibration + 24, 2.6f, 0)
          .SetWithStatus(F::kN2Vibration, 0.7f, 0).SetWithStatus(F::kN2Vibration + 24, 0.9f, 0);
    Draw();
    // Values with their tenths: "2" then ".6".
    EXPECT_EQ(Count("N3"), 0);
    EXPECT_EQ(Count(".6"), 0);
    EXPECT_EQ(Count(".4"), 0);
    EXPECT_EQ(Count("N2"), 2) << "the N2 value and vibration labels stay";
    EXPECT_EQ(Count(".9"), 1);
    Data().Set<unsigned char>(F::kN3VibrationShown, 1);
    Draw();
    EXPECT_EQ(Count("N3"), 1);
    EXPECT_EQ(Count(".6"), 1);
    EXPECT_EQ(Count(".4"), 1);
    EXPECT_EQ(Count(".9"), 1);
}

TEST_F(DisplayEngTest, OilPressureReachesTheDialInPsi)
{
    Data().SetWithStatus(F::kOilPressure, 2.0f, 0).SetWithStatus(F::kOilPressure + 24, 3.5f, 4);
    Draw();
    // The host sends bar and the dial holds PSI, with 14.503996 PSI to the bar: 2.0 becomes
    // 29.007992. Equality is exact, so the page must multiply in single precision with this very
    // factor.
    EXPECT_EQ(page.GetOilPressureDial().GetDial(0).GetValue(), 29.007992f);
    EXPECT_EQ(page.GetOilPressureDial().GetDial(1).GetValue(), 3.5f * 14.503996f);
    EXPECT_TRUE(Drew("PSI", kCyan));
    // 3.5 bar is 50.76 PSI, cut to 50.
    EXPECT_TRUE(Drew("50", kAmber)) << "status 4";
}

TEST_F(DisplayEngTest, HostValuesAtRandomDrawWithinTheUnit)
{
    // The fixed seed makes the 500 blocks the same in every run, so a failure can be repeated.
    std::mt19937 random(29);
    for (int i = 0; i < 500; ++i) {
        for (std::size_t b = 0; b < kGsSdDataBlockSize; ++b) {
            Data().Set<unsigned char>(b, static_cast<unsigned char>(random()));
        }
        Draw();
        for (const DcRecord* r : rec.Of(DcOp::TextOut)) {
            // The longest int, -2147483648, has 11 characters, so a longer text would mean a
            // number that was not limited to int.
            EXPECT_LT(r->text.size(), 12u);
        }
    }
}

// The values of a running engine pair; engine 2 with an amber oil pressure.
void FillRunning(SdDataBuilder data)
{
    // The builder is passed by value but writes to the block behind it, so the caller's data
    // changes. Engine 2 gets 5.5 - 3.8 = 1.7 bar of oil pressure with status 4, and its N3
    // vibration also has status 4. The start bytes are not touched, which leaves the choice of
    // picture to the caller.
    for (int n = 0; n < 2; ++n) {
        const std::size_t n8 = F::kStride8 * n;
        const std::size_t n24 = F::kStride24 * n;
        data.SetWithStatus(F::kN2 + n8, 88.4f + n, 0)
            .SetWithStatus(F::kFuelUsed + n8, 1240.0f + 30 * n, 0)
            .SetWithStatus(F::kOilQuantity + n24, 18.5f - n, 0)
            .SetWithStatus(F::kOilPressure + n24, 5.5f - 3.8f * n, n == 1 ? 4 : 0)
            .SetWithStatus(F::kOilTemperature + n24, 96.0f + 4 * n, 0)
            .SetWithStatus(F::kN1Vibration + n24, 0.8f, 0)
            .SetWithStatus(F::kN2Vibration + n24, 1.1f, 0)
            .SetWithStatus(F::kN3Vibration + n24, 1.6f + n, n == 1 ? 4 : 0)
            .SetWithStatus(F::kNacelleTemperature + n8, 120.0f + 40 * n, 0);
    }
    data.Set<unsigned char>(F::kN3VibrationShown, 1);
}

// A blank label draws nothing, so no black background erases the right leg
// of the "N" in the row above.
int Count(const RecordingDeviceContext& rec, const std::string& text)
{
    int n = 0;
    for (const DrawnTextBox& t : DrawnTextBoxes(rec)) {
        n += t.text == text ? 1 : 0;
    }
    return n;
}

TEST(DisplayEngLabels, BlankLabelsLeaveTheRowAboveWhole)
{
    SdPageBlock shm;
    FillRunning(shm.Data());
    RecordingDeviceContext rec;
    CBaseDisplay ctx;
    ctx.SetDC(&rec, nullptr);
    ctx.CreateFonts(kFontLarge, kFontSmall, kFontEcam, kFontTitle, kFontFmcLarge, kFontFmcSmall, kFontLargeDigits);
    DisplayEng page;
    page.Initialise(PageArea(&ctx, shm.Block()));
    // Discards whatever was recorded during setup, so that the boxes come from Update alone.
    rec.Clear();
    page.Update();
    const std::vector<DrawnTextBox> texts = DrawnTextBoxes(rec);
    for (const DrawnTextBox& blank : texts) {
        // Skips texts with any character other than a space; what remains are the blank labels.
        if (blank.text.find_first_not_of(' ') != std::string::npos) {
            continue;
        }
        for (const DrawnTextBox& t : texts) {
            // Comparing addresses leaves out the blank itself, while a second blank at the same
            // place would still be reported.
            EXPECT_FALSE(&t != &blank && BoxesMeet(blank.box, t.box))
                << "a blank at " << blank.box.left << ", " << blank.box.top << " over \"" << t.text << "\"";
        }
    }
    // Confirms that the labels were really drawn; without them the overlap loop could pass on an
    // empty picture.
    EXPECT_EQ(Count(rec, "N1"), 1);
    EXPECT_EQ(Count(rec, "N2"), 2) << "the N2 value and vibration labels";
}

TEST(DisplayEngPicture, FromAFixedRecord)
{
    for (bool starting : {false, true}) {
        SdPageSheet s;
        DisplayEng page;
        page.Initialise(s.Area());
        FillRunning(s.Data());
        if (starting) {
            // These values must follow FillRunning because they replace some of its entries.
            // Engine 2 is starting: N2 at 24, valve open, igniter value 4 for both letters and 300
            // PSI. Engine 1 has pressure status 1 and so shows a blank.
            s.Data()
                .SetWithStatus(F::kN2 + 8, 24.0f, 0)
                .Set<unsigned char>(F::kStartInProgress + 1, 1)
                .Set<unsigned char>(F::kStartValveOpen + 1, 1)
                .Set<unsigned char>(F::kIgniters, 0)
                .Set<unsigned char>(F::kIgniters + 1, 4)
                .SetWithStatus(F::kStartAirPressure, 0.0f, 1)
                .SetWithStatus(F::kStartAirPressure + 8, 2068500.0f, 0);
        }
        page.Update();
        s.Check(starting ? "sd_engine_start" : "sd_engine");
    }
}

// The page's block names no unit: the fuel used is labelled in the host's
// fuel unit, which the E/WD record's byte names.
TEST_F(DisplayEngTest, FuelUsedLabelFollowsTheHostsFuelUnit)
{
    const struct {
        unsigned char pounds;
        const char* unit;
        // The closing return to 0 shows that the label follows the byte in both directions and
        // does not keep the last unit.
        const char* other;
    } cases[] = {{0, "KG", "LBS"}, {1, "LBS", "KG"}, {0, "KG", "LBS"}};
    for (const auto& c : cases) {
        block->raw[kGsEwdRecord + EwdEngineRecord::kFuelUnits] = c.pounds;
        Draw();
        const auto units = TextsOf(c.unit);
        ASSERT_EQ(units.size(), 1u) << int(c.pounds);
        EXPECT_EQ(units[0]->textColour, kCyan) << int(c.pounds);
        EXPECT_TRUE(TextsOf(c.other).empty()) << int(c.pounds);
        EXPECT_EQ(TextsOf("F.USED").size(), 1u);
    }
}

} // namespace

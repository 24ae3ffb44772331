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
            n += t->textColour == colour;
        }
        return n;
    }
};

TEST_F(A320EnginePageTest, WeightUnitByteSetMeansPounds)
{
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
        EXPECT_EQ(TextsOf("NAC").size(), c.startView ? 0u : 1u);
        EXPECT_EQ(SegmentsIn(kGreen, page.GetStartValve(0).GetThinPenWidth()).size() >= 6, c.startView);
    }
}

TEST_F(A320EnginePageTest, IgniterCodesShowTheirLetters)
{
    Sd()[E::kStarting + 1] = 1;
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

TEST_F(A320EnginePageTest, StartPressureTruncatedToPsiAndColouredByStatus)
{
    Sd()[E::kStarting] = 1;
    const float nan = std::numeric_limits<float>::quiet_NaN();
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
        WriteAt<int>(Sd(), E::kStartPressure + 4, c.status);
        WriteAt<int>(Sd(), E::kStartPressure + 8 + 4, 2); // engine 2 hidden
        Draw();
        std::size_t drawn = 0;
        for (const DcRecord* t : rec.Of(DcOp::TextOut)) {
            if (t->points[0].y == page.GetStartPressurePoint(0).y && t->text != "A" && t->text != "B") {
                ++drawn;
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
        std::memset(Sd() + E::kOilFilterClog, 0, 4);
        Sd()[bytes[i]] = 1;
        Draw();
        const auto clogs = TextsOf("CLOG");
        ASSERT_EQ(clogs.size(), 1u) << i;
        EXPECT_EQ(clogs[0]->textColour, kAmber);
        const DisplayPoint at = page.GetClogPoint(i / 2, i % 2);
        EXPECT_EQ(clogs[0]->points[0].y, at.y) << i;
    }
    std::memset(Sd() + E::kOilFilterClog, 1, 4);
    Draw();
    EXPECT_EQ(Count("CLOG", kAmber), 4u);
    EXPECT_EQ(Count("OIL  FILTER", kGreen), 1u);
    EXPECT_EQ(Count(" F. FILTER", kGreen), 1u);
}

TEST_F(A320EnginePageTest, DividerAndVibrationHeadings)
{
    Draw();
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
    CA320SdEng fresh;
    rec.Clear();
    fresh.Update();
    EXPECT_TRUE(rec.Records().empty());
}

} // namespace

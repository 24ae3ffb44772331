#include "pfd/CSpdTape.h"

#include "PfdTestSupport.h"
#include "support/PfdFixtures.h"

#include <cmath>
#include <limits>

namespace {

using pfd_fixtures::Ms;

class CSpdTapeTest : public PfdItemTest {
protected:
    void SetUp() override
    {
        PfdItemTest::SetUp();
        tape.SetPosition(Place(11.25, 56.25, 0, 22.5, true));
        tape.SetName("SPD");
        record.Set(PfdRecord::kAirspeed, Ms(250));
        record.Set<int>(PfdRecord::kTrendSpeedHidden, 1);
        record.Set<int>(PfdRecord::kHighSpeedHidden, 1);
        record.Set<int>(PfdRecord::kMachStatus, 3); // Mach not shown
        rec.Clear();
    }
    void Update()
    {
        rec.Clear();
        tape.Update(record.Get());
    }
    // Updates with the phase reset held, then released, n times.
    void RunMarkerTimer(int n)
    {
        record.Set<unsigned char>(PfdRecord::kSpeedPhaseReset, 1);
        tape.Update(record.Get());
        record.Set<unsigned char>(PfdRecord::kSpeedPhaseReset, 0);
        for (int i = 0; i < n; ++i) {
            tape.Update(record.Get());
        }
    }
    int Y(double knots) const { return tape.ValueToY(knots); }
    const DisplayRect& R() const { return tape.GetTapeRect(); }

    CSpdTape tape;
    PfdRecordBuilder record;
};

TEST_F(CSpdTapeTest, SpeedIsHeldBetween30And500Knots)
{
    record.Set(PfdRecord::kAirspeed, Ms(10));
    Update();
    EXPECT_DOUBLE_EQ(tape.GetCurrentValue(), 30.0);
    EXPECT_TRUE(HasText(" 40"));
    EXPECT_TRUE(HasText(" 60"));
    EXPECT_FALSE(HasText(" 20"));
    EXPECT_FALSE(HasText(" 0"));

    record.Set(PfdRecord::kAirspeed, Ms(620));
    Update();
    EXPECT_DOUBLE_EQ(tape.GetCurrentValue(), 500.0);
    EXPECT_TRUE(HasText(" 480"));
    // Labels stop below the top value.
    EXPECT_FALSE(HasText(" 500"));

    record.Set(PfdRecord::kAirspeed, std::numeric_limits<float>::infinity());
    Update();
    EXPECT_DOUBLE_EQ(tape.GetCurrentValue(), 500.0);
}

TEST_F(CSpdTapeTest, OneMinorTickBetweenLabelsOnTheOddTens)
{
    record.Set(PfdRecord::kAirspeed, Ms(100));
    Update();
    const int x = R().right;
    const int minor = tape.GetMinorTickLength();
    std::vector<int> ys;
    for (const Line& l : LinesOf(kWhite)) {
        if (l.from.x == x && l.to.x == x - minor) {
            ys.push_back(l.from.y);
        }
    }
    // 70, 90 .. 150 kt: half a label step above each label from 60 kt.
    ASSERT_EQ(ys.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(ys[i], Y(60) - 26 - 52 * i);
    }
    for (const char* t : {" 60", " 80", " 100", " 120", " 140"}) {
        EXPECT_TRUE(HasText(t)) << t;
    }
}

TEST_F(CSpdTapeTest, ReferenceLineAndEdges)
{
    Update();
    const DisplayRect r = R();
    const int y = tape.GetReferencePoint().y;
    EXPECT_TRUE(HasLine({r.right, y}, {r.right - 41 / 3, y}, kYellow));
    EXPECT_TRUE(HasLine({r.right - 41 / 3, y}, {r.left, y}, kYellow));
    EXPECT_FALSE(rec.Of(DcOp::Polygon).empty());
    EXPECT_EQ(rec.Of(DcOp::Polygon).back()->brush.colour, kYellow);
    EXPECT_TRUE(HasLine({r.right, r.top}, {r.right, r.bottom}, kWhite));
    EXPECT_TRUE(HasLine({r.left, r.top}, {r.right + 41 / 5, r.top}, kWhite));
    // Both end masks.
    const auto masks = FillsOf(kBlack);
    EXPECT_EQ(masks.size(), 2u);
}

TEST_F(CSpdTapeTest, MarkerPhasesFollowTheTimer)
{
    record.Set(PfdRecord::kAirspeed, Ms(140));
    record.Set(PfdRecord::kCharacteristicSpeeds, Ms(130));
    record.Set(PfdRecord::kCharacteristicSpeeds + 4, Ms(150));
    record.Set(PfdRecord::kCharacteristicSpeeds + 8, Ms(160));
    record.Set(PfdRecord::kCharacteristicSpeeds + 12, Ms(120));
    // With the reset held the timer stays at 0: first-phase markers.
    record.Set<unsigned char>(PfdRecord::kSpeedPhaseReset, 1);
    for (int i = 0; i < 3; ++i) {
        Update();
    }
    EXPECT_EQ(tape.GetMarkerTimer(), 0.0);
    EXPECT_TRUE(HasText("1"));
    EXPECT_TRUE(HasText("O"));

    record.Set<unsigned char>(PfdRecord::kSpeedPhaseReset, 0);
    int lastFirstPhase = 0;
    int firstSecondPhase = 0;
    for (int n = 1; n <= 70; ++n) {
        Update();
        if (HasText("1")) {
            lastFirstPhase = n;
        }
        if (firstSecondPhase == 0 && HasText("F")) {
            firstSecondPhase = n;
        }
        if (n > 30 && n < 62) {
            // The second-phase markers still hold their first values (0).
            EXPECT_FALSE(HasText("F")) << n;
            EXPECT_FALSE(HasText("O ")) << n;
        }
    }
    EXPECT_EQ(lastFirstPhase, 30);
    EXPECT_EQ(firstSecondPhase, 62);
    // Then all four second-phase markers.
    EXPECT_TRUE(HasText("S"));
    EXPECT_TRUE(HasText("O "));
    EXPECT_EQ(TextsOf("O ")[0]->mode, BkMode::Transparent);
    EXPECT_FALSE(HasText("1"));
    // "=" in amber at 120 kt, 15 units left of the right edge.
    const int x = R().right - 7;
    const int y = Y(120);
    EXPECT_TRUE(HasLine({x - 6, y - 3}, {x + 6, y - 3}, kAmber));
    EXPECT_TRUE(HasLine({x - 6, y + 3}, {x + 6, y + 3}, kAmber));
    // "F" beside its tick.
    EXPECT_TRUE(HasLine({R().right - 0, Y(150)}, {R().right + 9, Y(150)}, kGreen));

    // A new reset takes the first phase back at once.
    record.Set<unsigned char>(PfdRecord::kSpeedPhaseReset, 1);
    Update();
    EXPECT_TRUE(HasText("1"));
    EXPECT_FALSE(HasText("F"));
}

TEST_F(CSpdTapeTest, FirstMarkerOffScaleIsWrittenInDigits)
{
    record.Set(PfdRecord::kCharacteristicSpeeds, Ms(130.4));
    Update();
    const auto text = TextsOf("130");
    ASSERT_EQ(text.size(), 1u);
    EXPECT_EQ(text[0]->textColour, kCyan);
    EXPECT_EQ(text[0]->points[0], (DisplayPoint{R().right + 9, R().top + 23 - 24}));
}

TEST_F(CSpdTapeTest, FailedSpeedShowsTheFailurePicture)
{
    record.Set(PfdRecord::kCharacteristicSpeeds, Ms(130.4));
    for (bool nan : {false, true}) {
        if (nan) {
            record.Set<int>(PfdRecord::kAirspeedStatus, 0);
            record.Set(PfdRecord::kAirspeed, std::numeric_limits<float>::quiet_NaN());
        } else {
            record.Set<int>(PfdRecord::kAirspeedStatus, 1);
        }
        Update();
        EXPECT_TRUE(HasText("SPD"));
        ASSERT_TRUE(HasText("SEL SPD"));
        ASSERT_TRUE(HasText("MACH"));
        EXPECT_EQ(TextsOf("SEL SPD")[0]->textColour, kRed);
        EXPECT_EQ(TextsOf("MACH")[0]->points[0], tape.GetMachTextPosition());
        EXPECT_EQ(TextsOf("SEL SPD")[0]->points[0], tape.GetTopTextPosition());
        // Markers against 0 kt: 130 kt is off-scale and written.
        EXPECT_TRUE(HasText("130"));
        EXPECT_FALSE(HasText(" 240"));
        EXPECT_TRUE(LinesOf(kYellow).empty());
    }
}

TEST_F(CSpdTapeTest, SelectedTargetTriangleOrText)
{
    struct Case {
        unsigned short speed;
        unsigned short mach;
        unsigned char valid;
        unsigned char managed;
        const char* text; // null: the triangle
        COLORREF colour;
    };
    const Case cases[] = {
        {260, 0, 1, 0, nullptr, kCyan}, {260, 0, 1, 1, nullptr, kMagenta}, {0, 0, 1, 0, "000", kCyan},
        {300, 0, 1, 1, "300", kMagenta}, {900, 0, 1, 0, "500", kCyan},     {300, 72, 1, 0, "0.72", kCyan},
        {300, 5, 1, 0, "0.5", kCyan},    {300, 781, 1, 0, "0.78", kCyan},  {260, 0, 0, 0, "SEL SPD", kRed},
        {300, 0, 0, 1, "SEL SPD", kRed},
    };
    for (const Case& c : cases) {
        record.Set<unsigned short>(PfdRecord::kSelectedSpeed, c.speed);
        record.Set<unsigned short>(PfdRecord::kSelectedMach, c.mach);
        record.Set<unsigned char>(PfdRecord::kSelectedSpeedValid, c.valid);
        record.Set<unsigned char>(PfdRecord::kSpeedTargetColour, c.managed);
        Update();
        if (c.text == nullptr) {
            const int y = Y(c.speed);
            const DisplayPoint tip{R().right, y};
            EXPECT_TRUE(HasLine(tip, {tip.x + 11, y - 6}, c.colour)) << c.speed;
            EXPECT_TRUE(HasLine({tip.x + 11, y + 6}, tip, c.colour)) << c.speed;
        } else {
            const auto t = TextsOf(c.text);
            ASSERT_EQ(t.size(), 1u) << c.text;
            EXPECT_EQ(t[0]->textColour, c.colour) << c.text;
            EXPECT_EQ(t[0]->points[0], tape.GetTopTextPosition());
        }
    }
}

TEST_F(CSpdTapeTest, ManagedTargetsPinOrHide)
{
    record.Set<unsigned char>(PfdRecord::kManagedTargetsShown, 1);
    struct Case {
        unsigned short t1;
        unsigned short t2;
        int upperY; // -1: hidden
        int lowerY;
        const char* text;
    };
    const int top = R().top;
    const int bottom = R().bottom;
    const Case cases[] = {
        {240, 260, 0, 0, nullptr},          // both on the scale
        {400, 420, top, -1, "420"},         // both above: 1 pinned at the top, 2 hidden
        {100, 120, -1, bottom, "100"},      // both below: 1 hidden, 2 pinned at the bottom
        {100, 420, -1, -1, "420"},          // target 2's text wins
    };
    for (const Case& c : cases) {
        record.Set<unsigned short>(PfdRecord::kManagedTarget1, c.t1);
        record.Set<unsigned short>(PfdRecord::kManagedTarget2, c.t2);
        Update();
        const auto lines = LinesOf(kMagenta);
        const int x = R().right;
        auto tipAt = [&](int y) {
            for (const Line& l : lines) {
                if (l.from == DcPoint{x, y} && l.pen.width > 1) {
                    return true;
                }
            }
            return false;
        };
        const int y1 = c.upperY == 0 ? Y(c.t1) : c.upperY;
        const int y2 = c.lowerY == 0 ? Y(c.t2) : c.lowerY;
        if (c.upperY != -1) {
            EXPECT_TRUE(tipAt(y1)) << c.t1;
            EXPECT_TRUE(HasLine({x, y1}, {x + 11, y1 - 6}, kMagenta));
        }
        if (c.lowerY != -1) {
            EXPECT_TRUE(tipAt(y2)) << c.t2;
            EXPECT_TRUE(HasLine({x, y2}, {x + 11, y2 + 6}, kMagenta));
        }
        EXPECT_EQ(lines.size(), std::size_t((c.upperY != -1) * 3 + (c.lowerY != -1) * 3)) << c.t1;
        if (c.text) {
            ASSERT_TRUE(HasText(c.text)) << c.text;
            EXPECT_EQ(TextsOf(c.text)[0]->textColour, kMagenta);
        }
    }
    // The phase reset hides them: the selected target shows instead.
    record.Set<unsigned char>(PfdRecord::kSpeedPhaseReset, 1);
    record.Set<unsigned short>(PfdRecord::kManagedTarget1, 240);
    Update();
    EXPECT_TRUE(LinesOf(kMagenta).empty());
    EXPECT_TRUE(HasText("SEL SPD"));
}

TEST_F(CSpdTapeTest, HighSpeedBandIsABarberPoleUpToTheTop)
{
    record.Set<int>(PfdRecord::kHighSpeedHidden, 0);
    record.Set(PfdRecord::kHighSpeedLimit, Ms(263));
    Update();
    const int y = Y(263);
    const auto red = FillsOf(kRed);
    ASSERT_FALSE(red.empty());
    const int s = 208 / 40;
    const int left = R().right;
    const int right = R().right + 41 / 5;
    EXPECT_EQ(red[0]->rect, (DisplayRect{left, y - s, right, y}));
    int whole = 0;
    int covered = 0;
    for (const DcRecord* r : rec.Of(DcOp::FillRect)) {
        if (r->rect.left == left && r->rect.right == right) {
            covered += r->rect.Height();
            whole += r->rect.Height() == s;
        }
    }
    EXPECT_EQ(covered, y - R().top);
    EXPECT_EQ(whole, (y - R().top) / s);
    EXPECT_TRUE(HasLine({right, y}, {right, R().top}, kRed));

    // Above the window: nothing; below it: the whole height.
    record.Set(PfdRecord::kHighSpeedLimit, Ms(400));
    Update();
    EXPECT_TRUE(FillsOf(kRed).empty());
    record.Set(PfdRecord::kHighSpeedLimit, Ms(100));
    Update();
    EXPECT_EQ(FillsOf(kRed)[0]->rect.bottom, R().bottom);
    record.Set(PfdRecord::kHighSpeedLimit, std::numeric_limits<float>::quiet_NaN());
    Update();
    EXPECT_TRUE(FillsOf(kRed).empty());
}

TEST_F(CSpdTapeTest, LowSpeedBandsWaitForTheTimer)
{
    record.Set<unsigned char>(PfdRecord::kLowSpeedBands, 1);
    record.Set(PfdRecord::kAirspeed, Ms(150));
    record.Set(PfdRecord::kLowSpeeds, Ms(157));     // A
    record.Set(PfdRecord::kLowSpeeds + 8, Ms(133)); // B
    record.Set(PfdRecord::kLowSpeeds + 4, Ms(143)); // C
    RunMarkerTimer(59);
    Update(); // timer below 2.0 when drawn
    EXPECT_TRUE(LinesOf(kAmber).empty());
    Update();
    ASSERT_FALSE(LinesOf(kAmber).empty());
    const int right = R().right;
    const int yA = Y(157);
    const int yB = Y(133);
    EXPECT_TRUE(HasLine({right, yA}, {right + 41 / 8, yA}, kAmber));
    EXPECT_TRUE(HasLine({right + 41 / 8, yA}, {right + 41 / 8, R().bottom}, kAmber));
    // Red and black from B's y down, red first.
    const auto red = FillsOf(kRed);
    ASSERT_FALSE(red.empty());
    EXPECT_EQ(red[0]->rect.top, yB);
    EXPECT_TRUE(HasLine({right + 41 / 5, yB}, {right + 41 / 5, R().bottom}, kRed));

    // The three-value form from 10.0 on.
    record.Set<unsigned char>(PfdRecord::kLowSpeedForm, 1);
    Update();
    EXPECT_TRUE(LinesOf(kAmber).empty());
    RunMarkerTimer(310);
    Update();
    const int yC = Y(143);
    EXPECT_TRUE(HasLine({right, yA}, {right + 41 / 11, yA}, kAmber));
    EXPECT_TRUE(HasLine({right + 41 / 11, yA}, {right + 41 / 11, yC}, kAmber));
    EXPECT_TRUE(HasLine({right + 41 / 8 + 0, yC}, {right + 41 / 8 + 0, yB}, kAmber));
    ASSERT_FALSE(FillsOf(kRed).empty());
    EXPECT_EQ(FillsOf(kRed).back()->rect, (DisplayRect{right, yB, right + 41 / 5, R().bottom}));
    EXPECT_EQ(FillsOf(kAmber).front()->rect.top, yC);
}

TEST_F(CSpdTapeTest, TrendArrowPointsTowardsTheTrend)
{
    record.Set<int>(PfdRecord::kTrendSpeedHidden, 0);
    const int x = R().left + 30; // 0.75 x 41
    struct Case {
        double trend;
        int y;
        int armDy;
    };
    const Case cases[] = {{273, 0, +7}, {227, 0, -7}, {400, -1, +7}, {10, -2, -7}};
    for (const Case& c : cases) {
        record.Set(PfdRecord::kTrendSpeed, Ms(c.trend));
        Update();
        const int y = c.y == -1 ? R().top : (c.y == -2 ? R().bottom : Y(c.trend));
        EXPECT_TRUE(HasLine({x, y}, {x + 3, y + c.armDy}, kYellow)) << c.trend;
        EXPECT_TRUE(HasLine({x, y}, {x - 3, y + c.armDy}, kYellow)) << c.trend;
        EXPECT_TRUE(HasLine({x, tape.GetReferencePoint().y}, {x, y}, kYellow)) << c.trend;
    }
    record.Set(PfdRecord::kTrendSpeed, std::numeric_limits<float>::quiet_NaN());
    Update();
    EXPECT_FALSE(HasLine({x, tape.GetReferencePoint().y}, {x, R().top}, kYellow));
}

TEST_F(CSpdTapeTest, MachBelowTheTapeForItsStatus)
{
    record.Set(PfdRecord::kMach, 0.785f);
    for (int status : {0, 1, 2, 4, 5, 6}) {
        record.Set<int>(PfdRecord::kMachStatus, status);
        Update();
        const bool shown = status == 0 || status == 4 || status == 5;
        ASSERT_EQ(HasText(".785"), shown) << status;
        if (shown) {
            EXPECT_EQ(TextsOf(".785")[0]->textColour, kGreen);
            EXPECT_EQ(TextsOf(".785")[0]->points[0], tape.GetMachTextPosition());
        }
    }
    // A float a hair below the thousandth still reads it.
    record.Set<int>(PfdRecord::kMachStatus, 0);
    record.Set(PfdRecord::kMach, 0.82f);
    Update();
    EXPECT_TRUE(HasText(".820"));
    record.Set(PfdRecord::kMach, std::numeric_limits<float>::quiet_NaN());
    Update();
    EXPECT_EQ(rec.Texts().size(), TextsOf(" 200").size() + TextsOf(" 220").size() + TextsOf(" 240").size() +
                                      TextsOf(" 260").size() + TextsOf(" 280").size() + TextsOf(" 300").size() +
                                      TextsOf("SEL SPD").size());
}

TEST_F(CSpdTapeTest, SaturatedHostValuesStayOnTheDisplay)
{
    const float big = std::numeric_limits<float>::max();
    const float inf = std::numeric_limits<float>::infinity();
    for (std::size_t off : {72u, 88u, 96u, 100u, 104u, 236u, 240u, 244u, 248u}) {
        record.Set(off, big);
    }
    record.Set(PfdRecord::kMach, inf);
    record.Set<int>(PfdRecord::kMachStatus, 0);
    record.Set<int>(PfdRecord::kTrendSpeedHidden, 0);
    record.Set<int>(PfdRecord::kHighSpeedHidden, 0);
    record.Set<unsigned char>(PfdRecord::kLowSpeedBands, 1);
    record.Set<unsigned short>(PfdRecord::kManagedTarget1, 65535);
    record.Set<unsigned short>(PfdRecord::kManagedTarget2, 65535);
    record.Set<unsigned short>(PfdRecord::kSelectedSpeed, 65535);
    record.Set<unsigned short>(PfdRecord::kSelectedMach, 65535);
    record.Set<unsigned char>(PfdRecord::kSelectedSpeedValid, 1);
    RunMarkerTimer(400);
    for (float speed : {big, -big, inf, -inf}) {
        record.Set(PfdRecord::kAirspeed, speed);
        Update();
        for (const Line& l : Lines()) {
            EXPECT_GT(l.from.y, -1000);
            EXPECT_LT(l.from.y, 2000);
            EXPECT_GT(l.to.y, -1000);
            EXPECT_LT(l.to.y, 2000);
        }
    }
}

} // namespace

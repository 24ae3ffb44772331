// The attitude sphere on the recording device context: ladder band, rows
// the flight-path vector reads, ground reference, radio altitude, sideslip,
// chevron, label fonts, limit marks and the standby form.
#include "pfd/CAdiBall.h"

#include "AttitudeTestSupport.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>

namespace {

constexpr double kDeg = 0.017453292519943295;

class AdiBallTest : public RecordingTest {
protected:
    // D = 400 centred on (400, 400); the other sizes as at scale 1.
    static AdiBallSetup BallSetup()
    {
        AdiBallSetup s;
        s.diameter = 400;
        s.centreX = 400;
        s.centreY = 400;
        s.diameterCopy = 400;
        s.radius = 200;
        s.upperLimitHalfLength = 39;
        s.lowerLimitHalfLength = 20;
        s.pointerSize = 60;
        s.labelFontSize = 170;
        s.radioFontSize = 250;
        s.chevronOuterHalfWidth = 60;
        s.chevronInnerHalfWidth = 35;
        return s;
    }
    AdiBallInput Input(double pitch, double roll = 0.0)
    {
        AdiBallInput in;
        in.pitch = pitch * 2.0;
        in.roll = roll;
        in.dc = &rec;
        in.radioAltitude = 1000.0;
        in.radioAltitudeAvailable = 1;
        in.radioAltitudeNormal = 1;
        in.rollValid = 1;
        in.speed = 100.0;
        return in;
    }
    // Row of sphere value v on the vertical through the centre (roll 0).
    static int Row(double spherePitch, double v) { return 400 + Trunc(200.0 * std::sin((spherePitch - v) * kDeg)); }

    std::vector<DrawnText> TextsInFont(int tenths) const
    {
        std::vector<DrawnText> out;
        for (const DrawnText& t : Texts()) {
            if (t.font.height == PointTenthsToHeight(tenths)) {
                out.push_back(t);
            }
        }
        return out;
    }
    int Chords() const { return static_cast<int>(rec.Of(DcOp::Chord).size()); }

    CAdiBall ball{BallSetup()};
};

TEST_F(AdiBallTest, LevelAttitudeDrawsTheLadderFromMinusToPlusTwentyDegreesWithLabels)
{
    ball.Draw(Input(0.0)); // the first cycle sets the ground-reference cut-off
    rec.Clear();
    ball.Draw(Input(0.0));
    EXPECT_EQ(ball.GetBandTop(), 45);
    EXPECT_EQ(ball.GetBandBottom(), -45);

    std::multiset<std::pair<int, int>> expected; // row, half-length
    for (int n = -400; n <= 400; n += 50) {
        if (n == 0) {
            continue;
        }
        const int half = (n % 200 == 0) ? 50 : (n % 100 == 0 ? 25 : 12);
        expected.insert({Row(0.0, n / 10.0), half});
    }
    std::multiset<std::pair<int, int>> ladder;
    for (const Segment& s : SegmentsIn(0xFFFFFF, 2)) {
        const int half = (s.to.x - s.from.x) / 2;
        if (s.from.y == s.to.y && s.from.x + s.to.x == 800 && (half == 50 || half == 25 || half == 12)) {
            ladder.insert({s.from.y, half});
        }
    }
    EXPECT_EQ(ladder, expected);

    // " 10" and " 20" at both ends of the +-10 and +-20 degree lines.
    std::multiset<std::string> labels;
    for (const DrawnText& t : TextsInFont(170)) {
        labels.insert(t.text);
        EXPECT_EQ(t.colour, 0xFFFFFFu);
        EXPECT_EQ(t.mode, BkMode::Transparent);
    }
    EXPECT_EQ(labels, (std::multiset<std::string>{" 10", " 10", " 10", " 10", " 20", " 20", " 20", " 20"}));
    bool rightLabel = false;
    for (const DrawnText& t : TextsInFont(170)) {
        rightLabel |= t.text == " 10" && t.at == DcPoint{450, Row(0.0, 20.0) - 17};
    }
    EXPECT_TRUE(rightLabel);

    // Ground below the horizontal diameter: the chord runs from the left rim
    // point counter-clockwise to the right one.
    const DcRecord* chord = rec.Of(DcOp::Chord).at(0);
    EXPECT_EQ(chord->points.at(0), (DcPoint{200, 400}));
    EXPECT_EQ(chord->points.at(1), (DcPoint{600, 400}));
    EXPECT_EQ(chord->brush.colour, 0x083F82u);
}

TEST_F(AdiBallTest, PitchFiveMovesTheHorizonDownAndTheTenDegreeLineUp)
{
    ball.Draw(Input(5.0));
    EXPECT_EQ(ball.GetHorizonRow(), 434); // 200 sin 10 = 34.7
    EXPECT_EQ(ball.GetTenDegreeRow(), 366);
    EXPECT_EQ(ball.GetBandTop(), 55);
}

TEST_F(AdiBallTest, GroundReferenceRisesWithFallingRadioAltitude)
{
    struct Case {
        double metres;
        unsigned char available;
        double g;
        bool cap;
    };
    const Case cases[] = {
        {14.5, 1, -0.45 * 14.5 * 3.280839895, false}, // -21.4: line, no cap
        {15.0, 1, -0.45 * 15.0 * 3.280839895, true},  // -22.15: cap still on
        {0.0, 1, 0.0, false},                         // on the horizon
        {0.5, 1, 0.0, false},                         // above -1 counts as 0
        {100.0, 0, -22.5, true},                      // no radio altitude
    };
    for (const Case& c : cases) {
        CAdiBall sphere(BallSetup());
        AdiBallInput in = Input(0.0);
        in.radioAltitude = c.metres;
        in.radioAltitudeAvailable = c.available;
        rec.Clear();
        sphere.Draw(in);
        EXPECT_NEAR(sphere.GetGroundReference(), c.g, 1e-9) << c.metres;
        EXPECT_EQ(sphere.IsGroundCapOn(), c.cap) << c.metres;
        EXPECT_EQ(Chords(), c.cap ? 3 : 2) << c.metres; // sky-ground, sky cap, ground cap
    }

    // Radio altitude 0: the white ground-reference line lies on the horizon.
    CAdiBall sphere(BallSetup());
    AdiBallInput in = Input(0.0);
    in.radioAltitude = 0.0;
    rec.Clear();
    sphere.Draw(in);
    int horizonLines = 0;
    for (const Segment& s : SegmentsIn(0xFFFFFF, 2)) {
        horizonLines += s.from == DcPoint{200, 400} && s.to == DcPoint{600, 400};
    }
    EXPECT_EQ(horizonLines, 2);

    // The byte that suppresses the line.
    in.noGroundReference = 1;
    rec.Clear();
    sphere.Draw(in);
    horizonLines = 0;
    for (const Segment& s : SegmentsIn(0xFFFFFF, 2)) {
        horizonLines += s.from == DcPoint{200, 400} && s.to == DcPoint{600, 400};
    }
    EXPECT_EQ(horizonLines, 1);
}

TEST_F(AdiBallTest, RadioAltitudeIsRoundedAndColouredByItsBytes)
{
    struct Case {
        double metres;
        unsigned char amber;
        unsigned char green;
        const char* text;
        COLORREF colour;
    };
    const Case cases[] = {
        {7.6, 0, 0, "  20", 0x2D8DFB},   // 24.9 ft: fives
        {2.9, 0, 0, "   9", 0x2D8DFB},   // 9.5 ft: whole feet
        {40.0, 0, 0, " 130", 0x2D8DFB},  // 131.2 ft: tens, below 400 ft
        {130.0, 0, 0, " 420", 0x00FF00}, // 400 ft and above: green
        {15.0, 0, 1, "  45", 0x00FF00},  // green byte below 400 ft
        {200.0, 1, 0, " 650", 0x2D8DFB}, // amber byte wins
        {-3.0, 0, 0, "  -9", 0x2D8DFB},
        {60.96, 0, 0, " 200", 0x2D8DFB}, // 200 ft in metres: 199.9999999 ft
        {3.048, 0, 0, "  10", 0x2D8DFB}, // 10 ft in metres: whole feet
    };
    for (const Case& c : cases) {
        CAdiBall sphere(BallSetup());
        AdiBallInput in = Input(0.0);
        in.radioAltitude = c.metres;
        in.radioAltitudeAmber = c.amber;
        in.radioAltitudeGreen = c.green;
        in.showDh = 1;
        rec.Clear();
        sphere.Draw(in);
        const std::vector<DrawnText> readout = TextsInFont(250);
        ASSERT_EQ(readout.size(), 2u) << c.metres;
        EXPECT_EQ(readout[0].text, c.text);
        EXPECT_EQ(readout[0].colour, c.colour) << c.metres;
        EXPECT_EQ(readout[1].text, "DH");
        EXPECT_EQ(readout[1].colour, c.colour);
        // Centred under the sphere centre, R sin 53 below it.
        EXPECT_EQ(readout[0].at.y, 400 + Trunc(200.0 * std::sin(53.0 * kDeg)));
        EXPECT_EQ(readout[0].at.x, 400 - 4 * (250 / 14) / 2);
    }
}

TEST_F(AdiBallTest, RadioAltitudeStatusFormsAndNaNShowRedRa)
{
    struct Case {
        unsigned char available;
        unsigned char normal;
        double metres;
        const char* text; // nullptr: no readout
    };
    const Case cases[] = {
        {1, 1, 100.0, " 320"},
        {1, 0, 100.0, nullptr},
        {0, 0, 100.0, "RA"},
        {1, 1, std::nan(""), "RA"},
        {1, 1, INFINITY, "RA"},
    };
    for (const Case& c : cases) {
        CAdiBall sphere(BallSetup());
        AdiBallInput in = Input(0.0);
        in.radioAltitude = c.metres;
        in.radioAltitudeAvailable = c.available;
        in.radioAltitudeNormal = c.normal;
        rec.Clear();
        sphere.Draw(in);
        const std::vector<DrawnText> readout = TextsInFont(250);
        if (c.text == nullptr) {
            EXPECT_TRUE(readout.empty());
            continue;
        }
        ASSERT_EQ(readout.size(), 1u);
        EXPECT_EQ(readout[0].text, c.text);
        if (std::string(c.text) == "RA") {
            EXPECT_EQ(readout[0].colour, 0x0000FFu);
        }
    }
}

TEST_F(AdiBallTest, SideslipIsTakenInDegreesAndTargetModeIsCyan)
{
    struct Case {
        double sideslip;
        COLORREF colour;
        DcPoint topCentre; // R - L/2 = 170 along the index direction
    };
    const auto top = [](double degrees) {
        return DcPoint{400 - Trunc(170.0 * std::sin(degrees * kDeg)), 400 - Trunc(170.0 * std::cos(degrees * kDeg))};
    };
    const Case cases[] = {
        {0.0, 0x46EBFF, top(0.0)},
        {10.0, 0x46EBFF, top(10.0)},
        {-10.0, 0x46EBFF, top(-10.0)},
        {92.0, 0xFFE682, top(2.0)},
        {-92.0, 0xFFE682, top(-2.0)},
    };
    for (const Case& c : cases) {
        AdiBallInput in = Input(0.0);
        in.sideslip = c.sideslip;
        rec.Clear();
        ball.Draw(in);
        EXPECT_TRUE(HasSegment({c.topCentre.x - 15, c.topCentre.y}, {c.topCentre.x + 15, c.topCentre.y}, c.colour))
            << c.sideslip;
    }
    // With the roll: the index follows roll + sideslip.
    AdiBallInput in = Input(0.0, 20.0);
    in.sideslip = 5.0;
    rec.Clear();
    ball.Draw(in);
    const DcPoint p = top(25.0);
    const int dx = Trunc(15 * std::cos(20.0 * kDeg));
    const int dy = -Trunc(15 * std::sin(20.0 * kDeg));
    EXPECT_TRUE(HasSegment({p.x - dx, p.y - dy}, {p.x + dx, p.y + dy}, 0x46EBFF));

    // No number: no index; the roll pointer keeps its three sides.
    in = Input(0.0);
    in.sideslip = std::nan("");
    rec.Clear();
    ball.Draw(in);
    EXPECT_EQ(SegmentsIn(0x46EBFF).size(), 3u);
}

TEST_F(AdiBallTest, ChevronArmsAbove800FeetStepsDownBelow400AndReturnsBelow50Knots)
{
    AdiBallInput in = Input(0.0);
    in.radioAltitude = 100.0; // below 400 ft but never armed
    ball.Draw(in);
    EXPECT_FALSE(ball.IsChevronArmed());
    EXPECT_EQ(ball.GetChevronValue(0), 85.0);

    in.radioAltitude = 300.0; // above 800 ft: armed, not active
    ball.Draw(in);
    EXPECT_TRUE(ball.IsChevronArmed());
    in.radioAltitude = 100.0;
    rec.Clear();
    ball.Draw(in);
    EXPECT_EQ(ball.GetChevronValue(0), 84.0);
    EXPECT_EQ(ball.GetChevronValue(1), 74.0);
    EXPECT_EQ(ball.GetChevronValue(2), 64.0);
    EXPECT_EQ(SegmentsIn(0x0000FF).size(), 6u);
    for (int i = 0; i < 40; ++i) {
        ball.Draw(in);
    }
    EXPECT_EQ(ball.GetChevronValue(0), 48.0);
    EXPECT_EQ(ball.GetChevronValue(1), 38.0);
    EXPECT_EQ(ball.GetChevronValue(2), 28.0);

    // Below 50 kt: disarmed; at 12 degrees nose up it moves back up.
    in = Input(12.0);
    in.speed = 20.0;
    in.radioAltitude = 100.0;
    for (int i = 0; i < 40; ++i) {
        ball.Draw(in);
    }
    EXPECT_FALSE(ball.IsChevronArmed());
    EXPECT_EQ(ball.GetChevronValue(0), 85.0);
    EXPECT_EQ(ball.GetChevronValue(1), 75.0);
    EXPECT_EQ(ball.GetChevronValue(2), 65.0);

    // Not active and below 10 degrees: neither moved nor drawn.
    in = Input(5.0);
    rec.Clear();
    ball.Draw(in);
    EXPECT_TRUE(SegmentsIn(0x0000FF).empty());
    // Nose down 10 degrees or more: the nose-down chevron.
    in = Input(-10.0);
    rec.Clear();
    ball.Draw(in);
    EXPECT_EQ(SegmentsIn(0x0000FF).size(), 6u);
}

TEST_F(AdiBallTest, LabelFontsTurnInWholeDegreesAndAreRemadeBeyondSevenTenths)
{
    const auto labelEscapement = [this]() {
        const std::vector<DrawnText> labels = TextsInFont(170);
        EXPECT_FALSE(labels.empty());
        return labels.empty() ? -1 : labels.front().font.escapement;
    };
    const std::pair<double, int> steps[] = {
        {0.5, 0},   // first made
        {1.2, 0},   // 0.7 away: kept
        {1.21, 10}, // 0.71 away: remade
        {5.9, 50},  // whole degrees
        {-5.9, -50},
    };
    for (const auto& [roll, escapement] : steps) {
        rec.Clear();
        ball.Draw(Input(0.0, roll));
        EXPECT_EQ(labelEscapement(), escapement) << roll;
        EXPECT_EQ(TextsInFont(250).at(0).font.escapement, escapement) << roll;
    }
}

TEST_F(AdiBallTest, PitchLimitMarksAreGreenWithValidRollElseYellow)
{
    for (unsigned char valid : {1, 0}) {
        CAdiBall sphere(BallSetup()); // limits 30 and -10 degrees: 60 and -20 sphere degrees
        AdiBallInput in = Input(12.0);
        in.rollValid = valid;
        rec.Clear();
        sphere.Draw(in);
        const COLORREF pen = valid ? 0x00FF00 : 0x46EBFF;
        for (double v : {62.0, 58.0}) {
            const int y = Row(24.0, v);
            EXPECT_TRUE(HasSegment({439, y}, {450, y}, pen)) << v;
            EXPECT_TRUE(HasSegment({361, y}, {350, y}, pen)) << v;
        }
    }
    // The lower mark needs the band bottom and the ground reference below it.
    CAdiBall sphere(BallSetup());
    sphere.SetPitchLimits(30.0, -10.0);
    rec.Clear();
    sphere.Draw(Input(-12.0));
    const int y = Row(-24.0, -22.0);
    EXPECT_TRUE(HasSegment({420, y}, {426, y}, 0x00FF00));
    // With the ground reference above the lower limit it is not drawn.
    AdiBallInput onGround = Input(0.0);
    onGround.radioAltitude = 0.0;
    rec.Clear();
    sphere.Draw(onGround);
    EXPECT_TRUE(SegmentsIn(0x00FF00).empty());
}

TEST_F(AdiBallTest, HeadingMarksStepWithTheHeadingAndTheTrackMarkIsCyan)
{
    AdiBallInput in = Input(0.0);
    in.heading = 5.0;
    in.selectedHeading = 20.0;
    in.trackReference = 1;
    ball.Draw(in);
    std::multiset<int> marks;
    for (const Segment& s : SegmentsIn(0xFFFFFF, 2)) {
        if (s.from.x == s.to.x && s.from.y == 400 && s.to.y == Row(0.0, -3.0)) {
            marks.insert(s.from.x);
        }
    }
    // 80 px per 10 degrees; the mark at 0 is drawn twice.
    EXPECT_EQ(marks, (std::multiset<int>{280, 360, 360, 440, 520}));
    EXPECT_TRUE(HasSegment({520, 400}, {520, Row(0.0, 10.0)}, 0xFFE682));
}

TEST_F(AdiBallTest, StandbyFormDrawsNoLabelsCapsPointerOrReadout)
{
    ball.SetCoarseLadder();
    ball.SetPlainMode();
    AdiBallInput in = Input(0.0);
    ball.DrawStandby(in);
    EXPECT_EQ(ball.GetLongHalfLength(), 53); // 0.8 R / 3
    EXPECT_TRUE(Texts().empty());
    EXPECT_TRUE(SegmentsIn(0x46EBFF).empty()); // no roll pointer or index
    EXPECT_TRUE(SegmentsIn(0x0000FF).empty()); // no chevrons
    EXPECT_EQ(Chords(), 1);                     // sky and ground only
    EXPECT_TRUE(HasSegment({400 - 141, Row(0.0, 45.0)}, {400 + 141, Row(0.0, 45.0)}, 0xFFE682));
    EXPECT_TRUE(HasSegment({400 - 141, Row(0.0, -45.0)}, {400 + 141, Row(0.0, -45.0)}, 0x466482));
    // Coarse: no 2.5 degree lines.
    for (const Segment& s : SegmentsIn(0xFFFFFF, 2)) {
        EXPECT_NE((s.to.x - s.from.x) / 2, 13);
    }
}

TEST_F(AdiBallTest, PitchOrRollThatIsNoNumberDrawsNothing)
{
    ball.Draw(Input(std::nan("")));
    ball.Draw(Input(0.0, INFINITY));
    ball.DrawStandby(Input(std::nan("")));
    EXPECT_TRUE(rec.Records().empty());
}

TEST_F(AdiBallTest, FarOffHostValuesStayInsideIntArithmetic)
{
    AdiBallInput in = Input(0.0, -1e30);
    in.heading = 1e300;
    in.selectedHeading = -1e300;
    in.trackReference = 1;
    in.radioAltitude = 1e30;
    in.sideslip = 1e30;
    in.speed = -1e30;
    ball.Draw(in);
    const std::optional<DrawnText> readout = FindText(" 2147483647");
    ASSERT_TRUE(readout.has_value());
    in.radioAltitude = -1e30;
    ball.Draw(in);
    EXPECT_TRUE(FindText("-2147483648").has_value());
    // Far beyond the ladder: nothing but the sphere and its symbols.
    ball.Draw(Input(1e6, 1e30));
    ball.Draw(Input(-1e6, 1e30));
    // A selected heading far off either way: no track mark.
    for (double far : {1e300, -1e300, 3e9, -3e9}) {
        in = Input(0.0);
        in.heading = -far;
        in.selectedHeading = far;
        rec.Clear();
        ball.Draw(in);
        const std::size_t without = SegmentsIn(0xFFE682).size();
        in.trackReference = 1;
        rec.Clear();
        ball.Draw(in);
        EXPECT_EQ(SegmentsIn(0xFFE682).size(), without) << far;
    }
}

} // namespace

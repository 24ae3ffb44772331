// The attitude item on the recording device context, placed 450 px wide at
// scale 1 (D = 450, R = 225, centre (225, 225)).
#include "pfd/CAdi.h"

#include "AttitudeTestSupport.h"

#include <cmath>

namespace {

// Radians per degree: std::sin and std::cos take radians, while the expected angles here are
// written in degrees.
constexpr double kDeg = 0.017453292519943295;
// A COLORREF holds blue, green and red from the high byte down, so 0x46EBFF is red 255, green 235,
// blue 70.
constexpr COLORREF kGreen = 0x00FF00;
constexpr COLORREF kWhite = 0xFFFFFF;
constexpr COLORREF kYellow = 0x46EBFF;
constexpr COLORREF kAmber = 0x2D8DFB;
constexpr COLORREF kRed = 0x0000FF;

// Each test gets a freshly placed item and a record it can alter field by field. The item keeps
// state between cycles, such as the slide of the yaw bar, so the order of the Draw calls within a
// test matters.
class AdiTest : public RecordingTest {
protected:
    void SetUp() override
    {
        RecordingTest::SetUp();
        adi.SetPosition(Place(56.25, 56.25, 0, 0));
        record.Set(PfdRecord::kRadioAltitude, 1000.0f);
        record.Set(PfdRecord::kAirspeed, 100.0f);
        // Drops whatever the placement recorded, so a test that does not call Draw, such as the
        // standby one, starts from an empty recording.
        rec.Clear();
    }
    void Draw()
    {
        // Assertions search and count the whole recording, so the calls of an earlier cycle must
        // go first. The item's own state is left alone.
        rec.Clear();
        adi.Update(record.Get());
    }
    // The radial point of the roll scale: positive angles left of the top.
    static DcPoint Radial(double degrees, int radius)
    {
        // The offset is truncated before it is subtracted from the centre, which can differ by a
        // pixel from truncating the result. Radial(29.5, 225) has offsets 110.8 and 195.8, cut to
        // 110 and 195, giving (115, 30).
        return {225 - Trunc(radius * std::sin(degrees * kDeg)), 225 - Trunc(radius * std::cos(degrees * kDeg))};
    }
    bool HasArcIn(COLORREF colour) const
    {
        for (const DcRecord* r : rec.Of(DcOp::Arc)) {
            if (r->pen.colour == colour) {
                return true;
            }
        }
        return false;
    }

    CAdi adi;
    PfdRecordBuilder record;
};

TEST_F(AdiTest, MasksAircraftSymbolAndRollIndexFollowTheLayout)
{
    Draw();
    const auto fills = Fills();
    auto hasFill = [&](DcRect r, COLORREF c) {
        for (const auto& f : fills) {
            if (f.first == r && f.second == c) {
                return true;
            }
        }
        return false;
    };
    // Side masks 4 % of 450 = 18 wide.
    EXPECT_TRUE(hasFill({0, 0, 18, 450}, 0x000000));
    EXPECT_TRUE(hasFill({432, 0, 454, 450}, 0x000000));
    // Aircraft symbol: t = 12, wing span points 210, 110, 15.
    EXPECT_TRUE(hasFill({30, 219, 125, 231}, 0x000000));
    EXPECT_TRUE(hasFill({113, 219, 125, 255}, 0x000000));
    // The right wing mirrors the left about x = 225: 125 and 325, 30 and 420, 113 and 337 each add
    // up to 450.
    EXPECT_TRUE(hasFill({325, 219, 420, 231}, 0x000000));
    EXPECT_TRUE(hasFill({325, 219, 337, 255}, 0x000000));
    EXPECT_TRUE(HasSegment({325, 255}, {337, 255}, kYellow));
    EXPECT_TRUE(hasFill({219, 219, 231, 231}, 0x000000));
    // Yellow outline, 2 px: the left wing's leg and the centre square.
    EXPECT_TRUE(HasSegment({125, 219}, {125, 255}, kYellow));
    EXPECT_TRUE(HasSegment({125, 255}, {113, 255}, kYellow));
    EXPECT_TRUE(HasSegment({219, 219}, {231, 219}, kYellow));
    // Roll index: apex at the middle of the top edge, 20 by 20.
    EXPECT_TRUE(HasSegment({225, 0}, {205, -20}, kYellow));
    EXPECT_TRUE(HasSegment({205, -20}, {245, -20}, kYellow));
}

TEST_F(AdiTest, RollScaleSidesDifferAndBankLimitsFollowTheRollStatus)
{
    Draw();
    // Ordinary marks on a + 1.5 degrees: 9.5 left, 8.5 right (nominal 8 and -10).
    EXPECT_TRUE(HasSegment(Radial(9.5, 225), Radial(9.5, 235), kWhite));
    EXPECT_TRUE(HasSegment(Radial(-8.5, 225), Radial(-8.5, 235), kWhite));
    // A scale mirrored about the top would have a mark here. The 1.5 degrees are added with the
    // same sign on both sides, so -10 becomes -8.5, and likewise 45 becomes 46.5 but -45 becomes
    // -43.5.
    EXPECT_FALSE(HasSegment(Radial(-9.5, 225), Radial(-9.5, 235), kWhite));
    EXPECT_TRUE(HasSegment(Radial(29.5, 225), Radial(29.5, 241), kWhite));
    EXPECT_TRUE(HasSegment(Radial(-29.5, 225), Radial(-29.5, 241), kWhite));
    EXPECT_TRUE(HasSegment(Radial(46.5, 225), Radial(46.5, 241), kWhite));
    EXPECT_TRUE(HasSegment(Radial(-43.5, 225), Radial(-43.5, 241), kWhite));
    // Arcs through 0..29 degrees each side.
    EXPECT_TRUE(HasSegment(Radial(25, 225), Radial(29, 225), kWhite));
    EXPECT_TRUE(HasSegment(Radial(-25, 225), Radial(-29, 225), kWhite));
    // Valid roll: green double bars at 67 +- 1.5.
    for (double a : {68.5, 65.5, -65.5, -68.5}) {
        EXPECT_TRUE(HasSegment(Radial(a, 225), Radial(a, 245), kGreen)) << a;
    }
    EXPECT_TRUE(SegmentsIn(kAmber).empty());

    // Roll status 1: amber crosses, and the sphere's pitch-limit marks turn yellow.
    record.Set(PfdRecord::kRollStatus, 1);
    record.Set(PfdRecord::kPitch, 12.0f);
    Draw();
    // Each cross joins the inner end of one bar to the outer end of its neighbour: 68.5 at radius
    // 225 to 65.5 at radius 245, and the reverse.
    EXPECT_TRUE(HasSegment(Radial(68.5, 225), Radial(65.5, 245), kAmber));
    EXPECT_TRUE(HasSegment(Radial(65.5, 225), Radial(68.5, 245), kAmber));
    EXPECT_TRUE(HasSegment(Radial(-65.5, 225), Radial(-68.5, 245), kAmber));
    EXPECT_FALSE(HasSegment(Radial(68.5, 225), Radial(68.5, 245), kGreen));
    // The sphere turns two degrees for each degree of pitch. Pitch 12 gives 24 and the limit gives
    // 60 + 2 = 62, so the mark sits at -38 degrees: 225 x sin is -138.5, cut to -138, row 87.
    const int y = 225 + Trunc(225 * std::sin((24.0 - 62.0) * kDeg)); // upper limit 30 degrees, +2
    EXPECT_TRUE(HasSegment({225 + 39, y}, {225 + 50, y}, kYellow));
}

TEST_F(AdiTest, FlightDirectorBarsAtScaleOne)
{
    struct Case {
        float pitch;
        float roll;
        bool pitchBar;
        int barY;
        bool rollBar;
        int barX;
    };
    // The two bars are limited differently. Pitch 89 goes 400 px up to row -175, outside the item,
    // while roll 89.9 would reach 225 + 288 = 513 and is held at 432 - 3 = 429. At 90 either bar
    // vanishes.
    const Case cases[] = {
        {5.0f, 10.0f, true, 225 - 22, true, 225 + 32}, // -5 x 4.5 truncated; 10 x 450/140
        {-3.0f, -10.0f, true, 225 + 13, true, 225 - 32},
        {90.0f, 89.9f, false, 0, true, 429},  // 90 removes the pitch bar; roll bar limited to xR - 3
        {89.0f, 90.0f, true, 225 - 400, false, 0},
        {0.0f, -80.0f, true, 225, true, 21},  // xL + 3
    };
    for (const Case& c : cases) {
        record.Set(PfdRecord::kFdFlags, static_cast<unsigned short>(0x0002));
        record.Set(PfdRecord::kFdPitch, c.pitch);
        record.Set(PfdRecord::kFdRoll, c.roll);
        Draw();
        // The 4 singles out the director bars. The green bank-limit bars are drawn in the same
        // cycle and turn up under 5 in later tests.
        const auto bars = SegmentsIn(kGreen, 4);
        bool pitchBar = false;
        bool rollBar = false;
        for (const Segment& s : bars) {
            if (s.from.y == s.to.y) {
                pitchBar = true;
                EXPECT_EQ(s.from, (DcPoint{125, c.barY}));
                EXPECT_EQ(s.to, (DcPoint{325, c.barY}));
            } else {
                rollBar = true;
                EXPECT_EQ(s.from, (DcPoint{c.barX, 125}));
                EXPECT_EQ(s.to, (DcPoint{c.barX, 325}));
            }
        }
        // The loop checks just the bars it finds, so these two flags are what catches a bar that
        // was not drawn at all.
        EXPECT_EQ(pitchBar, c.pitchBar) << c.pitch;
        EXPECT_EQ(rollBar, c.rollBar) << c.roll;
    }
}

TEST_F(AdiTest, FlagWordChoosesTheFlightDirectorSymbols)
{
    struct Case {
        unsigned short flags;
        bool bars, fdText, director, yaw, sidestick, vector;
    };
    // Bit 7 takes away the bars or the director, as 0x0082 and 0x0088 show. The vector is absent
    // from each row with bit 1, 4, 5 or 6 set, whatever else is drawn: 0x0011 shows the FD text
    // but no vector.
    const Case cases[] = {
        {0x0000, false, false, false, false, false, true},
        {0x0005, false, false, false, false, false, true}, // bit 2 wins over bit 0
        {0x0001, false, true, false, false, false, true},
        {0x0011, false, true, false, false, false, false}, // bit 0 before bit 4
        {0x0002, true, false, false, false, false, false},
        {0x0082, false, false, false, false, false, false},
        {0x0008, false, false, true, false, false, true},
        {0x0088, false, false, false, false, false, true},
        {0x000A, true, false, false, false, false, false}, // bars before the director
        {0x0012, true, false, false, false, false, false},
        {0x0030, true, false, false, false, false, false}, // bit 4: bits 5 and 6 ignored
        {0x0050, true, false, false, false, false, false},
        {0x0020, false, false, false, true, false, false},
        {0x0040, false, false, false, false, true, false},
        {0x0068, false, false, true, true, true, false},
    };
    for (const Case& c : cases) {
        // A new item per row keeps the yaw slide at its first cycle, whatever the rows before did:
        // 29 degrees gives 225 + 93 = 318, hence the yaw bar from 313 to 323 below.
        CAdi item;
        item.SetPosition(Place(56.25, 56.25, 0, 0));
        record.Set(PfdRecord::kFdFlags, c.flags);
        record.Set(PfdRecord::kFdPitch, 5.0f);
        record.Set(PfdRecord::kFdYaw, 10.0f);
        record.Set(kAdiSidestickVertical, static_cast<unsigned short>(50));
        record.Set(kAdiSidestickHorizontal, static_cast<unsigned short>(50));
        record.Set(PfdRecord::kFpvWanted, static_cast<unsigned char>(1));
        rec.Clear();
        item.Update(record.Get());
        EXPECT_EQ(!SegmentsIn(kGreen, 4).empty(), c.bars) << std::hex << c.flags;
        EXPECT_EQ(FindText("FD").has_value(), c.fdText) << std::hex << c.flags;
        // For the director a pitch command of 5 means 5 px up, row 220, not the 4.5 px per degree
        // of the bars.
        EXPECT_EQ(HasSegment({315, 220}, {135, 220}, kGreen), c.director) << std::hex << c.flags;
        EXPECT_EQ(HasSegment({313, 229}, {323, 229}, kGreen), c.yaw) << std::hex << c.flags;
        EXPECT_EQ(HasSegment({83, 65}, {123, 65}, kWhite), c.sidestick) << std::hex << c.flags;
        EXPECT_EQ(HasArcIn(kGreen), c.vector) << std::hex << c.flags;
    }
    // Byte 179 suppresses the flight-path vector.
    record.Set(PfdRecord::kFdFlags, static_cast<unsigned short>(0));
    record.Set(kAdiNoFlightPath, static_cast<unsigned char>(1));
    // The vector is still wanted from the loop above and flag word 0 allows it, so its absence
    // must come from this byte.
    Draw();
    EXPECT_FALSE(HasArcIn(kGreen));
}

TEST_F(AdiTest, YawBarSlidesInFromThirtyDegreesOverTwentyCycles)
{
    record.Set(PfdRecord::kFdFlags, static_cast<unsigned short>(0x0020));
    record.Set(PfdRecord::kFdYaw, 10.0f);
    // Here k falls from 0.95 on cycle 1 to 0 on cycle 20 and blends 30 degrees with the command.
    // Cycle 1 gives 0.05 x 10 + 0.95 x 30 = 29 degrees; from cycle 20 on it is 10 degrees, x =
    // 257.
    auto expectedX = [](int cycle) {
        const double k = (20 - std::min(cycle, 20)) / 20.0;
        return 225 + Trunc(((1 - k) * 10.0 + k * 30.0) * 450.0 / 140.0);
    };
    // Two cycles past the end of the slide show that the bar rests at the command and that the
    // counter stops at 0 instead of going negative.
    for (int cycle = 1; cycle <= 22; ++cycle) {
        Draw();
        const int x = expectedX(cycle);
        EXPECT_TRUE(HasSegment({x - 5, 229}, {x + 5, 229}, kGreen)) << cycle;
        EXPECT_TRUE(HasSegment({x + 5, 229}, {x + 5, 329}, kGreen)) << cycle;
    }
    EXPECT_EQ(expectedX(1), 225 + Trunc(29.0 * 450.0 / 140.0));
    EXPECT_EQ(adi.GetYawBarCounter(), 0);

    // Bit 5 removed for one cycle, then set again: the slide starts over.
    record.Set(PfdRecord::kFdFlags, static_cast<unsigned short>(0));
    Draw();
    EXPECT_EQ(adi.GetYawBarCounter(), 20);
    record.Set(PfdRecord::kFdFlags, static_cast<unsigned short>(0x0020));
    Draw();
    EXPECT_TRUE(HasSegment({expectedX(1) - 5, 229}, {expectedX(1) + 5, 229}, kGreen));

    // A command of 90 or more: no bar, but the slide goes on.
    record.Set(PfdRecord::kFdYaw, 90.0f);
    Draw();
    // The counter holds the cycles left: reloaded to 20, less one for the restarted cycle and one
    // for this cycle without a bar.
    EXPECT_EQ(adi.GetYawBarCounter(), 18);
    EXPECT_EQ(SegmentsIn(kGreen, 5).size(), 4u); // the bank-limit bars only
}

TEST_F(AdiTest, SidestickOrderCrossMovesOverTheBracketSquare)
{
    record.Set(PfdRecord::kFdFlags, static_cast<unsigned short>(0x0040));
    struct Case {
        unsigned short vertical;
        unsigned short horizontal;
        bool drawn;
        DcPoint centre;
    };
    // TL (83, 65), BR (367, 385).
    const Case cases[] = {
        {0, 0, true, {83, 65}},
        {99, 99, true, {367, 385}},
        {110, 500, true, {367, 385}}, // limited to the square
        {50, 0, true, {83, 65 + Trunc(50 * 320 / 99.0)}},
        {111, 0, false, {}},
        {0xFFFF, 0xFFFF, false, {}},
    };
    for (const Case& c : cases) {
        record.Set(kAdiSidestickVertical, c.vertical);
        record.Set(kAdiSidestickHorizontal, c.horizontal);
        Draw();
        EXPECT_EQ(HasSegment({83, 65}, {123, 65}, kWhite), c.drawn) << c.vertical;
        if (c.drawn) {
            const DcPoint p = c.centre;
            EXPECT_TRUE(HasSegment({p.x - 28, p.y - 6}, {p.x - 6, p.y - 6}, kWhite)) << c.vertical;
            EXPECT_TRUE(HasSegment({p.x - 6, p.y + 6}, {p.x - 28, p.y + 6}, kWhite)) << c.vertical;
            EXPECT_TRUE(HasSegment({367, 385}, {327, 385}, kWhite));
            EXPECT_TRUE(HasSegment({367, 385}, {367, 345}, kWhite));
        }
    }
}

TEST_F(AdiTest, UnusableAttitudeShowsOnlyTheRedAttFlag)
{
    struct Case {
        float pitch;
        int status;
        float roll;
        float fdPitch;
        bool usable;
        bool fd;
    };
    // 39 itself is already out of range on both sides. NaN compares false with any limit, so a
    // test that merely rejects values beyond the limits would let it through. With status 6, an FD
    // pitch of 99 adds the FD text and 98 does not.
    const Case cases[] = {
        {39.0f, 0, 0.0f, 0.0f, false, false},
        {-39.0f, 0, 0.0f, 0.0f, false, false},
        {38.9f, 0, 0.0f, 0.0f, true, false},
        {0.0f, 6, 0.0f, 99.0f, false, true},
        {0.0f, 6, 0.0f, 98.0f, false, false},
        {std::nanf(""), 0, 0.0f, 0.0f, false, false},
        {0.0f, 0, std::nanf(""), 0.0f, false, false},
        {0.0f, 0, INFINITY, 0.0f, false, false},
        {1e30f, 0, 0.0f, 0.0f, false, false},
    };
    for (const Case& c : cases) {
        record.Set(PfdRecord::kPitch, c.pitch);
        record.Set(PfdRecord::kPitchStatus, c.status);
        record.Set(PfdRecord::kRoll, c.roll);
        record.Set(PfdRecord::kFdPitch, c.fdPitch);
        Draw();
        if (c.usable) {
            EXPECT_FALSE(FindText("ATT").has_value());
            EXPECT_FALSE(rec.Of(DcOp::Chord).empty());
            continue;
        }
        std::vector<std::string> expected{"ATT"};
        if (c.fd) {
            expected.push_back("FD");
        }
        EXPECT_EQ(TextStrings(), expected) << c.pitch << " " << c.status;
        EXPECT_TRUE(rec.Of(DcOp::LineTo).empty());
        EXPECT_TRUE(rec.Of(DcOp::Chord).empty());
        const auto att = FindText("ATT");
        ASSERT_TRUE(att.has_value());
        EXPECT_EQ(att->at, (DcPoint{205, 205}));
        EXPECT_EQ(att->colour, kRed);
        EXPECT_EQ(att->font.height, PointTenthsToHeight(213));
        if (c.fd) {
            EXPECT_EQ(FindText("FD")->at, (DcPoint{83, 65}));
        }
    }
    // The loop leaves pitch at 1e30, which would still bring up the ATT flag, so it is reset
    // before status 4 is tried.
    record.Set(PfdRecord::kPitch, 0.0f);
    record.Set(PfdRecord::kRoll, 0.0f);
    record.Set(PfdRecord::kPitchStatus, 4);
    Draw();
    const auto check = FindText("CHECK ATT");
    ASSERT_TRUE(check.has_value());
    EXPECT_EQ(check->at, (DcPoint{153, 65}));
    EXPECT_EQ(check->colour, kAmber);
    EXPECT_EQ(check->mode, BkMode::Transparent);
}

TEST_F(AdiTest, FlightPathVectorStaysInItsZones)
{
    record.Set(PfdRecord::kFpvWanted, static_cast<unsigned char>(1));
    struct Case {
        float fpa;
        float drift;
        DcPoint stored; // before the zone limits
        DcPoint drawn;
    };
    // Horizon row 225, +10 degree row 149: 7.6 px per degree upwards.
    const auto row = [](double fpa) { return 225 + Trunc(fpa * (149 - 225) / 10.0); };
    // Drift moves the point 7.5 px per degree and is held at 45 degrees: -50 becomes -45, 337 px
    // left of 225, so -112. A path angle of 40 is held at 30, 228 px up, row -3. The zone limits
    // then change the drawn point but not the stored one.
    const Case cases[] = {
        {40.0f, 45.0f, {562, row(30.0)}, {375, 0}},   // 30 degrees, upper zone
        {2.0f, -50.0f, {-112, 210}, {18, 210}},       // middle zone: xL..xR
        {-30.0f, 0.0f, {225, row(-30.0)}, {225, 450}}, // lower zone
        {0.0f, 4.0f, {255, 225}, {255, 225}},
    };
    for (const Case& c : cases) {
        record.Set(PfdRecord::kFlightPathAngle, c.fpa);
        record.Set(PfdRecord::kDrift, c.drift);
        Draw();
        EXPECT_EQ(adi.GetFlightPathPoint(), c.stored) << c.fpa;
        const auto arcs = rec.Of(DcOp::Arc);
        ASSERT_EQ(arcs.size(), 1u);
        EXPECT_EQ(arcs[0]->rect, (DcRect{c.drawn.x - 12, c.drawn.y - 12, c.drawn.x + 12, c.drawn.y + 12}));
        EXPECT_TRUE(HasSegment({c.drawn.x - 12, c.drawn.y}, {c.drawn.x - 20, c.drawn.y}, kGreen));
        EXPECT_TRUE(HasSegment({c.drawn.x, c.drawn.y - 12}, {c.drawn.x, c.drawn.y - 24}, kGreen));
    }
    // No number, no bird.
    record.Set(PfdRecord::kFlightPathAngle, std::nanf(""));
    Draw();
    EXPECT_TRUE(rec.Of(DcOp::Arc).empty());
}

TEST_F(AdiTest, FlightPathDirectorTurnsWithTheRollCommand)
{
    record.Set(PfdRecord::kFdFlags, static_cast<unsigned short>(0x0008));
    record.Set(PfdRecord::kFdPitch, 5.0f);
    record.Set(PfdRecord::kFdRoll, 20.0f);
    Draw();
    const DcPoint base{225, 220};
    // Rows grow downwards, so a positive roll command lowers the right end: 84 across and 30 down,
    // from (309, 250) to (141, 190).
    const DcPoint end{Trunc(90 * std::cos(20 * kDeg)), Trunc(90 * std::sin(20 * kDeg))};
    EXPECT_TRUE(HasSegment({base.x + end.x, base.y + end.y}, {base.x - end.x, base.y - end.y}, kGreen));
    // The fork leaves the bar 63 px from its middle and ends at 90 px, turned 3 degrees further
    // than the bar.
    const DcPoint fork{Trunc(63 * std::cos(20 * kDeg)), Trunc(63 * std::sin(20 * kDeg))};
    const DcPoint up{Trunc(90 * std::cos(23 * kDeg)), Trunc(90 * std::sin(23 * kDeg))};
    EXPECT_TRUE(HasSegment({base.x + fork.x, base.y + fork.y}, {base.x + up.x, base.y + up.y}, kGreen));
    EXPECT_TRUE(HasSegment({base.x - fork.x, base.y - fork.y}, {base.x - up.x, base.y - up.y}, kGreen));

    // Outside -89..89: nothing (the bank-limit bars are the only green left).
    record.Set(PfdRecord::kFdRoll, 89.5f);
    record.Set(PfdRecord::kFpvWanted, static_cast<unsigned char>(0));
    Draw();
    EXPECT_EQ(SegmentsIn(kGreen, 5).size(), 4u);
    // A large command is held inside the bracket square.
    record.Set(PfdRecord::kFdRoll, 0.0f);
    record.Set(PfdRecord::kFdPitch, 1000.0f);
    Draw();
    EXPECT_TRUE(HasSegment({225 + 90, 65}, {225 - 90, 65}, kGreen));
}

TEST_F(AdiTest, SaturatedHostValuesAreHeldAtTheirLimits)
{
    record.Set(PfdRecord::kFdFlags, static_cast<unsigned short>(0x0022));
    record.Set(PfdRecord::kFdPitch, -1e30f);
    record.Set(PfdRecord::kFdRoll, -1e30f);
    record.Set(PfdRecord::kFdYaw, -1e30f);
    record.Set(PfdRecord::kHeading, 1e30f);
    // A huge but finite roll still counts as usable attitude, since the bars are expected below;
    // infinity does not.
    record.Set(PfdRecord::kRoll, 1e30f);
    record.Set(PfdRecord::kRadioAltitude, 1e30f);
    record.Set(PfdRecord::kRadioAltitudeStatus, 0);
    record.Set(PfdRecord::kSideslip, -1e30f);
    record.Set(PfdRecord::kAirspeed, std::nanf(""));
    Draw();
    bool rollBar = false;
    for (const Segment& s : SegmentsIn(kGreen, 4)) {
        if (s.from.x == s.to.x) {
            rollBar = true;
            // A command of 90 or more removes the roll bar, but a huge negative one is held at the
            // left limit, 18 + 3 = 21. The yaw bar behaves alike.
            EXPECT_EQ(s.from.x, 21);
        }
    }
    EXPECT_TRUE(rollBar);
    EXPECT_TRUE(HasSegment({21 - 5, 229}, {21 + 5, 229}, kGreen)); // yaw bar at xL + 3
}

TEST_F(AdiTest, StandbyUseDrawsTheReducedSphereAlone)
{
    adi.SetAttitude(5.0, 20.0);
    EXPECT_TRUE(Texts().empty());
    EXPECT_EQ(rec.Of(DcOp::Chord).size(), 1u);
    EXPECT_TRUE(SegmentsIn(kYellow).empty());
    EXPECT_TRUE(Fills().empty());
    // Pitch is doubled here too: 5 becomes 10 degrees, 39 px below the centre, row 264. The roll
    // of 20 does not enter into this row.
    EXPECT_EQ(adi.GetSphere()->GetHorizonRow(), 225 + Trunc(225 * std::sin(10 * kDeg)));
}

TEST_F(AdiTest, NothingBeforePlacementOrWithoutARecord)
{
    CAdi unplaced;
    unplaced.Update(record.Get());
    unplaced.SetAttitude(0.0, 0.0);
    // This item is placed, so it is the null record alone that keeps it from drawing.
    adi.Update(nullptr);
    EXPECT_TRUE(rec.Records().empty());
}

} // namespace

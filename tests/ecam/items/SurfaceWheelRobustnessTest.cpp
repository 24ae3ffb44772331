// The flight-control, computer, wheel and gear items drawn on random, NaN and
// huge values: nothing may crash or reach an undefined conversion (run under
// the sanitizer build), and every point drawn stays an ordinary int.
#include "ecam/items/DisplayOxygen.h"
#include "ecam/items/DisplayPartElipse.h"
#include "ecam/items/FltCtlsRudder.h"
#include "ecam/items/FltCtlsSysId.h"
#include "ecam/items/GearPosInd.h"
#include "ecam/items/SdFccBox.h"
#include "ecam/items/SdFusalage.h"
#include "ecam/items/SdOutLine.h"
#include "ecam/items/SdSurfaceLine.h"
#include "ecam/items/UDoor.h"
#include "ecam/items/UpDnArrow.h"
#include "ecam/items/Wheel.h"
#include "ecam/items/WheelUnits.h"

#include "EcamItemTestSupport.h"

#include <cstring>
#include <limits>
#include <random>

namespace {

constexpr double kNan = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// 3e9 fits a float but not a 32-bit int, 1e38 is close to the top of the float range, and 1e300
// fits a double only. Both zeros are there because they differ in sign.
const double kHostileDoubles[] = {kNan, kInf, -kInf, 1e300, -1e300, 3e9, -3e9, 1e38, -1e38, 0.0, -0.0};

class SurfaceWheelRobustnessTest : public EcamItemTest {
protected:
    // Random bits as a float: any pattern, NaNs and infinities included.
    float RandomFloat()
    {
        // The generator yields 32 bits, the size of a float. Copying the bytes keeps the bit
        // pattern, whereas converting the number would never produce a NaN.
        const uint32_t bits = static_cast<uint32_t>(rng());
        float f;
        std::memcpy(&f, &bits, sizeof f);
        return f;
    }
    int RandomInt() { return static_cast<int>(rng()); }

    // Draws every item with the same three inputs. The int i serves in turn as status, colour,
    // side, number and character code, and its low bits as flags, so one value reaches many kinds
    // of parameter.
    void DrawAll(double v, int i, float f)
    {
        SdSurfaceLine line;
        line.SetPosition(Place(4, 25, 10, 10));
        line.SetMark(v);
        line.DrawPosition(f, i);
        line.DrawTwo(f, static_cast<float>(v), i);
        line.SetLeftHand().Update(f, i, i, i, (i & 1) != 0);
        line.SetRightHand().UpdatePlain(f, i, i, 1, false);

        FltCtlsRudder rudder;
        rudder.SetPosition(Place(14, 12, 40, 40));
        rudder.Update(static_cast<COLORREF>(i), v, f, v);

        FltCtlsSysId ids;
        ids.SetPosition(Place(4, 3, 50, 50));
        // Keeps the low byte only, so the letter may be 0, negative or anything else that a char
        // holds.
        const char c = static_cast<char>(i);
        ids.SetSystems3(c, c, c);
        ids.DrawId(c);
        ids.DrawIds2Framed(c, c, (i & 1) != 0, (i & 2) != 0);
        ids.DrawIds3(c, c, c);
        ids.DrawSystem((i & 4) != 0);

        SdFccBox box;
        box.SetPosition(Place(18, 8, 20, 20));
        box.DrawNamed("PRIM", c, (i & 1) != 0);
        // The name may be null, so that path is drawn as well.
        box.DrawNamed(nullptr, c, false);

        Wheel wheel;
        wheel.SetPosition(Place(8, 14, 30, 30));
        wheel.SetNumber(i);
        const WheelValues values{f, i, static_cast<float>(v), i, static_cast<uint32_t>(i)};
        wheel.Update(values);
        wheel.UpdatePressureOnly(values);
        wheel.UpdateA320(values);

        GearPosInd gear;
        gear.SetPosition(Place(9, 8, 60, 60));
        gear.DrawFrame(i, (i & 1) != 0);
        gear.DrawHatched(i, (i & 2) != 0);

        SdFusalage cabin;
        cabin.SetPosition(Place(50, 25, 10, 10));
        CabinZoneValues zones;
        for (auto& pair : zones.pairs) {
            pair = {f, i};
        }
        cabin.Update(zones);
        cabin.UpdateA320(zones);

        SdOutLine tail;
        tail.SetPosition(Place(10, 20, 50, 50));
        tail.DrawOutline();
        tail.Draw(static_cast<COLORREF>(i));

        UDoorA330 hatched;
        hatched.SetSide(i).SetPosition(Place(10, 6, 5, 5));
        hatched.Draw(i);
        UDoor door;
        door.SetSide(i).SetPosition(Place(20, 2, 5, 20));
        door.Draw(i);

        DisplayPartElipse part;
        part.SetPosition(Place(14, 10, 40, 40));
        part.Draw(i, kWhite);

        DisplayOxygen oxy;
        oxy.SetPosition(Place(18, 12, 60, 70));
        oxy.Update({f, i}, (i & 1) != 0, (i & 2) != 0);
        // A random int is hardly ever a small status number, so status 3 is passed outright to
        // reach its drawing path with the odd values.
        oxy.Update({f, 3}, true, true);
    }

    // The fixed seed gives the same number sequence in every run, so a failure can be repeated.
    std::mt19937 rng{20261217};
};

TEST_F(SurfaceWheelRobustnessTest, HostileValuesDrawWithoutFault)
{
    // Small status numbers and both ends of the int range. With the eleven doubles this makes 88
    // combinations.
    const int ints[] = {0, 1, -1, 2, 3, 5, std::numeric_limits<int>::max(), std::numeric_limits<int>::min()};
    for (const double v : kHostileDoubles) {
        for (const int i : ints) {
            DrawAll(v, i, static_cast<float>(v));
        }
    }
    for (int n = 0; n < 2000; ++n) {
        DrawAll(RandomFloat(), RandomInt(), RandomFloat());
    }
    // No drawing is compared here: the test passes by getting this far without a crash or a
    // sanitizer report.
    SUCCEED();
}

TEST_F(SurfaceWheelRobustnessTest, NanPositionsDrawAtTheNeutralPoint)
{
    SdSurfaceLine line;
    line.SetPosition(Place(5, 20, 10, 10));   // cy 160
    line.DrawPosition(static_cast<float>(kNan), 0);
    // The box is (80, 80) to (120, 240). Its right edge is x = 120 and its middle y = 160, so this
    // stroke ends at mid-height, where the index rests.
    EXPECT_TRUE(HasSegment({120, 152}, {100, 160}, kGreen));

    FltCtlsRudder rudder;
    rudder.SetPosition(Place(12.5, 10, 25, 25));   // pivot (250, 200), R0 80
    rec.Clear();
    rudder.Update(kGreen, kNan, kNan, kNan);
    // The tip (250, 280) lies 80 pixels straight below the pivot, which is the centred rudder. All
    // three numbers are NaN here, so none of them may turn it.
    EXPECT_TRUE(HasSegment({240, 200}, {250, 280}, kGreen));
}

TEST_F(SurfaceWheelRobustnessTest, HugeValuesSaturateInsteadOfWrapping)
{
    SdSurfaceLine line;
    line.SetPosition(Place(5, 20, 10, 10));
    line.DrawPosition(1e30f, 0);
    // At rest the index spans y 152 to 160, and y grows downward. Moved up it must stay at or
    // above 160; a wrapped offset would throw it to the other side.
    for (const Segment& s : SegmentsIn(kGreen)) {
        EXPECT_LE(s.from.y, 160);
        EXPECT_LE(s.to.y, 160);
    }
    // Far below: the offset saturates to the lowest int, which must not be negated as an int.
    rec.Clear();
    line.DrawPosition(-1e30f, 0);
    // An empty list would let the loop below pass without checking anything.
    ASSERT_FALSE(SegmentsIn(kGreen).empty());
    for (const Segment& s : SegmentsIn(kGreen)) {
        EXPECT_GE(s.from.y, 152);
        EXPECT_GE(s.to.y, 152);
    }

    Wheel wheel;
    wheel.SetPosition(Place(5, 10, 50, 50));
    rec.Clear();
    // 3e9 is more than 2147483647, so the number shown must stop there instead of turning
    // negative.
    wheel.Update({3e9f, 0, 1e30f, 0, 0});
    const auto texts = TextsOut();
    ASSERT_GE(texts.size(), 2u);
    EXPECT_EQ(texts[0]->text, "2147483647");
}

} // namespace

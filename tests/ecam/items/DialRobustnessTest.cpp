// Every dial item drawn on random, NaN and huge values: no crash, and (under
// the sanitizer build) no undefined behaviour.
#include "display/CDial.h"
#include "ecam/items/ApuGauges.h"
#include "ecam/items/DisplayDial.h"
#include "ecam/items/DisplayEprFf.h"
#include "ecam/items/DisplayFf.h"
#include "ecam/items/DisplayFuelUsed.h"
#include "ecam/items/DisplayN2.h"
#include "ecam/items/DisplayN3.h"
#include "ecam/items/DisplayEpr.h"
#include "ecam/items/DisplayN1Data.h"
#include "ecam/items/SemiCircle.h"
#include "ecam/items/TwinDial.h"

#include "EcamItemTestSupport.h"

#include <limits>
#include <random>
#include <vector>

namespace {

// Feeds the dial items with values no working gauge would give. There are no expectations on the
// pictures: a test passes by reaching its end, and the sanitizer build reports undefined behaviour
// on the way.
class DialRobustnessTest : public EcamItemTest {
protected:
    // The hostile values first, then random ones over a wide span.
    std::vector<double> Values()
    {
        // 3.4e38 lies just under the largest float, about 3.4028e38, so it still fits a float
        // while doubling it overflows to infinity.
        std::vector<double> out = {std::numeric_limits<double>::quiet_NaN(),
                                   std::numeric_limits<double>::infinity(),
                                   -std::numeric_limits<double>::infinity(),
                                   1e300,
                                   -1e300,
                                   3.4e38,
                                   -3.4e38,
                                   0.0};
        std::uniform_real_distribution<double> wide(-1e6, 1e6);
        // With the eight fixed values this makes 48 in all, the count behind the index steps used
        // further down.
        for (int i = 0; i < 40; ++i) {
            out.push_back(wide(random));
        }
        return out;
    }
    // Runs from -2 to 9 and so goes past both ends of the codes 0 to 6 that the picture sheets
    // draw.
    int Status() { return std::uniform_int_distribution<int>(-2, 9)(random); }
    std::mt19937 random{16};
};

TEST_F(DialRobustnessTest, DialHelpers)
{
    DialSetupRecord setup;
    setup.centreX = 100;
    setup.centreY = 100;
    setup.radius = 50;
    setup.maximum = 100;
    setup.startAngle = -150;
    const CDial dial(setup);
    for (double v : Values()) {
        ctx.DrawDialValue({1, 2, v}, dial);
        ctx.DrawDialValueFloat(static_cast<float>(v), dial);
        ctx.DrawDialNeedle({1, 2, v}, dial, kWhite);
        ctx.DrawDialPointerGreen({1, 2, v}, dial, 40, 2);
        // The two arguments of plus and minus 1073741824 are half the int range: doubling the
        // positive one in int arithmetic would overflow.
        ctx.DrawDialTick({1, 2, v}, dial, -(1 << 30), 1 << 30, 2, kAmber);
    }
}

TEST_F(DialRobustnessTest, SemiCircle)
{
    const std::vector<double> values = Values();
    for (double v : values) {
        SemiCircleSetup setup;
        // Maximum and minimum come from one value, which gives scales of every awkward shape: 0
        // makes them equal, so the span is zero, a negative value turns the scale round, and NaN
        // or infinity leaves no usable span.
        setup.max = v;
        setup.min = -v;
        setup.startAngle = v;
        setup.mark1Angle = v;
        setup.mark1Shown = true;
        setup.bandStart = v;
        setup.bandEnd = -v;
        setup.pointer = Status() % 2 == 0;
        SemiCircle dial;
        dial.SetArc(setup);
        dial.SetPosition(Place(20, 20, 10, 10));
        for (double w : values) {
            const auto f = static_cast<float>(w);
            dial.Update(f, Status());
            // For a negative v the lower limit is above the upper one. The two calls after this
            // one pair v with w, so their limits also come in either order.
            dial.UpdateClamped(f, Status(), -v, v);
            dial.UpdateClampedFill(f, Status(), v, w, kGrey);
            dial.UpdateNeedleColour(f, Status(), w, v, kCyan);
        }
    }
}

TEST_F(DialRobustnessTest, DisplayDial)
{
    const std::vector<double> values = Values();
    // Kinds 1, 3, 4 and 5 are those the other dial tests draw; 7 is there to go through the scale
    // code with a kind they do not use.
    for (int kind : {1, 3, 4, 5, 7}) {
        for (double v : values) {
            DisplayDial dial;
            dial.SetPosition(Place(20, 20, 10, 10));
            // v == v is false for NaN alone, so the minimum is 0 except when the maximum is NaN,
            // and then both ends are NaN.
            dial.SetScale(kind, v == v ? 0.0 : v, v);
            // Offers 48 ticks to a dial that stores ten, with link numbers that may be negative or
            // point at a tick not yet added.
            for (double w : values) {
                dial.AddTickLinked(w, Status() % 2 == 0, w, kRed, Status());
            }
            dial.SetNeedleHead(v);
            for (double w : values) {
                dial.DrawDial({w, kWhite, kGreen});
                dial.DrawDialToNeedle({w, kWhite, kGreen});
            }
            // The index is random and can be -2 or -1, which must be ignored just as an unused
            // slot is.
            dial.DrawTick(Status());
            dial.DrawScaleArc();
        }
    }
}

TEST_F(DialRobustnessTest, N1AllForms)
{
    const std::vector<double> values = Values();
    // Form 0 keeps the default setup. Both update methods run on each form, so a record also meets
    // the method that its setup was not made for.
    for (int form = 0; form < 3; ++form) {
        DisplayN1Data n1;
        if (form == 1) {
            n1.SetA320();
        } else if (form == 2) {
            n1.SetA320Alt();
        }
        n1.SetPosition(Place(20, 20, 10, 10));
        for (size_t i = 0; i < values.size(); ++i) {
            const double v = values[i];
            // Walks the 48 values in steps of 7 from index 3. As 7 and 48 share no factor, each
            // value is used once, and never beside itself: NaN at index 0, for example, is paired
            // with 1e300 at index 3.
            const double w = values[(i * 7 + 3) % values.size()];
            N1Record r;
            r.n1 = static_cast<float>(v);
            r.status = Status();
            r.command = w;
            r.trend = v;
            r.firstTarget = static_cast<float>(w);
            r.secondTarget = static_cast<float>(-w);
            r.max.shown = 1;
            r.max.value = static_cast<float>(w);
            r.avail = 1;
            // Counts up to 47, so the flag takes values other than 0 and 1.
            r.reverserFirst = static_cast<uint8_t>(i);
            r.noBox = static_cast<uint8_t>(i % 2);
            n1.Update(r);
            n1.UpdateA320(r);
        }
    }
}

TEST_F(DialRobustnessTest, EprBothForms)
{
    const std::vector<double> values = Values();
    // One dial takes all the records in turn, so anything a bad value leaves behind in it meets
    // the next update.
    DisplayEpr epr;
    epr.SetPosition(Place(20, 20, 10, 10));
    for (size_t i = 0; i < values.size(); ++i) {
        const double v = values[i];
        const double w = values[(i * 5 + 1) % values.size()];
        EprRecord r;
        r.epr = static_cast<float>(v);
        // Every third record has status 0 for certain; the random choice alone would give it about
        // once in twelve.
        r.status = i % 3 == 0 ? 0 : Status();
        r.command = w;
        r.trendOrTarget = w;
        r.max.shown = 1;
        r.max.value = static_cast<float>(-w);
        r.avail = 1;
        r.reverserSecond = static_cast<uint8_t>(i);
        epr.Update(r);
        epr.UpdateA320(r);
    }
}

TEST_F(DialRobustnessTest, EngineValueItems)
{
    DisplayEprFf eprFf;
    DisplayFf ff;
    DisplayFuelUsed used;
    DisplayN2 n2;
    DisplayN3 n3;
    eprFf.SetPosition(Place(20, 8, 10, 10));
    ff.SetPosition(Place(20, 8, 10, 20));
    used.SetPosition(Place(20, 8, 10, 30));
    n2.SetPosition(Place(20, 8, 10, 40));
    n3.SetPosition(Place(20, 8, 10, 50));
    for (double v : Values()) {
        const auto f = static_cast<float>(v);
        eprFf.DrawFuelFlow(f, Status());
        ff.Draw(f, Status());
        used.Draw(f, Status());
        used.DrawRounded(f, Status(), true);
        // Status 3 is passed on purpose, because the random status hits it just once in twelve
        // draws on average.
        used.DrawRounded(f, 3, true);
        n2.DrawN2(f, Status());
        n2.DrawN2A320(f, Status());
        n3.Update(f, Status());
        n3.Draw(f, Status(), "N2");
    }
}

TEST_F(DialRobustnessTest, TwinDial)
{
    const std::vector<double> values = Values();
    TwinDial twin;
    twin.SetPosition(Place(50, 20, 10, 10));
    for (size_t i = 0; i < values.size(); ++i) {
        const double v = values[i];
        TwinDialSetup setup;
        setup.centreX1 = v;
        setup.centreX2 = -v;
        // A label much longer than the three characters of the real pages, beside one that holds
        // an ampersand.
        setup.label1 = "ABCDEFGHIJKLMNOP";
        setup.label2 = "&C";
        setup.arc.max = v;
        setup.arc.startAngle = v;
        // The item is placed once and set up again for each value, so every setup works on a dial
        // that already has its position.
        twin.Setup(setup);
        const auto f = static_cast<float>(values[(i * 3 + 2) % values.size()]);
        twin.Update({f, Status(), -f, Status()});
    }
}

TEST_F(DialRobustnessTest, ApuGauges)
{
    const std::vector<double> values = Values();
    ApuN1 n1;
    ApuEgt egt;
    A320ApuEgt a320;
    n1.SetPosition(Place(20, 20, 10, 10));
    egt.SetPosition(Place(20, 20, 10, 10));
    a320.SetPosition(Place(20, 20, 10, 10));
    for (size_t i = 0; i < values.size(); ++i) {
        const auto v = static_cast<float>(values[i]);
        const auto w = static_cast<float>(values[(i * 11 + 5) % values.size()]);
        n1.Update({v, Status()});
        n1.UpdateA320({w, Status()});
        egt.Update({v, Status(), w, 0});
        a320.Update({v, Status(), w, 0});
        // Draws again with a fixed ordinary third value, so that the first value is tried both
        // beside a hostile one and beside a sensible one.
        egt.Update({w, Status(), 1000.0f, 0});
        a320.Update({w, Status(), v, 0});
    }
}

} // namespace

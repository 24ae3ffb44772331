// Every system symbol drawn on random, NaN and huge host values, placed
// anywhere around the screen: nothing may crash or reach undefined behaviour
// (run under the ASan build). Placements come from the pages' constants, so
// they stay within a few screens.
#include "ecam/items/ApuBleed.h"
#include "ecam/items/DisplaySdValue.h"
#include "ecam/items/ElexBus.h"
#include "ecam/items/FuelOutline.h"
#include "ecam/items/Generator.h"
#include "ecam/items/HydSysLine.h"
#include "ecam/items/SdBattery.h"
#include "ecam/items/SdPressOutline.h"
#include "ecam/items/SdPtu.h"
#include "ecam/items/Spoilers.h"
#include "ecam/items/SystemBox.h"
#include "ecam/items/SystemLine.h"
#include "ecam/items/SystemPump.h"

#include "shm/SdDataBlock.h"

#include "EcamItemTestSupport.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

namespace {

class SystemSymbolRobustnessTest : public EcamItemTest {
protected:
    // About one value in three is a special. Converting NaN, infinity or 1e20 to int is undefined
    // in C++, so these expose drawing code that truncates a number without checking its range
    // first.
    float Float()
    {
        static const float specials[] = {NAN, INFINITY, -INFINITY, FLT_MAX, -FLT_MAX, 1e20f, -1e20f, 0.0f};
        if (rng() % 3 == 0) {
            return specials[rng() % 8];
        }
        return std::uniform_real_distribution<float>(-1e6f, 1e6f)(rng);
    }
    // Half the results come from the list, which favours small state codes and both int limits;
    // the rest span the whole int range. The modulus 13 must match the list's length, as the 8
    // must in Float.
    int Int()
    {
        static const int specials[] = {INT_MIN, INT_MAX, -1, 0, 1, 2, 3, 4, 5, 6, 7, 11, 12};
        return rng() % 2 ? specials[rng() % 13] : static_cast<int>(rng());
    }
    double Percent() { return std::uniform_real_distribution<double>(-50, 150)(rng); }
    int Pixel() { return std::uniform_int_distribution<int>(-2000, 3000)(rng); }
    // Width and height use the same -50 to 150 range as the position, so negative sizes are
    // covered too.
    ItemPlacement RandomPlace() { return Place(Percent(), Percent(), Percent(), Percent(), rng() % 2 ? 1.0 : 0.3); }
    unsigned char Byte() { return static_cast<unsigned char>(rng()); }

    // The fixed seed repeats the same values on each run of one build, so a failure can be
    // replayed. Another compiler may give others, because the order in which arguments such as
    // Float(), Int() are evaluated is unspecified. Adding or moving a call that uses rng changes
    // the values after it.
    std::mt19937 rng{1234};
};

// The loop holds no expectations: the test passes by getting through 300 rounds. Items are built
// anew each round, so their state does not carry over.
TEST_F(SystemSymbolRobustnessTest, AllItemsOnRandomValues)
{
    for (int round = 0; round < 300; ++round) {
        DisplaySdValue value;
        value.SetPosition(RandomPlace());
        value.SetLabel("ABCDEFGHIJKLMN", {Byte(), Byte(), Byte(), Byte()});
        value.Draw(Float(), Int());
        value.DrawScaled(Float(), Int(), Float());
        value.DrawOnBackground(Float(), Int(), kGrey);
        value.DrawValueStyled(Float(), Int());
        value.DrawValue(Float());
        value.SetHalfFrame(true).DrawAtAltPosition(Float(), Int(), rng() % 2);

        SystemLine line;
        // The braces fill fields in declaration order, which differs between the two placement
        // types: the direction flag comes first here but next to last in the offset form below.
        // The scale runs from -0.5 to 1.5.
        line.SetLinePercent({Byte(), Percent(), Percent(), Percent(), Percent(), Percent() / 100, Pixel(), Pixel(), &ctx});
        line.DrawByStatus(Int());
        line.DrawWithArrowUp(kGreen);
        line.DrawWithArrowDown(kGreen);
        line.DrawWithArrowLeft(kGreen);
        line.DrawWithArrowRight(kGreen);
        line.SetLineOffset({1.0, Pixel(), Pixel(), Pixel(), Pixel(), Pixel(), Pixel(), Byte(), &ctx});
        line.DrawWithArrowUp(kGreen);
        line.DrawWithArrowRight(kGreen);

        SystemTriangle tri;
        tri.SetPosition(RandomPlace());
        tri.SetLabelsSide("0123456789ABC", "0123456789ABC", rng() % 2);
        tri.SetOrientation(Int()).Draw(kGreen);

        SystemBox box;
        box.SetPosition(RandomPlace());
        // This must come before Setup, which is what applies the offset to the columns.
        box.SetColumnOffset(Int(), Pixel());
        SystemBoxSetup setup;
        setup.fontCode = Int();
        setup.valueColumn = Percent();
        setup.unitColumn = Percent();
        setup.title = "TITLE TOO LONG";
        setup.kind = Int();
        box.Setup(setup);
        SystemBoxValues values;
        for (auto& row : values.rows) {
            row = {Float(), kGreen};
        }
        box.DrawValues(kWhite, &values);
        box.DrawRow(Int(), kBlack, "X", kGreen);
        box.DrawMessage("OFF", kAmber);
        box.DrawCentredText("LO", kAmber);

        Generator gen;
        gen.SetPosition(RandomPlace());
        gen.Setup("GEN 1");
        GeneratorRecord gr;
        gr.values = values;
        gen.Update(gr);
        gen.DrawOffNumbered(rng() % 2, Int());

        SdBattery bat;
        bat.SetPosition(RandomPlace());
        bat.SetName("BATTERY NAME");
        bat.DrawVoltsAmps(Float(), Int(), Float(), Int(), kGreen);
        bat.DrawVoltsOrOff(Float(), Int(), Float(), Int());
        bat.DrawVoltsOrOffBelow(Float(), Int(), Float(), Int());

        CentreCross cross;
        cross.SetPosition(RandomPlace());
        cross.DrawOutline();

        SystemPump pump;
        pump.SetPosition(RandomPlace());
        pump.Draw(Int());
        SdPtu ptu;
        ptu.SetPosition(RandomPlace());
        ptu.Draw(Int());

        ElexBus bus;
        BusPlacement bp;
        // Filling the whole array leaves no terminating zero, so code that read the name as a
        // plain C string would run past its end.
        std::memset(bp.name, 'A' + round % 26, sizeof bp.name);
        bp.x = Percent();
        bp.y = Percent();
        bp.centred = Byte();
        bp.scale = Percent() / 100;
        bp.originX = Pixel();
        bp.originY = Pixel();
        bp.context = &ctx;
        bus.SetPosition(bp);
        bus.DrawOrFailed(rng() % 2, rng() % 2);
        DisplayPoint p;
        bus.GetRightCentre(p);
        bus.GetBottomCentre(p);

        HydSysLine hyd;
        if (rng() % 2) {
            hyd.SetLoweredLayout(rng() % 2);
        }
        hyd.SetLineTop(Pixel()).ShowBranch1().ShowBranch2().ShowElecPump().ShowRat();
        hyd.SetPosition(RandomPlace());
        HydSystemRecord hr;
        // Access through unsigned char may legally overwrite the record's bytes whatever their
        // field types. The 12 below is tied to the record's layout; level and levelStatus are
        // assigned afterwards, so they hold the chosen values even if the bytes overlap them.
        unsigned char* bytes = reinterpret_cast<unsigned char*>(&hr);
        for (int i = 0; i < 12; ++i) {
            bytes[i] = Byte();
        }
        hr.level = Float();
        hr.levelStatus = Int();
        hyd.Update(hr);
        hyd.UpdateA320(hr, rng() % 2);

        FuelOutline fuel;
        fuel.SetPosition(RandomPlace());
        fuel.DrawOutline();

        Spoilers spoilers;
        spoilers.SetCount(Int());
        if (rng() % 2) {
            spoilers.SetNumberedForm();
        }
        spoilers.SetPosition(RandomPlace());
        // The list has 0 to 24 entries, independent of the number given to SetCount, so Update
        // also meets lists that are empty or do not match the count.
        std::vector<int> states(rng() % 25);
        for (int& s : states) {
            s = Int();
        }
        spoilers.Update(states);

        ApuBleed bleed;
        bleed.SetPosition(RandomPlace());
        bleed.Update(rng() % 2, Float(), Int());
        bleed.UpdateWithStatus(rng() % 2, Float(), Int());
        SdPressOutline outline;
        if (rng() % 2) {
            outline.SetA320();
        }
        outline.SetPosition(RandomPlace());
        SdDataBlock block;
        for (unsigned char& b : block.raw) {
            b = Byte();
        }
        outline.Update(&block);
        // Without this the records of all 300 rounds would pile up in memory.
        rec.Clear();
    }
}

// These items get no placement, and so no drawing context through one; their draw calls must
// return without needing it. Nothing clears the recorder first, so the final check also relies on
// the fixture's SetUp leaving it empty.
TEST_F(SystemSymbolRobustnessTest, UnplacedItemsDrawNothing)
{
    DisplaySdValue value;
    value.Draw(1.0f, 0);
    SystemLine line;
    line.Draw(kGreen);
    line.DrawWithArrowUp(kGreen);
    SystemTriangle tri;
    tri.Draw(kGreen);
    SystemBox box;
    box.DrawValues(kWhite, nullptr);
    Generator gen;
    gen.DrawOffNumbered(true, 0);
    SdBattery bat;
    bat.DrawVoltsAmps(1, 0, 1, 0, kGreen);
    SystemPump pump;
    pump.Draw(1);
    SdPtu ptu;
    ptu.Draw(2);
    ElexBus bus;
    bus.Draw(true);
    HydSysLine hyd;
    hyd.Update({});
    Spoilers spoilers;
    const int states[12] = {};
    spoilers.Update(states);
    ApuBleed bleed;
    bleed.Update(true, 1.0f, 0);
    EXPECT_TRUE(rec.Records().empty());
}

} // namespace

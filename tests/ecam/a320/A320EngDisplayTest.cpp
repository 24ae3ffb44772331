// The engine part of the A320-family E/WD.
#include "ecam/a320/A320EngDisplay.h"
#include "ecam/a320/A320EngLim.h"
#include "ecam/a320/A320Flap.h"
#include "ecam/a320/A320Fob.h"
#include "ecam/a320/A320FuelFlow.h"

#include "support/DrawingTestSupport.h"
#include "support/GenericSimBuilder.h"

#include "shm/SharedBlocks.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <memory>
#include <string>

namespace {

using R = EwdEngineRecord;

// The display over an 800-pixel unit at the origin, scale 1, on a zeroed
// GenericSim block whose E/WD record the tests fill.
class A320EngDisplayTest : public DrawingTest {
protected:
    // The block must exist before Area() hands its address to Initialise. Clearing the records
    // afterwards leaves the tests with nothing but what their own draws produce.
    void SetUp() override
    {
        DrawingTest::SetUp();
        block = GenericSimBuilder::NewBlock();
        display.Initialise(Area());
        rec.Clear();
    }
    // The sim pointer is static and outlives the fixture, while the block is freed with it, so the
    // pointer is reset before the block goes.
    void TearDown() override { CBaseDisplayHead::SetGenericSim(nullptr); }

    UnitAreaRecord Area()
    {
        UnitAreaRecord a;
        a.scale = 1.0;
        a.right = 800;
        a.bottom = 800;
        a.context = &ctx;
        a.genericSim = block.get();
        return a;
    }
    EwdRecordBuilder Ewd() { return GenericSimBuilder(*block).Ewd(); }
    // Clears the records first, so that after any draw they describe that one picture and counts
    // of texts are not summed over several draws.
    void Draw(A320EngDisplay& d)
    {
        rec.Clear();
        d.Update(*Ewd().Get());
    }
    void Draw() { Draw(display); }
    // Sets the two inputs of the IDLE timing: the tick counter, compared with the 600-frame mark,
    // and the flag that gives the flashing phase.
    void SetFrame(int counter, unsigned char flash)
    {
        GenericSimBuilder(*block).Set<int>(kGsTickCounter, counter).Set<unsigned char>(kGsSimFlag, flash);
    }
    // Engine 2's N1 lies 8 bytes after engine 1's, a float and its int status. Status 0 is written
    // with each value, so none of them is treated as failed.
    void SetEngines(float n1, float n1Second, float fuelFlow, float fuelFlowSecond)
    {
        Ewd().SetWithStatus(R::kN1, n1, 0).SetWithStatus(R::kN1 + 8, n1Second, 0);
        Ewd().SetWithStatus(R::kFuelFlow1, fuelFlow, 0).SetWithStatus(R::kFuelFlow2, fuelFlowSecond, 0);
    }
    bool Filled(const DcRect& rect) const
    {
        for (const DcRecord* f : rec.Of(DcOp::FillRect)) {
            if (f->rect == rect) {
                return true;
            }
        }
        return false;
    }
    int Count(const std::string& text) const { return static_cast<int>(TextsOf(text).size()); }

    std::unique_ptr<GenericSimBlock> block;
    A320EngDisplay display;
};

TEST_F(A320EngDisplayTest, NothingBeforeInitialise)
{
    A320EngDisplay fresh;
    // The record asks for a known engine type and for IDLE, so an empty picture can only come from
    // the missing Initialise. The fixture's own display then draws from the same record to prove
    // it.
    Ewd().Set<int>(R::kEngineType, 4).Set<unsigned char>(R::kIdle, 1);
    Draw(fresh);
    EXPECT_TRUE(rec.Records().empty());
    EXPECT_FALSE(fresh.IsInitialised());
    Draw();
    EXPECT_FALSE(rec.Records().empty());
}

// Which dials and values each engine type draws; unknown types draw as type 4.
TEST_F(A320EngDisplayTest, EngineTypesChooseTheirItems)
{
    struct Case {
        int type;
        bool eprLayout;
        int eprLabels;  // centre column
        int n2Labels;   // centre column and side values
        int ffLabels;   // centre column
        bool eprDials;
    };
    // Type 5 is the one case without the EPR layout. Type 0 gives the same items as type 4, while
    // -3 and 7 keep the EPR layout and dials but show none of the three labels.
    const Case cases[] = {{4, true, 1, 1, 0, true},  {5, false, 0, 1, 1, false}, {6, true, 0, 2, 0, true},
                          {7, true, 0, 0, 0, true},  {0, true, 1, 1, 0, true},   {-3, true, 0, 0, 0, true}};
    for (const Case& c : cases) {
        // A new display for each case: the dials of the layout not in use are expected to still
        // hold an N1 of 0, which a display used for an earlier type would not guarantee.
        A320EngDisplay d;
        d.Initialise(Area());
        Ewd().Set<int>(R::kEngineType, c.type);
        for (int n = 0; n < 2; ++n) {
            Ewd().SetWithStatus(R::kEgt + 8 * n, 600.0f, 0).SetWithStatus(R::kN2 + 8 * n, 80.0f, 0);
            // The engines get different N1 values, 55.5 and 56.5, so a mix-up between the two
            // dials would fail the checks below.
            Ewd().SetWithStatus(R::kN1 + 8 * n, 55.5f + n, 0).SetWithStatus(R::kEpr + 8 * n, 1.2f, 0);
        }
        Draw(d);
        EXPECT_EQ(d.IsEprLayout(), c.eprLayout) << c.type;
        for (int n = 0; n < 2; ++n) {
            EXPECT_TRUE(Filled(d.GetEgtDial(c.eprLayout, n).GetValueBox())) << c.type << " engine " << n;
            EXPECT_FALSE(Filled(d.GetEgtDial(!c.eprLayout, n).GetValueBox())) << c.type << " engine " << n;
            EXPECT_EQ(d.GetN1Dial(c.eprLayout, n).GetRecord().n1, 55.5f + n) << c.type << " engine " << n;
            EXPECT_EQ(d.GetN1Dial(!c.eprLayout, n).GetRecord().n1, 0.0f) << c.type << " engine " << n;
        }
        EXPECT_EQ(Count("EPR"), c.eprLabels) << c.type;
        EXPECT_EQ(Count("N2"), c.n2Labels) << c.type;
        EXPECT_EQ(Count("FF"), c.ffLabels) << c.type;
        // The EPR value is recognised by place, not by its text: a text whose start is less than
        // 20 pixels from the value point in height and whose centre is less than 40 from it
        // sideways.
        const DisplayPoint eprValue = d.GetEprDial(0).GetValuePoint();
        bool eprDrawn = false;
        for (const DcRecord* t : rec.Of(DcOp::TextOut)) {
            eprDrawn = eprDrawn || (std::abs(t->points[0].y - eprValue.y) < 20 &&
                                    std::abs(t->points[0].x + t->extent.cx / 2 - eprValue.x) < 40);
        }
        EXPECT_EQ(eprDrawn, c.eprDials) << c.type;
    }
}

// The dial records: the marker only while its status is 0; the A320 dial
// fields; AVAIL and the reversers on the N1 dials of type 5 only.
TEST_F(A320EngDisplayTest, DialRecordsFromTheEngineRecord)
{
    struct Case {
        int type;
        int markerStatus;
        unsigned char n1Mode;
        double marker;
        unsigned char noBox, avail, inTransit, deployed;
    };
    // A marker status other than 0 must give a command of 0. The box is suppressed only for types
    // 4 and 6 outside N1 mode; type 5 keeps it.
    const Case cases[] = {{5, 0, 0, 80.0, 0, 1, 1, 1},  {5, 1, 0, 0.0, 0, 1, 1, 1},  {4, 0, 0, 80.0, 1, 0, 0, 0},
                          {4, 3, 1, 0.0, 0, 0, 0, 0},   {6, 0, 0, 80.0, 1, 0, 0, 0}};
    for (const Case& c : cases) {
        Ewd().Set<int>(R::kEngineType, c.type).Set<unsigned char>(R::kN1Mode, c.n1Mode);
        // The offsets in this block all select engine 2, each by the stride of its own table: 8
        // for value and status pairs, 12 for the A320 dial fields, 4 for floats, 1 for flags and
        // 32 for the N1 limits.
        Ewd().Set<float>(R::kMarker + 8, 80.0f).Set<int>(R::kMarkerStatus + 8, c.markerStatus);
        Ewd().Set<unsigned char>(R::kA320DialFlag + 12, 1).Set<float>(R::kA320DialValue1 + 12, 61.0f);
        Ewd().Set<float>(R::kA320DialValue2 + 12, 72.0f).Set<float>(R::kN1Offset + 4, 6.5f);
        Ewd().Set<unsigned char>(R::kAvail + 1, 1).Set<unsigned char>(R::kReverserInTransit + 1, 1);
        Ewd().Set<unsigned char>(R::kReverserDeployed + 1, 1).Set<float>(R::kN1Limits + 32 + 12, 97.5f);
        // The same display serves all cases, so the second one also proves that the marker of 80
        // left by the first is reset and not kept.
        Draw();
        const N1Record& n1 = display.GetN1Dial(c.type != 5, 1).GetRecord();
        EXPECT_EQ(n1.command, c.marker) << c.type << " " << c.markerStatus;
        EXPECT_EQ(n1.transientOff, 1) << c.type;
        EXPECT_EQ(n1.firstTarget, 61.0f) << c.type;
        EXPECT_EQ(n1.secondTarget, 72.0f) << c.type;
        EXPECT_EQ(n1.trend, 6.5) << c.type;
        EXPECT_EQ(n1.max.value, 97.5f) << c.type;
        EXPECT_EQ(n1.noBox, c.noBox) << c.type << " " << int(c.n1Mode);
        EXPECT_EQ(n1.avail, c.avail) << c.type;
        EXPECT_EQ(n1.reverserFirst, c.inTransit) << c.type;
        EXPECT_EQ(n1.reverserSecond, c.deployed) << c.type;
    }
}

// Types 5 and 6 are idle below their N1 threshold plus one with fuel
// flowing; the others follow the host's flag.
TEST_F(A320EngDisplayTest, IdleConditionByEngineType)
{
    struct Case {
        int type;
        float n1, n1Second, fuelFlow, fuelFlowSecond;
        unsigned char idleFlag;
        bool idle;
    };
    // The pairs bracket the limits: type 5 is idle at 23.9 but not at 24.0, type 6 at 22.9 but not
    // at 23.0, and a fuel flow of 10.0 is not enough where 10.5 is. Either engine can spoil the
    // condition, a NaN counts as not idle, and for these two types the host's flag changes
    // nothing.
    const Case cases[] = {
        {5, 23.9f, 23.9f, 10.5f, 10.5f, 0, true},  {5, 24.0f, 23.9f, 10.5f, 10.5f, 0, false},
        {5, 23.9f, 24.0f, 10.5f, 10.5f, 1, false}, {5, 23.9f, 23.9f, 10.0f, 10.5f, 0, false},
        {5, 23.9f, 23.9f, 10.5f, 10.0f, 0, false}, {5, NAN, 23.9f, 10.5f, 10.5f, 0, false},
        {6, 22.9f, 22.9f, 11.0f, 11.0f, 0, true},  {6, 23.0f, 22.9f, 11.0f, 11.0f, 0, false},
        {6, 22.9f, 22.9f, NAN, 11.0f, 1, false},   {4, 80.0f, 80.0f, 0.0f, 0.0f, 1, true},
        {4, 20.0f, 20.0f, 20.0f, 20.0f, 0, false}, {7, 80.0f, 80.0f, 0.0f, 0.0f, 1, true},
    };
    // Flash 1 is the phase that hides a flashing IDLE, so seeing the text here shows that it is
    // steady: frame 5000 is well past the mark of 0 in a new display.
    SetFrame(5000, 1);
    for (const Case& c : cases) {
        // A display reused after a case that is not idle would carry the mark 5600, and at frame
        // 5000 it would hide IDLE in the next idle case.
        A320EngDisplay d;
        d.Initialise(Area());
        Ewd().Set<int>(R::kEngineType, c.type).Set<unsigned char>(R::kIdle, c.idleFlag);
        SetEngines(c.n1, c.n1Second, c.fuelFlow, c.fuelFlowSecond);
        Draw(d);
        const auto idle = TextsOf("IDLE");
        ASSERT_EQ(idle.size(), c.idle ? 1u : 0u) << c.type << " " << c.n1 << " " << c.fuelFlow;
        // A false condition restarts the 600-frame mark.
        EXPECT_EQ(d.GetIdleMark(), c.idle ? 0 : 5600) << c.type << " " << c.n1;
        if (c.idle) {
            EXPECT_EQ(idle[0]->textColour, kGreen);
            EXPECT_EQ(idle[0]->points[0].y, d.GetIdlePoint().y);
        }
    }
    // The texts stand on the centre column's top centre: (-160 + 400, 40) and 15 above.
    EXPECT_EQ(display.GetIdlePoint(), (DisplayPoint{240, 40}));
    EXPECT_EQ(display.GetAlphaFloorPoint(), (DisplayPoint{240, 25}));
}

TEST_F(A320EngDisplayTest, IdleFollowsTheFlashingPhaseForItsFirst600Frames)
{
    Ewd().Set<int>(R::kEngineType, 5);
    // An N1 of 40 is not idle, so the draw at frame 1000 sets the mark to 1000 + 600 = 1600.
    // Dropping to 20 then starts the idle period against that mark.
    SetEngines(40.0f, 40.0f, 300.0f, 300.0f);
    SetFrame(1000, 1);
    Draw();
    EXPECT_EQ(display.GetIdleMark(), 1600);
    SetEngines(20.0f, 20.0f, 300.0f, 300.0f);
    struct Step {
        int frame;
        unsigned char flash;
        bool shown;
    };
    // Before frame 1600 the text shows only while the flash flag is 0. From 1600 on, the mark
    // itself included, it shows in either phase.
    const Step steps[] = {{1001, 1, false}, {1002, 0, true}, {1599, 1, false}, {1600, 1, true}, {2400, 0, true}};
    for (const Step& s : steps) {
        SetFrame(s.frame, s.flash);
        Draw();
        EXPECT_EQ(Count("IDLE"), s.shown ? 1 : 0) << s.frame;
        // The mark must stay put while idle lasts; if each draw moved it, IDLE would never become
        // steady.
        EXPECT_EQ(display.GetIdleMark(), 1600) << s.frame;
    }
}

TEST_F(A320EngDisplayTest, AlphaFloorHidesIdle)
{
    for (int type : {4, 5, 6}) {
        Ewd().Set<int>(R::kEngineType, type).Set<unsigned char>(R::kIdle, 1).Set<unsigned char>(R::kAlphaFloor, 1);
        // Together with the flag set above, these values make all three types idle: type 4 by the
        // flag, types 5 and 6 by N1 and fuel flow. The missing IDLE is therefore due to alpha
        // floor.
        SetEngines(20.0f, 20.0f, 300.0f, 300.0f);
        Draw();
        EXPECT_EQ(Count("IDLE"), 0) << type;
        const auto alpha = TextsOf("ALPHA FLOOR");
        ASSERT_EQ(alpha.size(), 1u) << type;
        EXPECT_EQ(alpha[0]->textColour, kAmber);
        EXPECT_EQ(alpha[0]->points[0].y, display.GetAlphaFloorPoint().y);
        EXPECT_NEAR(alpha[0]->points[0].x + alpha[0]->extent.cx / 2, display.GetAlphaFloorPoint().x, 1);
    }
}

// Whatever the host writes: random bytes, and every float field extreme,
// through the display and the unit's items.
TEST_F(A320EngDisplayTest, AnyRecordDrawsWithinBounds)
{
    A320EngLim limit;
    A320FuelFlow fuelFlow;
    A320Fob fob;
    A320Flap flaps;
    limit.SetPosition(PlaceItem(&ctx, 31, 18, 70, 2));
    fuelFlow.SetPosition(PlaceItem(&ctx, 25, 15, 70, 20));
    fob.SetPosition(PlaceItem(&ctx, 31, 5, 68, 33));
    flaps.SetPosition(PlaceItem(&ctx, 31, 32, 66, 36));
    // The fixed seed gives the same sequence in every run, so a failing pass can be repeated from
    // its index.
    std::mt19937 random(23);
    const float extremes[] = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                              -std::numeric_limits<float>::infinity(), 3.4e38f, -3.4e38f, 1e-30f};
    for (int i = 0; i < 300; ++i) {
        unsigned char* raw = Ewd().Raw();
        for (std::size_t b = 0; b < R::kSize; ++b) {
            raw[b] = static_cast<unsigned char>(random());
        }
        if (i % 2 == 0) {
            // Even passes put one extreme in every 4-byte word from the EPR field on, statuses
            // included. The six extremes take turns, so each comes back every 12 passes.
            const float x = extremes[(i / 2) % std::size(extremes)];
            for (std::size_t f = R::kEpr; f + 4 <= R::kSize; f += 4) {
                Ewd().Set<float>(f, x);
            }
        }
        // Written after the random bytes and extremes, which would overwrite it. Three passes in
        // four use types 4 to 6, so the known layouts are well covered; the fourth takes any int.
        Ewd().Set<int>(R::kEngineType, i % 4 == 3 ? static_cast<int>(random()) : 4 + i % 3);
        Ewd().Set<int>(R::kLimitStatus, i % 5 == 0 ? 2 : 0);
        SetFrame(static_cast<int>(random()), static_cast<unsigned char>(random()));
        Draw();
        const EwdEngineRecord& r = *Ewd().Get();
        for (int n = 0; n < 2; ++n) {
            fuelFlow.Draw(n, ReadAt<float>(r.raw, R::kFuelFlow1 + 8 * n), ReadAt<int>(r.raw, R::kFuelFlow1 + 8 * n + 4),
                          true);
        }
        fob.Draw(ReadAt<float>(r.raw, R::kFuelOnBoard), ReadAt<int>(r.raw, R::kFuelOnBoard + 4), false);
        limit.Draw(r);
        A320FlapRecord f;
        f.leverCode = ReadAt<unsigned char>(r.raw, R::kFlapPosition);
        f.flap = ReadAt<float>(r.raw, R::kFlapActual);
        f.slat = ReadAt<float>(r.raw, R::kSlatActual);
        f.flapTarget = ReadAt<float>(r.raw, R::kFlapTarget);
        f.slatTarget = ReadAt<float>(r.raw, R::kSlatTarget);
        f.faults = ReadAt<unsigned char>(r.raw, R::kFlapStateBits);
        flaps.Update(f);
        // Only Draw() clears the records, so this covers the texts of the display and of the items
        // drawn after it.
        for (const DcRecord* t : rec.Of(DcOp::TextOut)) {
            EXPECT_LT(t->text.size(), 64u) << i;
        }
    }
}

} // namespace

namespace {

TEST_F(A320EngDisplayTest, TypeSixN2ClearsTheN1DialOfItsEngine)
{
    // Engine 1's N2 (label, "%" and value) sits beside its lower N1 dial:
    // no box of it may touch the dial's value or scale labels.
    Ewd().Set<int>(R::kEngineType, 6);
    // N1 is 89.0 and N2 90.5, so the parts "90" and ".5" can belong only to N2 when the texts are
    // sorted below.
    SetEngines(89.0f, 89.0f, 500.0f, 500.0f);
    Ewd().SetWithStatus(R::kN2, 90.5f, 0).SetWithStatus(R::kN2 + 8, 90.5f, 0);
    Draw();
    auto box = [](const DcRecord* t) {
        const DcPoint p = t->points.at(0);
        return DcRect{p.x, p.y, p.x + t->extent.cx, p.y + t->extent.cy};
    };
    // Strict comparisons: boxes that merely share an edge do not meet.
    auto meet = [](const DcRect& a, const DcRect& b) {
        return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
    };
    const std::vector<std::string> n2 = {"N2", "%", "90", ".5"};
    std::vector<const DcRecord*> own, others;
    for (const DcRecord* t : rec.Of(DcOp::TextOut)) {
        if (t->points.at(0).x >= 300) {
            continue; // engine 2 and the centre column
        }
        (std::find(n2.begin(), n2.end(), t->text) != n2.end() ? own : others).push_back(t);
    }
    // Each of the four parts must be found exactly once; with none found, the loop below would
    // pass without checking anything.
    ASSERT_EQ(own.size(), n2.size());
    for (const DcRecord* a : own) {
        EXPECT_GE(box(a).left, 0) << a->text;
        for (const DcRecord* b : others) {
            EXPECT_FALSE(meet(box(a), box(b))) << a->text << " on " << b->text;
        }
    }
}

} // namespace

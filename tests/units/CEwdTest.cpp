#include "support/GenericSimBuilder.h"
#include "support/UnitTestSupport.h"

#include "units/CEwd.h"

#include "foundation/BlockAccess.h"
#include "shm/EcamMessageBlock.h"
#include "shm/GenericSimLayout.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

class EwdTest : public UnitTest {
protected:
    void SetUp() override
    {
        UnitTest::SetUp();
        record = &GenericSimBuilder(block->raw).Ewd().Ref();
        ewd.SetUnitIndex(4);
        ewd.Initialise(AreaRecord());
        Record().Set<unsigned char>(EwdEngineRecord::kPowerBits, 0x3F);
        Record().Set<unsigned char>(EwdEngineRecord::kUpdateFlag, 1);
        rec.Clear();
    }
    EwdRecordBuilder Record() { return EwdRecordBuilder(*record); }
    void Draw()
    {
        rec.Clear();
        ewd.Update(record, nullptr, nullptr, nullptr);
    }

    CEwd ewd;
    EwdEngineRecord* record = nullptr;
};

// A message block whose first line holds the text.
EcamMessageBlock Message(const char* text)
{
    EcamMessageBlock b{};
    std::memcpy(b.raw + EcamMessageBlock::Line(0) + EcamMessageBlock::kLineText, text, std::strlen(text));
    b.raw[EcamMessageBlock::Line(0) + EcamMessageBlock::kLineColour] = 4; // green
    return b;
}

TEST_F(EwdTest, NothingBeforeInitialise)
{
    CEwd fresh;
    fresh.SetUnitIndex(4);
    fresh.Update(record, nullptr, nullptr, nullptr);
    EXPECT_TRUE(rec.Records().empty());
}

TEST_F(EwdTest, ColumnToggleAlternatesOnEveryCall)
{
    // Initialise sets it; the first draw therefore serves the right column.
    EXPECT_TRUE(ewd.GetColumnToggle());
    Draw();
    EXPECT_FALSE(ewd.GetColumnToggle());
    Draw();
    EXPECT_TRUE(ewd.GetColumnToggle());

    // Also on calls that draw nothing.
    Record().Set<unsigned char>(EwdEngineRecord::kPowerBits, 0);
    Draw();
    EXPECT_FALSE(ewd.GetColumnToggle());
    CEwd fresh;
    const bool before = fresh.GetColumnToggle();
    fresh.Update(record, nullptr, nullptr, nullptr);
    EXPECT_NE(fresh.GetColumnToggle(), before);
}

TEST_F(EwdTest, AircraftFitChoosesTheEngineItems)
{
    CEwd fresh;
    EXPECT_TRUE(fresh.IsA320Family()) << "the A320-family items until told otherwise";
    struct Case {
        int fit;
        bool a320;
    } cases[] = {{9, false}, {12, true}, {20, false}, {10, true}, {13, true}, {14, false}, {7, false}, {-1, false}};
    for (const Case& c : cases) {
        fresh.SetAircraftFit(c.fit);
        EXPECT_EQ(fresh.IsA320Family(), c.a320) << c.fit;
        EXPECT_EQ(fresh.GetAircraftFit(), c.fit);
    }
}

// The A330 engine display draws only once a fit outside 10 to 13 is set: its
// fuel-on-board unit stands at its own anchor, the A320 family's elsewhere.
TEST_F(EwdTest, A330EngineDisplayDrawsForFitsOutsideTheA320Family)
{
    Record().Set<int>(EwdEngineRecord::kEngineType, 1).Set<unsigned char>(EwdEngineRecord::kIdle, 1);
    Draw();
    const auto a330Unit = [&] {
        const DisplayPoint at = ewd.GetEngineDisplay().GetAnchors().fobUnit;
        int n = 0;
        for (const DcRecord* t : rec.Of(DcOp::TextOut)) {
            n += t->text == "KG" && t->points[0] == DcPoint{at.x, at.y};
        }
        return n;
    };
    EXPECT_EQ(a330Unit(), 0) << "no fit set: the A320-family items";
    EXPECT_EQ(Count("KG"), 1) << "no fit set: the A320-family items";
    struct Case {
        int fit;
        bool drawn;
    } cases[] = {{9, true}, {12, false}, {20, true}, {10, false}, {8, true}};
    for (const Case& c : cases) {
        ewd.SetAircraftFit(c.fit);
        Draw();
        EXPECT_EQ(a330Unit(), c.drawn ? 1 : 0) << c.fit;
        EXPECT_EQ(Count("KG"), 1) << c.fit;
        EXPECT_EQ(Count("FOB :"), 1) << c.fit;
        EXPECT_EQ(Count("IDLE"), 1) << c.fit;
    }
    EXPECT_TRUE(ewd.GetEngineDisplay().IsLaidOut());
    // Unpowered: nothing of either.
    ewd.SetAircraftFit(9);
    Record().Set<unsigned char>(EwdEngineRecord::kPowerBits, 0);
    Draw();
    EXPECT_EQ(Count("FOB :"), 0);
}

// The A320-family items by engine type: fuel flow of its own item for type 4
// only, FOB, thrust limit and flaps for every type, in that order.
TEST_F(EwdTest, A320FamilyItemsForTheDefaultAndFitsTenToThirteen)
{
    using R = EwdEngineRecord;
    Record().SetText(R::kModeText, "TOGA", R::kModeTextSize).Set<int>(R::kLimitStatus, 0);
    Record().Set<float>(R::kFlapActual, 10.0f).Set<float>(R::kSlatActual, 18.0f);
    Record().Set<float>(R::kFlapTarget, 10.0f).Set<float>(R::kSlatTarget, 18.0f);
    Record().Set<unsigned char>(R::kFlapPosition, 16).Set<unsigned char>(R::kFuelUnits, 1);
    struct Case {
        int fit;
        int type;
        int fuelFlowLabels;
        int poundsPerHour; // fuel-flow item and centre column
    };
    const Case cases[] = {{0, 4, 2, 2}, {10, 4, 2, 2}, {13, 5, 0, 1}, {11, 6, 0, 0}, {12, 7, 0, 0}};
    for (const Case& c : cases) {
        CEwd unit;
        unit.SetUnitIndex(4);
        unit.Initialise(AreaRecord());
        if (c.fit != 0) {
            unit.SetAircraftFit(c.fit);
        }
        Record().Set<int>(R::kEngineType, c.type);
        rec.Clear();
        unit.Update(record, nullptr, nullptr, nullptr);
        EXPECT_EQ(Count("F.F."), c.fuelFlowLabels) << c.fit << " " << c.type;
        EXPECT_EQ(Count("LBS/HR"), c.poundsPerHour) << c.type;
        const std::vector<std::string> texts = rec.Texts();
        const auto at = [&](const std::string& t) {
            return std::find(texts.begin(), texts.end(), t) - texts.begin();
        };
        ASSERT_LT(at("LBS"), static_cast<long>(texts.size())) << c.type;
        ASSERT_LT(at("1+F"), static_cast<long>(texts.size())) << c.type;
        EXPECT_LT(at("FOB :"), at("1+F")) << c.type;
        EXPECT_LT(at("LBS"), at("TOGA")) << c.type;
        EXPECT_LT(at("TOGA"), at("FLAP")) << c.type;
        EXPECT_EQ(Count("kg"), 0) << c.type;
    }
    // The flap item keeps its constructor's detents: no fit is passed on.
    EXPECT_EQ(ewd.GetA320Flap().GetFlapTravel(), 40.0);
    ewd.SetAircraftFit(11);
    EXPECT_EQ(ewd.GetA320Flap().GetFlapTravel(), 40.0);
}

// Before anything of the engine items, which fill their own boxes after it.
TEST_F(EwdTest, ClearsItsAreaGrownByTwo)
{
    Draw();
    const auto fills = rec.Of(DcOp::FillRect);
    ASSERT_GE(fills.size(), 1u);
    EXPECT_EQ(fills[0]->rect, (DcRect{kLeft - 2, kTop - 2, kLeft + kSize + 2, kTop + kSize + 2}));
    for (const DcRecord& r : rec.Records()) {
        if (&r == fills[0]) {
            break;
        }
        EXPECT_NE(r.op, DcOp::LineTo) << "drawn before the clear";
        EXPECT_NE(r.op, DcOp::TextOut) << "drawn before the clear";
    }
}

TEST_F(EwdTest, PowerBitOfItsOwnUnitIndex)
{
    struct Case {
        int index;
        unsigned char power;
        bool drawn;
    } cases[] = {{4, 0x10, true}, {4, 0x20, false}, {5, 0x20, true}, {5, 0x1F, false}, {2, 0x04, true}, {3, 0x04, false}};
    Record().Set<unsigned char>(EwdEngineRecord::kUpdateFlag, 0);
    for (const Case& c : cases) {
        CEwd unit;
        unit.SetUnitIndex(c.index);
        unit.Initialise(AreaRecord());
        Record().Set<unsigned char>(EwdEngineRecord::kPowerBits, c.power);
        rec.Clear();
        unit.Update(record, nullptr, nullptr, nullptr);
        EXPECT_EQ(HasNoDataMark(), c.drawn) << c.index << " " << int(c.power);
    }
    // No record at all reads as unpowered.
    rec.Clear();
    ewd.Update(nullptr, nullptr, nullptr, nullptr);
    EXPECT_FALSE(HasNoDataMark());
}

TEST_F(EwdTest, SelfTestAfterLongOutage)
{
    Record().Set<unsigned char>(EwdEngineRecord::kUpdateFlag, 0);
    Record().Set<unsigned char>(EwdEngineRecord::kPowerBits, 0x00);
    EXPECT_EQ(SelfTestDraws(rec, 201, [&] { ewd.Update(record, nullptr, nullptr, nullptr); }), 0);
    Record().Set<unsigned char>(EwdEngineRecord::kPowerBits, 0x10);
    int marks = 0;
    for (int i = 0; i < 100; ++i) {
        Draw();
        EXPECT_EQ(Count("SELF TEST IN PROGRESS"), 1) << i;
        marks += HasNoDataMark() ? 1 : 0;
    }
    EXPECT_EQ(marks, 0);
    Draw();
    EXPECT_EQ(Count("SELF TEST IN PROGRESS"), 0);
    EXPECT_TRUE(HasNoDataMark());
}

TEST_F(EwdTest, NoDataMarkOnlyWhenBothUpdateFlagsAreClear)
{
    Record().Set<unsigned char>(EwdEngineRecord::kUpdateFlag, 0);
    Draw();
    EXPECT_TRUE(HasNoDataMark());
    ewd.SetUpdateFlag(1);
    Draw();
    EXPECT_FALSE(HasNoDataMark());
    ewd.SetUpdateFlag(0);
    Record().Set<unsigned char>(EwdEngineRecord::kUpdateFlag, 1);
    Draw();
    EXPECT_FALSE(HasNoDataMark());
}

TEST_F(EwdTest, MessageColumnsAreServedOnAlternateDraws)
{
    const EcamMessageBlock left = Message("LEFT");
    const EcamMessageBlock right = Message("RIGHT");
    // The first draw after Initialise hands both blocks over (the area has
    // no copy yet); then block 2 goes to the right column and block 1 to the
    // left on alternate draws, the area keeping each column's copy.
    struct Step {
        int left, right;
    };
    const Step steps[] = {{1, 1}, {1, 1}, {1, 1}};
    for (const Step& s : steps) {
        rec.Clear();
        ewd.Update(record, &left, &right, nullptr);
        EXPECT_EQ(Count("LEFT"), s.left);
        EXPECT_EQ(Count("RIGHT"), s.right);
    }
    // Unpowered draws hand nothing over, though the toggle still flips.
    const EcamMessageBlock other = Message("OTHER");
    Record().Set<unsigned char>(EwdEngineRecord::kPowerBits, 0);
    ewd.Update(record, &other, &other, nullptr);
    ewd.Update(record, &other, &other, nullptr);
    Record().Set<unsigned char>(EwdEngineRecord::kPowerBits, 0x10);
    rec.Clear();
    ewd.Update(record, &left, &right, nullptr);
    EXPECT_EQ(Count("OTHER"), 0);
    EXPECT_EQ(Count("LEFT") + Count("RIGHT"), 2);
}

// A unit scrolled back into view (not drawn for more than two turns of the
// rotation) shows both columns as they are now on its first draw, not the
// left column it kept from before it went.
TEST_F(EwdTest, MessageColumnsAreBothTakenOnTheFirstDrawInView)
{
    const auto tick = [&](int n) { WriteAt<int>(block->raw, kGsTickCounter, n); };
    const EcamMessageBlock oldLeft = Message("OLD LEFT");
    const EcamMessageBlock oldRight = Message("OLD RIGHT");
    const EcamMessageBlock left = Message("LEFT");
    const EcamMessageBlock right = Message("RIGHT");
    struct Step {
        int tick;
        const EcamMessageBlock *left, *right;
        const char* shownLeft;
        const char* shownRight;
    } steps[] = {
        {100, &oldLeft, &oldRight, "OLD LEFT", "OLD RIGHT"}, // the first draw: both
        {110, &left, &right, "LEFT", "OLD RIGHT"},          // in the rotation: one column a draw
        {120, &left, &right, "LEFT", "RIGHT"},
        {130, &oldLeft, &oldRight, "OLD LEFT", "RIGHT"},
        {400, &left, &right, "LEFT", "RIGHT"}, // back in view after a while: both again
        {410, &oldLeft, &oldRight, "OLD LEFT", "RIGHT"},
    };
    for (const Step& s : steps) {
        tick(s.tick);
        rec.Clear();
        ewd.Update(record, s.left, s.right, nullptr);
        EXPECT_EQ(Count(s.shownLeft), 1) << "tick " << s.tick;
        EXPECT_EQ(Count(s.shownRight), 1) << "tick " << s.tick;
        EXPECT_EQ(Count("LEFT") + Count("RIGHT") + Count("OLD LEFT") + Count("OLD RIGHT"), 2) << "tick " << s.tick;
    }
}

TEST_F(EwdTest, MessageAreaIsTheLowerPartAndTakesTheFit)
{
    const DisplayEcam& area = ewd.GetMessageArea();
    EXPECT_TRUE(area.IsInitialised());
    // 259 = int(0.7 x 370), 111 = int(0.3 x 370).
    EXPECT_EQ(area.GetArea(), (DcRect{kLeft, kTop + 259, kLeft + kSize, kTop + 370}));
    EXPECT_EQ(area.GetSeparatorX(), kLeft + 240);
    EXPECT_EQ(area.GetLineWidth(), 6);
    for (int fit : {12, 7, 10, 20}) {
        ewd.SetAircraftFit(fit);
        EXPECT_EQ(area.IsSecondFit(), fit >= 10 && fit <= 13) << fit;
        EXPECT_EQ(area.GetAircraftFit(), fit);
    }
}

} // namespace

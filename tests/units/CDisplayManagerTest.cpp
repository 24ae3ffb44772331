// The display manager: which format each display unit shows, the write-back
// into byte 13 of the records, the visible list and its rotation, and which
// positions each paint draws.
#include "support/GenericSimBuilder.h"
#include "support/ManagerTestSupport.h"

#include "foundation/BlockAccess.h"
#include "shm/GenericSimLayout.h"
#include "shm/PanelBlocks.h"
#include "shm/SharedBlocks.h"
#include "platform/CairoDeviceContext.h"
#include "platform/Image.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

// Runs a display manager over a shared block filled with chosen power bits, switches and options,
// then checks the outcome of whole paints. The usual path is to write inputs into the block, call
// Draw with a view, and read back the formats, the drawn row numbers and the format bytes in the
// records. The manager keeps its visible list, rotation index and self-test counts between paints,
// so in several tests the order of paints is part of what is tested. A derived fixture watches the
// counters of the single units to tell which of them a paint called.
constexpr std::size_t kPfd[2] = {PfdRecordAt(0), PfdRecordAt(1)};
constexpr std::size_t kNd[2] = {NdRecordAt(0), NdRecordAt(1)};
constexpr std::size_t kEwd = kGsEwdRecord;
constexpr std::size_t kSd = kGsSdControlBlock;

// Switching fields of fits 7 to 9 and of fits 10 to 13: the clock's ECAM
// knob, byte 3 of each EFIS display-management output block and the ECAM
// switching words.
constexpr std::size_t kEcamNdSelector = kClockOutput + kClockOutEcamKnob;  // byte
// Held as an int, so the tests write it with Int, while the selector of the other fits is a single
// byte written with Byte.
constexpr std::size_t kEcamNdSelectorA320 = kGsEcamNdSelectorA320;  // int
constexpr std::size_t kPfdNdTransfer[2] = {kEfisDmcOutput + kEfisDmcOutPfdNdTransfer,
                                           kEfisDmcOutput + kEfisDmcOutputSize + kEfisDmcOutPfdNdTransfer};
// Both sides move by the same shift, so the layout within an output block is the same for the two
// fit families and the place alone differs.
constexpr std::size_t kPfdNdTransferA320[2] = {kPfdNdTransfer[0] + kPanelOutputShift,
                                               kPfdNdTransfer[1] + kPanelOutputShift};
// The tests treat 10 as the boundary: up to 10 the E/WD has priority when ECAM units are lost, and
// from 11 on the SD takes over.
constexpr std::size_t kSwitchingWord = kGsEcamSwitching + kEcamSwitchingWord;  // u16
constexpr std::size_t kSwitchingWordA320 = kGsEcamSwitchingA320 + kEcamSwitchingWord;  // u16

// One bit per display unit, with bit n standing for unit index n: 0x01 is the captain PFD, 0x04
// the captain ND, 0x10 the upper ECAM and 0x20 the lower ECAM. Clearing a bit with & ~ therefore
// switches off exactly one unit.
constexpr unsigned char kAllPowered = 0x3F;

// Starts each test from a running manager with every unit powered and the switching word at 10,
// which gives the plain formats 0, 1, 2, 3, 5, 4. Tests change just the inputs they are about and
// rely on this start for the rest.
class ManagerTest : public ManagerFixture {
protected:
    void SetUp() override
    {
        // A fatal failure here makes the framework skip the test body, so no test paints with a
        // manager that did not start.
        ASSERT_TRUE(StartManager());
        Power(kAllPowered);
        // 10 is the highest value that still keeps the E/WD first, so a test needs to raise it by
        // only one to reach the other branch.
        Word(kSwitchingWord, 10);
    }

    // Byte, Word and Int differ in how many bytes they store, because Set takes its width from the
    // type of the value. Using the wrong one would leave part of a field unwritten or overwrite
    // its neighbour.
    void Byte(std::size_t offset, unsigned char value) { GenericSimBuilder(*block).Set(offset, value); }
    void Word(std::size_t offset, unsigned short value) { GenericSimBuilder(*block).Set(offset, value); }
    void Int(std::size_t offset, int value) { GenericSimBuilder(*block).Set(offset, value); }
    unsigned char ReadByte(std::size_t offset) const { return ReadAt<unsigned char>(block.get(), offset); }

    // The host writes the same power bits into every record.
    void Power(unsigned char bits)
    {
        GenericSimBuilder(*block).PowerEveryUnit(bits);
    }

    // With the default view the visible list comes out empty, so the result holds just the rows
    // that the options cause to be drawn, once an earlier rotation has finished.
    std::vector<int> Paint(DisplayRect view = kNoDisplayView)
    {
        manager.Draw(view, &dc);
        return Drawn();
    }

    // Copies the row list up to its -1 terminator. The copy lets a test collect the results of
    // several paints and compare them afterwards, and the order of the entries is the order of
    // drawing.
    std::vector<int> Drawn() const
    {
        std::vector<int> rows;
        for (const int* r = manager.GetDrawnRows(); *r != -1; ++r)
            rows.push_back(*r);
        return rows;
    }

    // Gives the formats in unit order. Values 0 and 1 are the two PFDs, 2 and 3 the two NDs, 4 the
    // SD and 5 the E/WD. The upper ECAM is unit 4 but normally shows format 5, and the lower ECAM
    // is unit 5 but normally shows format 4, hence the ending 5, 4 in the usual result.
    std::vector<int> Formats() const
    {
        std::vector<int> out;
        for (int unit = 0; unit < 6; ++unit)
            out.push_back(manager.GetFormat(unit));
        return out;
    }

    // Reads the shown format out of the six records. The result is compared element by element
    // with Formats, so kDisplayUnitRecords has to list the records in unit-index order.
    std::vector<int> WrittenFormats() const
    {
        std::vector<int> out;
        for (std::size_t record : kDisplayUnitRecords)
            out.push_back(ReadByte(record + kRecordFormatShown));
        return out;
    }

    // A view of the picture that shows no display position.
    static constexpr DisplayRect kNoDisplayView = {3000, 5000, 3100, 5100};
    // Shows rows 0, 2 and 9 only.
    static constexpr DisplayRect kRows029View = {1, 1950, 950, 2100};
};

// ------------------------------------------------------------ formats

struct FormatCase {
    const char* name;
    unsigned char power = kAllPowered;
    // Left empty, the SD control block keeps the same bits as the other records. A value here
    // makes the records disagree, which reveals which of them a rule reads.
    std::optional<unsigned char> sdPower; // SD control block byte 14, when it differs
    // Indexed by side, captain first. Any non-zero value counts as switched: the cases use both 1
    // and 0xFF.
    unsigned char pfdNdTransfer[2] = {0, 0};
    unsigned char ecamNdSelector = 0;
    unsigned short switchingWord = 10;
    // The word at the place of fits 10 to 13. It stays at 0 unless a case sets it, so by default
    // it cannot trigger the rule for words above 10.
    unsigned short secondSwitchingWord = 0;
    // Unit-index order: captain PFD, first-officer PFD, captain ND,
    // first-officer ND, upper ECAM, lower ECAM.
    std::vector<int> formats;
};

// Builds a case with the normal inputs, so that the blocks below name just the fields in which
// they differ. The expected formats are given in unit order.
FormatCase Case(const char* name, std::vector<int> formats)
{
    FormatCase c;
    c.name = name;
    c.formats = std::move(formats);
    return c;
}

// Paints once per case and compares both the manager's formats and the bytes written into the
// records. The view shows no position, so the formats must be worked out for all six units whether
// or not they are drawn.
TEST_F(ManagerTest, FormatSelectionAndWriteBack)
{
    std::vector<FormatCase> cases;
    cases.push_back(Case("all powered, no transfers", {0, 1, 2, 3, 5, 4}));
    {
        FormatCase c = Case("captain PFD unpowered: the PFD moves onto the ND unit", {0, 1, 0, 3, 5, 4});
        c.power = kAllPowered & ~0x01;
        cases.push_back(c);
    }
    {
        FormatCase c = Case("first-officer PFD unpowered", {0, 1, 2, 1, 5, 4});
        c.power = kAllPowered & ~0x02;
        cases.push_back(c);
    }
    {
        FormatCase c = Case("captain PFD/ND transfer, PFD powered: exchanged", {2, 1, 0, 3, 5, 4});
        c.pfdNdTransfer[0] = 1;
        cases.push_back(c);
    }
    {
        // The two conditions cancel out on the ND unit: either one alone brings the PFD there, but
        // with both the ND unit keeps format 2. The PFD unit follows the transfer alone and also
        // gets 2.
        FormatCase c = Case("captain PFD/ND transfer, PFD unpowered: both ND", {2, 1, 2, 3, 5, 4});
        c.pfdNdTransfer[0] = 1;
        c.power = kAllPowered & ~0x01;
        cases.push_back(c);
    }
    {
        FormatCase c = Case("first-officer PFD/ND transfer", {0, 3, 2, 1, 5, 4});
        c.pfdNdTransfer[1] = 0xFF;
        cases.push_back(c);
    }
    {
        FormatCase c = Case("ECAM/ND selector 7: SD on the captain ND", {0, 1, 4, 3, 5, 4});
        c.ecamNdSelector = 7;
        cases.push_back(c);
    }
    {
        FormatCase c = Case("ECAM/ND selector 1: SD on the first-officer ND", {0, 1, 2, 4, 5, 4});
        c.ecamNdSelector = 1;
        cases.push_back(c);
    }
    {
        FormatCase c = Case("other selector values select nothing", {0, 1, 2, 3, 5, 4});
        c.ecamNdSelector = 3;
        cases.push_back(c);
    }
    {
        // Three rules meet here. The upper unit keeps the E/WD because the word is not above 10,
        // the lower unit takes it because the upper one is off, and the ND unit gets it instead of
        // the SD because both ECAM units are lost.
        FormatCase c = Case("selector 7, both ECAM units off, word 10: E/WD on the ND", {0, 1, 5, 3, 5, 5});
        c.ecamNdSelector = 7;
        c.power = 0x0F;
        cases.push_back(c);
    }
    {
        FormatCase c = Case("selector 7, both ECAM units off, word 11: SD on the ND", {0, 1, 4, 3, 4, 4});
        c.ecamNdSelector = 7;
        c.power = 0x0F;
        c.switchingWord = 11;
        cases.push_back(c);
    }
    {
        // One powered ECAM unit is enough for the selector to bring the SD, even though the lower
        // unit has to take the E/WD.
        FormatCase c = Case("selector 7, only the upper ECAM off: SD on the ND", {0, 1, 4, 3, 5, 5});
        c.ecamNdSelector = 7;
        c.power = kAllPowered & ~0x10;
        cases.push_back(c);
    }
    {
        FormatCase c = Case("unpowered PFD wins over the ECAM/ND selector", {0, 1, 0, 3, 5, 4});
        c.ecamNdSelector = 7;
        c.power = kAllPowered & ~0x01;
        cases.push_back(c);
    }
    {
        FormatCase c = Case("upper ECAM off: E/WD on the lower unit", {0, 1, 2, 3, 5, 5});
        c.power = kAllPowered & ~0x10;
        cases.push_back(c);
    }
    {
        FormatCase c = Case("upper ECAM off, word above 10: SD back on the lower unit", {0, 1, 2, 3, 5, 4});
        c.power = kAllPowered & ~0x10;
        c.switchingWord = 11;
        cases.push_back(c);
    }
    {
        FormatCase c = Case("lower ECAM off, word above 10: SD on the upper unit", {0, 1, 2, 3, 4, 4});
        c.power = kAllPowered & ~0x20;
        c.switchingWord = 11;
        cases.push_back(c);
    }
    {
        FormatCase c = Case("lower ECAM off, word 10: E/WD stays on the upper unit", {0, 1, 2, 3, 5, 4});
        c.power = kAllPowered & ~0x20;
        cases.push_back(c);
    }
    {
        FormatCase c = Case("lower ECAM off, the second-fit word above 10: SD on the upper unit", {0, 1, 2, 3, 4, 4});
        c.power = kAllPowered & ~0x20;
        c.secondSwitchingWord = 300;
        cases.push_back(c);
    }
    {
        // The other records still report the lower unit as powered. Format 4 on the upper unit can
        // therefore come only from the cleared bit in the SD control block, together with the word
        // 11.
        FormatCase c = Case("the upper rule reads the lower unit's power in the SD control block",
                            {0, 1, 2, 3, 4, 4});
        c.sdPower = kAllPowered & ~0x20;
        c.switchingWord = 11;
        cases.push_back(c);
    }
    {
        FormatCase c = Case("no power at all", {0, 1, 0, 1, 5, 5});
        c.power = 0;
        cases.push_back(c);
    }

    // All cases share one manager, so each pass writes every input again, including those at their
    // normal value. Otherwise a switch set by one case would still act in the next.
    for (const FormatCase& c : cases) {
        SCOPED_TRACE(c.name);
        Power(c.power);
        // Has to follow Power, which writes every record and would overwrite the differing value.
        if (c.sdPower)
            Byte(kSd + kRecordPowerBits, *c.sdPower);
        Byte(kPfdNdTransfer[0], c.pfdNdTransfer[0]);
        Byte(kPfdNdTransfer[1], c.pfdNdTransfer[1]);
        Byte(kEcamNdSelector, c.ecamNdSelector);
        Word(kSwitchingWord, c.switchingWord);
        Word(kSwitchingWordA320, c.secondSwitchingWord);
        // 0xEE is not one of the formats 0 to 5, so a record that the paint left alone cannot
        // match by chance.
        GenericSimBuilder(*block).SetInEveryUnitRecord(kRecordFormatShown, 0xEE);
        Paint();
        EXPECT_EQ(Formats(), c.formats);
        EXPECT_EQ(WrittenFormats(), c.formats);
    }
}

// No input changes between the two paints, so this shows that the formats are written on a
// repeated paint too, and not merely when a format changes. The 99 stands for a host overwriting
// the byte in between.
TEST_F(ManagerTest, EveryPaintWritesTheShownFormatsBack)
{
    Paint();
    GenericSimBuilder(*block).SetInEveryUnitRecord(kRecordFormatShown, 99);
    Paint();
    EXPECT_EQ(WrittenFormats(), (std::vector<int>{0, 1, 2, 3, 5, 4}));
    // Only byte 13 of each record is written.
    EXPECT_EQ(ReadByte(kPfd[0] + kRecordUpdateFlag), 0);
    EXPECT_EQ(ReadByte(kPfd[0] + kRecordPowerBits), kAllPowered);
}

// Switches one manager between the fit families and leaves the values of both in the block. Each
// expected result then shows which places were read, as the two sets ask for different formats.
TEST_F(ManagerTest, SecondFitFamilyReadsItsOwnSwitchingBlocks)
{
    manager.SetAircraftFit(12);
    EXPECT_TRUE(manager.IsSecondFit());
    // The places of fits 7 to 9 no longer count...
    Byte(kEcamNdSelector, 7);
    Byte(kPfdNdTransfer[0], 1);
    Paint();
    EXPECT_EQ(Formats(), (std::vector<int>{0, 1, 2, 3, 5, 4}));
    // ...those of fits 10 to 13 do.
    Int(kEcamNdSelectorA320, 1);
    Byte(kPfdNdTransferA320[0], 1);
    Paint();
    // The transfer exchanges formats 0 and 2 on the captain's side, and selector 1 puts the SD on
    // the first-officer ND. Had the earlier byte 7 still counted, the SD would be on the captain
    // ND instead.
    EXPECT_EQ(Formats(), (std::vector<int>{2, 1, 0, 4, 5, 4}));
    // Both ECAM units off: the ND takes the E/WD while the word at the
    // second fit's place is 10 or less.
    Power(0x0F);
    Paint();
    EXPECT_EQ(manager.GetFormat(kUnitFirstOfficerNd), kFormatEwd);
    Word(kSwitchingWordA320, 11);
    Paint();
    EXPECT_EQ(manager.GetFormat(kUnitFirstOfficerNd), kFormatSd);

    manager.SetAircraftFit(9);
    EXPECT_FALSE(manager.IsSecondFit());
    Power(kAllPowered);
    Paint();
    // The byte selector 7 and transfer 1 from the start of the test act again. The transfer puts
    // the ND on the captain PFD unit, but the ND unit shows 4 and not 0: with the PFD powered, the
    // selector wins over the exchange.
    EXPECT_EQ(Formats(), (std::vector<int>{2, 1, 4, 3, 5, 4}));
}

// ------------------------------------------------------------ layout

TEST_F(ManagerTest, PositionsAndScale)
{
    EXPECT_DOUBLE_EQ(manager.GetScale(), 0.4625);
    const DisplayPosition& sd = manager.GetPosition(4);
    EXPECT_EQ((std::vector<int>{sd.left, sd.top, sd.right, sd.bottom}), (std::vector<int>{1107, 2197, 1477, 2567}));
    const DisplayPosition& airspeed = manager.GetPosition(10);
    EXPECT_EQ((std::vector<int>{airspeed.left, airspeed.top, airspeed.right, airspeed.bottom}),
              (std::vector<int>{836, 1820, 915, 1899}));
    EXPECT_EQ(manager.GetUnitOrigin(1), (DisplayPoint{2160, 1807}));
    EXPECT_EQ(manager.GetUnitOrigin(11), (DisplayPoint{965, 1822}));
    // Row numbers run from 0 to 11. One past the end and one below the start both give the origin
    // 0, 0 instead of reading outside the table.
    EXPECT_EQ(manager.GetUnitOrigin(12), (DisplayPoint{0, 0}));
    EXPECT_EQ(manager.GetUnitOrigin(-1), (DisplayPoint{0, 0}));
}

// Sizes are in tenths of a point, so 426 means 42.6 points, and are held between 0 and 1000:
// 2000000000 becomes 1000 and -50 becomes 0.
TEST_F(ManagerTest, FontsComeFromTheSettingsIntsBounded)
{
    Int(kGsLargeFont, 426);
    Int(kGsSmallFont, 2000000000);
    Int(kGsEcamFont, -50);
    // The fixture's manager was started before these ints were written, so a second manager is
    // initialised on the same block and context to pick them up.
    CDisplayManager other;
    ASSERT_TRUE(other.Initialise(nullptr, block.get(), &ctx));
    ctx.SelectFont(kFontLarge);
    EXPECT_EQ(dc.GetFont().height, PointTenthsToHeight(426));
    ctx.SelectFont(kFontSmall);
    EXPECT_EQ(dc.GetFont().height, PointTenthsToHeight(1000));
    ctx.SelectFont(kFontEcam);
    EXPECT_EQ(dc.GetFont().height, PointTenthsToHeight(0));
}

// ------------------------------------------------------------ visible list and rotation

TEST_F(ManagerTest, VisibleListTakesRowsOverlappingTheViewEdgesIncluded)
{
    struct ViewCase {
        DisplayRect view;
        std::vector<int> rows;
    };
    const ViewCase cases[] = {
        {kNoDisplayView, {}},
        {kRows029View, {0, 2, 9}},
        // Touching the captain PFD's top-left corner only.
        {{1, 1000, 17, 1807}, {0}},
        {{1, 1000, 16, 1807}, {}},
        // Touching its bottom-right corner.
        {{387, 2177, 400, 2190}, {0}},
        {{388, 2177, 400, 2190}, {}},
        // The whole picture (left and top kept off 0, where the two empty
        // rows would overlap).
        {{1, 1, 2730, 2610}, {0, 1, 2, 3, 4, 5, 8, 9, 10, 11}},
        // The two empty rows overlap a view at the picture's origin.
        {{0, 0, 10, 10}, {6, 7}},
    };
    for (const ViewCase& c : cases) {
        manager.RebuildVisibleList(c.view);
        std::vector<int> rows;
        for (int i = 0; i < manager.GetVisibleCount(); ++i)
            rows.push_back(manager.GetVisibleRow(i));
        EXPECT_EQ(rows, c.rows) << c.view.left << "," << c.view.top << "," << c.view.right << "," << c.view.bottom;
        // Slots past the count must read -1, so rows of an earlier, longer list do not show
        // through after a rebuild.
        for (int i = manager.GetVisibleCount(); i < CDisplayManager::kPositionCount; ++i)
            EXPECT_EQ(manager.GetVisibleRow(i), -1);
    }
}

// The list is 0, 2, 9 and one entry takes its turn per paint. With the captain in command, the
// turns of 0 and 2 add nothing because his side was already drawn, so row 9 shows up on every
// third paint.
TEST_F(ManagerTest, RotationVisitsTheVisibleRowsInTurn)
{
    // Captain in command: rows 0 and 2 are drawn on every paint anyway.
    std::vector<std::vector<int>> paints;
    for (int i = 0; i < 6; ++i)
        paints.push_back(Paint(kRows029View));
    const std::vector<int> plain = {0, 2};
    const std::vector<int> withStandby = {0, 2, 9};
    EXPECT_EQ(paints, (std::vector<std::vector<int>>{plain, plain, withStandby, plain, plain, withStandby}));

    // The first officer in command: the captain's rows come in turn.
    Int(kGsPilotInCommand, 1);
    std::vector<std::vector<int>> foPaints;
    for (int i = 0; i < 3; ++i)
        foPaints.push_back(Paint(kRows029View));
    EXPECT_EQ(foPaints, (std::vector<std::vector<int>>{{1, 3, 0}, {1, 3, 2}, {1, 3, 9}}));
}

// The list is rebuilt when the rotation index is back at 0, not when the view changes. Rows 2 and
// 9 of the old list still get their turns after the scroll, and row 4 comes on the fourth paint. A
// list of one row then restarts on every paint.
TEST_F(ManagerTest, ViewChangeTakesEffectWhenTheRotationStartsOver)
{
    const DisplayRect sdOnly = {1107, 2300, 1200, 2400};
    Int(kGsPilotInCommand, 1);
    EXPECT_EQ(Paint(kRows029View), (std::vector<int>{1, 3, 0}));
    EXPECT_EQ(Paint(sdOnly), (std::vector<int>{1, 3, 2}));
    EXPECT_EQ(Paint(sdOnly), (std::vector<int>{1, 3, 9}));
    EXPECT_EQ(Paint(sdOnly), (std::vector<int>{1, 3, 4}));
    EXPECT_EQ(Paint(sdOnly), (std::vector<int>{1, 3, 4}));
}

// With no visible row the index must stay at 0. That keeps each paint rebuilding the list, so the
// positions return on the first paint after scrolling back.
TEST_F(ManagerTest, EmptyVisibleListStaysInTheTableAndDisplaysComeBack)
{
    for (int i = 0; i < 40; ++i) {
        EXPECT_EQ(Paint(kNoDisplayView), (std::vector<int>{0, 2}));
        EXPECT_EQ(manager.GetRotationIndex(), 0);
    }
    // Scrolled back: the very next paint sees the positions again.
    const DisplayRect upperEcam = {1150, 1850, 1200, 1900};
    EXPECT_EQ(Paint(upperEcam), (std::vector<int>{0, 2, 5}));
    EXPECT_EQ(manager.GetRotationIndex(), 0);
}

TEST_F(ManagerTest, RotationIndexNeverLeavesTheList)
{
    // The lists for these views hold 10, 3, 0, 2 and 1 rows. The view changes every 7 paints,
    // which is no multiple of 10 or 3, so changes also fall in the middle of a round.
    const DisplayRect views[] = {{1, 1, 2730, 2610}, kRows029View, kNoDisplayView, {0, 0, 10, 10}, {1, 1000, 17, 1807}};
    for (int paint = 0; paint < 200; ++paint) {
        manager.Draw(views[(paint / 7) % 5], &dc);
        EXPECT_GE(manager.GetRotationIndex(), 0);
        // An empty list has an index of 0 as well, so the upper bound is at least 1.
        EXPECT_LT(manager.GetRotationIndex(), std::max(1, manager.GetVisibleCount()));
    }
}

// ------------------------------------------------------------ per-paint drawing

TEST_F(ManagerTest, SidesAndStandbyByTheOptions)
{
    struct OptionCase {
        const char* name;
        int pilotInCommand;
        unsigned char fullUpdate;
        unsigned char standbySmooth;
        std::vector<int> drawn;
    };
    const OptionCase cases[] = {
        {"captain in command", 0, 0, 0, {0, 2}},
        {"first officer in command", 1, 0, 0, {1, 3}},
        {"any non-zero int is the first officer", -7, 0, 0, {1, 3}},
        {"full update: standby, then both sides", 0, 1, 0, {9, 10, 11, 0, 2, 1, 3}},
        {"standby smooth", 1, 0, 1, {1, 3, 9, 10, 11}},
        {"standby smooth with full update: standby once", 0, 1, 1, {9, 10, 11, 0, 2, 1, 3}},
    };
    for (const OptionCase& c : cases) {
        SCOPED_TRACE(c.name);
        Int(kGsPilotInCommand, c.pilotInCommand);
        Byte(kGsFullUpdateOption, c.fullUpdate);
        Byte(kGsStandbySmoothOption, c.standbySmooth);
        EXPECT_EQ(Paint(kNoDisplayView), c.drawn);
    }
}

TEST_F(ManagerTest, TheRowOfThePaintIsDrawnOnceUnlessItsSideWasDrawn)
{
    struct RowCase {
        DisplayRect view;
        std::vector<int> drawn;
    };
    // Captain in command; each view shows one position.
    const RowCase cases[] = {
        {{100, 1900, 110, 1910}, {0, 2}},             // captain PFD: already drawn
        {{2200, 1900, 2210, 1910}, {0, 2, 1}},        // first-officer PFD
        {{500, 1900, 510, 1910}, {0, 2}},             // captain ND: already drawn
        {{1800, 1900, 1810, 1910}, {0, 2, 3}},        // first-officer ND
        {{1200, 2300, 1210, 2310}, {0, 2, 4}},        // lower ECAM
        {{1200, 1820, 1210, 1830}, {0, 2, 5}},        // upper ECAM
        {{900, 2400, 910, 2410}, {0, 2, 8}},          // data screen
        {{1000, 2050, 1010, 2060}, {0, 2, 9}},        // standby attitude
        {{850, 1830, 860, 1840}, {0, 2, 10}},         // standby airspeed
        {{1000, 1830, 1010, 1840}, {0, 2, 11}},       // standby altimeter
    };
    // Each view gives a list of one row, so the index returns to 0 after every paint and the next
    // case's view is taken up at once.
    for (const RowCase& c : cases) {
        EXPECT_EQ(Paint(c.view), c.drawn) << c.view.left << "," << c.view.top;
        EXPECT_EQ(manager.GetRotationIndex(), 0);
    }
}

// Every unit that draws while unpowered counts the draw in its self-test
// counter: which units a paint called shows in which counters moved.
class DispatchTest : public ManagerTest {
protected:
    // PFDs and NDs are counted on units 0 to 3, and E/WDs and SDs on units 2 to 5. The ND units 2
    // and 3 appear in both loops because any of the four kinds of display can stand there.
    std::map<std::string, int> Counters() const
    {
        std::map<std::string, int> out;
        for (int unit = 0; unit < 4; ++unit) {
            out["PFD@" + std::to_string(unit)] = manager.GetPfd(unit).GetSelfTestCounter();
            out["ND@" + std::to_string(unit)] = manager.GetNavDisplay(unit).GetSelfTestCounter();
        }
        for (int unit = 2; unit < 6; ++unit) {
            out["EWD@" + std::to_string(unit)] = manager.GetEwd(unit).GetSelfTestCounter();
            out["SD@" + std::to_string(unit)] = manager.GetSd(unit).GetSelfTestCounter();
        }
        return out;
    }

    // Names the units whose counter rose during one paint. Powered units do not count up and so
    // are missing from the result. The names come in the map's sorted order, not in drawing order,
    // so expected lists must be alphabetical, such as EWD@5 before ND@2.
    std::vector<std::string> UnitsDrawnBy(DisplayRect view)
    {
        const std::map<std::string, int> before = Counters();
        Paint(view);
        std::vector<std::string> drawn;
        for (const auto& [name, count] : Counters())
            if (count > before.at(name))
                drawn.push_back(name);
        return drawn;
    }
};

// Keeps most units unpowered so that their draws are counted. The captain's side is drawn on every
// paint while he is in command, which is why ND@2 also appears in the rows about the ECAM and
// first-officer positions.
TEST_F(DispatchTest, EachPositionDrawsTheUnitOfItsFormat)
{
    struct DispatchCase {
        const char* name;
        unsigned char pfdPower;
        int pilotInCommand = 0;
        unsigned char transfer = 0; // captain PFD/ND transfer
        unsigned char selector = 0;
        unsigned short word = 10;
        DisplayRect view = kNoDisplayView;
        std::vector<std::string> units;
        // With 0x30 both ECAM units count as powered and selector 7 brings the SD to the captain
        // ND. With 0 and word 10 the same switches bring the E/WD, as the next case shows.
        unsigned char ewdPower = 0x00; // the E/WD record's bits of the two ECAM units
    };
    const DisplayRect lowerEcam = {1200, 2300, 1210, 2310};
    const DisplayRect upperEcam = {1200, 1820, 1210, 1830};
    const DisplayRect foPfd = {2200, 1900, 2210, 1910};
    const DisplayRect foNd = {1800, 1900, 1810, 1910};
    const DispatchCase cases[] = {
        {"PFD unpowered: the PFD on both captain units", 0x00, 0, 0, 0, 10, kNoDisplayView, {"PFD@0", "PFD@2"}},
        {"captain ND", 0x01, 0, 0, 0, 10, kNoDisplayView, {"ND@2"}},
        {"PFD/ND transfer", 0x01, 0, 1, 0, 10, kNoDisplayView, {"ND@0", "PFD@2"}},
        {"SD on the captain ND unit", 0x01, 0, 0, 7, 10, kNoDisplayView, {"SD@2"}, 0x30},
        {"E/WD on the captain ND unit", 0x01, 0, 0, 7, 10, kNoDisplayView, {"EWD@2"}},
        {"first officer in command", 0x02, 1, 0, 0, 10, kNoDisplayView, {"ND@3"}},
        {"lower ECAM with the E/WD", 0x01, 0, 0, 0, 10, lowerEcam, {"EWD@5", "ND@2"}},
        {"lower ECAM with the SD", 0x01, 0, 0, 0, 11, lowerEcam, {"ND@2", "SD@5"}},
        {"upper ECAM with the E/WD", 0x01, 0, 0, 0, 10, upperEcam, {"EWD@4", "ND@2"}},
        {"upper ECAM with the SD", 0x01, 0, 0, 0, 11, upperEcam, {"ND@2", "SD@4"}},
        {"first-officer PFD in turn", 0x01, 0, 0, 0, 10, foPfd, {"ND@2", "PFD@1"}},
        {"first-officer ND in turn, showing its PFD", 0x01, 0, 0, 0, 10, foNd, {"ND@2", "PFD@3"}},
    };
    for (const DispatchCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears every record first. The PFD and E/WD records get their own bits afterwards, and
        // the reverse order would wipe them.
        Power(0);
        Byte(kPfd[0] + kRecordPowerBits, c.pfdPower);
        Byte(kPfd[1] + kRecordPowerBits, c.pfdPower);
        Byte(kEwd + kRecordPowerBits, c.ewdPower);
        Int(kGsPilotInCommand, c.pilotInCommand);
        Byte(kPfdNdTransfer[0], c.transfer);
        Byte(kEcamNdSelector, c.selector);
        Word(kSwitchingWord, c.word);
        EXPECT_EQ(UnitsDrawnBy(c.view), c.units);
    }
}

// Units 2 and 3 take the flag of their side's ND record, 7 or 9, for the PFD, SD and E/WD objects
// alike. Everything is powered and each ND unit shows its ND, so the flag is handed over even to
// displays that are not shown.
TEST_F(DispatchTest, UpdateFlagsHandedToTheUnitsStandingIn)
{
    Byte(kNd[0] + kRecordUpdateFlag, 7);
    Byte(kNd[1] + kRecordUpdateFlag, 9);
    Byte(kEwd + kRecordUpdateFlag, 4);
    Byte(kGsFullUpdateOption, 1);
    Paint({1200, 1820, 1210, 1830});
    for (int side = 0; side < 2; ++side) {
        const int expected = side == 0 ? 7 : 9;
        EXPECT_EQ(manager.GetPfd(2 + side).GetUpdateFlag(), expected);
        EXPECT_EQ(manager.GetSd(2 + side).GetUpdateFlag(), expected);
        EXPECT_EQ(manager.GetEwd(2 + side).GetUpdateFlag(), expected);
    }
    // The SD on the upper ECAM stands where the E/WD belongs and takes the flag from the E/WD
    // record.
    EXPECT_EQ(manager.GetSd(kUnitUpperEcam).GetUpdateFlag(), 4);
    EXPECT_EQ(manager.GetPfd(0).GetUpdateFlag(), 0);
}

// The self-test shows while the count is above 100. A count that falls by one per powered paint
// from 201 reads 200 down to 101, which makes 100 paints, and the remaining 50 of the 150 show
// none.
TEST_F(DispatchTest, SelfTestShowsForHundredPaintsAfterALongOutage)
{
    Byte(kPfd[0] + kRecordPowerBits, kAllPowered & ~0x01);
    for (int i = 0; i < 201; ++i)
        Paint();
    EXPECT_EQ(manager.GetPfd(0).GetSelfTestCounter(), 201);
    Byte(kPfd[0] + kRecordPowerBits, kAllPowered);
    int shown = 0;
    for (int i = 0; i < 150; ++i) {
        Paint();
        if (manager.GetPfd(0).GetSelfTestCounter() > 100)
            ++shown;
    }
    EXPECT_EQ(shown, 100);
}

// The self-test is the screen's: from a start with no power, the captain ND
// unit tests once, whichever display stands on it; a PFD that later moves
// onto that tested unit shows at once, and a unit that comes back after an
// outage tests again whatever it shows now.
TEST_F(DispatchTest, SelfTestFollowsTheUnitNotTheDisplayOnIt)
{
    auto testing = [&](int unit, const char* shown) {
        // The cast gives both branches the same base reference type, so the counter is read from
        // the real object whichever display is asked for.
        const CBaseDisplayHead& head = std::string(shown) == "PFD" ? static_cast<const CBaseDisplayHead&>(manager.GetPfd(unit))
                                                                   : manager.GetNavDisplay(unit);
        return head.GetSelfTestCounter() > 100;
    };
    // The steps build on each other and cannot be reordered, since each one starts from the count
    // the last one left. The outages of 250 paints still lead to 100 test paints, the same as 201
    // paints do above, so a longer outage does not lengthen the test.
    const struct {
        const char* name;
        unsigned char power;
        int paints;
        const char* onNdUnit;  // what the captain ND unit shows
        int testingPaints;     // of those paints, how many show the self-test there
    } steps[] = {
        {"the host starts with no power: the PFD on the ND unit", 0x00, 250, "PFD", 0},
        {"power on: the ND unit tests once", kAllPowered, 150, "ND", 100},
        {"the PFD unit fails: the PFD onto the tested ND unit", kAllPowered & ~0x01, 150, "PFD", 0},
        {"the PFD unit back", kAllPowered, 150, "ND", 0},
        {"the ND unit fails", kAllPowered & ~0x04, 250, "ND", 0},
        {"the ND unit back and the PFD unit failed with it: the PFD tests there", kAllPowered & ~0x01, 150, "PFD",
         100},
    };
    for (const auto& step : steps) {
        Power(step.power);
        int shown = 0;
        for (int i = 0; i < step.paints; ++i) {
            Paint();
            EXPECT_EQ(manager.GetFormat(kUnitCaptainNd), std::string(step.onNdUnit) == "PFD" ? 0 : 2) << step.name;
            // The text shows while the unit is powered and its count above 100.
            shown += (step.power & 0x04) != 0 && testing(2, step.onNdUnit);
        }
        EXPECT_EQ(shown, step.testingPaints) << step.name;
    }
}

// Odd unit numbers belong to the first officer and even ones to the captain, so units 2 and 3 give
// sides 0 and 1. Displays that can share a unit must also share its area.
TEST_F(ManagerTest, UnitsStandOnTheirPositions)
{
    // Unit index and area of every unit, and the aircraft fit handed down.
    for (int unit = 0; unit < 4; ++unit) {
        EXPECT_EQ(manager.GetPfd(unit).GetUnitIndex(), unit);
        EXPECT_EQ(manager.GetNavDisplay(unit).GetUnitIndex(), unit);
        // The ND draws on its canvas and copies it to the position of the
        // row numbered like its unit.
        EXPECT_EQ(manager.GetNavDisplay(unit).GetOrigin(), manager.GetUnitOrigin(unit));
    }
    EXPECT_EQ(manager.GetPfd(2).GetArea(), (DisplayRect{420, 1807, 790, 2177}));
    EXPECT_EQ(manager.GetPfd(2).GetSide(), 0);
    EXPECT_EQ(manager.GetPfd(3).GetSide(), 1);
    EXPECT_EQ(manager.GetNavDisplay(0).GetSide(), 0);
    EXPECT_EQ(manager.GetNavDisplay(3).GetSide(), 1);
    for (int unit = 2; unit < 6; ++unit) {
        EXPECT_EQ(manager.GetEwd(unit).GetUnitIndex(), unit);
        EXPECT_EQ(manager.GetSd(unit).GetUnitIndex(), unit);
    }
    EXPECT_EQ(manager.GetEwd(kUnitLowerEcam).GetArea(), manager.GetSd(kUnitLowerEcam).GetArea());
    EXPECT_EQ(manager.GetSd(kUnitLowerEcam).GetArea().top, 2197);
    EXPECT_EQ(manager.GetEwd(kUnitUpperEcam).GetArea().top, 1807);

    manager.SetAircraftFit(12);
    EXPECT_TRUE(manager.GetPfd(1).IsA320VerticalSpeed());
    EXPECT_TRUE(manager.GetPfd(3).IsA320VerticalSpeed());
    // The ND units are handed 10 for fit 12, while the E/WD and SD units receive the 12 itself.
    EXPECT_EQ(manager.GetNavDisplay(1).GetAircraftFit(), 10);
    EXPECT_EQ(manager.GetEwd(2).GetAircraftFit(), 12);
    EXPECT_EQ(manager.GetSd(4).GetAircraftFit(), 12);
    manager.SetAircraftFit(9);
    EXPECT_FALSE(manager.GetEwd(5).IsA320Family());
    EXPECT_EQ(manager.GetSd(3).GetAircraftFit(), 9);
}

// All four units need the 750 by 750 canvas, including the two PFD units, because the PFD/ND
// transfer can put an ND on any of them.
TEST_F(ManagerTest, NdUnitsTakeTheirCanvasResources)
{
    manager.SelectNdBitmaps(131, 131);
    for (int unit = 0; unit < 4; ++unit) {
        EXPECT_EQ(manager.GetNavDisplay(unit).GetBitmap().Width(), 750);
        EXPECT_EQ(manager.GetNavDisplay(unit).GetBitmap().Height(), 750);
    }
}

// The view shows the lower ECAM alone, so that position is painted both times. The E/WD it takes
// while the upper unit is off must not stick once power returns.
TEST_F(ManagerTest, LowerEcamShowingAnythingButTheEwdIsStoredBackAsSd)
{
    const DisplayRect lowerEcam = {1200, 2300, 1210, 2310};
    Power(kAllPowered & ~0x10);
    Paint(lowerEcam);
    EXPECT_EQ(manager.GetFormat(kUnitLowerEcam), kFormatEwd);
    Power(kAllPowered);
    Paint(lowerEcam);
    EXPECT_EQ(manager.GetFormat(kUnitLowerEcam), kFormatSd);
}

// Needs no fixture, as the manager is never given a block. Draw must return before it uses the
// null device context, leaving the row list empty with -1 in first place and the fit at its
// default of 8.
TEST(DisplayManagerUninitialised, DrawsNothingAndWritesNothing)
{
    CDisplayManager manager;
    manager.Draw({1, 1, 2730, 2610}, nullptr);
    EXPECT_EQ(manager.GetDrawnRows()[0], -1);
    EXPECT_EQ(manager.GetAircraftFit(), 8);
    EXPECT_EQ(manager.GetHoldByte(), 0);
}

} // namespace

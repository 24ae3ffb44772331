// The test host's E/WD message commands against blocks this test holds:
// fields by name, texts cut to their field, bad arguments refused; and the
// memo script's blocks drawn by a message area.
#include "display/CBaseDisplay.h"
#include "ecam/items/DisplayEcam.h"
#include "foundation/BlockAccess.h"
#include "ostrel/CTrnShm.h"
#include "ostrel/QN_P_0001_02_Shm.h"
#include "platform/NamedBlock.h"
#include "platform/RecordingDeviceContext.h"
#include "shm/EcamMessageBlock.h"
#include "shm/EwdEngineRecord.h"
#include "shm/GenericSimLayout.h"

#include "HostBlockFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <unistd.h>

namespace {

using Block = EcamMessageBlock;

// Runs the host program on command strings or a script, then checks the raw bytes it left in the
// block at gs. Column and Line turn message indexes into addresses in that block, so a check reads
// what was written without going through the display code. The first test is one sequence on one
// block: write, clear one column, then try bad commands. The second lets a script fill both
// columns and hands the same addresses to a DisplayEcam that draws on a recording device context.
class MessageHostTest : public HostBlockFixture {
protected:
    MessageHostTest() : HostBlockFixture("message_host_test") {}
    const unsigned char* Column(int column) const
    {
        // The columns lie one after the other, and the index is not checked: 2 would give the
        // first byte past column 1.
        return gs + kGsEcamMessageBlock + kGsEcamMessageBlockSize * static_cast<std::size_t>(column);
    }
    const unsigned char* Line(int column, int line) const
    {
        return Column(column) + Block::Line(static_cast<std::size_t>(line));
    }
};

TEST_F(MessageHostTest, FieldsByNameAndTextsCutToTheirField)
{
    ASSERT_EQ(Host("ewd-header update 1 power 0x30; message 0 overflow-arrow 1 adv 2 second-sim-flag 1; "
                   "message-line 1 7 text \"ABCDEFGHIJKLMNOPQRSTUVWXYZ\" colour magenta flags underline+centre; "
                   "message-line 0 0 text \"FIRE\" colour 1 flags 0x04"),
              0)
        << out;
    EXPECT_EQ(gs[kGsEwdRecord + EwdEngineRecord::kUpdateFlag], 1);
    EXPECT_EQ(gs[kGsEwdRecord + EwdEngineRecord::kPowerBits], 0x30);
    EXPECT_EQ(Column(0)[Block::kOverflowArrow], 1);
    // The command does not name sts, so a value here would mean a neighbouring field's write had
    // landed on it.
    EXPECT_EQ(Column(0)[Block::kSts], 0);
    EXPECT_EQ(Column(0)[Block::kAdv], 2);
    EXPECT_EQ(gs[kGsSecondSimFlag], 1);
    // Twenty-four letters fill the field without a terminator; the block ends after it.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(Line(1, 7)), Block::kLineTextSize), "ABCDEFGHIJKLMNOPQRSTUVWX");
    // Names joined by + end up in one byte, here 0x82; a plain number such as 0x04 is stored as
    // given.
    EXPECT_EQ(Line(1, 7)[Block::kLineFlags], 0x82);
    EXPECT_EQ(ReadAt<int>(Line(1, 7), Block::kLineColour), 6);
    EXPECT_EQ(gs[kGsEcamMessageBlock + 2 * kGsEcamMessageBlockSize], 0);
    EXPECT_STREQ(reinterpret_cast<const char*>(Line(0, 0)), "FIRE");
    EXPECT_EQ(Line(0, 0)[Block::kLineFlags], 0x04);
    EXPECT_EQ(ReadAt<int>(Line(0, 0), Block::kLineColour), 1);

    ASSERT_EQ(Host("message-clear 1"), 0) << out;
    EXPECT_TRUE(std::all_of(Column(1), Column(1) + Block::kSize, [](unsigned char b) { return b == 0; }));
    // Column 0 still holds the text from the first command, so the clear touched column 1 alone.
    EXPECT_STREQ(reinterpret_cast<const char*>(Line(0, 0)), "FIRE");

    for (const char* bad : {"message 2 sts 1", "message -1 sts 1", "message 0 bogus 1", "message 0 sts",
                            "message-line 0 8 text A", "message-line 0 0 colour purple", "message-line 0 0 size 3",
                            "message-line 0 0 flags underline+bold", "ewd-header power", "ewd-header format 3",
                            "message-clear 5"}) {
        EXPECT_EQ(Host(bad), 2) << bad;
    }
}

TEST_F(MessageHostTest, MemoScriptShowsEveryColourWithArrowAndAdv)
{
    const std::string script = std::string(OSTREL_TEST_DATA) + "/../../host/scripts/ewd_memo.host";
    ASSERT_EQ(RunToEnd({OSTREL_HOST, script}, {}, 20.0, out), 0) << out;
    // An exit status of 0 alone would not show that the script got as far as its messages.
    ASSERT_NE(out.find("messages written"), std::string::npos) << out;
    EXPECT_EQ(gs[kGsEwdRecord + EwdEngineRecord::kUpdateFlag], 1);
    EXPECT_EQ(gs[kGsEwdRecord + EwdEngineRecord::kPowerBits] & 0x10, 0x10);

    // Declared before ctx and area, so it is destroyed after the objects that draw through it.
    RecordingDeviceContext rec;
    CBaseDisplay ctx;
    ctx.SetDC(&rec, nullptr);
    ctx.CreateFonts(kFontLarge, kFontSmall, kFontEcam, kFontTitle, kFontFmcLarge, kFontFmcSmall, kFontLargeDigits);
    UnitAreaRecord r;
    r.scale = 0.4625;
    // 800 units at a scale of 0.4625 give 370.
    r.right = r.bottom = 370;
    r.context = &ctx;
    r.genericSim = reinterpret_cast<GenericSimBlock*>(gs);
    DisplayEcam area;
    area.Initialise(r);
    area.SetMessageBlock(0, reinterpret_cast<const Block*>(Column(0)), nullptr);
    // Drops whatever the first call drew, so the counts of 1 below cover the second call's drawing
    // and nothing is counted twice.
    rec.Clear();
    area.SetMessageBlock(1, reinterpret_cast<const Block*>(Column(1)), nullptr);

    EXPECT_EQ(area.GetVisibleCount(0), 7);
    EXPECT_EQ(area.GetVisibleCount(1), 7);
    // A set folds repeats, so a count of 1 means the colour was used for at least one text.
    std::set<COLORREF> colours;
    for (const DcRecord* t : rec.Of(DcOp::TextOut)) {
        colours.insert(t->textColour);
    }
    for (COLORREF c : {kRed, kAmber, kCyan, kGreen, kWhite, kMagenta}) {
        EXPECT_EQ(colours.count(c), 1u) << std::hex << c;
    }
    EXPECT_EQ(rec.Of(DcOp::Polygon).size(), 1u) << "the overflow arrow";
    const auto texts = rec.Texts();
    // The comparison is with whole strings: a longer text containing ADV would not count.
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "ADV"), 1);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "STS"), 0) << "the arrow takes its place";
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "ENG 1 FIRE"), 1);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "GND SPLRS"), 1);
}

} // namespace

#include "FmgcHarness.h"

#include "foundation/BlockAccess.h"
#include "shm/FmsInputBlock.h"
#include "shm/McduKeyRecord.h"
#include "shm/McduScreenBlock.h"
#include "support/FmgcInputNames.h"
#include "support/McduScreenDump.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// Writes text with one attribute into a line of side 0's block.
void Put(unsigned char* gs, std::size_t lineOffset, int column, const char* text, unsigned char attribute)
{
    unsigned char* line = gs + McduScreenOffset(0) + lineOffset;
    for (std::size_t i = 0; text[i] != '\0'; ++i) {
        line[2 * (column + static_cast<int>(i))] = static_cast<unsigned char>(text[i]);
        line[2 * (column + static_cast<int>(i)) + 1] = attribute;
    }
}

const std::string kBlank(25, ' ');

}  // namespace

// The dump of a screen block written by hand: line tags, characters, colour
// letters (upper case for the large font), non-printing characters and the
// column-24 terminator.
TEST(FmgcHarnessDump, ShowsEveryLineWithOneColourLetterPerCharacter)
{
    FmgcHarness h;
    unsigned char* gs = h.Raw();
    Put(gs, kMcduTitleLine, 7, "A/C STATUS", 16 | kMcduAttrTitle);
    Put(gs, McduLabelLineOffset(0), 0, "ENG", 4);
    Put(gs, McduDataLineOffset(0), 1, "<INDEX", 20 | kMcduAttrLargeFont);
    Put(gs, McduDataLineOffset(5), 20, "X\x7FY", 28 | kMcduAttrLargeFont);
    Put(gs, McduDataLineOffset(5), 23, "@", 24 | kMcduAttrLargeFont);
    std::strcpy(TextAt(gs, McduScreenOffset(0) + kMcduScratchpadText), "FORMAT ERROR");

    const std::vector<std::string> lines = Lines(h.Dump(0));
    ASSERT_EQ(lines.size(), 27u);
    EXPECT_EQ(lines[0], "T         A/C STATUS        ");
    EXPECT_EQ(lines[1], "   .......wwwwwwwwww........");
    EXPECT_EQ(lines[2], "L0 ENG                      ");
    EXPECT_EQ(lines[3], "   ggg......................");
    EXPECT_EQ(lines[4], "D0  <INDEX                  ");
    EXPECT_EQ(lines[5], "   .CCCCCC..................");
    EXPECT_EQ(lines[22], "L5 " + kBlank);
    EXPECT_EQ(lines[24], "D5                     X.Y@ ");
    EXPECT_EQ(lines[25], "   ....................PPPM.");
    EXPECT_EQ(lines[26], "S  FORMAT ERROR");

    // Side 1 is untouched; sides and rows outside the block give nothing.
    EXPECT_EQ(h.Title(1), kBlank);
    EXPECT_EQ(h.DataLine(0, 0), " <INDEX                  ");
    EXPECT_EQ(h.Dump(2), "");
    EXPECT_EQ(h.DataLine(0, 6), "");
    EXPECT_EQ(h.LabelLine(-1, 0), "");
}

// The terminal form the test host prints: one escape where the colour
// changes, bold for the large font, the scratchpad last.
TEST(FmgcHarnessDump, TerminalLinesColourEachRun)
{
    FmgcHarness h;
    unsigned char* gs = h.Raw();
    Put(gs, McduDataLineOffset(0), 0, "<AB", 20 | kMcduAttrLargeFont);
    Put(gs, McduDataLineOffset(0), 3, "C", 4);
    std::strcpy(TextAt(gs, McduScreenOffset(0) + kMcduScratchpadText), "CLR");

    const std::vector<std::string> lines = mcdu_dump::AnsiMcduScreen(gs, 0);
    ASSERT_EQ(lines.size(), 14u);
    EXPECT_EQ(lines[2], "\x1b[1;36m<AB\x1b[0;32mC\x1b[0;39m" + std::string(21, ' ') + "\x1b[0m");
    EXPECT_EQ(lines[13], "\x1b[1;37mCLR" + std::string(22, ' ') + "\x1b[0m");
}

// Every name lands in its field of the FMS input block or the side's key
// record, with the field's width; integers saturate.
TEST(FmgcHarnessInputs, NamesWriteTheirLayoutFields)
{
    FmgcHarness h;
    const unsigned char* gs = h.Raw();
    const std::size_t in = kGsFmsInputBlock;

    EXPECT_TRUE(h.SetInput("mcdu-power-1", 1));
    EXPECT_EQ(gs[in + 2], 1);
    EXPECT_EQ(gs[in + 1], 0);
    EXPECT_TRUE(h.SetInput("mcdu-display-0", 1));
    EXPECT_EQ(gs[in + 4], 1);
    EXPECT_TRUE(h.SetInput("phase-of-flight", 4));
    EXPECT_EQ(ReadAt<std::int32_t>(gs, in + 64), 4);
    EXPECT_TRUE(h.SetInput("present-latitude", 43.635));
    EXPECT_EQ(ReadAt<double>(gs, in + 32), 43.635);
    EXPECT_TRUE(h.SetInput("altitude", 3048.5));
    EXPECT_EQ(ReadAt<float>(gs, in + 80), 3048.5f);
    EXPECT_TRUE(h.SetInput("fcu-altitude", 350));
    EXPECT_EQ(ReadAt<std::uint16_t>(gs, in + 240), 350);
    EXPECT_TRUE(h.SetInput("irs-2-nav-valid", 1));
    EXPECT_EQ(gs[in + 136 + 2 * 40 + 16], 1);
    EXPECT_TRUE(h.SetInput("lateral-mode", 5));
    EXPECT_EQ(ReadAt<std::int32_t>(gs, in + 264), 5);
    EXPECT_TRUE(h.SetInput("input-byte-272", 7));
    EXPECT_EQ(gs[in + 272], 7);

    EXPECT_TRUE(h.SetInput("fcu-altitude", 1e6));
    EXPECT_EQ(ReadAt<std::uint16_t>(gs, in + 240), 65535);
    EXPECT_TRUE(h.SetInput("mcdu-power-1", -3));
    EXPECT_EQ(gs[in + 2], 0);
    EXPECT_TRUE(h.SetInput("time-of-day", std::nan("")));
    EXPECT_EQ(ReadAt<std::int32_t>(gs, in + 12), 0);
    EXPECT_FALSE(h.SetInput("no-such-field", 1));

    // Keys, held down: each in its field of side 1's record (75612).
    struct Key {
        const char* name;
        std::size_t offset;
        int width;
        int value;
    };
    const Key keys[] = {
        {"L1", 4, 4, 1},         {"R6", 4, 4, 12},     {"SLEW-BACK", 4, 4, 13}, {"NEXT-PAGE", 4, 4, 15},
        {"DIR", 8, 4, 1},        {"INIT", 8, 4, 4},    {"F-PLN", 8, 4, 5},      {"DATA", 8, 4, 11},
        {"CLR-A", 0, 1, 1},      {"CLR-B", 1, 1, 1},
    };
    for (const Key& k : keys) {
        const fmgc_inputs::McduKey* key = fmgc_inputs::FindMcduKey(k.name);
        ASSERT_NE(key, nullptr) << k.name;
        fmgc_inputs::WriteKey(h.Raw(), 1, *key, true);
        const std::size_t at = 75612 + k.offset;
        EXPECT_EQ(k.width == 4 ? ReadAt<std::int32_t>(gs, at) : gs[at], k.value) << k.name;
        fmgc_inputs::WriteKey(h.Raw(), 1, *key, false);
        EXPECT_EQ(k.width == 4 ? ReadAt<std::int32_t>(gs, at) : gs[at], 0) << k.name;
    }
    EXPECT_FALSE(h.Press(0, "ENTER"));
    EXPECT_FALSE(h.Press(2, "L1"));

    // The scratchpad text is cut to 24 characters and terminated.
    EXPECT_TRUE(h.SetScratchpad(0, std::string(30, 'W')));
    EXPECT_EQ(std::string(TextAt(gs, kGsMcduKeysFits7To9 + kMcduKeyScratchpadText)), std::string(24, 'W'));
    EXPECT_TRUE(h.SetScratchpad(0, "LFBO/LFPG"));
    EXPECT_EQ(std::string(TextAt(gs, kGsMcduKeysFits7To9 + kMcduKeyScratchpadText)), "LFBO/LFPG");
    EXPECT_FALSE(h.SetScratchpad(-1, "X"));
}

// ---- With the model ---------------------------------------------------------

class FmgcHarnessModelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!h.ModelInitialised())
            GTEST_SKIP() << "the FMGC model is not initialised";
    }

    bool Blank(int side) const
    {
        for (int row = 0; row < kMcduScreenRows; ++row) {
            if (h.DataLine(side, row) != kBlank || h.LabelLine(side, row) != kBlank)
                return false;
        }
        return h.Title(side) == kBlank;
    }

    FmgcHarness h;
};

// Power-up draws a page on both MCDUs, and the copy the host may read holds
// the same screens.
TEST_F(FmgcHarnessModelTest, PowerUpShowsBothScreens)
{
    h.Step(20);
    EXPECT_TRUE(Blank(0));
    EXPECT_TRUE(Blank(1));
    h.PowerUp();
    EXPECT_FALSE(Blank(0)) << h.Dump(0);
    EXPECT_FALSE(Blank(1)) << h.Dump(1);
    EXPECT_EQ(std::memcmp(h.Raw() + kGsMcduScreenCopy, h.Raw() + kGsMcduScreens, 2 * kMcduScreenBlockSize), 0);
}

// A mode key reaches the MCDU manager: on F-PLN, which takes CLR as an
// entry, the CLR key puts "CLR" into the scratchpad; on the other side,
// still on its first page, it does not; the clear byte empties it.
TEST_F(FmgcHarnessModelTest, KeysReachThePageOfTheirSide)
{
    h.PowerUp();
    ASSERT_TRUE(h.Press(0, "F-PLN"));
    ASSERT_TRUE(h.Press(0, "CLR-B"));
    ASSERT_TRUE(h.Press(1, "CLR-B"));
    h.Step();
    EXPECT_EQ(h.Scratchpad(0), "CLR");
    EXPECT_EQ(h.Scratchpad(1), "");
    h.SetClearScratchpad(0, true);
    h.Step();
    EXPECT_EQ(h.Scratchpad(0), "");
}

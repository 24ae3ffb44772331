// The E/WD message area drawn from fixed blocks with the Cairo device
// context, written into the build folder and checked against golden
// pictures.
#include "ecam/items/DisplayEcam.h"

#include "foundation/BlockAccess.h"
#include "shm/GenericSimLayout.h"
#include "shm/SharedBlocks.h"
#include "support/GenericSimBuilder.h"
#include "support/PictureCheck.h"
#include "support/SheetTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

namespace {

const std::string kGolden = std::string(OSTREL_TEST_DATA) + "/golden";

using Block = EcamMessageBlock;

void PutLine(Block& block, int line, const char* text, int colour, uint8_t flags = 0)
{
    unsigned char* at = block.raw + Block::Line(static_cast<std::size_t>(line));
    std::memcpy(at + Block::kLineText, text, std::min(std::strlen(text), Block::kLineTextSize));
    at[Block::kLineFlags] = flags;
    WriteAt<int32_t>(at, Block::kLineColour, colour);
}

// Text boxes may differ a little by the font library's build, but a line
// drawn in a wrong colour or place differs in far more pixels than allowed.
void Check(Sheet& s, const std::string& name)
{
    EXPECT_FALSE(WritePictureSheet(s.image, name).empty());
    const GoldenResult result = CompareWithGolden(s.image, kGolden, name, s.dc.Texts());
    EXPECT_TRUE(result.ok) << result.message;
}

struct Fixture {
    Fixture() { std::memset(gs->raw, 0, sizeof gs->raw); }

    void Draw(Sheet& s, int fit, double scale, int left, int top, int size)
    {
        UnitAreaRecord r;
        r.scale = scale;
        r.left = left;
        r.top = top;
        r.right = left + size;
        r.bottom = top + size;
        r.context = &s.ctx;
        r.genericSim = gs.get();
        DisplayEcam area;
        area.SetAircraftFit(fit);
        area.Initialise(r);
        area.SetMessageBlock(0, &blocks[0], nullptr);
        area.SetMessageBlock(1, &blocks[1], nullptr);
    }

    std::unique_ptr<GenericSimBlock> gs = GenericSimBuilder::NewBlock();
    Block blocks[2] = {};
};

// Every colour, the line flags and a gap in each column; the overflow
// arrow, "ADV" and the upward separator.
TEST(DisplayEcamSheet, FullScaleWarningsAndMemos)
{
    Sheet s;
    Fixture f;
    Block& l = f.blocks[0];
    Block& r = f.blocks[1];
    PutLine(l, 0, "ENG 1 FIRE", kEcamRed, kEcamLineUnderline);
    PutLine(l, 1, "-THR LEVER 1...IDLE", kEcamCyan);
    PutLine(l, 2, "HYD G SYS LO PR", kEcamAmber, kEcamLineUnderline);
    PutLine(l, 4, "T.O INHIBIT", kEcamMagenta, kEcamLineCentre);
    PutLine(l, 5, "SEAT BELTS", kEcamGreen, kEcamLineIndent);
    PutLine(l, 6, "~2STS WHITE TEXT", kEcamWhite);
    PutLine(l, 7, "APU BLEED ON", kEcamGreen, kEcamLineFrame);
    r.raw[0] = 0xEE; // reserved header bytes are not read
    PutLine(r, 0, "LAND ASAP", kEcamRed);
    PutLine(r, 1, "ENG", kEcamAmber);
    PutLine(r, 3, "HYD", kEcamAmber);
    PutLine(r, 4, "NO SMOKING", kEcamGreen);
    PutLine(r, 5, "OUTR TK", kEcamCyan);
    PutLine(r, 6, "PARK BRK", kEcamWhite);
    PutLine(r, 7, "GND SPLR", kEcamMagenta);
    l.raw[Block::kOverflowArrow] = 1;
    l.raw[Block::kSts] = 1; // the arrow wins
    l.raw[Block::kAdv] = 1;
    f.gs->raw[kGsSecondSimFlag] = 1;
    f.Draw(s, 12, 1.0, 0, 0, 800);
    Check(s, "ecam_message_area");
}

// At the running program's scale: "STS" with the first fit; a column of
// eight lines beside an empty one; no indications at all.
TEST(DisplayEcamSheet, UnitScaleStsAndQuietForms)
{
    Sheet s;
    // The settings' font sizes for displays of 370 pixels.
    s.ctx.CreateFonts(85, 75, 95, 125, 90, 65, 110);
    const char* const memo[] = {"ANTI ICE", "LDG LT", "SPEED BRK", "IGNITION", "ENG A.ICE", "WING A.ICE",
                                "REFUEL G", "CAT 3 DUAL"};
    {
        Fixture f;
        PutLine(f.blocks[0], 0, "BRAKES HOT", kEcamAmber, kEcamLineUnderline);
        PutLine(f.blocks[0], 1, "-DELAY T.O...FOR TEMP", kEcamCyan);
        PutLine(f.blocks[1], 2, "AUTO BRK", kEcamGreen);
        f.blocks[0].raw[Block::kSts] = 1;
        f.blocks[0].raw[Block::kAdv] = 1; // no "ADV": the host's flag is down
        f.Draw(s, 7, 0.4625, 10, 10, 370);
    }
    {
        Fixture f;
        for (int i = 0; i < 8; ++i) {
            PutLine(f.blocks[0], i, memo[i], i % 2 ? kEcamGreen : kEcamWhite);
        }
        f.Draw(s, 0, 0.4625, 410, 10, 370);
    }
    {
        Fixture f;
        for (int i = 0; i < 8; ++i) {
            PutLine(f.blocks[1], i, memo[7 - i], kEcamGreen);
        }
        f.Draw(s, 13, 0.4625, 10, 410, 370);
    }
    Check(s, "ecam_message_area_unit_scale");
}

} // namespace

// The BLEED, CAB PRESS, COND and CRUISE pages as the system display shows
// them: selected by their page numbers, placed on the unit's area at its
// scale and drawn from the SD data block of the unit's GenericSim block.
#include "support/GenericSimBuilder.h"
#include "support/UnitTestSupport.h"

#include "units/CSystemDisplay.h"
#include "shm/SdDataBlock.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct PageCase {
    int page;
    const char* title;
    double titleX; // percent of the design square
    std::size_t flag; // a byte of the page's data that changes a text
    const char* text;
    COLORREF clear; // its colour while the byte is clear; 1 when not drawn
    COLORREF set;
};

const PageCase kPages[] = {
    {kSdPageBleed, "BLEED", 0, SdBleedFields::kApuShown, "APU", 1, 0xFFFFFF},
    {kSdPageCabPress, "CAB PRESS", 0, SdCabPressFields::kVentLabelNormal, "VENT", 0x2D8DFB, 0xFFFFFF},
    {kSdPageCond, "COND", 2, SdCondFields::kColdAirNormal, "COLD", 0x2D8DFB, 0xFFFFFF},
    {kSdPageCruise, "CRUISE", 50, SdCruiseFields::kN3Shown, "N3", 1, 0xFFFFFF},
};

class SystemDisplayAirPagesTest : public UnitTest {
protected:
    void SetUp() override
    {
        UnitTest::SetUp();
        control = &GenericSimBuilder(block->raw).Sd().Ref();
        sd.SetUnitIndex(5);
        sd.Initialise(AreaRecord());
        SdControlBlockBuilder(*control)
            .Set<unsigned char>(SdControlBlock::kPowerBits, 0x3F)
            .Set<unsigned char>(SdControlBlock::kUpdateFlag, 1);
    }
    void Select(int page)
    {
        SdControlBlockBuilder(*control).Set<int>(SdControlBlock::kPageNumber, page);
        Draw(); // "PLEASE WAIT"
        Draw();
    }
    void Draw()
    {
        rec.Clear();
        sd.Update(control, nullptr);
    }
    COLORREF ColourOf(const char* text) const
    {
        const DcRecord* r = Text(text);
        return r ? r->textColour : 1;
    }

    CSystemDisplay sd;
    SdControlBlock* control = nullptr;
};

TEST_F(SystemDisplayAirPagesTest, EachPageDrawsUnderItsNumberOnTheUnitsArea)
{
    for (const PageCase& c : kPages) {
        SCOPED_TRACE(c.title);
        Select(c.page);
        ASSERT_EQ(Count(c.title), 1);
        EXPECT_EQ(Text(c.title)->points.at(0).x, kLeft + static_cast<int>(c.titleX * 8 * kScale));
        EXPECT_EQ(Count("GWCG"), 1) << "the strip after the page";
        for (const PageCase& other : kPages) {
            if (other.page != c.page) {
                EXPECT_EQ(Count(other.title), 0) << other.title;
            }
        }
    }
}

TEST_F(SystemDisplayAirPagesTest, EachPageReadsTheSdDataBlock)
{
    unsigned char* data = block->raw + kGsSdDataBlock;
    for (const PageCase& c : kPages) {
        SCOPED_TRACE(c.title);
        data[c.flag] = 0;
        Select(c.page);
        EXPECT_EQ(ColourOf(c.text), c.clear);
        data[c.flag] = 1;
        Draw();
        EXPECT_EQ(ColourOf(c.text), c.set);
    }
}

} // namespace

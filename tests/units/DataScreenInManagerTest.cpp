// The data-screen display as the display manager runs it: started with the
// other units, drawn when its bytes ask for it or when its row comes round.
#include "support/GenericSimBuilder.h"
#include "support/ManagerTestSupport.h"

#include "foundation/BlockAccess.h"
#include "shm/GenericSimLayout.h"
#include "shm/SharedBlocks.h"
#include "platform/CairoDeviceContext.h"
#include "platform/Image.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

class DataScreenInManagerTest : public ManagerFixture {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(StartManager());
        bytes = block->raw + kGsDataScreenInputs;
    }

    void Paint(DisplayRect view = kNoDisplayView) { manager.Draw(view, &dc); }
    std::string Line(int n) const
    {
        const char* line = TextAt(block->raw, DataScreenLineAt(n));
        return std::string(line, strnlen(line, kGsDataScreenLineSize));
    }
    int Counter() const { return ReadAt<int16_t>(block->raw, kGsDataScreenCounter); }
    int PageNumber() const { return ReadAt<int16_t>(block->raw, kGsDataScreenPageNumber); }

    static constexpr DisplayRect kNoDisplayView = {3000, 5000, 3100, 5100};
    // Shows the data screen (row 8) and nothing else.
    static constexpr DisplayRect kDataScreenView = {840, 2450, 1040, 2600};

    unsigned char* bytes = nullptr;
};

TEST_F(DataScreenInManagerTest, StartsWithTheOtherUnitsOnFitNine)
{
    const CDataScreenDisplay& screen = manager.GetDataScreen();
    EXPECT_TRUE(screen.IsInitialised());
    EXPECT_FALSE(screen.IsSecondSet());
    EXPECT_EQ(screen.GetArea(), (DcRect{838, 2240, 838 + 210, 2240 + 250}));
    EXPECT_EQ(PageNumber(), 1);
    // Nothing asks for a draw: the page stays empty.
    Paint();
    Paint();
    EXPECT_EQ(Line(0), "");
}

TEST_F(DataScreenInManagerTest, ItsBytesMakeItDrawWhereverTheViewIs)
{
    bytes[2] = 1;  // right arrow held
    Paint();
    EXPECT_EQ(PageNumber(), 2);
    EXPECT_EQ(Line(0), "         BEFORE START ");
    Paint();  // still held: no new draw, no new step
    EXPECT_EQ(PageNumber(), 2);
    bytes[2] = 0;  // released: one more draw
    Paint();
    EXPECT_EQ(Line(0), "         BEFORE START ");
    bytes[0] = 1;  // up, for one panel update
    Paint();
    bytes[0] = 0;
    Paint();
    EXPECT_EQ(Counter(), 1);
    EXPECT_EQ(Line(0), "1");
    bytes[1] = 1;
    Paint();
    bytes[1] = 0;
    EXPECT_EQ(Counter(), 0);
    EXPECT_EQ(Line(0), "         BEFORE START ");
}

// A byte held over many paints, which may draw the data screen twice (its
// bytes ask, its row comes round), counts once and stays the host's; let go
// and pressed again it counts again, in view or not: a paint that sees the
// release draws the data screen, so the next press is an edge.
TEST_F(DataScreenInManagerTest, AHeldPressPagesOnceAndTheNextPressAgain)
{
    Paint(kDataScreenView);
    for (int page : {2, 3}) {
        for (int i = 0; i < 4; ++i) {
            bytes[2] = 1;
            Paint(kDataScreenView);
            EXPECT_EQ(PageNumber(), page);
            EXPECT_EQ(bytes[2], 1);
        }
        bytes[2] = 0;
        Paint(kDataScreenView);
    }
    EXPECT_EQ(Line(0), "         AFTER START ");
    for (int count : {1, 2}) {
        for (int i = 0; i < 4; ++i) {
            bytes[0] = 1;
            Paint();
            EXPECT_EQ(Counter(), count);
        }
        bytes[0] = 0;
        Paint();
    }
    bytes[2] = 1;
    Paint();
    bytes[2] = 0;
    Paint();
    bytes[2] = 1;
    Paint();
    EXPECT_EQ(PageNumber(), 5);
}

TEST_F(DataScreenInManagerTest, ItsRowInViewDrawsItInTurn)
{
    Paint(kDataScreenView);
    EXPECT_EQ(Line(0), "   T/O data : ");
    EXPECT_NE(std::find(manager.GetDrawnRows(), manager.GetDrawnRows() + 8, 8), manager.GetDrawnRows() + 8);
}

// Stands in for the flight-management object.
class FixedFmc {
public:
    const char* GetTakeOffRunwayIdent() { return "09R"; }
    double GetTakeOffRunwayLength() { return 2800.0; }
};

TEST_F(DataScreenInManagerTest, OptionReachesTheTakeOffPage)
{
    FixedFmc fmc;
    manager.SetDataScreenOption(&fmc);
    Paint(kDataScreenView);
    EXPECT_EQ(Line(2), "RNWY ... 09R");
    EXPECT_EQ(Line(3), "LENGTH ... 2800m");
    manager.SetDataScreenOption(nullptr);
    Paint(kDataScreenView);
    EXPECT_EQ(Line(2), "RNWY ... xxxx");
}

}  // namespace

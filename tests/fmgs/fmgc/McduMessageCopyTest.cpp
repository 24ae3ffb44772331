/*
 * Posts messages straight into the first side's record of the plan interface, runs single manager
 * frames and reads the outcome back from the shared memory block. The pending flag carries the
 * handover: the poster sets it, and the frame that takes the message clears it. The last test
 * builds its own manager, because the fixture's is already initialised as side 0.
 */
#include "McduManagerFixture.h"
#include "fmgs/mcdu/base/McduKeys.h"

#include "support/GenericSimBuilder.h"

#include "foundation/TextFunctions.h"

#include <algorithm>
#include <string>

namespace {

using namespace McduKey;

void PostMessage(RoutePageInterface& fmc, const char* text, int colour)
{
    fmgs::McduMessageRecord& m = fmc.mcduMessage[0];
    // Zeroing first ends a text shorter than the record; one that fills it has no terminator.
    std::memset(m.text, 0, sizeof m.text);
    std::memcpy(m.text, text, std::min(std::strlen(text), sizeof m.text));
    m.colour = colour;
    m.pending = 1;
}

}  // namespace

TEST_F(McduManagerTest, PendingMessageIsCopiedIntoTheScratchpadOnce)
{
    struct Case {
        const char* text;
        int colour;
        const char* shown;
    };
    const Case cases[] = {
        {"NOT IN DATA BASE", kMcduAlert, "NOT IN DATA BASE"},
        {"FORMAT ERROR", kMcduComputedData, "FORMAT ERROR"},
        // The record's text is longer than the screen's field.
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZ0", kMcduTemporary, "ABCDEFGHIJKLMNOPQRSTUVWX"},
    };
    // The cases share one screen, so each text must fully replace the last: "FORMAT ERROR" (12
    // characters) over "NOT IN DATA BASE" (16) would otherwise leave "BASE" behind it.
    for (const Case& c : cases) {
        PostMessage(*fmc, c.text, c.colour);
        Frame(kNoKey);
        EXPECT_EQ(mcdu_dump::ScratchpadText(shm.get(), 0), c.shown);
        EXPECT_EQ(Screen()[kMcduScratchpadText + kMcduScratchpadTextSize - 1], 0);
        EXPECT_EQ(ReadAt<std::int32_t>(Screen(), kMcduMessageColour), c.colour);
        EXPECT_EQ(fmc->mcduMessage[0].pending, 0);
        EXPECT_EQ(mcdu_dump::ScratchpadText(shm.get(), 1), "");  // the other side's screen
    }
    // Not pending: the crew's later text stays.
    SafeStrCopy(reinterpret_cast<char*>(Screen() + kMcduScratchpadText), "KEEP", 24);
    // The record still holds the 27-letter text, so only its cleared pending flag keeps "KEEP" on
    // the screen.
    Frame(kNoKey);
    EXPECT_EQ(mcdu_dump::ScratchpadText(shm.get(), 0), "KEEP");
}

TEST_F(McduManagerTest, ClearScratchpadByteWinsOverAMessageOfTheSameFrame)
{
    PostMessage(*fmc, "CHECK TAKE OFF DATA", kMcduAlert);
    KeyRecord()[kMcduKeyClearScratchpad] = 1;
    Frame(kNoKey);
    EXPECT_EQ(mcdu_dump::ScratchpadText(shm.get(), 0), "");
    // The message is used up, not held back, so it cannot appear a frame later.
    EXPECT_EQ(fmc->mcduMessage[0].pending, 0);
}

// The pages refuse the centre side (it has no scratchpad); the manager's
// frame must still stay off the two-sided fields.
TEST(McduManagerCentre, CentreSideTouchesNoPerSideField)
{
    auto shm = GenericSimBuilder::NewBlock();
    auto fmc = std::make_unique<RoutePageInterface>();
    CRouteManager route;
    CPerformanceManager perf;
    auto mcdu = std::make_unique<CMcduManagement>();
    mcdu->SetRoutePageInterface(fmc.get());
    mcdu->SetSecRoutePageInterface(fmc.get());
    mcdu->InitialiseMcduManager(shm.get(), &route, &perf, 2);
    // Both flags are raised so that a message taken for either side would show as a 0.
    fmc->mcduMessage[0].pending = 1;
    fmc->mcduMessage[1].pending = 1;
    mcdu->SetCurrentPage(McduPageId::kAtsu);
    mcdu->Update();
    EXPECT_EQ(fmc->mcduMessage[0].pending, 1);
    EXPECT_EQ(fmc->mcduMessage[1].pending, 1);
    EXPECT_EQ(fmc->pageIdOfSide[0], 0);
    EXPECT_EQ(fmc->pageIdOfSide[1], 0);
    EXPECT_EQ(mcdu->GetCurrentPage(), McduPageId::kAtsu);
}

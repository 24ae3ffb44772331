// The display manager hands side 0's TCAS feed to its intruder store once
// per paint; side 1's feed fills nothing.
#include "support/ManagerTestSupport.h"

#include "nd/BaseHsi.h"
#include "shm/NdFmBlock.h"

#include <gtest/gtest.h>

namespace {

class IntruderStoreWiring : public ManagerFixture {
protected:
    void SetUp() override { ASSERT_TRUE(StartManager()); }
    // The host's feed of one side for one frame: an intruder in a slot.
    void Feed(int side, int index, unsigned char tag)
    {
        const std::size_t feed = kGsNdFmBlock + kGsNdFmBlockSize * static_cast<std::size_t>(side) + NdFmBlock::kTcasFeed;
        WriteAt<int>(block.get(), feed + TcasFeed::kIndex, index);
        WriteAt<unsigned char>(block.get(), feed + TcasFeed::kIntruder + TcasIntruder::kPresent, 1);
        WriteAt<unsigned char>(block.get(), feed + TcasFeed::kIntruder + TcasIntruder::kLabel, tag);
    }
    void Paint() { manager.Draw({3000, 5000, 3100, 5100}, &dc); }
    static unsigned char Tag(const TcasIntruder& t) { return t.raw[TcasIntruder::kLabel]; }
};

TEST_F(IntruderStoreWiring, EachPaintFilesSideZerosIntruder)
{
    const struct {
        int index;
        unsigned char tag;
    } frames[] = {{0, 'a'}, {1, 'b'}, {2, 'c'}, {0, 'd'}};
    for (const auto& f : frames) {
        Feed(0, f.index, f.tag);
        Feed(1, 5, 'z');
        Paint();
        EXPECT_EQ(manager.GetIntruderStore().GetLastIntruderIndex(), f.index);
    }
    const TcasIntruder* previous = manager.GetIntruderStore().GetPreviousIntruders();
    EXPECT_EQ(Tag(previous[0]), 'a');
    EXPECT_EQ(Tag(previous[1]), 'b');
    EXPECT_EQ(Tag(previous[2]), 'c');
    EXPECT_EQ(Tag(previous[5]), 0);
    EXPECT_EQ(Tag(manager.GetIntruderStore().GetIntruderTable()[0]), 'd');
}

} // namespace

#include "startup/InitMessage.h"
#include "shm/GenericSimLayout.h"
#include "shm/SharedBlocks.h"

#include "support/GenericSimBuilder.h"

#include "foundation/BlockAccess.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <string>

namespace {

std::size_t SlotOf(int module)
{
    return kGsInitMessageTable + kGsInitMessageSlotSize * static_cast<std::size_t>(module);
}

class InitMessage : public ::testing::Test {
protected:
    std::unique_ptr<GenericSimBlock> block = GenericSimBuilder::NewBlock();
    void* gs = block->raw;
};

TEST_F(InitMessage, PostFillsTheModulesSlotOnly)
{
    QNP0001_02_InitMessage poster(gs, 27);
    poster.Post("CDualFmc::Initialise", "Ready");
    std::size_t slot = SlotOf(27);
    EXPECT_STREQ(TextAt(gs, slot), "CDualFmc::Initialise");
    EXPECT_STREQ(TextAt(gs, slot + kInitMessageText), "Ready");
    EXPECT_EQ(ReadAt<int>(gs, slot + kInitMessageCounter), 1);
    EXPECT_EQ(ReadAt<int>(gs, slot + kInitMessageFlag), 1);
    // Only the slot's own bytes changed; the unwritten four stay as they were.
    std::size_t changed = 0;
    for (std::size_t i = 0; i < sizeof block->raw; ++i)
        if (block->raw[i] != 0) {
            bool inSlot = i >= slot && i < slot + kGsInitMessageSlotSize;
            bool unwritten = i >= slot + kInitMessageCounter + 4 && i < slot + kInitMessageFlag;
            EXPECT_TRUE(inSlot && !unwritten) << "byte " << i;
            ++changed;
        }
    EXPECT_GT(changed, 0u);

    poster.Post("CDualFmc::Update", "Done", 7);
    EXPECT_EQ(ReadAt<int>(gs, slot + kInitMessageFlag), 7);
    EXPECT_EQ(ReadAt<int>(gs, slot + kInitMessageCounter), 2);
}

TEST_F(InitMessage, FirstAndLastSlotsLieInsideTheTable)
{
    QNP0001_02_InitMessage first(gs, 1);
    QNP0001_02_InitMessage last(gs, 40);
    first.Post("a", "b");
    last.Post(std::string(200, 's').c_str(), std::string(700, 'm').c_str());
    EXPECT_EQ(ReadAt<int>(gs, SlotOf(1) + kInitMessageCounter), 1);
    EXPECT_EQ(ReadAt<int>(gs, SlotOf(40) + kInitMessageCounter), 1);
    EXPECT_EQ(SlotOf(40) + kGsInitMessageSlotSize, 102760u);
    EXPECT_EQ(std::string(TextAt(gs, SlotOf(40) + kInitMessageText)).size(), 511u);
    EXPECT_EQ(block->raw[SlotOf(40) + kGsInitMessageSlotSize], 0);
}

TEST_F(InitMessage, ModulesOutsideOneToFortyWriteNothing)
{
    for (int module : {0, 41, -1}) {
        QNP0001_02_InitMessage poster(gs, module);
        EXPECT_FALSE(poster.IsValid());
        poster.Post("source", "message");
        poster.Post("source", "message", 3);
        poster.SetIdentity("a", "b", "c");
    }
    EXPECT_TRUE(std::all_of(std::begin(block->raw), std::end(block->raw), [](unsigned char b) { return b == 0; }));
}

TEST_F(InitMessage, LongSourceIsCutTo99Characters)
{
    QNP0001_02_InitMessage poster(gs, 2);
    std::string source(150, 'x');
    source[98] = 'y';
    poster.Post(source.c_str(), "m");
    EXPECT_EQ(std::string(TextAt(gs, SlotOf(2))), source.substr(0, 99));
    EXPECT_EQ(block->raw[SlotOf(2) + kInitMessageSourceSize - 1], 0);
    EXPECT_STREQ(TextAt(gs, SlotOf(2) + kInitMessageText), "m");
}

TEST_F(InitMessage, TenPostsCountTenAndKeepTheLastTexts)
{
    QNP0001_02_InitMessage poster(gs, 5);
    for (int i = 0; i < 10; ++i) {
        std::string text = i == 0 ? "a much longer first message" : "msg " + std::to_string(i);
        poster.Post(("src" + std::to_string(i)).c_str(), text.c_str());
    }
    EXPECT_EQ(ReadAt<int>(gs, SlotOf(5) + kInitMessageCounter), 10);
    EXPECT_STREQ(TextAt(gs, SlotOf(5)), "src9");
    // Zero padding: nothing of the longer first text remains behind the last.
    EXPECT_STREQ(TextAt(gs, SlotOf(5) + kInitMessageText), "msg 9");
    EXPECT_EQ(block->raw[SlotOf(5) + kInitMessageText + 10], 0);
}

TEST_F(InitMessage, IdentityTextsAreBoundedToTheirFields)
{
    QNP0001_02_InitMessage poster(gs, 3);
    std::string longText(40, 'i');
    poster.SetIdentity(longText.c_str(), longText.c_str(), "third");
    EXPECT_EQ(std::string(TextAt(gs, kGsIdentityFirst)), longText.substr(0, 27));
    EXPECT_EQ(std::string(TextAt(gs, kGsIdentitySecond)), longText.substr(0, 23));
    EXPECT_STREQ(TextAt(gs, kGsIdentityThird), "third");
    EXPECT_EQ(block->raw[kGsIdentityThird + kGsIdentityThirdSize - 1], 0);
    EXPECT_EQ(block->raw[kGsIdentityThird + kGsIdentityThirdSize], 0);
    // It does not mark itself as sent, so a second identity replaces the first.
    poster.SetIdentity("one", "two", "three");
    EXPECT_STREQ(TextAt(gs, kGsIdentityFirst), "one");
}

TEST_F(InitMessage, CounterLeftAtTheTopByTheHostWraps)
{
    WriteAt<int>(gs, SlotOf(6) + 612, INT_MAX);
    QNP0001_02_InitMessage poster(gs, 6);
    poster.Post("s", "m");
    EXPECT_EQ(ReadAt<int>(gs, SlotOf(6) + 612), INT_MIN);
    EXPECT_STREQ(TextAt(gs, SlotOf(6) + 100), "m");
}

// A valid module without a block: the posts return having touched nothing
// and set no message.
TEST(InitMessageNoBlock, PostsWithoutABlockDoNothing)
{
    QNP0001_02_InitMessage poster(nullptr, 4);
    ASSERT_TRUE(poster.IsValid());
    poster.Post("s", "m");
    poster.Post("s", "m", 3);
    poster.SetIdentity("a", "b", "c");
    EXPECT_STREQ(poster.GetErrorText(), "");
}

} // namespace

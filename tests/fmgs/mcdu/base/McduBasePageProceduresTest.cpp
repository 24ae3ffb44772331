/*
 * Tests how an MCDU page keeps chosen procedures in three blocks, picked by kind 0, 1 or 2, of
 * four items each. A choice marks an item temporary, confirming it with the active names turns
 * that mark into selected, and a procedure record fills a block with selected items directly. The
 * tests drive the page and compare the text that State builds from the block in fmc. Calls without
 * a kind work on the block picked by an earlier call, so the order of calls matters.
 */
#include "McduPageFixture.h"

#include <cstddef>
#include <cstring>
#include <string>

using fmgs::ProcedureSelectionBlock;
using fmgs::ProcedureSelectionItem;

namespace {

struct Procedures : McduPageFixture {
    ProcedureSelectionBlock& Block(int kind)
    {
        return kind == 0 ? fmc->arrivalSelection : kind == 1 ? fmc->departureSelection : fmc->thirdSelection;
    }
    char (&ActiveNames(int kind))[4][27]
    {
        return kind == 0 ? fmc->arrivalActiveNames : kind == 1 ? fmc->departureActiveNames : fmc->thirdActiveNames;
    }
    // The length is bounded by the field, because a name that fills it need not end in a zero
    // byte.
    static std::string Name(const ProcedureSelectionItem& item)
    {
        return std::string(item.name, strnlen(item.name, sizeof item.name));
    }
    // An arrival-sized record with the names of items 0, 1, 2 and 3.
    struct Record {
        unsigned char bytes[CMcduBasePage::kArrivalRecordSize];
    };
    static Record Names(const char* a, const char* b, const char* c, const char* d)
    {
        Record record{};
        record.bytes[0] = 1;
        // Offsets in item order, which is not the order in the record: item 1 is stored last, at
        // 29, and item 3 before it, at 22. The field at 15 belongs to no item and stays zero.
        const int offsets[] = {1, 29, 8, 22};
        const char* names[] = {a, b, c, d};
        // Copies at most seven characters, so a longer name cannot run into the next field. A name
        // of seven gets no terminator.
        for (int i = 0; i < 4; ++i)
            std::memcpy(record.bytes + offsets[i], names[i], strnlen(names[i], 7));
        return record;
    }
    // Each item as "name:temporary selected", e.g. "26L:10".
    static std::string State(const ProcedureSelectionBlock& block)
    {
        std::string text;
        for (const auto& item : block.items) {
            if (!text.empty())
                text += ' ';
            text += Name(item) + ':' + std::to_string(item.temporary) + std::to_string(item.selected);
        }
        return text;
    }
    void Fill(int kind)
    {
        auto& block = Block(kind);
        for (int i = 0; i < 4; ++i) {
            block.items[i].temporary = 1;
            block.items[i].selected = 1;
            // The literal is eleven bytes long with its terminator; a longer name field would make
            // this copy read past it.
            std::memcpy(block.items[i].name, "XXXXXXXXXX", sizeof block.items[i].name);
        }
    }
};

TEST_F(Procedures, EachKindResetsItsOwnBlockAndNoOther)
{
    const struct {
        int kind;
        ProcedureSelectionBlock RoutePageInterface::*block;
    } cases[] = {
        {0, &RoutePageInterface::arrivalSelection},
        {1, &RoutePageInterface::departureSelection},
        {2, &RoutePageInterface::thirdSelection},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        // Filled again on every pass, since the reset of the pass before emptied one block and the
        // check on the others would fail on it.
        for (int kind = 0; kind < 3; ++kind)
            Fill(kind);
        ASSERT_TRUE(page.ResetProcedureSelection(c.kind));
        const auto& block = (*fmc).*c.block;
        // Levels by storage index. Read by rising level, the chain runs item 0, item 2, item 1,
        // item 3.
        const std::int32_t levels[] = {0, 3, 1, 4};
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(block.items[i].level, levels[i]);
            EXPECT_EQ(block.items[i].temporary, 0);
            EXPECT_EQ(block.items[i].selected, 0);
            for (const char ch : block.items[i].name)
                EXPECT_EQ(ch, 0);
        }
        for (const auto& other : cases) {
            if (other.kind != c.kind) {
                EXPECT_EQ(((*fmc).*other.block).items[0].selected, 1) << "kind " << other.kind;
            }
        }
    }
}

// A choice empties the items with a higher level than its own, wherever they are stored. Item 2
// has level 1, so it empties item 1 (level 3) and item 3 (level 4) but keeps item 0. Item 3 has
// the highest level and empties nothing.
TEST_F(Procedures, ChoosingAnItemEmptiesTheItemsThatDependOnIt)
{
    // Items in storage order carry the levels 0, 3, 1, 4.
    const struct {
        int item;
        const char* after;
    } cases[] = {
        {0, "NEW:10 :00 :00 :00"},
        {1, "RWY:01 NEW:10 SID:01 :00"},
        {2, "RWY:01 :00 NEW:10 :00"},
        {3, "RWY:01 TRN:01 SID:01 NEW:10"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        ASSERT_TRUE(page.ResetProcedureSelection(1));
        const Record record = Names("RWY", "TRN", "SID", "VIA");
        ASSERT_TRUE(page.SetProcedureSelection(1, record.bytes, CMcduBasePage::kArrivalRecordSize));
        ASSERT_EQ(State(fmc->departureSelection), "RWY:01 TRN:01 SID:01 VIA:01");
        EXPECT_TRUE(page.SelectProcedureItem(1, c.item, "NEW"));
        EXPECT_EQ(State(fmc->departureSelection), c.after);
    }
}

TEST_F(Procedures, ChoosingTheSameNameAgainChangesNothing)
{
    ASSERT_TRUE(page.ResetProcedureSelection(0));
    // Items are chosen by rising level, 0, 2, 1. Choosing item 1 before item 2 would lose it
    // again, since item 2 empties the higher levels.
    ASSERT_TRUE(page.SelectProcedureItem(0, 0, "26L"));
    ASSERT_TRUE(page.SelectProcedureItem(0, 2, "ABC1A"));
    ASSERT_TRUE(page.SelectProcedureItem(0, 1, "XYZ"));
    const std::string before = State(fmc->arrivalSelection);
    EXPECT_EQ(before, "26L:10 XYZ:10 ABC1A:10 :00");
    // Spaces are ignored, and only the stored first 7 characters count.
    for (const char* same : {"26L", " 26 L ", "26L    "}) {
        EXPECT_TRUE(page.SelectProcedureItem(0, 0, same));
        EXPECT_EQ(State(fmc->arrivalSelection), before) << same;
    }
    ASSERT_TRUE(page.SelectProcedureItem(0, 2, "LONGNAME1"));
    // LONGNAME1 was a new name for item 2 and emptied item 1, so item 1 is chosen again. It then
    // shows that LONGNAME2, stored as the same LONGNAM, empties nothing.
    ASSERT_TRUE(page.SelectProcedureItem(0, 1, "XYZ"));
    EXPECT_TRUE(page.SelectProcedureItem(0, 2, "LONGNAME2"));
    EXPECT_EQ(State(fmc->arrivalSelection), "26L:10 XYZ:10 LONGNAM:10 :00");
    // Another runway empties the rest.
    EXPECT_TRUE(page.SelectProcedureItem(0, 0, "08R"));
    EXPECT_EQ(State(fmc->arrivalSelection), "08R:10 :00 :00 :00");
}

// Confirming gives a temporary item the active name of its own row and swaps temporary for
// selected. Item 2 is chosen as ABC1A and ends as ABC1ALO, so the active name counts, not the
// chosen one.
TEST_F(Procedures, TemporaryItemsAreConfirmedWithTheActiveNames)
{
    ASSERT_TRUE(page.ResetProcedureSelection(1));
    ASSERT_TRUE(page.SelectProcedureItem(1, 0, "26L"));
    ASSERT_TRUE(page.SelectProcedureItem(1, 2, "ABC1A"));
    auto& active = ActiveNames(1);
    std::memcpy(active[0] + 2, "26L", 4);
    std::memcpy(active[1] + 2, "TRANS1", 7);
    std::memcpy(active[2] + 2, "ABC1ALONGER", 12);  // only 7 characters are kept
    std::memcpy(active[3] + 2, "VIA", 4);
    active[0][0] = 'Z';  // the two leading bytes are not part of the name
    // The colour follows the marks: temporary before the confirmation, computed data once
    // selected, entry with neither. The call takes no kind and reads the departure block used just
    // before.
    EXPECT_EQ(page.ProcedureItemColour(0), kMcduTemporary);
    EXPECT_TRUE(page.CopyActiveProcedures(1));
    // Items never chosen stay empty.
    EXPECT_EQ(State(fmc->departureSelection), "26L:01 :00 ABC1ALO:01 :00");
    EXPECT_EQ(page.ProcedureItemColour(0), kMcduComputedData);
    EXPECT_EQ(page.ProcedureItemColour(1), kMcduEntry);
    EXPECT_TRUE(page.IsProcedureItemSelected(0, "26 L"));
    EXPECT_FALSE(page.IsProcedureItemSelected(0, "26R"));
    EXPECT_FALSE(page.IsProcedureItemSelected(1, ""));

    // A confirmation without a temporary choice is refused; a plain name
    // clears both marks.
    EXPECT_FALSE(page.SetProcedureItemName(true, 1, "NEW"));
    EXPECT_TRUE(page.SetProcedureItemName(false, 2, "PLAIN"));
    EXPECT_EQ(State(fmc->departureSelection), "26L:01 :00 PLAIN:00 :00");
    EXPECT_FALSE(page.IsProcedureItemSelected(2, "PLAIN"));
}

// Unlike a new choice, clearing does not reach the dependent items: item 0 has the lowest level,
// yet items 1, 2 and 3 stay selected without it.
TEST_F(Procedures, ClearingOneItemLeavesTheOthers)
{
    const struct {
        bool (CMcduBasePage::*clear)(int);
        const char* after;
    } cases[] = {
        {&CMcduBasePage::ClearProcedureItem0, ":00 X:01 S:01 V:01"},
        {&CMcduBasePage::ClearProcedureItem1, "R:01 :00 S:01 V:01"},
        {&CMcduBasePage::ClearProcedureItem2, "R:01 X:01 :00 V:01"},
        {&CMcduBasePage::ClearProcedureItem3, "R:01 X:01 S:01 :00"},
    };
    for (const auto& c : cases) {
        const Record record = Names("R", "X", "S", "V");
        ASSERT_TRUE(page.SetProcedureSelection(2, record.bytes, CMcduBasePage::kArrivalRecordSize));
        EXPECT_TRUE((page.*c.clear)(2));
        EXPECT_EQ(State(fmc->thirdSelection), c.after);
        EXPECT_FALSE((page.*c.clear)(3));
    }
}

// A name ends at its seven-byte field or at the size passed in, whichever comes first. Items are
// marked selected even when the name turns out empty, so these read ":01" and not ":00".
TEST_F(Procedures, ProcedureRecordIsReadWithinItsSize)
{
    // The arrival record: runway, STAR, an unused name, transition and via.
    struct {
        unsigned char bytes[40];
    } arrival{};
    arrival.bytes[0] = 1;
    // The field holds no zero byte, so a read that looked for one would run on into offset 8 and
    // give RWY26LXSTAR1.
    std::memcpy(arrival.bytes + 1, "RWY26LX", 7);  // fills its field: 7 characters kept
    std::memcpy(arrival.bytes + 8, "STAR1", 6);
    std::memcpy(arrival.bytes + 15, "UNUSED", 7);
    std::memcpy(arrival.bytes + 22, "TRANS", 6);
    std::memcpy(arrival.bytes + 29, "VIA", 4);
    std::memset(arrival.bytes + 36, 'Q', 4);
    ASSERT_TRUE(page.SetProcedureSelection(0, arrival.bytes, CMcduBasePage::kArrivalRecordSize));
    EXPECT_EQ(State(fmc->arrivalSelection), "RWY26LX:01 VIA:01 STAR1:01 TRANS:01");

    // The departure record ends before the via: that item is left empty, the
    // bytes after the record are not read.
    ASSERT_TRUE(page.SetProcedureSelection(1, arrival.bytes, CMcduBasePage::kDepartureRecordSize));
    EXPECT_EQ(State(fmc->departureSelection), "RWY26LX:01 :01 STAR1:01 TRANS:01");

    // A record cut short leaves the names past its end empty or shortened.
    ASSERT_TRUE(page.SetProcedureSelection(0, arrival.bytes, 12));
    EXPECT_EQ(State(fmc->arrivalSelection), "RWY26LX:01 :01 STAR:01 :01");

    // An invalid record changes nothing.
    arrival.bytes[0] = 0;
    EXPECT_FALSE(page.SetProcedureSelection(0, arrival.bytes, CMcduBasePage::kArrivalRecordSize));
    EXPECT_EQ(State(fmc->arrivalSelection), "RWY26LX:01 :01 STAR:01 :01");
}

// Each kind is in a different state: a temporary item gives Y, a block filled from a record G, and
// an empty block C with four dashes for the name.
TEST_F(Procedures, ItemsShowAtTheirPositionInTheirColour)
{
    ASSERT_TRUE(page.ResetProcedureSelection(0));
    ASSERT_TRUE(page.SelectProcedureItem(0, 0, "ABC12"));
    const Record record = Names("R", "X", "S", "V");
    ASSERT_TRUE(page.SetProcedureSelection(1, record.bytes, CMcduBasePage::kArrivalRecordSize));
    ASSERT_TRUE(page.ResetProcedureSelection(2));
    // Position 104 ends the text at the right edge: ABC12 starts at 19 and X at 23. Position 102
    // has a fixed start, as ABC12 and the four dashes both begin at 19. Positions 99 and 105 start
    // at 23, where just one character fits.
    const struct {
        int kind;
        int position;
        int item;
        int column;
        const char* text;
        char colour;
    } cases[] = {
        {0, 100, 0, 0, "ABC12", 'Y'},   {0, 101, 0, 11, "ABC12", 'Y'}, {0, 102, 0, 19, "ABC12", 'Y'},
        {0, 103, 0, 9, "ABC12", 'Y'},   {0, 104, 0, 19, "ABC12", 'Y'}, {0, 99, 0, 23, nullptr, 0},
        {0, 105, 1, 23, "----", 0},     {1, 104, 1, 23, "X", 'G'},     {2, 102, 0, 19, "----", 'C'},
        {2, 100, 3, 0, "----", 'C'},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.kind << " " << c.position << " " << c.item);
        std::memset(shm->raw + kGsMcduScreens, 0, kMcduScreenBlockSize);
        ASSERT_TRUE(page.SelectProcedureBlock(c.kind));
        const bool shown = page.ShowProcedureItem(c.position, c.item);
        // ABC12 at column 19 gives 19 + 5 = 24 and is shown. The dashes at 23 give 27 and are
        // refused as a whole, not cut.
        if (c.text == nullptr || c.column + std::strlen(c.text) > 24) {
            // Past the right edge: nothing is written.
            EXPECT_FALSE(shown);
            EXPECT_EQ(Data(0), std::string(25, ' '));
            continue;
        }
        EXPECT_TRUE(shown);
        const std::string expected = std::string(static_cast<std::size_t>(c.column), ' ') + c.text;
        EXPECT_EQ(Data(0), expected + std::string(25 - expected.size(), ' '));
        EXPECT_EQ(DataColours(0).substr(static_cast<std::size_t>(c.column), std::strlen(c.text)),
                  std::string(std::strlen(c.text), c.colour));
    }
}

TEST_F(Procedures, EndLineAndLinkFlags)
{
    EXPECT_TRUE(page.ShowEndLine(4));
    EXPECT_EQ(Data(4), "           END           ");
    EXPECT_EQ(DataColours(4).substr(11, 3), "WWW");
    EXPECT_FALSE(page.ShowEndLine(6));

    page.ClearLinkFlags();
    // Keys 1 to 12 are disabled, while key 0 and the keys from 13 on stay enabled.
    for (int key = 0; key < CMcduBasePage::kKeys; ++key)
        EXPECT_EQ(page.IsKeyEnabled(key), key == 0 || key > 12) << key;
}

TEST_F(Procedures, OutOfRangeArgumentsAreRefused)
{
    for (int kind = 0; kind < 3; ++kind)
        Fill(kind);
    const std::string arrival = State(fmc->arrivalSelection);
    const Record filled = Names("R", "X", "S", "V");
    const unsigned char* record = filled.bytes;
    for (const int kind : {-1, 3, 1000}) {
        SCOPED_TRACE(kind);
        // A valid block is picked first so that the refused kind has something to drop. If it were
        // kept, the calls without a kind would go on changing the arrival block.
        ASSERT_TRUE(page.SelectProcedureBlock(0));
        EXPECT_FALSE(page.SelectProcedureBlock(kind));
        // The refused kind leaves no block: nothing acts on the arrival block.
        EXPECT_FALSE(page.SetProcedureItemName(false, 0, "A"));
        EXPECT_FALSE(page.IsProcedureItemSelected(0, "XXXXXXX"));
        EXPECT_EQ(page.ProcedureItemColour(0), kMcduEntry);
        EXPECT_FALSE(page.ShowProcedureItem(100, 0));
        EXPECT_FALSE(page.ResetProcedureSelection(kind));
        EXPECT_FALSE(page.ClearProcedureItem0(kind));
        EXPECT_FALSE(page.SelectProcedureItem(kind, 0, "A"));
        EXPECT_FALSE(page.CopyActiveProcedures(kind));
        EXPECT_FALSE(page.SetProcedureSelection(kind, record, CMcduBasePage::kDepartureRecordSize));
    }
    for (const int item : {-1, 4, 99}) {
        SCOPED_TRACE(item);
        EXPECT_FALSE(page.SelectProcedureItem(0, item, "A"));
        EXPECT_FALSE(page.SetProcedureItemName(false, item, "A"));
        EXPECT_FALSE(page.IsProcedureItemSelected(item, ""));
        EXPECT_EQ(page.ProcedureItemColour(item), kMcduEntry);
        EXPECT_FALSE(page.ShowProcedureItem(100, item));
    }
    EXPECT_FALSE(page.SetProcedureSelection(0, nullptr, 29));
    EXPECT_FALSE(page.SetProcedureSelection(0, record, 0));
    EXPECT_EQ(State(fmc->arrivalSelection), arrival);

    // A level outside the chain clears no other item.
    fmc->arrivalSelection.items[0].level = 77;
    EXPECT_TRUE(page.SelectProcedureItem(0, 0, "NEW"));
    // With its usual level 0 the same choice would have emptied the other three items, which here
    // keep the names and marks from Fill.
    EXPECT_EQ(State(fmc->arrivalSelection), "NEW:10 XXXXXXXXXX:11 XXXXXXXXXX:11 XXXXXXXXXX:11");

    // A block without its page's links acts on nothing.
    TestPage unlinked;
    // Kind 0 is valid, so the refusal comes from the missing links alone.
    EXPECT_FALSE(unlinked.SelectProcedureBlock(0));
    EXPECT_FALSE(unlinked.ResetProcedureSelection(0));
}

TEST_F(Procedures, RevisionNamesTheFile)
{
    EXPECT_NE(std::string(CMcduBasePage::GetProceduresRevision()).find("McduBasePageProcedures.cpp"),
              std::string::npos);
}

}  // namespace

/*
 * Tests an ARINC bus object over a zeroed byte vector used as its block, so checks can go through
 * the bus methods or straight to the slot bytes. The usual path is SetSource to name a slot's LRI,
 * SetLriValid to mark that LRI healthy and WriteSignalAndValidity to store a value, after which
 * the reads draw on the valid slots. Bus objects made in one test share the block, so one sees
 * what another declared. The last two tests use no block: one asks the static signal table, the
 * other gives the bus a null pointer.
 */
#include "arinc/ArincBus.h"

#include "foundation/BlockAccess.h"
#include "shm/ArincBusBlock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr int kVcas = 44;      // double, bus 1
constexpr int kAltitude = 40;  // double, bus 1
constexpr int kFlapSetting = 55;  // int, bus 3
constexpr int kFccWord = 38;   // discrete, bus 4

// A bus over its own zeroed block.
struct BusFixture : ::testing::Test {
    // GoogleTest builds a new fixture for every test, so no slot or health flag carries over from
    // one to the next.
    std::vector<unsigned char> block = std::vector<unsigned char>(kArincBusBlockSize, 0);

    // The bus gets a raw pointer into the vector, so the vector must not be resized while a bus is
    // in use.
    QNP0001_02_ArincBus Bus(int index) { return QNP0001_02_ArincBus(index, block.data()); }

    // Declares lri on slot, marks the LRI healthy and writes a valid double.
    static void Source(QNP0001_02_ArincBus& bus, int signal, int slot, int lri, double value)
    {
        // The order matters, as a write from an LRI that does not source the slot is refused.
        // ASSERT_TRUE needs a function returning void and leaves only this helper, not the test
        // that called it.
        ASSERT_TRUE(bus.SetSource(signal, slot, lri));
        bus.SetLriValid(true, lri);
        ASSERT_TRUE(bus.WriteSignalAndValidity(signal, &value, kArincDouble, lri, slot, true));
    }
};

// Looks for part of the message, so text around the expected words does not matter.
bool HasText(QNP0001_02_ArincBus& bus, const char* text)
{
    return std::string(bus.GetErrorText()).find(text) != std::string::npos;
}

TEST_F(BusFixture, AveragesTheSourcesWhoseSlotAndLriAreBothValid)
{
    auto bus = Bus(1);
    Source(bus, kVcas, 0, 10, 10.0);
    Source(bus, kVcas, 1, 11, 20.0);
    // Both slots count at first: (10 + 20) / 2 = 15. With LRI 11 down only slot 0 is left, giving
    // 10.
    double v = 0.0;
    EXPECT_TRUE(bus.ReadSignal(kVcas, &v, kArincDouble));
    EXPECT_DOUBLE_EQ(v, 15.0);

    bus.SetLriValid(false, 11);
    EXPECT_TRUE(bus.ReadSignal(kVcas, &v, kArincDouble));
    EXPECT_DOUBLE_EQ(v, 10.0);

    // LRI 10 is still healthy here, so it is the slot's own flag that removes the last source.
    ASSERT_TRUE(bus.SetSignalValidity(kVcas, 0, 10, false));
    // A value no slot holds, so the 0.0 below shows that a failed read overwrites the caller's
    // variable.
    v = 99.0;
    EXPECT_FALSE(bus.ReadSignal(kVcas, &v, kArincDouble));
    EXPECT_DOUBLE_EQ(v, 0.0);
    EXPECT_FALSE(bus.LastReadValid());
}

TEST_F(BusFixture, FirstValidReadsTakeTheSlotsInOrder)
{
    auto bus = Bus(3);
    for (int slot = 0; slot < 3; ++slot) {
        ASSERT_TRUE(bus.SetSource(kFlapSetting, slot, 20 + slot));
        bus.SetLriValid(true, 20 + slot);
        const int value = 100 + slot;
        // Slot 0 is written with its validity off, slots 1 and 2 with it on. The first valid value
        // is then 101, where an average would be 101.5, and once LRI 21 is down it is 102.
        ASSERT_TRUE(bus.WriteSignalAndValidity(kFlapSetting, &value, kArincInt, 20 + slot, slot, slot > 0));
    }
    int v = 0;
    EXPECT_TRUE(bus.ReadSignal(kFlapSetting, &v, kArincInt));
    EXPECT_EQ(v, 101);
    bus.SetLriValid(false, 21);
    EXPECT_EQ(bus.GetFirstValidValue(kFlapSetting), 102);
}

TEST_F(BusFixture, ReadsAndWritesByType)
{
    auto bus = Bus(4);
    ASSERT_TRUE(bus.SetSource(kFccWord, 1, 9));
    bus.SetLriValid(true, 9);
    const unsigned char on = 1;
    ASSERT_TRUE(bus.WriteSignalAndValidity(kFccWord, &on, kArincBool, 9, 1, true));
    unsigned char read = 0;
    EXPECT_TRUE(bus.ReadSignal(kFccWord, &read, kArincBool));
    EXPECT_EQ(read, 1);
    // The byte 1 written above reads back as logical position 0 being set.
    EXPECT_TRUE(bus.GetDescreteSignal(kFccWord, 0, 9, 1));
    // No type: nothing is read and the call succeeds; nothing is written.
    double untouched = 7.0;
    EXPECT_TRUE(bus.ReadSignal(kFccWord, &untouched, kArincNoType));
    EXPECT_EQ(untouched, 7.0);
    EXPECT_FALSE(bus.WriteSignal(kFccWord, &untouched, kArincNoType, 9, 1));
    // A null value pointer is refused even though the signal, type, LRI and slot are those of the
    // good write above.
    EXPECT_FALSE(bus.WriteSignal(kFccWord, nullptr, kArincBool, 9, 1));
}

TEST_F(BusFixture, AWriterMustSourceTheSlot)
{
    auto bus = Bus(1);
    Source(bus, kVcas, 0, 10, 10.0);
    // LRI 12 is not the one named in slot 0. If the write got through, the average would become 50
    // instead of staying at 10.
    const double other = 50.0;
    EXPECT_FALSE(bus.WriteSignal(kVcas, &other, kArincDouble, 12, 0));
    EXPECT_TRUE(HasText(bus, "Signal not sourced by this Lri"));
    EXPECT_DOUBLE_EQ(bus.GetAveragedValue(kVcas), 10.0);
    // Nor may it write a signal the bus does not carry.
    EXPECT_FALSE(bus.WriteSignal(kFccWord, &other, kArincDouble, 10, 0));
    EXPECT_TRUE(HasText(bus, "Signal not on this bus"));
}

TEST_F(BusFixture, SetSourceRefusesNumbersOutsideTheTables)
{
    struct Case {
        int signal;
        int lri;
        const char* text;
    };
    // Covers both ends of each range; the numbers 127 and 77 are themselves refused.
    const Case cases[] = {
        {127, 5, "Signal > MAX_BUS_SYMBOLS"},
        {-1, 5, "Signal < 0"},
        {5, -1, "Lri < 0"},
        {5, 77, "Lri > MAX_LRI_ON_BUS"},
    };
    auto bus = Bus(1);
    for (const auto& c : cases) {
        EXPECT_FALSE(bus.SetSource(c.signal, 0, c.lri)) << c.text;
        EXPECT_TRUE(HasText(bus, c.text)) << bus.GetErrorText();
    }
    // A slot outside 0..2 stores nothing.
    EXPECT_FALSE(bus.SetSource(5, 3, 5));
    // Still all zero after the five refused calls, so none stored part of its arguments. The cast
    // keeps the comparison between signed numbers.
    EXPECT_EQ(std::count(block.begin(), block.end(), 0), static_cast<long>(block.size()));
}

TEST_F(BusFixture, DiscretesKeepEightPositionsOfBoolSignalsOnly)
{
    auto bus = Bus(4);
    ASSERT_TRUE(bus.SetSource(kFccWord, 2, 9));
    EXPECT_TRUE(bus.SetDiscreteOnBus(kFccWord, 3, true, 9, 2));
    EXPECT_TRUE(bus.SetDiscreteOnBus(kFccWord, 7, true, 9, 2));
    // Reads all eight positions, so setting 7 must neither clear 3 nor touch a neighbour.
    for (int position = 0; position < 8; ++position)
        EXPECT_EQ(bus.GetDiscreteOnBus(kFccWord, position, 9, 2), position == 3 || position == 7) << position;

    struct Case {
        int signal;
        int position;
        const char* text;
    };
    const Case refused[] = {
        {kFccWord, 8, "Logical Position > 7"},
        {kFccWord, -1, "Logical Position < 0"},
        {kAltitude, 0, "Signal not of type ARINC_BOOL"},
    };
    for (const auto& c : refused) {
        // The slot is sourced first so that the refusal comes from the position or the type, not
        // from a missing source. It succeeds for kAltitude as well, though bus 4 does not carry
        // that signal.
        ASSERT_TRUE(bus.SetSource(c.signal, 2, 9));
        EXPECT_FALSE(bus.SetDescreteSignal(c.signal, c.position, true, 9, 2)) << c.text;
        EXPECT_TRUE(HasText(bus, c.text)) << bus.GetErrorText();
        EXPECT_FALSE(bus.GetDescreteSignal(c.signal, c.position, 9, 2)) << c.text;
    }
    // The on-bus forms refuse a discrete of another bus.
    auto sensors = Bus(1);
    // Slot 2 still names LRI 9 in the shared block and position 1 is in range, so the bus's own
    // signal list is what refuses this.
    EXPECT_FALSE(sensors.SetDiscreteOnBus(kFccWord, 1, true, 9, 2));
}

TEST_F(BusFixture, EachBusCarriesItsOwnList)
{
    struct Case {
        int signal;
        bool on[5];
    };
    // The flags are indexed by bus, 0 to 4: signal 51 is carried by buses 3 and 4 only. Signals
    // 126 and 127 are on none.
    const Case cases[] = {
        {0, {true, true, true, true, true}},  // the empty places of every list
        {16, {false, true, false, false, false}},
        {13, {false, true, false, false, false}},
        {87, {false, false, true, false, false}},
        {51, {false, false, false, true, true}},
        {56, {false, false, false, true, false}},
        {38, {false, false, false, false, true}},
        {126, {false, false, false, false, false}},
        {127, {false, false, false, false, false}},
    };
    for (const auto& c : cases)
        for (int index = 0; index < 5; ++index)
            EXPECT_EQ(Bus(index).IsSignalOnThisBus(c.signal), c.on[index]) << c.signal << " on " << index;
}

TEST_F(BusFixture, BusIndexIsClampedToTheBusesThatExist)
{
    // Pairs of the index asked for and the index expected: 9 is lowered to 4, -3 is raised to 0
    // and 2 stays.
    const int cases[][2] = {{9, 4}, {-3, 0}, {2, 2}};
    for (const auto& c : cases)
        EXPECT_EQ(Bus(c[0]).GetBusIndex(), c[1]);
}

TEST_F(BusFixture, ASlotNamingAnLriOutsideTheTableNeverCounts)
{
    auto bus = Bus(1);
    Source(bus, kVcas, 0, 10, 10.0);
    // Another process wrote a wild LRI number into slot 1.
    const std::size_t slot1 = ArincSlotOffset(kVcas, 1);
    WriteAt<int>(block.data(), slot1 + kArincSlotLri, 100000);
    // The slot is marked valid by hand, so only its LRI number can keep it out. If it counted, the
    // average would be (10 + 500) / 2 = 255.
    block[slot1 + kArincSlotValid] = 1;
    WriteAt<double>(block.data(), slot1 + kArincSlotValue, 500.0);
    EXPECT_DOUBLE_EQ(bus.GetAveragedValue(kVcas), 10.0);
    // Repeats the check below the range, where a test of the upper limit alone would let the
    // number through.
    WriteAt<int>(block.data(), slot1 + kArincSlotLri, -1);
    EXPECT_DOUBLE_EQ(bus.GetAveragedValue(kVcas), 10.0);
}

TEST_F(BusFixture, ValidityForAnLriSwitchesOnlyItsSlotsOnEveryBus)
{
    auto bus = Bus(4);
    auto other = Bus(1);
    // Signal 44 is not on bus 4, yet its slot names LRI 7 and follows it.
    ASSERT_TRUE(other.SetSource(kVcas, 0, 7));
    ASSERT_TRUE(bus.SetSource(31, 0, 7));
    ASSERT_TRUE(bus.SetSource(32, 0, 8));
    ASSERT_TRUE(bus.SetSource(33, 1, 7));
    // Asks for slot 0 of LRI 7, which matches signals 44 and 31. Signal 32 names LRI 8, and signal
    // 33 names LRI 7 in slot 1, so both keep 0.
    bus.SetValidityForLri(0, 7, true);
    EXPECT_EQ(block[ArincSlotOffset(kVcas, 0) + kArincSlotValid], 1);
    EXPECT_EQ(block[ArincSlotOffset(31, 0) + kArincSlotValid], 1);
    EXPECT_EQ(block[ArincSlotOffset(32, 0) + kArincSlotValid], 0);
    EXPECT_EQ(block[ArincSlotOffset(33, 1) + kArincSlotValid], 0);
    bus.SetValidityForLri(3, 7, false);  // no such slot
    EXPECT_EQ(block[ArincSlotOffset(31, 0) + kArincSlotValid], 1);
}

TEST_F(BusFixture, SourceSlotIsBlankUnlessTheLriIsHealthy)
{
    auto bus = Bus(1);
    Source(bus, kVcas, 2, 30, 42.0);
    auto slot = bus.GetSourceSlot(30, kVcas, 2);
    EXPECT_EQ(slot.valid, 1);
    EXPECT_EQ(slot.lri, 30);
    EXPECT_DOUBLE_EQ(ReadAt<double>(slot.value, 0), 42.0);
    bus.SetLriValid(false, 30);
    // The LRI's health alone blanks the result; nothing has changed the slot since the read above.
    EXPECT_EQ(bus.GetSourceSlot(30, kVcas, 2).valid, 0);
    EXPECT_EQ(bus.GetSourceSlot(77, kVcas, 2).valid, 0);
    EXPECT_FALSE(bus.IsLriValid(77));
    // Sourcing does not depend on health: LRI 30 is down by now and still counts as the slot's
    // source.
    EXPECT_TRUE(bus.IsSourcedByLri(30, kVcas, 2));
    EXPECT_FALSE(bus.IsSourcedByLri(-1, kVcas, 2));
}

TEST_F(BusFixture, EveryOperationRefusesNumbersOutsideTheirRanges)
{
    // Slot 1 of the signal names a wild LRI that another process wrote; no
    // caller may use that number to reach it.
    const int wildLris[] = {100000, 77, -1};
    struct Args {
        int signal;
        int slot;
        int lri;
    };
    for (int wild : wildLris) {
        // Refills the vector in place, so each wild number starts from an empty block.
        std::fill(block.begin(), block.end(), 0);
        auto bus = Bus(1);
        Source(bus, kVcas, 0, 10, 10.0);
        const std::size_t slot1 = ArincSlotOffset(kVcas, 1);
        WriteAt<int>(block.data(), slot1 + kArincSlotLri, wild);
        // Taken after the set-up, so any byte changed by a refused call shows up in the
        // comparison.
        const std::vector<unsigned char> before = block;

        // The first row equals what slot 1 holds, so a plain comparison with the slot would accept
        // it and only a range check refuses it. The other rows use the healthy LRI 10 with a bad
        // signal or slot.
        const Args refused[] = {
            {kVcas, 1, wild}, {127, 0, 10}, {-1, 0, 10}, {kVcas, 3, 10}, {kVcas, -1, 10},
        };
        for (const auto& a : refused) {
            const double v = 99.0;
            const unsigned char on = 1;
            EXPECT_FALSE(bus.IsSourcedBy(a.signal, a.slot, a.lri)) << a.signal << " " << a.slot << " " << a.lri;
            EXPECT_FALSE(bus.IsSourcedByLri(a.lri, a.signal, a.slot));
            EXPECT_FALSE(bus.SetSource(a.signal, a.slot, a.lri));
            EXPECT_FALSE(bus.WriteSignal(a.signal, &v, kArincDouble, a.lri, a.slot));
            EXPECT_FALSE(bus.SetSignalValidity(a.signal, a.slot, a.lri, true));
            EXPECT_FALSE(bus.WriteSignalAndValidity(a.signal, &on, kArincBool, a.lri, a.slot, true));
            EXPECT_FALSE(bus.SetDescreteSignal(a.signal, 0, true, a.lri, a.slot));
            EXPECT_FALSE(bus.GetDescreteSignal(a.signal, 0, a.lri, a.slot));
            EXPECT_EQ(bus.GetSourceSlot(a.lri, a.signal, a.slot).valid, 0);
            // These two calls take no signal, so with LRI 10 some of them are legitimate. They set
            // flags that Source has already set, which is why the block must still be equal.
            bus.SetValidityForLri(a.slot, a.lri, true);
            bus.SetLriValid(true, a.lri);
            EXPECT_EQ(block, before) << "wild " << wild << ": " << a.signal << " " << a.slot << " " << a.lri;
        }
        // Slot 1 still names the wild LRI here, and the average must come from slot 0 alone.
        EXPECT_DOUBLE_EQ(bus.GetAveragedValue(kVcas), 10.0);
    }
}

TEST(ArincSignalTable, GivesTheFinalTypeAndName)
{
    struct Case {
        int signal;
        int type;
        const char* name;
    };
    // Names are compared letter for letter, so their spelling is part of what is tested. Signal 13
    // has neither type nor name although bus 1 carries it, and numbers outside the table give an
    // empty string, not a null pointer.
    const Case cases[] = {
        {0, kArincBool, "ADC_270_VALID"},     {51, kArincDouble, "Flap L"},
        {52, kArincDouble, "Flap R"},         {101, kArincBool, "FMU 270"},
        {55, kArincInt, "FLAP_SETTING_SIGNAL"}, {119, kArincDouble, "Wieght"},
        {116, kArincDouble, "Radio Altitude"}, {38, kArincBool, "FCC_DESCRETE_270"},
        {13, kArincNoType, ""},                {126, kArincNoType, ""},
        {127, kArincNoType, ""},               {-1, kArincNoType, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(QNP0001_02_ArincBus::GetSignalType(c.signal), c.type) << c.signal;
        EXPECT_STREQ(QNP0001_02_ArincBus::GetSignalName(c.signal), c.name) << c.signal;
    }
}

TEST(ArincBusWithoutBlock, ReadsInvalidAndWritesNothing)
{
    // With no block, calls that return a result must report failure.
    QNP0001_02_ArincBus bus(1, nullptr);
    double v = 1.0;
    EXPECT_FALSE(bus.SetSource(kVcas, 0, 1));
    EXPECT_FALSE(bus.WriteSignal(kVcas, &v, kArincDouble, 0, 0));
    EXPECT_FALSE(bus.ReadSignal(kVcas, &v, kArincDouble));
    EXPECT_FALSE(bus.IsLriValid(1));
    // These two return nothing, so the check is that they come back without using the null block.
    bus.SetLriValid(true, 1);
    bus.SetValidityForLri(0, 1, true);
}

} // namespace

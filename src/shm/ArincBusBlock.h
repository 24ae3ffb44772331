// Byte layout of an ARINC 429 bus block in the GenericSim block: one health
// byte per LRI, then three source slots for every signal. The host and every
// avionics model share it, so it is read and written by offset.
#pragma once

#include <cstddef>

constexpr std::size_t kArincBusBlockSize = 6176;
constexpr int kArincLriCount = 77;     // LRIs 0..76
constexpr int kArincSignalCount = 127; // signals 0..126
constexpr int kArincSlotCount = 3;     // source slots 0..2
constexpr int kArincBusCount = 5;      // bus indexes 0..4
constexpr int kArincDiscretePositions = 8;

constexpr std::size_t kArincLriValid = 0;  // uint8 x 77, non-zero = LRI healthy
constexpr std::size_t kArincSignalRecords = 80;
constexpr std::size_t kArincSignalRecordSize = 48;
constexpr std::size_t kArincSlotSize = 16;

// Inside a source slot.
constexpr std::size_t kArincSlotValid = 0;  // uint8
constexpr std::size_t kArincSlotLri = 4;    // int32
constexpr std::size_t kArincSlotValue = 8;  // double, int32 or 8 discrete bytes
constexpr std::size_t kArincSlotValueSize = 8;

constexpr std::size_t ArincSlotOffset(int signal, int slot)
{
    return kArincSignalRecords + kArincSignalRecordSize * static_cast<std::size_t>(signal) +
           kArincSlotSize * static_cast<std::size_t>(slot);
}

static_assert(ArincSlotOffset(kArincSignalCount, 0) <= kArincBusBlockSize);

// Where the buses in use lie in the GenericSim block; bus n sits one block
// size after bus n - 1.
constexpr std::size_t kGsArincBus1 = 42672;  // sensors: FMGC and flight controls
constexpr std::size_t kGsArincBus3 = 55024;  // flaps, slats, gear, engines, fuel
constexpr std::size_t kGsArincBus4 = 61200;  // flight-control computer outputs
static_assert(kGsArincBus3 == kGsArincBus1 + 2 * kArincBusBlockSize);
static_assert(kGsArincBus4 == kGsArincBus3 + kArincBusBlockSize);

// A GenericSim block filled as the host fills it: fields at the layout's
// offsets and the display records in place. The builder writes into a block
// it does not own (a test's block, a named block, a benchmark's); NewBlock
// makes one.
#pragma once

#include "support/RecordBuilder.h"

#include "display/FontCodes.h"
#include "foundation/BlockAccess.h"
#include "shm/GenericSimLayout.h"
#include "shm/SharedBlocks.h"
#include "shm/StandbyRecord.h"

#include <cstddef>
#include <cstring>
#include <memory>

// The record each display unit reads, in unit-index order: both PFDs, both
// NDs, the E/WD and the SD control block. Bytes 12..14 of each are the
// header the display manager relies on.
constexpr std::size_t kDisplayUnitRecords[6] = {
    kGsPfdRecord, kGsPfdRecord + kGsPfdRecordSize, kGsNdRecord, kGsNdRecord + kGsNdRecordSize,
    kGsEwdRecord, kGsSdControlBlock};

constexpr std::size_t PfdRecordAt(int side)
{
    return kGsPfdRecord + kGsPfdRecordSize * static_cast<std::size_t>(side);
}
constexpr std::size_t NdRecordAt(int side)
{
    return kGsNdRecord + kGsNdRecordSize * static_cast<std::size_t>(side);
}
constexpr std::size_t FmaRecordAt(int side)
{
    return kGsFmaRecord + kGsFmaRecordStride * static_cast<std::size_t>(side);
}
constexpr std::size_t DataScreenLineAt(int line)
{
    return kGsDataScreenPage + kGsDataScreenLineSize * static_cast<std::size_t>(line);
}

// The font sizes the settings file normally gives, in tenths of a point.
constexpr int kSettingsFontSizes[kGsFontSizeCount] = {kFontLarge,    kFontSmall,    kFontEcam,       kFontTitle,
                                                      kFontFmcLarge, kFontFmcSmall, kFontLargeDigits};

class GenericSimBuilder {
public:
    explicit GenericSimBuilder(void* block) : raw_(static_cast<unsigned char*>(block)) {}
    explicit GenericSimBuilder(GenericSimBlock& block) : raw_(block.raw) {}

    // Zeroed, on the heap: the block is too large for a test's stack.
    static std::unique_ptr<GenericSimBlock> NewBlock() { return std::make_unique<GenericSimBlock>(); }

    template <typename T>
    GenericSimBuilder& Set(std::size_t offset, T value)
    {
        WriteAt(raw_, offset, value);
        return *this;
    }
    // The text zero-padded to the field's size; a longer one is cut to it.
    GenericSimBuilder& SetText(std::size_t offset, const char* text, std::size_t size)
    {
        const std::size_t length = std::strlen(text);
        std::memset(raw_ + offset, 0, size);
        std::memcpy(raw_ + offset, text, length < size ? length : size);
        return *this;
    }

    PfdRecordBuilder Pfd(int side) { return PfdRecordBuilder(raw_ + PfdRecordAt(side)); }
    EwdRecordBuilder Ewd() { return EwdRecordBuilder(raw_ + kGsEwdRecord); }
    SdControlBlockBuilder Sd() { return SdControlBlockBuilder(raw_ + kGsSdControlBlock); }

    GenericSimBuilder& SetStandby(const StandbyRecord& standby)
    {
        std::memcpy(raw_ + kGsStandbyRecord, &standby, sizeof standby);
        return *this;
    }

    // The same header byte in every display unit's record.
    GenericSimBuilder& SetInEveryUnitRecord(std::size_t headerByte, unsigned char value)
    {
        for (std::size_t record : kDisplayUnitRecords)
            Set<unsigned char>(record + headerByte, value);
        return *this;
    }
    GenericSimBuilder& PowerEveryUnit(unsigned char bits) { return SetInEveryUnitRecord(kRecordPowerBits, bits); }

    // The database paths the program writes from its settings.
    GenericSimBuilder& SetNavDataPaths(const char* fixFile, const char* navFolder)
    {
        SetText(kGsFixFile, fixFile, kGsSettingsSlotSize - 1);
        return SetText(kGsNavDataPath, navFolder, kGsSettingsSlotSize - 1);
    }

    GenericSimBuilder& SetFontSizes(const int (&sizes)[kGsFontSizeCount] = kSettingsFontSizes)
    {
        for (int i = 0; i < kGsFontSizeCount; ++i)
            Set<int>(kGsFontSizes + 4 * static_cast<std::size_t>(i), sizes[i]);
        return *this;
    }

    unsigned char* Raw() { return raw_; }

private:
    unsigned char* raw_;
};

// Host records written field by field at the layout's offsets, the way the
// host writes them: over a record of the builder's own (copied with it), or
// over one in place in a GenericSim block. Give the field's type where it is
// not a float: the width written is the type's.
#pragma once

#include "foundation/BlockAccess.h"
#include "shm/EwdEngineRecord.h"
#include "shm/PfdRecord.h"
#include "shm/SdControlBlock.h"
#include "shm/SdPermanentData.h"

#include <cstddef>
#include <cstring>

template <typename Record>
class RecordBuilder {
public:
    RecordBuilder() = default;
    explicit RecordBuilder(Record& inPlace) : place_(&inPlace) {}
    explicit RecordBuilder(unsigned char* inPlace) : place_(reinterpret_cast<Record*>(inPlace)) {}

    template <typename T>
    RecordBuilder& Set(std::size_t offset, T value)
    {
        WriteAt(Raw(), offset, value);
        return *this;
    }
    // The text zero-padded to the field's size; a longer one is cut to it
    // and has no terminator.
    RecordBuilder& SetText(std::size_t offset, const char* text, std::size_t size)
    {
        const std::size_t length = std::strlen(text);
        std::memset(Raw() + offset, 0, size);
        std::memcpy(Raw() + offset, text, length < size ? length : size);
        return *this;
    }
    // A float value and the status int the host writes after it.
    RecordBuilder& SetWithStatus(std::size_t offset, float value, int status)
    {
        Set(offset, value);
        return Set(offset + 4, status);
    }
    RecordBuilder& Clear()
    {
        std::memset(Raw(), 0, sizeof own_.raw);
        return *this;
    }

    const Record* Get() const { return place_ ? place_ : &own_; }
    Record& Ref() { return place_ ? *place_ : own_; }
    unsigned char* Raw() { return Ref().raw; }

private:
    Record* place_ = nullptr;  // null: the builder's own record
    Record own_{};
};

using PfdRecordBuilder = RecordBuilder<PfdRecord>;
using EwdRecordBuilder = RecordBuilder<EwdEngineRecord>;
using SdPermanentDataBuilder = RecordBuilder<SdPermanentData>;

// The SD control block with its permanent data.
class SdControlBlockBuilder : public RecordBuilder<SdControlBlock> {
public:
    using RecordBuilder::RecordBuilder;

    // A field of the permanent data, at its offset in SdPermanentData.
    template <typename T>
    SdControlBlockBuilder& SetPermanent(std::size_t field, T value)
    {
        Set(SdControlBlock::kPermanentData + field, value);
        return *this;
    }
};

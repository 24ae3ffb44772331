// One ARINC 429 data bus between avionics units (LRIs), kept as a block in the
// GenericSim shared memory so that several programs and objects exchange
// signals through it. Each signal has three source slots, each naming the LRI
// that transmits it with its value and a valid byte; the block header holds a
// health byte per LRI.
#pragma once

#include "foundation/QN_ErrorReport.h"
#include "shm/ArincBusBlock.h"

// Signal types of the program-wide signal table.
enum ArincSignalType : int {
    kArincDouble = 1,  // averaged over the valid sources
    kArincInt = 2,     // int32 of the first valid source
    kArincBool = 3,    // eight discrete positions of the first valid source
    kArincNoType = 4,
};

// A copy of one source slot.
struct ArincSourceSlot {
    unsigned char valid = 0;
    int lri = 0;
    unsigned char value[8] = {};
};

class QNP0001_02_ArincBus : public QN_ErrorReport {
public:
    // The index is clamped to 0..4; a null block gives a bus on which every
    // operation fails and every read is invalid.
    QNP0001_02_ArincBus(int busIndex, void* block);

    static void RegisterRevisions();

    int GetBusIndex() const { return busIndex_; }

    bool IsSignalOnThisBus(int signal);
    bool IsSourcedBy(int signal, int slot, int lri);
    bool SetSource(int signal, int slot, int lri);

    // value points at a double (type 1), an int32 (type 2) or one byte that
    // goes into discrete position 0 (type 3).
    bool WriteSignal(int signal, const void* value, int type, int lri, int slot);
    bool SetSignalValidity(int signal, int slot, int lri, bool valid);
    bool WriteSignalAndValidity(int signal, const void* value, int type, int lri, int slot, bool valid);
    // Every signal whose slot names lri, whatever this bus carries.
    void SetValidityForLri(int slot, int lri, bool valid);

    // result receives a double, an int32 or one byte by type; false when the
    // signal is not on this bus or no source counted.
    bool ReadSignal(int signal, void* result, int type);
    double GetAveragedValue(int signal);
    int GetFirstValidValue(int signal);
    bool GetFirstValidBool(int signal);
    bool LastReadValid() const { return lastReadValid_; }

    bool SetDescreteSignal(int signal, int position, bool value, int lri, int slot);
    bool GetDescreteSignal(int signal, int position, int lri, int slot);
    // The same, only for a signal this bus carries.
    bool SetDiscreteOnBus(int signal, int position, bool value, int lri, int slot);
    bool GetDiscreteOnBus(int signal, int position, int lri, int slot);

    bool IsLriValid(int lri) const;
    void SetLriValid(bool valid, int lri);
    bool IsSourcedByLri(int lri, int signal, int slot);
    // The slot when lri is a valid LRI, else a blank slot (valid 0).
    ArincSourceSlot GetSourceSlot(int lri, int signal, int slot) const;

    static int GetSignalType(int signal);
    static const char* GetSignalName(int signal);

private:
    static bool IsSignal(int signal) { return signal >= 0 && signal < kArincSignalCount; }
    static bool IsSlot(int slot) { return slot >= 0 && slot < kArincSlotCount; }
    static bool IsLri(int lri) { return lri >= 0 && lri < kArincLriCount; }
    // A slot counts for a read when its valid byte and the health byte of the
    // LRI it names are both set.
    bool SlotCounts(int signal, int slot) const;
    unsigned char* Slot(int signal, int slot) const;
    bool CheckPosition(int signal, int position, const char* location);
    // An LRI number within the bus; a wild one is logged against location.
    bool CheckLri(int lri, const char* location);

    int busIndex_;
    unsigned char* block_;
    bool lastReadValid_ = false;
};

// The scratchpad messages of one MCDU side. Type I messages answer an entry
// at once ("FORMAT ERROR", "NOT ALLOWED", a page's own text); type II
// messages are raised and withdrawn by conditions on the flight-management
// state, wait in a queue of five and are cleared one by one with CLR. The
// message to show goes into the side's mcduMessage slot of the plan record;
// the MCDU manager copies it onto the screen.
#pragma once

#include "fmgs/base/RoutePageInterface.h"
#include "foundation/LogFileClass.h"
#include "foundation/QN_ErrorReport.h"
#include "foundation/QN_Remember.h"

#include <cstdint>

namespace fmgs {

// One message of the table, and one queue entry (a copy of a table record
// whose self points back at that record).
struct McduMessageEntry {
    std::uint8_t suppressed;    // a CLR has latched the message off
    std::uint8_t latchOnClear;  // 1: a CLR sets suppressed for good
    std::int16_t repeat;        // what countdown is reloaded with
    std::int16_t countdown;
    char text[26];
    std::int32_t colour;  // message-colour code of the scratchpad
    std::int32_t id;
    McduMessageEntry* self;
};

inline constexpr int kMcduMessageCount = 25;
inline constexpr int kMcduQueueSize = 5;
// The five system messages and one answer to the last entry: an answer shows
// even while five system messages wait for their CLR.
inline constexpr int kMcduQueueSlots = kMcduQueueSize + 1;
// Colour code of an empty queue slot.
inline constexpr int kMcduEmptyColour = 2;

// The message table: the one copy of the program, shared by both sides.
struct McduMessageTable {
    McduMessageEntry records[kMcduMessageCount];
};

class CMessages : public QN_ErrorReport {
public:
    CMessages();

    static void RegisterRevisions();

    // side 0 or 1.
    bool InitialiseMcduManager(void* genericSim, RoutePageInterface* routePage, int side);
    void ResetConditions();

    void SetRequests(const std::uint8_t bytes[5]);
    void SetUnknownPinRequest();

    // "CLR" goes to the scratchpad; any other text is queued as a type I
    // message by the next DoMessages.
    void SetMessage(const char* text);
    // The type I flags and "TIME TO EXIT"; any other text is shown at once
    // with the given colour.
    void SetMessage(const char* text, int colour);
    void ReSetMessage();

    void DoMessages();
    void SendClrPressedNow();

    void AddMessage(McduMessageEntry& record);
    void RemoveMessage(McduMessageEntry& record);
    void RemoveOneMessage();
    bool IsQueued(int id) const;
    int IndexOf(int id) const;
    bool IsQueueEmpty() const;
    void ClearQueue();
    void ShowQueueHead();

    int QueueCount() const { return queueCount_; }
    // index 0..kMcduQueueSlots - 1; out of range gives the head.
    const McduMessageEntry& QueueEntry(int index) const;
    int LastShownId() const { return lastShownId_; }
    int LastClearedId() const { return lastClearedId_; }
    bool NotInitialised() const { return notInitialised_ != 0; }

    // The program's message table; nullptr for an id not in it (the first
    // of two records sharing an id).
    static McduMessageTable& MessageTable();
    static McduMessageEntry* FindRecord(int id);
    static bool TypeIShowing() { return typeIShowing_ != 0; }

private:
    void RunConditionCycle();
    void PostTypeOneFlags();
    // Indexes of the table records (id 1015 is on two of them).
    enum MessageIndex : int {
        kMsgPositionInvalid = 0,
        kMsgAlignIrs = 1,
        kMsgCheckGw = 3,
        kMsgUnknownPin = 5,
        kMsgSelectSystem = 6,
        kMsgNewCruiseAlt = 7,
        kMsgAboveMaxFl = 8,
        kMsgEnterDestData = 9,
        kMsgSpeedLimit = 10,
        kMsgLatDiscont = 11,
        kMsgInitWeights = 12,
        kMsgStepDeleted = 14,
        kMsgResetIrs = 15,
        kMsgFormatError = 16,
        kMsgOutOfRange = 17,
        kMsgNotAllowed = 18,
        kMsgText = 19,
        kMsgMoreDrag = 20,
        kMsgHoldSpeed = 21,
        kMsgTimeToExit = 24,
    };

    // Text (at most 24 characters) and colour to the side's scratchpad
    // slot, pending set.
    void WriteSlot(const char* text, int colour);
    // The answers still queued for earlier entries go when a new one comes.
    void DropEntryAnswers();
    void ClearTypeOneFlags();
    static void EmptyEntry(McduMessageEntry& entry);
    static McduMessageEntry& Record(int index);

    // Condition checks of the cycle.
    void CheckEnterDestData();
    void CheckPositionInvalid();
    void CheckLatDiscontinuity();
    void CheckAlignIrs();
    void CheckHoldSpeed();
    void CheckGrossWeight();
    void CheckInitializeWeights();
    void CheckCruiseAltitude();
    void CheckStepDeleted();
    void CheckResetIrsToNav();
    void CheckSelectDesiredSystem();
    void CheckMoreDrag();
    void CheckUnknownPin();
    void CheckSpeedLimit();

    McduMessageEntry queue_[kMcduQueueSlots] = {};
    int queueCount_ = 0;
    int cycleStep_ = 0;
    int lastShownId_ = -1;
    int lastClearedId_ = -1;
    std::uint8_t unknownPinRequest_ = 0;
    std::uint8_t spareRequest_ = 0;
    std::uint8_t requests_[5] = {};  // [0] MORE DRAG, [1] SET HOLD SPD
    int side_ = 0;
    unsigned char* genericSim_ = nullptr;
    RoutePageInterface* routePage_ = nullptr;
    std::uint8_t notInitialised_ = 1;

    // Condition memory.
    double lastCruiseAltitude_ = 0.0;
    int speedLimitCounter_ = 0;
    std::uint8_t discontinuityLatch_ = 0;
    int phase3Counter_ = 0;
    QN_Remember fuelFlowEdge_;
    QN_Remember fromToEdge_;
    QN_Remember selectSystemEdge_;
    LogFileClass log_;

    // One flag for the whole program: a type I text is on a scratchpad.
    static std::uint8_t typeIShowing_;
};

}  // namespace fmgs

using fmgs::CMessages;

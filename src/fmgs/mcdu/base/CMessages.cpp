/*
 * Queues the messages of one MCDU side and writes the one at the head into that side's scratchpad
 * slot. Answers to crew entries mostly arrive through SetMessage, which only raises flags in the
 * route page's record; PostTypeOneFlags later turns those flags into queue entries. AddMessage
 * applies suppression, the queue limits and the repeat countdown, and ShowQueueHead writes the
 * head when its id differs from the last one shown. Queues belong to each object, but the message
 * table, with its countdowns and suppression, is shared by all of them. InitialiseMcduManager has
 * to succeed first, since it sets the route page and side that the slot writes use.
 */
#include "fmgs/mcdu/base/CMessages.h"

#include "foundation/ConfigControl.h"
#include "foundation/TextFunctions.h"

#include <cstring>
#include <limits>

namespace fmgs {

namespace {

const char* const kRevisionHeader = "%Z% CMessages QN2412:02 CMessages.h $Revision: 1.4 $";
const char* const kRevisionSource = "%Z% CMessages QN2412:01 CMessages.cpp $Revision: 1.6 $";

// Every text that reaches a scratchpad slot fits the screen's 25-byte field
// with its terminator.
constexpr int kShownChars = 24;

struct InitialRecord {
    // Copied into the record's suppressed field when CLR removes the message; with 1, AddMessage
    // then refuses it.
    std::uint8_t latchOnClear;
    // Reload value of the countdown, counted in AddMessage calls and not in time. With 10, a
    // message taken off by RemoveMessage is queued again on the 10th call; with 0, on the next.
    std::int16_t repeat;
    std::int32_t colour;
    std::int32_t id;
    const char* text;
};

// In table order (CMessages::MessageIndex names the ones raised here).
constexpr InitialRecord kInitial[kMcduMessageCount] = {
    {1, 10, 1, 1001, "A/C POSITION INVALID"},
    {1, 10, 1, 1002, "ALIGN IRS"},
    {0, 10, 0, 1003, "CABIN RATE EXCEEDED"},
    {0, 100, 1, 1004, "CHECK GW"},
    {0, 10, 0, 1006, "CHECK TAKEOFF DATA"},
    {0, 10, 0, 1007, "UNKOWN PROGRAM PIN"},
    {0, 0, 0, 1008, "SELECT DESIRED SYSTEM"},
    {0, 0, 0, 1009, "NEW CRZ ALT\t"},
    {0, 30, 0, 1010, "CRZ FL ABOVE MAX FL"},
    {1, 10, 1, 1011, "ENTER DEST DATA"},
    {0, 10, 1, 1012, "SPD LIM EXCEEDED"},
    {0, 10, 1, 1013, "LAT DISCONT AHEAD"},
    {0, 100, 1, 1014, "INITIALIZE WEIGHTS"},
    {0, 100, 0, 1015, "NO INTERSECTION FOUND"},
    {0, 100, 0, 1015, "STEP DELETED"},
    {1, 100, 1, 1016, "RESET IRS TO NAV"},
    {0, 0, 0, 1017, "FORMAT ERROR"},
    {0, 0, 0, 1018, "ENTRY OUT OF RANGE"},
    {0, 0, 0, 1019, "NOT ALLOWED"},
    {0, 0, 0, 1020, "XXX XXX XXX"},
    {0, 0, 0, 1021, "MORE DRAG"},
    {0, 0, 0, 1022, "SET HOLD SPD"},
    {0, 0, 0, 1023, "SET MNGD SPD"},
    {0, 0, 0, 1024, "SET GREEEN DOT SPD"},
    {0, 0, 1, 1025, "TIME TO EXIT"},
};

// FORMAT ERROR, ENTRY OUT OF RANGE, NOT ALLOWED and a page's own text: the
// answers to a crew entry.
bool IsEntryAnswer(int id)
{
    // The range relies on the answers keeping consecutive ids in kInitial; a new answer needs an
    // id inside it to get queue priority and to be dropped by DropEntryAnswers.
    return id >= 1017 && id <= 1020;
}

bool Showable(const char* text)
{
    // Only the part that WriteSlot would copy is checked; an empty text passes.
    for (int i = 0; i < kShownChars && text[i] != 0; ++i) {
        if (text[i] < ' ' || text[i] > '{')
            return false;
    }
    return true;
}

}  // namespace

// The extern is needed because a const at namespace scope otherwise has internal linkage.
extern const char* const kMessagesConditionsRevision;

// One value for all CMessages objects, not one per side: while it is set, SendClrPressedNow leaves
// the queue alone in each of them.
std::uint8_t CMessages::typeIShowing_ = 0;

CMessages::CMessages()
{
    RegisterRevisions();
    for (auto& entry : queue_)
        EmptyEntry(entry);
}

void CMessages::RegisterRevisions()
{
    static bool done = false;
    ReportRevisionsOnce(done, "CMessages", {kRevisionHeader, kRevisionSource, kMessagesConditionsRevision});
}

McduMessageTable& CMessages::MessageTable()
{
    static McduMessageTable table = [] {
        // Value initialisation leaves countdown and suppressed at 0, so the first AddMessage of a
        // record takes the countdown to -1 and queues it without a wait.
        McduMessageTable t{};
        for (int i = 0; i < kMcduMessageCount; ++i) {
            McduMessageEntry& r = t.records[i];
            r.latchOnClear = kInitial[i].latchOnClear;
            r.repeat = kInitial[i].repeat;
            r.colour = kInitial[i].colour;
            r.id = kInitial[i].id;
            SafeStrCopy(r.text, kInitial[i].text, sizeof r.text);
        }
        return t;
    }();
    // The records point at themselves once they sit in the static table.
    static const bool linked = [] {
        for (auto& r : table.records)
            r.self = &r;
        return true;
    }();
    (void)linked;
    return table;
}

McduMessageEntry* CMessages::FindRecord(int id)
{
    for (auto& r : MessageTable().records) {
        if (r.id == id)
            return &r;
    }
    return nullptr;
}

// The index is not checked; callers pass the MessageIndex constants, which must match the order of
// kInitial.
McduMessageEntry& CMessages::Record(int index)
{
    return MessageTable().records[index];
}

void CMessages::EmptyEntry(McduMessageEntry& entry)
{
    entry = McduMessageEntry{};
    entry.colour = kMcduEmptyColour;
    // An id of -1 marks a free slot, which is what IsQueueEmpty looks for. Zero would not do, as
    // the struct's default is not the marker.
    entry.id = -1;
}

bool CMessages::InitialiseMcduManager(void* genericSim, RoutePageInterface* routePage, int side)
{
    const char* location = "CMessages::InitialiseMcduManager";
    if (side < 0) {
        SetErrorCode(location, "Side Less than zero", side);
        return false;
    }
    if (side > 2) {
        SetErrorCode(location, "Side > CENTER", side);
        return false;
    }
    // The plan record holds a scratchpad slot for the left and right MCDU only.
    if (side == 2) {
        SetErrorCode(location, "Side has no scratchpad", side);
        return false;
    }
    if (genericSim == nullptr) {
        SetError(location, "Shared Memory pointer is NULL");
        return false;
    }
    if (routePage == nullptr) {
        SetError(location, "Route Page data pointer is NULL");
        return false;
    }
    genericSim_ = static_cast<unsigned char*>(genericSim);
    routePage_ = routePage;
    side_ = side;
    cycleStep_ = 0;
    queueCount_ = 0;
    lastShownId_ = -1;
    lastClearedId_ = -1;
    ResetConditions();
    for (auto& entry : queue_)
        EmptyEntry(entry);
    unknownPinRequest_ = 0;
    spareRequest_ = 0;
    std::memset(requests_, 0, sizeof requests_);
    // Cleared last, after every check has passed, so a refused call leaves the flag as it was. The
    // other methods test it before they touch routePage_.
    notInitialised_ = 0;
    return true;
}

void CMessages::ResetConditions()
{
    phase3Counter_ = 0;
    fuelFlowEdge_ = QN_Remember();
    fromToEdge_ = QN_Remember();
    selectSystemEdge_ = QN_Remember();
    lastCruiseAltitude_ = 0.0;
    speedLimitCounter_ = 0;
    discontinuityLatch_ = 0;
}

void CMessages::SetRequests(const std::uint8_t bytes[5])
{
    // The array parameter is really a pointer, so the size has to come from requests_. A null
    // pointer keeps the earlier requests.
    if (bytes != nullptr)
        std::memcpy(requests_, bytes, sizeof requests_);
}

void CMessages::SetUnknownPinRequest()
{
    unknownPinRequest_ = 1;
}

void CMessages::WriteSlot(const char* text, int colour)
{
    // The whole field is zeroed first so that no tail of a longer previous text remains, and
    // pending is set only once text and colour are in place.
    McduMessageRecord& slot = routePage_->mcduMessage[side_];
    std::memset(slot.text, 0, sizeof slot.text);
    SafeStrCopy(slot.text, text, kShownChars + 1);
    slot.colour = colour;
    slot.pending = 1;
}

void CMessages::SetMessage(const char* text)
{
    if (notInitialised_ || text == nullptr)
        return;
    // CLR bypasses the flags and the queue and goes straight to the slot; other texts wait in
    // typeOne.text for PostTypeOneFlags.
    if (MatchStrings(text, "CLR")) {
        WriteSlot(text, 0);
        return;
    }
    TypeOneMessageRecord& typeOne = routePage_->typeOneMessage[side_];
    // One answer an entry: the last check's.
    ClearTypeOneFlags();
    SafeStrCopy(typeOne.text, text, kShownChars + 1);
    typeOne.textPending = 1;
}

void CMessages::ClearTypeOneFlags()
{
    TypeOneMessageRecord& typeOne = routePage_->typeOneMessage[side_];
    typeOne.formatError = 0;
    typeOne.outOfRange = 0;
    typeOne.notAllowed = 0;
    typeOne.textPending = 0;
}

void CMessages::SetMessage(const char* text, int colour)
{
    if (notInitialised_ || text == nullptr)
        return;
    TypeOneMessageRecord& typeOne = routePage_->typeOneMessage[side_];
    // An entry's checks all run; the last one's answer is the one shown.
    if (std::strcmp(text, "FORMAT ERROR") == 0) {
        ClearTypeOneFlags();
        typeOne.formatError = 1;
    } else if (std::strcmp(text, "OUT OF RANGE") == 0 || std::strcmp(text, "ENTRY OUT OF RANGE") == 0) {
        ClearTypeOneFlags();
        typeOne.outOfRange = 1;
    } else if (std::strcmp(text, "NOT ALLOWED") == 0) {
        ClearTypeOneFlags();
        typeOne.notAllowed = 1;
    } else if (std::strcmp(text, "TIME TO EXIT") == 0) {
        typeOne.timeToExit = 1;
        AddMessage(Record(kMsgTimeToExit));
        typeOne.timeToExit = 0;
    } else {
        // Any other text is written at once, over whatever the slot holds, without entering the
        // queue. The flag keeps a CLR meant for this text from removing the queued message behind
        // it.
        WriteSlot(text, colour);
        typeIShowing_ = 1;
    }
}

void CMessages::ReSetMessage()
{
    if (notInitialised_)
        return;
    WriteSlot("@", 0);
    typeIShowing_ = 0;
}

void CMessages::AddMessage(McduMessageEntry& record)
{
    if (notInitialised_ || record.suppressed != 0)
        return;
    // Five system messages at most; an answer also has the slot beyond them.
    const bool answer = IsEntryAnswer(record.id);
    // This return comes before the countdown step, so a record's wait does not advance while the
    // queue is full.
    if (queueCount_ >= (answer ? kMcduQueueSlots : kMcduQueueSize))
        return;
    // Held at the bottom so that a message raised for hours while queued
    // does not wrap round to a long wait.
    if (record.countdown > std::numeric_limits<std::int16_t>::min())
        --record.countdown;
    // The countdown has already been stepped here, so it also runs down while the message is still
    // queued. The id test keeps a message from being queued twice.
    if (record.countdown >= 1 || IsQueued(record.id))
        return;
    // An answer to an entry goes ahead of the system messages waiting for a
    // CLR, or the crew would not see that the entry was refused.
    int at = queueCount_;
    if (answer) {
        // Answers keep their order among themselves: with 1017, 1001 queued, adding 1019 gives at
        // = 1 and the queue 1017, 1019, 1001.
        at = 0;
        while (at < queueCount_ && IsEntryAnswer(queue_[at].id))
            ++at;
        for (int i = queueCount_; i > at; --i)
            queue_[i] = queue_[i - 1];
    }
    McduMessageEntry& entry = queue_[at];
    EmptyEntry(entry);
    entry.self = record.self;
    entry.id = record.id;
    entry.colour = record.colour;
    // The entry holds its own copy of the text, so a later change to the table record does not
    // alter a message already queued.
    SafeStrCopy(entry.text, record.text, kShownChars + 1);
    ++queueCount_;
    record.countdown = record.repeat;
}

void CMessages::RemoveMessage(McduMessageEntry& record)
{
    if (notInitialised_)
        return;
    const int index = IndexOf(record.id);
    if (index < 0 || queueCount_ < 1)
        return;
    for (int i = index; i + 1 < queueCount_; ++i)
        queue_[i] = queue_[i + 1];
    EmptyEntry(queue_[queueCount_ - 1]);
    --queueCount_;
    // Restarts the full wait, so a condition that flickers does not bring the message straight
    // back. RemoveOneMessage does not do this.
    record.countdown = record.repeat;
    if (queueCount_ == 0)
        ReSetMessage();
}

void CMessages::RemoveOneMessage()
{
    if (notInitialised_)
        return;
    // Shifts all slots whatever the count; the free ones are simply copied along. On an empty
    // queue this still ends in ReSetMessage.
    for (int i = 0; i + 1 < kMcduQueueSlots; ++i)
        queue_[i] = queue_[i + 1];
    EmptyEntry(queue_[kMcduQueueSlots - 1]);
    if (queueCount_ > 0)
        --queueCount_;
    if (queueCount_ == 0)
        ReSetMessage();
}

bool CMessages::IsQueued(int id) const
{
    return IndexOf(id) >= 0;
}

int CMessages::IndexOf(int id) const
{
    // Searches free slots too, so looking for -1 finds the first free one.
    for (int i = 0; i < kMcduQueueSlots; ++i) {
        if (queue_[i].id == id)
            return i;
    }
    return -1;
}

bool CMessages::IsQueueEmpty() const
{
    for (const auto& entry : queue_) {
        if (entry.id != -1)
            return false;
    }
    return true;
}

void CMessages::ClearQueue()
{
    for (auto& entry : queue_)
        EmptyEntry(entry);
    queueCount_ = 0;
}

const McduMessageEntry& CMessages::QueueEntry(int index) const
{
    // A bad index yields the head, which may be a free entry with id -1, so callers get a valid
    // reference.
    if (index < 0 || index >= kMcduQueueSlots)
        index = 0;
    return queue_[index];
}

void CMessages::SendClrPressedNow()
{
    if (notInitialised_ || IsQueueEmpty() || typeIShowing_ != 0)
        return;
    // Read before the removal, because the shift overwrites slot 0. The pointer leads to the
    // static table and stays valid afterwards.
    McduMessageEntry* record = queue_[0].self;
    RemoveOneMessage();
    ShowQueueHead();
    if (record != nullptr) {
        lastClearedId_ = record->id;
        // Acts on the shared record, so a latched message such as ALIGN IRS is then refused by
        // AddMessage for every object, not just the side where CLR was pressed.
        record->suppressed = record->latchOnClear;
    }
}

void CMessages::ShowQueueHead()
{
    if (notInitialised_)
        return;
    if (IsQueueEmpty()) {
        // Forgetting the last id lets the same message be written again if it is the next one
        // queued.
        lastShownId_ = -1;
        return;
    }
    const McduMessageEntry& head = queue_[0];
    // A text still holding a control character (the tab of NEW CRZ ALT
    // before its altitude is known) is never shown.
    if (head.id != lastShownId_ && Showable(head.text)) {
        WriteSlot(head.text, head.colour);
        lastShownId_ = head.id;
    }
}

void CMessages::DoMessages()
{
    if (notInitialised_)
        return;
    // An emptied scratchpad means the directly written text is gone, so CLR may act on the queue
    // again.
    if (typeIShowing_ != 0 && routePage_->scratchpadCopy[0] == 0)
        typeIShowing_ = 0;
    // Runs before ShowQueueHead so that a message it queues can reach the slot in the same call.
    RunConditionCycle();
    ShowQueueHead();
}

void CMessages::DropEntryAnswers()
{
    // Compacts in place and keeps the order: ids 1019, 1001, 1011 become 1001, 1011 with kept = 2,
    // and the slots from 2 on are emptied.
    int kept = 0;
    for (int i = 0; i < queueCount_; ++i) {
        if (!IsEntryAnswer(queue_[i].id))
            queue_[kept++] = queue_[i];
    }
    for (int i = kept; i < kMcduQueueSlots; ++i)
        EmptyEntry(queue_[i]);
    queueCount_ = kept;
}

void CMessages::PostTypeOneFlags()
{
    TypeOneMessageRecord& typeOne = routePage_->typeOneMessage[side_];
    if (typeOne.formatError != 0 || typeOne.outOfRange != 0 || typeOne.notAllowed != 0 ||
        typeOne.textPending != 0) {
        // A new entry's answer replaces the one of the entry before, and shows
        // even when it has the same id.
        DropEntryAnswers();
        // Without this, a second FORMAT ERROR in a row would match the last shown id and
        // ShowQueueHead would not write it.
        lastShownId_ = -1;
    }
    if (typeOne.formatError != 0) {
        AddMessage(Record(kMsgFormatError));
        // The flag is cleared whether or not AddMessage took the message, so each request is tried
        // once.
        typeOne.formatError = 0;
    }
    if (typeOne.outOfRange != 0) {
        AddMessage(Record(kMsgOutOfRange));
        typeOne.outOfRange = 0;
    }
    if (typeOne.notAllowed != 0) {
        AddMessage(Record(kMsgNotAllowed));
        typeOne.notAllowed = 0;
    }
    if (typeOne.textPending != 0) {
        // The text must be in the record before AddMessage, which copies it into the queue. The
        // earlier drop matters here too: all free texts share one id, and a queued one would block
        // the new one.
        McduMessageEntry& record = Record(kMsgText);
        std::memset(record.text, 0, sizeof record.text);
        SafeStrCopy(record.text, typeOne.text, kShownChars + 1);
        AddMessage(record);
        typeOne.textPending = 0;
    }
}

}  // namespace fmgs

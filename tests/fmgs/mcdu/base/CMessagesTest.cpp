/*
 * Drives the MCDU message handler end to end: conditions and flags in a plan record become entries
 * in a queue, and the head of that queue is written to one side's scratchpad slot. Tests change
 * fields of the page record or post texts, run DoMessages through Frames, then read back the queue
 * and the slot. The handler and the page belong to the fixture, but the message table is shared by
 * the whole program, so Fresh has to undo what earlier tests left in it. Conditions need a full
 * cycle of frames to be noticed, whereas posted answers appear in the next frame.
 */
#include "fmgs/mcdu/base/CMessages.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using fmgs::kMcduEmptyColour;
using fmgs::McduMessageEntry;
using fmgs::McduMessageRecord;

// Condition tests count in cycles because one cycle gives a standing condition one raise:
// Frames(99 * kCycle) is 891 frames but 99 raises. Posted flags and texts are picked up by a
// single frame.
constexpr int kCycle = 9;  // frames in which every condition is looked at once

constexpr int kAlignIrs = 1002;
constexpr int kCheckGw = 1004;
constexpr int kNewCrzAlt = 1009;
constexpr int kAboveMaxFl = 1010;
constexpr int kFormatError = 1017;
constexpr int kOutOfRange = 1018;
constexpr int kNotAllowed = 1019;
constexpr int kTypeOneText = 1020;
constexpr int kTimeToExit = 1025;

// One side's handler over a zeroed plan record. The message table is the
// program's one copy, so each test starts it afresh.
struct MessagesFixture : ::testing::Test {
    std::vector<unsigned char> block = std::vector<unsigned char>(64, 0);
    std::unique_ptr<RoutePageInterface> page = std::make_unique<RoutePageInterface>();
    CMessages messages;

    void SetUp() override { Fresh(); }

    // A new plan record and a freshly initialised handler and table.
    void Fresh()
    {
        // A latch or a half-spent countdown left in the shared table by one test would keep a
        // message out of the queue in the next, so both are zeroed in every record.
        for (auto& r : CMessages::MessageTable().records) {
            r.suppressed = 0;
            r.countdown = 0;
        }
        // The new cruise altitude condition writes the level into this record, so the bare text is
        // put back. The trailing tab matters: a text holding a control character is not shown,
        // which keeps the message off the scratchpad until a level replaces the tab.
        std::strcpy(CMessages::FindRecord(kNewCrzAlt)->text, "NEW CRZ ALT\t");
        // Assigning a new page destroys the old one, so the handler must be initialised again with
        // the new pointer before any frame runs.
        page = std::make_unique<RoutePageInterface>();
        // A failing ASSERT leaves Fresh but not the test that called it; only the call from SetUp
        // keeps the test body from running.
        ASSERT_TRUE(messages.InitialiseMcduManager(block.data(), page.get(), 0));
        messages.ReSetMessage();  // the program-wide type I flag
        // Cleared last, so a test starts from an empty slot whatever the calls above wrote there.
        page->mcduMessage[0] = {};
    }

    void Frames(int n)
    {
        for (int i = 0; i < n; ++i)
            messages.DoMessages();
    }

    McduMessageRecord& Slot() { return page->mcduMessage[0]; }
    // The length is bounded by the field size, so a text that fills the slot without a terminator
    // can still be read.
    std::string SlotText() { return std::string(Slot().text, strnlen(Slot().text, sizeof Slot().text)); }
    // The id must exist in the table, because the pointer found is dereferenced unchecked. The
    // reference is to the shared record itself, so changes through it are seen by every handler.
    static McduMessageEntry& Record(int id) { return *CMessages::FindRecord(id); }
};

TEST_F(MessagesFixture, InitialisationRefusesBadSidesAndNullLinks)
{
    struct Case {
        bool block;
        bool record;
        int side;
        const char* text;
    };
    // Side 2 gets its own error, apart from 3: it lies inside the range of sides but has no
    // scratchpad. That leaves 0 and 1 as the sides that can be initialised. The last two cases use
    // a good side, so the null link alone causes the refusal.
    const Case cases[] = {
        {true, true, -1, "Side Less than zero"},
        {true, true, 3, "Side > CENTER"},
        {true, true, 2, "Side has no scratchpad"},
        {false, true, 1, "Shared Memory pointer is NULL"},
        {true, false, 1, "Route Page data pointer is NULL"},
    };
    for (const auto& c : cases) {
        CMessages m;
        EXPECT_FALSE(m.InitialiseMcduManager(c.block ? block.data() : nullptr, c.record ? page.get() : nullptr,
                                             c.side))
            << c.text;
        EXPECT_NE(std::string(m.GetErrorText()).find(c.text), std::string::npos) << m.GetErrorText();
        EXPECT_TRUE(m.NotInitialised());
        // An object left uninitialised touches nothing.
        m.SetMessage("FORMAT ERROR", 0);
        m.DoMessages();
        EXPECT_EQ(page->typeOneMessage[1].formatError, 0);
        EXPECT_EQ(m.QueueCount(), 0);
    }
    CMessages right;
    EXPECT_TRUE(right.InitialiseMcduManager(block.data(), page.get(), 1));
    EXPECT_FALSE(right.NotInitialised());
}

TEST_F(MessagesFixture, AFullQueueIgnoresASixthRaiseUntilOneIsRemoved)
{
    // Five ids fill the queue exactly. AddMessage reports nothing when there is no room, so the
    // test has to ask IsQueued whether 1023 got in.
    const int ids[] = {kFormatError, kOutOfRange, kNotAllowed, 1021, 1022};
    for (int id : ids)
        messages.AddMessage(Record(id));
    ASSERT_EQ(messages.QueueCount(), 5);
    messages.AddMessage(Record(1023));
    EXPECT_FALSE(messages.IsQueued(1023));

    // Removing the head: four entries move up, the fifth slot is empty.
    messages.RemoveMessage(Record(kFormatError));
    EXPECT_EQ(messages.QueueCount(), 4);
    EXPECT_FALSE(messages.IsQueued(kFormatError));
    // With the head gone, old entry i + 1 sits at i: 1018, 1019, 1021, 1022 now occupy 0 to 3,
    // which is why 1019 is found at index 1 below.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(messages.QueueEntry(i).id, ids[i + 1]);
    const McduMessageEntry& last = messages.QueueEntry(4);
    EXPECT_EQ(last.id, -1);
    EXPECT_EQ(last.colour, kMcduEmptyColour);
    EXPECT_EQ(last.text[0], 0);
    EXPECT_EQ(messages.IndexOf(kNotAllowed), 1);

    // The refused raise was dropped, not remembered: 1023 enters when it is raised again and takes
    // the freed last place, index 4.
    messages.AddMessage(Record(1023));
    EXPECT_EQ(messages.IndexOf(1023), 4);
}

TEST_F(MessagesFixture, RemovingFromTheMiddleKeepsTheOrderAndAnEmptyQueueShowsTheBlank)
{
    for (int id : {kFormatError, kOutOfRange, kNotAllowed})
        messages.AddMessage(Record(id));
    messages.RemoveMessage(Record(kOutOfRange));
    EXPECT_EQ(messages.QueueEntry(0).id, kFormatError);
    EXPECT_EQ(messages.QueueEntry(1).id, kNotAllowed);
    EXPECT_EQ(messages.QueueEntry(2).id, -1);
    // A message not queued is left alone.
    messages.RemoveMessage(Record(kOutOfRange));
    EXPECT_EQ(messages.QueueCount(), 2);

    messages.RemoveMessage(Record(kFormatError));
    // Emptying the slot first proves that the blank seen below was written by removing the last
    // entry. No frame runs in this test, so RemoveMessage itself must write it, with pending set
    // so that the blank gets copied out.
    Slot() = {};
    messages.RemoveMessage(Record(kNotAllowed));
    EXPECT_TRUE(messages.IsQueueEmpty());
    EXPECT_EQ(SlotText(), "@");
    EXPECT_EQ(Slot().pending, 1);
    EXPECT_EQ(Slot().colour, 0);
}

TEST_F(MessagesFixture, TypeOneFlagsAreQueuedOnceAndShownAtTheHead)
{
    // Posting sets a flag and queues nothing yet. Two posts before a frame therefore leave one
    // flag and one queue entry, and the frame that queues the message clears the flag.
    messages.SetMessage("FORMAT ERROR", 0);
    messages.SetMessage("FORMAT ERROR", 0);
    EXPECT_EQ(page->typeOneMessage[0].formatError, 1);
    Frames(1);
    EXPECT_EQ(messages.QueueCount(), 1);
    EXPECT_EQ(page->typeOneMessage[0].formatError, 0);
    EXPECT_EQ(SlotText(), "FORMAT ERROR");
    EXPECT_EQ(Slot().pending, 1);

    // The head is written once; the manager clears pending after copying it.
    Slot().pending = 0;
    Frames(1);
    EXPECT_EQ(Slot().pending, 0);

    struct Case {
        const char* text;
        int id;
    };
    const Case cases[] = {
        {"OUT OF RANGE", kOutOfRange},
        {"ENTRY OUT OF RANGE", kOutOfRange},
        {"NOT ALLOWED", kNotAllowed},
    };
    for (const auto& c : cases) {
        // Takes away the message left by the previous round, so a count of 1 afterwards can come
        // from nothing but the new post. The first two texts differ but lead to the same id.
        messages.SendClrPressedNow();
        messages.SetMessage(c.text, 0);
        Frames(1);
        EXPECT_TRUE(messages.IsQueued(c.id)) << c.text;
        EXPECT_EQ(messages.QueueCount(), 1) << c.text;
    }
}

// A system message waiting for its CLR must not hide the answer to an entry:
// the answer shows at once, and the system message comes back after it.
TEST_F(MessagesFixture, AnEntrysAnswerShowsAheadOfAWaitingSystemMessage)
{
    struct Case {
        const char* posted;
        bool pageText;  // queued as the page's own text
    };
    const Case cases[] = {
        {"FORMAT ERROR", false},
        {"ENTRY OUT OF RANGE", false},
        {"NOT ALLOWED", false},
        {"ZZZ NOT IN DATA BASE", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.posted);
        Fresh();
        messages.AddMessage(Record(kCheckGw));
        messages.AddMessage(Record(kAboveMaxFl));
        Frames(1);
        ASSERT_EQ(SlotText(), "CHECK GW");

        // The two overloads take different routes: a lone text is queued as the page's own text,
        // while a known text with a colour sets that message's flag.
        if (c.pageText)
            messages.SetMessage(c.posted);
        else
            messages.SetMessage(c.posted, 0);
        Frames(1);
        EXPECT_EQ(SlotText(), c.posted);
        // Two system messages and one answer make three. The second answer below leaves the count
        // at three because it takes the place of the first instead of joining it.
        EXPECT_EQ(messages.QueueCount(), 3);

        // The next entry's answer replaces this one: one CLR takes it away.
        messages.SetMessage("NOT ALLOWED", 0);
        Frames(1);
        EXPECT_EQ(SlotText(), "NOT ALLOWED");
        EXPECT_EQ(messages.QueueCount(), 3);
        messages.SendClrPressedNow();
        // SendClrPressedNow updates the slot itself; no frame runs between the key and this check.
        // The system messages return in the order they were queued.
        EXPECT_EQ(SlotText(), "CHECK GW");
        messages.SendClrPressedNow();
        EXPECT_EQ(SlotText(), "CRZ FL ABOVE MAX FL");
    }
}

// Each entry has one answer, the last check's, and it shows at once even with
// five system messages waiting for their CLR; the system messages stay.
TEST_F(MessagesFixture, EachEntryGetsOneAnswerShownEvenOnAFullQueue)
{
    // Messages the condition cycle leaves alone over a zeroed record.
    const int system[] = {1003, 1006, kAboveMaxFl, 1021, 1022};
    struct Entry {
        std::vector<std::string> posts;  // in the order the entry's checks ran
        std::string shown;
        int id;
    };
    // Neighbouring entries are chosen to catch answers that fail to replace each other: two page
    // texts share one id but differ in wording, and NOT ALLOWED comes twice running, so the second
    // must be shown again although nothing in its text changed.
    const Entry entries[] = {
        {{"FORMAT ERROR"}, "FORMAT ERROR", kFormatError},
        {{"FORMAT ERROR", "ENTRY OUT OF RANGE"}, "ENTRY OUT OF RANGE", kOutOfRange},
        {{"text:XYZ NOT IN DATA BASE"}, "XYZ NOT IN DATA BASE", kTypeOneText},
        {{"text:QQQ NOT IN DATA BASE"}, "QQQ NOT IN DATA BASE", kTypeOneText},
        {{"ENTRY OUT OF RANGE", "NOT ALLOWED"}, "NOT ALLOWED", kNotAllowed},
        {{"NOT ALLOWED"}, "NOT ALLOWED", kNotAllowed},
        {{"text:ABC NOT IN DATA BASE", "FORMAT ERROR"}, "FORMAT ERROR", kFormatError},
    };
    for (bool full : {false, true}) {
        SCOPED_TRACE(full ? "five system messages queued" : "empty queue");
        Fresh();
        if (full) {
            for (int id : system)
                messages.AddMessage(Record(id));
            ASSERT_EQ(messages.QueueCount(), 5);
        }
        Frames(1);
        for (const auto& e : entries) {
            SCOPED_TRACE(e.shown);
            for (const auto& p : e.posts) {
                // The "text:" prefix belongs to the test and picks the overload; substr(5) strips
                // it before posting.
                if (p.rfind("text:", 0) == 0)
                    messages.SetMessage(p.substr(5).c_str());
                else
                    messages.SetMessage(p.c_str(), 0);
            }
            // With pending cleared, finding it at 1 after the frame proves that this entry's
            // answer was written anew, even when its text equals the one already in the slot.
            Slot().pending = 0;
            Frames(1);
            EXPECT_EQ(SlotText(), e.shown);
            EXPECT_EQ(Slot().pending, 1);
            EXPECT_EQ(messages.QueueEntry(0).id, e.id);
            // An answer may take a sixth place beyond the five open to system messages, so a full
            // queue neither blocks it nor loses an entry to it.
            EXPECT_EQ(messages.QueueCount(), full ? 6 : 1);
            // Nothing of the entry comes after it.
            Slot().pending = 0;
            // If an earlier check's post, such as FORMAT ERROR before ENTRY OUT OF RANGE, had
            // stayed queued or flagged, these extra frames would bring it up and set pending.
            Frames(2);
            EXPECT_EQ(Slot().pending, 0);
        }
        // One CLR takes the answer; the system messages follow in order.
        messages.SendClrPressedNow();
        if (full) {
            EXPECT_EQ(SlotText(), "CABIN RATE EXCEEDED");
            for (int i = 0; i < 5; ++i)
                EXPECT_EQ(messages.QueueEntry(i).id, system[i]);
            // A sixth system message still waits for room.
            messages.AddMessage(Record(1023));
            EXPECT_FALSE(messages.IsQueued(1023));
        } else {
            EXPECT_EQ(SlotText(), "@");
        }
    }
}

TEST_F(MessagesFixture, APageTextIsQueuedBoundedAsTheTextMessage)
{
    struct Case {
        const char* text;
        const char* shown;
    };
    // The second text has 36 characters and is cut after X, the 24th, which leaves one byte of a
    // 25-byte field for the terminator.
    const Case cases[] = {
        {"KXYZ NOT IN DATA BASE", "KXYZ NOT IN DATA BASE"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789", "ABCDEFGHIJKLMNOPQRSTUVWX"},
    };
    for (const auto& c : cases) {
        messages.SendClrPressedNow();
        messages.SetMessage(c.text);
        EXPECT_EQ(page->typeOneMessage[0].textPending, 1);
        Frames(1);
        ASSERT_TRUE(messages.IsQueued(kTypeOneText)) << c.text;
        EXPECT_STREQ(messages.QueueEntry(0).text, c.shown);
        EXPECT_EQ(SlotText(), c.shown);
    }
}

TEST_F(MessagesFixture, ClrAndOtherTextsGoStraightToTheSlot)
{
    messages.SetMessage(" C L R ");
    EXPECT_EQ(SlotText(), " C L R ");
    EXPECT_EQ(Slot().colour, 0);
    EXPECT_EQ(page->typeOneMessage[0].textPending, 0);
    EXPECT_FALSE(CMessages::TypeIShowing());

    // A text longer than the scratchpad is cut to fit its 25-byte field.
    messages.SetMessage("FCN NOT AVAILABLE FOR THIS AIRCRAFT", 3);
    EXPECT_EQ(SlotText(), "FCN NOT AVAILABLE FOR TH");
    EXPECT_EQ(Slot().colour, 3);
    EXPECT_TRUE(CMessages::TypeIShowing());

    // The flag stays while the scratchpad holds text and goes with it.
    std::strcpy(page->scratchpadCopy, "FCN");
    Frames(1);
    EXPECT_TRUE(CMessages::TypeIShowing());
    page->scratchpadCopy[0] = 0;
    Frames(1);
    EXPECT_FALSE(CMessages::TypeIShowing());
}

TEST_F(MessagesFixture, TimeToExitIsQueuedAtOnce)
{
    // Unlike the other flagged texts, this one is in the queue before any frame runs and leaves
    // its flag at 0. The slot colour is 1 although 0 was passed, so that argument does not decide
    // the colour of a queued message.
    messages.SetMessage("TIME TO EXIT", 0);
    EXPECT_TRUE(messages.IsQueued(kTimeToExit));
    EXPECT_EQ(page->typeOneMessage[0].timeToExit, 0);
    messages.ShowQueueHead();
    EXPECT_EQ(SlotText(), "TIME TO EXIT");
    EXPECT_EQ(Slot().colour, 1);
}

TEST_F(MessagesFixture, ClrIsIgnoredWhileATypeOneTextShows)
{
    messages.AddMessage(Record(kFormatError));
    messages.SetMessage("NOT IN DATA BASE", 0);
    messages.SendClrPressedNow();
    EXPECT_TRUE(messages.IsQueued(kFormatError));
    // An id of -1 means that nothing has been cleared yet, so the key press was ignored as a
    // whole, not just kept from removing the head.
    EXPECT_EQ(messages.LastClearedId(), -1);
}

TEST_F(MessagesFixture, ClrRemovesTheHeadAndShowsTheNext)
{
    messages.AddMessage(Record(kFormatError));
    messages.AddMessage(Record(kNotAllowed));
    Frames(1);
    EXPECT_EQ(SlotText(), "FORMAT ERROR");
    messages.SendClrPressedNow();
    EXPECT_EQ(SlotText(), "NOT ALLOWED");
    EXPECT_EQ(messages.LastClearedId(), kFormatError);
    // CLR moves LastShownId on to the next message at once. When the queue runs empty, the id
    // becomes -1 after a further frame, hence the Frames(1) below.
    EXPECT_EQ(messages.LastShownId(), kNotAllowed);
    messages.SendClrPressedNow();
    EXPECT_EQ(SlotText(), "@");
    EXPECT_TRUE(messages.IsQueueEmpty());
    Frames(1);
    EXPECT_EQ(messages.LastShownId(), -1);
    // Type I messages do not latch: the next post shows again.
    messages.SetMessage("FORMAT ERROR", 0);
    Frames(1);
    EXPECT_EQ(SlotText(), "FORMAT ERROR");
}

TEST_F(MessagesFixture, ClrOnAlignIrsLatchesItOffForBothSides)
{
    page->fmsInputs.sensorRecord1.aligning = 1;
    Frames(kCycle);
    ASSERT_TRUE(messages.IsQueued(kAlignIrs));
    EXPECT_EQ(SlotText(), "ALIGN IRS");
    EXPECT_EQ(Slot().colour, 1);

    messages.SendClrPressedNow();
    EXPECT_FALSE(messages.IsQueued(kAlignIrs));
    EXPECT_EQ(SlotText(), "@");
    // The condition still holds, so these 30 cycles are 30 more raises. A withdrawn ALIGN IRS
    // comes back after ten, so staying away this long shows a latch and not a countdown.
    Frames(30 * kCycle);
    EXPECT_FALSE(messages.IsQueued(kAlignIrs));

    // The one table serves both sides.
    CMessages right;
    ASSERT_TRUE(right.InitialiseMcduManager(block.data(), page.get(), 1));
    for (int i = 0; i < 3 * kCycle; ++i)
        right.DoMessages();
    EXPECT_FALSE(right.IsQueued(kAlignIrs));
}

TEST_F(MessagesFixture, AlignIrsIsWithdrawnOnTheIrsPages)
{
    page->fmsInputs.sensorRecord0.aligning = 1;
    Frames(kCycle);
    ASSERT_TRUE(messages.IsQueued(kAlignIrs));
    // Each round ends with the message queued again, which the next round relies on for its
    // withdrawal to mean anything.
    for (int irsPage : {2, 46}) {
        page->pageIdOfSide[0] = irsPage;
        Frames(kCycle);
        EXPECT_FALSE(messages.IsQueued(kAlignIrs)) << irsPage;
        page->pageIdOfSide[0] = 0;
        // Withdrawal reloaded the countdown: ten raises before it returns.
        Frames(9 * kCycle);
        EXPECT_FALSE(messages.IsQueued(kAlignIrs)) << irsPage;
        Frames(kCycle);
        EXPECT_TRUE(messages.IsQueued(kAlignIrs)) << irsPage;
    }
}

TEST_F(MessagesFixture, ClrOnCheckGwRequeuesItAfterAHundredRaises)
{
    page->fmsInputs.phaseOfFlight = 4;
    // The gross weights differ by 10000 here, which raises the message. Setting the second one to
    // 195000 later halves the gap to 5000, and that falls within the tolerance.
    page->fmsInputs.hostGrossWeight = 200000.0;
    page->weightsBlock.grossWeight = 190000.0;
    page->weightsBlock.zfw = 150000.0;
    page->blockFuel = 50000.0;
    Frames(kCycle);
    ASSERT_TRUE(messages.IsQueued(kCheckGw));
    messages.SendClrPressedNow();
    EXPECT_FALSE(messages.IsQueued(kCheckGw));
    // The first raise queued the message at once because Fresh zeroed the countdown. Queueing it
    // loaded a hundred: 99 raises are swallowed and the next one queues it again.
    Frames(99 * kCycle);
    EXPECT_FALSE(messages.IsQueued(kCheckGw));
    Frames(kCycle);
    EXPECT_TRUE(messages.IsQueued(kCheckGw));

    // Within the tolerance it is withdrawn.
    page->weightsBlock.grossWeight = 195000.0;
    Frames(kCycle);
    EXPECT_FALSE(messages.IsQueued(kCheckGw));
}

TEST_F(MessagesFixture, AMessageRaisedForHoursWhileQueuedReturnsAfterClr)
{
    McduMessageEntry& gw = Record(kCheckGw);
    messages.AddMessage(gw);
    ASSERT_TRUE(messages.IsQueued(kCheckGw));
    // Raises made while the message is queued still run its countdown down, so a single raise
    // after CLR is enough here instead of a hundred. The count of 40000 goes past 32767, the most
    // a signed 16-bit counter holds, so the countdown must stop at its end and not wrap round.
    for (int i = 0; i < 40000; ++i)
        messages.AddMessage(gw);
    messages.SendClrPressedNow();
    messages.AddMessage(gw);
    EXPECT_TRUE(messages.IsQueued(kCheckGw));
}

TEST_F(MessagesFixture, ConditionsRaiseAndWithdrawTheirMessages)
{
    struct Case {
        const char* name;
        int id;
        std::function<void(RoutePageInterface&)> raise;
        std::function<void(RoutePageInterface&)> withdraw;  // null: never withdrawn by its condition
    };
    // A null raise marks a message that is requested by a call on the handler and not by the page
    // record. In the climb case 140 against a limit of 128.6 raises the message, while 133, still
    // 4.4 above it, withdraws it: a small excess is tolerated.
    const Case cases[] = {
        {"enter dest data", 1011,
         [](RoutePageInterface& p) {
             p.fmsInputs.phaseOfFlight = 4;
             p.distanceToDestination = 333288.0;
         },
         [](RoutePageInterface& p) { p.destinationDataEntered = 1; }},
        {"position invalid", 1001,
         [](RoutePageInterface& p) {
             p.fmsInputs.groundSpeed = 2.5f;
             for (auto* s : {&p.fmsInputs.sensorRecord0, &p.fmsInputs.sensorRecord1, &p.fmsInputs.sensorRecord2})
                 s->navValid = 0;
         },
         [](RoutePageInterface& p) { p.fmsInputs.sensorRecord2.navValid = 1; }},
        {"lat discont", 1013,
         [](RoutePageInterface& p) {
             p.fmsInputs.phaseOfFlight = 5;
             p.discontinuityAfterTo = 1;
             p.timeToGo = 29.0;
         },
         [](RoutePageInterface& p) { p.discontinuityAfterTo = 0; }},
        {"unknown pin", 1007, nullptr, nullptr},
        {"hold speed", 1022, nullptr, nullptr},
        {"more drag", 1021, nullptr, nullptr},
        {"select system", 1008, [](RoutePageInterface& p) { p.pageIdOfSide[0] = 12; },
         [](RoutePageInterface& p) { p.pageIdOfSide[0] = 5; }},
        {"step deleted", 1015, [](RoutePageInterface& p) { p.stepDeleted = 1; }, nullptr},
        {"speed limit", 1012,
         [](RoutePageInterface& p) {
             p.fmsInputs.phaseOfFlight = 3;
             p.climbSpeedLimit = 128.6;
             p.climbSpeedLimitAltitude = 3048.0;
             p.fmsInputs.altitude = 3000.0f;
             p.fmsInputs.airspeed = 140.0f;
         },
         [](RoutePageInterface& p) { p.fmsInputs.airspeed = 133.0f; }},
        {"speed limit descending", 1012,
         [](RoutePageInterface& p) {
             p.fmsInputs.phaseOfFlight = 5;
             p.descentSpeedLimit = 128.6;
             p.descentSpeedLimitAltitude = 3048.0;
             p.fmsInputs.altitude = 2000.0f;
             p.fmsInputs.airspeed = 140.0f;
         },
         [](RoutePageInterface& p) { p.fmsInputs.airspeed = 120.0f; }},
    };
    for (const auto& c : cases) {
        Fresh();
        // Valid sensors keep the position message quiet. The cycle that follows must leave the
        // queue empty, so whatever appears later is the work of the case's own change.
        for (auto* s : {&page->fmsInputs.sensorRecord0, &page->fmsInputs.sensorRecord1, &page->fmsInputs.sensorRecord2})
            s->navValid = 1;
        Frames(kCycle);
        EXPECT_TRUE(messages.IsQueueEmpty()) << c.name;
        if (c.id == 1007)
            messages.SetUnknownPinRequest();
        const std::uint8_t requests[5] = {c.id == 1021, c.id == 1022, 0, 0, 0};
        // Called in every case, with zeros where neither request is wanted, because the same
        // handler object serves the whole table.
        messages.SetRequests(requests);
        if (c.raise)
            c.raise(*page);
        Frames(kCycle);
        EXPECT_TRUE(messages.IsQueued(c.id)) << c.name;
        EXPECT_EQ(messages.QueueCount(), 1) << c.name;
        EXPECT_EQ(page->stepDeleted, 0) << c.name;  // the flag is consumed
        if (c.withdraw) {
            c.withdraw(*page);
            Frames(kCycle);
            EXPECT_FALSE(messages.IsQueued(c.id)) << c.name;
        }
    }
}

TEST_F(MessagesFixture, PhaseSkipsKeepConditionsQuiet)
{
    struct Case {
        int phase;
        bool destData;
        bool discont;
    };
    // Destination data is asked for in phase 4 alone among these rows, and a discontinuity is
    // reported in phases 3 to 7. Phase 42 stands for a value outside the known range and must
    // raise neither. The time to go stays at zero, which is soon enough for the discontinuity
    // message.
    const Case cases[] = {
        {0, false, false}, {1, false, false}, {2, false, false}, {3, false, true},  {4, true, true},
        {5, false, true},  {6, false, true},  {7, false, true},  {8, false, false}, {42, false, false},
    };
    for (const auto& c : cases) {
        Fresh();
        page->fmsInputs.phaseOfFlight = c.phase;
        page->distanceToDestination = 5000.0;
        page->discontinuityAfterTo = 1;
        Frames(kCycle);
        EXPECT_EQ(messages.IsQueued(1011), c.destData) << c.phase;
        EXPECT_EQ(messages.IsQueued(1013), c.discont) << c.phase;
    }
}

TEST_F(MessagesFixture, LatDiscontIsRaisedOncePerDiscontinuity)
{
    page->fmsInputs.phaseOfFlight = 4;
    page->discontinuityAfterTo = 1;
    page->timeToGo = 10.0;
    Frames(kCycle);
    ASSERT_TRUE(messages.IsQueued(1013));
    messages.SendClrPressedNow();
    // The discontinuity is still there, but it counts as a raise when it appears and not while it
    // lasts, so twenty cycles add nothing to the countdown.
    Frames(20 * kCycle);
    EXPECT_FALSE(messages.IsQueued(1013));
    // Each new discontinuity is one raise; the tenth after the last
    // showing is queued again.
    for (int discontinuity = 1; discontinuity <= 10; ++discontinuity) {
        // The flag must be seen at 0 for a whole cycle before it is set again; otherwise the
        // handler would find no change and count no raise.
        page->discontinuityAfterTo = 0;
        Frames(kCycle);
        page->discontinuityAfterTo = 1;
        Frames(kCycle);
        EXPECT_EQ(messages.IsQueued(1013), discontinuity == 10) << discontinuity;
    }
}

TEST_F(MessagesFixture, NewCruiseAltitudeIsRaisedOncePerChangeOutsidePhasesZeroAndEight)
{
    struct Case {
        int phase;
        bool raised;
    };
    const Case cases[] = {{0, false}, {8, false}, {1, true}, {4, true}};
    for (const auto& c : cases) {
        Fresh();
        page->fmsInputs.phaseOfFlight = c.phase;
        // The altitude is in metres: 10668.0 is 35000 ft and 11277.6 below is 37000 ft. The number
        // and its text are separate fields, so the test has to keep them in step.
        page->cruiseAltitude = 10668.0;
        std::strcpy(page->cruiseAltitudeText, "FL350");
        Frames(kCycle);
        EXPECT_EQ(messages.IsQueued(kNewCrzAlt), c.raised) << c.phase;
        if (!c.raised)
            continue;
        EXPECT_EQ(SlotText(), "NEW CRZ ALT FL350");
        messages.SendClrPressedNow();
        Frames(5 * kCycle);
        EXPECT_FALSE(messages.IsQueued(kNewCrzAlt)) << c.phase;
        page->cruiseAltitude = 11277.6;
        std::strcpy(page->cruiseAltitudeText, "FL370");
        // One cycle after the second change the message is back, so this message has no countdown
        // to run off after CLR.
        Frames(kCycle);
        EXPECT_EQ(SlotText(), "NEW CRZ ALT FL370");
    }
}

TEST_F(MessagesFixture, NewCruiseAltitudeTextStaysInsideItsRecord)
{
    page->fmsInputs.phaseOfFlight = 4;
    page->cruiseAltitude = 10668.0;
    std::memset(page->cruiseAltitudeText, 'Z', sizeof page->cruiseAltitudeText);  // no terminator
    Frames(kCycle);
    // The source field has no terminator, so the copy must stop at the size of the record's text.
    // The slot is shorter by one Z because shown texts end at 24 characters.
    EXPECT_EQ(std::string(Record(kNewCrzAlt).text), "NEW CRZ ALT ZZZZZZZZZZZZZ");
    EXPECT_EQ(SlotText(), "NEW CRZ ALT ZZZZZZZZZZZZ");
}

TEST_F(MessagesFixture, AMessageHoldingAControlCharacterIsNeverShown)
{
    messages.AddMessage(Record(kNewCrzAlt));
    ASSERT_TRUE(messages.IsQueued(kNewCrzAlt));
    // The record still holds the tab that Fresh restored. The message therefore stays queued at
    // the head, but the slot is not written and no id counts as shown.
    Frames(1);
    EXPECT_EQ(Slot().pending, 0);
    EXPECT_EQ(messages.LastShownId(), -1);

    // Shown texts run from ' ' to '{'.
    struct Case {
        const char* text;
        bool shown;
    };
    const Case cases[] = {{"A{ B", true}, {"A|B", false}, {"A~B", false}};
    for (const auto& c : cases) {
        Fresh();
        messages.SetMessage(c.text);
        Frames(1);
        EXPECT_EQ(Slot().pending == 1, c.shown) << c.text;
    }
}

TEST_F(MessagesFixture, CruiseLevelAboveTheMaximumIsRaised)
{
    struct Case {
        int maxLevel;
        double cruise;  // m
        bool raised;
    };
    // In feet, 10700 m is about 35105, above the threshold of 35010, while 10670 m stays just
    // below it. A maximum of 0 turns the check off, even at 12000 m.
    const Case cases[] = {
        {350, 10700.0, true},   // FL351 above FL350 + 10 ft
        {350, 10670.0, false},  // 35007 ft
        {0, 12000.0, false},    // no maximum known
    };
    for (const auto& c : cases) {
        Fresh();
        page->fmsInputs.phaseOfFlight = 4;
        page->recMaxFlightLevel = c.maxLevel;
        page->cruiseAltitude = c.cruise;
        Frames(kCycle);
        EXPECT_EQ(messages.IsQueued(kAboveMaxFl), c.raised) << c.maxLevel << " " << c.cruise;
    }
}

TEST_F(MessagesFixture, InitializeWeightsIsRaisedWhenTheFuelStartsFlowingWithoutWeights)
{
    page->fmsInputs.phaseOfFlight = 2;
    page->weightsBlock.zfw = 150000.0;
    page->blockFuel = 50.0;
    page->fmsInputs.fuelFlow = 0.0f;
    // The handler has to see zero flow for a cycle first, since it is the step from 0 to 800 that
    // raises the message. A block fuel of 50 counts as no usable weight; 50000 withdraws it.
    Frames(kCycle);
    page->fmsInputs.fuelFlow = 800.0f;
    Frames(kCycle);
    ASSERT_TRUE(messages.IsQueued(1014));
    page->blockFuel = 50000.0;
    Frames(kCycle);
    EXPECT_FALSE(messages.IsQueued(1014));

    // Flowing fuel with no edge raises nothing.
    page->blockFuel = 50.0;
    Frames(3 * kCycle);
    EXPECT_FALSE(messages.IsQueued(1014));
}

TEST_F(MessagesFixture, ResetIrsToNavNeedsClimbAFreshCityPairAndTwoNavigatingIrs)
{
    page->fmsInputs.sensorRecord0.navValid = 1;
    page->fmsInputs.sensorRecord1.navValid = 1;
    page->fromToEntry.valid = 1;
    // The city pair turns valid here before any climb, and that edge is spent. To raise the
    // message, the pair has to go invalid and valid again once phase 3 has been seen.
    Frames(kCycle);  // no climb yet
    EXPECT_FALSE(messages.IsQueued(1016));
    page->fmsInputs.phaseOfFlight = 3;
    page->fromToEntry.valid = 0;
    Frames(kCycle);
    page->fromToEntry.valid = 1;
    Frames(kCycle);
    EXPECT_TRUE(messages.IsQueued(1016));

    // A full reset forgets the climb.
    messages.ResetConditions();
    // ResetConditions is followed by an explicit ClearQueue because the 1016 queued above would
    // otherwise satisfy IsQueued. The same edge is then replayed in phase 4, without a new climb,
    // and must stay quiet.
    messages.ClearQueue();
    page->fmsInputs.phaseOfFlight = 4;
    page->fromToEntry.valid = 0;
    Frames(kCycle);
    page->fromToEntry.valid = 1;
    Frames(kCycle);
    EXPECT_FALSE(messages.IsQueued(1016));
}

}  // namespace

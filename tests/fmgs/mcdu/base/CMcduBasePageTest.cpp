/*
 * Drives the MCDU base page through a linked test page and checks what its callers rely on: the
 * links taken at start, the scratchpad, the dispatch of line select keys by entry kind, and the
 * page a key leads to. A key test gives a key its kind, fills the scratchpad, sends the key and
 * reads the field or the returned value. A pressed key stays latched, so kNoKey has to come before
 * the next press counts. The generated-name counters and the weight unit factor are static, so
 * they belong to no single page and outlive the one that changed them.
 */
#include "McduPageFixture.h"
#include "fmgs/mcdu/base/McduKeys.h"

#include "shm/GenericSimLayout.h"

#include <cmath>
#include <cstring>
#include <string>

namespace {

using namespace McduKey;

using BasePage = McduPageFixture;

// Initialise stops at the first failed check and names it in the error text, so the order of the
// checks shows from outside.
TEST_F(BasePage, InitialiseReportsTheFirstMissingLink)
{
    struct Case {
        const char* name;
        McduPageLinks links;
        bool withShm;
        const char* error;
        int code;  // -1: no code in the text
    };
    McduPageLinks good = Links(0);
    // Works on a copy of the good links, so a case differs from a working set by its own change
    // alone and the others stay unaffected.
    auto with = [&](auto change) {
        McduPageLinks l = good;
        change(l);
        return l;
    };
    // The last case breaks two things at once, side 7 and no block. It expects the side's text
    // with 7 in it, which holds the side check ahead of the shared memory check.
    const Case cases[] = {
        {"negative side", with([](McduPageLinks& l) { l.side = -1; }), true, "Side Negative ", -1},
        {"side 3", with([](McduPageLinks& l) { l.side = 3; }), true, "Side Invalide ", 3},
        {"no block", good, false, "Shared Memory is NULL", -1},
        {"no record", with([](McduPageLinks& l) { l.fmcBlock = nullptr; }), true, "FMC Shared pointer NULL", -1},
        {"no navaids", with([](McduPageLinks& l) { l.navAidManager = nullptr; }), true, "Nav Aid Manager ptr is NULL", -1},
        {"no airports", with([](McduPageLinks& l) { l.airportManager = nullptr; }), true, "Airport Manager ptr is NULL", -1},
        {"no runways", with([](McduPageLinks& l) { l.runwayManager = nullptr; }), true, "Runway Manager ptr is NULL", -1},
        {"no route", with([](McduPageLinks& l) { l.routeManager = nullptr; }), true, "Route Manager ptr is NULL", -1},
        {"no perf", with([](McduPageLinks& l) { l.perfManager = nullptr; }), true,
         "Performance Manager ptr is NULL", -1},
        {"side and block both wrong", with([](McduPageLinks& l) { l.side = 7; }), false, "Side Invalide ", 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new page for every case: a page linked before would already hold pointers and enabled
        // keys, and the checks after the failure would prove nothing.
        TestPage fresh;
        EXPECT_FALSE(fresh.Initialise(c.withShm ? shm.get() : nullptr, c.links));
        const std::string error = fresh.GetErrorText();
        EXPECT_NE(error.find("CMcduBasePage::Initialise"), std::string::npos) << error;
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
        // The refused value stands between > and < in the text, so side 3 is looked for as ">3<".
        // Cases with -1 skip this.
        if (c.code >= 0) {
            EXPECT_NE(error.find(">" + std::to_string(c.code) + "<"), std::string::npos) << error;
        }
        // A failed check stores nothing and enables no key.
        EXPECT_EQ(fresh.sharedMemory, nullptr);
        EXPECT_EQ(fresh.routeManager, nullptr);
        EXPECT_FALSE(fresh.IsKeyEnabled(kL1));
    }
}

// An overload must not complain about a manager it has no parameter for, but a null passed for one
// it does take is refused.
TEST_F(BasePage, ShorterOverloadsCheckOnlyTheLinksTheyTake)
{
    TestPage basic;
    // Succeeds with no manager given at all, on side 1.
    EXPECT_TRUE(basic.Initialise(shm.get(), 1, fmc.get()));
    TestPage withNavAids;
    EXPECT_FALSE(withNavAids.Initialise(shm.get(), 0, fmc.get(), nullptr));
    EXPECT_NE(std::string(withNavAids.GetErrorText()).find("Nav Aid Manager ptr is NULL"), std::string::npos);
    TestPage withAirports;
    EXPECT_TRUE(withAirports.Initialise(shm.get(), 0, fmc.get(), navAids, &airports));
    TestPage withRunways;
    EXPECT_FALSE(withRunways.Initialise(shm.get(), 0, fmc.get(), navAids, &airports, nullptr));
    EXPECT_NE(std::string(withRunways.GetErrorText()).find("Runway Manager ptr is NULL"), std::string::npos);
}

TEST_F(BasePage, EveryKeyActsOnceLinkedAndTheLinksRecordMarksTheSecondaryPlan)
{
    TestPage unlinked;
    for (int key = 0; key < CMcduBasePage::kKeys; ++key)
        EXPECT_FALSE(unlinked.IsKeyEnabled(key)) << key;
    // The fixture's page is linked already, so the same keys that were dead on the unlinked page
    // now all act, and their page links are enabled too.
    for (int key = 0; key < CMcduBasePage::kKeys; ++key) {
        EXPECT_TRUE(page.IsKeyEnabled(key)) << key;  // 1R (key 7) as well
        EXPECT_EQ(page.nextPageEnabled[key], 1) << key;
    }
    EXPECT_FALSE(page.IsSecondaryPlan());
    TestPage secondary;
    ASSERT_TRUE(secondary.Initialise(shm.get(), Links(1, true)));
    EXPECT_TRUE(secondary.IsSecondaryPlan());
    EXPECT_EQ(secondary.GetSide(), 1);
}

TEST_F(BasePage, SetSideKeepsOnlyTheTwoScreenSides)
{
    // Side 2 follows side 1 and gives 0, so a refused side falls back to 0 and does not leave the
    // former side standing.
    const struct {
        int given, kept;
    } cases[] = {{0, 0}, {1, 1}, {2, 0}, {-1, 0}, {99, 0}};
    for (const auto& c : cases) {
        page.SetSide(c.given);
        EXPECT_EQ(page.GetSide(), c.kept) << c.given;
    }
}

TEST_F(BasePage, ScratchpadCopyIsBoundedAndClearsTheParsedValues)
{
    // 30 characters go in and 24 stay, A to X; the rest is dropped without an error.
    page.SetScratchPad("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123");
    EXPECT_EQ(std::string(page.GetScratchPad().text), "ABCDEFGHIJKLMNOPQRSTUVWX");
    EXPECT_EQ(page.GetScratchPad().hasText, 1);
    page.SetScratchPad("");
    EXPECT_EQ(page.GetScratchPad().hasText, 0);
    // A null pointer counts as an empty scratchpad, and the parsed numbers read zero with it.
    page.SetScratchPad(nullptr);
    EXPECT_EQ(page.GetScratchPad().hasText, 0);
    EXPECT_EQ(page.GetScratchPad().intValue, 0);
    EXPECT_EQ(page.GetScratchPad().realValue, 0.0);
}

TEST_F(BasePage, TextKindReplacesTheFieldOrBringsItDown)
{
    page.SetKind(kL2, kEntryText);
    McduTextField field{};
    std::strcpy(field.text, "OLD");
    field.valid = 1;

    page.SetScratchPad("NEW1");
    EXPECT_EQ(page.HandleLineSelectKey(kL2, &field), kEntryText);
    EXPECT_EQ(std::string(field.text), "NEW1");
    EXPECT_EQ(field.valid, 1);
    EXPECT_EQ(field.changed, 1);

    // Held key: nothing more until key 0 releases the latch.
    page.SetScratchPad("NEW2");
    // The press returns 0, not the kind, while the latch holds, and NEW2 never reaches the field.
    EXPECT_EQ(page.HandleLineSelectKey(kL2, &field), 0);
    EXPECT_EQ(std::string(field.text), "NEW1");
    EXPECT_EQ(page.HandleLineSelectKey(kNoKey, &field), 0);

    // An empty scratchpad brings the field's text into the scratchpad.
    page.SetScratchPad("");
    // The kind is returned in this direction as well, so the result alone does not tell whether
    // the field was written or read.
    EXPECT_EQ(page.HandleLineSelectKey(kL2, &field), kEntryText);
    EXPECT_EQ(TypeOneText(), "NEW1");
    EXPECT_EQ(std::string(field.text), "NEW1");
}

TEST_F(BasePage, KeysWithoutAnEntryChangeNothing)
{
    McduTextField field{};
    std::strcpy(field.text, "KEEP");
    page.SetScratchPad("TYPED");
    // The returned value is the key's kind even where the base page has no action for it, as with
    // 42, so the caller can act on it. A disabled key or one outside 1 to 12 gives 0.
    struct Case {
        const char* name;
        int key;
        int kind;
        bool enabled;
        int result;
    } cases[] = {
        {"kind 0", kL3, kEntryNone, true, 0},
        {"disabled", kL3, kEntryText, false, 0},
        {"page link", kR2, kEntryPageLink, true, kEntryPageLink},
        {"page decodes", kR3, kEntryPageKey, true, kEntryPageKey},
        {"unknown kind", kL4, 42, true, 42},
        {"key 13", kSlewUp, kEntryText, true, 0},
        {"key -4", -4, kEntryText, true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Kinds are set for keys 1 to 12; keys 13 and -4 go straight to the handler, which has to
        // turn them down itself.
        if (c.key >= 1 && c.key <= 12) {
            page.SetKind(c.key, c.kind);
            page.SetKeyEnabled(c.key, c.enabled);
        }
        EXPECT_EQ(page.HandleLineSelectKey(c.key, &field), c.result);
        // Releases the latch, so that a 0 in a later case comes from its kind or enable state and
        // not from a key still held.
        page.HandleLineSelectKey(kNoKey, nullptr);
        EXPECT_EQ(std::string(field.text), "KEEP");
        EXPECT_EQ(field.valid, 0);
    }
}

TEST_F(BasePage, KeyWithoutTargetGivesItsKindAndEntersNothing)
{
    page.SetKind(kR6, kEntrySelect);
    page.SetScratchPad("X");
    // With no field to write to, the kind still comes back, so a page can handle the key on its
    // own.
    EXPECT_EQ(page.HandleLineSelectKey(kR6, nullptr), kEntrySelect);
    page.HandleLineSelectKey(kNoKey, nullptr);
    page.SetKind(kL1, kEntryText);
    EXPECT_EQ(page.HandleLineSelectKey(kL1, nullptr), kEntryText);
}

TEST_F(BasePage, SelectKindSetsTheFirstByte)
{
    page.SetKind(kR1, kEntrySelect);
    McduTextField request{};
    EXPECT_EQ(page.HandleLineSelectKey(kR1, &request), kEntrySelect);
    EXPECT_EQ(request.valid, 1);
    // A select request raises the first byte alone; a text entry sets changed as well.
    EXPECT_EQ(request.changed, 0);
}

TEST_F(BasePage, IntegerAndRealEntriesNeedScratchpadText)
{
    McduIntegerField integer{};
    page.SetScratchPad("");
    page.TakeIntegerEntry(&integer);
    EXPECT_EQ(integer.valid, 0);
    // The entry count moves with an accepted entry, not with the call: still 0 here, 1 after "12".
    EXPECT_EQ(page.GetEntryCount(), 0);
    page.SetScratchPad("12");
    page.TakeIntegerEntry(&integer);
    EXPECT_EQ(integer.valid, 1);
    EXPECT_EQ(integer.changed, 1);
    EXPECT_EQ(page.GetEntryCount(), 1);

    McduRealField real{};
    page.SetScratchPad("");
    page.UpdateFmcSharedInterface(&real);
    EXPECT_EQ(real.valid, 0);
    // A null field is reported through the error text, and the call returns normally.
    page.UpdateFmcSharedInterface(nullptr);
    EXPECT_NE(std::string(page.GetErrorText()).find("Argument invalid Pointer"), std::string::npos);
}

TEST_F(BasePage, ProcessKeyEventFollowsEnabledLinks)
{
    // The targets stay null because this test is about the page returned. A result equal to id
    // means the key leads nowhere and the current page stays.
    void* targets[CMcduBasePage::kTargetKeys] = {};
    std::int32_t next[CMcduBasePage::kKeys] = {};
    page.SetKind(kL1, kEntryPageLink);
    page.SetKind(kL6, kEntryReturnLink);
    page.SetKind(kR1, kEntryPageLink);
    page.SetKind(kL2, kEntryText);
    next[kL1] = McduPageId::kDeparture;
    next[kL6] = McduPageId::kFlightPlan;
    next[kR1] = McduPageId::kFixInfo;
    // 2L has a page in the table but a text kind, so its case shows that the kind decides whether
    // a line select key is a link.
    next[kL2] = McduPageId::kSecAlternate;
    next[kSlewDown] = McduPageId::kInitB;
    next[kNextPage] = McduPageId::kNoPage5;
    const int id = McduPageId::kInitA;
    struct Case {
        const char* name;
        int key;
        bool linkEnabled;
        int result;
    } cases[] = {
        {"1L link", kL1, true, McduPageId::kDeparture},
        {"1L link disabled", kL1, false, id},
        {"6L return link ignores the enable byte", kL6, false, McduPageId::kFlightPlan},
        {"1R link", kR1, true, McduPageId::kFixInfo},
        {"text kind is no link", kL2, true, id},
        {"key 14 next page", kSlewDown, true, McduPageId::kInitB},
        {"key 14 disabled", kSlewDown, false, id},
        {"key 16", kNextPage, true, McduPageId::kNoPage5},
        {"key 15 without a page", kPrevPage, true, id},
        {"key 17", 17, true, id},
        {"key -1", -1, true, id},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The bounds check keeps key -1 from writing in front of the enable array; the page itself
        // still gets the key.
        if (c.key >= 0 && c.key < CMcduBasePage::kKeys)
            page.nextPageEnabled[c.key] = c.linkEnabled ? 1 : 0;
        EXPECT_EQ(page.ProcessKeyEvent(c.key, targets, next, id), c.result);
        // Releases the key, since two cases in a row press 1L and the second would otherwise
        // return id because of the latch.
        page.ProcessKeyEvent(kNoKey, targets, next, id);
        if (c.key >= 0 && c.key < CMcduBasePage::kKeys)
            page.nextPageEnabled[c.key] = 1;
    }
    // A held line-select key leads nowhere until released.
    EXPECT_EQ(page.ProcessKeyEvent(McduKey::kL1, targets, next, id), McduPageId::kDeparture);
    EXPECT_EQ(page.ProcessKeyEvent(McduKey::kL1, targets, next, id), id);
}

TEST_F(BasePage, Lsk6KeysAreTheBottomLeftAndRightKeys)
{
    EXPECT_TRUE(page.IsLsk6LSelected(kL6));
    EXPECT_FALSE(page.IsLsk6LSelected(kR6));
    EXPECT_TRUE(page.IsLsk6RSelected(kR6));
    EXPECT_FALSE(page.IsLsk6RSelected(kL6));
    // The bottom keys obey the enable state too: a disabled 6R no longer counts as selected.
    page.SetKeyEnabled(kR6, false);
    EXPECT_FALSE(page.IsLsk6RSelected(kR6));
}

TEST_F(BasePage, GeneratedNamesRunFromOneToTwentyPerKind)
{
    // Needs the counter of kind 1 to stand at zero on entry, as the numbers are shared by all
    // pages.
    for (int n = 1; n <= 20; ++n)
        ASSERT_EQ(CMcduBasePage::NextEntryNumber(1), n);
    // After 20 the answer is 0, meaning no number left, and it stays 0; the count does not wrap
    // round to 1.
    EXPECT_EQ(CMcduBasePage::NextEntryNumber(1), 0);
    EXPECT_EQ(CMcduBasePage::NextEntryNumber(1), 0);
    EXPECT_EQ(CMcduBasePage::NextEntryNumber(4), 1);  // each kind counts alone
    EXPECT_EQ(CMcduBasePage::NextEntryNumber(2), 0);  // no counter
    EXPECT_EQ(CMcduBasePage::NextEntryNumber(6), 0);
    EXPECT_EQ(CMcduBasePage::NextEntryNumber(-1), 0);

    page.Reset();
    EXPECT_EQ(CMcduBasePage::NextEntryNumber(1), 1);

    // A counter holds the last number given, so 5 is followed by 6. Kind 2 has no counter, so the
    // five values belong to kinds 0, 1, 3, 4 and 5 in that order: the -3 is kind 3's and the 19 is
    // kind 4's.
    const std::int32_t restored[CMcduBasePage::kNameKinds] = {5, 40, -3, 19, 0};
    CMcduBasePage::SetEntryCounters(restored);
    EXPECT_EQ(CMcduBasePage::NextEntryNumber(0), 6);
    EXPECT_EQ(CMcduBasePage::NextEntryNumber(1), 20);  // 40 held at 19
    EXPECT_EQ(CMcduBasePage::NextEntryNumber(3), 1);   // -3 held at 0
    EXPECT_EQ(CMcduBasePage::NextEntryNumber(4), 20);
    EXPECT_EQ(CMcduBasePage::NextEntryNumber(5), 1);
}

TEST_F(BasePage, DataLinkFitsAreTenElevenAndThirteen)
{
    for (int fit = 5; fit <= 14; ++fit) {
        // The option is written straight into the shared block and the page is not linked again,
        // so the answer has to follow the block's present value.
        WriteAt<std::int32_t>(shm->raw, kGsAircraftOption, fit);
        EXPECT_EQ(page.IsFitWithDataLink(), fit == 10 || fit == 11 || fit == 13) << fit;
    }
}

TEST_F(BasePage, WeightUnitFactorIsKilogramsOrPounds)
{
    CMcduBasePage::SetWeightUnitFactor(CMcduBasePage::kPoundsPerKilogram);
    EXPECT_EQ(CMcduBasePage::GetWeightUnitFactor(), 2.204622622);
    // NaN replaces the pounds factor with 1.0, so a bad value means kilograms and not the factor
    // set before.
    CMcduBasePage::SetWeightUnitFactor(std::nan(""));
    EXPECT_EQ(CMcduBasePage::GetWeightUnitFactor(), 1.0);
    CMcduBasePage::SetWeightUnitFactor(1000.0);
    EXPECT_EQ(CMcduBasePage::GetWeightUnitFactor(), 1.0);
}

TEST_F(BasePage, ClearAllRunsThePagesOwnSlotsInOrder)
{
    // Both overrides add to one string, so the comparison checks the order and also that each ran
    // exactly once.
    struct Recording : CMcduBasePage {
        std::string calls;
        void InitialisePage() override { calls += "init;"; }
        void ResetSelection() override { calls += "selection;"; }
    } recording;
    recording.ClearAll();
    EXPECT_EQ(recording.calls, "init;selection;");
}

TEST_F(BasePage, RevisionTextsAreKeptTerminated)
{
    const std::string longText(400, 'R');
    struct Revisions : CMcduBasePage {
        Revisions(const char* a, const char* b) : CMcduBasePage(a, b) {}
        std::string Cpp() const { return cppRevision; }
        std::string H() const { return hRevision; }
    } revisions(longText.c_str(), "h revision");
    // 400 characters are cut to 249, while the short text comes through whole.
    EXPECT_EQ(revisions.Cpp().size(), 249u);
    EXPECT_EQ(revisions.H(), "h revision");
}

}  // namespace

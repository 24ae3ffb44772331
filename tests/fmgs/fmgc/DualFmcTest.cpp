/*
 * Drives the top object from construction through its frame cycle and checks what it leaves in the
 * shared block and in its two plan records. Most tests write host inputs into the block, run
 * frames and read outputs back; others call a single job directly, without power. The order of
 * calls matters: the first unpowered frame resets the model, so values are usually planted after
 * it, and jobs that depend on power need the power-on delay first. Many checks plant a mark
 * beforehand, so that a value left alone can be told from one written again.
 */
#include "DualFmcFixture.h"

#include "support/GenericSimBuilder.h"

#include "foundation/SettingsFileClass.h"
#include "shm/FccBlock.h"
#include "shm/FmgcLayout.h"
#include "shm/McduKeyRecord.h"
#include "shm/McduScreenBlock.h"

#include <string>
#include <vector>

// Reaches the top object's own state for the checks below.
class DualFmcTest : public DualFmcFixture {
protected:
    RoutePageInterface& Active() { return fmc->fmcData; }
    RoutePageInterface& Secondary() { return fmc->secFmcData; }
    // Compared as an address, to show which key area of the block the chosen fit reads.
    const unsigned char* KeyRecord(int side) const { return fmc->keyRecord[side]; }
    double VmoKt() const { return fmc->vmoKt; }
    int FrameCounter() const { return fmc->frameCounter; }
    int SubFrame() const { return fmc->subFrame; }
    bool EndOfFlightReported() const { return fmc->endOfFlightLatch != 0; }
    CRouteManager& SecRoute() { return fmc->secRoute; }
    // These forwarders run one job on its own, so a test needs neither power nor the right slot
    // and sees no other job's effects.
    void UpdateNavAccuracy() { fmc->UpdateNavAccuracy(); }
    void UpdateSecActivateAllowed() { fmc->UpdateSecActivateAllowed(); }
    void SendTransitionAltitude() { fmc->SendTransitionAltitude(); }
    void SendTakeOffFlaps() { fmc->SendTakeOffFlaps(); }
    bool AboveFcuAltitude() const { return fmc->aboveFcuAltitude != 0; }
    CRouteManager& Route() { return fmc->TheRoute; }
    CPerformanceManager& Perf() { return fmc->perfManager; }
    CPerformanceManager& SecPerf() { return fmc->secPerfManager; }
    void SelectAircraftFit(int fit) { fmc->SelectAircraftFit(fit); }
    bool A320Fit() const { return fmc->fitA320 != 0; }
    double PathGain() const { return fmc->pathGain; }
    void CheckDataBaseSwap() { fmc->CheckDataBaseSwap(); }
    void SendPendingTexts() { fmc->SendPendingTexts(); }

    // Key records for the fits 7 to 9, the set the model uses from construction on; a test that
    // selects another fit must not use this address.
    unsigned char* Keys(int side) { return block->raw + kGsMcduKeysFits7To9 + side * kMcduKeyRecordStride; }
    unsigned char* Screen(int side) { return block->raw + McduScreenOffset(side); }
    // The host's phase word in the block. It is separate from the phaseOfFlight input: this one
    // drives the end of the flight and the transition altitude, the other the go-around.
    void SetHostPhase(std::int32_t phase) { WriteAt<std::int32_t>(block->raw, kGsFmgsPhase, phase); }
    // A powered frame runs DoPoweredModel, which moves the sub-frame counter.
    bool FramePowered()
    {
        // Comparing for any change, not for an increase, still works when the counter wraps from
        // the last slot to the first.
        const int before = SubFrame();
        Frame();
        return SubFrame() != before;
    }
};

namespace {

TEST_F(DualFmcTest, ConstructionOverTheSampleDatabasesLeavesAnInitialisedEmptyModel)
{
    EXPECT_TRUE(fmc->IsInitialised()) << fmc->GetErrorText();
    EXPECT_EQ(fmc->GetWayPointCount(), 0);
    EXPECT_EQ(fmc->CopyWayPoint(0), nullptr);
    EXPECT_EQ(fmc->GetFromLatitude(), 0.0);
    EXPECT_EQ(fmc->GetMcdu1PageId(), 0);
    EXPECT_EQ(FrameCounter(), 0);

    // Both plan records hold the 1500 ft altitudes and nothing else of theirs.
    for (RoutePageInterface* record : {&Active(), &Secondary()}) {
        // 1500 ft times 0.3048 is 457.2 m; the records hold metres.
        EXPECT_DOUBLE_EQ(record->goAroundThrustReductionAltitude, 457.2);
        EXPECT_DOUBLE_EQ(record->goAroundAccelerationAltitude, 457.2);
        EXPECT_DOUBLE_EQ(record->goAroundValue, 457.2);
        EXPECT_DOUBLE_EQ(record->thrustReductionAltitudeEntry, 457.2);
        EXPECT_DOUBLE_EQ(record->accelerationAltitudeEntry, 457.2);
        EXPECT_DOUBLE_EQ(record->engineOutAccelAltitudeEntry, 457.2);
    }

    // Fit 8: the A330 key records and speed limits.
    EXPECT_EQ(KeyRecord(0), block->raw + kGsMcduKeysFits7To9);
    EXPECT_EQ(KeyRecord(1), block->raw + kGsMcduKeysFits7To9 + kMcduKeyRecordStride);
    EXPECT_DOUBLE_EQ(VmoKt(), 330.0);

    // The constructor reports itself in slot 27 of the message table; source and text are separate
    // fields within the slot.
    const std::size_t slot = kGsInitMessageTable + 27 * kGsInitMessageSlotSize;
    EXPECT_STREQ(TextAt(block->raw, slot + kInitMessageSource), "CDualFmc::CDualFmc");
    EXPECT_STREQ(TextAt(block->raw, slot + kInitMessageText), "Instansaited Fmc Model QN-P-0001-02-7038");
}

TEST_F(DualFmcTest, ConstructionClearsSideZeroScreenButItsReservedHead)
{
    // The fixture's model has already been built over its own block, so a new block is filled with
    // a pattern and a second model is built over it. The paths must be written before the
    // construction, since the new block does not have them yet.
    block = GenericSimBuilder::NewBlock();
    std::memset(block->raw + kGsMcduScreens, 0x5a, 2 * kMcduScreenBlockSize);
    WriteDataBasePaths(OSTREL_NAVDATA "/fixes.dat", OSTREL_NAVDATA);
    fmc = std::make_unique<CDualFmc>(block.get(), 0);

    const unsigned char* screen = block->raw + kGsMcduScreens;
    // The reserved head must still hold the pattern, while the rest of the screen must be zero.
    for (std::size_t i = 0; i < kMcduScreenWords; ++i)
        EXPECT_EQ(screen[i], 0x5a) << i;
    // ASSERT stops at the first wrong byte; EXPECT would print a line for each byte of the screen.
    for (std::size_t i = kMcduScreenWords; i < kMcduScreenBlockSize; ++i)
        ASSERT_EQ(screen[i], 0) << i;
    EXPECT_EQ(screen[kMcduScreenBlockSize], 0x5a) << "side 1 is left alone";
}

// The databases are the program's once read, so a missing block is the
// failure a test can give.
TEST_F(DualFmcTest, WithoutABlockConstructionReportsTheFailureAndRunsToTheEnd)
{
    // The constructor must cope with a null block: it records an error, still selects the fit and
    // leaves an object whose frames do nothing.
    fmc = std::make_unique<CDualFmc>(nullptr, 0);
    EXPECT_FALSE(fmc->IsInitialised());
    EXPECT_NE(std::string(fmc->GetErrorText()).find("Shared Memory pointer is NULL"), std::string::npos)
        << fmc->GetErrorText();
    EXPECT_DOUBLE_EQ(VmoKt(), 330.0) << "the fit is still selected";
    Frames(3);
    EXPECT_EQ(FrameCounter(), 0) << "no block, no frame";
}

// The host's fit byte selects nothing: the model stays on fit 8, its A330
// key records, limits and performance, whatever the host says.
TEST_F(DualFmcTest, TheHostsFitByteLeavesTheConstructionFit)
{
    PowerUp();
    for (std::int32_t hostFit : {11, 10, 12, 13, 9, 7}) {
        SCOPED_TRACE(hostFit);
        WriteAt<std::int32_t>(block->raw, kGsAircraftOption, hostFit);
        // Twelve frames run each of the six slots twice, so a slot that acted on the host's fit
        // would have had its turn.
        Frames(12);
        EXPECT_EQ(KeyRecord(0), block->raw + kGsMcduKeysFits7To9);
        EXPECT_EQ(KeyRecord(1), block->raw + kGsMcduKeysFits7To9 + kMcduKeyRecordStride);
        EXPECT_FALSE(A320Fit());
        EXPECT_DOUBLE_EQ(VmoKt(), 330.0);
        EXPECT_EQ(Perf().GetAircraftType(), 0);
        EXPECT_EQ(SecPerf().GetAircraftType(), 0);
        EXPECT_EQ(CMcduBasePage::GetFitCode(), 8) << "the MCDU manager holds the model's fit";
    }
}

// A fit selection sets the whole model, both plans' performance with it,
// and an A330 fit after an A320 one brings the A330 set-up back.
TEST_F(DualFmcTest, AFitSelectionSetsKeysLimitsAndBothPerformanceSets)
{
    // One row is the complete result expected of a fit: key area, speed limit, path gain and
    // aircraft type.
    struct Case {
        int fit;
        bool a320;
        std::size_t keys;
        double vmoKt;
        // A320 and A330 fits alternate, so each row has to undo all that the row before has set.
        double pathGain;
    } const cases[] = {
        {11, true, kGsMcduKeysFits10To13, 350.0, 0.1}, {8, false, kGsMcduKeysFits7To9, 330.0, 1.0},
        {12, true, kGsMcduKeysFits10To13, 350.0, 0.1}, {9, false, kGsMcduKeysFits7To9, 330.0, 1.0},
        {10, true, kGsMcduKeysFits10To13, 350.0, 0.1}, {7, false, kGsMcduKeysFits7To9, 330.0, 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fit);
        SelectAircraftFit(c.fit);
        EXPECT_EQ(KeyRecord(0), block->raw + c.keys);
        EXPECT_EQ(KeyRecord(1), block->raw + c.keys + kMcduKeyRecordStride);
        EXPECT_EQ(A320Fit(), c.a320);
        EXPECT_DOUBLE_EQ(VmoKt(), c.vmoKt);
        EXPECT_DOUBLE_EQ(PathGain(), c.pathGain);
        // The performance sets know only two types, 1 for the A320 fits and 0 for the A330 ones.
        EXPECT_EQ(Perf().GetAircraftType(), c.a320 ? 1 : 0);
        EXPECT_EQ(SecPerf().GetAircraftType(), c.a320 ? 1 : 0);
        EXPECT_EQ(CMcduBasePage::GetFitCode(), c.fit);
    }
}

TEST_F(DualFmcTest, PowerNeedsMoreThanHalfASecondAndHoldsTwentySecondsAfter)
{
    // Uses up the reset that the model owes after construction, so that the frames counted below
    // are plain unpowered ones.
    Frame();  // the reset after construction
    // At 20 Hz ten frames are 0.5 s: not yet.
    Inputs().mcduPower[1] = 1;
    // The loop covers the ten frames that make up exactly 0.5 s; the limit itself does not count
    // as passed.
    for (int i = 0; i < kPowerOnFrames - 1; ++i)
        ASSERT_FALSE(FramePowered()) << "frame " << i;
    // One frame without the input starts the count again, so the ten frames before it do not help
    // the next attempt. Side 1's input alone is enough to power the model.
    Inputs().mcduPower[1] = 0;
    EXPECT_FALSE(FramePowered()) << "an input gone before 0.5 s powers nothing";

    Inputs().mcduPower[1] = 1;
    Frames(kPowerOnFrames - 1);
    EXPECT_TRUE(FramePowered()) << "the eleventh frame is past 0.5 s";

    // 20 s after the input has gone: 400 frames at 20 Hz with the last one on.
    Inputs().mcduPower[1] = 0;
    // Each of the hold's frames must still be a powered one; the frame right after the loop must
    // not.
    for (int i = 0; i < kPowerOffHoldFrames; ++i)
        ASSERT_TRUE(FramePowered()) << "off frame " << i;
    EXPECT_FALSE(FramePowered());
    EXPECT_FALSE(FramePowered());
}

TEST_F(DualFmcTest, ThePowerLossResetsTheModelOnceAndKeepsTheHostLinks)
{
    SettingsFileClass debugFile;
    char buffer[16] = {};
    int window = 0;
    // These three pointers belong to the host, and the model only holds them. A reset that cleared
    // them would cut the debug output, because they are set just once here.
    fmc->SetDebugOutput(&debugFile);
    fmc->SetPrintWindow(&window);
    fmc->SetMessageBuffer(buffer);
    Active().costIndex = 80;
    Secondary().costIndex = 40;

    Frame();  // unpowered since construction: the one reset
    EXPECT_EQ(Active().costIndex, 0);
    EXPECT_EQ(Secondary().costIndex, 0);
    EXPECT_DOUBLE_EQ(Active().accelerationAltitudeEntry, 457.2);
    EXPECT_EQ(Active().debugFile, &debugFile);
    EXPECT_EQ(Active().printWindow, &window);
    EXPECT_EQ(Active().debugTextBuffer, buffer);

    // Planted again after the reset, so that a second reset would show.
    Active().costIndex = 80;
    Frames(5);
    EXPECT_EQ(Active().costIndex, 80) << "later unpowered frames do not reset";

    PowerUp();
    Inputs().mcduPower[0] = 0;
    Frames(kPowerOffHoldFrames);
    EXPECT_EQ(Active().costIndex, 80) << "still held";
    // The reset comes on the frame after the hold has run out, not during it.
    Frame();
    EXPECT_EQ(Active().costIndex, 0) << "reset when the hold runs out";
    EXPECT_EQ(Active().debugFile, &debugFile);
}

TEST_F(DualFmcTest, WhileFrozenOnlyTheFrameCounterMoves)
{
    // Takes the first reset before the freeze. Otherwise an untouched cost index could mean only
    // that the reset was still waiting.
    Frame();
    WriteAt<std::uint8_t>(block->raw, kGsSensorFreeze, 1);
    // Each of these would have an effect on a running model: power and display inputs, a
    // go-around, a supply change, the end of the flight, a screen to copy and a prediction to run.
    // The freeze has to stop them all.
    Inputs().mcduPower[0] = 1;
    Inputs().mcduDisplay[0] = 1;
    Inputs().phaseOfFlight = 7;
    block->raw[kGsMcduSupply] = 1;
    SetHostPhase(8);
    std::memset(Screen(0) + kMcduTitleLine, 'A', 10);
    Active().costIndex = 80;
    Active().predictionRequest = 1;

    // Taken after every write above, the freeze byte included, so any later difference is the
    // model's own doing.
    const std::vector<unsigned char> before(block->raw, block->raw + sizeof block->raw);
    const int frames = FrameCounter();
    // Thirty frames are well past the power-on delay, so the sub-frame would have moved if the
    // power logic were running.
    Frames(30);
    EXPECT_EQ(FrameCounter(), frames + 30);
    EXPECT_EQ(SubFrame(), 0) << "never powered";
    EXPECT_TRUE(std::equal(before.begin(), before.end(), block->raw)) << "the block is untouched";
    EXPECT_EQ(Active().fmsInputs.mcduPower[0], 0) << "inputs not copied";
    EXPECT_EQ(Active().costIndex, 80) << "no phase-8 reset";
    EXPECT_EQ(Active().predictionRequest, 1);
}

// Each slot's jobs leave a mark in the block; the first powered frame runs slot 1.
TEST_F(DualFmcTest, TheSixSlotsRunInTurnFromSlotOne)
{
    Frame();
    Inputs().mcduPower[0] = 1;
    // Stops one frame short of power, so the first pass of the loop below is the first powered
    // frame.
    Frames(kPowerOnFrames - 1);
    // Planted after the reset frame, which would have cleared the records, and while no slot has
    // yet run to send them.
    Active().verticalDeviationValid = 1;
    Active().approachTypeUser = 3;
    Active().minimumDescentAltitude = 120.0;
    WriteAt<std::uint16_t>(block->raw, kGsFmsCruiseFlightLevel, 300);

    // The test for a slot is a function without captures; it looks only at the block, as the host
    // would.
    struct Mark {
        int slot;
        bool (*shown)(const unsigned char* raw);
    };
    const Mark marks[] = {
        {0, [](const unsigned char* raw) { return ReadAt<std::int32_t>(raw, kGsFmsIlsNavaid) == -1; }},
        {1, [](const unsigned char* raw) { return raw[kGsFmsVerticalDeviationValid] == 1; }},
        {2, [](const unsigned char* raw) { return ReadAt<std::int32_t>(raw, kGsFmsApproachType) == 3; }},
        {3, [](const unsigned char* raw) { return ReadAt<float>(raw, kGsFmsMinimumDescentAltitude) == 120.0f; }},
        {4, [](const unsigned char* raw) { return raw[kGsFmsDescentWindow] == 1; }},
        {5, [](const unsigned char* raw) { return ReadAt<std::int32_t>(raw, kGsFmsTakeOffFlaps) == 1; }},
    };
    // -1 means that the mark has not been seen. Only the first sighting is stored, because a mark
    // stays in the block once it has been written.
    int firstFrame[6] = {-1, -1, -1, -1, -1, -1};
    for (int frame = 1; frame <= 6; ++frame) {
        ASSERT_TRUE(FramePowered());
        for (const Mark& m : marks)
            if (firstFrame[m.slot] < 0 && m.shown(block->raw))
                firstFrame[m.slot] = frame;
    }
    // Indexed by slot: slot 1 shows in the first frame and slot 5 in the fifth, and slot 0 comes
    // last, in the sixth.
    const int expected[6] = {6, 1, 2, 3, 4, 5};
    for (int slot = 0; slot < 6; ++slot)
        EXPECT_EQ(firstFrame[slot], expected[slot]) << "slot " << slot;
}

TEST_F(DualFmcTest, PhaseDoneReportsOncePerEpisodeAndResetsOnEntry)
{
    PowerUp();
    Active().costIndex = 80;
    SetHostPhase(8);
    Frame();
    EXPECT_TRUE(EndOfFlightReported());
    EXPECT_EQ(Active().costIndex, 0) << "the model is reset on entry";

    Active().costIndex = 80;
    Frames(5);
    EXPECT_EQ(Active().costIndex, 80) << "once per entry";

    // A power loss inside the episode resets the model and clears the
    // phase-8 latch: the reset runs again, the report does not.
    Inputs().mcduPower[0] = 0;
    // One frame more than the hold, so the last of them is the unpowered frame that resets.
    Frames(kPowerOffHoldFrames + 1);
    EXPECT_TRUE(EndOfFlightReported());

    // Any phase but 8 would end the episode; the report is cleared on this frame and can be given
    // again.
    SetHostPhase(5);
    Frame();
    EXPECT_FALSE(EndOfFlightReported());
    Active().costIndex = 80;
    SetHostPhase(8);
    Frame();
    EXPECT_TRUE(EndOfFlightReported()) << "8 -> 5 -> 8 is a new episode";
    EXPECT_EQ(Active().costIndex, 0);
}

TEST_F(DualFmcTest, ScreenStatesFollowTheSupplyAndDropOnceWhenItGoes)
{
    // Only one display is on, so the supply and the display input can be told apart by comparing
    // the sides.
    Inputs().mcduDisplay[0] = 1;  // side 1's display stays off
    // The two state words come right behind the screen's reserved head, four bytes apart.
    auto state = [&](int side) { return ReadAt<std::int32_t>(Screen(side), kMcduScreenWords); };
    auto state2 = [&](int side) { return ReadAt<std::int32_t>(Screen(side), kMcduScreenWords + 4); };

    Frame();
    EXPECT_EQ(state(0), 0) << "no supply";
    block->raw[kGsMcduSupply] = 1;
    Frame();
    EXPECT_EQ(state(0), 3);
    EXPECT_EQ(state2(0), 3);
    EXPECT_EQ(state(1), 0) << "display off, supply was off the frame before";
    EXPECT_EQ(Screen(0)[kMcduPower], 1);
    EXPECT_EQ(Screen(1)[kMcduPower], 0);

    // 7 is a value the model does not write here, so a change to 0 proves a write and a 7 that
    // stays proves there was none.
    WriteAt<std::int32_t>(Screen(1), kMcduScreenWords, 7);
    Frame();
    EXPECT_EQ(state(1), 0) << "supply on, display off: set to 0";

    block->raw[kGsMcduSupply] = 0;
    // The loss of the supply is acted on once, at the change; with the supply still off, the next
    // frame leaves the mark in place.
    Frame();
    EXPECT_EQ(state(0), 0) << "the supply went";
    WriteAt<std::int32_t>(Screen(0), kMcduScreenWords, 7);
    Frame();
    EXPECT_EQ(state(0), 7) << "then left alone";

    // Screens reach the host copy every unfrozen frame.
    EXPECT_EQ(std::memcmp(block->raw + kGsMcduScreenCopy, block->raw + kGsMcduScreens, 2 * kMcduScreenBlockSize), 0);
}

TEST_F(DualFmcTest, ClrKeysLatchIntoBothRecordsOnTheirRisingEdge)
{
    PowerUp();
    struct Step {
        std::uint8_t a, b;
        std::uint8_t expectedActive, expectedSecondary;  // ClearSet of side 1; both preset to 5
    };
    // The steps depend on each other: each one's rising edge is judged against the key bytes of
    // the step before, so changing their order changes the expected values.
    const Step steps[] = {
        {0, 1, 1, 1},  // B rises: set in both records
        {0, 1, 5, 5},  // held: nothing again
        {1, 1, 0, 5},  // A rises: cleared in the active record only
        {0, 0, 5, 5},
        {1, 1, 0, 5},  // both rise together: A wins
    };
    int n = 0;
    for (const Step& s : steps) {
        Keys(1)[kMcduKeyClrA] = s.a;
        Keys(1)[kMcduKeyClrB] = s.b;
        // Preset before every frame, since 5 is neither of the values the keys write and so means
        // that no edge was seen.
        Active().ClearSet[1] = 5;
        Secondary().ClearSet[1] = 5;
        Frame();
        EXPECT_EQ(Active().ClearSet[1], s.expectedActive) << "step " << n;
        EXPECT_EQ(Secondary().ClearSet[1], s.expectedSecondary) << "step " << n;
        EXPECT_EQ(Active().ClearSet[0], 0) << "side 0 untouched";
        ++n;
    }

    // A page that takes CLR as an entry gets it in the scratchpad.
    Keys(1)[kMcduKeyClrA] = 0;
    Keys(1)[kMcduKeyClrB] = 0;
    Frame();
    Active().clrToScratchpad[1] = 1;
    Keys(1)[kMcduKeyClrB] = 1;
    Frame();
    EXPECT_STREQ(reinterpret_cast<const char*>(Screen(1) + kMcduScratchpadText), "CLR");
}

TEST_F(DualFmcTest, GoAroundActsOnlyOnTheChangeToSeven)
{
    // Takes the first reset, which would otherwise clear the flag planted next. The model stays
    // unpowered throughout, so the go-around change is seen without power.
    Frame();
    Active().ilsDecelSequenced = 1;
    Inputs().phaseOfFlight = 6;
    Frame();
    EXPECT_EQ(Active().ilsDecelSequenced, 1);
    Inputs().phaseOfFlight = 7;
    Frame();
    EXPECT_EQ(Active().ilsDecelSequenced, 0) << "the change to 7";
    // Set again while the phase is already 7: only the change clears it, so it must survive.
    Active().ilsDecelSequenced = 1;
    Frames(3);
    EXPECT_EQ(Active().ilsDecelSequenced, 1) << "staying in 7";
}

TEST_F(DualFmcTest, NavAccuracyKeepsACrewEntryAndIsHighWhenEqual)
{
    struct Case {
        std::int32_t phase;
        bool entered;
        double required;  // before
        double expectedEstimated, expectedRequired;
        const char* text;
    };
    // Without a crew entry the phase supplies the required value, replacing even a larger one (5.0
    // becomes 0.3 in phase 6). With an entry the crew's value stays. The text is HIGH when the
    // estimate is not above the requirement: 0.28 against 0.28 is HIGH, 0.28 against 0.2 is LOW.
    const Case cases[] = {
        {2, false, 0.0, 0.85, 2.0, "HIGH"},
        {4, false, 0.0, 0.22, 2.0, "HIGH"},
        {5, true, 0.28, 0.28, 0.28, "HIGH"},  // equal
        {5, true, 0.2, 0.28, 0.2, "LOW"},
        {6, false, 5.0, 0.25, 0.3, "HIGH"},
        {7, true, 0.1, 0.25, 0.1, "LOW"},
        {8, false, 0.0, 2.7, 1.0, "LOW"},
        {0, false, 0.5, 0.4, 0.5, "HIGH"},  // phase 0 leaves both values
    };
    for (const Case& c : cases) {
        fmgs::AccuracyBlock& a = Active().accuracyBlock;
        // Clears the text and the entry flag of the case before. The estimate of 0.4 is no phase's
        // value, so it shows that phase 0 changes nothing.
        a = fmgs::AccuracyBlock{};
        a.estAccuracy = 0.4;
        a.reqAccuracy = c.required;
        a.reqAccuracyEntered = c.entered ? 1 : 0;
        Active().fmsInputs.phaseOfFlight = c.phase;
        UpdateNavAccuracy();
        EXPECT_DOUBLE_EQ(a.estAccuracy, c.expectedEstimated) << "phase " << c.phase;
        EXPECT_DOUBLE_EQ(a.reqAccuracy, c.expectedRequired) << "phase " << c.phase;
        EXPECT_STREQ(a.accuracyText, c.text) << "phase " << c.phase;
    }
}

TEST_F(DualFmcTest, TransitionAltitudeAndTakeOffFlapsFollowPhaseAndEntry)
{
    // Metres: 6000 ft for the origin and 5000 ft for the destination. They differ so that the
    // value sent shows which one was chosen.
    Active().originTransitionAltitude = 1828.8;
    Active().destinationTransitionAltitude = 1524.0;
    const struct {
        std::int32_t phase;
        float expected;
    } cases[] = {{0, -1.0f}, {1, -1.0f}, {2, 1828.8f}, {3, 1828.8f}, {4, 1524.0f}, {7, 1524.0f}, {8, -1.0f}};
    for (const auto& c : cases) {
        SetHostPhase(c.phase);
        SendTransitionAltitude();
        EXPECT_FLOAT_EQ(ReadAt<float>(block->raw, kGsFmsTransitionAltitude), c.expected) << c.phase;
    }

    // A flap setting alone is not enough: until the entry flag is set the host gets 1.
    Active().toFlaps = 3;
    SendTakeOffFlaps();
    EXPECT_EQ(ReadAt<std::int32_t>(block->raw, kGsFmsTakeOffFlaps), 1) << "not entered";
    Active().toFlapsEntered = 1;
    SendTakeOffFlaps();
    EXPECT_EQ(ReadAt<std::int32_t>(block->raw, kGsFmsTakeOffFlaps), 3);
}

TEST_F(DualFmcTest, AboveFcuAltitudeNeedsFiveMetresOverTheSelectedLevel)
{
    // The selected altitude is in hundreds of feet, while the aircraft's altitude is in metres.
    Inputs().fcuAltitude = 100;  // 10,000 ft = 3048 m
    const struct {
        float altitude;
        bool above;
    } cases[] = {{3053.0f, false}, {3053.5f, true}, {3000.0f, false}};
    for (const auto& c : cases) {
        Inputs().altitude = c.altitude;
        Frame();
        EXPECT_EQ(AboveFcuAltitude(), c.above) << c.altitude;
    }
}

TEST_F(DualFmcTest, InLateralModeFiveTheSecPlanNeedsTheNdToWaypoint)
{
    waypoint from{};
    from.kind = STANDARD_WAYPOINT;
    from.constraint = NO_CSTR;
    std::strcpy(from.ident, "TOU");
    from.latitude = 43.6;
    from.longitude = 1.4;
    // Starts as a copy of the first point, so kind, constraint and longitude carry over and only
    // ident and latitude change.
    waypoint to = from;
    std::strcpy(to.ident, "AGN");
    to.latitude = 44.2;
    ASSERT_GT(SecRoute().InsertWayPoint(from, 0), 0);
    ASSERT_GT(SecRoute().InsertWayPoint(to, 1), 0);

    struct Case {
        std::int32_t mode;
        const char* ndIdent;
        std::uint8_t allowed;
    };
    // The ident on the ND must match the secondary plan's TO waypoint, AGN; its FROM waypoint,
    // TOU, does not do. Text that only begins with AGN is refused too, so the whole field counts.
    const Case cases[] = {
        {3, "XYZ", 1},          // any other mode allows it
        {5, "AGN", 1},
        {5, "A G N", 1},        // spaces do not count
        {5, "TOU", 0},
        {5, "AGNAGNAGNA", 0},   // the whole ten-character field, unterminated
    };
    for (const Case& c : cases) {
        Active().fmsInputs.lateralMode = c.mode;
        // The copy below brings no terminator, so the zeroed field ends the shorter idents and no
        // letters of the case before remain.
        std::memset(block->raw + kGsFmsToIdent, 0, kGsFmsToIdentSize);
        std::memcpy(block->raw + kGsFmsToIdent, c.ndIdent, std::strlen(c.ndIdent));
        // Neither answer is 7, so the job must really have written one, whichever way it decides.
        Secondary().secActivateAllowed = 7;
        UpdateSecActivateAllowed();
        EXPECT_EQ(Secondary().secActivateAllowed, c.allowed) << c.mode << " " << c.ndIdent;
    }
}

TEST_F(DualFmcTest, SlotZeroGettersFollowThePlanUntilADatabaseSwapClearsIt)
{
    waypoint first{};
    first.kind = STANDARD_WAYPOINT;
    first.constraint = NO_CSTR;
    std::strcpy(first.ident, "TOU");
    first.latitude = 43.6;
    first.longitude = 1.4;
    waypoint second = first;
    std::strcpy(second.ident, "AGN");
    second.latitude = 44.2;
    ASSERT_GT(Route().InsertWayPoint(first, 0), 0);
    ASSERT_GT(Route().InsertWayPoint(second, 1), 0);

    EXPECT_EQ(fmc->GetWayPointCount(), 2);
    EXPECT_DOUBLE_EQ(fmc->GetFromLatitude(), 43.6);
    EXPECT_DOUBLE_EQ(fmc->GetFromLongitude(), 1.4);
    // The pointer is the route's own waypoint and not a copy, so it should not be kept once the
    // plan can change.
    EXPECT_EQ(fmc->CopyWayPoint(1), Route().GetWayPoint(1));
    // An index equal to the count is already past the end and gives null.
    EXPECT_EQ(fmc->CopyWayPoint(2), nullptr);

    // Without a request the check must leave the plan alone; only the request made below turns the
    // same call into a clearing.
    CheckDataBaseSwap();
    EXPECT_EQ(fmc->GetWayPointCount(), 2) << "no swap asked";
    Route().RequestDataBaseSwap();
    CheckDataBaseSwap();
    EXPECT_EQ(fmc->GetWayPointCount(), 0);
    EXPECT_EQ(fmc->GetFromLatitude(), 0.0);
    EXPECT_DOUBLE_EQ(Active().accelerationAltitudeEntry, 457.2) << "the records are reset too";
}

// The route's text goes first; the performance message waits for the next frame.
TEST_F(DualFmcTest, PendingTextsReachBothSidesRouteFirst)
{
    Route().SetPendingMcduText("NOT IN DATA BASE");
    // Both texts are waiting before the first call, so the order in which they appear is the
    // model's choice and not that of the test.
    Perf().SetPerfMessage("CHECK WEIGHT", 2);
    const struct {
        const char* text;
        int colour;
    } expected[] = {{"NOT IN DATA BASE", 0}, {"CHECK WEIGHT", 2}};
    for (const auto& e : expected) {
        // Each call delivers one text to both sides. The second pass can succeed only if the
        // route's text was used up by the first and the performance message was kept.
        SendPendingTexts();
        for (int side = 0; side < 2; ++side) {
            EXPECT_STREQ(Active().mcduMessage[side].text, e.text) << side;
            EXPECT_EQ(Active().mcduMessage[side].colour, e.colour) << side;
        }
    }
}

}  // namespace

namespace {

// The host's fuel flow burns the fuel on board at its rate, whatever the
// burn period: 3600 kg/h for 10 s of frames is 10 kg, scaled by the factor.
TEST_F(DualFmcTest, FuelOnBoardFallsAtTheHostsFuelFlowOverFrames)
{
    const struct {
        double factor;
        double burntKg;
    } cases[] = {{1.0, 10.0}, {2.0, 20.0}};
    for (const auto& c : cases) {
        // A new model for each factor, so the fuel already burnt and the power state do not carry
        // over.
        SetUp();
        PowerUp();
        Perf().SetBlockFuel(20.0);
        Inputs().fuelFlow = 3600.0f;
        WriteAt<double>(block->raw, kGsSpeedFactor, c.factor);
        // Read after the power-up, so only the burn of the measured frames counts.
        const double before = Perf().GetFuelOnBoard();
        // 200 frames at 20 a second are 10 s. 3600 kg/h is 1 kg/s, which gives 10 kg, or 20 kg at
        // factor 2.
        Frames(200);
        // One burn period of slack either way: the first burn may fall early.
        EXPECT_NEAR(before - Perf().GetFuelOnBoard(), c.burntKg, c.factor * 1.0 + 1e-9) << c.factor;
    }
}

// The transition altitude of the phase reaches the host through the frames.
TEST_F(DualFmcTest, PoweredFramesSendTheTransitionAltitudeOfThePhase)
{
    PowerUp();
    Active().originTransitionAltitude = 1828.8;
    Active().destinationTransitionAltitude = 1524.0;
    const struct {
        std::int32_t phase;
        float expected;
    } cases[] = {{2, 1828.8f}, {5, 1524.0f}, {1, -1.0f}};
    for (const auto& c : cases) {
        SetHostPhase(c.phase);
        // A mark that is no expected value: finding -1 then means that the model sent it, not that
        // the field was never written.
        WriteAt<float>(block->raw, kGsFmsTransitionAltitude, 99.0f);
        // The job that sends the altitude runs in one of six slots, so six frames include it
        // wherever the cycle stands.
        Frames(6);
        EXPECT_FLOAT_EQ(ReadAt<float>(block->raw, kGsFmsTransitionAltitude), c.expected) << c.phase;
    }
}

}  // namespace

/*
 * Checks the jobs that carry data between the GenericSim block and the plans' records. Apart from
 * the first test, which runs whole frames, each test puts values into the active plan's record or
 * into raw bytes of the block, calls a single job through a forwarding method and reads the result
 * back at its offset in the block. Timed jobs advance by the frame time stored in the top object,
 * so the pulse tests set that first and count calls instead of seconds.
 */
#include "DualFmcFixture.h"

#include "navdb/WayPointManager.h"
#include "shm/FmgcLayout.h"

#include <cmath>
#include <functional>
#include <string>

// Runs the transfer jobs one at a time on the top object.
class DualFmcInputsTest : public DualFmcFixture {
protected:
    RoutePageInterface& Active() { return fmc->fmcData; }
    RoutePageInterface& Secondary() { return fmc->secFmcData; }
    void SetFrameTime(double dt) { fmc->frameTime = dt; }
    void FmsInputs() { fmc->FmsInputs(); }
    void SendRadioNavData() { fmc->SendRadioNavData(); }
    void SendFmsDiscretes() { fmc->SendFmsDiscretes(); }
    void SendTakeOffSpeeds() { fmc->SendTakeOffSpeeds(); }
    void SendDestinationElevation() { fmc->SendDestinationElevation(); }
    void SendApproachDeviation() { fmc->SendApproachDeviation(); }
    void SendApproachType() { fmc->SendApproachType(); }
    void AutoTuneDestinationIls() { fmc->AutoTuneDestinationIls(); }
    void SendIrsAlignment() { fmc->SendIrsAlignment(); }
    void SendDescentWindow() { fmc->SendDescentWindow(); }
    void ResetFmgsState() { fmc->ResetFmgsState(); }

    std::uint8_t Byte(std::size_t offset) const { return block->raw[offset]; }
    template <typename T>
    T Read(std::size_t offset) const
    {
        return ReadAt<T>(block->raw, offset);
    }

    // The first station of the type in the sample navaid table.
    static int FirstStationOfType(int type)
    {
        // Scans the navaid indexes below FixIndexBase, skipping those whose lookup fails. Returns
        // -1 when the sample table has no station of the type, so callers assert the result before
        // they use it as an index.
        WayPointManager lookup;
        NavAidRecord record{};
        for (int index = 0; index < WayPointManager::FixIndexBase; ++index)
            if (lookup.GetByIndex(index, &record) && record.type == type)
                return index;
        return -1;
    }
};

namespace {

TEST_F(DualFmcInputsTest, TheInputBlockReachesBothPlansEveryUnfrozenFrame)
{
    Frame();  // the unpowered reset after construction zeroes the records
    // Neighbouring bytes differ by 7 and the pattern repeats only after 256 bytes (1, 8, 15 and so
    // on, with byte 37 wrapping to 4), so a copy that is shifted or cut short shows up as a
    // mismatch.
    for (std::size_t i = 0; i < sizeof(FmsInputRecord); ++i)
        block->raw[kGsFmsInputBlock + i] = static_cast<unsigned char>(i * 7 + 1);
    // The pattern has also overwritten the power inputs. Both sides go back to 0, so the copy
    // compared below comes from a frame without power input.
    Inputs().mcduPower[0] = 0;
    Inputs().mcduPower[1] = 0;
    Frame();
    // Compared as bytes, not field by field: the pattern may form a NaN in a floating-point field,
    // and a NaN does not compare equal to itself.
    EXPECT_EQ(std::memcmp(&Active().fmsInputs, block->raw + kGsFmsInputBlock, sizeof(FmsInputRecord)), 0);
    EXPECT_EQ(std::memcmp(&Secondary().fmsInputs, block->raw + kGsFmsInputBlock, sizeof(FmsInputRecord)), 0);
}

// One pulse table: each discrete holds its byte for its time in frame-time
// steps of the calls (dt 0.25 s keeps the count exact).
TEST_F(DualFmcInputsTest, EachDiscreteHoldsItsPulseForItsTime)
{
    constexpr double kDt = 0.25;
    struct Case {
        const char* name;
        std::size_t output;
        std::function<void(RoutePageInterface&)> raise;
        std::function<bool(RoutePageInterface&)> consumed;  // the raising field is cleared
        // The hold time divided by 0.25 s: 8 calls are 2 s and 20 calls are 5 s.
        int calls;
    };
    // The first three rows raise a request field that the job must clear. The cruise altitude is a
    // value whose change raises the output, so it has nothing to clear and its check just returns
    // true.
    const Case cases[] = {
        {"approach activation request", kGsFmsApproachActivation, [](RoutePageInterface& r) { r.fmcUpdateRequest = 1; },
         [](RoutePageInterface& r) { return r.fmcUpdateRequest == 0; }, 8},
        {"T/D sequenced", kGsFmsTodSequenced, [](RoutePageInterface& r) { r.todSequenced = 1; },
         [](RoutePageInterface& r) { return r.todSequenced == 0; }, 20},
        {"destination changed", kGsFmsDestinationChanged, [](RoutePageInterface& r) { r.newDestinationInserted = 1; },
         [](RoutePageInterface& r) { return r.newDestinationInserted == 0; }, 20},
        {"cruise altitude changed", kGsFmsCruiseAltitudeChanged, [](RoutePageInterface& r) { r.cruiseAltitude = 10000.0; },
         [](RoutePageInterface&) { return true; }, 8},
        {"INIT A shown", kGsFmsInitPageShown, [](RoutePageInterface& r) { r.pageIdOfSide[1] = 2; },
         [](RoutePageInterface& r) {
             // Takes the page away after the first call, so the calls counted afterwards measure
             // the pulse and not how long the page stays up.
             r.pageIdOfSide[1] = 0;
             return true;
         },
         8},
    };
    SetFrameTime(kDt);
    for (const Case& c : cases) {
        ResetFmgsState();
        // This call takes in the values as they stand before the raise and proves that no pulse of
        // the previous case is left over.
        SendFmsDiscretes();
        ASSERT_EQ(Byte(c.output), 0) << c.name;
        c.raise(Active());
        int held = 0;
        // The raising call counts as the first held one: for 8 calls, calls 0 to 7 read 1 and call
        // 8 ends the loop. The limit of three times the expected number turns an output that never
        // drops into a failed count instead of an endless loop.
        for (int call = 0; call < 3 * c.calls; ++call) {
            SendFmsDiscretes();
            // The field has to be cleared in the very call that raises the output; from then on
            // the pulse lasts without it.
            if (call == 0) {
                EXPECT_TRUE(c.consumed(Active())) << c.name;
            }
            if (Byte(c.output) == 0)
                break;
            ++held;
        }
        EXPECT_EQ(held, c.calls) << c.name;
    }
}

TEST_F(DualFmcInputsTest, LevelAtCruiseNeedsMoreThanFiveSecondsWithinFiftyMetres)
{
    SetFrameTime(0.25);
    Active().cruiseAltitude = 11000.0;
    // 49 m above the cruise altitude, just inside the 50 m band; 11051 further down is just
    // outside.
    WriteAt<double>(block->raw, kGsAircraftAltitude, 11049.0);
    SendFmsDiscretes();  // takes in the cruise altitude change
    ResetFmgsState();
    for (int call = 0; call < 20; ++call) {
        SendFmsDiscretes();
        ASSERT_EQ(Byte(kGsFmsLevelAtCruise), 0) << "5.0 s is not more than 5 s, call " << call;
    }
    // The 21st call brings the time in the band to 5.25 s, the first value above 5 s.
    SendFmsDiscretes();
    EXPECT_EQ(Byte(kGsFmsLevelAtCruise), 1);

    // Leaving the band restarts the count; the pulse runs out its 10 s.
    WriteAt<double>(block->raw, kGsAircraftAltitude, 11051.0);
    // A 10 s pulse is 40 calls. The call that raised it, still in the band, was the first, which
    // leaves 39 here.
    int held = 0;
    while (held < 100) {
        SendFmsDiscretes();
        if (Byte(kGsFmsLevelAtCruise) == 0)
            break;
        ++held;
    }
    EXPECT_EQ(held, 39) << "10 s from the last call in the band";

    // A cruise altitude of 0 never counts, whatever the aircraft altitude.
    Active().cruiseAltitude = 0.0;
    // The altitude difference is now 0 and 60 calls make 15 s, so the band and the time are both
    // met; the zero cruise altitude alone must keep the output down.
    WriteAt<double>(block->raw, kGsAircraftAltitude, 0.0);
    for (int call = 0; call < 60; ++call)
        SendFmsDiscretes();
    EXPECT_EQ(Byte(kGsFmsLevelAtCruise), 0);
}

TEST_F(DualFmcInputsTest, IlsDecelIsALevelNotAPulse)
{
    SetFrameTime(0.25);
    Active().ilsDecelSequenced = 1;
    // 50 calls are 12.5 s, longer than the 10 s pulse of the level-at-cruise output, so an output
    // that timed out in that way would have dropped by now.
    for (int call = 0; call < 50; ++call)
        SendFmsDiscretes();
    EXPECT_EQ(Byte(kGsFmsIlsDecelSequenced), 1);
    EXPECT_EQ(Active().ilsDecelSequenced, 1) << "not cleared here";
    Active().ilsDecelSequenced = 0;
    SendFmsDiscretes();
    EXPECT_EQ(Byte(kGsFmsIlsDecelSequenced), 0);
}

// The station index goes to the entry the station tunes: an NDB never shows
// as the VOR's station.
TEST_F(DualFmcInputsTest, AutoTuningPutsTheStationIntoTheEntryOfItsType)
{
    const int vorIndex = FirstStationOfType(3);
    const int ndbIndex = FirstStationOfType(1);
    ASSERT_GE(vorIndex, 0);
    ASSERT_GE(ndbIndex, 0);
    NavAidRecord ndb{};
    ASSERT_TRUE(WayPointManager().GetByIndex(ndbIndex, &ndb));

    Active().fmsInputs.sensorRecord2.navValid = 1;
    // Side 0 gets an NDB and side 1 a VOR, so on each side one entry must be tuned and the other
    // left alone.
    Active().fmsInputs.autoTuneIndex[0] = ndbIndex;
    Active().fmsInputs.autoTuneIndex[1] = vorIndex;
    Active().vorEntries[0].navaidIndex = 0;
    SendRadioNavData();

    const fmgs::RadioTuningRecord& adf0 = Active().adfEntries[0];
    EXPECT_EQ(adf0.tuned, 1);
    EXPECT_EQ(adf0.navaidIndex, ndbIndex);
    EXPECT_STREQ(adf0.ident, ndb.ident);
    // The table holds the frequency times 100: 35000 there becomes 350.0 in the entry.
    EXPECT_DOUBLE_EQ(adf0.frequency, ndb.frequency / 100.0);
    EXPECT_EQ(Active().vorEntries[0].tuned, 0);
    EXPECT_EQ(Active().vorEntries[0].navaidIndex, 0) << "the VOR entry keeps its own station";
    EXPECT_EQ(Read<std::uint16_t>(kGsFmsAdfNavaid), static_cast<std::uint16_t>(ndbIndex));
    EXPECT_EQ(Read<std::uint16_t>(kGsFmsVorNavaid), 0);

    EXPECT_EQ(Active().vorEntries[1].tuned, 1);
    // The outputs hold one 16-bit index per side, so side 1 is 2 bytes further on.
    EXPECT_EQ(Read<std::uint16_t>(kGsFmsVorNavaid + 2), static_cast<std::uint16_t>(vorIndex));
    EXPECT_EQ(Read<std::uint16_t>(kGsFmsAdfNavaid + 2), 0);
}

TEST_F(DualFmcInputsTest, WithoutNavValidIrsOrWithAManualStationNothingIsAutoTuned)
{
    const int vorIndex = FirstStationOfType(3);
    ASSERT_GE(vorIndex, 0);
    fmgs::RadioTuningRecord& manual = Active().vorEntries[0];
    manual.tuned = 1;
    manual.manual = 1;
    std::strcpy(manual.ident, "MAN");
    manual.frequency = 110.5;
    Active().vorEntries[1].tuned = 1;
    Active().fmsInputs.autoTuneIndex[0] = vorIndex;
    Active().fmsInputs.autoTuneIndex[1] = -5;  // no such station

    // One IRS with valid navigation is enough: record 0 alone here, record 2 alone in the test
    // above.
    Active().fmsInputs.sensorRecord0.navValid = 1;
    SendRadioNavData();
    EXPECT_STREQ(manual.ident, "MAN") << "a manual station stays";
    EXPECT_EQ(Active().vorEntries[1].tuned, 1) << "a failed lookup changes nothing";
    EXPECT_EQ(Byte(kGsFmsManualTuning), 1);
    EXPECT_EQ(Byte(kGsFmsManualTuning + 1), 0);

    // Losing the last valid IRS clears only the tuned flags; ident and frequency stay in the
    // entry.
    Active().fmsInputs.sensorRecord0.navValid = 0;
    SendRadioNavData();
    EXPECT_EQ(manual.tuned, 0) << "no IRS navigation: untuned, manual or not";
    EXPECT_EQ(Active().vorEntries[1].tuned, 0);
    EXPECT_STREQ(manual.ident, "MAN");
    EXPECT_DOUBLE_EQ(manual.frequency, 110.5);
}

TEST_F(DualFmcInputsTest, IlsOutputsOnlyForATunedIls)
{
    fmgs::IlsTuningRecord& ils = Active().ilsRecord;
    // An index and a course alone do not count as a tuned ILS: the station goes out as -1 and the
    // course as 0 until the manual flag is set.
    ils.navaidIndex = 1234;
    ils.course = 263;
    SendRadioNavData();
    EXPECT_EQ(Read<std::int32_t>(kGsFmsIlsNavaid), -1);
    EXPECT_EQ(Read<std::int32_t>(kGsFmsIlsManual), 0);
    EXPECT_EQ(Read<std::int32_t>(kGsFmsIlsCourse), 0);
    ils.manual = 1;
    SendRadioNavData();
    EXPECT_EQ(Read<std::int32_t>(kGsFmsIlsNavaid), 1234);
    EXPECT_EQ(Read<std::int32_t>(kGsFmsIlsManual), 1);
    EXPECT_EQ(Read<std::int32_t>(kGsFmsIlsCourse), 263);
}

TEST_F(DualFmcInputsTest, TakeOffSpeedsOnlyBeforeTakeOffAndOnlyWhenEntered)
{
    Active().v1Entered = 1;
    Active().v1Knots = 140;
    Active().v2Entered = 1;
    Active().v2Knots = 150;
    // Only phases 1 and 2 send the speeds; -1 stands for no speed in the other phases and for the
    // VR that was not entered. The order is V1, VR, V2, four bytes apart, in m/s: 140 kt goes out
    // as about 72.02.
    for (std::int32_t phase = 0; phase <= 8; ++phase) {
        Active().fmsInputs.phaseOfFlight = phase;
        SendTakeOffSpeeds();
        const bool shown = phase == 1 || phase == 2;
        EXPECT_FLOAT_EQ(Read<float>(kGsFmsTakeOffSpeeds), shown ? 140 * 0.5144456625f : -1.0f) << phase;
        EXPECT_FLOAT_EQ(Read<float>(kGsFmsTakeOffSpeeds + 4), -1.0f) << "VR not entered";
        EXPECT_FLOAT_EQ(Read<float>(kGsFmsTakeOffSpeeds + 8), shown ? 150 * 0.5144456625f : -1.0f) << phase;
    }
}

TEST_F(DualFmcInputsTest, DestinationElevationFallsBackToTheEntryThenToMinusThousand)
{
    // No plan is built, so the value can come only from the from/to entry. While that entry is not
    // valid, the 42 is ignored and -1000 goes out.
    Active().destinationElevation = 42.0;
    SendDestinationElevation();
    EXPECT_FLOAT_EQ(Read<float>(kGsFmsDestinationElevation), -1000.0f);
    Active().fromToEntry.valid = 1;
    SendDestinationElevation();
    EXPECT_FLOAT_EQ(Read<float>(kGsFmsDestinationElevation), 42.0f);
}

TEST_F(DualFmcInputsTest, ApproachDeviationOnlyInApproachWithTheStatusSet)
{
    Active().destinationElevation = 100.0;
    Active().fmsInputs.guidanceAltitude = 400.0f;
    struct Case {
        std::int32_t phase;
        std::uint8_t status;
        float deviation;
    };
    // Without a destination waypoint the distance is 0 and the value not valid.
    const Case cases[] = {{5, 1, 0.0f}, {6, 0, 0.0f}, {6, 1, 300.0f}};
    for (const Case& c : cases) {
        Active().fmsInputs.phaseOfFlight = c.phase;
        block->raw[kGsFmsApproachStatus] = c.status;
        // Set beforehand, so that the 0 expected below proves the job wrote the byte. With
        // distance 0 the deviation is simply 400 - 100 = 300.
        block->raw[kGsFmsApproachDeviationValid] = 1;
        SendApproachDeviation();
        EXPECT_FLOAT_EQ(Read<float>(kGsFmsApproachDeviation), c.deviation) << c.phase;
        EXPECT_EQ(Byte(kGsFmsApproachDeviationValid), 0) << c.phase;
    }
}

TEST_F(DualFmcInputsTest, ApproachTypeAndTheRunwayLettersGoToBothPlaces)
{
    Active().approachTypeUser = 1;
    std::memcpy(Active().arrivalRunway, "ILS26R", 7);
    // Junk in the last byte shows that the job writes the whole four-byte field. The letters start
    // at the fifth character of the runway, so "ILS26R" gives "6R" and two zeros.
    block->raw[kGsFmsRouteApproachIdent + 3] = 'x';
    SendApproachType();
    EXPECT_EQ(Read<std::int32_t>(kGsFmsApproachType), 1);
    EXPECT_EQ(Read<std::int32_t>(kGsFmsRouteApproachType), 1);
    EXPECT_EQ(std::memcmp(block->raw + kGsFmsRouteApproachIdent, "6R\0\0", 4), 0);
}

TEST_F(DualFmcInputsTest, TheStoredIlsIsPromotedOnceWhenAirborneAndNear)
{
    fmgs::IlsTuningRecord stored{};
    stored.set = 1;
    stored.navaidIndex = 77;
    struct Case {
        std::uint8_t onGround;
        double distance;
        std::int32_t approachType;
        bool promoted;
    };
    // Each refused row breaks one condition: on the ground, 0.26 beyond the accepted distance, or
    // approach type 3.
    const Case cases[] = {
        {0, 333288.744309, 1, true},
        {1, 1000.0, 1, false},
        {0, 333289.0, 1, false},
        {0, 1000.0, 3, false},
    };
    for (const Case& c : cases) {
        Active().ilsRecord = fmgs::IlsTuningRecord{};
        Active().returnRecord = stored;
        Active().fmsInputs.onGround = c.onGround;
        Active().distanceToDestination = c.distance;
        Active().approachTypeUser = c.approachType;
        AutoTuneDestinationIls();
        EXPECT_EQ(Active().ilsRecord.navaidIndex, c.promoted ? 77 : 0) << c.distance;
        EXPECT_EQ(Active().returnRecord.set, c.promoted ? 0 : 1) << c.distance;
        if (c.promoted) {
            // Promotion clears the stored record's set flag, so a second call must leave a later
            // change to the ILS record alone instead of bringing back 77.
            Active().ilsRecord.navaidIndex = 5;
            AutoTuneDestinationIls();
            EXPECT_EQ(Active().ilsRecord.navaidIndex, 5) << "once only";
        }
    }
}

TEST_F(DualFmcInputsTest, AlignIrsRequestCarriesTheInitPosition)
{
    SendIrsAlignment();
    EXPECT_EQ(Byte(kGsFmsAlignIrsRequest), 0);
    Active().alignIrsRequest = 1;
    Active().initLatitude.value = 43.63;
    Active().initLongitude.value = 1.37;
    SendIrsAlignment();
    EXPECT_EQ(Byte(kGsFmsAlignIrsRequest), 1);
    EXPECT_EQ(Active().alignIrsDone, 1);
    EXPECT_DOUBLE_EQ(Read<double>(kGsFmsAlignLatitude), 43.63);
    EXPECT_DOUBLE_EQ(Read<double>(kGsFmsAlignLongitude), 1.37);
    // The output follows the request field: it drops on the next call after the field is cleared.
    Active().alignIrsRequest = 0;
    SendIrsAlignment();
    EXPECT_EQ(Byte(kGsFmsAlignIrsRequest), 0);
}

TEST_F(DualFmcInputsTest, DescentWindowBelowFl200AndTheCruiseLevel)
{
    struct Case {
        std::uint16_t toLevel, cruiseLevel;
        std::uint8_t open;
    };
    // The target level must be below both limits. 200 is not below FL200, 150 equals its cruise
    // level, and 190 lies above a cruise level of 180, so only the first row opens the window.
    const Case cases[] = {{150, 350, 1}, {200, 350, 0}, {150, 150, 0}, {190, 180, 0}};
    for (const Case& c : cases) {
        WriteAt<std::uint16_t>(block->raw, kGsFmsToTargetFlightLevel, c.toLevel);
        WriteAt<std::uint16_t>(block->raw, kGsFmsCruiseFlightLevel, c.cruiseLevel);
        SendDescentWindow();
        EXPECT_EQ(Byte(kGsFmsDescentWindow), c.open) << c.toLevel << " " << c.cruiseLevel;
    }
}

}  // namespace

// Auto-thrust commands of the FMGC top object: the managed targets by
// phase, the speed limits and configuration speeds, the VMO/MMO envelope,
// preselected speeds, the descent window, flex and derate.
#include "DualFmcPlan.h"
#include "LfboToLfmnScript.h"

#include "support/GenericSimBuilder.h"

#include "fmgs/fmgc/CDualFmc.h"

#include "foundation/BlockAccess.h"
#include "foundation/Units.h"
#include "shm/FmgcGuidanceLayout.h"
#include "shm/FmgcLayout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>

// A top object over a zeroed block, with its private auto-thrust steps
// reachable and a plan whose TO waypoint the tests shape.
class DualFmcAutoThrustTest : public ::testing::Test {
protected:
    // Declared before the top object on purpose: members are destroyed in reverse order, so the
    // block outlives the object that was built on a raw pointer to it.
    std::unique_ptr<GenericSimBlock> block = GenericSimBuilder::NewBlock();
    std::unique_ptr<CDualFmc> fmc;

    void SetUp() override
    {
        fmc = std::make_unique<CDualFmc>(block.get(), 0);
        // The steps these tests call take no frame length as an argument. Whatever they integrate
        // over time uses this field, so tests about timers and ramps overwrite it.
        fmc->frameTime = 0.05;
    }

    // Both accessors hand out references into the object's own record, so a test can write crew
    // entries and host inputs just before calling a step. The powered-frame test is the exception:
    // it runs Update and sets its host inputs in the block.
    RoutePageInterface& Rec() { return fmc->fmcData; }
    FmsInputRecord& In() { return fmc->fmcData.fmsInputs; }

    // The fit values the fit selection gives.
    void SelectFit(bool a320)
    {
        // Tests that do not call this expect the second set of values straight from construction:
        // 330 kt, Mach 0.86, path gain 1. The limit is held twice, in knots and in m/s (330 kt is
        // 169.77 m/s), and the two must agree.
        fmc->fitA320 = a320 ? 1 : 0;
        fmc->vmoKt = a320 ? 350.0 : 330.0;
        fmc->vmoMs = a320 ? 180.055972 : 169.767059;
        fmc->mmo = a320 ? 0.82 : 0.86;
        fmc->pathGain = a320 ? 0.1 : 1.0;
        fmc->pathRate = a320 ? 0.2 : 0.1;
        fmc->pathLimit = 10.0;
    }

    // Slot 0 and a TO waypoint of the given kind and target speed (CAS m/s,
    // or Mach below 1), flown at `cas` by the predictions.
    CWayPoint& MakeTo(waypoint_type kind, double targetSpeed, double cas = 140.0)
    {
        for (int slot = 0; slot < 2; ++slot) {
            waypoint r = DualFmcRecord(slot == 0 ? "FROM" : "TOWPT", slot == 0 ? STANDARD_WAYPOINT : kind,
                                       50.0 + slot * 0.5, 8.0);
            // EXPECT rather than ASSERT, because a googletest ASSERT returns without a value and
            // this helper must return a reference.
            EXPECT_GT(fmc->TheRoute.InsertWayPoint(r, slot), 0);
        }
        // The TO pointer is read only after both records are in and the route has been refreshed.
        fmc->TheRoute.RefreshToFrom();
        CWayPoint* to = fmc->TheRoute.GetToWaypoint();
        EXPECT_NE(to, nullptr);
        to->SetEstAlt(0.0);
        // The two speeds feed different targets. The climb test passes 150 and 140 and expects the
        // 140 set here; the deceleration test passes 130 and 100, expects 130 from the next line,
        // and uses the 100 only for the time to fly the leg.
        to->SetTgtVtas(cas);  // at sea level TAS and CAS are one
        to->SetTgtSpeedValue(targetSpeed);
        return *to;
    }

    // Each TEST_F body is a class derived from this fixture, and C++ friendship is not inherited,
    // so the tests reach the private steps and fields through the forwarders below.
    void Compute() { fmc->ComputeAtsCommands(); }
    bool UpdateReference() { return fmc->UpdateAtsReferenceSpeeds(); }
    void SetVfe(double flap, double slat) { fmc->ComputeVfe(flap, slat); }
    void Envelope(double altitude) { fmc->ComputeSpeedEnvelope(altitude); }
    void ApplyEnvelope() { fmc->ApplySpeedEnvelope(); }
    void FlyMach(double mach) { fmc->MachTarget(mach); }
    // Works the limit out from phase and altitude. It differs from speedLimit() below, which is
    // the stored field; tests that call MachTarget or UpdateAtsReferenceSpeeds directly set that
    // field themselves.
    double SpeedLimit() const { return fmc->GetSpeedLimit(); }
    double Offset(double deviation, double rate) { return fmc->ComputeDescentSpeedOffset(deviation, rate); }
    double DescentSpeed() { return fmc->GetDescentTargetSpeed(); }
    void Flex() { fmc->SendFlexTemperature(); }
    void Derate() { fmc->SendDerate(); }
    void Ramp() { fmc->RampTarget(); }
    // The auto-thrust state, by its own names.
    std::uint8_t& aboveFcuAltitude() { return fmc->aboveFcuAltitude; }
    std::int32_t& confIndex() { return fmc->confIndex; }
    std::uint8_t& decelLatch() { return fmc->decelLatch; }
    double& decelRemaining() { return fmc->decelRemaining; }
    double& decelSpeed() { return fmc->decelSpeed; }
    double& descentTarget() { return fmc->descentTarget; }
    double& frameTime() { return fmc->frameTime; }
    double& gaReference() { return fmc->gaReference; }
    double& gaReferenceHold() { return fmc->gaReferenceHold; }
    double& gaSpeedKt() { return fmc->gaSpeedKt; }
    double& hostSpeed() { return fmc->hostSpeed; }
    // The host minimum is held in m/s and in knots as separate fields. The envelope test sets
    // hostSpeed and the descent window tests set this one, so a test that skips Compute has to
    // fill the field its step uses.
    double& hostSpeedKt() { return fmc->hostSpeedKt; }
    double& machMax() { return fmc->machMax; }
    double& maxCas() { return fmc->maxCas; }
    double& maxCasMs() { return fmc->maxCasMs; }
    double& maxRefSpeed() { return fmc->maxRefSpeed; }
    double& minConfSpeed() { return fmc->minConfSpeed; }
    double& minRefSpeed() { return fmc->minRefSpeed; }
    double& mmo() { return fmc->mmo; }
    std::uint8_t& pathLatch() { return fmc->pathLatch; }
    double& pathOffset() { return fmc->pathOffset; }
    double& preselectTimer() { return fmc->preselectTimer; }
    std::int32_t& refIndex() { return fmc->refIndex; }
    double& refSpeed() { return fmc->refSpeed; }
    double& speedLimit() { return fmc->speedLimit; }
    double& vfe() { return fmc->vfe; }
    double& vmoKt() { return fmc->vmoKt; }
    CRouteManager& Route() { return fmc->TheRoute; }
    const CAtmosphere& Atmosphere() const { return fmc->atmosphere; }
    void ResetAts() { fmc->ResetAtsState(); }
    void SetValid(bool valid) { fmc->SetAtsTargetValid(valid); }

    // Writes the host's side of the block, in m/s. ComputeAtsCommands takes it from there, which
    // is how the test with NaN and infinity reaches hostSpeed.
    void SetHostMinimum(double ms) { WriteAt<double>(block.get(), kGsHostMinimumSpeed, ms); }
    // The Mach word counts thousandths, so 860 is Mach 0.86, while the CAS word counts whole m/s,
    // so 77 is about 150 kt. One of the two is 0 when the other carries the target.
    int Mach() const { return ReadAt<std::uint16_t>(block.get(), kGsAtsMachTarget); }
    int Cas() const { return ReadAt<std::uint16_t>(block.get(), kGsAtsCasTarget); }
    int MachValid() const { return ReadAt<std::uint8_t>(block.get(), kGsAtsMachTargetValid); }
    int CasValid() const { return ReadAt<std::uint8_t>(block.get(), kGsAtsCasTargetValid); }
    float ThrustTarget() const { return ReadAt<float>(block.get(), kGsAtsThrustTarget); }
    int Word(std::size_t at) const { return ReadAt<std::uint16_t>(block.get(), at); }
    int Int(std::size_t at) const { return ReadAt<std::int32_t>(block.get(), at); }
    int Byte(std::size_t at) const { return ReadAt<std::uint8_t>(block.get(), at); }

    // Puts known words and flags in the block before a step runs. A marker such as 77 or 99 that
    // is still there afterwards shows that the step wrote no target of its own.
    void SetTarget(int mach, int cas, int valid)
    {
        WriteAt<std::uint16_t>(block.get(), kGsAtsMachTarget, static_cast<std::uint16_t>(mach));
        WriteAt<std::uint16_t>(block.get(), kGsAtsCasTarget, static_cast<std::uint16_t>(cas));
        WriteAt<std::uint8_t>(block.get(), kGsAtsMachTargetValid, static_cast<std::uint8_t>(valid));
        WriteAt<std::uint8_t>(block.get(), kGsAtsCasTargetValid, static_cast<std::uint8_t>(valid));
    }
};

namespace {

constexpr double kKt = kMetresPerSecondPerKnot;

// The target is planted again before the second call, so clearing has to happen on every call and
// not just on entry to the phase. Phase -1 stands for a value outside the known range.
TEST_F(DualFmcAutoThrustTest, PhasesWithoutTargetClearEveryCall)
{
    for (int phase : {0, 8, 9, -1}) {
        In().phaseOfFlight = phase;
        for (int call = 0; call < 2; ++call) {
            SetTarget(820, 150, 1);
            Compute();
            EXPECT_EQ(Mach(), 0) << phase;
            EXPECT_EQ(Cas(), 0) << phase;
            EXPECT_EQ(MachValid(), 0) << phase;
            EXPECT_EQ(CasValid(), 0) << phase;
        }
    }
}

// V2 comes from the block as a float in m/s. Below 10 it counts as not entered, so 9.99 clears and
// 10.0 is flown. The word is rounded, 80.4 to 80 and 80.6 to 81, and 1.0e9 stops at 65535 instead
// of wrapping in the 16-bit word.
TEST_F(DualFmcAutoThrustTest, TakeOffFliesV2OrClearsWithoutIt)
{
    struct Case {
        int phase;
        float v2;
        int cas;
        int valid;
    };
    const Case cases[] = {
        {1, -1.0f, 0, 0},  {2, 9.99f, 0, 0},  {2, 10.0f, 10, 1},
        {2, 80.4f, 80, 1}, {1, 80.6f, 81, 1}, {2, 1.0e9f, 65535, 1},
    };
    for (const Case& c : cases) {
        In().phaseOfFlight = c.phase;
        // The flags start as the opposite of what the row expects, so a call that leaves them
        // alone fails the test.
        SetTarget(500, 77, 1 - c.valid);
        // V2 is the third float of the take-off speeds, hence the offset of two floats.
        WriteAt<float>(block.get(), kGsFmsTakeOffSpeeds + 2 * sizeof(float), c.v2);  // V2
        Compute();
        EXPECT_EQ(Cas(), c.cas) << c.v2;
        EXPECT_EQ(Mach(), 0) << c.v2;
        EXPECT_EQ(CasValid(), c.valid) << c.v2;
        EXPECT_EQ(MachValid(), c.valid) << c.v2;
    }
}

// 1000 m/s is the result when no limit applies. Under the acceleration altitude the limit is V2,
// then the climb limit up to its altitude. Phases 4, 5, 6 and 8 use the descent limit. Both
// altitudes are exclusive: 3047 m still gives 250 kt, 3048 m gives no limit.
TEST_F(DualFmcAutoThrustTest, SpeedLimitFollowsPhaseAndAltitude)
{
    Rec().accelerationAltitudeEntry = 457.2;
    Rec().v2Knots = 150;
    Rec().climbSpeedLimit = 250.0 * kKt;
    Rec().climbSpeedLimitAltitude = 3048.0;
    Rec().descentSpeedLimit = 240.0 * kKt;
    Rec().descentSpeedLimitAltitude = 3000.0;
    struct Case {
        int phase;
        float altitude;
        double limit;
    };
    const Case cases[] = {
        {0, 0.0f, 150.0 * kKt},    {3, 457.1f, 150.0 * kKt},  {3, 457.3f, 250.0 * kKt}, {1, 3047.0f, 250.0 * kKt},
        {3, 3048.0f, 1000.0},      {4, 100.0f, 240.0 * kKt},  {5, 2999.0f, 240.0 * kKt}, {8, 2999.0f, 240.0 * kKt},
        {6, 3000.0f, 1000.0},      {9, 0.0f, 1000.0},         {-1, 0.0f, 1000.0},
    };
    for (const Case& c : cases) {
        In().phaseOfFlight = c.phase;
        In().altitude = c.altitude;
        EXPECT_NEAR(SpeedLimit(), c.limit, 1e-9) << c.phase << " " << c.altitude;
    }
}

// Indexes 2 to 5 are reached on flap angle alone, with the slats at 0. Index 1 needs slats, and
// the fits disagree on how much: 1.0 is still clean on the A320 fit, 2.0 is already index 1 on the
// other. Clean, the VFE is simply VMO, 350 or 330 kt.
TEST_F(DualFmcAutoThrustTest, VfeAndConfigurationIndexByFit)
{
    struct Case {
        bool a320;
        double flap;
        double slat;
        double vfeKt;
        double minKt;
        int index;
    };
    const Case cases[] = {
        {true, 22.0, 0.0, 177.5, 105.0, 5},  {true, 21.0, 0.0, 185.5, 115.0, 4}, {true, 12.0, 0.0, 200.5, 80.0, 3},
        {true, 1.5, 0.0, 215.5, 110.0, 2},   {true, 1.0, 20.0, 242.5, 0.0, 1},  {true, 0.0, 1.0, 350.0, 0.0, 0},
        {false, 28.0, 0.0, 182.5, 125.0, 5}, {false, 24.0, 0.0, 188.5, 145.0, 4}, {false, 23.0, 0.0, 198.5, 110.0, 3},
        {false, 18.0, 0.0, 242.5, 110.0, 2}, {false, 0.0, 2.0, 242.5, 0.0, 1},  {false, 0.0, 0.0, 330.0, 0.0, 0},
    };
    for (const Case& c : cases) {
        SelectFit(c.a320);
        SetVfe(c.flap, c.slat);
        EXPECT_NEAR(vfe(), c.vfeKt * kKt, 1e-9) << c.a320 << " " << c.flap;
        EXPECT_NEAR(minConfSpeed(), c.minKt * kKt, 1e-9) << c.a320 << " " << c.flap;
        EXPECT_EQ(confIndex(), c.index) << c.a320 << " " << c.flap;
        // Compared exactly, without a tolerance: the upper reference speed is the VFE itself and
        // not a second calculation.
        EXPECT_EQ(maxRefSpeed(), vfe());
    }
}

// Clean flies green dot. At 30 degrees the speed is the FULL value, 68, and at 25 degrees with
// CONF 3 selected it is 72; an entered VAPP of 70 replaces either one. The index follows the flap
// angle and not the landing selection, so 30 degrees with CONF 3 selected still gives 4.
TEST_F(DualFmcAutoThrustTest, LandingConfigurationsTakeTheApproachSpeeds)
{
    Rec().greenDotCas = 105.0;
    Rec().vapp = 70.0;
    Rec().vappConf3 = 72.0;
    Rec().vappFull = 68.0;
    struct Case {
        double flap;
        int conf3;
        int vappEntered;
        double ref;
        int refIndex;
    };
    const Case cases[] = {
        {0.0, 0, 0, 105.0, 0}, {30.0, 0, 0, 68.0, 4}, {30.0, 1, 1, 70.0, 4},
        {25.0, 1, 0, 72.0, 3}, {25.0, 1, 1, 70.0, 3},
    };
    for (const Case& c : cases) {
        Rec().landingConf3 = static_cast<std::uint8_t>(c.conf3);
        Rec().vappEntered = static_cast<std::uint8_t>(c.vappEntered);
        SetVfe(c.flap, 0.0);
        EXPECT_EQ(refSpeed(), c.ref) << c.flap << " " << c.conf3 << c.vappEntered;
        EXPECT_EQ(refIndex(), c.refIndex) << c.flap;
        if (c.refIndex != 0) {
            EXPECT_EQ(minRefSpeed(), minConfSpeed());
        }
    }
}

// At sea level 330 kt is 169.8 m/s, which over a speed of sound of 340.3 m/s makes Mach 0.499,
// well under MMO. At 11000 m Mach 0.86 corresponds to only about 287.5 kt, so there MMO sets both
// figures.
TEST_F(DualFmcAutoThrustTest, EnvelopeTakesTheLowerOfVmoAndMmo)
{
    struct Case {
        bool a320;
        double altitude;
        double maxCasKt;  // expected within 2 kt
        double machMax;   // expected within 0.01
    };
    const Case cases[] = {
        // Low: VMO limits both the CAS and the usable Mach.
        {false, 0.0, 330.0, 0.499}, {true, 0.0, 350.0, 0.529},
        // High: MMO limits both.
        {false, 11000.0, 287.5, 0.86}, {true, 11000.0, 272.6, 0.82},
    };
    for (const Case& c : cases) {
        SelectFit(c.a320);
        Envelope(c.altitude);
        EXPECT_NEAR(maxCas(), c.maxCasKt, 2.0) << c.a320 << " " << c.altitude;
        EXPECT_NEAR(maxCasMs(), maxCas() * kKt, 1e-9);
        EXPECT_NEAR(machMax(), c.machMax, 0.01) << c.a320 << " " << c.altitude;
        // Besides the approximate figures, neither maximum may exceed the fit's own limit, not
        // even by a rounding error within the tolerances above.
        EXPECT_LE(maxCas(), vmoKt());
        EXPECT_LE(machMax(), mmo());
    }
}

// The upper limit is truncated, so 169.77 m/s becomes 169 and the word stays under VMO. The floor
// is the host minimum of 60 plus 3, so 50 becomes 63. The 820 row matters because the step rereads
// its own output: losing a thousandth on each pass would make the target creep down.
TEST_F(DualFmcAutoThrustTest, EnvelopeLimitsTheWrittenTarget)
{
    SetHostMinimum(60.0);
    hostSpeed() = 60.0;
    struct Case {
        float altitude;
        int mach;
        int cas;
        int expectMach;
        int expectCas;
    };
    const Case cases[] = {
        {0.0f, 0, 200, 0, 169},        // above VMO
        {0.0f, 0, 50, 0, 63},          // below the host minimum + 3 m/s
        {0.0f, 0, 120, 0, 120},        // inside
        {0.0f, 0, 0, 0, 0},            // a cleared target stays cleared
        {11000.0f, 950, 0, 860, 0},    // above MMO
        {11000.0f, 780, 0, 780, 0},
        {11000.0f, 820, 0, 820, 0},    // read back and written again unchanged
    };
    for (const Case& c : cases) {
        In().altitude = c.altitude;
        SetTarget(c.mach, c.cas, 1);
        ApplyEnvelope();
        EXPECT_EQ(Mach(), c.expectMach) << c.mach << " " << c.cas;
        EXPECT_EQ(Cas(), c.expectCas) << c.mach << " " << c.cas;
    }
    // Green dot raises the Mach floor.
    In().altitude = 11000.0f;
    Rec().greenDotMach = 0.8;
    SetTarget(700, 0, 1);
    ApplyEnvelope();
    EXPECT_EQ(Mach(), 800);
}

TEST_F(DualFmcAutoThrustTest, MachBelowCrossoverFliesTheCasAt7620Metres)
{
    speedLimit() = 1000.0;
    // Must come before FlyMach, which clamps to the usable maximum Mach stored here. That value
    // stays in force for the rest of the test, so 0.95 ends at 860 further down although the
    // altitude input is then 7620 m.
    Envelope(11000.0);
    In().altitude = 5000.0f;
    FlyMach(0.78);
    EXPECT_EQ(Mach(), 0);
    const int atCrossover = static_cast<int>(Atmosphere().CasFromMach(0.78, 7620.0));
    const int atAircraft = static_cast<int>(Atmosphere().CasFromMach(0.78, 5000.0));
    // Makes sure the two altitudes give different whole numbers; otherwise the next check could
    // not tell which one was used for the conversion.
    ASSERT_NE(atCrossover, atAircraft);
    EXPECT_EQ(Cas(), atCrossover);

    // The speed limit caps it.
    speedLimit() = 250.0 * kKt;
    FlyMach(0.78);
    // 250 kt is 128.6 m/s, and the word is cut to 128 and not rounded up past the limit.
    EXPECT_EQ(Cas(), static_cast<int>(250.0 * kKt));

    // At and above the crossover the Mach is flown, within 0.4 .. the usable maximum.
    struct Case {
        double mach;
        int word;
    };
    for (const Case& c : {Case{0.78, 780}, Case{0.3, 400}, Case{0.95, 860}}) {
        In().altitude = 7620.0f;
        FlyMach(c.mach);
        EXPECT_EQ(Mach(), c.word) << c.mach;
        EXPECT_EQ(Cas(), 0) << c.mach;
    }
}

// The waypoint's target speed is 150 and its predicted CAS 140, and the climb flies the 140. The
// test then changes one condition at a time on the same route, restoring altitude, flaps and
// waypoint type between steps, so the order of the blocks matters.
TEST_F(DualFmcAutoThrustTest, ClimbTargetFollowsTheToWaypoint)
{
    In().phaseOfFlight = 3;
    In().altitude = 3500.0f;  // above the climb speed limit
    Rec().climbSpeedLimit = 250.0 * kKt;
    Rec().climbSpeedLimitAltitude = 3048.0;
    In().airspeed = 123.4f;
    Rec().accelerationAltitudeEntry = 457.2;
    Rec().greenDotCas = 100.0;
    SetHostMinimum(80.0);
    CWayPoint& to = MakeTo(STANDARD_WAYPOINT, 150.0, 140.0);

    Compute();
    EXPECT_EQ(Cas(), 140);
    EXPECT_EQ(Mach(), 0);
    EXPECT_EQ(CasValid(), 1);

    // Below its altitude the climb speed limit caps the target.
    Rec().climbSpeedLimit = 130.0;
    // Below 3048 m the limit applies. It has just been set to 130 in m/s, so it undercuts the 140
    // of the waypoint.
    In().altitude = 3000.0f;
    Compute();
    EXPECT_EQ(Cas(), 130);
    In().altitude = 3500.0f;

    // Flaps out: the configuration's Vfe caps it.
    In().inputValue104 = 10.0f;
    Compute();
    // At 10 degrees of flap the VFE is 242.5 kt, or 124.75 m/s, which rounds to 125. Here the word
    // is rounded to nearest, unlike the truncated limits of the envelope.
    EXPECT_EQ(Cas(), static_cast<int>(242.5 * kKt + 0.5));
    In().inputValue104 = 0.0f;

    // End kinds fly the present airspeed, not valid.
    for (waypoint_type kind : {END_OF_ROUTE_WAYPOINT, END_RWY_WAYPOINT, END_OF_ALTN_RTE_WPT}) {
        to.SetType(kind);
        Compute();
        EXPECT_EQ(Cas(), 123) << kind;
        EXPECT_EQ(CasValid(), 0) << kind;
    }
    // Back on a plain waypoint the managed target is valid again.
    to.SetType(STANDARD_WAYPOINT);
    Compute();
    EXPECT_EQ(Cas(), 140);
    EXPECT_EQ(CasValid(), 1);
    EXPECT_EQ(MachValid(), 1);

    // No TO waypoint: the target is left as it was.
    Route().ClearToWaypoint();
    // 99 lies between the envelope's floor of 83 (host minimum 80 plus 3) and VMO, so the envelope
    // has no reason to move it either, and an unchanged word proves that no target was written.
    SetTarget(0, 99, 1);
    Compute();
    EXPECT_EQ(Cas(), 99);
}

// Not above the FCU altitude, the target is the green dot CAS from the block, 110.7 cut to 110;
// above it, the maximum speed. The Mach is used only over 7620 m: at exactly 7620 m the target is
// VMO as CAS, 169, whereas MachTarget already flies the Mach there. The waypoint's 0.8 plays no
// part.
TEST_F(DualFmcAutoThrustTest, ManagedSpeedByFcuAltitude)
{
    In().phaseOfFlight = 4;
    In().guidanceBytes[4] = 1;
    MakeTo(STANDARD_WAYPOINT, 0.8);
    WriteAt<float>(block.get(), kGsGreenDotCas, 110.7f);
    struct Case {
        int above;
        float altitude;
        int mach;
        int cas;
    };
    const Case cases[] = {
        {0, 9000.0f, 0, 110},
        {1, 11000.0f, 860, 0},
        {1, 7620.0f, 0, 169},
    };
    for (const Case& c : cases) {
        aboveFcuAltitude() = static_cast<std::uint8_t>(c.above);
        In().altitude = c.altitude;
        Compute();
        EXPECT_EQ(Mach(), c.mach) << c.above << " " << c.altitude;
        EXPECT_EQ(Cas(), c.cas) << c.above << " " << c.altitude;
    }
}

// An active climb preselection replaces the managed target, so the planted 77 survives. The cruise
// preselection is merely shown in this phase. The size of a value decides its kind: 280 is sent as
// a speed, 400 as a Mach number.
TEST_F(DualFmcAutoThrustTest, ClimbPreselectionStopsManagedTargetAndExpires)
{
    In().phaseOfFlight = 3;
    In().altitude = 3500.0f;  // above the climb speed limit
    Rec().climbSpeedLimit = 250.0 * kKt;
    Rec().climbSpeedLimitAltitude = 3048.0;
    MakeTo(STANDARD_WAYPOINT, 150.0, 140.0);
    Rec().climbPreselectSet = 1;
    Rec().climbPreselectValue = 280;
    Rec().cruisePreselectSet = 1;
    Rec().cruisePreselectValue = 400;
    SetTarget(0, 77, 1);

    Compute();
    EXPECT_EQ(Cas(), 77);  // the managed target is not computed
    EXPECT_EQ(Int(kGsAtsClimbPreselectState), kPreselectActive);
    EXPECT_EQ(Word(kGsAtsClimbPreselectValue), 280);
    EXPECT_EQ(Byte(kGsAtsClimbPreselectMach), 0);
    EXPECT_EQ(Int(kGsAtsCruisePreselectState), kPreselectShown);
    EXPECT_EQ(Word(kGsAtsCruisePreselectValue), 400);
    EXPECT_EQ(Byte(kGsAtsCruisePreselectMach), 1);  // Mach .40
    EXPECT_EQ(CasValid(), 1);

    // Valid up to 0.5 s of preselection, invalid after.
    frameTime() = 0.125;
    for (int call = 0; call < 3; ++call)
        Compute();
    EXPECT_EQ(CasValid(), 1);
    Compute();
    EXPECT_EQ(CasValid(), 0);
    EXPECT_EQ(MachValid(), 0);

    // The host's rising edge drops the preselection; managed again and valid.
    In().guidanceBytes[1] = 1;
    Compute();
    EXPECT_EQ(Rec().climbPreselectSet, 0);
    EXPECT_EQ(Int(kGsAtsClimbPreselectState), kPreselectNone);
    EXPECT_EQ(Cas(), 140);
    EXPECT_EQ(CasValid(), 1);
    EXPECT_EQ(preselectTimer(), 0.0);

    // A new preselection while the byte stays set is not dropped.
    Rec().climbPreselectSet = 1;
    Compute();
    EXPECT_EQ(Rec().climbPreselectSet, 1);
    EXPECT_EQ(Int(kGsAtsClimbPreselectState), kPreselectActive);
}

// Together with the previous test this covers the states by phase: climb is active in 3, shown in
// 1 and 5, and gone in 4; cruise is active in 4, shown in 3, and gone in 1 and 5.
TEST_F(DualFmcAutoThrustTest, PreselectionStatesOutsideTheirPhase)
{
    Rec().climbPreselectSet = 1;
    Rec().climbPreselectValue = 250;
    Rec().cruisePreselectSet = 1;
    Rec().cruisePreselectValue = 780;
    struct Case {
        int phase;
        int climbState;
        int cruiseState;
    };
    const Case cases[] = {
        {1, kPreselectShown, kPreselectNone},
        {4, kPreselectNone, kPreselectActive},
        {5, kPreselectShown, kPreselectNone},
    };
    for (const Case& c : cases) {
        In().phaseOfFlight = c.phase;
        Compute();
        EXPECT_EQ(Int(kGsAtsClimbPreselectState), c.climbState) << c.phase;
        EXPECT_EQ(Int(kGsAtsCruisePreselectState), c.cruiseState) << c.phase;
    }
    // The last phase run was 5, where the cruise state is none, yet the value and its Mach byte
    // still read 780 and 1. The state alone tells whether the value is in use.
    EXPECT_EQ(Word(kGsAtsCruisePreselectValue), 780);
    EXPECT_EQ(Byte(kGsAtsCruisePreselectMach), 1);
    Rec().climbPreselectSet = 0;
    In().phaseOfFlight = 1;
    Compute();
    EXPECT_EQ(Int(kGsAtsClimbPreselectState), kPreselectNone);
}

// With full flaps the approach flies the FULL speed of 68, while the thrust target shows the VAPP
// of 70 converted to knots, so the two outputs differ on purpose.
TEST_F(DualFmcAutoThrustTest, ApproachAndGoAroundTargets)
{
    Rec().vapp = 70.0;
    Rec().vls = 66.0;
    Rec().greenDotCas = 105.0;
    Rec().vappFull = 68.0;
    In().inputValue104 = 30.0f;  // full flaps: ref VAPP full
    In().phaseOfFlight = 6;
    In().altitude = 300.0f;
    In().airspeed = 75.0f;
    Compute();
    EXPECT_EQ(Cas(), 68);
    EXPECT_EQ(CasValid(), 1);
    EXPECT_NEAR(ThrustTarget(), 70.0 * kKnotsPerMetrePerSecond, 1e-3);

    // In go-around the airspeed of the last frame before it is the reference.
    struct Case {
        int source;
        int margin15;
        float airspeed;
        int cas;
        double shownMs;
        int speed;  // the go-around speed before the flaps' VFE caps it
    };
    // VLS is 66 m/s. Plus 25 kt it is 78.9, so 75 is held; plus 15 kt it is 73.7, so 75 is cut to
    // 73. An airspeed of 65 is raised to the VAPP of 70. On the other speed source green dot is
    // 105, but the VFE of 182.5 kt limits the word to 93 while the thrust target still shows 105.
    const Case cases[] = {
        {10, 0, 75.0f, 75, 70.0, 75},   // above VAPP, below VLS + 25 kt
        {10, 1, 75.0f, 73, 70.0, 73},   // capped at VLS + 15 kt
        {10, 0, 65.0f, 70, 70.0, 70},   // below VAPP: VAPP
        {3, 0, 75.0f, 93, 105.0, 105},  // other speed source: green dot, below VFE FULL (182.5 kt)
    };
    for (const Case& c : cases) {
        // One approach frame has to run before each go-around, because that frame records the
        // airspeed the go-around then uses.
        In().phaseOfFlight = 6;
        In().airspeed = c.airspeed;
        Compute();
        In().phaseOfFlight = 7;
        In().airspeed = 999.0f;  // not taken during go-around
        In().speedSource = c.source;
        In().inputByte270 = static_cast<std::uint8_t>(c.margin15);
        Compute();
        EXPECT_EQ(Cas(), c.cas) << c.source << " " << c.margin15 << " " << c.airspeed;
        EXPECT_EQ(CasValid(), 1);
        EXPECT_NEAR(ThrustTarget(), c.shownMs * kKnotsPerMetrePerSecond, 1e-3);
        EXPECT_NEAR(gaSpeedKt(), c.speed * kKnotsPerMetrePerSecond, 1.0 * kKnotsPerMetrePerSecond);
    }
}

// NaN fails every ordered comparison and infinity would lift the floor above any maximum, so
// either could spoil the clamp. The stored minimum becomes 0 instead and the target passes
// unchanged.
TEST_F(DualFmcAutoThrustTest, HostMinimumSpeedThatIsNoNumberIsIgnored)
{
    In().phaseOfFlight = 3;
    In().altitude = 3500.0f;
    for (double host : {std::nan(""), HUGE_VAL}) {
        SetHostMinimum(host);
        SetTarget(0, 123, 1);
        Compute();  // no TO waypoint: only the envelope acts
        EXPECT_EQ(Cas(), 123) << host;
        EXPECT_EQ(hostSpeed(), 0.0);
    }
}

// Outside approach and go-around the float repeats the CAS word as it stands, in m/s, while in
// those phases the same field carries knots.
TEST_F(DualFmcAutoThrustTest, ThrustTargetCarriesTheCasWordOutsideApproach)
{
    In().phaseOfFlight = 3;
    SetTarget(0, 123, 1);
    Compute();  // no TO waypoint: nothing written
    EXPECT_EQ(ThrustTarget(), 123.0f);
}

// The window is the target plus and minus 15 kt: 300.4 gives 315 and 285. A limit of 250 kt lowers
// the target first, so the upper edge stops at 250 and the lower is 235. A host minimum lifts the
// lower edge, but no higher than 1 kt under the upper, which is why 260 and 1.0e6 both give 249.
TEST_F(DualFmcAutoThrustTest, DescentWindowStaysOrdered)
{
    In().phaseOfFlight = 5;
    In().altitude = 3000.0f;
    struct Case {
        double targetKt;
        double speedLimitKt;
        double hostKt;
        int upper;
        int lower;
    };
    const Case cases[] = {
        {300.4, 1000.0 / kKt, 0.0, 315, 285},
        {300.4, 250.0, 0.0, 250, 235},
        {300.4, 250.0, 240.0, 250, 240},
        {300.4, 250.0, 260.0, 250, 249},       // a host minimum above the window: 1 kt below the upper
        {300.4, 250.0, 1.0e6, 250, 249},
        {320.4, 1000.0 / kKt, 0.0, 330, 305},  // VMO caps the upper speed
    };
    for (const Case& c : cases) {
        Route().ClearToWaypoint();
        MakeTo(STANDARD_WAYPOINT, c.targetKt * kKt);
        speedLimit() = c.speedLimitKt * kKt;
        hostSpeedKt() = c.hostKt;
        EXPECT_TRUE(UpdateReference());
        EXPECT_EQ(Word(kGsAtsDescentWindowUpper), c.upper) << c.targetKt << " " << c.speedLimitKt << " " << c.hostKt;
        EXPECT_EQ(Word(kGsAtsDescentWindowLower), c.lower) << c.targetKt << " " << c.speedLimitKt << " " << c.hostKt;
        EXPECT_EQ(CasValid(), 1);
        EXPECT_EQ(Mach(), 0);
        const double target = ReadAt<float>(block.get(), kGsAtsDescentTarget);
        // The CAS word is the same target cut to whole m/s; the exact value is sent beside it as a
        // float.
        EXPECT_EQ(Cas(), static_cast<int>(target));
        EXPECT_NEAR(descentTarget(), target, 1e-4);
    }
}

// Without a TO waypoint there is no spread of 15 kt: both edges sit on the base. A host minimum of
// 150 kt lies below the base and changes nothing, while 230 kt becomes the new base.
TEST_F(DualFmcAutoThrustTest, DescentWithoutToWaypointKeeps210KnotsBase)
{
    In().phaseOfFlight = 5;
    In().altitude = 3000.0f;
    speedLimit() = 1000.0;
    hostSpeedKt() = 150.0;
    UpdateReference();
    EXPECT_EQ(Word(kGsAtsDescentWindowUpper), 210);
    EXPECT_EQ(Word(kGsAtsDescentWindowLower), 210);
    EXPECT_EQ(Cas(), static_cast<int>(210.0 * kKt));
    // A higher host minimum raises the base.
    hostSpeedKt() = 230.0;
    UpdateReference();
    EXPECT_EQ(Word(kGsAtsDescentWindowUpper), 230);
}

// Descent sends a Mach target as the equal CAS and leaves the Mach word at 0. The conversion uses
// the aircraft's altitude down to 7620 m and stays at 7620 m below that, so the CAS stops changing
// with altitude.
TEST_F(DualFmcAutoThrustTest, DescentMachTargetIsFlownAsCas)
{
    In().phaseOfFlight = 5;
    In().altitude = 9000.0f;
    speedLimit() = 1000.0;
    MakeTo(STANDARD_WAYPOINT, 0.78);
    UpdateReference();
    const double cas = Atmosphere().CasFromTas(Atmosphere().TasFromMach(0.78, 9000.0), 9000.0);
    EXPECT_NEAR(ReadAt<float>(block.get(), kGsAtsDescentTarget), cas, 1e-3);
    EXPECT_EQ(Mach(), 0);
    // Below 7620 m the Mach is taken at 7620 m.
    In().altitude = 5000.0f;
    UpdateReference();
    const double low = Atmosphere().CasFromTas(Atmosphere().TasFromMach(0.78, 7620.0), 7620.0);
    EXPECT_NEAR(ReadAt<float>(block.get(), kGsAtsDescentTarget), low, 1e-3);
}

// The managed window is only about 1 kt wide: 110 m/s is 213.8 kt, giving 214 and 213. The
// waypoint's 140 is not used while guidance byte 4 is set.
TEST_F(DualFmcAutoThrustTest, ManagedDescentWindowIsAroundTheManagedSpeed)
{
    In().phaseOfFlight = 5;
    In().guidanceBytes[4] = 1;
    MakeTo(STANDARD_WAYPOINT, 140.0);
    aboveFcuAltitude() = 0;
    WriteAt<float>(block.get(), kGsGreenDotCas, 110.0f);
    In().altitude = 3000.0f;
    UpdateReference();
    EXPECT_EQ(Cas(), 110);
    EXPECT_EQ(Word(kGsAtsDescentWindowUpper), static_cast<int>(110.0 * kKnotsPerMetrePerSecond + 0.5));
    EXPECT_EQ(Word(kGsAtsDescentWindowLower), static_cast<int>(110.0 * kKnotsPerMetrePerSecond - 0.5));
    EXPECT_FLOAT_EQ(ReadAt<float>(block.get(), kGsAtsDescentTarget), 110.0f);

    // Above the FCU altitude and the crossover: MMO, sent as its CAS.
    aboveFcuAltitude() = 1;
    In().altitude = 9000.0f;
    UpdateReference();
    EXPECT_EQ(Mach(), 860);
    const double mmoCas = Atmosphere().CasFromTas(Atmosphere().TasFromMach(0.86, 9000.0), 9000.0);
    EXPECT_NEAR(ReadAt<float>(block.get(), kGsAtsDescentTarget), mmoCas, 1e-3);
    EXPECT_GT(Word(kGsAtsDescentWindowUpper), 250);
}

// The state is filled as if a descent had just ended. Clearing it keeps an old offset or latch
// from carrying over into the next descent; the return value tells the caller that no descent
// reference was written.
TEST_F(DualFmcAutoThrustTest, OutsideDescentThePathStateClears)
{
    pathLatch() = 1;
    pathOffset() = 3.0;
    descentTarget() = 120.0;
    In().phaseOfFlight = 4;
    EXPECT_FALSE(UpdateReference());
    EXPECT_EQ(pathLatch(), 0);
    EXPECT_EQ(pathOffset(), 0.0);
    EXPECT_EQ(descentTarget(), 0.0);
}

// Deviation and weighted rate are added, and the offset ramps only when the sum is large enough.
// With gain 1, 0 and 51 ramp up, and -40 and -20 together ramp down. The steps share one offset
// and one latch, so their order matters: -170 sets the latch, -100 keeps it, and -20 releases it.
TEST_F(DualFmcAutoThrustTest, PathOffsetRampsAndHoldsBelowThePath)
{
    frameTime() = 1.0;  // A330: gain 1, rate 0.1 m/s per s, limit 10
    struct Step {
        double deviation;
        double rate;
        double offset;
        int latch;
    };
    const Step steps[] = {
        {60.0, 0.0, 0.1, 0},     {0.0, 51.0, 0.2, 0},   {0.0, 0.0, 0.2, 0},  {-40.0, -20.0, 0.1, 0},
        {-170.0, 0.0, 0.0, 1},   {-100.0, -90.0, 0.0, 1}, {-20.0, -90.0, -0.1, 0},
    };
    for (const Step& s : steps) {
        EXPECT_NEAR(Offset(s.deviation, s.rate), s.offset, 1e-12) << s.deviation << " " << s.rate;
        EXPECT_EQ(pathLatch(), s.latch) << s.deviation;
    }
    // Limited to the fit's limit.
    for (int i = 0; i < 200; ++i)
        Offset(100.0, 0.0);
    // 200 calls of 0.1 m/s would add 20, so the offset has certainly met the limit of 10.
    EXPECT_DOUBLE_EQ(pathOffset(), 10.0);
    // Latched, it moves back to 0 and not past it.
    frameTime() = 30.0;
    // One 30 s frame at 0.1 m/s per s moves the offset by 3, from 10 to 7. The five calls that
    // follow go to 4, to 1 and then stop at 0 instead of swinging to -2.
    Offset(-200.0, 0.0);
    EXPECT_DOUBLE_EQ(pathOffset(), 7.0);
    for (int i = 0; i < 5; ++i)
        Offset(-100.0, 0.0);
    EXPECT_EQ(pathOffset(), 0.0);

    // The A320 fit weighs the rate less and ramps faster.
    SelectFit(true);
    frameTime() = 1.0;
    // With a gain of 0.1 a rate of 400 counts as 40, too little to ramp, and 600 counts as 60,
    // enough for one step of 0.2. The deviation of 0 has also released the latch left by the calls
    // before.
    EXPECT_NEAR(Offset(0.0, 400.0), 0.0, 1e-12);
    EXPECT_NEAR(Offset(0.0, 600.0), 0.2, 1e-12);
}

TEST_F(DualFmcAutoThrustTest, DecelerationPointSpeedTakesOverShortlyBefore)
{
    In().phaseOfFlight = 5;
    CWayPoint& to = MakeTo(STANDARD_WAYPOINT, 130.0, 100.0);
    // This call is more than a check: it makes 130 the remembered speed, which the later calls
    // return after the waypoint's own target has become 95.
    EXPECT_EQ(DescentSpeed(), 130.0);

    // The TO becomes a deceleration point 300 s ahead (30 km at 100 m/s).
    to.SetType(DES_DECCEL_WAYPOINT);
    to.SetTgtSpeedValue(95.0);
    // 30000 m at the 100 m/s given to MakeTo makes 300 s. Each call uses up one 60 s frame, so the
    // switch to 95 falls between 180 s and 120 s before the point.
    to.SetLegDistance(30000.0);
    frameTime() = 60.0;
    EXPECT_EQ(DescentSpeed(), 130.0);  // 300 s
    EXPECT_EQ(DescentSpeed(), 130.0);  // 240 s
    EXPECT_EQ(DescentSpeed(), 130.0);  // 180 s
    EXPECT_EQ(DescentSpeed(), 95.0);   // 120 s
    EXPECT_EQ(decelLatch(), 1);

    // Another kind releases the capture.
    to.SetType(STANDARD_WAYPOINT);
    // The waypoint's target speed is still 95, so the result stays the same; only the latch shows
    // that the capture has ended.
    EXPECT_EQ(DescentSpeed(), 95.0);
    EXPECT_EQ(decelLatch(), 0);
}

TEST_F(DualFmcAutoThrustTest, ResetClearsPreselectionTimerAndCapture)
{
    preselectTimer() = 3.0;
    decelLatch() = 1;
    decelRemaining() = 50.0;
    decelSpeed() = 90.0;
    ResetAts();
    EXPECT_EQ(preselectTimer(), 0.0);
    EXPECT_EQ(decelLatch(), 0);
    EXPECT_EQ(decelRemaining(), 0.0);
    EXPECT_EQ(decelSpeed(), 0.0);
}

// 100 is the word sent when no flex applies, either because none was entered or because the phase
// is not 0, 1, 2 or 8. An entry of 55 is kept in the record during flight but not sent.
TEST_F(DualFmcAutoThrustTest, FlexTemperatureOnlyOnTheGround)
{
    Rec().flexTemperature = 55;
    struct Case {
        int phase;
        int entered;
        int sent;
    };
    const Case cases[] = {
        {0, 1, 55}, {1, 1, 55}, {2, 1, 55}, {8, 1, 55}, {2, 0, 100}, {3, 1, 100}, {5, 1, 100},
    };
    for (const Case& c : cases) {
        In().phaseOfFlight = c.phase;
        Rec().flexEntered = static_cast<std::uint8_t>(c.entered);
        Flex();
        EXPECT_EQ(Word(kGsAtsFlexTemperature), c.sent) << c.phase << " " << c.entered;
    }
}

TEST_F(DualFmcAutoThrustTest, DerateBytesAreSent)
{
    Rec().derate[0] = 1;
    Rec().derate[1] = 4;
    Derate();
    EXPECT_EQ(Byte(kGsAtsDerate), 1);
    EXPECT_EQ(Byte(kGsAtsDerate + 1), 4);
}

// Only the flags change, so a reader of the block must look at them first: the word still holds a
// plausible 120.
TEST_F(DualFmcAutoThrustTest, InvalidationKeepsTheTargetWords)
{
    SetTarget(0, 120, 1);
    SetValid(false);
    EXPECT_EQ(CasValid(), 0);
    EXPECT_EQ(MachValid(), 0);
    EXPECT_EQ(Cas(), 120);
}

// A tenth of the vertical speed is added per second, so 100 gives 110, 120 and then 130. The third
// word is limited to 240 kt, or 123 m/s, but the reference behind it does go on to 130. The
// descent at -300 would take it down by 30, and the held 130 is written instead.
TEST_F(DualFmcAutoThrustTest, RampTargetStaysBetweenHoldAndGreenDotBand)
{
    Rec().greenDotTas = 150.0;  // capped at 240 kt
    gaReference() = 100.0;
    gaReferenceHold() = 100.0;
    In().verticalSpeed = 100.0f;
    frameTime() = 1.0;
    Ramp();  // +10 m/s
    EXPECT_EQ(Cas(), 110);
    EXPECT_EQ(CasValid(), 1);
    Ramp();
    Ramp();
    EXPECT_EQ(Cas(), static_cast<int>(240.0 * kKt));
    // Falling below the held speed is not followed.
    In().verticalSpeed = -300.0f;
    Ramp();
    EXPECT_EQ(Cas(), 130);  // the hold became 130 the call before
}

TEST_F(DualFmcAutoThrustTest, PoweredFramesFlyV2AndSendFlexInTakeOff)
{
    // Inputs go into the host's part of the block here because this test runs whole frames through
    // Update, not single steps.
    FmsInputRecord& host = *reinterpret_cast<FmsInputRecord*>(block->raw + kGsFmsInputBlock);
    host.mcduPower[0] = 1;
    host.phaseOfFlight = 2;
    for (int frame = 0; frame < 20; ++frame)  // powered after 0.5 s
        fmc->Update(0.05);
    Rec().v2Entered = 1;
    Rec().v2Knots = 150;
    Rec().flexEntered = 1;
    Rec().flexTemperature = 48;
    // Twelve frames are 0.6 s. The crew entry is in knots, so 150 kt is 77.17 m/s and the word
    // reads 77.
    for (int frame = 0; frame < 12; ++frame)
        fmc->Update(0.05);
    EXPECT_EQ(Cas(), static_cast<int>(150 * 0.5144456625 + 0.5));
    EXPECT_EQ(CasValid(), 1);
    EXPECT_EQ(Word(kGsAtsFlexTemperature), 48);
}

// A flight from LFMN to LFBO as the host flies it: the targets it reads
// back in every phase of flight.
struct AutoThrustFlightScript : LfboToLfmnScript {
    static constexpr double kVfeFullKt = 182.5;
    static constexpr double kVmoKt = 330.0;

    // LFMN, LUC, MEN, the GAI7N arrival and the ILS 14R to LFBO, with the
    // weights on INIT B (pounds) and V2 150 kt on PERF TAKE OFF.
    void BuildFlight()
    {
        // The navigation file names are put into the block before the first key press, since the
        // arrival chosen below depends on them. The copy is bounded by the size of a settings
        // slot.
        SafeStrCopy(reinterpret_cast<char*>(h.Raw() + kGsStarFile), OSTREL_NAVDATA "/stars.dat", kGsSettingsSlotSize);
        SafeStrCopy(reinterpret_cast<char*>(h.Raw() + kGsMappFile), OSTREL_NAVDATA "/mapp.dat", kGsSettingsSlotSize);
        PlaceAt(43.6653, 7.2150);  // LFMN
        Press("INIT");
        Enter("FL350", "L6");
        Enter("LFMN/LFBO", "R1", 20);
        Press("INIT");
        Enter("80", "L5");
        Press("KEY-16");  // INIT B
        Enter("25.0/300.0", "R1");
        Enter("80.0", "R2");
        Press("F-PLN", 20);
        Press("L6", 4);   // LAT REV at the destination
        Press("R1", 10);  // ARRIVAL
        Press("L5", 10);  // ILS14R
        Press("L3", 30);  // GAI7N
        Press("R6", 30);  // INSERT
        Enter("LUC", "L2");
        h.Step(40);
        ClearMessage();
        // ASSERT leaves only this function, so the caller wraps it in ASSERT_NO_FATAL_FAILURE to
        // stop the test as well.
        ASSERT_EQ(Field(h.DataLine(0, 1), 0).substr(0, 4), "LUC ") << h.Dump(0);
        Press("PERF", 4);
        Enter("150", "L3");
        ASSERT_EQ(h.DataLine(0, 2).substr(0, 3), "150") << h.Dump(0);
    }

    struct Leg {
        int phase;
        double altitude;  // m
        double airspeed;  // m/s
        double flaps;     // deg
        int speedSource;
    };
    // The ground flag is derived from the phase, so anything after phase 2 is flown with it at 0,
    // including phase 8. The inputs are all in place before the first step, so no frame sees the
    // new phase with the old altitude or flaps.
    void Fly(const Leg& leg)
    {
        h.SetInput("on-ground", leg.phase <= 2 ? 1 : 0);
        h.SetInput("altitude", leg.altitude);
        h.SetInput("airspeed", leg.airspeed);
        h.SetInput("input-value-104", leg.flaps);
        h.SetInput("speed-source", leg.speedSource);
        h.SetInput("phase-of-flight", leg.phase);
        h.Step(200);
    }

    int Cas() { return ReadAt<std::uint16_t>(h.Raw(), kGsAtsCasTarget); }
    int Mach() { return ReadAt<std::uint16_t>(h.Raw(), kGsAtsMachTarget); }
    int Valid() { return h.Raw()[kGsAtsCasTargetValid]; }
    double Kt(int ms) { return ms * kKnotsPerMetrePerSecond; }
    int Word(std::size_t at) { return ReadAt<std::uint16_t>(h.Raw(), at); }
    double GreenDotCas() { return ReadAt<float>(h.Raw(), kGsGreenDotCas); }
};

// Take-off flies V2; climb and cruise stay within the speed limit and VMO;
// approach flies green dot clean and VAPP with the flaps out, go-around the
// speed of the go-around, both below the flaps' VFE; the end clears.
TEST_F(AutoThrustFlightScript, HostTargetsInEveryPhaseStayWithinTheLimits)
{
    ASSERT_NO_FATAL_FAILURE(BuildFlight());
    const double vapp = h.Fmc().GetVapp();
    ASSERT_GT(vapp * kKnotsPerMetrePerSecond, 110.0) << "VAPP from the landing weight";
    ASSERT_LT(vapp * kKnotsPerMetrePerSecond, 135.0);

    for (int phase : {1, 2}) {
        Fly({phase, 150.0, 0.0, 0.0, 0});
        EXPECT_EQ(Cas(), 77) << "V2 150 kt, phase " << phase;
        EXPECT_EQ(Mach(), 0);
        EXPECT_EQ(Valid(), 1);
    }

    // In kilograms: the 300.0 and 80.0 thousand pounds entered on INIT B add up to 380,000 lb, or
    // about 172366 kg.
    h.SetInput("host-gross-weight", 172366);
    Fly({3, 2000.0, 130.0, 0.0, 0});
    EXPECT_EQ(Mach(), 0);
    EXPECT_GT(Cas(), 77);
    // One knot of slack for whole m/s: 250 kt is 128.6 m/s, and a word of 129 reads back as 250.8
    // kt.
    EXPECT_LE(Kt(Cas()), 251.0) << "250 kt below 10,000 ft";
    EXPECT_EQ(Valid(), 1);

    Fly({4, 10668.0, 140.0, 0.0, 0});
    EXPECT_EQ(Valid(), 1);
    // Cruise may be flown as Mach or as CAS, and the word not in use is 0, so the limit is checked
    // on whichever one was written.
    if (Mach() != 0)
        EXPECT_LE(Mach(), 860) << "MMO";
    else
        EXPECT_LE(Kt(Cas()), kVmoKt);

    Fly({5, 6000.0, 140.0, 0.0, 0});
    const int upper = Word(kGsAtsDescentWindowUpper);
    EXPECT_LT(Word(kGsAtsDescentWindowLower), upper);
    const double descentKt = ReadAt<float>(h.Raw(), kGsAtsDescentTarget) * kKnotsPerMetrePerSecond;
    // The window words are whole knots while the target is a float, so each edge gets 1 kt of
    // slack for rounding.
    EXPECT_GE(descentKt, Word(kGsAtsDescentWindowLower) - 1.0);
    EXPECT_LE(descentKt, upper + 1.0);
    EXPECT_LE(Kt(Cas()), kVmoKt);

    // A host minimum above the window does not turn the window over.
    WriteAt<double>(h.Raw(), kGsHostMinimumSpeed, (upper + 20.0) * kMetresPerSecondPerKnot);
    h.Step(12);
    EXPECT_LE(Word(kGsAtsDescentWindowLower), Word(kGsAtsDescentWindowUpper));
    const double heldKt = ReadAt<float>(h.Raw(), kGsAtsDescentTarget) * kKnotsPerMetrePerSecond;
    EXPECT_LE(heldKt, Word(kGsAtsDescentWindowUpper) + 1.0);
    EXPECT_GE(heldKt, Word(kGsAtsDescentWindowLower) - 1.0);
    // Put back to 0 so that the raised minimum does not lift the speeds of the legs that follow.
    WriteAt<double>(h.Raw(), kGsHostMinimumSpeed, 0.0);

    Fly({6, 500.0, 110.0, 0.0, 0});
    EXPECT_NEAR(Cas(), GreenDotCas(), 1.0) << "clean: green dot, not its Mach";
    EXPECT_EQ(Valid(), 1);

    Fly({6, 300.0, 68.0, 32.0, 0});
    EXPECT_EQ(Cas(), static_cast<int>(vapp)) << "flaps FULL: VAPP";
    EXPECT_LE(Kt(Cas()), kVfeFullKt);

    // Go-around at 132 kt, between VAPP and VLS + 25 kt: that speed is held.
    Fly({7, 300.0, 999.0, 32.0, 10});
    // The 68 comes from the approach leg flown just before; the 999 passed with phase 7 must be
    // ignored. The two legs therefore have to stay next to each other.
    EXPECT_EQ(Cas(), 68);
    EXPECT_LE(Kt(Cas()), kVfeFullKt);
    EXPECT_EQ(Valid(), 1);
    // On another speed source the clean green dot, capped by the flaps' VFE.
    Fly({7, 300.0, 999.0, 32.0, 3});
    // Without this the next check would prove nothing: the VFE can only be seen to cap green dot
    // if green dot is the faster of the two.
    ASSERT_GT(GreenDotCas() * kKnotsPerMetrePerSecond, kVfeFullKt);
    EXPECT_EQ(Cas(), static_cast<int>(kVfeFullKt * kMetresPerSecondPerKnot));
    // The same go-around with the flaps in: the cap is gone and the word returns to green dot.
    Fly({7, 300.0, 999.0, 0.0, 3});
    EXPECT_NEAR(Cas(), GreenDotCas(), 1.0);

    // An approach speed the crew enters on PERF APPR.
    Fly({6, 300.0, 70.0, 32.0, 0});
    Press("PERF", 4);
    // The aircraft has just been flown back into phase 6. The title is checked before typing,
    // because the same line key takes a different entry on another PERF page.
    ASSERT_NE(h.Title(0).find("APPROACH"), std::string::npos) << h.Dump(0);
    Enter("140", "L5");
    h.Step(12);
    // The entered 140 kt is 72.02 m/s and replaces the computed VAPP with the flaps at FULL.
    EXPECT_EQ(Cas(), 72) << "140 kt\n" << h.Dump(0);

    // Ends on a phase without a target after a valid approach, so both words and the flag have
    // something to clear.
    Fly({8, 0.0, 0.0, 0.0, 0});
    EXPECT_EQ(Cas(), 0);
    EXPECT_EQ(Mach(), 0);
    EXPECT_EQ(Valid(), 0);
}

}  // namespace

namespace {

// Only 550 ft or more below the path holds the offset; nearer, the offset
// keeps working to bring the aircraft back on the path.
TEST_F(DualFmcAutoThrustTest, PathHoldLatchesOnlyFiveHundredFiftyFeetBelowThePath)
{
    // From no offset, a free offset ramps down at 0.1 m/s per s; a held one stays.
    const struct {
        // Deviation is in metres and 550 ft is 167.64 m, so -167 is still free and -168 latches.
        // At -100 a fresh latch does not set, although the ramp test shows that one already set is
        // kept there.
        double deviation;
        int latch;
        double offset;
    } cases[] = {{-100.0, 0, -0.1}, {-160.0, 0, -0.1}, {-167.0, 0, -0.1}, {-168.0, 1, 0.0}, {-300.0, 1, 0.0}};
    for (const auto& c : cases) {
        frameTime() = 1.0;
        // Latch and offset are reset for each row, since a latch once set would still hold at
        // deviations where it would not set anew.
        pathLatch() = 0;
        pathOffset() = 0.0;
        EXPECT_NEAR(Offset(c.deviation, 0.0), c.offset, 1e-12) << c.deviation;
        EXPECT_EQ(pathLatch(), c.latch) << c.deviation;
    }
}

}  // namespace

/*
 * Checks how the performance manager alters managed speeds so that a waypoint is reached at its
 * required time. The fixture builds a cruise plan whose waypoint in slot 2 is predicted 600 s
 * late, computes the speeds, then files a request carrying that waypoint's id. Tests change the
 * error, phase or request, call CheckRta, and read back the three speed offsets and the pending
 * message. Offsets, request and message live in the manager and carry over between checks, so
 * loops clear and refile before each case.
 */
#include "PerfPlanFixture.h"

#include <cmath>
#include <string>

namespace {

using PM = CPerformanceManager;

// Metres in one NM, about 1851.6: the reciprocal of an NM-per-metre factor, so slightly under the
// usual 1852.
constexpr double kNmToMetres = 1.0 / 0.0005400722438832728;
// 40000 s is 11:06:40, far enough from midnight that errors of 600 s either way stay within the
// day.
constexpr int kRta = 40000;  // s of day

struct RtaFixture : PerfPlanFixture {
    CWayPoint* target = nullptr;

    // The base set-up must run first, because page, manager and route are used straight after it.
    // The request comes last, once the target has its required time, distance and predicted time.
    void SetUp() override
    {
        PerfPlanFixture::SetUp();
        page->fmsInputs.phaseOfFlight = PM::CRUISE;
        page->cruiseAltitude = 11000.0;
        page->costIndex = 30;
        page->desCabinRate = 350;
        page->greenDotMach = 0.6;
        manager->currentWeight = 200000.0;
        manager->grossWeightKg = 200000.0;
        target = route->GetWayPoint(2);
        ASSERT_NE(target, nullptr);
        target->SetPhase(POF_CRUISE);
        target->SetRta(kRta, NO_CSTR);
        target->SetPlanDistance(1000.0 * kNmToMetres);
        SetError(600);
        ComputeSpeeds();
        Request();
    }

    void ComputeSpeeds()
    {
        manager->ComputeClimbSpeeds();
        manager->ComputeCruiseSpeeds();
        manager->ComputeDescentSpeeds();
    }

    // Predicted time minus required time.
    void SetError(int seconds) { target->SetEta(kRta + seconds); }

    // ClearRta drops the request, so a test that clears must call this again before CheckRta can
    // correct anything. Filing it again also re-arms the SETTING RTA message.
    void Request()
    {
        fmgs::RtaRecord record{};
        record.active = 1;
        record.entered = 1;
        record.uniqueId = target->GetUniqueId();
        manager->SetRta(record);
    }

    // Reading consumes the message: a later call returns an empty string until something new is
    // posted. The longest text expected here has 22 characters, well within the buffer.
    std::string TakeMessage()
    {
        char text[40] = {};
        return manager->GetPerfMessage(text, sizeof text, nullptr) ? text : "";
    }

    // Absolute values keep offsets of opposite sign from cancelling. The sum mixes a speed with
    // Mach numbers, so only its being zero or not has a meaning.
    double Offsets() const
    {
        return std::fabs(manager->climbSpeedOffset) + std::fabs(manager->cruiseMachOffset) +
               std::fabs(manager->descentMachOffset);
    }
};

TEST_F(RtaFixture, ToleranceGrowsWithThePlanLength)
{
    // The limit itself counts as an error: at 1000 NM, 29 s is left alone and 30 s is corrected.
    // At 2000 NM correction starts at 150 s, and at 3000 NM between 209 and 211 s. Early arrivals
    // are treated like late ones.
    const struct {
        double planNm;
        int error;
        bool corrected;
    } cases[] = {{1000.0, 29, false}, {1000.0, 30, true},   {1000.0, -31, true},
                 {2000.0, 149, false}, {2000.0, -149, false}, {2000.0, 150, true},
                 {2000.0, -151, true}, {3000.0, 209, false}, {3000.0, 211, true}};
    for (const auto& c : cases) {
        // Without this the offsets of the previous case would still stand and make an uncorrected
        // case look corrected.
        manager->ClearRta();
        target->SetPlanDistance(c.planNm * kNmToMetres);
        SetError(c.error);
        Request();
        manager->CheckRta();
        EXPECT_EQ(Offsets() != 0.0, c.corrected) << c.planNm << " NM, " << c.error << " s";
        EXPECT_EQ(TakeMessage() == "SETTING RTA", c.corrected) << c.planNm << " NM, " << c.error << " s";
    }
}

TEST_F(RtaFixture, EachPhaseMovesItsOwnSpeeds)
{
    // A late prediction raises speeds, an early one lowers them by the same amount. A target
    // further along the flight spreads the correction over the phases before it: a descent target
    // moves climb by 0.1, cruise by 0.005 and descent by 0.004.
    const struct {
        waypoint_pof phase;
        double climb, cruise, descent;  // offsets after one late check
    } cases[] = {
        {POF_TAKEOFF, 1.0, 0.0, 0.0},      {POF_CLIMB, 1.0, 0.0, 0.0},
        {POF_CLIMB_LEVEL, 1.0, 0.0, 0.0},  {POF_CRUISE, 0.2, 0.008, 0.0},
        {POF_DESCENT, 0.1, 0.005, 0.004},  {POF_DESCENT_LEVEL, 0.1, 0.005, 0.004},
        {POF_APPROACH, 0.0, 0.0, 0.0},     {POF_NONE, 0.0, 0.0, 0.0},
    };
    for (const int sign : {1, -1}) {
        for (const auto& c : cases) {
            manager->ClearRta();
            ComputeSpeeds();  // as the next recompute would
            target->SetPhase(c.phase);
            SetError(600 * sign);
            Request();
            manager->CheckRta();
            EXPECT_NEAR(manager->climbSpeedOffset, sign * c.climb, 1e-12) << c.phase << " " << sign;
            EXPECT_NEAR(manager->cruiseMachOffset, sign * c.cruise, 1e-12) << c.phase << " " << sign;
            EXPECT_NEAR(manager->descentMachOffset, sign * c.descent, 1e-12) << c.phase << " " << sign;
        }
    }
    // The offsets move the managed speeds.
    manager->ClearRta();
    ComputeSpeeds();
    const double econ = manager->econCruiseMach;
    const double econCas = manager->econClimbCas;
    target->SetPhase(POF_CRUISE);
    SetError(600);
    Request();
    manager->CheckRta();
    // No recompute is called after CheckRta, so the check itself must carry the new offsets into
    // the managed speeds and the page.
    EXPECT_NEAR(manager->cruiseMach, econ + 0.008, 1e-12);
    EXPECT_NEAR(page->cruiseMachPage, econ + 0.008, 1e-12);
    EXPECT_NEAR(manager->climbCas, econCas + 0.2, 1e-12);
}

TEST_F(RtaFixture, SettingRtaIsPostedOncePerSetting)
{
    target->SetPhase(POF_CLIMB);  // far from the climb speed's limits
    manager->CheckRta();
    EXPECT_EQ(TakeMessage(), "SETTING RTA");
    // The error is still 600 s, so corrections remain due, yet the message stays silent until the
    // request is filed again.
    for (int i = 0; i < 3; ++i) {
        manager->CheckRta();
        EXPECT_EQ(TakeMessage(), "") << i;
    }
    Request();
    manager->CheckRta();
    EXPECT_EQ(TakeMessage(), "SETTING RTA");
}

TEST_F(RtaFixture, TimeErrorOnEachArrivalAtTheLimit)
{
    target->SetName("BRAVOXYZ");
    manager->CheckRta();
    ASSERT_EQ(TakeMessage(), "SETTING RTA");
    // The message marks the arrival at the limit, not the stay there: it appears on the first
    // step, is silent on the second, and returns on the fourth because the third left the limit.
    // The waypoint name is cut to six characters.
    const struct {
        double cruiseOffset;
        const char* message;
    } steps[] = {{0.5, "TIME ERR AT WPT BRAVOX"}, {0.5, ""}, {0.0, ""}, {0.5, "TIME ERR AT WPT BRAVOX"}};
    for (const auto& s : steps) {
        // An offset of 0.5 Mach is far more than the cruise speed can take. The recompute has to
        // follow it, since the limit is judged on the resulting speed.
        manager->cruiseMachOffset = s.cruiseOffset;
        manager->ComputeCruiseSpeeds();
        manager->CheckRta();
        EXPECT_EQ(TakeMessage(), s.message) << s.cruiseOffset;
    }
}

TEST_F(RtaFixture, AtTheLimitByPhaseOfFlight)
{
    // A descent RTA is at its limit when the descent speed is, and the speeds of
    // the phase being flown (climb or cruise) are too.
    const struct {
        int flightPhase;
        bool climbAtLimit, cruiseAtLimit;
        bool atLimit;
    } cases[] = {
        {PM::DESCENT, false, false, true}, {PM::CRUISE, false, false, false}, {PM::CRUISE, false, true, true},
        {PM::CLIMB, false, true, false},   {PM::CLIMB, true, false, true},
    };
    target->SetPhase(POF_DESCENT);
    for (const auto& c : cases) {
        manager->ClearRta();
        page->fmsInputs.phaseOfFlight = c.flightPhase;
        Request();
        // Written after ClearRta, which would zero them, and before ComputeSpeeds, which turns
        // them into limited speeds. The descent offset is excessive in each case, so the outcome
        // depends on the phase being flown.
        manager->climbSpeedOffset = c.climbAtLimit ? 100.0 : 0.0;
        manager->cruiseMachOffset = c.cruiseAtLimit ? 0.5 : 0.0;
        manager->descentMachOffset = 0.5;
        ComputeSpeeds();
        manager->CheckRta();
        EXPECT_EQ(manager->rtaChange.GetBool(), c.atLimit) << c.flightPhase;
    }
}

TEST_F(RtaFixture, NoCorrectionAtTheToWaypointOrWithoutARequest)
{
    // The target is still 600 s late throughout this test, so zero offsets can only come from the
    // conditions being tried.
    target->SetToMark();
    manager->CheckRta();
    EXPECT_EQ(Offsets(), 0.0);
    EXPECT_EQ(TakeMessage(), "");
    target->ClearFromToMarks();

    fmgs::RtaRecord record = manager->GetRtaRequest();
    record.entered = 0;
    manager->SetRta(record);
    manager->CheckRta();
    EXPECT_EQ(Offsets(), 0.0);

    record.entered = 1;
    record.uniqueId = 999;  // no such waypoint: the request is dropped
    manager->SetRta(record);
    EXPECT_EQ(manager->GetRtaRequest().active, 0);
    EXPECT_EQ(manager->GetRtaRequest().uniqueId, 0);
    manager->CheckRta();
    EXPECT_EQ(Offsets(), 0.0);
}

TEST_F(RtaFixture, ZeroErrorAndClearResetTheOffsets)
{
    target->SetPhase(POF_DESCENT);
    manager->CheckRta();
    ASSERT_GT(Offsets(), 0.0);
    // Correcting a zero error takes the offsets back to zero instead of leaving the last
    // correction in place.
    SetError(0);
    manager->CorrectRtaSpeeds(target);
    EXPECT_EQ(Offsets(), 0.0);

    SetError(600);
    manager->CheckRta();
    ASSERT_GT(Offsets(), 0.0);
    manager->ClearRta();
    EXPECT_EQ(Offsets(), 0.0);
    EXPECT_EQ(manager->GetRtaRequest().active, 0);
    manager->CheckRta();
    EXPECT_EQ(Offsets(), 0.0);
}

TEST_F(RtaFixture, TheRotationChecksTheRtaWithCompleteEntries)
{
    MakeRequiredEntries();
    page->fmsInputs.phaseOfFlight = PM::CRUISE;
    // Reaches the check through the cyclic steps rather than by a direct call; the cycle run with
    // step 4 next must leave a correction.
    CycleUntilNextStepIs(4);
    Cycle();
    EXPECT_GT(Offsets(), 0.0);
}

} // namespace

#include "McduManagerFixture.h"
#include "fmgs/mcdu/base/McduKeys.h"

#include <string>

namespace {

using namespace McduKey;

constexpr double kFeet = 0.3048;
constexpr double kNm = 1852.0;

bool Adopted(CMcduManagement& mcdu)
{
    return std::string(mcdu.GetErrorText()).find("Changed PROG FLT LVL to FCU Value") != std::string::npos;
}

}  // namespace

// Frames of cruise with a steady FCU altitude until the cruise flight level
// takes it; -1 for never (within 400 frames).
TEST_F(McduManagerTest, FcuAltitudeHeldInCruiseBecomesTheCruiseLevel)
{
    struct Case {
        const char* name;
        int fcuLevel;
        double distanceNm;
        bool suspended;
        int frames;
    };
    const Case cases[] = {
        {"higher", 360, 150.0, false, 120},
        {"lower, 150 NM to go", 300, 150.0, false, -1},
        {"lower, 250 NM to go", 300, 250.0, false, 120},
        {"higher, check suspended", 360, 150.0, true, -1},
    };
    for (const Case& c : cases) {
        mcdu = std::make_unique<CMcduManagement>();
        SetUp();
        if (c.suspended)
            mcdu->SuspendCrzFlightLevelCheck();
        fmc->fmsInputs.phaseOfFlight = 4;
        fmc->cruiseAltitude = 33000.0 * kFeet;
        fmc->distanceToDestination = c.distanceNm * kNm;
        fmc->fmsInputs.fcuAltitude = static_cast<std::uint16_t>(c.fcuLevel);
        int adoptedAt = -1;
        for (int frame = 1; frame <= 400 && adoptedAt < 0; ++frame) {
            Frame(kNoKey);
            if (Adopted(*mcdu))
                adoptedAt = frame;
        }
        EXPECT_EQ(adoptedAt, c.frames) << c.name;
        // The PROG page takes the adopted level as the plan's cruise level.
        const double cruiseFeet = c.frames > 0 ? c.fcuLevel * 100.0 : 33000.0;
        EXPECT_NEAR(fmc->cruiseAltitude, cruiseFeet * kFeet, 1.0) << c.name;
        // Taken once: no further change follows.
        mcdu->SetErrorText("");
        for (int frame = 0; frame < 200; ++frame)
            Frame(kNoKey);
        EXPECT_FALSE(Adopted(*mcdu)) << c.name;
    }
}

TEST_F(McduManagerTest, LeavingCruiseRestartsTheCountdown)
{
    fmc->cruiseAltitude = 33000.0 * kFeet;
    fmc->fmsInputs.fcuAltitude = 360;
    fmc->fmsInputs.phaseOfFlight = 4;
    for (int frame = 0; frame < 100; ++frame)
        Frame(kNoKey);
    fmc->fmsInputs.phaseOfFlight = 5;
    Frame(kNoKey);
    fmc->fmsInputs.phaseOfFlight = 4;
    for (int frame = 0; frame < 119; ++frame)
        Frame(kNoKey);
    EXPECT_FALSE(Adopted(*mcdu));
    Frame(kNoKey);
    EXPECT_TRUE(Adopted(*mcdu));
}

// Go-around: the cruise level falls back to FL250 with a short alternate
// distance (none in an empty plan).
TEST_F(McduManagerTest, GoAroundResetsTheCruiseLevel)
{
    fmc->cruiseAltitude = 37000.0 * kFeet;
    mcdu->ResetCruiseFlightLevel();
    EXPECT_DOUBLE_EQ(fmc->cruiseAltitude, 7620.00000003048);
    EXPECT_EQ(fmc->cruiseAltitudeEntered, 1);
}

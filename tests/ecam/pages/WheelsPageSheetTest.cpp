// The WHEEL page drawn with the Cairo context and checked against its golden.
#include "support/SdPageFixture.h"

#include "ecam/pages/DisplayWheels.h"
#include "foundation/BlockAccess.h"
#include "shm/SdWheelFields.h"

namespace {

using W = SdWheelFields;

TEST(WheelsPageSheet, LandingRollMatchesItsGolden)
{
    SdPageBlock shm;
    unsigned char* sd = shm.Sd();
    // Wheel records lie 20 bytes apart. Temperatures climb from 120 to 480 in steps of 40, so a
    // value drawn at the wrong wheel shows in the picture.
    for (std::size_t i = 0; i < 10; ++i) {
        WheelValues v;
        v.brakeTemperature = 120.0f + 40.0f * static_cast<float>(i);
        v.temperatureStatus = i == 5 ? 4 : 0;
        // Chosen in psi, 195 to 204, and divided by the factor because the record holds pascals.
        v.tyrePressure = (195.0f + static_cast<float>(i)) / Wheel::kPsiPerPascal;
        v.pressureStatus = i == 2 ? 1 : 0;
        v.flags = (i == 5 ? 0x100u : 0u) | (i < 4 ? 0x10000u : 0u);
        std::memcpy(sd + 20 * i, &v, sizeof v);
    }
    const int gear[6] = {0, 0, 0, 1, 0, 2};
    for (std::size_t i = 0; i < 6; ++i) {
        WriteAt<int>(sd, W::kGearState + 4 * i, gear[i]);
    }
    for (std::size_t i = 0; i < 12; ++i) {
        // Spoiler 7 is extended like the others but not valid, so the picture covers that case
        // beside eleven normal ones.
        sd[W::kSpoilerValid + 2 * i] = i != 7;
        sd[W::kSpoilerExtended + 2 * i] = 1;
    }
    WriteAt<int>(sd, W::kAutoBrakeMode, 1);
    sd[W::kAutoBrakeArmed] = 1;
    sd[W::kNormBrake] = 1;
    sd[W::kNoseWheelSteering] = 1;
    sd[W::kAntiSkid] = 1;

    DisplayWheels page;
    CheckPagePicture(page, shm, "wheel_page");
}

} // namespace

// The FUEL page drawn with the Cairo context and checked against its golden.
#include "support/SdPageFixture.h"

#include "ecam/pages/DisplayFuel.h"
#include "foundation/BlockAccess.h"
#include "shm/SdFuelFields.h"

namespace {

using U = SdFuelFields;

// Cruise with the crossfeed open, a pump low, a transfer running and the
// left jettison armed.
TEST(FuelPageSheet, CruiseMatchesItsGolden)
{
    SdPageBlock shm;
    unsigned char* sd = shm.Sd();
    sd[U::kEngine1Label] = 1;
    sd[U::kLeftValveOpen] = 1;
    sd[U::kRightValveOpen] = 1;
    sd[U::kApuFeed] = 1;
    WriteAt<int>(sd, U::kCrossfeedCode, 3);
    // One int per pump, four bytes apart. The mixed codes bring several pump states into a single
    // picture.
    const int pumps[11] = {1, 1, 1, 0, 0, 0, 1, 7, 1, 1, 1};
    for (std::size_t i = 0; i < 11; ++i) {
        WriteAt<int>(sd, U::kPumpStatus + 4 * i, pumps[i]);
    }
    const float used[4] = {2450.0f, 2470.0f, 120.0f, 61200.0f};
    for (std::size_t i = 0; i < 4; ++i) {
        // The values are floats placed 8 bytes apart, so the four bytes after each one are not
        // written here.
        WriteAt<float>(sd, U::kFuelUsed1 + 8 * i, used[i]);
    }
    const float tanks[8] = {3500, 18200, 6100, 3500, 18100, 6050, 4200, 1800};
    for (std::size_t i = 0; i < 8; ++i) {
        WriteAt<float>(sd, U::kTankValue + 8 * i, tanks[i]);
        // Each tank entry is a float followed by an int code at byte 4. Only the last tank has a
        // nonzero code, so the picture shows both cases.
        WriteAt<int>(sd, U::kTankValue + 8 * i + 4, i == 7 ? 4 : 0);
    }
    // A negative value and values with one and two decimals exercise the sign and the rounding of
    // the printed numbers.
    WriteAt<float>(sd, U::kSecondaryValue, -12.5f);
    WriteAt<float>(sd, U::kSecondaryValue + 8, 8.25f);
    WriteAt<float>(sd, U::kSecondaryValue + 16, 123.45f);
    WriteAt<int>(sd, U::kLeftArrowCode, 1);
    WriteAt<int>(sd, U::kRightArrowCode, 3);
    WriteAt<int>(sd, U::kTransferCodeA, 1);
    WriteAt<int>(sd, U::kTransferCodeB, 2);
    WriteAt<int>(sd, U::kCentreArrowsCode, 2);
    sd[U::kLeftJettison] = 1;

    DisplayFuel page;
    // The page is handed over without having been placed, and the name selects its golden picture.
    CheckPagePicture(page, shm, "fuel_page");
}

} // namespace

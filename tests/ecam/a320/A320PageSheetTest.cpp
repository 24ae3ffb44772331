// A320-family SD pages drawn with the Cairo context and checked against
// their golden pictures.
#include "support/SdPageFixture.h"

#include "ecam/a320/A320Doors.h"
#include "ecam/a320/A320_Cond.h"
#include "ecam/a320/A320_Crz.h"
#include "ecam/a320/CA320SdEng.h"
#include "ecam/a320/A320_SdWheels.h"
#include "ecam/a320/Fuel.h"
#include "ecam/a320/Hyd.h"
#include "ecam/items/HydSysLine.h"
#include "foundation/BlockAccess.h"
#include "shm/SdA320CondFields.h"
#include "shm/SdA320CruiseFields.h"
#include "shm/SdA320DoorsFields.h"
#include "shm/SdA320EngineFields.h"
#include "shm/SdA320FuelFields.h"
#include "shm/SdA320HydFields.h"
#include "shm/SdA320WheelFields.h"

namespace {

// Gives neighbouring elements different states, so that one reading another's field would change
// the picture.
TEST(A320PageSheet, WheelMatchesItsGolden)
{
    using W = SdA320WheelFields;
    SdPageBlock shm;
    unsigned char* sd = shm.Sd();
    // The four records lie 20 bytes apart and get 150, 250, 350 and 450 as temperatures; the last
    // two also carry flag 0x100. Copying the bytes avoids writing through a cast pointer into the
    // raw block.
    for (std::size_t r = 0; r < 4; ++r) {
        WheelValues v;
        v.brakeTemperature = 150.0f + 100.0f * static_cast<float>(r);
        v.temperatureStatus = 0;
        v.flags = r >= 2 ? 0x100u : 0u;
        std::memcpy(sd + 20 * r, &v, sizeof v);
    }
    WriteAt<int>(sd, W::kNoseGear, 0);
    WriteAt<int>(sd, W::kLeftMainGear, 0);
    WriteAt<int>(sd, W::kRightMainGear, 1);
    WriteAt<int>(sd, W::kDoorState, 0);
    WriteAt<int>(sd, W::kDoorState + 8, 1); // the right main door reads the left main gear state
    sd[W::kLeftIndicatorsValid] = 1;
    sd[W::kRightIndicatorsValid] = 1;
    // The valid and extended bytes of one spoiler alternate, so each array advances by two.
    // Spoiler 6 is the one marked invalid, and 0 to 2 are extended, which puts valid extended,
    // valid retracted and invalid ones into the same picture.
    for (std::size_t i = 0; i < 10; ++i) {
        sd[W::kSpoilerValid + 2 * i] = i != 6;
        sd[W::kSpoilerExtended + 2 * i] = i < 3;
    }
    WriteAt<int>(sd, W::kAutoBrakeMode, 2);
    WriteAt<int>(sd, W::kAutoBrakeState, 1);
    sd[W::kAutoBrakeAvailable] = 1;
    sd[W::kAntiSkidNormal] = 1;
    sd[W::kNormalBrakeNormal] = 1;
    sd[W::kAlternateBrakeShown] = 1;
    sd[W::kAlternateBrakeNormal] = 1;
    sd[W::kYellowNormal] = 1;

    A320_SdWheels page;
    CheckPagePicture(page, shm, "a320_wheel_page");
}

TEST(A320PageSheet, DoorsMatchTheirGolden)
{
    using D = SdA320DoorsFields;
    SdPageBlock shm;
    unsigned char* sd = shm.Sd();
    WriteAt<float>(sd, D::kVerticalSpeed, -1.52f);
    // The block holds the value in another unit: 1850 / 0.000145039956 is about 12.76 million, and
    // multiplying by the same factor gives 1850 again, apart from float rounding.
    WriteAt<float>(sd, D::kOxygen, 1850.0f / 0.000145039956f);
    WriteAt<int>(sd, D::kAircraftType, 11);
    sd[D::kDoorOpen + 0] = 1;
    sd[D::kDoorOpen + 9] = 1;
    // None of the armed slides belongs to one of the open doors 0 and 9, so the picture shows the
    // two conditions on separate doors.
    for (std::size_t i : {1, 3, 4, 5, 7}) {
        sd[D::kSlideArmed + i] = 1;
    }
    sd[D::kMarkerShown] = 1;

    A320Doors page;
    CheckPagePicture(page, shm, "a320_doors_page");
}

TEST(A320PageSheet, FuelLayoutsMatchTheirGoldens)
{
    using U = SdA320FuelFields;
    // Both passes write the same values except for the layout byte, so differences between the two
    // goldens come from the layout. The block and the page are new in each pass, which keeps the
    // first layout from leaving anything behind for the second.
    for (int a321 = 0; a321 < 2; ++a321) {
        SdPageBlock shm;
        unsigned char* sd = shm.Sd();
        sd[U::kUnitKg] = 1;
        sd[U::kA321Layout] = static_cast<unsigned char>(a321);
        sd[U::kEngine1Valid] = 1;
        sd[U::kEngine1LineNormal] = 1;
        sd[U::kEngine2LineNormal] = 1;
        WriteAt<int>(sd, U::kApuValve, 1);
        WriteAt<int>(sd, U::kCrossfeedValve, 3);
        // The pumps take three different codes, with 2 and 3 used once each, so a pump drawn from
        // its neighbour's field would show.
        const int pumps[6] = {1, 1, 2, 1, 1, 3};
        for (std::size_t i = 0; i < 6; ++i) {
            WriteAt<int>(sd, U::kPump + 4 * i, pumps[i]);
        }
        WriteAt<float>(sd, U::kFuelUsed1, 1250.0f);
        WriteAt<float>(sd, U::kFuelUsed2, 1270.0f);
        WriteAt<float>(sd, U::kFuelOnBoard, 14320.0f);
        const float tanks[5] = {690, 5360, 1520, 5370, 690};
        // Quantity and temperature entries are 8 bytes long, a float followed by its int status at
        // offset 4. The temperatures run from -12 to -8, and the last one alone gets status 4.
        for (std::size_t i = 0; i < 5; ++i) {
            WriteAt<float>(sd, U::kTankQuantity + 8 * i, tanks[i]);
            WriteAt<float>(sd, U::kTankTemperature + 8 * i, -12.0f + static_cast<float>(i));
            WriteAt<int>(sd, U::kTankTemperature + 8 * i + 4, i == 4 ? 4 : 0);
        }
        // Gives the middle tank's quantity status 4: entry 2 starts at 16, and its status lies 4
        // bytes further, at 20.
        WriteAt<int>(sd, U::kTankQuantity + 8 * 2 + 4, 4);
        WriteAt<float>(sd, U::kFuelFlow, 62.0f);
        WriteAt<int>(sd, U::kLeftTransfer, 1);
        WriteAt<int>(sd, U::kRightTransfer, 7);

        Fuel page;
        CheckPagePicture(page, shm, a321 ? "a321_fuel_page" : "a320_fuel_page");
    }
}

TEST(A320PageSheet, EngineMatchesItsGolden)
{
    using E = SdA320EngineFields;
    SdPageBlock shm;
    unsigned char* sd = shm.Sd();
    WriteAt<float>(sd, E::kFuelUsed, 1250.0f);
    WriteAt<float>(sd, E::kFuelUsed + 8, 1270.0f);
    // Engine data sits in two separate groups, oil and vibration, which share one stride. Both
    // engines have the same oil pressure of 60, so a difference between the two readings comes
    // from the status 4 on the second.
    for (std::size_t n = 0; n < 2; ++n) {
        const std::size_t group = E::kEngineGroup + E::kEngineStride * n;
        WriteAt<float>(sd, group + E::kOilQuantity, 12.5f + static_cast<float>(n));
        WriteAt<float>(sd, group + E::kOilPressure, 60.0f);
        WriteAt<int>(sd, group + E::kOilPressure + 4, n == 1 ? 4 : 0);
        WriteAt<float>(sd, group + E::kOilTemperature, 75.0f);
        WriteAt<float>(sd, E::kVibrationGroup + E::kEngineStride * n + E::kN1Vibration, 0.8f);
        WriteAt<float>(sd, E::kVibrationGroup + E::kEngineStride * n + E::kN2Vibration, 1.2f);
    }
    WriteAt<float>(sd, E::kStartPressure, 2.0e5f);
    WriteAt<float>(sd, E::kStartPressure + 8, 2.4e5f);
    // Offset 12 is the second engine's status: its entry starts at 8 and the int follows the
    // 4-byte float.
    WriteAt<int>(sd, E::kStartPressure + 12, 4);
    // The starting flag and the open start valve go to the second engine, while the igniter bytes
    // differ for the two, 1 and 4.
    sd[E::kStarting + 1] = 1;
    sd[E::kStartValveOpen + 1] = 1;
    sd[E::kIgniters] = 1;
    sd[E::kIgniters + 1] = 4;
    sd[E::kFuelFilterClog + 1] = 1;
    sd[E::kPounds] = 1;

    CA320SdEng page;
    CheckPagePicture(page, shm, "a320_engine_page");
}

TEST(A320PageSheet, CruiseMatchesItsGolden)
{
    using C = SdA320CruiseFields;
    SdPageBlock shm;
    unsigned char* sd = shm.Sd();
    WriteAt<float>(sd, C::kFuelUsed1, 1250.0f);
    WriteAt<float>(sd, C::kFuelUsed2, 1270.0f);
    WriteAt<float>(sd, C::kOil1, 12.5f);
    WriteAt<float>(sd, C::kOil2, 11.0f);
    WriteAt<int>(sd, C::kOil2 + C::kStatus, 4);
    // The vibration records are 24 bytes apart, with the second reading 8 bytes after the first.
    // Both engines get the same pair, 0.8 and 1.2.
    for (std::size_t n = 0; n < 2; ++n) {
        WriteAt<float>(sd, C::kVibrationGroup + 24 * n, 0.8f);
        WriteAt<float>(sd, C::kVibrationGroup + 24 * n + 8, 1.2f);
    }
    // Three different temperatures make a mix-up between the cabin zones visible.
    WriteAt<float>(sd, C::kCockpitTemperature, 22.0f);
    WriteAt<float>(sd, C::kForwardTemperature, 23.0f);
    WriteAt<float>(sd, C::kAftTemperature, 24.0f);
    // This page takes some values from the offsets of the other cruise page, so the test has to
    // write through both field sets; a change to either layout can alter this picture.
    WriteAt<float>(sd, SdCruiseFields::kLandingElevation, 150.0f); // read by the A330 page's step, m
    WriteAt<float>(sd, C::kCabinAltitude, 2000.0f);
    WriteAt<float>(sd, C::kCabinVs, -1.5f);
    WriteAt<float>(sd, SdCruiseFields::kDeltaP, 5.5e4f);          // read by the A330 page's step, Pa

    A320_Crz page;
    CheckPagePicture(page, shm, "a320_cruise_page");
}

TEST(A320PageSheet, HydMatchesItsGolden)
{
    using H = SdA320HydFields;
    using R = HydSystemRecordFields;
    SdPageBlock shm;
    unsigned char* sd = shm.Sd();
    // The three systems share one record layout, and the middle one is the exception: not
    // pressurised, at 10 instead of 206.9 and with status 4. Its pump, valve and line flags match
    // the others, so its different look comes from the pressure fields and the electric flags set
    // below.
    for (std::size_t i = 0; i < 3; ++i) {
        unsigned char* r = sd + H::kSystems + R::kSize * i;
        const bool blue = i == 1;
        r[R::kPressurised] = !blue;
        r[R::kEnginePumpOn] = 1;
        r[R::kFireValveOpen] = 1;
        r[R::kReservoirAirNormal] = 1;
        r[R::kReservoirLineNormal] = 1;
        r[R::kPumpToValveLineNormal] = 1;
        r[R::kSupplyLineNormal] = 1;
        // Takes the offset from the record struct itself, so the struct and the named offsets must
        // keep describing the same bytes.
        r[offsetof(HydSystemRecord, upperLineNormal)] = 1;
        WriteAt<float>(r, R::kPressure, blue ? 10.0f : 206.9f);
        WriteAt<int>(r, R::kPressureStatus, blue ? 4 : 0);
        WriteAt<float>(r, R::kLevel, 60.0f);
    }
    sd[H::kSystems + R::kSize * 2 + R::kElecPumpRunning] = 1;
    sd[H::kPtuNormal] = 1;
    sd[H::kPtuSecondDirection] = 1;
    sd[H::kRatAvailable] = 1;
    sd[H::kEngine1NumberNormal] = 1;
    sd[H::kYellowElecNormal] = 1;
    sd[H::kBlueElecNormal] = 1;
    sd[H::kBlueElecOverheat] = 1;

    Hyd page;
    CheckPagePicture(page, shm, "a320_hyd_page");
}

TEST(A320PageSheet, CondMatchesItsGolden)
{
    using C = SdA320CondFields;
    SdPageBlock shm;
    unsigned char* sd = shm.Sd();
    WriteAt<int>(sd, C::kHotAirValve, 3);
    // Copies nine characters and no terminating zero, so the next byte must already be zero for
    // the text to end there.
    std::memcpy(sd + C::kModeText, "ALTN MODE", 9);
    sd[C::kFan1Normal] = 1;
    // Each zone gets its own values: 21, 22 and 23 for the zone, 18, 19 and 20 for the duct, and
    // 25, 50 and 75 for the trim valve. The strides differ, 4 bytes for the zone temperatures and
    // named ones for the other two.
    for (std::size_t z = 0; z < 3; ++z) {
        WriteAt<float>(sd, C::kZoneTemperatures + 4 * z, 21.0f + static_cast<float>(z));
        WriteAt<float>(sd, C::kDuctTemperature + C::kDuctStride * z, 18.0f + static_cast<float>(z));
        WriteAt<float>(sd, C::kTrimValve + C::kTrimStride * z, 25.0f * static_cast<float>(z + 1));
    }
    sd[C::kCelsius] = 1;
    sd[C::kForwardCargoShown] = 1;
    sd[C::kAftCargoShown] = 1;
    WriteAt<int>(sd, C::kAftDuctValve, 4);
    // Both cargo records get identical values, with one valve code that draws green and one that
    // draws amber. The abnormal flag set afterwards on the aft record is what tells their duct
    // temperatures apart.
    for (std::size_t record : {C::kForwardCargo, C::kAftCargo}) {
        WriteAt<float>(sd, record + C::kCargoDuctTemperature, 15.0f);
        WriteAt<float>(sd, record + C::kCargoTrimValve, 50.0f);
        WriteAt<float>(sd, record + C::kCargoTemperature, 12.0f);
        WriteAt<int>(sd, record + C::kCargoLowerValve, 1);
        WriteAt<int>(sd, record + C::kCargoUpperValve, 5);
    }
    sd[C::kAftCargo + C::kCargoDuctTemperatureAbnormal] = 1;

    A320_Cond page;
    CheckPagePicture(page, shm, "a320_cond_page");
}

} // namespace

// PFD, FMA and standby records of a few flight situations, as the host
// writes them: for the whole-PFD pictures and the display benchmark.
#pragma once

#include "shm/PfdRecord.h"
#include "foundation/BlockAccess.h"
#include "pfd/CFma.h"
#include "pfd/StandbyNeedle.h"

#include <cstring>

enum class PfdScenario {
    LevelFlight,
    ClimbingTurn, // pitch 5, roll 20
    Failed,       // attitude, speed, altitude and heading
    IlsApproach,
    MetricBoxes,
};

namespace pfd_fixtures {

inline float Ms(double knots) { return static_cast<float>(knots / 1.94384); }
inline float M(double feet) { return static_cast<float>(feet / 3.280839895); }
inline float Vs(double feetPerMinute) { return static_cast<float>(feetPerMinute / 196.848); }

template <typename T>
void Put(PfdRecord& r, std::size_t offset, T value)
{
    WriteAt(r.raw, offset, value);
}

inline void PutText(PfdRecord& r, std::size_t offset, const char* text, std::size_t length)
{
    std::memset(r.raw + offset, 0, length);
    std::memcpy(r.raw + offset, text, std::strlen(text) < length ? std::strlen(text) : length);
}

inline void Cell(FmaRecord& f, int column, int row, const char* text, unsigned short flags)
{
    std::strncpy(f.cells[column][row].text, text, sizeof f.cells[column][row].text - 1);
    f.cells[column][row].flags = flags;
}

constexpr unsigned short kGreenCell = kFmaCentre | kFmaGreen;
constexpr unsigned short kCyanCell = kFmaCentre | kFmaCyan;
constexpr unsigned short kWhiteCell = kFmaCentre | kFmaWhite;

// Cruise-like flight with the autopilot engaged.
inline void Cruise(PfdRecord& r, FmaRecord& f)
{
    Put<unsigned char>(r, PfdRecord::kUpdateFlag, 1);
    Put<unsigned char>(r, PfdRecord::kPowerBits, 0x3F);
    Put(r, PfdRecord::kPitch, 2.5f);
    Put(r, PfdRecord::kHeading, 100.0f);
    Put(r, PfdRecord::kAirspeed, Ms(250));
    Put(r, PfdRecord::kTrendSpeed, Ms(252));
    Put(r, PfdRecord::kMach, 0.42f);
    Put(r, PfdRecord::kHighSpeedLimit, Ms(340));
    Put(r, PfdRecord::kCharacteristicSpeeds, Ms(210));
    Put(r, PfdRecord::kCharacteristicSpeeds + 4, Ms(200));
    Put(r, PfdRecord::kCharacteristicSpeeds + 8, Ms(185));
    Put(r, PfdRecord::kCharacteristicSpeeds + 12, Ms(160));
    Put(r, PfdRecord::kAltitude, M(5000));
    Put(r, PfdRecord::kGroundElevation, M(400));
    Put(r, PfdRecord::kRadioAltitude, M(4600));
    Put<int>(r, PfdRecord::kRadioAltitudeStatus, 1);
    PutText(r, PfdRecord::kBaroReference, "1013", PfdRecord::kBaroReferenceSize);
    Put<unsigned short>(r, PfdRecord::kSelectedAltitude, 100);
    Put<unsigned short>(r, PfdRecord::kSelectedSpeed, 250);
    Put<unsigned char>(r, PfdRecord::kSelectedSpeedValid, 1);
    Put<unsigned char>(r, PfdRecord::kSpeedTargetColour, 1);
    Put<unsigned short>(r, PfdRecord::kFdFlags, 0x0002);
    Put(r, PfdRecord::kDrift, 2.0f);
    Put<unsigned short>(r, PfdRecord::kSelectedHeading, 110);
    Put<unsigned char>(r, PfdRecord::kSelectedHeadingShown, 1);

    Cell(f, 0, 0, "SPEED", kGreenCell);
    Cell(f, 1, 0, "ALT", kGreenCell);
    Cell(f, 2, 0, "NAV", kGreenCell);
    Cell(f, 4, 0, "AP1", kWhiteCell);
    Cell(f, 4, 1, "1FD2", kWhiteCell);
    Cell(f, 4, 2, "A/THR", kWhiteCell);
}

} // namespace pfd_fixtures

// Fills one side's PFD and FMA records (both cleared first).
inline void FillPfdFixture(PfdScenario scenario, PfdRecord& r, FmaRecord& f)
{
    using namespace pfd_fixtures;
    std::memset(&r, 0, sizeof r);
    std::memset(&f, 0, sizeof f);
    Cruise(r, f);
    switch (scenario) {
    case PfdScenario::LevelFlight:
        break;
    case PfdScenario::ClimbingTurn:
        Put(r, PfdRecord::kPitch, 5.0f);
        Put(r, PfdRecord::kRoll, 20.0f);
        Put(r, PfdRecord::kHeading, 125.0f);
        Put(r, PfdRecord::kAltitude, M(7340));
        Put(r, PfdRecord::kRadioAltitude, M(6900));
        Put(r, PfdRecord::kVerticalSpeed, Vs(1500));
        Put(r, PfdRecord::kFdPitch, 1.5f);
        Put(r, PfdRecord::kFdRoll, -3.0f);
        Put<unsigned short>(r, PfdRecord::kSelectedHeading, 180);
        Cell(f, 1, 0, "CLB", kGreenCell);
        Cell(f, 1, 1, "ALT", kCyanCell);
        Cell(f, 2, 0, "HDG", kGreenCell);
        break;
    case PfdScenario::Failed:
        Put<int>(r, PfdRecord::kPitchStatus, 6);
        Put<int>(r, PfdRecord::kRollStatus, 1);
        Put(r, PfdRecord::kFdPitch, 99.0f);
        Put<int>(r, PfdRecord::kAirspeedStatus, 1);
        Put<int>(r, PfdRecord::kAltitudeStatus, 1);
        Put<int>(r, PfdRecord::kHeadingStatus, 1);
        Put<int>(r, PfdRecord::kVerticalSpeedStatus, 1);
        Put<int>(r, PfdRecord::kRadioAltitudeStatus, 2);
        std::memset(&f, 0, sizeof f);
        Cell(f, 4, 1, "1FD2", kWhiteCell);
        break;
    case PfdScenario::IlsApproach:
        Put(r, PfdRecord::kPitch, 1.0f);
        Put(r, PfdRecord::kRoll, -3.0f);
        Put(r, PfdRecord::kHeading, 252.0f);
        Put(r, PfdRecord::kDrift, -3.0f);
        Put(r, PfdRecord::kAirspeed, Ms(140));
        Put(r, PfdRecord::kTrendSpeed, Ms(137));
        Put(r, PfdRecord::kMach, 0.21f);
        Put<int>(r, PfdRecord::kMachStatus, 1);
        Put<unsigned char>(r, PfdRecord::kLowSpeedBands, 1);
        Put(r, PfdRecord::kLowSpeeds, Ms(128));
        Put(r, PfdRecord::kLowSpeeds + 4, Ms(118));
        Put(r, PfdRecord::kLowSpeeds + 8, Ms(112));
        Put(r, PfdRecord::kCharacteristicSpeeds, Ms(0));
        Put(r, PfdRecord::kCharacteristicSpeeds + 4, Ms(0));
        Put(r, PfdRecord::kCharacteristicSpeeds + 8, Ms(0));
        Put(r, PfdRecord::kCharacteristicSpeeds + 12, Ms(0));
        Put<unsigned short>(r, PfdRecord::kSelectedSpeed, 137);
        Put<unsigned char>(r, PfdRecord::kSpeedTargetColour, 1);
        Put(r, PfdRecord::kAltitude, M(1450));
        Put(r, PfdRecord::kGroundElevation, M(250));
        Put(r, PfdRecord::kRadioAltitude, M(1200));
        Put<int>(r, PfdRecord::kRadioAltitudeStatus, 0);
        Put(r, PfdRecord::kMinimumAltitude, M(450));
        Put(r, PfdRecord::kVerticalSpeed, Vs(-750));
        Put<unsigned short>(r, PfdRecord::kSelectedAltitude, 30);
        Put<unsigned short>(r, PfdRecord::kCourse, 250);
        Put<unsigned char>(r, PfdRecord::kApproachMode, 1);
        Put<unsigned char>(r, PfdRecord::kIlsLabel, 1);
        Put(r, PfdRecord::kLateralDeviation, 0.4f);
        Put(r, PfdRecord::kVerticalDeviation, -0.2f);
        PutText(r, PfdRecord::kStationIdent, "ITLS", PfdRecord::kStationIdentSize);
        Put<unsigned short>(r, PfdRecord::kStationFrequency, 11010);
        Put(r, PfdRecord::kDmeDistance, 4.2f);
        Put<unsigned char>(r, PfdRecord::kOuterMarker, 1);
        Put(r, PfdRecord::kFdPitch, -0.5f);
        Put(r, PfdRecord::kFdRoll, 2.0f);
        Cell(f, 1, 0, "G/S", kGreenCell);
        Cell(f, 2, 0, "LOC", kGreenCell);
        Cell(f, 3, 0, "CAT3", kWhiteCell);
        Cell(f, 3, 1, "DUAL", kWhiteCell);
        Cell(f, 3, 2, "DH 100", kFmaLeft | kFmaWhite);
        Cell(f, 4, 0, "AP1+2", kWhiteCell);
        break;
    case PfdScenario::MetricBoxes:
        Put<unsigned char>(r, PfdRecord::kMetricAltitude, 1);
        break;
    }
}

// The standby instruments in the same cruise.
inline StandbyRecord StandbyFixture()
{
    StandbyRecord s{};
    s.altimeterValid = 1;
    s.attitudeValid = 1;
    s.pitch = 2.5;
    s.roll = -5.0;
    s.altitude = 5000.0 / 3.280839895;
    s.airspeed = 250.0 / 1.94384;
    s.baroSetting = 1013;
    return s;
}

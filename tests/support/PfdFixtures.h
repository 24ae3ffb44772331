// PFD, FMA and standby records of a few flight situations, as the host
// writes them: for the whole-PFD pictures and the display benchmark.
#pragma once

#include "support/RecordBuilder.h"

#include "foundation/Units.h"
#include "pfd/CAltTape.h"
#include "pfd/CFma.h"
#include "pfd/StandbyNeedle.h"
#include "shm/StandbyRecord.h"

#include <cstring>
#include <vector>

// One annunciator cell: the text cut to the cell (no terminator when it
// fills it) and its flags.
inline void SetFmaCell(FmaRecord& f, int column, int row, const char* text, unsigned short flags)
{
    // strncpy fills the rest of the cell with zeros, so a short text written over a longer one
    // leaves none of its letters behind.
    std::strncpy(f.cells[column][row].text, text, sizeof f.cells[column][row].text);
    f.cells[column][row].flags = flags;
}

// Each value but LevelFlight overrides part of the cruise records. The switch in FillPfdFixture
// has no default, so a new value without a case there gives the plain cruise.
enum class PfdScenario {
    LevelFlight,
    ClimbingTurn, // pitch 5, roll 20
    Failed,       // attitude, speed, altitude and heading
    IlsApproach,
    MetricBoxes,
};

namespace pfd_fixtures {

// The fixtures state aviation units and the record takes metres per second: Ms(250) is about
// 128.6.
inline float Ms(double knots) { return static_cast<float>(knots / kKnotsPerMetrePerSecond); }
// Feet to metres: M(5000) is 1524.
inline float M(double feet) { return static_cast<float>(feet / kFeetPerMetre); }
// Feet per minute to metres per second, sign kept: Vs(1500) is about 7.62 and Vs(-750) about
// -3.81.
inline float Vs(double feetPerMinute) { return static_cast<float>(feetPerMinute / kFeetPerMinutePerMetrePerSecond); }

// A colour says nothing of the alignment, so each of these adds the centring flag. A cell set to
// the left, such as "DH 100", combines its own flags.
constexpr unsigned short kGreenCell = kFmaCentre | kFmaGreen;
constexpr unsigned short kCyanCell = kFmaCentre | kFmaCyan;
constexpr unsigned short kWhiteCell = kFmaCentre | kFmaWhite;

// Cruise-like flight with the autopilot engaged.
inline void Cruise(PfdRecordBuilder& r, FmaRecord& f)
{
    // The named type sets the width of the field, where a bare 1 would be an int. Keep it on the
    // byte and short fields.
    r.Set<unsigned char>(PfdRecord::kUpdateFlag, 1);
    r.Set<unsigned char>(PfdRecord::kPowerBits, 0x3F);
    r.Set(PfdRecord::kPitch, 2.5f);
    r.Set(PfdRecord::kHeading, 100.0f);
    r.Set(PfdRecord::kAirspeed, Ms(250));
    r.Set(PfdRecord::kTrendSpeed, Ms(252));
    r.Set(PfdRecord::kMach, 0.42f);
    r.Set(PfdRecord::kHighSpeedLimit, Ms(340));
    // Four floats in a row, hence the steps of 4 bytes: 210, 200, 185 and 160 knots.
    r.Set(PfdRecord::kCharacteristicSpeeds, Ms(210));
    r.Set(PfdRecord::kCharacteristicSpeeds + 4, Ms(200));
    r.Set(PfdRecord::kCharacteristicSpeeds + 8, Ms(185));
    r.Set(PfdRecord::kCharacteristicSpeeds + 12, Ms(160));
    // The three heights agree: 5000 feet less 400 of ground leaves 4600 of radio altitude. Change
    // them together.
    r.Set(PfdRecord::kAltitude, M(5000));
    r.Set(PfdRecord::kGroundElevation, M(400));
    r.Set(PfdRecord::kRadioAltitude, M(4600));
    r.Set<int>(PfdRecord::kRadioAltitudeStatus, 1);
    r.SetText(PfdRecord::kBaroReference, "1013", PfdRecord::kBaroReferenceSize);
    r.Set<unsigned short>(PfdRecord::kSelectedAltitude, 100);
    // The selected speed is the plain number 250, not passed through Ms() as the airspeed is.
    r.Set<unsigned short>(PfdRecord::kSelectedSpeed, 250);
    r.Set<unsigned char>(PfdRecord::kSelectedSpeedValid, 1);
    r.Set<unsigned char>(PfdRecord::kSpeedTargetColour, 1);
    r.Set<unsigned short>(PfdRecord::kFdFlags, 0x0002);
    r.Set(PfdRecord::kDrift, 2.0f);
    r.Set<unsigned short>(PfdRecord::kSelectedHeading, 110);
    r.Set<unsigned char>(PfdRecord::kSelectedHeadingShown, 1);

    // Arguments are column, then row. Cells not named here, such as the whole of column 3, stay
    // empty from the clearing in FillPfdFixture.
    SetFmaCell(f, 0, 0, "SPEED", kGreenCell);
    SetFmaCell(f, 1, 0, "ALT", kGreenCell);
    SetFmaCell(f, 2, 0, "NAV", kGreenCell);
    SetFmaCell(f, 4, 0, "AP1", kWhiteCell);
    SetFmaCell(f, 4, 1, "1FD2", kWhiteCell);
    SetFmaCell(f, 4, 2, "A/THR", kWhiteCell);
}

} // namespace pfd_fixtures

// Fills one side's PFD and FMA records (both cleared first).
inline void FillPfdFixture(PfdScenario scenario, PfdRecord& record, FmaRecord& f)
{
    using namespace pfd_fixtures;
    // The order matters: clear, lay down the cruise, then override. Cruise() writes only some of
    // the fields, so without the clearing values of an earlier fixture would show through.
    PfdRecordBuilder r(record);
    r.Clear();
    std::memset(&f, 0, sizeof f);
    Cruise(r, f);
    switch (scenario) {
    case PfdScenario::LevelFlight:
        break;
    case PfdScenario::ClimbingTurn:
        r.Set(PfdRecord::kPitch, 5.0f);
        r.Set(PfdRecord::kRoll, 20.0f);
        r.Set(PfdRecord::kHeading, 125.0f);
        r.Set(PfdRecord::kAltitude, M(7340));
        r.Set(PfdRecord::kRadioAltitude, M(6900));
        r.Set(PfdRecord::kVerticalSpeed, Vs(1500));
        r.Set(PfdRecord::kFdPitch, 1.5f);
        r.Set(PfdRecord::kFdRoll, -3.0f);
        r.Set<unsigned short>(PfdRecord::kSelectedHeading, 180);
        // "CLB" takes the place of the cruise's "ALT", which moves one row down in cyan. The speed
        // and autopilot cells stay as Cruise() set them.
        SetFmaCell(f, 1, 0, "CLB", kGreenCell);
        SetFmaCell(f, 1, 1, "ALT", kCyanCell);
        SetFmaCell(f, 2, 0, "HDG", kGreenCell);
        break;
    case PfdScenario::Failed:
        // The cruise's pitch, airspeed, altitude and heading stay in the record; only the status
        // fields beside them tell that they failed.
        r.Set<int>(PfdRecord::kPitchStatus, 6);
        r.Set<int>(PfdRecord::kRollStatus, 1);
        r.Set(PfdRecord::kFdPitch, 99.0f);
        r.Set<int>(PfdRecord::kAirspeedStatus, 1);
        r.Set<int>(PfdRecord::kAltitudeStatus, 1);
        r.Set<int>(PfdRecord::kHeadingStatus, 1);
        r.Set<int>(PfdRecord::kVerticalSpeedStatus, 1);
        r.Set<int>(PfdRecord::kRadioAltitudeStatus, 2);
        // Drops the cruise's mode cells. The flight director cell goes with them and has to be
        // written again afterwards.
        std::memset(&f, 0, sizeof f);
        SetFmaCell(f, 4, 1, "1FD2", kWhiteCell);
        break;
    case PfdScenario::IlsApproach:
        r.Set(PfdRecord::kPitch, 1.0f);
        r.Set(PfdRecord::kRoll, -3.0f);
        r.Set(PfdRecord::kHeading, 252.0f);
        r.Set(PfdRecord::kDrift, -3.0f);
        r.Set(PfdRecord::kAirspeed, Ms(140));
        r.Set(PfdRecord::kTrendSpeed, Ms(137));
        r.Set(PfdRecord::kMach, 0.21f);
        r.Set<int>(PfdRecord::kMachStatus, 1);
        r.Set<unsigned char>(PfdRecord::kLowSpeedBands, 1);
        // Three floats, 4 bytes apart, in falling order: 128, 118 and 112 knots.
        r.Set(PfdRecord::kLowSpeeds, Ms(128));
        r.Set(PfdRecord::kLowSpeeds + 4, Ms(118));
        r.Set(PfdRecord::kLowSpeeds + 8, Ms(112));
        // All four have to be zeroed, or the cruise's 210 to 160 knots would remain.
        r.Set(PfdRecord::kCharacteristicSpeeds, Ms(0));
        r.Set(PfdRecord::kCharacteristicSpeeds + 4, Ms(0));
        r.Set(PfdRecord::kCharacteristicSpeeds + 8, Ms(0));
        r.Set(PfdRecord::kCharacteristicSpeeds + 12, Ms(0));
        r.Set<unsigned short>(PfdRecord::kSelectedSpeed, 137);
        r.Set<unsigned char>(PfdRecord::kSpeedTargetColour, 1);
        // Again a matching set: 1450 feet less 250 of ground leaves 1200 of radio altitude.
        r.Set(PfdRecord::kAltitude, M(1450));
        r.Set(PfdRecord::kGroundElevation, M(250));
        r.Set(PfdRecord::kRadioAltitude, M(1200));
        r.Set<int>(PfdRecord::kRadioAltitudeStatus, 0);
        r.Set(PfdRecord::kMinimumAltitude, M(450));
        r.Set(PfdRecord::kVerticalSpeed, Vs(-750));
        r.Set<unsigned short>(PfdRecord::kSelectedAltitude, 30);
        r.Set<unsigned short>(PfdRecord::kCourse, 250);
        r.Set<unsigned char>(PfdRecord::kApproachMode, 1);
        r.Set<unsigned char>(PfdRecord::kIlsLabel, 1);
        r.Set(PfdRecord::kLateralDeviation, 0.4f);
        r.Set(PfdRecord::kVerticalDeviation, -0.2f);
        r.SetText(PfdRecord::kStationIdent, "ITLS", PfdRecord::kStationIdentSize);
        r.Set<unsigned short>(PfdRecord::kStationFrequency, 11010);
        r.Set(PfdRecord::kDmeDistance, 4.2f);
        r.Set<unsigned char>(PfdRecord::kOuterMarker, 1);
        r.Set(PfdRecord::kFdPitch, -0.5f);
        r.Set(PfdRecord::kFdRoll, 2.0f);
        // Column 0 keeps "SPEED", and column 4 keeps its two lower rows from the cruise; only its
        // top row changes, to "AP1+2".
        SetFmaCell(f, 1, 0, "G/S", kGreenCell);
        SetFmaCell(f, 2, 0, "LOC", kGreenCell);
        SetFmaCell(f, 3, 0, "CAT3", kWhiteCell);
        SetFmaCell(f, 3, 1, "DUAL", kWhiteCell);
        SetFmaCell(f, 3, 2, "DH 100", kFmaLeft | kFmaWhite);
        SetFmaCell(f, 4, 0, "AP1+2", kWhiteCell);
        break;
    case PfdScenario::MetricBoxes:
        // Only the flag changes; the altitude is stored in metres in the other scenarios too.
        r.Set<unsigned char>(PfdRecord::kMetricAltitude, 1);
        break;
    }
}

// The standby instruments in the same cruise.
inline StandbyRecord StandbyFixture()
{
    // Pitch, altitude, airspeed and baro setting repeat the numbers of Cruise() by hand, so a
    // change there has to be made here as well.
    StandbyRecord s{};
    s.altimeterValid = 1;
    s.attitudeValid = 1;
    s.pitch = 2.5;
    s.roll = -5.0;
    s.altitude = 5000.0 / kFeetPerMetre;
    s.airspeed = 250.0 / kKnotsPerMetrePerSecond;
    s.baroSetting = 1013;
    return s;
}

// Where the altitude tape copies its digit strips in: the three digit
// windows and the tens drum. The strips' glyphs are drawn text, smoothed by
// the font library like any other.
inline std::vector<DcRect> AltitudeDrumBoxes(const CAltTape& tape)
{
    // TextBoxDeviceContext keeps a copied strip with an empty box, so these boxes have to reach
    // the comparison through DrawnTexts::And() for the strips to get the text tolerance.
    std::vector<DcRect> boxes;
    for (int i = 0; i < 3; ++i)
        boxes.push_back(tape.GetDigit(i).GetWindow());
    // The drum's rectangle is shifted by the tape's origin, while the digit windows above are
    // taken as they are: a left edge of 10 with originX 100 becomes 110.
    const DcRect drum = tape.GetScrollTape().GetBoundingRect();
    const ItemPlacement& place = tape.GetPlacement();
    boxes.push_back({drum.left + place.originX, drum.top + place.originY, drum.right + place.originX,
                     drum.bottom + place.originY});
    return boxes;
}

// The thirteen data-screen pages and the two footers: checklist texts as
// the crew knows them, and live values from the GenericSim block.
#include "units/DataScreenDisplay.h"
#include "display/PixelMath.h"
#include "foundation/BlockAccess.h"
#include "foundation/ConfigControl.h"
#include "foundation/GeoFunctions.h"
#include "foundation/TextFunctions.h"
#include "foundation/Units.h"
#include "shm/GenericSimLayout.h"
#include "shm/NdRecord.h"
#include "shm/PanelBlocks.h"
#include "shm/SdControlBlock.h"

#include <cstdint>
#include <ctime>

namespace {

const char* const kRevisionChecklist = "%Z% DataScreen QNP0019 DataScreenPages.cpp $Revision: 1.1 $";

// Fields of other records that the pages show.
constexpr std::size_t kCaptainTrack = kGsNdRecord + NdRecord::kTrack; // float
// The offset adds the record's place in the block, the permanent data's place in the record and
// the field's place in that data. The field is a float, so it must be read with ReadAt<float> and
// not with Double.
constexpr std::size_t kGrossWeight =
    kGsSdControlBlock + SdControlBlock::kPermanentData + SdPermanentData::kGrossWeight; // float, kg
constexpr std::size_t kClockUtc = kClockInput + kClockInUtcText; // 4 characters: hh mm

// The runway identifier keeps 9 characters.
constexpr int kIdentSize = 10;

struct ChecklistLine {
    int page;
    int line;
    const char* text;
};

// Fixed lines of the normal checklists; the lines with values are written
// by WriteChecklist.
constexpr ChecklistLine kChecklist[] = {
    {2, 0, "         BEFORE START "},
    {2, 2, "COCKPIT PREP ... CMPLT"},
    {2, 3, "BRIEFING ... CMPLT"},
    {2, 4, "PAX SIGNS ... ON"},
    {2, 6, "FMGS/INSTR  ... SET/CHKD"},
    {2, 7, "---  ----  ----  ----  ----  ---"},
    {2, 9, "THRUST LEVERS  ... IDLE"},
    {2, 10, "PARK BRAKE  ... ON"},
    {2, 11, "WINDOWS/DOORS  ... CLSD"},

    {3, 0, "         AFTER START "},
    {3, 2, "APU ... ON/OFF"},
    {3, 3, "ANTI ICE ... ON/OFF"},
    {3, 4, "ECAM ... CHKD"},
    {3, 5, "GROUND CREW  ... CLEAR"},

    {4, 0, "         BEFORE TAKEOFF "},
    {4, 3, "FLT CTLS... CHKD"},
    {4, 5, "RUDDER TRIM ... ZERO"},
    {4, 6, "IGNITION  ... NORM/ON"},
    {4, 7, "CABIN  ... SECURE"},
    {4, 8, "TCAS  ... ON"},
    {4, 9, "RADAR... AS RQD"},
    {4, 10, "BREIFING...REVIEWED"},
    {4, 11, "PACKS...ON/ON"},
    {4, 12, "DE-RATE...AS RQD"},
    {4, 13, "---  ----  ----  ----  ----  ---"},
    {4, 14, "T/O MEMEO...NO BLUE"},

    {5, 0, "         AFTER TAKEOFF "},
    {5, 2, "ALTIMETERS ... STD/XCHKD"},
    {5, 3, "ECAM ... EWD/STAUTS"},

    {6, 0, "         DESCENT "},
    {6, 2, "BREIFING ... CMPLT"},
    {6, 3, "FMGS ... SET/CHKD"},
    {6, 4, "SEAT BELT SIGNS ... ON"},

    {7, 0, "         APPROACH "},
    {7, 2, "ALTIMETERS ... QNH/XCHKD"},
    {7, 3, "AUTOBRAKE ... SET/OFF"},
    {7, 4, "ILS/APP AIDS...SET/CHKD"},
    {7, 5, "CABIN CREW PA... GIVEN"},

    {8, 0, "         LANDING "},
    {8, 2, "AUTOTHRUST ... SPD/OFF"},
    {8, 3, "LANDING MEMO...NO BLUE"},
    {8, 4, "CABIN ... SECURE"},

    {9, 0, "         AFTER LANDING "},
    {9, 2, "RADAR ... OFF"},
    {9, 3, "BEACON ... OFF"},
    {9, 4, "FLAPS ... UP"},
    {9, 5, "ECAM  ... CHKD"},
};

// Take-off speeds by gross weight: the bands' lower bounds in tonnes (the
// first band has none), then V1, VR, V2 for each of the two settings.
struct SpeedBand {
    // Inclusive lower bound. The band ends where the next row's bound begins, and the last row has
    // no upper end.
    double from;
    int speeds[CDataScreenDisplay::kSpeedCount];
};

// Rows must stay in ascending order, because BandOf stops at the first bound above the weight. A
// weight of 165 t passes 140 and 160, stops before 170 and gives 119, 140, 145 and 116, 123, 131.
constexpr SpeedBand kSpeeds[] = {
    {0.0, {114, 133, 139, 111, 120, 127}},
    {140.0, {114, 131, 141, 114, 121, 130}},
    {160.0, {119, 140, 145, 116, 123, 131}},
    {170.0, {128, 141, 154, 137, 143, 148}},
    {190.0, {148, 158, 161, 139, 145, 152}},
    {210.0, {153, 163, 168, 140, 149, 159}},
    {230.0, {158, 167, 175, 159, 165, 172}},
};

constexpr SpeedBand kSecondSetSpeeds[] = {
    {0.0, {114, 120, 122, 114, 118, 120}},
    {45.0, {114, 125, 135, 114, 122, 130}},
    {60.0, {119, 135, 145, 119, 130, 135}},
    {70.0, {128, 150, 152, 128, 140, 147}},
};

// The row count comes from the array type, so tables of different lengths share one search. The
// result refers into the table passed in, which must outlive it.
template <std::size_t N>
const SpeedBand& BandOf(const SpeedBand (&bands)[N], double tonnes)
{
    // Taken in order, each lower bound included: a weight that is not
    // below the next bound (NaN included) goes on to the next band.
    std::size_t i = 0;
    // The index test comes first, so the row after the last is never read. Exactly 140.0 moves on
    // to the 140 row, while a negative weight stays in the first, whose own bound is not compared.
    while (i + 1 < N && !(tonnes < bands[i + 1].from))
        ++i;
    return bands[i];
}

}  // namespace

void CDataScreenDisplay::RegisterChecklistRevision()
{
    ReportRevisionString(kRevisionChecklist);
}

// Phases count from 1, hence the index phase - 1. The names and the fallback are all padded to 9
// characters, so the footer keeps its width when the phase changes.
const char* CDataScreenDisplay::EcamPhaseName(int phase)
{
    static const char* const kNames[] = {"PARKED   ", "TAXI     ", "TAKEOFF  ", "80 KNOTS ", "LIFT OFF ", "AIRBORNE ",
                                         "LANDING  ", "TOUCHDOWN", "FLT END  ", "SHUT DOWN", "AT GATE  "};
    return phase >= 1 && phase <= 11 ? kNames[phase - 1] : "UNKNOWN  ";
}

// Unlike the ECAM table this one counts from 0, so phase 0 is a real entry and the number is the
// index itself. Numbers outside 0..8 get the default text, padded to the same width.
const char* CDataScreenDisplay::FmgsPhaseName(int phase)
{
    static const char* const kNames[] = {" UNDETERMINED ", " PREFLIGHT    ", " TAKEOFF      ",
                                         " CLIMB        ", " CRUISE       ", " DESCENT      ",
                                         " APPROACH     ", " GO_ARROUND   ", " DONE         "};
    return phase >= 0 && phase <= 8 ? kNames[phase] : " Default      ";
}

// Counts from 1 to 10, so phase 10 reads the last entry, at index 9.
const char* CDataScreenDisplay::FlightPhaseName(int phase)
{
    static const char* const kNames[] = {" PARKED     ", " TAXI       ", " TAKEOFF    ", " INIT_CLIMB ",
                                         " CLIMB      ", " CRUISE     ", " DESCENT    ", " APPROACH   ",
                                         " LANDING    ", " ROLL_OUT   "};
    return phase >= 1 && phase <= 10 ? kNames[phase - 1] : " UNKNOWN    ";
}

// Two numberings lead to the same texts: 2 and 12 both give " 1", 5 and 15 both give "FULL". Only
// 16 and 17 give the "1+F" and "2 A" forms. Other codes, 0 and 11 among them, give a single space.
const char* CDataScreenDisplay::FlapText(int code)
{
    switch (code) {
    case 1:
    case 10:
        return " 0";
    case 2:
    case 12:
        return " 1";
    case 16:
        return "1+F";
    case 3:
    case 13:
        return " 2";
    case 17:
        return "2 A";
    case 4:
    case 14:
        return " 3";
    case 5:
    case 15:
        return "FULL";
    default:
        return " ";
    }
}

// Replaces all six speeds from one row, so the two flap settings belong to the same weight band.
// At 65 t the second set gives 119, 135, 145 and 119, 130, 135, whereas the first set would still
// use its lowest row.
void CDataScreenDisplay::ChooseTakeOffSpeeds(double tonnes)
{
    const SpeedBand& band = secondSet_ ? BandOf(kSecondSetSpeeds, tonnes) : BandOf(kSpeeds, tonnes);
    for (int i = 0; i < kSpeedCount; ++i)
        speeds_[i] = band.speeds[i];
}

void CDataScreenDisplay::WriteBlankPage()
{
    WriteLine(0, "               ");
}

void CDataScreenDisplay::WriteTakeOffData()
{
    WriteLine(0, "   T/O data : ");

    // Without a flight-management object the page shows this placeholder and a length of 0 m.
    char ident[kIdentSize] = "xxxx";
    int length = 0;
    // An empty source has null function pointers as well, so this test must come before both
    // calls. A null identifier from the object is shown as empty text, not as the placeholder.
    if (fmc_.object != nullptr) {
        const char* runway = fmc_.ident(fmc_.object);
        SafeStrCopy(ident, runway ? runway : "", kIdentSize);
        length = TruncateShown(fmc_.length(fmc_.object));
    }
    WriteLine(2, "RNWY ... %s", ident);
    WriteLine(3, "LENGTH ... %dm", length);

    WriteLine(4, "WIND SPD ... %d", TruncateShown(Double(kGsWindSpeed) * kKnotsPerMetrePerSecond));
    const double direction = Double(kGsWindDirection);
    // The bracketed number is the stored direction and the second its reciprocal. 270 gives 90,
    // but 90 gives -90 after the subtraction, which is why the result goes through Angle180To360.
    WriteLine(5, "WIND DIR (%d)... %d", TruncateShown(direction), TruncateShown(Angle180To360(direction - 180.0)));

    // Stored in kilograms: 73500 becomes 73.5. The band is chosen from the unrounded value, so
    // 159.96 t is shown as 160.0 yet still takes the 140 row.
    const double tonnes = ReadAt<float>(block_, kGrossWeight) / 1000.0;
    WriteLine(6, "GROSS WGHT ... %5.1f", tonnes);

    ChooseTakeOffSpeeds(tonnes);
    if (secondSet_)
        return;
    WriteLine(7, "FLAP 1+F");
    WriteLine(8, "  V1 ... %d", speeds_[0]);
    WriteLine(9, "  VR ... %d", speeds_[1]);
    WriteLine(10, "  V2 ... %d", speeds_[2]);
    WriteLine(11, "FLAP 2");
    WriteLine(12, "  V1 ... %d", speeds_[3]);
    WriteLine(13, "  VR ... %d", speeds_[4]);
    WriteLine(14, "  V2 ... %d", speeds_[5]);
}

// Scans the whole table, so rows need not be grouped by page, and a page without rows writes
// nothing here.
void CDataScreenDisplay::WriteChecklist(int page)
{
    for (const ChecklistLine& line : kChecklist) {
        // The text goes in as an argument, so a percent sign in a checklist line would not be
        // taken as a format.
        if (line.page == page)
            WriteLine(line.line, "%s", line.text);
    }
    if (page == 2) {
        WriteLine(5, "FUEL  ... %5.1f CHKD", Double(kGsFuel) / 1000.0);
    } else if (page == 4) {
        WriteLine(2, "FLAP ... %s", FlapText(block_[kGsFlapLeverCode]));
        const double trim = Double(kGsStabiliserTrim);
        // Zero counts as U, and the number keeps its sign: 2.5 is shown with D, -2.5 with its
        // minus and U.
        WriteLine(4, "STAB TRIM... %4.1f%c", trim, trim > 0.0 ? 'D' : 'U');
    }
}

// Altitude is converted from metres to feet and airspeed from metres per second to knots, while
// the angles are shown as stored.
void CDataScreenDisplay::WriteBasicData()
{
    WriteLine(0, "  BASIC DATA ");
    WriteLine(2, "Altitude ... %7.1f", Double(kGsAltitudeSourceB) * kFeetPerMetre);
    WriteLine(3, "VTAS ... %7.1f", Double(kGsTrueAirspeed) * kKnotsPerMetrePerSecond);
    WriteLine(4, "PITCH ... %7.1f", Double(kGsPitch));
    WriteLine(5, "ROLL ... %7.1f", Double(kGsRoll));
    WriteLine(6, "HDG ... %7.1f", Double(kGsTrueHeading));
    WriteLine(8, "SPD FACTOR ... %4.2f", Double(kGsSpeedFactor));
}

void CDataScreenDisplay::WriteBasicData1()
{
    WriteLine(0, "  BASIC DATA 1");

    // Shared by both lines: the latitude must be written out before the longitude is formatted
    // over it.
    char position[32];
    WriteLine(2, "LAT...%s", FormatLatLonDMS(position, Double(kGsLatitude), 0));
    WriteLine(3, "LONG...%s", FormatLatLonDMS(position, Double(kGsLongitude), 1));

    // The clock text has neither colon nor terminator, so both are added here: 1, 4, 3, 0 becomes
    // 14:30. Without the final zero, %s would read past the array.
    const char utc[] = {static_cast<char>(block_[kClockUtc]), static_cast<char>(block_[kClockUtc + 1]), ':',
                        static_cast<char>(block_[kClockUtc + 2]), static_cast<char>(block_[kClockUtc + 3]), '\0'};
    WriteLine(4, "UTC...%s", utc);

    // Local already: broken down without a time-zone shift.
    char local[16] = "-- --";
    const std::time_t seconds = ReadAt<int32_t>(block_, kGsLocalTime);
    std::tm broken{};
    // A negative time or a failed conversion leaves the dashes in place. 45000 seconds gives
    // 12:30, and 0 is a valid 00:00.
    if (seconds >= 0 && gmtime_r(&seconds, &broken) != nullptr)
        SafeFormat(local, sizeof local, "%02d:%02d", broken.tm_hour, broken.tm_min);
    WriteLine(5, "LCL...%s", local);

    WriteLine(6, "Po... %7.2f", Double(kGsStaticPressure) / 100.0);
    WriteLine(7, "To... %5.2f", Double(kGsStaticTemperature) - 273.15);
    WriteLine(8, "ALT...%7.1f", Double(kGsAircraftAltitude) * kFeetPerMetre);
    WriteLine(9, "Terrain...%5.0f", Double(kGsTerrainElevation) * kFeetPerMetre);
    WriteLine(11, "Wnd Spd Kts...%4.0f", Double(kGsWindSpeed2) * kKnotsPerMetrePerSecond);
    WriteLine(12, "Wnd Dir...%4.0f", Double(kGsWindDirection2));
    WriteLine(14, "Gnd Wnd Kts...%4.0f", Double(kGsWindSpeed) * kKnotsPerMetrePerSecond);
    WriteLine(15, "Gnd Wnd...%4.0f", Double(kGsWindDirection));
}

void CDataScreenDisplay::WriteWindData()
{
    WriteLine(0, "  BASIC  DATA : WIND ");
    WriteLine(2, "WIND SPEED ... %f", Double(kGsWindSpeed) * kKnotsPerMetrePerSecond);
    WriteLine(3, "WIND DIR  ... %f", Double(kGsWindDirection));
    WriteLine(5, "WIND N/S ... %f", Double(kGsWindNorth) * kKnotsPerMetrePerSecond);
    WriteLine(6, "WIND E/W ... %f", Double(kGsWindEast) * kKnotsPerMetrePerSecond);
    WriteLine(7, "WIND Vert ... %f", Double(kGsWindVertical) * kKnotsPerMetrePerSecond);
    WriteLine(8, "N/S Velocity ... %f", Double(kGsNorthVelocity) * kKnotsPerMetrePerSecond);
    WriteLine(9, "E/W Velocity ... %f", Double(kGsEastVelocity) * kKnotsPerMetrePerSecond);
    // The track is a float in another record, so Double would read the wrong width here.
    WriteLine(10, "Track Angle ... %f", static_cast<double>(ReadAt<float>(block_, kCaptainTrack)));
}

void CDataScreenDisplay::WriteFooters()
{
    const int ecamPhase = ReadAt<int32_t>(block_, kGsEcamPhase);
    SafeStrCopy(phaseName_, EcamPhaseName(ecamPhase), kPhaseNameSize);
    // The raw number is shown too, so a phase outside the table, such as 12, can still be told
    // apart behind "UNKNOWN".
    WriteLine(17, "POF:ECAM [%d]...%s", ecamPhase, phaseName_);
    SafeStrCopy(phaseName_, FmgsPhaseName(ReadAt<int32_t>(block_, kGsFmgsPhase)), kPhaseNameSize);
    WriteLine(18, "POF:FMGS...%s", phaseName_);
}

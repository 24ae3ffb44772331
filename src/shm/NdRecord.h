// One side's ND record in the GenericSim block (kGsNdRecord + kGsNdRecordSize
// x side), written by the host. Bytes 0..79 are the same in every mode;
// bytes 80..415 are laid out by the mode the side shows (map modes, ROSE
// VOR, ROSE ILS) and each page reads them with its own layout below. Read
// fields by offset with ReadAt/TextAt on raw. A value with an invalid flag
// counts only while its flag is 0.
#pragma once

#include "shm/GenericSimLayout.h"
#include "shm/RadioDataRecord.h"

#include <cstddef>

struct NdRecord {
    static constexpr std::size_t kSize = kGsNdRecordSize;

    // ---- Every mode ----
    static constexpr std::size_t kMode = 8;  // int: 1 ROSE VOR, 2 ROSE ILS, 3 ARC, 4 ROSE NAV, 5 PLAN, 32 E/WD
    static constexpr std::size_t kUpdateFlag = kRecordUpdateFlag;
    static constexpr std::size_t kFormatShown = kRecordFormatShown;
    static constexpr std::size_t kPowerBits = kRecordPowerBits;
    // The page base's side data: the record from here on.
    static constexpr std::size_t kSideData = 16;
    static constexpr std::size_t kMapHeading = 16;          // float deg: the top of the map
    static constexpr std::size_t kMapHeadingInvalid = 20;   // int, non-zero: invalid
    static constexpr std::size_t kHeading = 24;             // float deg
    static constexpr std::size_t kHeadingStatus = 28;       // int, non-zero: invalid
    static constexpr std::size_t kGroundSpeed = 32;         // float m/s
    static constexpr std::size_t kGroundSpeedStatus = 36;   // int status, 0 shown
    static constexpr std::size_t kTrueAirspeed = 40;        // float m/s
    static constexpr std::size_t kTrueAirspeedStatus = 44; // int status, 0 shown; 6 also blanks the wind
    static constexpr std::size_t kSelectedHeading = 48;     // float deg
    static constexpr std::size_t kSelectedHeadingInvalid = 52; // int
    static constexpr std::size_t kTrack = 56;               // float deg
    static constexpr std::size_t kTrackInvalid = 60;        // int
    static constexpr std::size_t kCourse = 64;              // float deg
    static constexpr std::size_t kCourseInvalid = 68;       // int
    static constexpr std::size_t kWindSpeed = 72;           // float kt
    static constexpr std::size_t kWindDirection = 76;       // float deg

    // ---- Map modes: ARC, ROSE NAV, PLAN ----
    static constexpr std::size_t kMapRadio1 = 80;           // RadioDataRecord: VOR 1 or ADF 1
    static constexpr std::size_t kMapRadio2 = 112;          // RadioDataRecord: VOR 2 or ADF 2
    static constexpr std::size_t kMapLatitude = 144;        // double deg (the PLAN page writes its centre here)
    static constexpr std::size_t kMapLongitude = 152;       // double deg
    static constexpr std::size_t kMapPosition = kMapLatitude; // the 16 bytes the PLAN page saves
    static constexpr std::size_t kMapPositionSize = 16;
    static constexpr std::size_t kMapRange = 160;           // u16 NM
    static constexpr std::size_t kWaypointOption = 162;     // byte: fixes
    static constexpr std::size_t kAirportOption = 163;      // byte: airports
    static constexpr std::size_t kVorOption = 164;          // byte: VOR stations
    static constexpr std::size_t kNdbOption = 165;          // byte: NDB stations
    static constexpr std::size_t kConstraintOption = 166;   // byte: route constraints
    static constexpr std::size_t kLateralModeFlag = 176;    // byte: solid route, XTK shown, no track line
    static constexpr std::size_t kInterceptColour = 177;    // byte: intercept symbol blue, else white
    static constexpr std::size_t kDecelColour = 178;        // byte: decel point magenta, else white

    // ---- ROSE VOR ----
    static constexpr std::size_t kVorRange = 80;            // u16 NM
    static constexpr std::size_t kVorLatitude = 84;         // float deg
    static constexpr std::size_t kVorLongitude = 88;        // float deg
    static constexpr std::size_t kVorToFrom = 92;           // byte
    static constexpr std::size_t kVorDeviationValid = 93;   // byte
    static constexpr std::size_t kVorFrequency = 96;        // float MHz
    static constexpr std::size_t kVorIdent = 100;           // char[7]
    static constexpr std::size_t kVorIdentSize = 7;
    static constexpr std::size_t kVorCourse = 108;          // float deg
    static constexpr std::size_t kVorDeviation = 112;       // float, -10..10
    static constexpr std::size_t kVorRadio1 = 116;          // RadioDataRecord
    static constexpr std::size_t kVorRadio2 = 148;          // RadioDataRecord

    // ---- ROSE ILS ----
    static constexpr std::size_t kIlsRange = 80;            // u16 NM
    static constexpr std::size_t kIlsLatitude = 84;         // float deg
    static constexpr std::size_t kIlsLongitude = 88;        // float deg
    static constexpr std::size_t kLocalizerDeviation = 96;  // double, -1.6..1.6
    static constexpr std::size_t kGlideSlopeDeviation = 104; // double
    static constexpr std::size_t kIlsFrequency = 112;       // float MHz
    static constexpr std::size_t kIlsIdent = 116;           // char[7]
    static constexpr std::size_t kIlsIdentSize = 7;
    static constexpr std::size_t kIlsCourse = 124;          // float deg
    static constexpr std::size_t kIlsValid = 144;           // byte
    static constexpr std::size_t kLocalizerValid = 145;     // byte
    static constexpr std::size_t kIlsRadio1 = 148;          // RadioDataRecord
    static constexpr std::size_t kIlsRadio2 = 180;          // RadioDataRecord

    // The first and second radio record of a mode's layout.
    const RadioDataRecord* Radio(std::size_t offset) const
    {
        return reinterpret_cast<const RadioDataRecord*>(raw + offset);
    }

    unsigned char raw[kSize];
};
static_assert(sizeof(NdRecord) == NdRecord::kSize);
static_assert(NdRecord::kMapRadio2 + RadioDataRecord::kSize <= NdRecord::kMapLatitude);
static_assert(NdRecord::kVorRadio2 + RadioDataRecord::kSize <= NdRecord::kSize);
static_assert(NdRecord::kIlsRadio2 + RadioDataRecord::kSize <= NdRecord::kSize);

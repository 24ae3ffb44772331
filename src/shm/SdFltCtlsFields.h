// The F/CTL page's layout of the SD data block; the A330 and A320 forms read
// the same layout.
#pragma once

#include <cstddef>

// One control surface (16 bytes).
struct FltCtlsSurfaceRecord {
    static constexpr std::size_t kSize = 16;
    static constexpr std::size_t kPosition = 0; // float; fraction of travel, +1 top end
    static constexpr std::size_t kLetter1 = 4;  // char; 'B' 'G' 'Y', lower case amber
    static constexpr std::size_t kLetter2 = 5;
    static constexpr std::size_t kLetter3 = 6;
    static constexpr std::size_t kLetter1Ok = 8; // uint8; A320 form
    static constexpr std::size_t kLetter2Ok = 9;
    static constexpr std::size_t kStatus = 12; // int; 1 failed, A320 form
};

struct SdFltCtlsFields {
    static constexpr std::size_t kLeftElevator = 0; // surface records
    static constexpr std::size_t kRightElevator = 16;
    static constexpr std::size_t kLeftAileron1 = 32;
    static constexpr std::size_t kLeftAileron2 = 48;  // A330 form
    static constexpr std::size_t kRightAileron1 = 64;
    static constexpr std::size_t kRightAileron2 = 80; // A330 form
    static constexpr std::size_t kPitchTrim = 96;        // float, degrees; negative nose up
    static constexpr std::size_t kPitchTrimLetters = 100; // char[2]
    static constexpr std::size_t kPitchTrimStatus = 108;  // int; 1 failed
    static constexpr std::size_t kRudder = 112;           // float, fraction of 45 degrees
    static constexpr std::size_t kRudderLetters = 116;    // char[3]
    static constexpr std::size_t kRudderLimit = 128;      // float, fraction of 45 degrees
    static constexpr std::size_t kRudderTrim = 132;       // float, fraction of 45 degrees
    static constexpr std::size_t kComputerOk = 136;       // uint8 x 5
    static constexpr std::size_t kLeftElevatorValid = 141;
    static constexpr std::size_t kRightElevatorValid = 142;
    static constexpr std::size_t kLeftAileronValid = 143;
    static constexpr std::size_t kRightAileronValid = 144;
    static constexpr std::size_t kRudderValid = 145;
    static constexpr std::size_t kSpoilerExtended = 147; // uint8, + kSpoilerStride x i
    static constexpr std::size_t kSpoilerValid = 148;    // uint8, + kSpoilerStride x i
    static constexpr std::size_t kSpoilerStride = 2;
    static constexpr std::size_t kSpoilerLetters = 171; // char[3]
};

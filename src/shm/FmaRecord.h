// One side's flight-mode annunciator record in the GenericSim block
// (kGsFmaRecord + kGsFmaRecordStride x side), written whole by the host: an
// aligned struct, as the host writes it.
#pragma once

#include "shm/GenericSimLayout.h"

#include <cstddef>

// One annunciation cell, 16 bytes.
struct FmaCell {
    char text[14]; // zero-terminated, at most 13 characters
    unsigned short flags;
};

struct FmaRecord {
    FmaCell cells[5][3]; // [column][row]; column 1 and 2 row 2 are not drawn
    char merged[28];     // columns 1 and 2, row 0
    unsigned short mergedFlags;
    char secondMerged[28]; // row 2, centred on the column 2 boundary
    unsigned short secondMergedFlags;
    char message[28]; // row 2, columns 0 and 1
    unsigned short messageFlags;
    unsigned char messageShown;
    unsigned char spare;
};
static_assert(sizeof(FmaRecord) == kGsFmaRecordSize);
static_assert(offsetof(FmaRecord, merged) == 240);
static_assert(offsetof(FmaRecord, mergedFlags) == 268);
static_assert(offsetof(FmaRecord, secondMerged) == 270);
static_assert(offsetof(FmaRecord, secondMergedFlags) == 298);
static_assert(offsetof(FmaRecord, message) == 300);
static_assert(offsetof(FmaRecord, messageFlags) == 328);
static_assert(offsetof(FmaRecord, messageShown) == 330);

// Cell flag bits.
enum : unsigned short {
    kFmaCentre = 0x0001,
    kFmaLeft = 0x0002,
    kFmaLeftToo = 0x0004,
    kFmaYellow = 0x0008,
    kFmaGreen = 0x0010,
    kFmaRed = 0x0020,
    kFmaAmber = 0x0028, // yellow and red together
    kFmaWhite = 0x0040,
    kFmaMagenta = 0x0080,
    kFmaCyan = 0x0100,
    kFmaWhiteBox = 0x0200,
    kFmaAmberBox = 0x0400,
    kFmaGreenBox = 0x0800,
    kFmaJoinBoxes = 0x1000,
    kFmaHideBox = 0x2000,
    kFmaSplit = 0x8000,
};

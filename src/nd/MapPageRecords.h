// What the map pages hand their map and their rose each cycle,
// built the same way from the side's ND record in the map layout.
#pragma once

#include "nd/CompassRose.h"
#include "nd/MapDisplay.h"
#include "shm/NdRecord.h"

class CStandardHsi;

// The heading handed to the rose and the map when its flag marks it invalid.
constexpr double kInvalidHeading = -401.0;

// The page's own side's map-valid byte, read now: the copy the HSI bases
// share is a cycle old when the map record is built, and may be the other
// side's.
unsigned char SideMapValid(const CStandardHsi& page);

// The map centred on the aircraft at the rose's centre and radius, on the
// page's context; the map heading invalid gives the map the invalid heading.
MapUpdateRecord BuildMapUpdateRecord(const NdRecord* record, const CStandardHsi& page, int centreX, int centreY,
                                     int radius);

// The rose with the page's values read this cycle (CStandardHsi::ReadPageValues
// first) and the true reference its map read; the track line only while the
// track is valid and the managed lateral mode is not engaged.
RoseInput BuildRoseInput(const NdRecord* record, const CStandardHsi& page, const BaseHsi& map, int centreX,
                         int centreY, int radius, bool arc);

// What the electrical pages share: the A330 AC and DC pages and the
// A320-family ELEC page place their buses, power boxes and IDG status alike.
#pragma once

#include "ecam/items/ElexBus.h"
#include "ecam/items/SystemBox.h"
#include "ecam/pages/SdPagePlacement.h"

#include <cstddef>

// A bus bar at (x, y) percent of the page; the name's blanks set its length.
BusPlacement BusAt(const SdPagePlacement& at, const char* name, double x, double y, bool centred);

// A titled two-row box of a power source: volts and hertz in cyan.
SystemBoxSetup PowerBoxSetup(const char* title, int fontCode);
// The fixed 115 V / 400 Hz in green of a source that shows no measured values.
SystemBoxValues NominalPower();

// The status line of the IDG record at idgRecord, the first that holds of
// DISC, LO PR and OVER TEMP; null when none does.
const char* IdgStatusText(const SdPagePlacement& at, std::size_t idgRecord);

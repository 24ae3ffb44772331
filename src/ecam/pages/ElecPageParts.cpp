/*
 * Builds the setup structures and fixed values that electrical pages hand to their bus and box
 * items, and picks the status text of an IDG record. The functions keep no state; whatever depends
 * on the page comes from the placement passed in.
 */
#include "ecam/pages/ElecPageParts.h"

#include "display/CBaseDisplay.h"
#include "foundation/TextFunctions.h"
#include "shm/SdDataBlock.h"

#include <cstring>

BusPlacement BusAt(const SdPagePlacement& at, const char* name, double x, double y, bool centred)
{
    BusPlacement p;
    std::memset(p.name, 0, sizeof p.name);
    SafeStrCopy(p.name, name, static_cast<int>(sizeof p.name));
    p.x = x;
    p.y = y;
    p.centred = centred ? 1 : 0;
    p.scale = at.Scale();
    p.originX = at.Left();
    p.originY = at.Top();
    p.context = at.Context();
    return p;
}

SystemBoxSetup PowerBoxSetup(const char* title, int fontCode)
{
    SystemBoxSetup setup;
    setup.fontCode = fontCode;
    setup.valueColumn = 25.0;
    setup.unitColumn = 65.0;
    setup.title = title;
    setup.kind = 1;
    setup.unitColour = kCyan;
    setup.units[0] = "V";
    setup.units[1] = "Hz";
    return setup;
}

// The rows match the units set in PowerBoxSetup: row 0 is volts, row 1 hertz.
SystemBoxValues NominalPower()
{
    SystemBoxValues v;
    v.rows[0] = {115.0, kGreen};
    v.rows[1] = {400.0, kGreen};
    return v;
}

// Returns string literals, so the caller has nothing to free.
const char* IdgStatusText(const SdPagePlacement& at, std::size_t idgRecord)
{
    using I = IdgRecordFields;
    if (at.Flag(idgRecord + I::kDisconnected)) {
        return "DISC";
    }
    if (at.Flag(idgRecord + I::kLowPressure)) {
        return "LO PR";
    }
    if (at.Flag(idgRecord + I::kOverTemperature)) {
        return "OVER TEMP";
    }
    return nullptr;
}

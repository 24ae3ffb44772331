// The test host's BLEED, CAB PRESS, COND and CRUISE layouts of the SD data
// block: each field name lands at its layout offset with its width.
#include "foundation/BlockAccess.h"
#include "ostrel/QN_P_0001_02_Shm.h"
#include "platform/NamedBlock.h"
#include "shm/GenericSimLayout.h"
#include "shm/SdDataBlock.h"

#include "HostBlockFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

class SdHostAirPagesTest : public HostBlockFixture {
protected:
    SdHostAirPagesTest() : HostBlockFixture("sd_host_air_test") {}
    // The offsets in the case table count from the start of the SD data block, not from the start
    // of the whole block.
    const unsigned char* Data() const { return gs + kGsSdDataBlock; }
};

// Each row writes one field by its command name and then checks three things: the value at the
// expected offset, its width, and that the rest of the data block stayed zero.
TEST_F(SdHostAirPagesTest, FieldsLandAtTheirOffsets)
{
    enum Kind { kByte, kInt, kFloat };
    struct Case {
        const char* layout;
        const char* field;
        std::size_t offset;
        Kind kind;
    };
    using B = SdBleedFields;
    using P = SdCabPressPageFields;
    using O = SdCabPressFields;
    using C = SdCondFields;
    using R = SdCruiseFields;
    // Numbers in field names count from 1 while offsets count from 0. For example
    // zone-7-trim-valve is the seventh 8-byte indicator, index 6, and its second float: 6 * 8 + 4
    // = 52 bytes into the indicators.
    const Case cases[] = {
        {"bleed", "duct-pressure-2", B::kSide2DuctPressure, kFloat},
        {"bleed", "outlet-pressure", B::kOutletPressure, kFloat},
        {"bleed", "pack-flow-2", B::kPack2 + B::kPackFlow, kFloat},
        {"bleed", "pack-outlet-temperature-1", B::kPack1 + 12, kFloat},
        {"bleed", "bleed-pressure-2", B::kEngine2Bleed + 4, kFloat},
        {"bleed", "bleed-pressure-normal-1", B::kEngine1Bleed + 9, kByte},
        {"bleed", "hp-valve-2", B::kEngine2HpValve, kInt},
        {"bleed", "crossbleed-valve", B::kCrossBleedValve, kInt},
        {"bleed", "anti-ice-shown-2", B::kAntiIce2Shown, kByte},
        {"cab-press", "cabin-vs", P::kCabinVs, kFloat},
        {"cab-press", "delta-p-status", P::kDeltaP + 4, kInt},
        {"cab-press", "outflow-auto", P::kOutflowAuto, kInt},
        {"cab-press", "aft-outflow", P::kAftOutflow, kFloat},
        {"cab-press", "system-2-fault", O::kSystem2Fault, kByte},
        {"cond", "mid-cabin-temperature", C::kCabinTemperatures + 8, kFloat},
        {"cond", "zone-7-trim-valve", C::kIndicators + 6 * 8 + 4, kFloat},
        {"cond", "bulk-cargo-duct-temperature", C::kIndicators + 8 * 8, kFloat},
        {"cond", "manifold-valve", C::kManifoldValve, kInt},
        {"cond", "cold-valve-diagonal", C::kColdValveDiagonal, kByte},
        {"cruise", "oil-quantity-2", R::kOil2, kFloat},
        {"cruise", "n3-vibration-2-status", R::kVibration2 + 16 + 4, kInt},
        {"cruise", "aft-cargo-temperature", R::kZoneTemperatures + 20, kFloat},
        {"cruise", "landing-elevation-manual", R::kLandingElevationManual, kByte},
        {"cruise", "cabin-vs-arrow", R::kCabinVsArrow, kInt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.layout) + " " + c.field);
        // The clear runs in the same command line as the write, so a value left by the previous
        // row can't be counted as a stray byte. The value 7 fits a byte, an int and a float
        // exactly, which allows plain equality for all three kinds.
        ASSERT_EQ(Host(std::string("sd-data clear; sd-data ") + c.layout + " " + c.field + " 7"), 0) << out;
        switch (c.kind) {
        case kByte:
            EXPECT_EQ(ReadAt<unsigned char>(Data(), c.offset), 7);
            break;
        case kInt:
            EXPECT_EQ(ReadAt<int>(Data(), c.offset), 7);
            break;
        case kFloat:
            EXPECT_EQ(ReadAt<float>(Data(), c.offset), 7.0f);
            break;
        }
        // Nothing else written.
        int others = 0;
        // A byte field owns one byte, an int or float four. Too large a width here would hide a
        // write into the neighbouring field.
        const std::size_t width = c.kind == kByte ? 1 : 4;
        for (std::size_t b = 0; b < kGsSdDataBlockSize; ++b) {
            // Counts the non-zero bytes outside offset to offset + width - 1. With offset 52 and
            // width 4, bytes 52 to 55 are left out and 56 is checked again.
            others += (b < c.offset || b >= c.offset + width) && Data()[b] != 0;
        }
        EXPECT_EQ(others, 0);
    }
    // Zone 7 is accepted in the table above, zone 8 is one past the end and must be refused with
    // exit status 2.
    EXPECT_EQ(Host("sd-data cond zone-8-trim-valve 1"), 2);
}

} // namespace

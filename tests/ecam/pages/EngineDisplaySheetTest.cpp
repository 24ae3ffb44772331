// The E/WD engine display of each engine type drawn with the Cairo device
// context from a fixed record, checked against golden pictures.
#include "ecam/pages/EngineDisplay.h"

#include "support/GenericSimBuilder.h"
#include "support/PictureCheck.h"
#include "support/SheetTestSupport.h"

#include "shm/SharedBlocks.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

namespace {

using R = EwdEngineRecord;

const std::string kGolden = std::string(OSTREL_TEST_DATA) + "/golden";

// One engine's values in the order of the table rows below, which fill it by position. A new field
// has to be added to both.
struct EngineValues {
    float epr, n1, n2, n3, egt, fuelFlow;
    int egtStatus;
};

// One host frame of each engine type.
void FillRecord(EwdRecordBuilder ewd, int type)
{
    ewd.Set<int>(R::kEngineType, type).Set<unsigned char>(R::kFuelUnits, 0);
    ewd.SetWithStatus(R::kFuelOnBoard, 52340.0f, type == 2 ? 4 : 0);
    // The EGT values are placed around the limits. For type 1, with amber at 850 and red at 900,
    // engine 1 at 910 is above both and engine 2 at 845 below both. For type 2 the second engine's
    // EGT carries a non-zero status.
    const EngineValues engines[3][2] = {
        {{1.412f, 82.4f, 91.2f, 95.5f, 640.0f, 3120.0f, 0}, {1.398f, 81.7f, 90.8f, 95.1f, 712.0f, 3080.0f, 0}},
        {{0.0f, 95.2f, 98.1f, 0.0f, 910.0f, 5200.0f, 0}, {0.0f, 94.8f, 97.9f, 0.0f, 845.0f, 5150.0f, 0}},
        {{1.085f, 28.4f, 66.0f, 0.0f, 420.0f, 880.0f, 0}, {1.080f, 27.9f, 65.5f, 0.0f, 415.0f, 870.0f, 1}},
    };
    for (int n = 0; n < 2; ++n) {
        const EngineValues& e = engines[type][n];
        // Value and status pairs and plain four-byte words have different strides, so each field
        // must use the one for its kind.
        const std::size_t pair = R::kPairStride * static_cast<std::size_t>(n);
        const std::size_t word = R::kWordStride * static_cast<std::size_t>(n);
        ewd.SetWithStatus(R::kEpr + pair, e.epr, 0).SetWithStatus(R::kN1 + pair, e.n1, 0);
        ewd.SetWithStatus(R::kN2 + pair, e.n2, 0).SetWithStatus(R::kN3 + pair, e.n3, 0);
        ewd.SetWithStatus(R::kEgt + pair, e.egt, e.egtStatus).SetWithStatus(R::kFuelFlow1 + pair, e.fuelFlow, 0);
        ewd.Set<float>(R::kMarker + pair, type == 1 ? 96.0f : 1.45f).Set<int>(R::kMarkerStatus + pair, 0);
        ewd.Set<float>(R::kEgtAmber + word, 850.0f).Set<float>(R::kEgtRed + word, 900.0f + 200.0f * (type == 0));
        ewd.Set<unsigned char>(R::kAvail + static_cast<std::size_t>(n), type == 2 ? 1 : 0);
        ewd.Set<unsigned char>(R::kN1Limits + R::kLimitStride * static_cast<std::size_t>(n) + 1, 1);
        ewd.Set<float>(R::kN1Limits + R::kLimitStride * static_cast<std::size_t>(n) + 12, 97.0f);
    }
    if (type == 0) {
        // Must follow the loop, which gave type 0 limits of 850 and 1100. With 650 and 700
        // instead, engine 1's 640 stays below both and engine 2's 712 passes both.
        ewd.Set<float>(R::kEgtRed, 700.0f).Set<float>(R::kEgtRed + R::kWordStride, 700.0f);
        ewd.Set<float>(R::kEgtAmber, 650.0f).Set<float>(R::kEgtAmber + R::kWordStride, 650.0f);
    }

    const char* modes[3] = {"CLB", "TOGA", "MCT"};
    ewd.SetText(R::kModeText, modes[type], R::kModeTextSize).Set<int>(R::kLimitStatus, 0);
    // The limit must suit the form drawn: an EPR for type 0, a percentage for type 1 and for type
    // 2, which is in N1 mode.
    ewd.Set<float>(R::kThrustLimit, type == 0 ? 1.425f : (type == 1 ? 96.3f : 92.5f));
    ewd.Set<unsigned char>(R::kN1Mode, type == 2 ? 1 : 0);
    ewd.Set<unsigned char>(R::kFlexShown, type == 1 ? 1 : 0).Set<float>(R::kFlexTemperature, 55.0f);
    ewd.Set<unsigned char>(R::kIdle, type == 0 ? 1 : 0).Set<unsigned char>(R::kAlphaFloor, type == 1 ? 1 : 0);

    // Flaps: config 1 slats only, moving to 2 with targets, full with the slats locked.
    const unsigned char codes[3] = {2, 13, 5};
    const float flap[3] = {0.0f, 17.0f, 32.0f};
    const float slat[3] = {18.0f, 22.0f, 32.0f};
    ewd.Set<unsigned char>(R::kFlapPosition, codes[type]);
    ewd.Set<float>(R::kFlapActual, flap[type]).Set<float>(R::kSlatActual, slat[type]);
    ewd.Set<float>(R::kFlapTarget, 22.0f).Set<float>(R::kSlatTarget, 22.0f);
    ewd.Set<unsigned char>(R::kFlapStateBits, type == 2 ? 0x08 : 0).Set<unsigned char>(R::kFlapTargetsHidden, 0);
}

void CheckEngineType(int type)
{
    auto block = GenericSimBuilder::NewBlock();
    GenericSimBuilder gs(*block);
    FillRecord(gs.Ewd(), type);

    Sheet sheet;
    // As a paint leaves it: circles fill with the selected brush.
    sheet.ctx.SelectColourBrush(kBlack);
    EngineDisplay display;
    UnitAreaRecord area;
    area.scale = 1.0;
    area.right = 800;
    area.bottom = 800;
    // The area holds plain pointers, so the sheet and the block have to stay alive through both
    // updates.
    area.context = &sheet.ctx;
    area.genericSim = block.get();
    display.SetLayout(area);
    // The second draw is the one a running unit shows: the first also marks
    // the retracted flap and slat symbols, and the unit clears its area first.
    display.Update(gs.Ewd().Get());
    sheet.ctx.FillRect({0, 0, 800, 800}, kBlack);
    sheet.ctx.SelectColourBrush(kBlack);
    display.Update(gs.Ewd().Get());
    // The pointer is static and would outlast this function, while the block is freed on return.
    CBaseDisplayHead::SetGenericSim(nullptr);

    const std::string name = "ewd_engine_type" + std::to_string(type);
    // Written before the comparison, so the picture is there to look at when the comparison fails.
    EXPECT_FALSE(WritePictureSheet(sheet.image, name).empty());
    const GoldenResult result = CompareWithGolden(sheet.image, kGolden, name, sheet.dc.Texts());
    EXPECT_TRUE(result.ok) << result.message;
}

} // namespace

// Also shows IDLE, N3 values and one EGT above its red limit.
TEST(EngineDisplaySheet, EprEnginesWithN3MatchTheGoldenPicture)
{
    CheckEngineType(0);
}

// Also shows the flex temperature, ALPHA FLOOR and flap and slat targets that differ from the
// actual positions.
TEST(EngineDisplaySheet, N1EnginesMatchTheGoldenPicture)
{
    CheckEngineType(1);
}

// Also shows a fuel-on-board value with a non-zero status and the available flags set.
TEST(EngineDisplaySheet, EprEnginesInN1ModeMatchTheGoldenPicture)
{
    CheckEngineType(2);
}

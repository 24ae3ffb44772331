// The A320-family E/WD engine part of each engine type, drawn as the E/WD
// unit draws it (engine display, fuel flow, fuel on board, thrust limit,
// flaps) with the Cairo device context from a fixed record, checked against
// golden pictures.
#include "ecam/a320/A320EngDisplay.h"
#include "ecam/a320/A320EngLim.h"
#include "ecam/a320/A320Flap.h"
#include "ecam/a320/A320Fob.h"
#include "ecam/a320/A320FuelFlow.h"

#include "support/GenericSimBuilder.h"
#include "support/PictureCheck.h"
#include "support/SheetTestSupport.h"

#include "shm/SharedBlocks.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace {

using R = EwdEngineRecord;

const std::string kGolden = std::string(OSTREL_TEST_DATA) + "/golden";

// The readings of one engine. Type 5 leaves epr at 0, since its layout has no EPR dials.
struct EngineValues {
    float epr, n1, n2, egt, fuelFlow;
};

// Type 4 at take-off (EPR engines, FLEX, flaps 1+F moving), type 5 in the
// climb with the flaps retracting and the reverser of engine 2 in transit,
// type 6 at idle on the ground in N1 mode with the slats locked.
void FillRecord(EwdRecordBuilder ewd, int type)
{
    // Index into the tables by type below, which have three rows; the type must therefore be 4, 5
    // or 6.
    const int k = type - 4;
    ewd.Set<int>(R::kEngineType, type).Set<unsigned char>(R::kFuelUnits, type == 5 ? 1 : 0);
    ewd.SetWithStatus(R::kFuelOnBoard, 12340.0f, type == 6 ? 1 : 0);
    const EngineValues engines[3][2] = {
        {{1.412f, 82.4f, 91.2f, 640.0f, 3120.0f}, {1.398f, 81.7f, 90.8f, 712.0f, 3080.0f}},
        {{0.0f, 89.2f, 95.1f, 810.0f, 2200.0f}, {0.0f, 88.8f, 94.9f, 655.0f, 2180.0f}},
        {{1.005f, 21.4f, 58.0f, 420.0f, 280.0f}, {1.004f, 21.2f, 57.5f, 415.0f, 275.0f}},
    };
    for (int n = 0; n < 2; ++n) {
        const EngineValues& e = engines[k][n];
        const std::size_t pair = R::kPairStride * static_cast<std::size_t>(n);
        const std::size_t word = R::kWordStride * static_cast<std::size_t>(n);
        const std::size_t dial = R::kA320DialStride * static_cast<std::size_t>(n);
        ewd.SetWithStatus(R::kEpr + pair, e.epr, 0).SetWithStatus(R::kN1 + pair, e.n1, 0);
        ewd.SetWithStatus(R::kN2 + pair, e.n2, 0).SetWithStatus(R::kEgt + pair, e.egt, 0);
        // Engine 2 of type 4 gets a failed fuel flow, so the picture holds amber crosses in place
        // of 3080.
        ewd.SetWithStatus(R::kFuelFlow1 + pair, e.fuelFlow, type == 4 && n == 1 ? 1 : 0);
        // The marker is on the scale of the type's main dial: percent N1 for type 5, an EPR for
        // the others.
        ewd.Set<float>(R::kMarker + pair, type == 5 ? 92.0f : 1.45f).Set<int>(R::kMarkerStatus + pair, 0);
        // Only engine 1 of type 5, at 810, lies above these limits; the next highest reading is
        // 712.
        ewd.Set<float>(R::kEgtAmber + word, 750.0f).Set<float>(R::kEgtRed + word, 800.0f);
        ewd.Set<unsigned char>(R::kA320DialFlag + dial, type == 4 ? 1 : 0);
        ewd.Set<float>(R::kA320DialValue1 + dial, 1.30f).Set<float>(R::kA320DialValue2 + dial, 0.0f);
        ewd.Set<unsigned char>(R::kN1Limits + R::kLimitStride * static_cast<std::size_t>(n) + 1, 1);
        ewd.Set<float>(R::kN1Limits + R::kLimitStride * static_cast<std::size_t>(n) + 12, 95.0f);
        ewd.Set<unsigned char>(R::kAvail + static_cast<std::size_t>(n), type == 6 ? 1 : 0);
    }
    ewd.Set<unsigned char>(R::kReverserInTransit + 1, type == 5 ? 1 : 0);

    const char* modes[3] = {"FLX", "CLB", "TOGA"};
    ewd.SetText(R::kModeText, modes[k], R::kModeTextSize).Set<int>(R::kLimitStatus, 0);
    // In N1 mode the EPR form shows this field as a percentage, so type 6 gets 92.5 where the
    // others hold a ratio.
    ewd.Set<float>(R::kThrustLimit, 91.8f).Set<float>(R::kThrustLimitA320, type == 6 ? 92.5f : 1.425f);
    ewd.Set<unsigned char>(R::kN1Mode, type == 6 ? 1 : 0);
    ewd.Set<unsigned char>(R::kFlexShown, type == 4 ? 1 : 0).Set<float>(R::kFlexTemperature, 58.0f);
    // The flag is clear, yet type 6 still shows IDLE: its N1 of 21.4 and 21.2 with fuel flowing
    // meets the condition on its own.
    ewd.Set<unsigned char>(R::kIdle, 0).Set<unsigned char>(R::kAlphaFloor, 0);

    const unsigned char codes[3] = {16, 12, 2};
    // Columns are types 4, 5 and 6. Type 4 has its flaps at 8 on the way to 10 with the slats in
    // place, type 5 has both surfaces on the way to 0, and type 6 stands at its targets.
    const float flap[3] = {8.0f, 5.0f, 0.0f};
    const float slat[3] = {18.0f, 18.0f, 18.0f};
    const float flapTarget[3] = {10.0f, 0.0f, 0.0f};
    const float slatTarget[3] = {18.0f, 0.0f, 18.0f};
    ewd.Set<unsigned char>(R::kFlapPosition, codes[k]).Set<unsigned char>(R::kFlapTargetsHidden, 0);
    ewd.Set<float>(R::kFlapActual, flap[k]).Set<float>(R::kSlatActual, slat[k]);
    ewd.Set<float>(R::kFlapTarget, flapTarget[k]).Set<float>(R::kSlatTarget, slatTarget[k]);
    ewd.Set<unsigned char>(R::kFlapStateBits, type == 6 ? 0x08 : 0);
}

// Fills a block for the type, draws the display and its items on one sheet, checks that the
// configuration text is clear of its neighbours, then compares the sheet with the golden picture.
void CheckEngineType(int type)
{
    auto block = GenericSimBuilder::NewBlock();
    GenericSimBuilder gs(*block);
    FillRecord(gs.Ewd(), type);
    // Type 6 is idle on the ground; steady, its first 600 frames long past.
    gs.Set<int>(kGsTickCounter, 0);

    Sheet sheet;
    // As a paint leaves it: circles fill with the selected brush.
    sheet.ctx.SelectColourBrush(kBlack);
    UnitAreaRecord area;
    area.scale = 1.0;
    area.right = 800;
    area.bottom = 800;
    area.context = &sheet.ctx;
    area.genericSim = block.get();
    A320EngDisplay display;
    display.Initialise(area);
    // Uses the same scale and origin as the area above, so the items line up with the display.
    const auto place = [&](double w, double h, double x, double y) {
        return PlacementOn(&sheet.ctx, 1.0, 0, 0, w, h, x, y);
    };
    A320FuelFlow fuelFlow;
    A320Fob fob;
    A320EngLim limit;
    A320Flap flaps;
    fuelFlow.SetPosition(place(25, 15, 70, 20));
    fob.SetPosition(place(31, 5, 68, 33));
    limit.SetPosition(place(31, 18, 70, 2));
    flaps.SetPosition(place(31, 32, 66, 36));

    const EwdEngineRecord& r = *gs.Ewd().Get();
    const bool pounds = ReadAt<unsigned char>(r.raw, R::kFuelUnits) != 0;
    display.Update(r);
    // Only type 4 draws the separate fuel-flow item here; type 5 has its FF label in the centre
    // column of the display.
    if (type == 4) {
        for (int n = 0; n < 2; ++n) {
            const std::size_t pair = R::kFuelFlow1 + R::kPairStride * static_cast<std::size_t>(n);
            fuelFlow.Draw(n, ReadAt<float>(r.raw, pair), ReadAt<int>(r.raw, pair + 4), pounds);
        }
    }
    fob.Draw(ReadAt<float>(r.raw, R::kFuelOnBoard), ReadAt<int>(r.raw, R::kFuelOnBoard + 4), pounds);
    limit.Draw(r);
    A320FlapRecord f;
    f.leverCode = ReadAt<unsigned char>(r.raw, R::kFlapPosition);
    f.flap = ReadAt<float>(r.raw, R::kFlapActual);
    f.slat = ReadAt<float>(r.raw, R::kSlatActual);
    f.flapTarget = ReadAt<float>(r.raw, R::kFlapTarget);
    f.slatTarget = ReadAt<float>(r.raw, R::kSlatTarget);
    f.faults = ReadAt<unsigned char>(r.raw, R::kFlapStateBits);
    // Must stay the last drawing call: the check below takes the last text box as the
    // configuration text.
    flaps.Update(f);
    // The block is freed when this function returns, so the static pointer to it is cleared once
    // nothing more is drawn.
    CBaseDisplayHead::SetGenericSim(nullptr);

    // The configuration text is drawn last, on black: one that ran into a
    // text beside it would erase part of that text.
    const auto& boxes = sheet.dc.TextBoxes();
    EXPECT_FALSE(boxes.empty());
    // The recorded boxes include this margin on each side. It is taken off again below, so that
    // only the texts themselves are compared.
    const int m = TextBoxDeviceContext::kMargin;
    const DcRect& configuration = boxes.back();
    // Stops before the last box, which would otherwise be compared with itself and always meet.
    for (std::size_t i = 0; i + 1 < boxes.size(); ++i) {
        const DcRect& b = boxes[i];
        // Two texts share a row when their tops differ by less than half the configuration box's
        // height, so small differences in font size or baseline do not hide a clash.
        const bool sameRow = std::abs(configuration.top - b.top) < configuration.Height() / 2;
        const bool meet = configuration.left + m < b.right - m && b.left + m < configuration.right - m;
        EXPECT_FALSE(sameRow && meet) << "type " << type << ": the configuration text at (" << configuration.left + m
                                      << ", " << configuration.top + m << ") meets the text at (" << b.left + m
                                      << ", " << b.top + m << ")";
    }

    const std::string name = "a320_ewd_engine_type" + std::to_string(type);
    // Written before the comparison, so the drawn picture is there to look at when the golden one
    // differs.
    EXPECT_FALSE(WritePictureSheet(sheet.image, name).empty());
    const GoldenResult result = CompareWithGolden(sheet.image, kGolden, name, sheet.dc.Texts());
    EXPECT_TRUE(result.ok) << result.message;
}

} // namespace

TEST(A320EwdSheet, EprEnginesAtTakeOffMatchTheGoldenPicture)
{
    // Also covers the failed fuel flow of engine 2 and the FLEX temperature of 58.
    CheckEngineType(4);
}

TEST(A320EwdSheet, N1EnginesInTheClimbMatchTheGoldenPicture)
{
    // Also covers fuel in pounds and an EGT above the red limit.
    CheckEngineType(5);
}

TEST(A320EwdSheet, EprEnginesAtIdleInN1ModeMatchTheGoldenPicture)
{
    // Also covers a failed fuel on board, which shows crosses in place of 12340, and AVAIL set in
    // the record for both engines.
    CheckEngineType(6);
}

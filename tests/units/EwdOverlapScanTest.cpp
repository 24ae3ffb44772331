// The E/WD of both fits and every engine type, in plain and stressed states,
// at full size and at the unit's size on the panel: no text may blank or
// overwrite another's glyphs, and no fill may cover one.
#include "support/GenericSimBuilder.h"
#include "support/SheetTestSupport.h"

#include "units/CEwd.h"

#include "shm/SharedBlocks.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace {

using R = EwdEngineRecord;

// One set of readings that Fill writes to both engines alike, so the left and right columns are
// crowded equally. Fuel on board is the exception, written once per record.
struct Values {
    float epr, n1, n2, n3, egt, fuelFlow, fob;
    // Goes with the fuel on board and with each engine reading, but not with the marker or the
    // limits, which Fill keeps at status 0.
    int status;
};

// Writes the baseline that every state starts from. State::more runs after it, so a field set here
// can be overridden for one state.
void Fill(EwdRecordBuilder ewd, int type, const Values& v)
{
    ewd.Set<unsigned char>(R::kPowerBits, 0x3F).Set<unsigned char>(R::kUpdateFlag, 1);
    ewd.Set<int>(R::kEngineType, type).SetWithStatus(R::kFuelOnBoard, v.fob, v.status);
    for (int n = 0; n < 2; ++n) {
        // The record spaces its per-engine fields by different strides, so each group needs its
        // own offset; for engine 0 they are all zero.
        const std::size_t pair = R::kPairStride * static_cast<std::size_t>(n);
        const std::size_t word = R::kWordStride * static_cast<std::size_t>(n);
        ewd.SetWithStatus(R::kEpr + pair, v.epr, v.status).SetWithStatus(R::kN1 + pair, v.n1, v.status);
        ewd.SetWithStatus(R::kN2 + pair, v.n2, v.status).SetWithStatus(R::kN3 + pair, v.n3, v.status);
        ewd.SetWithStatus(R::kEgt + pair, v.egt, v.status).SetWithStatus(R::kFuelFlow1 + pair, v.fuelFlow, v.status);
        ewd.Set<float>(R::kMarker + pair, v.n1).Set<int>(R::kMarkerStatus + pair, 0);
        // The EGT limits sit between the states' values: 640 in "cruise" is under both, 870 in
        // "amber" passes only 850, and 950 in "red" passes 900 too.
        ewd.Set<float>(R::kEgtAmber + word, 850.0f).Set<float>(R::kEgtRed + word, 900.0f);
        ewd.Set<unsigned char>(R::kN1Limits + R::kLimitStride * static_cast<std::size_t>(n) + 1, 1);
        ewd.Set<float>(R::kN1Limits + R::kLimitStride * static_cast<std::size_t>(n) + 12, 97.0f);
    }
    ewd.SetText(R::kModeText, "TOGA", R::kModeTextSize).Set<int>(R::kLimitStatus, 0);
    ewd.Set<float>(R::kThrustLimit, 96.3f).Set<float>(R::kThrustLimitA320, 1.425f);
    // The flaps stand at 17 against a target of 22, while the slats already match theirs, so
    // actual and target differ for the flaps alone.
    ewd.Set<unsigned char>(R::kFlapPosition, 13).Set<float>(R::kFlapActual, 17.0f).Set<float>(R::kSlatActual, 22.0f);
    ewd.Set<float>(R::kFlapTarget, 22.0f).Set<float>(R::kSlatTarget, 22.0f);
}

struct State {
    const char* name;
    Values values;
    // Optional: an empty function is skipped, leaving the state as Fill wrote it.
    std::function<void(EwdRecordBuilder)> more;
};

// A state's index here goes into the name of its picture, so inserting or reordering entries
// renames the pictures.
const State kStates[] = {
    {"cruise", {1.412f, 82.4f, 91.2f, 95.5f, 640.0f, 3120.0f, 52340.0f, 0}, {}},
    {"at the top of every scale", {1.8f, 119.9f, 119.9f, 119.9f, 1199.0f, 99990.0f, 999990.0f, 0}, {}},
    {"below zero", {-1.0f, -10.0f, -10.0f, -10.0f, -60.0f, -100.0f, -1000.0f, 0}, {}},
    {"failed", {1.4f, 80.0f, 90.0f, 90.0f, 600.0f, 3000.0f, 50000.0f, 1}, {}},
    {"amber", {1.4f, 105.0f, 105.0f, 105.0f, 870.0f, 3000.0f, 50000.0f, 4}, {}},
    {"red", {1.7f, 112.0f, 112.0f, 112.0f, 950.0f, 3000.0f, 50000.0f, 5}, {}},
    {"reversers and AVAIL at take-off",
     {1.3f, 25.0f, 65.0f, 70.0f, 420.0f, 900.0f, 50000.0f, 0},
     [](EwdRecordBuilder ewd) {
         // Both engines show AVAIL, but the reversers differ: engine 0 is in transit and engine 1
         // deployed, so one frame covers both cases.
         for (std::size_t n = 0; n < 2; ++n) {
             ewd.Set<unsigned char>(R::kAvail + n, 1).Set<unsigned char>(R::kReverserInTransit + n, n == 0);
             ewd.Set<unsigned char>(R::kReverserDeployed + n, n == 1);
         }
     }},
    {"flap relief with three-digit N2",
     {1.4f, 101.0f, 109.9f, 109.9f, 700.0f, 3000.0f, 50000.0f, 0},
     [](EwdRecordBuilder ewd) { ewd.Set<unsigned char>(R::kFlapStateBits, 0x04); }},
    {"flex, N1 mode, idle, alpha floor, pounds, long mode text",
     {1.4f, 95.0f, 99.0f, 99.0f, 700.0f, 3000.0f, 50000.0f, 0},
     [](EwdRecordBuilder ewd) {
         ewd.Set<unsigned char>(R::kFlexShown, 1).Set<float>(R::kFlexTemperature, 55.0f);
         ewd.Set<unsigned char>(R::kN1Mode, 1).Set<unsigned char>(R::kIdle, 1);
         // Replaces Fill's 1.425, as "TOGA LK" below replaces its shorter "TOGA".
         ewd.Set<float>(R::kThrustLimitA320, 92.5f);
         ewd.Set<unsigned char>(R::kAlphaFloor, 1).Set<unsigned char>(R::kFuelUnits, 1);
         ewd.SetText(R::kModeText, "TOGA LK", R::kModeTextSize);
         ewd.Set<unsigned char>(R::kFlapStateBits, 0x3F);
     }},
};

// The overlaps of one state drawn as the unit draws it on a running panel.
std::string Overlaps(int fit, int type, const State& state, double scale)
{
    // A new block for each call keeps one state's extra fields from leaking into the next.
    auto block = GenericSimBuilder::NewBlock();
    GenericSimBuilder gs(*block);
    Fill(gs.Ewd(), type, state.values);
    if (state.more)
        state.more(gs.Ewd());

    Sheet sheet(scale);
    sheet.ctx.SelectColourBrush(kBlack);
    UnitAreaRecord area;
    area.scale = scale;
    // At 370/800 this comes to 370, so the area shrinks in step with the drawing scale.
    area.right = static_cast<int>(800 * scale);
    area.bottom = static_cast<int>(800 * scale);
    area.context = &sheet.ctx;
    area.genericSim = block.get();
    CEwd ewd;
    ewd.SetUnitIndex(4);
    ewd.SetAircraftFit(fit);
    ewd.Initialise(area);
    // The first draw also marks the flap symbols' first positions.
    ewd.Update(gs.Ewd().Get(), nullptr, nullptr, nullptr);
    // Drops the first draw's ink, so the second draw is judged alone and is not reported as
    // overlapping the first.
    sheet.dc.ForgetInk();
    ewd.Update(gs.Ewd().Get(), nullptr, nullptr, nullptr);
    // The pointer is set through the class, not this unit, and the block is freed on return, so it
    // is cleared ahead of both exits.
    CBaseDisplayHead::SetGenericSim(nullptr);
    if (sheet.dc.Overlaps().empty())
        return {};
    // Pictures are written only for failing cases; state 5 on fit 12, type 7, at the small scale
    // gives "ewd_overlap_fit12_type7_5_at46", since 46.25 is truncated.
    WritePictureSheet(sheet.image, "ewd_overlap_fit" + std::to_string(fit) + "_type" + std::to_string(type) + "_" +
                                       std::to_string(&state - kStates) + "_at" + std::to_string(int(scale * 100)));
    return sheet.dc.Report();
}

} // namespace

TEST(EwdOverlapScan, NoTextSpoilsAnotherOnEitherFit)
{
    struct Fit {
        int fit;
        std::vector<int> types;
    };
    // With nine states and two scales, these 13 fit and type pairs make 234 cases.
    const Fit fits[] = {{9, {0, 1, 2, 3, 4, 5, 6, -1}}, {12, {4, 5, 6, 0, 7}}};
    for (const Fit& f : fits) {
        for (const int type : f.types) {
            for (const State& state : kStates) {
                for (const double scale : {1.0, 370.0 / 800.0}) {
                    const std::string found = Overlaps(f.fit, type, state, scale);
                    // EXPECT lets the scan go on after a failure, so one run reports every bad
                    // combination.
                    EXPECT_TRUE(found.empty()) << "fit " << f.fit << ", type " << type << ", " << state.name
                                               << ", scale " << scale << ":\n" << found;
                }
            }
        }
    }
}

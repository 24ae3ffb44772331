// Whole PFDs drawn by the PFD unit from host records into a picture at the
// cockpit's size, written into the build folder for people to look at and
// checked against golden pictures.
#include "display/CBaseDisplay.h"
#include "units/CPfd.h"
#include "pfd/AltitudeStrips.h"

#include "support/GenericSimBuilder.h"
#include "support/PfdFixtures.h"
#include "support/PictureCheck.h"
#include "support/UnitPlacement.h"
#include "shm/GenericSimLayout.h"
#include "shm/SharedBlocks.h"
#include "platform/CairoDeviceContext.h"
#include "platform/Image.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

namespace {

const std::string kGolden = std::string(OSTREL_TEST_DATA) + "/golden";

// The PFD position of the cockpit picture, with a margin around it.
constexpr int kMargin = 5;
constexpr int kUnitSize = 370;
constexpr int kPictureSize = kUnitSize + 2 * kMargin;

struct PictureCase {
    const char* name;
    PfdScenario scenario;
};

class PfdPicture : public ::testing::TestWithParam<PictureCase> {};

TEST_P(PfdPicture, MatchesGolden)
{
    RegisterAltitudeStrips();
    auto block = GenericSimBuilder::NewBlock();
    Image image(kPictureSize, kPictureSize);
    TextBoxDeviceContext dc(&image);
    CBaseDisplay ctx;
    ctx.SetDC(&dc, block.get());
    // As the program makes them from its settings file.
    ctx.UseArialForFont200();
    ctx.CreateFonts(85, 75, 95, 125, 90, 65, 110);
    ctx.FillRectTempBrush({0, 0, kPictureSize, kPictureSize}, 0x303030);

    CPfd pfd;
    pfd.SetUnitIndex(0);
    ASSERT_TRUE(pfd.Initialise(PlaceUnit(0, {kMargin, kMargin, kMargin + kUnitSize, kMargin + kUnitSize},
                                         kUnitSize / 800.0, &ctx, block.get())));
    pfd.SetDigitBitmaps(kAltitudeDigitStripId, kAltitudeTensStripId);

    auto* record = reinterpret_cast<PfdRecord*>(block->raw + PfdRecordAt(0));
    auto* fma = reinterpret_cast<FmaRecord*>(block->raw + FmaRecordAt(0));
    FillPfdFixture(GetParam().scenario, *record, *fma);
    if (GetParam().scenario == PfdScenario::IlsApproach) {
        // The tuned ILS as the station item reads it: received, ident, DME 4.2 NM, 110.10 MHz.
        unsigned char* station = record->raw + PfdRecord::kStationData;
        std::memset(station + PfdStationRecord::kReceived, 0, PfdStationRecord::kIdent + PfdStationRecord::kIdentSize);
        station[PfdStationRecord::kReceived] = 1;
        std::memcpy(station + PfdStationRecord::kIdent, "ITLS", 4);
        WriteAt<unsigned short>(station, PfdStationRecord::kDmeDistance, 420);
        WriteAt(station, PfdStationRecord::kFrequency, 110.1f);
    }
    // A few seconds of paints: the speed markers and the flight director
    // settle with their timers.
    for (int i = 0; i < 200; ++i) {
        pfd.Update(*record, *fma);
    }
    CBaseDisplayHead::SetGenericSim(nullptr);

    const std::string name = std::string("pfd_unit_") + GetParam().name;
    EXPECT_FALSE(WritePictureSheet(image, name).empty());
    const GoldenResult result = CompareWithGolden(
        image, kGolden, name, dc.Texts().And(AltitudeDrumBoxes(pfd.GetAltitudeTape())));
    EXPECT_TRUE(result.ok) << result.message;
}

INSTANTIATE_TEST_SUITE_P(Scenarios, PfdPicture,
                         ::testing::Values(PictureCase{"level", PfdScenario::LevelFlight},
                                           PictureCase{"pitch5_roll20", PfdScenario::ClimbingTurn},
                                           PictureCase{"failed", PfdScenario::Failed},
                                           PictureCase{"ils_approach", PfdScenario::IlsApproach},
                                           PictureCase{"metric", PfdScenario::MetricBoxes}),
                         [](const ::testing::TestParamInfo<PictureCase>& info) { return std::string(info.param.name); });

} // namespace

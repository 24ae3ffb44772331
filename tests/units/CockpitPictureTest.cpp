// The displays over the bundled cockpit art, as the program draws them: the
// generated picture, the bundled settings' font sizes, every display unit at
// its position. The pictures go into the build folder for people to look at.
#include "display/CBaseDisplay.h"
#include "units/CDisplayManager.h"
#include "pfd/AltitudeStrips.h"
#include "foundation/BlockAccess.h"
#include "shm/GenericSimLayout.h"
#include "shm/SharedBlocks.h"
#include "platform/BmpFile.h"
#include "platform/CairoDeviceContext.h"
#include "platform/Image.h"

#include "support/GenericSimBuilder.h"
#include "support/PfdFixtures.h"
#include "support/PictureCheck.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

const std::string kBundledSettings = std::string(OSTREL_TEST_DATA) + "/../../../data/Ostrel.ini";

// The font sizes of the bundled settings, in the order of the block's slots.
std::vector<int> BundledFontSizes()
{
    const char* keys[7] = {"LargeFont", "SmallFont", "EcamFont", "TitleFont", "FmcLargeFont", "FmcSmallFont",
                           "LargeDigitFont"};
    std::vector<int> sizes(7, 0);
    std::ifstream in(kBundledSettings);
    std::string line;
    while (std::getline(in, line)) {
        for (int i = 0; i < 7; ++i) {
            const std::string key = keys[i];
            if (line.compare(0, key.size(), key) == 0 && line.find('=') != std::string::npos &&
                line.find_first_not_of(" \t", key.size()) == line.find('=')) {
                sizes[static_cast<std::size_t>(i)] = std::stoi(line.substr(line.find('=') + 1));
            }
        }
    }
    return sizes;
}

class CockpitPicture : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The build draws the picture before it builds the tests.
        std::string error;
        ASSERT_TRUE(LoadBmpFile(OSTREL_COCKPIT_PICTURE, picture, error)) << error;
        block = GenericSimBuilder::NewBlock();
        const std::vector<int> sizes = BundledFontSizes();
        for (std::size_t i = 0; i < sizes.size(); ++i) {
            ASSERT_GT(sizes[i], 0) << "font " << i << " in " << kBundledSettings;
            GenericSimBuilder(*block).Set<int>(kGsFontSizes + 4 * i, sizes[i]);
        }
        dc.Attach(&picture);
        ctx.SetDC(&dc, block.get());
        ASSERT_TRUE(manager.Initialise(trnShm.data(), block.get(), &ctx));
        RegisterAltitudeStrips();
        manager.SetPfdDigitBitmaps(kAltitudeDigitStripId, kAltitudeTensStripId);
        WriteAt<unsigned char>(block.get(), kGsFullUpdateOption, 1);
        // The art as generated, to tell the displays' pixels from it.
        art = Image(picture.Width(), picture.Height());
        for (int y = 0; y < picture.Height(); ++y) {
            for (int x = 0; x < picture.Width(); ++x) {
                art.SetPixel(x, y, picture.GetPixel(x, y));
            }
        }
    }
    void TearDown() override { CBaseDisplayHead::SetGenericSim(nullptr); }

    PfdRecord& Pfd(int side)
    {
        return *reinterpret_cast<PfdRecord*>(block->raw + kGsPfdRecord + kGsPfdRecordSize * side);
    }
    FmaRecord& Fma(int side)
    {
        return *reinterpret_cast<FmaRecord*>(block->raw + kGsFmaRecord + kGsFmaRecordStride * side);
    }
    StandbyRecord& Standby() { return *reinterpret_cast<StandbyRecord*>(block->raw + kGsStandbyRecord); }

    void Paint(int times)
    {
        for (int i = 0; i < times; ++i) {
            manager.Draw({0, 0, picture.Width(), picture.Height()}, &dc);
        }
    }

    // A part of the picture, blown up for the eye.
    std::string WriteCrop(const std::string& name, int x, int y, int width, int height, int zoom = 1)
    {
        Image crop(width * zoom, height * zoom);
        for (int row = 0; row < height * zoom; ++row) {
            for (int column = 0; column < width * zoom; ++column) {
                crop.SetPixel(column, row, picture.GetPixel(x + column / zoom, y + row / zoom));
            }
        }
        return WritePictureSheet(crop, name);
    }

    // Pixels in the rectangle where the displays changed a part of the art
    // that is not black: a dial mark, a numeral, a frame or the bezel.
    std::string OverArt(const DisplayRect& r) const
    {
        int count = 0;
        std::ostringstream first;
        for (int y = r.top; y < r.bottom; ++y) {
            for (int x = r.left; x < r.right; ++x) {
                const uint32_t was = art.GetPixel(x, y);
                if (was != 0 && picture.GetPixel(x, y) != was && count++ == 0) {
                    first << " first at " << x << "," << y << " (art " << std::hex << was << ")";
                }
            }
        }
        return count == 0 ? std::string() : std::to_string(count) + " pixels" + first.str();
    }

    Image picture;
    Image art;
    std::unique_ptr<GenericSimBlock> block;
    std::vector<unsigned char> trnShm = std::vector<unsigned char>(64);
    CairoDeviceContext dc;
    CBaseDisplay ctx;
    CDisplayManager manager;
};

TEST_F(CockpitPicture, ApproachOnEveryDisplay)
{
    for (int side = 0; side < 2; ++side) {
        FillPfdFixture(PfdScenario::IlsApproach, Pfd(side), Fma(side));
    }
    Standby() = StandbyFixture();
    Paint(30);
    // The PFDs and the standby instruments drew over their places in the art.
    for (int row : {0, 1, 9, 10, 11}) {
        const DisplayPosition& p = manager.GetPosition(row);
        int changed = 0;
        for (int y = p.top; y < p.bottom; ++y) {
            for (int x = p.left; x < p.right; ++x) {
                changed += picture.GetPixel(x, y) != art.GetPixel(x, y);
            }
        }
        EXPECT_GT(changed, (p.right - p.left) / 2) << "row " << row;
    }
    EXPECT_FALSE(WriteCrop("cockpit_displays", 0, 1780, picture.Width(), 830).empty());
    WriteCrop("cockpit_standby", 820, 1800, 260, 260, 3);
    WriteCrop("cockpit_pfd1", 10, 1800, 390, 390, 2);
    WriteCrop("cockpit_pfd2", 2150, 1800, 390, 390, 2);
}

// "ILS" beside the localizer scale ends before the marker text starts: the
// marker's black background would otherwise cut into it ("ILSOM").
TEST_F(CockpitPicture, IlsLabelAndMarkerTextStandApart)
{
    for (int side = 0; side < 2; ++side) {
        const CPfd& pfd = manager.GetPfd(side);
        const DisplayPoint ils = pfd.GetIlsPoint();
        const DisplayPoint marker = pfd.GetMarker().GetTextPoint();
        ASSERT_LT(std::abs(ils.y - marker.y), ctx.TextHeight(kFontLarge, "ILS")) << "on one line";
        EXPECT_LE(ils.x + ctx.TextWidth(kFontLarge, "ILS") + 2, marker.x) << "side " << side;
    }
}

// The standby instruments draw their needles, drums, sphere and flags on the
// black faces and windows of their dial art only, over every value; the
// attitude's window is round about its sphere.
TEST_F(CockpitPicture, StandbyInstrumentsDrawOnTheirDialFacesOnly)
{
    StandbyRecord& s = Standby();
    s = StandbyFixture();
    s.baroSetting = 1013;
    for (int step = 0; step <= 60; ++step) {
        s.altitude = (step * 333.0 + 10000.0 * (step % 3)) / 3.280839895;
        s.airspeed = step * 8.0 / 1.94384;
        s.pitch = -20.0 + step * 0.9;
        s.roll = -80.0 + step * 2.7;
        s.altimeterValid = step % 7 != 3;
        s.attitudeValid = step % 5 != 2;
        Paint(1);
    }
    WriteCrop("cockpit_standby_sweep", 820, 1800, 260, 260, 3);
    // The three instruments and a margin round them (the attitude's flag
    // reaches past its sphere), up to the upper ECAM's bezel.
    DisplayRect around{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
    for (int row : {9, 10, 11}) {
        const DisplayPosition& p = manager.GetPosition(row);
        around = {std::min(around.left, p.left - 20), std::min(around.top, p.top - 20),
                  std::max(around.right, p.right + 20), std::max(around.bottom, p.bottom + 20)};
    }
    around.right = std::min(around.right, manager.GetPosition(5).left - 12);
    const std::string faults = OverArt(around);
    EXPECT_TRUE(faults.empty()) << faults;

    const DisplayPoint c = manager.GetStandbyAttitude().GetSphereCentre();
    const DisplayRect square = manager.GetStandbyAttitude().GetSphereSquare();
    const int r = (square.right - square.left) / 2;
    for (int a = 0; a < 360; a += 15) {
        const double sinA = std::sin(a * 0.017453292519943295);
        const double cosA = std::cos(a * 0.017453292519943295);
        const auto at = [&](double radius) {
            return art.GetPixel(c.x + static_cast<int>(radius * sinA), c.y - static_cast<int>(radius * cosA));
        };
        EXPECT_EQ(at(r + 4), 0u) << "window at " << a << " degrees";
        EXPECT_NE(at(r + 12), 0u) << "bezel at " << a << " degrees";
    }
}

} // namespace

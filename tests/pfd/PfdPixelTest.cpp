// PFD items drawn into pictures at the PFD's scale and the bundled font
// sizes, checked pixel by pixel where a drawing fault shows only there.
#include "pfd/CAdiBall.h"
#include "pfd/CFma.h"
#include "pfd/CStndbyAtt.h"
#include "pfd/CVsInd.h"

#include "display/CBaseDisplay.h"

#include "foundation/BlockAccess.h"
#include "platform/CairoDeviceContext.h"
#include "shm/PfdRecord.h"
#include "platform/Image.h"

#include "support/PictureCheck.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <sstream>
#include <string>

namespace {

constexpr double kDeg = 0.017453292519943295;
constexpr uint32_t kBackground = 0x303030;
constexpr uint32_t kBlackPixel = 0x000000;
const uint32_t kSkyPixel = ColourToPixel(0xC97636);
const uint32_t kGroundPixel = ColourToPixel(0x083F82);

struct SphereCase {
    const char* name;
    int diameter;
    bool standby;
};

class AdiBallPixels : public ::testing::TestWithParam<SphereCase> {
protected:
    AdiBallSetup Setup(int margin) const
    {
        const int d = GetParam().diameter;
        AdiBallSetup s;
        s.diameter = d;
        s.centreX = margin + d / 2;
        s.centreY = margin + d / 2;
        s.diameterCopy = d;
        s.radius = d / 2;
        s.upperLimitHalfLength = d / 10;
        s.lowerLimitHalfLength = d / 20;
        s.pointerSize = d / 7;
        s.labelFontSize = 80;
        s.radioFontSize = 110;
        s.chevronOuterHalfWidth = d / 7;
        s.chevronInnerHalfWidth = d / 12;
        return s;
    }
};

// What lies wrongly inside the sphere, away from its rim: black, sky more
// than two pixels below the horizon, ground more than two above it.
std::string Faults(const Image& image, int cx, int cy, int radius, double pitch, double roll)
{
    // Offset of the horizon below the centre along the banked vertical.
    const double horizon = radius * std::sin(pitch * kDeg);
    const double c = std::cos(roll * kDeg);
    const double s = std::sin(roll * kDeg);
    std::ostringstream out;
    int count = 0;
    for (int y = cy - radius; y <= cy + radius; ++y) {
        for (int x = cx - radius; x <= cx + radius; ++x) {
            const double dx = x - cx;
            const double dy = y - cy;
            if (std::hypot(dx, dy) > radius - 4) {
                continue;
            }
            // Distance below the horizon, across the banked sphere.
            const double below = dx * s + dy * c - horizon;
            const uint32_t p = image.GetPixel(x, y);
            const bool wrong = p == kBlackPixel || (p == kSkyPixel && below > 2.0) ||
                               (p == kGroundPixel && below < -2.0);
            if (wrong && count++ < 3) {
                out << " (" << x << "," << y << ")=" << std::hex << p << std::dec;
            }
        }
    }
    return count == 0 ? std::string() : std::to_string(count) + " pixels:" + out.str();
}

TEST_P(AdiBallPixels, FillsAndTheirEdgeLinesMeetWhateverTheBank)
{
    const int margin = 10;
    const int d = GetParam().diameter;
    CAdiBall ball(Setup(margin));
    if (GetParam().standby) {
        ball.SetCoarseLadder();
        ball.SetPlainMode();
    }
    int failures = 0;
    for (double pitch : {-12.0, -3.0, 0.0, 4.0, 11.0}) {
        for (double roll = -60.0; roll <= 60.0; roll += 3.5) {
            Image image(d + 2 * margin, d + 2 * margin);
            image.Fill(kBackground);
            CairoDeviceContext dc(&image);
            AdiBallInput in;
            in.pitch = pitch * 2.0;
            in.roll = roll;
            in.dc = &dc;
            in.speed = 100.0;
            in.rollValid = 1;
            // No radio altitude: the ground cap is on.
            for (int cycle = 0; cycle < 2; ++cycle) {
                if (GetParam().standby) {
                    ball.DrawStandby(in);
                } else {
                    ball.Draw(in);
                }
            }
            const std::string faults = Faults(image, margin + d / 2, margin + d / 2, d / 2, pitch * 2.0, roll);
            if (!faults.empty() && failures++ < 4) {
                ADD_FAILURE() << "pitch " << pitch << " roll " << roll << ": " << faults;
                WritePictureSheet(image, std::string("adi_ball_fault_") + GetParam().name);
            }
        }
    }
    EXPECT_EQ(failures, 0);
}

INSTANTIATE_TEST_SUITE_P(Sizes, AdiBallPixels,
                         ::testing::Values(SphereCase{"Pfd", 171, false}, SphereCase{"Large", 400, false},
                                           SphereCase{"Standby", 70, true}, SphereCase{"StandbyLarge", 171, true}),
                         [](const ::testing::TestParamInfo<SphereCase>& info) { return std::string(info.param.name); });

constexpr double kPfdScale = 0.4625;
constexpr int kOrigin = 5;
const uint32_t kWhitePixel = ColourToPixel(0xFFFFFF);

// A drawing context over a picture of a PFD's size, with the fonts the
// bundled settings give.
class PfdPixels : public ::testing::Test {
protected:
    void SetUp() override { Attach(image); }
    void Attach(Image& target)
    {
        target.Fill(kBackground);
        dc.Attach(&target);
        ctx.SetDC(&dc, nullptr);
        ctx.CreateFonts(85, 75, 95, 125, 90, 65, 110);
    }
    ItemPlacement Place(double width, double height, double x, double y, bool vertical = false)
    {
        ItemPlacement p = PlacementOn(&ctx, kPfdScale, kOrigin, kOrigin, width, height, x, y);
        p.flag2 = vertical ? 1 : 0;
        return p;
    }

    Image image{380, 380};
    CairoDeviceContext dc;
    CBaseDisplay ctx;
};

TEST_F(PfdPixels, JoinedAnnunciatorBoxesKeepTheirSidesWhole)
{
    CFma fma;
    fma.SetPosition(Place(100, 15, 0, 2));
    FmaRecord record{};
    std::strcpy(record.cells[1][0].text, "CLB");
    record.cells[1][0].flags = kFmaCentre | kFmaWhite | kFmaWhiteBox | kFmaJoinBoxes;
    std::strcpy(record.cells[1][1].text, "NAV");
    record.cells[1][1].flags = kFmaCentre | kFmaWhite | kFmaWhiteBox | kFmaJoinBoxes;
    fma.Update(&record);
    WritePictureSheet(image, "pfd_pixels_fma_joined");

    const int p = fma.GetThinPenWidth();
    const int left = fma.GetTextX(1) + 2 * p;
    const int right = fma.GetTextX(1) - 2 * p + fma.GetColumnWidth();
    const int top = fma.GetRowY(0) - 2 * p;
    const int join = top + fma.GetRowHeight();
    const int bottom = join + fma.GetRowHeight();
    for (int y = top; y <= bottom; ++y) {
        EXPECT_EQ(image.GetPixel(left, y), kWhitePixel) << "left side, row " << y;
        EXPECT_EQ(image.GetPixel(right, y), kWhitePixel) << "right side, row " << y;
    }
    // One box: no edge between the rows.
    for (int x = left + 1; x < right; ++x) {
        EXPECT_NE(image.GetPixel(x, join), kWhitePixel) << "inner edge at " << x;
    }
}

TEST_F(PfdPixels, VerticalSpeedFailureFlagShowsWhole)
{
    CVsInd vs;
    vs.SetPosition(Place(5.625, 56.25, 94, 22.5, true));
    PfdRecord record{};
    WriteAt<int>(record.raw, PfdRecord::kVerticalSpeedStatus, 1);
    vs.Update(&record);
    WritePictureSheet(image, "pfd_pixels_vs_failed");

    // The flag alone, where the indicator writes it, on a picture of its own.
    Image alone(image.Width(), image.Height());
    Attach(alone);
    const DisplayRect& box = vs.GetBoundingRect();
    ctx.DrawLinedText(box.left + vs.ScaleLength(5), vs.GetScaleCentreY(), "V/S", 0x6E6E6E, 0x0000FF, kItemFont213);
    // Every pixel of the text (neither the scale's grey nor the background)
    // must show the same on the indicator.
    const uint32_t grey = ColourToPixel(0x6E6E6E);
    int text = 0;
    int missing = 0;
    for (int y = 0; y < alone.Height(); ++y) {
        for (int x = 0; x < alone.Width(); ++x) {
            const uint32_t p = alone.GetPixel(x, y);
            if (p != grey && p != kBackground) {
                ++text;
                missing += image.GetPixel(x, y) != p;
            }
        }
    }
    EXPECT_GT(text, 30);
    EXPECT_EQ(missing, 0) << "of " << text << " text pixels";
}

TEST_F(PfdPixels, StandbyAttitudeFlagLeavesNothingWhenItClears)
{
    // The unit as placed in the cockpit, moved onto this picture.
    UnitInitRecord unit;
    unit.scale = kPfdScale;
    unit.left = 20;
    unit.top = 20;
    unit.right = 220;
    unit.bottom = 220;
    unit.context = &ctx;
    CStndbyAtt attitude;
    attitude.Initialise(unit);
    StandbyRecord record{};
    record.pitch = 3.0;
    record.roll = 10.0;
    record.attitudeValid = 0;
    attitude.Draw(record);
    const auto redPixels = [&] {
        int n = 0;
        for (int y = 0; y < image.Height(); ++y) {
            for (int x = 0; x < image.Width(); ++x) {
                n += image.GetPixel(x, y) == ColourToPixel(0x0000FF);
            }
        }
        return n;
    };
    EXPECT_GT(redPixels(), 50);
    record.attitudeValid = 1;
    attitude.Draw(record);
    WritePictureSheet(image, "pfd_pixels_standby_flag_cleared");
    EXPECT_EQ(redPixels(), 0);
    CBaseDisplayHead::SetGenericSim(nullptr);
}

} // namespace

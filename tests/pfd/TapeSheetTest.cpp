// A sheet of four PFD tape sets drawn into a picture, written into the build
// folder for people to look at and checked against a golden picture.
#include "pfd/A320Vs.h"
#include "pfd/AltitudeStrips.h"
#include "pfd/CAltTape.h"
#include "pfd/CHdgTape.h"
#include "pfd/CPfdDev.h"
#include "pfd/CSpdTape.h"
#include "pfd/CVsInd.h"

#include "support/PfdFixtures.h"
#include "support/PictureCheck.h"
#include "PfdTestSupport.h"
#include "platform/CairoDeviceContext.h"
#include "platform/Image.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

const std::string kGolden = std::string(OSTREL_TEST_DATA) + "/golden";

using pfd_fixtures::M;
using pfd_fixtures::Ms;
using pfd_fixtures::Vs;

// The tape items of one PFD, placed as the PFD unit places them.
struct TapeSet {
    TapeSet(CBaseDisplay& ctx, int x, int y)
    {
        auto place = [&](double w, double h, double px, double py, bool vertical) {
            ItemPlacement p;
            p.width = w;
            p.height = h;
            p.x = px;
            p.y = py;
            p.scale = kPfdScale;
            p.originX = x;
            p.originY = y;
            p.context = &ctx;
            p.flag2 = vertical ? 1 : 0;
            return p;
        };
        speed.SetPosition(place(11.25, 56.25, 0, 22.5, true));
        speed.SetName("SPD");
        altitude.SetPosition(place(9, 56.25, 80, 22.5, true));
        altitude.SetName("ALT");
        altitude.CreateDigitBitmaps(kAltitudeDigitStripId);
        altitude.SetFont(kAltitudeTensStripId);
        heading.SetPosition(place(56.25, 7.5, 17.75, 85, false));
        heading.SetName("HDG");
        vs.SetPosition(place(5.625, 56.25, 94, 22.5, true));
        a320Vs.SetPosition(place(5.625, 56.5, 93.75, 22.5, true));
        lateral.SetScale(-1.6, 1.6, 4);
        lateral.SetPosition(place(49, 5, 21.5, 78, false));
        vertical.SetScale(-0.8, 0.8, 4);
        vertical.SetPosition(place(5, 52.5, 74, 24, true));
        circle.SetScale(-152.0952, 152.0952, 4);
        circle.SetPosition(place(5, 56.25, 75, 22.5, true));
        circle.SetCircleOption();
        box.SetScale(-304.1904, 304.1904, 4);
        box.SetPosition(place(5, 56.25, 74, 22.5, true));
        box.SetBoxOption();
        secondLateral.SetScale(-0.2, 0.2, 4);
        secondLateral.SetPosition(place(50, 5, 21, 77, false));
        secondLateral.SetBoxOption();
    }
    void Draw(const PfdRecordBuilder& r, bool a320)
    {
        speed.Update(r.Get());
        if (a320) {
            a320Vs.Update(r.Get());
        } else {
            vs.Update(r.Get());
        }
        altitude.Update(r.Get());
        heading.Update(r.Get());
    }
    CSpdTape speed;
    CAltTape altitude;
    CHdgTape heading;
    CVsInd vs;
    A320Vs a320Vs;
    CPfdDev lateral;
    CPfdDev vertical;
    CPfdDev circle;
    CPfdDev box;
    CPfdDev secondLateral;
};

PfdRecordBuilder LevelFlight()
{
    PfdRecordBuilder r;
    r.Set(PfdRecord::kAirspeed, Ms(250));
    r.Set(PfdRecord::kTrendSpeed, Ms(262));
    r.Set(PfdRecord::kMach, 0.615f);
    r.Set(PfdRecord::kHighSpeedLimit, Ms(280));
    r.Set(PfdRecord::kCharacteristicSpeeds, Ms(215));
    r.Set(PfdRecord::kCharacteristicSpeeds + 4, Ms(205));
    r.Set(PfdRecord::kCharacteristicSpeeds + 8, Ms(228));
    r.Set(PfdRecord::kCharacteristicSpeeds + 12, Ms(232));
    r.Set<unsigned short>(PfdRecord::kSelectedSpeed, 254);
    r.Set<unsigned char>(PfdRecord::kSelectedSpeedValid, 1);
    r.Set(PfdRecord::kAltitude, M(5000));
    r.Set(PfdRecord::kGroundElevation, M(4200));
    r.Set<int>(PfdRecord::kRadioAltitudeStatus, 1);
    r.SetText(PfdRecord::kBaroReference, "1013", PfdRecord::kBaroReferenceSize);
    r.Set<unsigned short>(PfdRecord::kSelectedAltitude, 60);
    r.Set(PfdRecord::kHeading, 100.0f);
    r.Set(PfdRecord::kDrift, 3.0f);
    r.Set<unsigned short>(PfdRecord::kSelectedHeading, 110);
    r.Set<unsigned char>(PfdRecord::kSelectedHeadingShown, 1);
    r.Set(PfdRecord::kVerticalSpeed, Vs(0));
    return r;
}

PfdRecordBuilder Failed()
{
    PfdRecordBuilder r;
    r.Set<int>(PfdRecord::kAirspeedStatus, 1);
    r.Set(PfdRecord::kCharacteristicSpeeds, Ms(140));
    r.Set<int>(PfdRecord::kAltitudeStatus, 1);
    r.Set<unsigned short>(PfdRecord::kSelectedAltitude, 2);
    r.Set<int>(PfdRecord::kHeadingStatus, 1);
    r.Set<unsigned short>(PfdRecord::kSelectedHeading, 20);
    r.Set<unsigned char>(PfdRecord::kSelectedHeadingShown, 1);
    r.Set<unsigned short>(PfdRecord::kCourse, 355);
    r.Set<int>(PfdRecord::kVerticalSpeedStatus, 1);
    return r;
}

PfdRecordBuilder Approach()
{
    PfdRecordBuilder r;
    r.Set(PfdRecord::kAirspeed, Ms(142));
    r.Set(PfdRecord::kTrendSpeed, Ms(136));
    r.Set(PfdRecord::kMach, 0.215f);
    r.Set<int>(PfdRecord::kHighSpeedHidden, 1);
    r.Set<unsigned char>(PfdRecord::kLowSpeedBands, 1);
    r.Set(PfdRecord::kLowSpeeds, Ms(128));
    r.Set(PfdRecord::kLowSpeeds + 8, Ms(112));
    r.Set(PfdRecord::kLowSpeeds + 4, Ms(118));
    r.Set<unsigned char>(PfdRecord::kManagedTargetsShown, 1);
    r.Set<unsigned short>(PfdRecord::kManagedTarget1, 145);
    r.Set<unsigned short>(PfdRecord::kManagedTarget2, 131);
    r.Set(PfdRecord::kAltitude, M(780));
    r.Set(PfdRecord::kRadioAltitude, M(300));
    r.Set(PfdRecord::kGroundElevation, M(480));
    r.Set(PfdRecord::kMinimumAltitude, M(900));
    r.SetText(PfdRecord::kBaroReference, "STD", PfdRecord::kBaroReferenceSize);
    r.Set<unsigned short>(PfdRecord::kSelectedAltitude, 30);
    r.Set<unsigned char>(PfdRecord::kSelectedAltitudeColour, 1);
    r.Set<unsigned char>(PfdRecord::kAltitudeFlash, 1);
    r.Set(PfdRecord::kHeading, 252.0f);
    r.Set(PfdRecord::kDrift, -4.0f);
    r.Set<unsigned short>(PfdRecord::kCourse, 247);
    r.Set<unsigned char>(PfdRecord::kApproachMode, 1);
    r.Set<unsigned short>(PfdRecord::kSelectedHeading, 300);
    r.Set<unsigned char>(PfdRecord::kSelectedHeadingShown, 1);
    r.Set(PfdRecord::kVerticalSpeed, Vs(-700));
    r.Set<int>(PfdRecord::kVerticalSpeedStatus, 4);
    return r;
}

PfdRecordBuilder Climb()
{
    PfdRecordBuilder r;
    r.Set(PfdRecord::kAirspeed, Ms(480));
    r.Set(PfdRecord::kTrendSpeed, Ms(495));
    r.Set(PfdRecord::kMach, 0.812f);
    r.Set(PfdRecord::kHighSpeedLimit, Ms(490));
    r.Set<unsigned short>(PfdRecord::kSelectedMach, 82);
    r.Set<unsigned char>(PfdRecord::kSelectedSpeedValid, 1);
    r.Set<unsigned char>(PfdRecord::kSpeedTargetColour, 1);
    r.Set(PfdRecord::kAltitude, M(-120));
    r.Set(PfdRecord::kGroundElevation, M(-300));
    r.Set(PfdRecord::kRadioAltitude, M(10));
    r.SetText(PfdRecord::kBaroReference, "1013", PfdRecord::kBaroReferenceSize);
    r.Set<unsigned short>(PfdRecord::kSelectedAltitude, 20);
    r.Set(PfdRecord::kHeading, 355.0f);
    r.Set(PfdRecord::kDrift, 12.0f);
    r.Set<unsigned short>(PfdRecord::kCourse, 90);
    r.Set<unsigned char>(PfdRecord::kApproachMode, 1);
    r.Set(PfdRecord::kVerticalSpeed, Vs(2500));
    r.Set<unsigned char>(PfdRecord::kVsFlags, 1);
    r.Set<unsigned char>(PfdRecord::kVsFlags + 1, 1);
    r.Set<unsigned char>(PfdRecord::kVsFlags + 2, 1);
    r.Set(PfdRecord::kTargetVerticalSpeed, Vs(1500));
    r.Set<int>(PfdRecord::kVerticalSpeedStatus, 5);
    return r;
}

TEST(TapeSheet, FourTapeSets)
{
    RegisterAltitudeStrips();
    Image image(800, 800);
    TextBoxDeviceContext dc(&image);
    CBaseDisplay ctx;
    ctx.SetDC(&dc, nullptr);
    ctx.CreateFonts(90, 80, 100, 130, 80, 60, 90);

    TapeSet level(ctx, 15, 15);
    TapeSet failed(ctx, 415, 15);
    TapeSet approach(ctx, 15, 415);
    TapeSet climb(ctx, 415, 415);

    // Marker phases and low-speed bands come with the timer: run it first.
    const PfdRecordBuilder levelRecord = LevelFlight();
    const PfdRecordBuilder approachRecord = Approach();
    for (int i = 0; i < 400; ++i) {
        level.speed.Update(levelRecord.Get());
        approach.speed.Update(approachRecord.Get());
    }
    ctx.FillRect({0, 0, 800, 800}, kBlack);
    for (int i = 0; i < 9; ++i) { // the window outline's flash phase
        approach.altitude.Update(approachRecord.Get());
    }
    level.Draw(levelRecord, false);
    failed.Draw(Failed(), false);
    approach.Draw(approachRecord, false);
    approach.vs.Update(approachRecord.Get()); // the amber needle a cycle late
    climb.Draw(Climb(), true);

    approach.lateral.DrawWithStatus(0.4f, 0, false);
    approach.vertical.DrawWithStatus(-0.3f, 0, false);
    climb.circle.Draw(-400.0, true);
    climb.secondLateral.DrawScaled(-650.0f, 0, -0.0005400722438832728);
    failed.lateral.DrawWithStatus(2.5f, 1, false);
    failed.box.Draw(250.0, true);

    EXPECT_FALSE(WritePictureSheet(image, "pfd_tapes").empty());
    std::vector<DcRect> drums;
    for (const TapeSet* set : {&level, &failed, &approach, &climb}) {
        const std::vector<DcRect> boxes = AltitudeDrumBoxes(set->altitude);
        drums.insert(drums.end(), boxes.begin(), boxes.end());
    }
    const GoldenResult result = CompareWithGolden(image, kGolden, "pfd_tapes", dc.Texts().And(drums));
    EXPECT_TRUE(result.ok) << result.message;
}

} // namespace

// A sheet of four PFD tape sets drawn into a picture, written into the build
// folder for people to look at and checked against a golden picture.
#include "pfd/A320Vs.h"
#include "pfd/AltitudeStrips.h"
#include "pfd/CAltTape.h"
#include "pfd/CHdgTape.h"
#include "pfd/CPfdDev.h"
#include "pfd/CSpdTape.h"
#include "pfd/CVsInd.h"

#include "support/PictureCheck.h"
#include "PfdTestSupport.h"
#include "platform/CairoDeviceContext.h"
#include "platform/Image.h"

#include <gtest/gtest.h>

namespace {

const std::string kGolden = std::string(OSTREL_TEST_DATA) + "/golden";

float Ms(double knots) { return static_cast<float>(knots / 1.94384); }
float M(double feet) { return static_cast<float>(feet / 3.280839895); }
float Vs(double fpm) { return static_cast<float>(fpm / 196.848); }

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
    void Draw(const PfdBytes& r, bool a320)
    {
        speed.Update(r.Record());
        if (a320) {
            a320Vs.Update(r.Record());
        } else {
            vs.Update(r.Record());
        }
        altitude.Update(r.Record());
        heading.Update(r.Record());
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

PfdBytes LevelFlight()
{
    PfdBytes r;
    r.Set(40, Ms(250));
    r.Set(72, Ms(262));
    r.Set(80, 0.615f);
    r.Set(88, Ms(280));
    r.Set(236, Ms(215));
    r.Set(240, Ms(205));
    r.Set(244, Ms(228));
    r.Set(248, Ms(232));
    r.Set<unsigned short>(206, 254);
    r.Set<unsigned char>(208, 1);
    r.Set(48, M(5000));
    r.Set(124, M(4200));
    r.Set<int>(68, 1);
    r.SetText(172, "1013", 4);
    r.Set<unsigned short>(210, 60);
    r.Set(32, 100.0f);
    r.Set(148, 3.0f);
    r.Set<unsigned short>(214, 110);
    r.Set<unsigned char>(216, 1);
    r.Set(56, Vs(0));
    return r;
}

PfdBytes Failed()
{
    PfdBytes r;
    r.Set<int>(44, 1);
    r.Set(236, Ms(140));
    r.Set<int>(52, 1);
    r.Set<unsigned short>(210, 2);
    r.Set<int>(36, 1);
    r.Set<unsigned short>(214, 20);
    r.Set<unsigned char>(216, 1);
    r.Set<unsigned short>(164, 355);
    r.Set<int>(60, 1);
    return r;
}

PfdBytes Approach()
{
    PfdBytes r;
    r.Set(40, Ms(142));
    r.Set(72, Ms(136));
    r.Set(80, 0.215f);
    r.Set<int>(92, 1);
    r.Set<unsigned char>(178, 1);
    r.Set(96, Ms(128));
    r.Set(104, Ms(112));
    r.Set(100, Ms(118));
    r.Set<unsigned char>(200, 1);
    r.Set<unsigned short>(196, 145);
    r.Set<unsigned short>(198, 131);
    r.Set(48, M(780));
    r.Set(64, M(300));
    r.Set(124, M(480));
    r.Set(128, M(900));
    r.SetText(172, "STD", 4);
    r.Set<unsigned short>(210, 30);
    r.Set<unsigned char>(213, 1);
    r.Set<unsigned char>(181, 1);
    r.Set(32, 252.0f);
    r.Set(148, -4.0f);
    r.Set<unsigned short>(164, 247);
    r.Set<unsigned char>(193, 1);
    r.Set<unsigned short>(214, 300);
    r.Set<unsigned char>(216, 1);
    r.Set(56, Vs(-700));
    r.Set<int>(60, 4);
    return r;
}

PfdBytes Climb()
{
    PfdBytes r;
    r.Set(40, Ms(480));
    r.Set(72, Ms(495));
    r.Set(80, 0.812f);
    r.Set(88, Ms(490));
    r.Set<unsigned short>(202, 82);
    r.Set<unsigned char>(208, 1);
    r.Set<unsigned char>(209, 1);
    r.Set(48, M(-120));
    r.Set(124, M(-300));
    r.Set(64, M(10));
    r.SetText(172, "1013", 4);
    r.Set<unsigned short>(210, 20);
    r.Set(32, 355.0f);
    r.Set(148, 12.0f);
    r.Set<unsigned short>(164, 90);
    r.Set<unsigned char>(193, 1);
    r.Set(56, Vs(2500));
    r.Set<unsigned char>(260, 1);
    r.Set<unsigned char>(261, 1);
    r.Set<unsigned char>(262, 1);
    r.Set(264, Vs(1500));
    r.Set<int>(60, 5);
    return r;
}

TEST(TapeSheet, FourTapeSets)
{
    RegisterAltitudeStrips();
    Image image(800, 800);
    CairoDeviceContext dc(&image);
    CBaseDisplay ctx;
    ctx.SetDC(&dc, nullptr);
    ctx.CreateFonts(90, 80, 100, 130, 80, 60, 90);

    TapeSet level(ctx, 15, 15);
    TapeSet failed(ctx, 415, 15);
    TapeSet approach(ctx, 15, 415);
    TapeSet climb(ctx, 415, 415);

    // Marker phases and low-speed bands come with the timer: run it first.
    const PfdBytes levelRecord = LevelFlight();
    const PfdBytes approachRecord = Approach();
    for (int i = 0; i < 400; ++i) {
        level.speed.Update(levelRecord.Record());
        approach.speed.Update(approachRecord.Record());
    }
    ctx.FillRect({0, 0, 800, 800}, kBlack);
    for (int i = 0; i < 9; ++i) { // the window outline's flash phase
        approach.altitude.Update(approachRecord.Record());
    }
    level.Draw(levelRecord, false);
    failed.Draw(Failed(), false);
    approach.Draw(approachRecord, false);
    approach.vs.Update(approachRecord.Record()); // the amber needle a cycle late
    climb.Draw(Climb(), true);

    approach.lateral.DrawWithStatus(0.4f, 0, false);
    approach.vertical.DrawWithStatus(-0.3f, 0, false);
    climb.circle.Draw(-400.0, true);
    climb.secondLateral.DrawScaled(-650.0f, 0, -0.0005400722438832728);
    failed.lateral.DrawWithStatus(2.5f, 1, false);
    failed.box.Draw(250.0, true);

    EXPECT_FALSE(WritePictureSheet(image, "pfd_tapes").empty());
    // Glyph smoothing may differ a little between font-library builds.
    const GoldenResult result = CompareWithGolden(image, kGolden, "pfd_tapes", 48, 600);
    EXPECT_TRUE(result.ok) << result.message;
}

} // namespace

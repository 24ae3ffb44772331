// A sheet of the attitude items drawn into a picture for people to look at
// (pictures/pfd_attitude.png under the test folder), also checked against a
// golden picture: attitude at pitch 5 and roll 20 with its flight director,
// the same with the flight-path vector and director, a failed attitude, the
// annunciator, the marker beacons and the three standby instruments.
#include "pfd/CAdi.h"
#include "pfd/CFma.h"
#include "pfd/CMarker.h"
#include "pfd/CStndbyAlt.h"
#include "pfd/CStndbyAsi.h"
#include "pfd/CStndbyAtt.h"

#include "support/PfdFixtures.h"
#include "support/PictureCheck.h"
#include "support/UnitPlacement.h"
#include "AttitudeTestSupport.h"
#include "platform/CairoDeviceContext.h"
#include "platform/Image.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

const std::string kGolden = std::string(OSTREL_TEST_DATA) + "/golden";

PfdRecordBuilder Attitude(float pitch, float roll)
{
    PfdRecordBuilder r;
    r.Set<float>(PfdRecord::kPitch, pitch);
    r.Set<float>(PfdRecord::kRoll, roll);
    r.Set<float>(PfdRecord::kHeading, 95.0f);
    r.Set<float>(PfdRecord::kAirspeed, 75.0f); // m/s
    r.Set<float>(PfdRecord::kRadioAltitude, 45.0f); // m
    r.Set<float>(PfdRecord::kSideslip, 3.0f);
    r.Set<unsigned short>(PfdRecord::kSelectedHeading, 110);
    return r;
}

} // namespace

TEST(AttitudeSheet, AttitudeAnnunciatorAndStandbyInstruments)
{
    Image image(1160, 800);
    TextBoxDeviceContext dc(&image);
    CBaseDisplay ctx;
    ctx.SetDC(&dc, nullptr);
    ctx.UseArialForFont200();
    ctx.CreateFonts(kFontLarge, kFontSmall, kFontEcam, kFontTitle, kFontFmcLarge, kFontFmcSmall, kFontLargeDigits);
    ctx.FillRect({0, 0, 1160, 800}, 0x000000);

    auto place = [&](double w, double h, double x, double y, double scale, int ox, int oy) {
        return PlaceItem(&ctx, w, h, x, y, scale, ox, oy);
    };

    // Annunciator across the top.
    CFma fma;
    fma.SetPosition(place(100, 15, 0, 1, 1.0, 180, 0));
    FmaRecord fmaRecord{};
    SetFmaCell(fmaRecord, 0, 0, "SPEED", 0x0011);
    SetFmaCell(fmaRecord, 0, 1, "FLX@58", 0x8041);
    SetFmaCell(fmaRecord, 1, 0, "ALT*", 0x0211);
    SetFmaCell(fmaRecord, 1, 1, "CLB", 0x0101);
    SetFmaCell(fmaRecord, 2, 0, "NAV", 0x1211);
    SetFmaCell(fmaRecord, 2, 1, "LOC", 0x1201);
    SetFmaCell(fmaRecord, 3, 0, "CAT3", 0x0041);
    SetFmaCell(fmaRecord, 3, 1, "DUAL", 0x0041);
    SetFmaCell(fmaRecord, 3, 2, "DH 100", 0x0042);
    SetFmaCell(fmaRecord, 4, 0, "AP1+2", 0x0041);
    SetFmaCell(fmaRecord, 4, 1, "1FD2", 0x0041);
    SetFmaCell(fmaRecord, 4, 2, "A/THR", 0x0441);
    std::strncpy(fmaRecord.message, "MAN PITCH TRIM", sizeof fmaRecord.message);
    fmaRecord.messageFlags = 0x0028;
    fmaRecord.messageShown = 1;
    fma.Update(&fmaRecord);

    // Pitch 5, roll 20, flight-director bars, yaw bar and sidestick order.
    CAdi bars;
    bars.SetPosition(place(56.25, 56.25, 0, 0, 0.8, 20, 150));
    PfdRecordBuilder r1 = Attitude(5.0f, 20.0f);
    r1.Set<unsigned short>(PfdRecord::kFdFlags, 0x0062);
    r1.Set<unsigned short>(kAdiSidestickVertical, 30);
    r1.Set<unsigned short>(kAdiSidestickHorizontal, 70);
    r1.Set<float>(PfdRecord::kFdPitch, 3.0f);
    r1.Set<float>(PfdRecord::kFdRoll, -8.0f);
    r1.Set<float>(PfdRecord::kFdYaw, 4.0f);
    r1.Set<unsigned char>(PfdRecord::kDecisionHeight, 1);
    bars.Update(r1.Get());

    // Flight-path vector and director.
    CAdi path;
    path.SetPosition(place(56.25, 56.25, 0, 0, 0.8, 400, 150));
    PfdRecordBuilder r2 = Attitude(5.0f, 20.0f);
    r2.Set<unsigned short>(PfdRecord::kFdFlags, 0x0008);
    r2.Set<float>(PfdRecord::kFdPitch, 2.0f);
    r2.Set<float>(PfdRecord::kFdRoll, 15.0f);
    r2.Set<float>(PfdRecord::kFlightPathAngle, 3.0f);
    r2.Set<float>(PfdRecord::kDrift, 4.0f);
    r2.Set<unsigned char>(PfdRecord::kFpvWanted, 1);
    r2.Set<int>(PfdRecord::kRollStatus, 1);          // amber bank limits
    r2.Set<int>(PfdRecord::kPitchStatus, 4);         // CHECK ATT
    r2.Set<int>(PfdRecord::kRadioAltitudeStatus, 2); // failed: red "RA"
    path.Update(r2.Get());
    path.Update(r2.Get()); // the director follows the vector of the last cycle

    // Failed attitude with the FD flag.
    CAdi failed;
    failed.SetPosition(place(56.25, 56.25, 0, 0, 0.8, 780, 150));
    PfdRecordBuilder r3 = Attitude(0.0f, 0.0f);
    r3.Set<int>(PfdRecord::kPitchStatus, 6);
    r3.Set<float>(PfdRecord::kFdPitch, 99.0f);
    ctx.DrawRectOutline({780, 150, 1140, 510}, 1, 0x6E6E6E);
    failed.Update(r3.Get());

    // Marker beacons.
    CMarker outer;
    outer.SetPosition(place(5, 5, 0, 0, 1.0, 20, 530));
    outer.Draw(1, 0);
    CMarker middle;
    middle.SetPosition(place(5, 5, 0, 0, 1.0, 80, 530));
    middle.Draw(0, 1);

    // Standby instruments at their picture sizes, with a dial outline each.
    const auto unit = [&](int x, int y, int w, int h) { return PlaceUnit(0, {x, y, x + w, y + h}, 0.4625, &ctx); };
    StandbyRecord standby{};
    standby.altimeterValid = 1;
    standby.attitudeValid = 1;
    standby.pitch = 5.0;
    standby.roll = 20.0;
    standby.altitude = 3456.0 / 3.280839895;
    standby.airspeed = 250.0 / 1.94384;
    standby.baroSetting = 1013;
    CStndbyAtt att;
    att.Initialise(unit(200, 580, 200, 200));
    ctx.DrawRectOutline({200, 580, 400, 780}, 1, 0x6E6E6E);
    att.Draw(standby);
    CStndbyAsi asi;
    asi.Initialise(unit(420, 600, 79, 79));
    ctx.DrawCircle(459, 639, 38, 1, 0x6E6E6E);
    asi.Draw(standby);
    CStndbyAlt alt;
    alt.Initialise(unit(520, 600, 78, 78));
    ctx.DrawCircle(559, 639, 38, 1, 0x6E6E6E);
    alt.Draw(standby);
    // A failed standby attitude and altimeter beside them.
    standby.attitudeValid = 0;
    standby.altimeterValid = 0;
    CStndbyAtt attFailed;
    attFailed.Initialise(unit(640, 580, 200, 200));
    ctx.DrawRectOutline({640, 580, 840, 780}, 1, 0x6E6E6E);
    attFailed.Draw(standby);
    CStndbyAlt altFailed;
    altFailed.Initialise(unit(860, 600, 78, 78));
    ctx.DrawCircle(899, 639, 38, 1, 0x6E6E6E);
    altFailed.Draw(standby);
    CBaseDisplayHead::SetGenericSim(nullptr);

    EXPECT_FALSE(WritePictureSheet(image, "pfd_attitude").empty());
    const GoldenResult result = CompareWithGolden(image, kGolden, "pfd_attitude", dc.Texts());
    EXPECT_TRUE(result.ok) << result.message;
}

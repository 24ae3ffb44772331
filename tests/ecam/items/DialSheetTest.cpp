// Sheets of the dial items drawn with the Cairo device context, written into
// the build folder and checked against golden pictures.
#include "ecam/items/ApuGauges.h"
#include "ecam/items/DisplayDial.h"
#include "ecam/items/DisplayEpr.h"
#include "ecam/items/DisplayN1Data.h"
#include "ecam/items/SemiCircle.h"
#include "ecam/items/TwinDial.h"

#include "support/PictureCheck.h"
#include "support/SheetTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const std::string kGolden = std::string(OSTREL_TEST_DATA) + "/golden";

// Saves the sheet first and compares afterwards, so the picture is there to look at even when it
// differs. The texts drawn are handed to the comparison together with the image.
void CheckSheet(Sheet& sheet, const std::string& name)
{
    EXPECT_FALSE(WritePictureSheet(sheet.image, name).empty());
    const GoldenResult result = CompareWithGolden(sheet.image, kGolden, name, sheet.dc.Texts());
    EXPECT_TRUE(result.ok) << result.message;
}

// The common starting point for the semicircles and the twin dials. Callers change their own copy,
// so an edit here alters several golden pictures at once.
SemiCircleSetup OilSetup()
{
    SemiCircleSetup setup;
    setup.max = 30;
    setup.mark1Angle = 150;
    setup.mark1Shown = true;
    setup.mark1Colour = kAmber;
    setup.bandStart = 90;
    setup.bandEnd = 110;
    setup.centred = true;
    setup.tenths = true;
    return setup;
}

// Semicircles: each status, the pointer option, the fill and needle-colour forms.
void DrawSemiCircles(Sheet& s)
{
    const int statuses[] = {0, 1, 4, 5, 6};
    for (int i = 0; i < 5; ++i) {
        SemiCircle dial;
        dial.SetArc(OilSetup());
        dial.SetPosition(s.Place(16, 16, 2 + i * 19, 4));
        // The values run 6, 11, 16, 21 and 26, all inside the scale's 30, so the five dials differ
        // by needle and status and not by clamping.
        dial.Update(6.0f + 5.0f * i, statuses[i]);
    }
    SemiCircleSetup pointer = OilSetup();
    pointer.pointer = true;
    pointer.boxed = true;
    pointer.tenths = false;
    for (int i = 0; i < 2; ++i) {
        SemiCircle dial;
        dial.SetArc(pointer);
        dial.SetPosition(s.Place(16, 16, 2 + i * 19, 26));
        dial.Update(20.0f, i == 0 ? 0 : 1);
    }
    SemiCircle fill;
    fill.SetArc(OilSetup());
    fill.SetPosition(s.Place(16, 16, 40, 26));
    // The value 40 is above the upper limit of 25, which is itself below the scale's maximum of
    // 30, so the picture tells the limit from the end of the scale.
    fill.HideValue().UpdateClampedFill(40.0f, 0, 0, 25, kGrey);
    SemiCircle coloured;
    coloured.SetArc(OilSetup());
    coloured.SetPosition(s.Place(16, 16, 59, 26));
    coloured.UpdateNeedleColour(12.0f, 4, 0, 30, kCyan);
}

// Generic dials of kinds 1, 3, 4 and 5 with ticks, zone lines and heads.
void DrawGenericDials(Sheet& s)
{
    const int kinds[] = {1, 3, 4, 5};
    const double maxima[] = {100, 10000, 4, 10};
    for (int i = 0; i < 4; ++i) {
        DisplayDial dial;
        dial.SetPosition(s.Place(20, 20, 2 + i * 24, 52));
        dial.SetScale(kinds[i], 0, maxima[i]);
        dial.AddTick(0, true, 10, kWhite);
        dial.AddTick(maxima[i] / 2, true, 10, kWhite);
        // The last argument is the number of the tick to join, counted from 0 in the order of
        // adding. This is tick 2 and it links to tick 3, the one at the maximum added just after
        // it, so the order of these four calls matters.
        dial.AddTickLinked(maxima[i] * 0.8, false, 8, kAmber, 3);
        dial.AddTick(maxima[i], false, 8, kAmber);
        // Kinds 1 and 4 get a needle head and thick ticks; kinds 3 and 5 stay plain.
        if (i % 2 == 0) {
            dial.SetNeedleHead(15);
            dial.SetThickTicks();
        }
        // Values are set as a share of each scale, so 0.3 means 30 on the dial to 100 and 1.2 on
        // the dial to 4.
        dial.DrawDial({maxima[i] * 0.3, kWhite, kGreen});

        DisplayDial toNeedle;
        toNeedle.SetPosition(s.Place(20, 20, 2 + i * 24, 76));
        toNeedle.SetScale(kinds[i], 0, maxima[i]);
        toNeedle.SetThickArc();
        toNeedle.AddTick(maxima[i], true, 12, kRed);
        toNeedle.DrawDialToNeedle({maxima[i] * 0.6, kWhite, kGreen});
    }
}

// N1 dials: A330 form over three statuses with trend, command and maximum;
// A320 form; alternative form with transient arcs, AVAIL and REV.
void DrawN1(Sheet& s)
{
    // One record serves the three A330 dials and then the A320 dial. Fields not set again keep
    // their last value: avail is still on from the third round, and the command is still 80.
    N1Record r;
    r.n1 = 72.4f;
    r.command = 80;
    r.trend = 8;
    r.max.shown = 1;
    r.max.value = 98;
    const int statuses[] = {0, 1, 4};
    for (int i = 0; i < 3; ++i) {
        DisplayN1Data n1;
        n1.SetPosition(s.Place(19, 19, 2 + i * 24, 2));
        r.status = statuses[i];
        r.avail = i == 2;
        n1.Update(r);
    }
    DisplayN1Data a320;
    a320.SetA320();
    a320.SetPosition(s.Place(20, 20, 74, 2));
    r.status = 0;
    r.n1 = 96.2f;
    // Puts the maximum at 95, under the N1 of 96.2, so this dial shows a value beyond its maximum.
    r.max.value = 95;
    r.trend = -6;
    a320.UpdateA320(r);

    for (int i = 0; i < 2; ++i) {
        DisplayN1Data alt;
        alt.SetA320Alt();
        alt.SetPosition(s.Place(20, 20, 2 + i * 24, 26));
        N1Record t;
        t.n1 = 45.0f;
        t.firstTarget = 75.0f;
        // The first dial gets both targets, the second has 0 in place of the second one.
        t.secondTarget = i == 0 ? 30.0f : 0.0f;
        t.max.shown = 1;
        t.max.value = 90;
        t.avail = i == 0;
        t.reverserFirst = 1;
        // The first reverser flag is set on both dials, the second one on the right dial alone,
        // where AVAIL is off.
        t.reverserSecond = i == 1;
        alt.UpdateA320(t);
    }
}

// EPR dials: A330 form over three statuses with trend; A320 form with its
// target arc, AVAIL and REV, and failed.
void DrawEpr(Sheet& s)
{
    EprRecord r;
    r.epr = 1.32f;
    r.command = 1.45;
    // Here the field is a trend of 0.12. The A320 dials below read the same field as a target on
    // the EPR scale, such as 1.5, so it must be set again before they are drawn.
    r.trendOrTarget = 0.12;
    r.max.shown = 1;
    r.max.value = 1.55f;
    const int statuses[] = {0, 1, 4};
    for (int i = 0; i < 3; ++i) {
        DisplayEpr epr;
        epr.SetPosition(s.Place(19, 19, 2 + i * 24, 2));
        r.status = statuses[i];
        r.avail = i == 2;
        epr.Update(r);
    }
    const double targets[] = {1.5, 1.1, 1.4};
    for (int i = 0; i < 3; ++i) {
        DisplayEpr epr;
        epr.SetPosition(s.Place(19, 19, 2 + i * 24, 28));
        // Copies the record as the loop above left it, so EPR 1.32, command 1.45 and maximum 1.55
        // carry over, while status, target and avail are replaced.
        EprRecord t = r;
        t.status = i == 2 ? 1 : 0;
        // The targets 1.5 and 1.1 lie on either side of the EPR of 1.32, so the arc is drawn once
        // towards a higher and once towards a lower value.
        t.trendOrTarget = targets[i];
        t.avail = i == 0;
        t.reverserFirst = i == 1;
        epr.UpdateA320(t);
    }
}

// The three twin dials of the A330 ENGINE page.
void DrawTwinDials(Sheet& s)
{
    const char* labels[3][2] = {{"OIL", "QTY"}, {"   ", "PSI"}, {"NAC", "&C"}};
    const float values[3][2] = {{14.5f, 3.0f}, {55.0f, 95.0f}, {120.0f, 200.0f}};
    const int statuses[3][2] = {{0, 4}, {0, 1}, {5, 0}};
    const double maxima[3] = {30, 100, 240};
    for (int i = 0; i < 3; ++i) {
        TwinDial twin;
        twin.SetPosition(s.Place(50, 20, 2, 2 + i * 24));
        TwinDialSetup setup;
        setup.centreX1 = 12;
        setup.centreX2 = 38;
        setup.label1 = labels[i][0];
        setup.label2 = labels[i][1];
        // The rows differ in maximum, tenths, labels and values; marks and band stay as OilSetup
        // gives them.
        setup.arc = OilSetup();
        setup.arc.max = maxima[i];
        setup.arc.tenths = i == 0;
        twin.Setup(setup);
        twin.Update({values[i][0], statuses[i][0], values[i][1], statuses[i][1]});
    }
}

// APU N1 in both forms and the EGT gauges with and without their limit.
void DrawApuGauges(Sheet& s)
{
    ApuN1 n1;
    n1.SetPosition(s.Place(22, 22, 2, 2));
    n1.Update({97.0f, 0});
    ApuN1 n1A320;
    n1A320.SetPosition(s.Place(22, 22, 26, 2));
    n1A320.UpdateA320({45.0f, 4});
    ApuN1 n1Failed;
    n1Failed.SetPosition(s.Place(22, 22, 50, 2));
    n1Failed.Update({45.0f, 1});

    // In the third set the temperature of 1150 is far above its limit of 600, so the gauge is also
    // drawn beyond the limit.
    const ApuEgtValues egtValues[3] = {{537.5f, 0, 900.0f, 0}, {0.0f, 0, 2000.0f, 0}, {1150.0f, 5, 600.0f, 0}};
    for (int i = 0; i < 3; ++i) {
        ApuEgt egt;
        egt.SetPosition(s.Place(22, 22, 2 + i * 24, 28));
        egt.Update(egtValues[i]);
        A320ApuEgt a320;
        a320.SetPosition(s.Place(22, 22, 2 + i * 24, 54));
        a320.Update(egtValues[i]);
    }
}

} // namespace

TEST(EcamDialSheet, ApuGaugesMatchTheGoldenPicture)
{
    Sheet sheet;
    DrawApuGauges(sheet);
    CheckSheet(sheet, "ecam_dials_apu");
}

TEST(EcamDialSheet, TwinDialsMatchTheGoldenPicture)
{
    Sheet sheet;
    DrawTwinDials(sheet);
    CheckSheet(sheet, "ecam_dials_twin");
}

TEST(EcamDialSheet, EprFormsMatchTheGoldenPicture)
{
    Sheet sheet;
    // Must come before the dials are drawn, since a circle fills with the brush that is selected
    // at that moment.
    sheet.ctx.SelectColourBrush(kBlack);
    DrawEpr(sheet);
    CheckSheet(sheet, "ecam_dials_epr");
}

TEST(EcamDialSheet, N1FormsMatchTheGoldenPicture)
{
    Sheet sheet;
    // As a paint leaves it: circles fill with the selected brush.
    sheet.ctx.SelectColourBrush(kBlack);
    DrawN1(sheet);
    CheckSheet(sheet, "ecam_dials_n1");
}

TEST(EcamDialSheet, SemicircleAndGenericDialsMatchTheGoldenPicture)
{
    Sheet sheet;
    // Both groups share one sheet: the semicircles end at 42 percent from the top and the generic
    // dials start at 52, so moving a row can make them overlap.
    DrawSemiCircles(sheet);
    DrawGenericDials(sheet);
    CheckSheet(sheet, "ecam_dials_semicircle_generic");
}

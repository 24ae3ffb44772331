// Sheets of the system-diagram symbols drawn with the Cairo device context,
// written into the build folder and checked against golden pictures.
#include "ecam/items/ApuBleed.h"
#include "ecam/items/DisplaySdValue.h"
#include "ecam/items/ElexBus.h"
#include "ecam/items/FuelOutline.h"
#include "ecam/items/Generator.h"
#include "ecam/items/HydSysLine.h"
#include "ecam/items/SdBattery.h"
#include "ecam/items/SdPressOutline.h"
#include "ecam/items/SdPtu.h"
#include "ecam/items/Spoilers.h"
#include "ecam/items/SystemBox.h"
#include "ecam/items/SystemLine.h"
#include "ecam/items/SystemPump.h"

#include "foundation/BlockAccess.h"
#include "shm/SdDataBlock.h"
#include "support/PictureCheck.h"
#include "support/SheetTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

const std::string kGolden = std::string(OSTREL_TEST_DATA) + "/golden";

// Writes the sheet before comparing it, so a mismatch still leaves the new picture in the build
// folder to look at. Both steps use EXPECT, so a failed write does not skip the comparison. The
// texts recorded by the device context go to the comparison along with the image. Call it last in
// a test, since anything drawn afterwards is neither written nor compared.
void Check(Sheet& s, const std::string& name)
{
    EXPECT_FALSE(WritePictureSheet(s.image, name).empty());
    const GoldenResult result = CompareWithGolden(s.image, kGolden, name, s.dc.Texts());
    EXPECT_TRUE(result.ok) << result.message;
}

TEST(SystemSymbolSheet, BoxesLinesAndValues)
{
    Sheet s;
    const COLORREF frames[] = {kWhite, kAmber, kGreen, kWhite};
    // Columns start 24 apart and boxes are 20 wide, which leaves a gap of 4. The height grows with
    // the kind, 8, 12, 16 and 20, so the tallest box ends at 22, clear of the message boxes that
    // start at 25.
    for (int kind = 0; kind < 4; ++kind) {
        SystemBox box;
        // A row more, a little taller, as on the pages: lower, the rows reach the title.
        box.SetPosition(s.Place(20, 8 + 4 * kind, 2 + 24 * kind, 2));
        SystemBoxSetup setup;
        setup.valueColumn = 30;
        setup.unitColumn = 65;
        setup.title = kind == 3 ? "" : "TR 1";
        setup.kind = kind;
        setup.unitColour = kCyan;
        const char* units[] = {"V", "A", "HZ", "%"};
        for (int i = 0; i < 4; ++i) {
            setup.units[i] = units[i];
        }
        box.Setup(setup);
        SystemBoxValues v;
        for (int i = 0; i < 4; ++i) {
            // Fills all four rows whatever the kind: 28.7, 128.7, 228.7 and 328.7, with only the
            // second in amber. Distinct numbers make a swapped or missing row show up in the
            // picture.
            v.rows[i] = {28.7 + 100 * i, i == 1 ? kAmber : kGreen};
        }
        box.DrawValues(frames[kind], &v);
    }
    SystemBox message;
    message.SetPosition(s.Place(20, 10, 2, 25));
    SystemBoxSetup titled;
    titled.title = "AC 1";
    message.Setup(titled);
    message.DrawMessage("OFF", kAmber);
    // Gets a position but no Setup, unlike the box before it, so the sheet also covers centred
    // text on an otherwise default box.
    SystemBox centred;
    centred.SetPosition(s.Place(20, 10, 26, 25));
    centred.DrawCentredText("LO", kAmber);

    const float values[] = {123.0f, 45.6f, 7.0f, 880.0f};
    // Paired by index with the values above: 123 is drawn with status 0, 45.6 with 4, 7 with 5 and
    // 880 with 1.
    const int statuses[] = {0, 4, 5, 1};
    for (int i = 0; i < 4; ++i) {
        DisplaySdValue value;
        value.SetPosition(s.Place(14, 4, 2 + 20 * i, 40));
        value.SetLabel("PSI", {0, static_cast<unsigned char>(i == 1), 1, 0});
        value.Draw(values[i], statuses[i]);
        DisplaySdValue alt;
        alt.SetPosition(s.Place(8, 4, 2 + 20 * i, 48));
        alt.SetFormat({0, 0, 0, 1});
        // The two conditions run through their four combinations: i 0 and 2 have the half frame, i
        // 2 and 3 pass true as the last argument. The status stays 0, so differences between these
        // four come from the form and the value alone.
        alt.SetHalfFrame(i % 2 == 0).DrawAtAltPosition(values[i], 0, i >= 2);
    }

    // Upright lines stand at x 60, 120, 180 and 240, level ones at y 480 to 570 in steps of 30.
    // The first two passes cover the four arrow directions; the last two draw the upright line by
    // status 5 and then 3, and the level line with the pen given directly.
    for (int i = 0; i < 4; ++i) {
        SystemLine v;
        v.SetLine({1.0, 60 + 60 * i, 480, 0, 600, 1, &s.ctx});
        SystemLine h;
        h.SetLine({0.6, 320, 480 + 30 * i, 520, 0, 0, &s.ctx});
        if (i == 0) {
            v.DrawWithArrowUp(kGreen);
            h.DrawWithArrowLeft(kGreen);
        } else if (i == 1) {
            v.DrawWithArrowDown(kAmber);
            h.DrawWithArrowRight(kAmber);
        } else {
            v.DrawByStatus(i == 2 ? 5 : 3);
            h.DrawWithPen(kWhite, true, true);
        }
    }
    // Eight orientation codes in two rows of four: code 5 lands in column 1 of the second row, at
    // 77 and 72. Even codes are green and odd ones amber. Only codes 0 and 3 carry labels, one
    // through each label call.
    for (int code = 0; code < 8; ++code) {
        SystemTriangle t;
        t.SetPosition(s.Place(4, 4, 70 + (code % 4) * 7, 60 + (code / 4) * 12));
        t.SetOrientation(code);
        if (code == 0) {
            t.SetLabels("HP", "LP");
        } else if (code == 3) {
            t.SetLabelSide("APU", true);
        }
        t.DrawWithLabelColour(code % 2 ? kAmber : kGreen, kCyan);
    }
    Check(s, "ecam_boxes");
}

TEST(SystemSymbolSheet, GeneratorAndBattery)
{
    Sheet s;
    Generator gen[4];
    for (int i = 0; i < 4; ++i) {
        // As tall as the pages make them, so the rows stand clear of the title.
        gen[i].SetPosition(s.Place(20, 18, 2 + 24 * i, 2));
        gen[i].Setup(i == 3 ? "GEN 2" : "GEN 1");
    }
    // Only the first generator gets live values. The amber third row under a white frame and title
    // shows that a row's colour is its own. The other three cover the plain off form and the
    // numbered one with both values of its flag.
    GeneratorRecord r;
    r.values.rows[0] = {45, kGreen};
    r.values.rows[1] = {115.4, kGreen};
    r.values.rows[2] = {401, kAmber};
    r.frameColour = kWhite;
    r.titleColour = kWhite;
    gen[0].Update(r);
    gen[1].DrawOff();
    gen[2].DrawOffNumbered(true, 0);
    gen[3].DrawOffNumbered(false, 1);

    SdBattery bat[4];
    for (int i = 0; i < 4; ++i) {
        bat[i].SetPosition(s.Place(18, 14, 2 + 24 * i, 25));
        bat[i].SetName(i % 2 ? "BAT 2" : "BAT 1");
    }
    // The first two batteries use the call that takes a colour from the caller, the last two the
    // calls that may show an off text instead. The statuses differ from pair to pair, so that a
    // voltage status mixed up with a current status alters the sheet.
    bat[0].DrawVoltsAmps(28.0f, 0, 5.0f, 0, kGreen);
    bat[1].DrawVoltsAmps(1.0f, 4, 0.0f, 1, kAmber);
    bat[2].DrawVoltsOrOff(27.0f, 1, 0.0f, 0);
    bat[3].DrawVoltsOrOffBelow(25.5f, 0, 12.0f, 4);

    CentreCross cross;
    cross.SetPosition(s.Place(10, 10, 40, 50));
    cross.DrawOutline();
    Check(s, "ecam_generator_battery");
}

TEST(SystemSymbolSheet, PumpStates)
{
    Sheet s;
    // Thirteen states in rows of seven: state 9 goes to column 2 of the second row, at 26 and 18.
    // The same state is repeated 36 lower with the thin pen and 0.6 as the fifth Place argument,
    // so both forms can be compared column by column.
    for (int state = 0; state <= 12; ++state) {
        SystemPump pump;
        pump.SetPosition(s.Place(6, 6, 2 + (state % 7) * 12, 4 + (state / 7) * 14));
        pump.Draw(state);
        SystemPump thin;
        thin.SetPosition(s.Place(6, 6, 2 + (state % 7) * 12, 40 + (state / 7) * 14, 0.6));
        thin.UseThinPen().Draw(state);
    }
    Check(s, "ecam_pumps");
}

TEST(SystemSymbolSheet, PtuStates)
{
    Sheet s;
    const int states[] = {1, 2, 3, 0};
    for (int i = 0; i < 4; ++i) {
        SdPtu ptu;
        ptu.SetPosition(s.Place(60, 4, 5, 5 + 20 * i));
        ptu.Draw(states[i]);
    }
    Check(s, "ecam_ptu");
}

TEST(SystemSymbolSheet, Buses)
{
    Sheet s;
    const char* names[] = {"AC 1", "AC ESS", "DC BAT  ", "DC ESS SHED"};
    for (int i = 0; i < 4; ++i) {
        ElexBus bus;
        BusPlacement p;
        // Copies at most one byte less than the array holds. strncpy fills the rest with zeros
        // after a shorter name, and the array's last byte is left as it was.
        std::strncpy(p.name, names[i], sizeof p.name - 1);
        p.x = 50;
        p.y = 5 + 12 * i;
        p.centred = 1;
        p.context = &s.ctx;
        bus.SetPosition(p);
        if (i == 3) {
            bus.DrawOrFailed(true, true);
        } else {
            bus.Draw(i != 1);
        }
        DisplayPoint a;
        bus.GetLeftCentre(a);
        // The stubs start from the connection points the bus itself reports, 60 pixels to either
        // side. If those points and the drawn box drift apart, a gap or an overlap appears in the
        // picture.
        s.ctx.DrawLine({a.x - 60, a.y, a.x, a.y}, 3, kGreen);
        bus.GetRightCentre(a);
        s.ctx.DrawLine({a.x, a.y, a.x + 60, a.y}, 3, kGreen);
    }
    Check(s, "ecam_buses");
}

// Baseline of a healthy system at level 70. Fields not set here, such as the running flag of the
// electric pump, keep the record's defaults. The tests take a fresh copy and change only what they
// want to show.
HydSystemRecord Normal()
{
    HydSystemRecord r;
    r.pressureNormal = 1;
    r.enginePumpOn = 1;
    r.fireValveOpen = 1;
    r.reservoirAirNormal = 1;
    r.reservoirLineNormal = 1;
    r.pumpToValveLineNormal = 1;
    r.supplyLineNormal = 1;
    r.upperLineNormal = 1;
    r.elecPumpAvailable = 1;
    r.level = 70.0f;
    return r;
}

TEST(SystemSymbolSheet, HydraulicLinesA330AndA320)
{
    Sheet s;
    HydSysLine a330[4];
    a330[0].ShowElecPump().ShowBranch2();
    a330[1].ShowBranch1().ShowRat();
    a330[2].SetLoweredLayout(false);
    a330[3].SetLoweredLayout(true).ShowExtraLine();
    for (int i = 0; i < 4; ++i) {
        a330[i].SetPosition(s.Place(14, 45, 6 + 24 * i, 2));
    }
    HydSystemRecord r = Normal();
    r.elecPumpRunning = 1;
    a330[0].Update(r);
    // Starting again from the baseline drops the running pump set for the previous column; without
    // it the changes would pile up from one column to the next.
    r = Normal();
    r.pressureNormal = 0;
    r.enginePumpLowPressure = 1;
    r.fireValveOpen = 0;
    r.reservoirAirNormal = 0;
    r.level = 20.0f;
    r.levelStatus = 5;
    a330[1].Update(r);
    r = Normal();
    r.enginePumpOn = 0;
    r.reservoirOverheat = 1;
    r.levelStatus = 1;
    a330[2].Update(r);
    a330[3].Update(Normal());

    HydSysLine a320[3];
    for (int i = 0; i < 3; ++i) {
        // Line tops of 430, 440 and 450 make the effect of this setting visible side by side. It
        // is set before the placing, as the layout choices of the first row are.
        a320[i].SetLineTop(430 + 10 * i);
        a320[i].SetPosition(s.Place(14, 45, 10 + 30 * i, 52));
    }
    a320[0].UpdateA320(Normal(), true);
    r = Normal();
    r.upperLineNormal = 0;
    a320[1].UpdateA320(r, false);
    r = Normal();
    r.levelStatus = 4;
    r.level = 10.0f;
    a320[2].UpdateA320(r, true);
    Check(s, "ecam_hyd_lines");
}

TEST(SystemSymbolSheet, FuelOutline)
{
    Sheet s;
    FuelOutline fuel;
    fuel.SetPosition(s.Place(100, 100, 0, 0));
    fuel.DrawOutline();
    // Drawn second and on the same sheet, so the reduced outline lies over the full-size one.
    FuelOutline small;
    small.SetPosition(s.Place(50, 50, 25, 50, 0.6));
    small.DrawOutline();
    Check(s, "ecam_fuel_outline");
}

TEST(SystemSymbolSheet, SpoilersStandardAndNumbered)
{
    Sheet s;
    Spoilers standard;
    standard.SetPosition(s.Place(90, 20, 5, 5));
    // The number of states must match the spoiler count: twelve here, where no count is set, and
    // ten and five after the SetCount calls below. Change an array together with its count.
    const int states12[] = {0, 1, 2, 3, 0, 1, 1, 0, 3, 2, 1, 0};
    standard.Update(states12);
    Spoilers numbered;
    numbered.SetCount(10);
    numbered.SetNumberedForm();
    numbered.SetPosition(s.Place(90, 20, 5, 40));
    const int states10[] = {0, 0, 2, 3, 1, 1, 3, 2, 0, 0};
    numbered.UpdateA320(states10);
    Spoilers small;
    small.SetCount(5);
    small.SetPosition(s.Place(40, 8, 5, 75, 0.5));
    const int states5[] = {0, 2, 0, 3, 0};
    small.Update(states5);
    Check(s, "ecam_spoilers");
}

TEST(SystemSymbolSheet, ApuBleed)
{
    Sheet s;
    ApuBleed a;
    a.SetPosition(s.Place(20, 30, 10, 20));
    // The pressures are in pascals: 241317 is about 35 PSI, and 275790 further down about 40 PSI.
    a.Update(true, 241317.0f, 0);
    ApuBleed b;
    b.SetPosition(s.Place(20, 30, 40, 20));
    b.UpdateWithStatus(false, 0.0f, 1);
    ApuBleed c;
    c.SetPosition(s.Place(20, 30, 70, 20));
    c.UpdateWithStatus(true, 275790.0f, 0);
    Check(s, "ecam_apu_bleed");
}

TEST(SystemSymbolSheet, CabinPressureOutline)
{
    Sheet s;
    // The empty braces clear the block, so each flag not set below reads as 0. The block must
    // outlive the Update call that takes its address.
    SdDataBlock block{};
    block.raw[SdCabPressFields::kSystem1Active] = 1;
    block.raw[SdCabPressFields::kSystem2Fault] = 1;
    block.raw[SdCabPressFields::kOutletPartlyOpen] = 1;
    block.raw[SdCabPressFields::kOutletLabelNormal] = 1;
    block.raw[SdCabPressFields::kVentLabelNormal] = 1;
    block.raw[SdCabPressFields::kGroundCoolingOpen] = 1;
    SdPressOutline a330;
    a330.SetPosition(s.Place(70, 25, 12, 8));
    a330.Update(&block);

    // Sets mostly other flags than the first block, such as the outlet open instead of partly open
    // and system 2 active instead of system 1, so the two outlines together cover more of the
    // symbols.
    SdDataBlock other{};
    other.raw[SdCabPressFields::kSystem2Active] = 1;
    other.raw[SdCabPressFields::kOutletOpen] = 1;
    other.raw[SdCabPressFields::kSafetyValveOpen] = 1;
    other.raw[SdCabPressFields::kInletOpen] = 1;
    other.raw[SdCabPressFields::kInletLabelNormal] = 1;
    SdPressOutline a320;
    a320.SetA320().SetPosition(s.Place(70, 25, 12, 55));
    a320.Update(&other);
    Check(s, "ecam_cabin_pressure_outline");
}

} // namespace

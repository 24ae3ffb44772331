// Sheets of the flight-control, computer, wheel and gear items drawn with the
// Cairo device context, written into the build folder and checked against
// golden pictures (text cells with a tolerance for glyph smoothing).
#include "ecam/items/DisplayOxygen.h"
#include "ecam/items/DisplayPartElipse.h"
#include "ecam/items/FltCtlsRudder.h"
#include "ecam/items/FltCtlsSysId.h"
#include "ecam/items/GearPosInd.h"
#include "ecam/items/SdFusalage.h"
#include "ecam/items/SdOutLine.h"
#include "ecam/items/SdFccBox.h"
#include "ecam/items/SdSurfaceLine.h"
#include "ecam/items/UDoor.h"
#include "ecam/items/UpDnArrow.h"
#include "ecam/items/Wheel.h"
#include "ecam/items/WheelUnits.h"

#include "support/PictureCheck.h"
#include "support/SheetTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const std::string kGolden = std::string(OSTREL_TEST_DATA) + "/golden";

// Writes the picture before comparing it, so there is a file to look at when the comparison fails.
// Both steps use EXPECT, so the comparison still runs if the writing fails. The name selects the
// golden picture, so it must differ between sheets.
void Check(Sheet& s, const char* name)
{
    EXPECT_FALSE(WritePictureSheet(s.image, name).empty());
    const GoldenResult result = CompareWithGolden(s.image, kGolden, name, s.dc.Texts());
    EXPECT_TRUE(result.ok) << result.message;
}

TEST(SurfaceWheelSheet, SurfacesAndRudderMatchTheirGolden)
{
    Sheet s;
    // Top row: plain scales, left- and right-hand, two indexes, beyond the ends.
    const struct {
        float position;
        bool leftHand;
    } plain[] = {{0.0f, false}, {0.6f, true}, {-1.0f, false}, {1.3f, true}};
    // The places are percentages, as width, height, x and y: the four scales stand at x 5, 15, 25
    // and 35, and the one with two indexes follows at 45.
    for (int i = 0; i < 4; ++i) {
        SdSurfaceLine line;
        line.SetPosition(s.Place(4, 25, 5 + 10 * i, 5));
        if (plain[i].leftHand) {
            // The hand is chosen after the placement here and before it in the middle row, so the
            // sheet covers both orders.
            line.SetLeftHand();
        }
        line.DrawPosition(plain[i].position, 0);
    }
    SdSurfaceLine two;
    two.SetPosition(s.Place(4, 25, 45, 5));
    two.DrawTwo(0.4f, -0.7f, 0);

    // Middle row: marked scales, valid and not, status 1 ("XX"), both hands; plain form invalid.
    const struct {
        float position;
        bool leftHand;
        int status;
        bool valid;
        bool plainForm;
    } marked[] = {{0.3f, false, 0, true, false}, {-0.5f, true, 0, true, false}, {0.8f, false, 0, false, false},
                  {0.0f, false, 1, false, false}, {0.0f, true, 1, true, false},  {-0.2f, false, 2, false, true}};
    for (int i = 0; i < 6; ++i) {
        SdSurfaceLine line;
        if (marked[i].leftHand) {
            line.SetLeftHand();
        }
        // One mark position for the whole row, so differences between the scales come from the
        // table.
        line.SetMark(-0.6);
        line.SetPosition(s.Place(4, 25, 8 + 14 * i, 38));
        if (marked[i].plainForm) {
            // Only the last entry takes this path, with status 2 and the valid flag off.
            line.UpdatePlain(marked[i].position, 0, 0, marked[i].status, marked[i].valid);
        } else {
            line.Update(marked[i].position, 0, 0, marked[i].status, marked[i].valid);
        }
    }

    // Bottom row: rudder centred, deflected, clamped, amber with trim.
    const struct {
        COLORREF colour;
        double rudder;
        double limit;
        double trim;
    } rudders[] = {{kGreen, 0.0, 0.7, 0.0}, {kGreen, 0.5, 0.5, 0.1}, {kGreen, -1.5, 1.5, -1.5},
                   {kAmber, -0.3, 0.4, 0.3}};
    for (int i = 0; i < 4; ++i) {
        FltCtlsRudder rudder;
        rudder.SetPosition(s.Place(14, 12, 5.5 + 25 * i, 74));
        // The second rudder sits exactly on its limit of 0.5. The third has rudder, limit and trim
        // all at a size of 1.5, which exercises the end of the travel.
        rudder.Update(rudders[i].colour, rudders[i].rudder, rudders[i].limit, rudders[i].trim);
    }
    Check(s, "ecam_surfaces_rudder");
}

TEST(SurfaceWheelSheet, FlightControlComputersMatchTheirGolden)
{
    Sheet s;
    const char* names[] = {"PRIM", "SEC", "ELAC", nullptr};
    for (int i = 0; i < 4; ++i) {
        for (const bool ok : {true, false}) {
            SdFccBox box;
            // Boxes with the flag set stand at y 5 and the others at y 18. At 8 high the rows do
            // not touch, and a column shows one computer in both states.
            box.SetPosition(s.Place(18, 8, 4 + 24 * i, ok ? 5 : 18));
            if (names[i] != nullptr) {
                // Adding i promotes the character to int, so it is cast back; this gives '1', '2'
                // and '3'. The null name takes the unnamed form with '3' instead.
                box.DrawNamed(names[i], static_cast<char>('1' + i), ok);
            } else {
                box.Draw('3', ok);
            }
        }
    }
    // B, G and Y in upper and lower case, then two letters outside that set to show what an
    // unlisted code draws.
    const char codes[] = {'B', 'G', 'Y', 'b', 'g', 'y', 'z', 'A'};
    for (int i = 0; i < 8; ++i) {
        FltCtlsSysId id;
        id.SetPosition(s.Place(4, 3, 6 + 11 * i, 40));
        id.DrawId(codes[i]);
    }
    FltCtlsSysId row;
    row.SetPosition(s.Place(10, 3, 10, 55));
    row.DrawIds3('B', 'g', 'Y');
    // The same object is moved and drawn again. What it drew earlier stays in the picture, so one
    // item can fill several places.
    row.SetPosition(s.Place(10, 3, 35, 55));
    row.DrawIds2('G', 'y');
    row.SetPosition(s.Place(10, 3, 60, 55));
    row.DrawIds2Framed('g', 'Y', false, true);
    row.SetPosition(s.Place(10, 3, 80, 55));
    row.DrawIds2Framed('b', 'y', false, false);
    FltCtlsSysId stored;
    // The letter is stored once, before any placement, and both DrawSystem calls use it, so it has
    // to survive the move in between.
    stored.SetSystem('G');
    stored.SetPosition(s.Place(4, 3, 10, 70));
    stored.DrawSystem(true);
    stored.SetPosition(s.Place(4, 3, 25, 70));
    stored.DrawSystem(false);
    Check(s, "ecam_fcc_boxes_letters");
}

TEST(SurfaceWheelSheet, WheelsGearAndArrowsMatchTheirGolden)
{
    Sheet s;
    // Wheels: A330 form cold, hot amber, hot green with release, red status; nose wheel; A320 forms.
    const WheelValues values[] = {
        {149.9f, 0, 1378951.0f, 0, 0},       {420.0f, 1, 1240000.0f, 4, 0x100},
        {210.0f, 0, 1300000.0f, 0, 0x10100}, {800.0f, 5, 900000.0f, 5, 0x10000},
    };
    for (int i = 0; i < 4; ++i) {
        Wheel wheel;
        wheel.SetPosition(s.Place(8, 14, 4 + 11 * i, 4));
        wheel.SetNumber(i + 1);
        wheel.Update(values[i]);
    }
    Wheel nose;
    nose.SetPosition(s.Place(8, 14, 50, 4));
    // No number is set and only the pressure form is called, with the same values as the first
    // wheel, so the two can be compared side by side.
    nose.UpdatePressureOnly(values[0]);
    for (int i = 0; i < 2; ++i) {
        Wheel wheel;
        wheel.SetPosition(s.Place(8, 14, 62 + 11 * i, 4));
        wheel.SetNumber(i + 5);
        // The first wheel has status 0 with a flag bit set, the second status 1 with none. The
        // first also gets an arc drawn on top afterwards, so the order of the two calls shows in
        // the picture.
        wheel.UpdateA320({150.0f, i, 0.0f, 0, i == 0 ? 0x10000u : 0u});
        if (i == 0) {
            wheel.DrawArc(kGreen, true);
        }
    }
    WheelUnits units;
    units.SetPosition(s.Place(5, 14, 86, 4));
    units.DrawOutline();
    units.SetPosition(s.Place(5, 14, 92, 4));
    units.DrawUnitsA320();
    units.SetPosition(s.Place(5, 14, 86, 20));
    units.DrawPsi();

    // Gear: outline and hatched for states 0-3 valid, and invalid.
    const struct {
        int state;
        bool valid;
    } gears[] = {{0, true}, {1, true}, {2, true}, {3, true}, {0, false}, {2, false}};
    // Both forms of a state share a column, the outline at y 45 and the hatched one at y 58, so a
    // difference between them is easy to see.
    for (int i = 0; i < 6; ++i) {
        GearPosInd frame;
        frame.SetPosition(s.Place(9, 8, 4 + 15 * i, 45));
        frame.DrawFrame(gears[i].state, gears[i].valid);
        GearPosInd hatched;
        hatched.SetPosition(s.Place(9, 8, 4 + 15 * i, 58));
        hatched.DrawHatched(gears[i].state, gears[i].valid);
    }

    for (const bool up : {true, false}) {
        UpDnArrow arrow;
        arrow.SetPosition(s.Place(6, 6, up ? 10 : 25, 80));
        arrow.Draw(up, kWhite);
    }
    Check(s, "ecam_wheels_gear_arrows");
}

TEST(SurfaceWheelSheet, FuselageAndTailMatchTheirGolden)
{
    Sheet s;
    CabinZoneValues values;
    for (int i = 0; i < 6; ++i) {
        // The six zones get 19, 21, 23, 25, 27 and 29, all different, so two zones swapped by
        // mistake would change the picture.
        values.pairs[i] = {static_cast<float>(19 + 2 * i), 0};
    }
    SdFusalage a330;
    a330.SetPosition(s.Place(70, 25, 15, 3));
    a330.Update(values);
    // Changed after the first cabin was drawn, so only the second one shows the failure.
    values.pairs[1].status = 1;   // failed: amber crosses
    SdFusalage a320;
    a320.SetPosition(s.Place(70, 25, 15, 33));
    a320.UpdateA320(values);

    SdOutLine tail;
    tail.SetPosition(s.Place(10, 20, 15, 68));
    tail.DrawOutline();
    tail.SetPosition(s.Place(10, 20, 35, 68));
    tail.Draw(kGreen);
    tail.SetPosition(s.Place(10, 20, 55, 68));
    tail.Draw(kAmber);
    // A very flat box, 0.5 % high against 20 % for the others, to cover an outline with almost no
    // height.
    tail.SetPosition(s.Place(10, 0.5, 75, 80));
    tail.DrawOutline();
    Check(s, "ecam_fuselage_tail");
}

TEST(SurfaceWheelSheet, DoorsAndOxygenMatchTheirGolden)
{
    Sheet s;
    // Hatched doors: states 0, 1, 2, 3 on alternate sides, then the second geometry.
    for (int i = 0; i < 4; ++i) {
        UDoorA330 door;
        door.SetSide(i % 2);
        door.SetPosition(s.Place(10, 6, 5 + 14 * i, 4));
        door.Draw(i);
    }
    for (int i = 0; i < 2; ++i) {
        UDoorA330 door;
        door.SetMirrored().SetSide(i);
        // State 0 is used on both sides, so these two doors differ only by their side.
        door.SetPosition(s.Place(10, 6, 65 + 14 * i, 4));
        door.Draw(0);
    }
    // Panel doors: closed and open, both sides, both geometries.
    for (int i = 0; i < 4; ++i) {
        UDoor door;
        door.SetSide(i % 2);
        door.SetPosition(s.Place(20, 2, 5 + 24 * i, 18));
        // The state changes after two doors and the side after every door, which gives all four
        // combinations of state and side.
        door.Draw(i < 2 ? 0 : 1);
    }
    for (int i = 0; i < 2; ++i) {
        UDoor door;
        door.SetMirrored().SetSide(i);
        door.SetPosition(s.Place(8, 2, 15 + 40 * i, 32));
        // The second geometry takes states 2 and 3, so the panel doors cover states 0 to 3 between
        // the two loops.
        door.Draw(i == 0 ? 2 : 3);
    }
    // Part ellipses 0 to 4.
    for (int i = 0; i < 5; ++i) {
        DisplayPartElipse part;
        part.SetPosition(s.Place(14, 10, 4 + 19 * i, 48));
        part.Draw(i, kWhite);
    }
    // Oxygen: normal, small value with half frame, low regulator pressure, title amber, no number.
    const struct {
        int status;
        bool small;
        bool halfFrame;
    } oxygen[] = {{0, false, false}, {3, true, true}, {5, false, false}, {6, false, true}, {1, false, false}};
    for (int i = 0; i < 5; ++i) {
        DisplayOxygen oxy;
        // Three to a row: the first row starts at x 3, 36 and 69, and the last item there ends at
        // 99 % of the width. Items 3 and 4 go to the second row at y 82.
        oxy.SetPosition(s.Place(30, 12, 3 + 33 * (i % 3), i < 3 ? 64 : 82));
        // The pressure is the same for all five, so differences in the picture come from the
        // status and the two flags.
        oxy.Update({12410000.0f, oxygen[i].status}, oxygen[i].small, oxygen[i].halfFrame);
    }
    Check(s, "ecam_doors_oxygen");
}

} // namespace

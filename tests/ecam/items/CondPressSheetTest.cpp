// Sheets of the pack, air-conditioning and cabin-pressure items drawn with
// the Cairo device context, written into the build folder and checked
// against golden pictures.
#include "ecam/items/AirframeCond.h"
#include "ecam/items/DisplayPack.h"
#include "ecam/items/SdCabPressDials.h"
#include "ecam/items/SdOutFlow.h"
#include "ecam/items/TempCtl.h"

#include "support/PictureCheck.h"
#include "support/SheetTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const std::string kGolden = std::string(OSTREL_TEST_DATA) + "/golden";

// Writes the picture before comparing it, so there is a file to look at when the comparison fails.
// The name serves both the written sheet and its golden picture, so renaming one means renaming
// the other.
void Check(Sheet& s, const std::string& name)
{
    EXPECT_FALSE(WritePictureSheet(s.image, name).empty());
    const GoldenResult result = CompareWithGolden(s.image, kGolden, name, s.dc.Texts());
    EXPECT_TRUE(result.ok) << result.message;
}

TEST(CondPressSheet, PackDiagramBothForms)
{
    Sheet s;
    // The second row stays just under 230 and 90 and the third sits exactly on them, so the sheet
    // shows both sides of these values.
    const PackValues values[] = {
        {0.0f, 0.0f, 20.0f, 15.0f},
        {0.65f, 160.0f, 229.9f, 89.9f},
        {1.5f, 400.0f, 230.0f, 90.0f},
    };
    for (int i = 0; i < 3; ++i) {
        // One column for each set of values, at 8, 38 and 68 percent from the left, with the A330
        // form above the A320 form.
        DisplayPack a330;
        a330.SetPosition(s.Place(12, 30, 8 + 30 * i, 10));
        a330.Update(values[i]);
        DisplayPack a320;
        a320.SetPosition(s.Place(12, 30, 8 + 30 * i, 55));
        a320.UpdateA320(values[i]);
    }
    Check(s, "ecam_pack");
}

TEST(CondPressSheet, CondItems)
{
    Sheet s;
    // The page's own width and height: narrower, the zone names run into each other.
    AirframeCond four;
    four.SetPosition(s.Place(96, 18, 2, 5));
    const float temps[] = {22.0f, 24.0f, 19.0f, 27.0f};
    four.DrawFirstGroup(temps);
    AirframeCond three;
    three.SetPosition(s.Place(96, 18, 2, 35));
    three.DrawSecondGroup(20.0f, 23.0f, 25.0f);
    // The last valve value lies below the range and is drawn in amber, so the clamped needle is on
    // the sheet too.
    const float valves[] = {0.0f, 50.0f, 100.0f, -20.0f};
    for (int i = 0; i < 4; ++i) {
        TempCtl ctl;
        ctl.SetPosition(s.Place(6, 12, 10 + 20 * i, 65));
        // Column 0 shows the plain item, column 1 hides the temperature, and columns 2 and 3 carry
        // both labels.
        if (i == 1) {
            ctl.HideTemperature();
        }
        if (i >= 2) {
            ctl.ShowHot().ShowCold();
        }
        ctl.Update(15.0f + 5 * i, valves[i], i == 3 ? kAmber : kGreen);
    }
    Check(s, "ecam_cond");
}

TEST(CondPressSheet, CabinPressureDials)
{
    Sheet s;
    const int statuses[] = {0, 4, 6};
    for (int i = 0; i < 3; ++i) {
        SdCAbAlt alt;
        alt.SetPosition(s.Place(18, 22, 4 + 32 * i, 1));
        // The three columns get 600, 1600 and 5000. The middle one uses status 5 here, while the
        // two dials below it use 4 from the table.
        alt.Update(i == 2 ? 5000.0f : 600.0f + 1000.0f * i, i == 1 ? 5 : statuses[i]);
        SdCabVs vs;
        vs.SetPosition(s.Place(18, 22, 4 + 32 * i, 27));
        if (i == 2) {
            vs.SetCruiseStyle();
        }
        vs.Update(i == 1 ? -15.0f : 3.0f, statuses[i]);
        SdDeltaP dp;
        dp.SetPosition(s.Place(18, 22, 4 + 32 * i, 53));
        dp.Update(20000.0f + 30000.0f * i, statuses[i]);
    }
    const double openings[] = {0.0, 0.5, 1.0};
    for (int i = 0; i < 3; ++i) {
        // The pages' size: smaller, MAN lands on the side name.
        SdOutFlow valve;
        valve.SetPosition(s.Place(15, 15, 6 + 32 * i, 85));
        // The loop index doubles as the side, so each of the sides 0, 1 and 2 appears once, the
        // last one in the A320 form.
        valve.SetSide(i);
        if (i == 2) {
            valve.UpdateA320(openings[i], true, true, false);
        } else {
            valve.Update(openings[i], i == 1);
        }
    }
    Check(s, "ecam_cabpress");
}

} // namespace

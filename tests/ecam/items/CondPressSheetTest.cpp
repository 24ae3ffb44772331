// Sheets of the pack, air-conditioning and cabin-pressure items drawn with
// the Cairo device context, written into the build folder and checked
// against golden pictures.
#include "ecam/items/DisplayPack.h"

#include "support/PictureCheck.h"
#include "support/SheetTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const std::string kGolden = std::string(OSTREL_TEST_DATA) + "/golden";

void Check(Sheet& s, const std::string& name)
{
    EXPECT_FALSE(WritePictureSheet(s.image, name).empty());
    const GoldenResult result = CompareWithGolden(s.image, kGolden, name, s.dc.TextBoxes(), {48, 600});
    EXPECT_TRUE(result.ok) << result.message;
}

TEST(CondPressSheet, PackDiagramBothForms)
{
    Sheet s;
    const PackValues values[] = {
        {0.0f, 0.0f, 20.0f, 15.0f},
        {0.65f, 160.0f, 229.9f, 89.9f},
        {1.5f, 400.0f, 230.0f, 90.0f},
    };
    for (int i = 0; i < 3; ++i) {
        DisplayPack a330;
        a330.SetPosition(s.Place(12, 30, 8 + 30 * i, 10));
        a330.Update(values[i]);
        DisplayPack a320;
        a320.SetPosition(s.Place(12, 30, 8 + 30 * i, 55));
        a320.UpdateA320(values[i]);
    }
    Check(s, "ecam_pack");
}

} // namespace

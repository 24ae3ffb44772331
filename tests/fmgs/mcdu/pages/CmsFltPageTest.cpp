// CMS FLIGHT DATA: the host's airspeed and altitude, slewed and left with 6L.
#include "fmgs/mcdu/pages/CmsFltPage.h"
#include "fmgs/mcdu/base/McduKeys.h"

#include "ServicePageFixture.h"
#include "foundation/BlockAccess.h"
#include "shm/GenericSimLayout.h"

namespace {

using namespace McduKey;

// Shows two host values as text lines and lets the slew keys move the first visible line. The
// values are written into the raw block in SI units before entry, and the tests read the top rows
// after each key.
class CmsFltPageTest : public ServicePageFixture {
protected:
    CCmsFltPage flight;
    void SetUp() override
    {
        ServicePageFixture::SetUp();
        ASSERT_TRUE(flight.Initialise(shm.get(), Links(0)));
        // 100 m/s is 194.384 kt, and 1000 m is 3280.840 ft.
        WriteAt<double>(shm->raw, kGsAircraftTrueAirspeed, 100.0);
        WriteAt<double>(shm->raw, kGsAircraftAltitude, 1000.0);
    }
};

TEST_F(CmsFltPageTest, ShowsAirspeedInKnotsAndAltitudeInFeet)
{
    Enter(flight, McduPageId::kCmsFlt);
    EXPECT_EQ(Title(), "     CMS FLIGHT DATA     ");
    EXPECT_EQ(Data(0), "VTAS      194.384        ");
    EXPECT_EQ(DataColours(0).substr(0, 17), "ccccWWWWWWGGGGGGG");
    EXPECT_EQ(Data(1), "ALT       3280.840       ");
    EXPECT_EQ(fmc->slewActive[0], 1);
}

TEST_F(CmsFltPageTest, SlewKeysStepTheLinesWithinTheirRange)
{
    // The first line goes 1, 2, 3, 4, 4 on the way down and 3, 2, 1, 0, 0 on the way up. A count
    // that ran on to 5 would still show a blank row where ALT is expected.
    struct Case {
        int key;
        const char* row0;
    } const cases[] = {
        {kSlewDown, "ALT       3280.840       "}, {kSlewDown, "                         "},
        {kSlewDown, "                         "},
        {kSlewDown, "                         "}, {kSlewDown, "                         "}, // the first line stops at 4
        {kSlewUp, "                         "}, {kSlewUp, "                         "},
        {kSlewUp, "ALT       3280.840       "},
        {kSlewUp, "VTAS      194.384        "}, {kSlewUp, "VTAS      194.384        "},
    };
    Enter(flight, McduPageId::kCmsFlt);
    for (const Case& c : cases) {
        Press(flight, c.key, McduPageId::kCmsFlt);
        EXPECT_EQ(Data(0), c.row0) << c.key;
    }
}

TEST_F(CmsFltPageTest, SixLeftReturnsToTheMenu)
{
    EXPECT_EQ(Press(flight, kL6, McduPageId::kCmsFlt), McduPageId::kCmsMenu);
    EXPECT_EQ(Press(flight, kR6, McduPageId::kCmsFlt), McduPageId::kCmsFlt);
}

}  // namespace

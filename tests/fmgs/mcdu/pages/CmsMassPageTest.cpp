// CMS A/C MASS DATA: the host's and the flight-management mass and fuel.
#include "fmgs/mcdu/pages/CmsMassPage.h"
#include "fmgs/mcdu/base/McduKeys.h"

#include "CmsPageFixture.h"
#include "foundation/BlockAccess.h"
#include "shm/ElacSecBlock.h"
#include "shm/FmsInputBlock.h"

namespace {

using namespace McduKey;

// Compares mass, fuel and centre of gravity as the host and the flight management give them. The
// setup writes different figures to the two sources, so a line reading the wrong one fails. The
// tests then enter the page, slew its list and compare whole 25-column rows.
class CmsMassPageTest : public CmsPageFixture {
protected:
    CCmsMassPage mass;
    void SetUp() override
    {
        CmsPageFixture::SetUp();
        Attach(mass);
        WriteAt<double>(shm->raw, kGsHostGrossMass, 201500.0);
        WriteAt<float>(shm->raw, kGsFmsInputBlock + offsetof(FmsInputRecord, fuelValue), 40250.0f);
        page->weightsBlock.grossWeight = 199000.0;
        page->fuelOnBoard = 12345.0;
        page->weightsBlock.grossWeightCg = 28.5;
    }
};

TEST_F(CmsMassPageTest, ShowsHostAndFlightManagementValues)
{
    Enter(mass, McduPageId::kCmsMass);
    EXPECT_EQ(Title(), "    CMS A/C MASS DATA    ");
    // Masses and fuel are shown in thousands with three decimals: 201500.0 gives 201.500.
    EXPECT_EQ(Data(0), "A/C MASS  201.500        ");
    EXPECT_EQ(Data(1), "FMC MASS  199.000        ");
    EXPECT_EQ(Data(2), "A/C FOB    40.250        ");
    EXPECT_EQ(Data(3), "FMC FOB    12.345        ");
    EXPECT_EQ(Data(4), "A/C CG    ----           ");
    EXPECT_EQ(Data(5), "                         ");
}

TEST_F(CmsMassPageTest, OneSlewDownShowsTheCentreOfGravity)
{
    Enter(mass, McduPageId::kCmsMass);
    Key(mass, kSlewDown, McduPageId::kCmsMass);
    // One slew moves the list up a row, so FMC MASS goes from row 1 to row 0 and a sixth line
    // comes into row 4. The centre of gravity is not scaled: 28.5 gives 28.500.
    EXPECT_EQ(Data(0), "FMC MASS  199.000        ");
    EXPECT_EQ(Data(4), "FMC CG     28.500        ");
    EXPECT_EQ(page->slewActive[0], 1);
    EXPECT_EQ(Key(mass, kL6, McduPageId::kCmsMass), McduPageId::kCmsMenu);
}

}  // namespace

// RUNWAY data: the airport-and-runway entry, the first match in database
// order, the converted values, and an entry that matches nothing.
#include "fmgs/mcdu/pages/RunwayData.h"

#include "NavDataFixture.h"

#include <string>

namespace {

constexpr int kId = McduPageId::kRunwayData;

struct RunwayDataTest : NavDataFixture {
    CRunwayDataPage data;

    void SetUp() override
    {
        // The base set-up has to run first, because the links handed to the page are built on what
        // it prepares.
        NavDataFixture::SetUp();
        ASSERT_TRUE(data.Initialise(shm.get(), DataLinks()));
    }
};

TEST_F(RunwayDataTest, EntriesFindTheFirstMatchingRunway)
{
    // The entry is an airport ident of four letters, followed if wanted by part of a runway
    // designator. That part may match anywhere in the designator, so a single digit is enough.
    // Blanks in the ILS column mean that the runway found has none to show.
    const struct {
        const char* entry;
        const char* ils;
        const char* length;
        const char* course;
    } cases[] = {
        {"LFBO", "TBO", "9842 ft", " 359  "},  // the airport alone: its first runway
        {"LFBO14L", "TBO", "9842 ft", " 359  "},
        {"LFBO2", "   ", "9842 ft", " 323  "},  // the first designator holding a 2
        {"LFBO14R", "   ", "11482 ft", " 143  "},
        {"EGKK", "   ", "10879 ft", " 257  "},
    };
    for (const auto& c : cases) {
        Enter1L(data, kId, c.entry);
        Show(data, kId);
        EXPECT_EQ(Data(0).substr(0, std::string(c.entry).size()), c.entry);
        EXPECT_EQ(Data(0).substr(19, 3), c.ils) << c.entry;
        EXPECT_EQ(Data(3).substr(0, std::string(c.length).size()), c.length) << c.entry;
        EXPECT_EQ(Data(4).substr(0, 4), "----");
        EXPECT_EQ(Data(5).substr(0, 6), c.course) << c.entry;
    }
    // This is the position of the last entry, EGKK, in degrees and minutes: 5108.9N reads as 51
    // degrees 08.9 minutes north.
    EXPECT_EQ(Data(2).substr(0, 17), "5108.9N /00010.2W");
}

TEST_F(RunwayDataTest, NoMatchClearsTheEntry)
{
    // The two entries fail differently: LFBO is in the database but has no runway holding 09,
    // while nothing is found for LFPG at all.
    for (const char* entry : {"LFBO09", "LFPG"}) {
        // Cleared for each entry, so that the message of the first cannot satisfy the check for
        // the second.
        fmc->typeOneMessage[0] = {};
        Enter1L(data, kId, entry);
        Show(data, kId);
        EXPECT_EQ(TypeOneText(), "NOT IN DATA BASE") << entry;
        EXPECT_EQ(fmc->runwayIdentEntry.valid, 0);
        EXPECT_EQ(Data(0).substr(0, 5), "@@@@ ");
        EXPECT_EQ(data.GetRunwayIndex(), -1);
    }
}

}  // namespace

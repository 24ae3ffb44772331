// AIRPORTS: the four nearest airports in order (ties in database order),
// truncated bearings, the 2-degree box, the UTC column and RETURN.
#include "fmgs/mcdu/pages/NearestAirport.h"
#include "fmgs/mcdu/base/McduKeys.h"

#include "fmgs/mcdu/base/McduPageFixture.h"
#include "support/ScratchFile.h"

#include <fstream>
#include <string>

namespace {

using namespace McduKey;

// Loads small airport tables and checks the rows the page draws around the aircraft position held
// in fmsInputs. The airport table is cleared through a static call, before and after each test, so
// no airports pass from one test to the next. Load has to come before the frame that is checked.
// The local Frame stands for staying on the page and hands its key straight to Update, so a test
// must add key-free frames itself between two presses.
constexpr int kId = McduPageId::kNearestAirport;

struct NearestAirportTest : McduPageFixture {
    CNearestAirportPage nearest;

    void SetUp() override
    {
        McduPageFixture::SetUp();
        CAirportManager::ClearDataBase();
        ASSERT_TRUE(nearest.Initialise(shm.get(), Links(0)));
        fmc->fmsInputs.presentLatitude = 45.0;
        fmc->fmsInputs.presentLongitude = 5.0;
    }
    void TearDown() override { CAirportManager::ClearDataBase(); }

    // ident|lat|lon lines of a database.
    void Load(const std::string& lines)
    {
        ScratchFile file("tmp_airports_", "", ".dat");
        // The stream is a temporary that is flushed and closed at the end of this statement, so
        // the file is complete before ReadDataBase opens it.
        std::ofstream(file.name) << "header\n; $Version$ = 1\n" << lines;
        ASSERT_TRUE(airports.ReadDataBase(file.name.c_str()));
    }
    int Frame(int key = kNoKey)
    {
        CMcduBasePage::SetPreviousPage(kId);
        return nearest.Update(key, "", kId);
    }
    std::string Ident(int row) const { return Data(row).substr(0, 4); }
};

TEST_F(NearestAirportTest, ListsTheFourNearestTiesInDatabaseOrder)
{
    // NRTH is 6 nm away, EAST and WEST about 21 nm each, FAR1 and FAR2 about 90 nm each. The ties
    // keep file order, so EAST comes before WEST, and FAR1 takes the fourth and last row ahead of
    // FAR2. OUTB is 2.5 degrees north, past the 2-degree box.
    Load("FAR1|46.5|5.0|100|0|A\n"
         "EAST|45.0|5.5|100|0|B\n"
         "OUTB|47.5|5.0|100|0|NEAR IN LINE BUT OUT OF THE BOX\n"
         "WEST|45.0|4.5|100|0|C\n"
         "FAR2|43.5|5.0|100|0|D\n"
         "NRTH|45.1|5.0|100|0|E\n");
    EXPECT_EQ(Frame(), kId);
    EXPECT_EQ(Title(), "        AIRPORTS         ");
    EXPECT_EQ(Label(0), "        BRG   DIST  UTC  ");
    const char* expected[] = {"NRTH", "EAST", "WEST", "FAR1"};
    for (int row = 0; row < 4; ++row)
        EXPECT_EQ(Ident(row), expected[row]) << row;
    EXPECT_EQ(Data(0).substr(6, 4), "  0T");
    // 0.1 degree of latitude is 6 minutes of arc, which is 6 nm.
    EXPECT_EQ(Data(0).substr(14, 4), "   6");
    EXPECT_EQ(Data(4), "[    ]                   ");
    EXPECT_EQ(Data(5), "                 RETURN> ");
}

TEST_F(NearestAirportTest, FewerAirportsLeaveRowsBlankAndNoneOutsideTheLimits)
{
    Load("NRTH|45.1|5.0|100|0|E\n"
         "NWST|45.1|4.999|100|0|F\n");
    Frame();
    EXPECT_EQ(Ident(0), "NRTH");
    EXPECT_EQ(Ident(1), "NWST");
    // 0.001 degree west over 0.1 degree north gives a bearing of about 359.6, which must be cut to
    // 359 and not rounded up to 360.
    EXPECT_EQ(Data(1).substr(6, 4), "359T");
    EXPECT_EQ(Data(2), std::string(25, ' '));
    EXPECT_EQ(Data(3), std::string(25, ' '));

    // Each position moves one coordinate far from both airports, so even the first row must be
    // blank.
    for (const auto& position : {std::pair{85.0, 5.0}, std::pair{45.0, 175.0}}) {
        fmc->fmsInputs.presentLatitude = position.first;
        fmc->fmsInputs.presentLongitude = position.second;
        Frame();
        EXPECT_EQ(Data(0), std::string(25, ' '));
    }
}

TEST_F(NearestAirportTest, UtcColumnNeedsClockAndSpeed)
{
    Load("NRTH|46.0|5.0|100|0|E\n");
    const struct {
        int time;
        float groundSpeed;
        // A time of 0 counts as no clock, and 4.9 is too slow for an estimate. In the last case
        // 36000 s is 10:00 and the 60 nm are flown within the hour, so checking the hour is
        // enough.
        bool shown;
    } cases[] = {{0, 200.0f, false}, {36000, 4.9f, false}, {36000, 200.0f, true}};
    for (const auto& c : cases) {
        fmc->fmsInputs.timeOfDay = c.time;
        fmc->fmsInputs.groundSpeed = c.groundSpeed;
        Frame();
        const std::string utc = Data(0).substr(19, 5);
        if (c.shown)
            EXPECT_EQ(utc.substr(0, 3), "10:");
        else
            EXPECT_EQ(utc, "---  ");
    }
}

TEST_F(NearestAirportTest, ReturnGoesToThePageBefore)
{
    Frame();
    EXPECT_EQ(Frame(kL3), kId);
    // These frames carry no key, so 3L is released before 6R is pressed.
    Frame();
    Frame();
    EXPECT_EQ(Frame(kR6), McduPageId::kBack);
}

}  // namespace

// WAYPOINT data: every exact match's position, the refusal of an unknown
// ident, and an ident found only inside a longer one.
#include "fmgs/mcdu/pages/WayPointData.h"

#include "NavDataFixture.h"

#include <string>

namespace {

constexpr int kId = McduPageId::kWayPointData;

struct WayPointDataTest : NavDataFixture {
    CWayPointDataPage data;

    void SetUp() override
    {
        NavDataFixture::SetUp();
        ASSERT_TRUE(data.Initialise(shm.get(), DataLinks()));
    }
};

TEST_F(WayPointDataTest, ThreeNavaidsShowThreePositionLines)
{
    Frame(data, kId);
    EXPECT_EQ(Title(), "        WAYPOINT         ");
    EXPECT_EQ(Data(0).substr(0, 7), "@@@@@@@");
    Enter1L(data, kId, "ABC");
    Show(data, kId);
    EXPECT_EQ(Data(0).substr(0, 3), "ABC");
    EXPECT_EQ(Label(1).substr(5, 8), "LAT/LONG");
    std::string rows;
    for (int row = 1; row <= 3; ++row) {
        EXPECT_EQ(Data(row)[8], '/') << row;
        rows += Data(row).substr(0, 17) + ";";
    }
    for (const char* position : {"4500.0N /00500.0E", "4600.0N /00600.0E", "4700.0N /00700.0E"})
        EXPECT_NE(rows.find(position), std::string::npos) << position;
    EXPECT_EQ(Data(4), std::string(25, ' '));
    std::string classes;
    for (int i = 0; i < 3; ++i)
        classes += std::string(fmc->waypointDataResults[i].classText) + ";";
    EXPECT_NE(classes.find("VOR;"), std::string::npos);
    EXPECT_NE(classes.find("NDB;"), std::string::npos);
}

TEST_F(WayPointDataTest, FixesExactOnlyAndUnknownIdentsRefused)
{
    const struct {
        const char* ident;
        bool standing;   // the entry is still shown after the lookup
        bool position;   // a position line on row 1
    } cases[] = {
        {"LACOU", true, true},
        {"ACOU", true, false},  // found inside LACOU only: no message, no position
        {"XYZ", false, false},
        {"QQQQQ", false, false},
    };
    for (const auto& c : cases) {
        fmc->typeOneMessage[0] = {};
        Enter1L(data, kId, c.ident);
        Show(data, kId);
        EXPECT_EQ(fmc->waypointIdentEntry.valid != 0, c.standing) << c.ident;
        EXPECT_EQ(TypeOneText() == "NOT IN DATA BASE", !c.standing) << c.ident;
        EXPECT_EQ(Data(1)[8] == '/', c.position) << c.ident;
        if (!c.standing) {
            EXPECT_EQ(Data(0).substr(0, 7), "@@@@@@@") << c.ident;
        }
    }
}

}  // namespace

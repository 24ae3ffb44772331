// The wind history driven through the whole FMGC model: its defaults in the
// climb winds and the descent winds kept as history after the flight.
#include "LfboToLfmnScript.h"

#include <gtest/gtest.h>

namespace {

struct WindHistoryScript : LfboToLfmnScript {};

// Before any flight has ended, HISTORY WIND (from CLIMB WIND in preflight)
// holds three default winds; INSERT copies them into the climb winds.
TEST_F(WindHistoryScript, HistoryWindDefaultsGoIntoTheClimbWinds)
{
    Press("INIT");
    Press("R5");
    ASSERT_EQ(Page(), McduPageId::kClimbWind) << h.Dump(0);
    const char* const winds[] = {"230^/020/FL050", "235^/028/FL150", "235^/033/FL250"};
    EXPECT_EQ(h.DataLine(0, 0).find(winds[0]), std::string::npos) << h.Dump(0);
    Press("R1", 4);
    ASSERT_EQ(Page(), McduPageId::kWindHistory) << h.Dump(0);
    for (int row = 0; row < 3; ++row)
        EXPECT_NE(h.DataLine(0, row).find(winds[row]), std::string::npos) << row << "\n" << h.Dump(0);
    EXPECT_EQ(Field(h.DataLine(0, 3), 0), "") << h.Dump(0);

    Press("R6", 4);
    ASSERT_EQ(Page(), McduPageId::kClimbWind) << h.Dump(0);
    for (int row = 0; row < 3; ++row)
        EXPECT_NE(h.DataLine(0, row).find(winds[row]), std::string::npos) << row << "\n" << h.Dump(0);
}

// At the end of a flight (the host's phase DONE and out of it again) the
// descent winds become the history winds of the next flight.
TEST_F(WindHistoryScript, DescentWindsBecomeTheHistoryWindsAfterTheFlight)
{
    Press("INIT");
    Press("R5");
    Press("R5");
    Press("R5");
    ASSERT_EQ(Page(), McduPageId::kDescentWind) << h.Dump(0);
    Enter("300/50/FL100", "L1");
    const std::string descent = Field(h.DataLine(0, 0), 0);
    ASSERT_NE(descent.find("FL100"), std::string::npos) << h.Dump(0);

    WriteAt<std::int32_t>(h.Raw(), kGsFmgsPhase, 8);
    h.Step(4);
    WriteAt<std::int32_t>(h.Raw(), kGsFmgsPhase, 1);
    h.Step(4);
    Press("INIT");
    Press("R5");
    Press("R1", 4);
    ASSERT_EQ(Page(), McduPageId::kWindHistory) << h.Dump(0);
    EXPECT_EQ(Field(h.DataLine(0, 0), 0), descent) << h.Dump(0);
    EXPECT_EQ(h.Dump(0).find("230^/020/FL050"), std::string::npos) << h.Dump(0);
}

}  // namespace

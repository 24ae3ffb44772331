// The FMGS state file saved and restored through the whole FMGC model: a file
// cut short or damaged is refused whole, and the plan flown stays.
#include "PreflightPlanScript.h"

#include "foundation/SettingsFileClass.h"
#include "support/ScratchFile.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

struct StateRestoreScript : PreflightPlanScript {
    ScratchFile file{"StateRestoreScript", "", ".qnf"};

    bool Restore()
    {
        SettingsFileClass named(file.name, SettingsFileClass::Read);
        return h.Fmc().RestoreFlightPlans(&named);
    }
    // F-PLN's first four lines up to their times, and the DEST line.
    std::string Plan()
    {
        Press("F-PLN", 4);
        std::string plan;
        for (int row : {0, 1, 2, 3, 5})
            plan += h.DataLine(0, row).substr(0, 8) + "|";
        return plan;
    }
};

// The text without the line that starts with key.
std::string WithoutLine(const std::string& text, const std::string& key)
{
    const std::size_t at = text.find("\n" + key);
    if (at == std::string::npos)
        return text;
    return text.substr(0, at + 1) + text.substr(text.find('\n', at + 1) + 1);
}

std::string WithLine(const std::string& text, const std::string& key, const std::string& line)
{
    const std::size_t at = text.find("\n" + key);
    if (at == std::string::npos)
        return text;
    return text.substr(0, at + 1) + line + text.substr(text.find('\n', at + 1));
}

// LFBD ALPHA LFBI saved; the cost index typed after the save shows whether the
// restore reset the model. A damaged active section is refused whole and says
// why; the intact file comes back whole.
TEST_F(StateRestoreScript, ADamagedSectionIsRefusedWholeAndThePlanStays)
{
    BuildPlan();
    ASSERT_NO_FATAL_FAILURE(ClearDiscontinuity());
    {
        SettingsFileClass out(file.name, SettingsFileClass::Write);
        ASSERT_TRUE(h.Fmc().SaveFlightPlans(&out));
    }
    const std::string saved = file.Read();
    ASSERT_NE(saved.find("WPTS\t = 4"), std::string::npos) << saved;
    const std::string plan = Plan();
    ASSERT_EQ(plan, "LFBD    |ALPHA   |LFBI    |---- END|LFBI    |") << h.Dump(0);
    Press("INIT", 4);
    Enter("80", "L5");
    ASSERT_EQ(h.DataLine(0, 4).substr(0, 3), " 80") << h.Dump(0);

    struct Case {
        const char* what;
        std::function<std::string(const std::string&)> damage;
        const char* why;
    };
    const Case cases[] = {
        {"two waypoint lines gone",
         [](const std::string& t) { return WithoutLine(WithoutLine(t, "WAYPOINT2"), "WAYPOINT3"); },
         "WAYPOINT2 of 4 missing in [FMGS_ACT]"},
        {"cut after the second waypoint", [](const std::string& t) { return t.substr(0, t.find("\nWAYPOINT2") + 1); },
         "WAYPOINT2 of 4 missing in [FMGS_ACT]"},
        {"bad fields in a waypoint line",
         [](const std::string& t) {
             return WithLine(t, "WAYPOINT1", "WAYPOINT1 = 1||ALPHA|95.0|0.200000|6|5|6|0|0|20004|0|0|0|0");
         },
         "WAYPOINT1 of [FMGS_ACT] has bad fields"},
        {"a waypoint kind beyond the table",
         [](const std::string& t) {
             return WithLine(t, "WAYPOINT2", "WAYPOINT2 = 1||LFBI|46.5875|0.3067|48|3|1|0|0|99998|0|0|0|0");
         },
         "WAYPOINT2 of [FMGS_ACT] has bad fields"},
        {"a waypoint line too short",
         [](const std::string& t) { return WithLine(t, "WAYPOINT1", "WAYPOINT1 = 1||ALPHA"); },
         "WAYPOINT1 of [FMGS_ACT] has bad fields"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        file.Write(c.damage(saved));
        EXPECT_FALSE(Restore());
        EXPECT_NE(std::string(h.Fmc().GetErrorText()).find(c.why), std::string::npos) << h.Fmc().GetErrorText();
        EXPECT_EQ(h.Fmc().GetWayPointCount(), 4);
        EXPECT_EQ(Plan(), plan) << h.Dump(0);
        Press("INIT", 4);
        EXPECT_EQ(h.DataLine(0, 4).substr(0, 3), " 80") << "the model was not reset\n" << h.Dump(0);
    }

    file.Write(saved);
    EXPECT_TRUE(Restore()) << h.Fmc().GetErrorText();
    EXPECT_EQ(Plan(), plan) << h.Dump(0);
    Press("INIT", 4);
    EXPECT_NE(h.DataLine(0, 4).substr(0, 3), " 80") << "the saved cost index comes back\n" << h.Dump(0);
}

}  // namespace

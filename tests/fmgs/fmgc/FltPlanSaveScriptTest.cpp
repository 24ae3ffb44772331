// FLT PLAN SAVE driven through the whole FMGC model: the file written and the
// names refused.
#include "PreflightPlanScript.h"

#include <gtest/gtest.h>

namespace {

struct FltPlanSaveScript : PreflightPlanScript {};

// FLT PLAN SAVE (MCDU MENU, ATSU): a named plan is written to the host's
// Routes folder and reads back with its waypoints; names that could leave
// the folder or do not fit are refused and write nothing, each with its
// FORMAT ERROR once the crew has cleared the one before.
TEST_F(FltPlanSaveScript, FlightPlanSaveWritesTheFileAndRefusesUnsafeNames)
{
    namespace fs = std::filesystem;
    const fs::path folder = fs::temp_directory_path() / ("fpsave-script" + std::to_string(getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder / "Routes");
    struct Cleanup {
        fs::path path;
        ~Cleanup() { fs::remove_all(path); }
    } const cleanup{folder};
    const std::string text = folder.string();
    unsigned char* field = h.Raw() + kGsMcduKeysFits7To9 + kMcduKeySaveFolder;
    std::memset(field, 0, kMcduKeySaveFolderSize);
    std::memcpy(field, text.data(), std::min(text.size(), kMcduKeySaveFolderSize - 1));

    BuildPlan();
    Press("MCDU-MENU", 4);
    Press("L6", 4);  // ATSU
    Press("R5", 4);
    ASSERT_NE(h.Title(0).find("FLT PLAN SAVE"), std::string::npos) << h.Dump(0);
    for (const char* name : {"../X", "A/B", "ABCDEFGHIJKLM"}) {
        Enter(name, "L1");
        EXPECT_EQ(Message(), "FORMAT ERROR") << name << "\n" << h.Dump(0);
        EXPECT_EQ(h.DataLine(0, 0).substr(0, 12), "@@@@@@@@@@@@") << name << "\n" << h.Dump(0);
        EXPECT_EQ(h.DataLine(0, 1).find("SAVE"), std::string::npos) << name << "\n" << h.Dump(0);
        ClearMessage();
        Press("L2", 4);
    }
    EXPECT_TRUE(fs::is_empty(folder / "Routes"));

    Enter("LFBDLFBI_1", "L1");
    EXPECT_EQ(Message(), "") << h.Dump(0);
    EXPECT_EQ(h.DataLine(0, 0).substr(0, 10), "LFBDLFBI_1") << h.Dump(0);
    EXPECT_EQ(h.DataLine(0, 1).substr(0, 17), "<SAVE FLIGHT PLAN") << h.Dump(0);
    Press("L2", 4);
    EXPECT_NE(h.DataLine(0, 4).find("FLIGHT PLAN SAVED"), std::string::npos) << h.Dump(0);
    EXPECT_EQ(h.DataLine(0, 0).substr(0, 12), "@@@@@@@@@@@@") << h.Dump(0);

    const fs::path file = folder / "Routes" / "LFBDLFBI_1.Flp";
    CFltPlanAccess reader;
    ASSERT_TRUE(reader.ReadFlightPlan(file.string().c_str(), nullptr));
    ASSERT_EQ(reader.GetPlanCount(), 1);
    FlightPlanEntry entry{};
    ASSERT_TRUE(reader.GetPlanEntry(0, &entry));
    EXPECT_STREQ(entry.name, "ALPHA");
}

}  // namespace

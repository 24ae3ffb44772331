// Holds the folders to their layers: every `#include "folder/..."` in src/
// and tests/ must name a folder its own folder may use. Change the table with
// the design, never to let an include through.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Which source folders each source folder may include, besides itself and
// everything those folders may include in turn (docs/layout.md).
const std::map<std::string, std::set<std::string>> kUses = {
    {"platform", {}},
    {"foundation", {"platform"}},
    // The byte layout of the two shared blocks.
    {"shm", {"foundation"}},
    {"startup", {"shm"}},
    {"navdb", {"shm"}},
    {"panels", {"shm"}},
    // The drawing framework: context, item and unit bases, generic items.
    {"display", {"shm"}},
    // Instrument items and pages.
    {"pfd", {"display"}},
    {"ecam/items", {"display"}},
    {"ecam/pages", {"ecam/items"}},
    {"ecam/a320", {"ecam/pages"}},
    // The ROSE ILS page owns the PFD's deviation scale for its glide slope.
    {"nd", {"ecam/items", "pfd", "navdb"}},
    // The units that own the items, and the display manager.
    {"units", {"pfd", "nd", "ecam/a320"}},
    // The ARINC bus between the avionics models, and the flight controls on it.
    {"arinc", {"shm"}},
    {"fcc", {"arinc", "startup"}},
    // Flight management, one stack above the flight controls: the plan records
    // and page and plan links below the route and performance code; the MCDU
    // (base page, scratchpad messages, flight-plan pages, other pages) above
    // them; the MCDU manager, dispatcher and CDualFmc on top.
    {"fmgs/base", {"navdb", "fcc"}},
    {"fmgs/route", {"fmgs/base"}},
    {"fmgs/perf", {"fmgs/route"}},
    {"fmgs/mcdu/base", {"fmgs/perf"}},
    {"fmgs/mcdu/fpln", {"fmgs/mcdu/base"}},
    {"fmgs/mcdu/pages", {"fmgs/mcdu/fpln"}},
    {"fmgs/fmgc", {"fmgs/mcdu/pages"}},
    // The application: the main dialog, its loop and the settings reader.
    {"ostrel", {"units", "panels", "startup"}},
};

// Every folder with all it may include, directly or through another.
std::map<std::string, std::set<std::string>> Closure()
{
    std::map<std::string, std::set<std::string>> all;
    for (const auto& [folder, uses] : kUses) {
        std::set<std::string> reach;
        std::vector<std::string> todo(uses.begin(), uses.end());
        while (!todo.empty()) {
            const auto next = todo.back();
            todo.pop_back();
            if (!reach.insert(next).second || !kUses.count(next))
                continue;
            for (const auto& u : kUses.at(next))
                todo.push_back(u);
        }
        all[folder] = reach;
    }
    return all;
}

const std::map<std::string, std::set<std::string>> kAllowed = Closure();

// A folder with all it may include.
std::set<std::string> AndBelow(const std::string& folder)
{
    auto all = kAllowed.at(folder);
    all.insert(folder);
    return all;
}

std::set<std::string> Both(std::set<std::string> a, const std::set<std::string>& b)
{
    a.insert(b.begin(), b.end());
    return a;
}

// Test folders use what their source folder may use, their own folder, the
// block layout (to build host records) and the shared fixtures; these have no
// source folder of their own.
const std::map<std::string, std::set<std::string>> kTestOnly = {
    {"support", AndBelow("ostrel")},
    // The test host embeds the flight-management library over the block.
    {"host", Both(AndBelow("shm"), AndBelow("fmgs/fmgc"))},
    {"layering", {}},
    {"tools", {"platform"}},
    {"e2e", {"platform"}},
    // One target per reader of outside input: the program's and the
    // flight-management library's.
    {"fuzz", Both(AndBelow("ostrel"), AndBelow("fmgs/fmgc"))},
    // A host process holding both the displays and the flight-management
    // library (the program itself never holds the library).
    {"embedding", Both(AndBelow("ostrel"), AndBelow("fmgs/fmgc"))},
};

const fs::path kRoot = OSTREL_SOURCE_DIR;

bool IsSource(const fs::path& p)
{
    const auto ext = p.extension().string();
    return ext == ".h" || ext == ".cpp" || ext == ".hpp" || ext == ".cc";
}

// The longest table folder that holds `relative`.
template <class Table>
std::string OwningFolder(const Table& table, const std::string& relative)
{
    std::string best;
    for (const auto& [folder, uses] : table) {
        if (relative.rfind(folder + "/", 0) == 0 && folder.size() > best.size())
            best = folder;
    }
    return best;
}

// The folder part of an include (everything but the file name), if it is one
// of the source folders.
std::string IncludedFolder(const std::string& include)
{
    const auto slash = include.rfind('/');
    if (slash == std::string::npos)
        return {};
    return OwningFolder(kAllowed, include);
}

struct Include {
    fs::path file;
    int line;
    std::string target;
};

std::vector<Include> QuotedIncludes(const fs::path& under)
{
    static const std::regex kInclude(R"re(^\s*#\s*include\s+"([^"]+)")re");
    std::vector<Include> found;
    for (const auto& entry : fs::recursive_directory_iterator(under)) {
        if (!entry.is_regular_file() || !IsSource(entry.path()))
            continue;
        std::ifstream in(entry.path());
        std::string text;
        int line = 0;
        while (std::getline(in, text)) {
            ++line;
            std::smatch m;
            if (std::regex_search(text, m, kInclude))
                found.push_back({entry.path(), line, m[1]});
        }
    }
    return found;
}

std::string Where(const Include& inc)
{
    return fs::relative(inc.file, kRoot).string() + ":" + std::to_string(inc.line) + " includes \"" + inc.target +
           "\"";
}

TEST(Layering, TheTableListsEveryFolderBelowTheFoldersThatUseIt)
{
    // Acyclic by construction: each folder's uses come earlier in a bottom-up order.
    std::vector<std::string> order;
    std::set<std::string> placed;
    while (placed.size() < kUses.size()) {
        bool progress = false;
        for (const auto& [folder, uses] : kUses) {
            if (placed.count(folder))
                continue;
            bool ready = true;
            for (const auto& u : uses) {
                ASSERT_TRUE(kUses.count(u)) << folder << " uses " << u << ", which the table does not list";
                ready = ready && placed.count(u);
            }
            if (ready) {
                placed.insert(folder);
                order.push_back(folder);
                progress = true;
            }
        }
        ASSERT_TRUE(progress) << "the table has a cycle";
    }
}

TEST(Layering, EverySourceFolderIsInTheTable)
{
    for (const auto& entry : fs::recursive_directory_iterator(kRoot / "src")) {
        if (!entry.is_regular_file() || !IsSource(entry.path()))
            continue;
        const auto relative = fs::relative(entry.path(), kRoot / "src").string();
        EXPECT_FALSE(OwningFolder(kAllowed, relative).empty()) << relative << " lies in no folder of the table";
    }
}

// A folder inside another folder of the table would sit in its parent's
// layer by its path whatever the table says: no folder nests in another.
TEST(Layering, NoFolderOfTheTableNestsInAnother)
{
    for (const auto& [outer, outerUses] : kUses) {
        for (const auto& [inner, innerUses] : kUses)
            EXPECT_FALSE(inner != outer && inner.rfind(outer + "/", 0) == 0) << inner << " lies inside " << outer;
    }
}

TEST(Layering, SourceIncludesOnlyFoldersBelowItsOwn)
{
    int checked = 0;
    for (const auto& inc : QuotedIncludes(kRoot / "src")) {
        const auto own = OwningFolder(kAllowed, fs::relative(inc.file, kRoot / "src").string());
        const auto target = IncludedFolder(inc.target);
        if (own.empty() || target.empty() || target == own)
            continue;
        ++checked;
        EXPECT_TRUE(kAllowed.at(own).count(target)) << Where(inc);
    }
    EXPECT_GT(checked, 100);
}

TEST(Layering, TestsIncludeWhatTheirSourceFolderMay)
{
    int checked = 0;
    for (const auto& inc : QuotedIncludes(kRoot / "tests")) {
        const auto relative = fs::relative(inc.file, kRoot / "tests").string();
        std::set<std::string> allowed;
        std::string own = OwningFolder(kAllowed, relative);
        if (!own.empty()) {
            allowed = kAllowed.at(own);
            allowed.insert(own);
            allowed.insert("shm");
        } else {
            own = OwningFolder(kTestOnly, relative);
            ASSERT_FALSE(own.empty()) << relative << " lies in no test folder of the table";
            allowed = kTestOnly.at(own);
        }
        if (inc.target.rfind("support/", 0) == 0 || inc.target.find('/') == std::string::npos)
            continue;
        EXPECT_EQ(inc.target.find(".."), std::string::npos) << Where(inc) << ": name the folder, not a path up";
        const auto target = IncludedFolder(inc.target);
        if (target.empty())
            continue;
        ++checked;
        EXPECT_TRUE(allowed.count(target)) << Where(inc);
    }
    EXPECT_GT(checked, 100);
}

}  // namespace

// A base page over a zeroed GenericSim block and plan record, with a route
// link that records what the page asks of it.
#pragma once

#include "fmgs/mcdu/base/CMcduBasePage.h"
#include "fmgs/mcdu/base/McduKeys.h"
#include "foundation/BlockAccess.h"
#include "support/GenericSimBuilder.h"
#include "support/McduScreenDump.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// Opens the protected tables a page fills in its constructor.
struct TestPage : CMcduBasePage {
    using CMcduBasePage::fmcBlock;
    using CMcduBasePage::lskEnabled;
    using CMcduBasePage::lskKind;
    using CMcduBasePage::nextPageEnabled;
    using CMcduBasePage::routeManager;
    using CMcduBasePage::sharedMemory;
    using CMcduBasePage::textList;

    // Left keys use column 0 of the table and the rest column 1. The else branch doesn't check its
    // range, so a key outside L1 to L6 must be one of the right-hand keys or the index runs off
    // the array.
    void SetKind(int key, int kind)
    {
        if (key >= McduKey::kL1 && key <= McduKey::kL6)
            lskKind[key - McduKey::kL1][0] = kind;
        else
            lskKind[key - McduKey::kR1][1] = kind;
    }
};

// Most actions are logged as text in `calls`, so one vector comparison checks both content and
// order. Crossing-point requests and waypoint names have their own lists, and the lookups answer
// from fields the test fills in beforehand.
struct FakeRouteLink : McduRouteLink {
    std::vector<std::string> calls;
    bool hasDestination = false;
    waypoint destination{};
    // Returned unchanged by InsertXingPoints, whatever count was requested; a test sets it to
    // steer the page's reaction.
    int xingResult = 3;
    struct Xing {
        double first, step;
        int count;
        bool isLatitude, deleteOld;
    };
    std::vector<Xing> xings;
    std::vector<std::string> names;
    // Negative means that no plan waypoint exists. It is also what the name lookup returns until a
    // test sets an id.
    int planUniqueId = -1;
    waypoint planWaypoint{};

    void EnableAlternate(int slot) override { calls.push_back("EnableAlternate " + std::to_string(slot)); }
    void AcceptTemporaryAlternate() override { calls.push_back("AcceptTemporaryAlternate"); }
    void MakeAlternateDestination() override { calls.push_back("MakeAlternateDestination"); }
    void UpdateAllWayPoints() override { calls.push_back("UpdateAllWayPoints"); }
    void InsertNewDestination(int slot) override { calls.push_back("InsertNewDestination " + std::to_string(slot)); }
    int InsertDiscontinuity(int slot, bool) override
    {
        calls.push_back("InsertDiscontinuity " + std::to_string(slot));
        // A fixed id that a test can recognise wherever the page uses the result.
        return 77;
    }
    int InsertXingPoints(double first, double step, int count, bool isLatitude, bool deleteOld) override
    {
        xings.push_back({first, step, count, isLatitude, deleteOld});
        return xingResult;
    }
    bool InsertPlaceDistanceWaypoint(int, const char* name, const char*, double, bool) override
    {
        // Copied into a std::string, so the page may reuse its buffer afterwards, but the name
        // must not be null.
        names.push_back(name);
        return true;
    }
    bool InsertPbdWaypointAtIndex(int, const char* name, int, double, double, bool) override
    {
        names.push_back(name);
        return true;
    }
    bool InsertPbdWaypointAtPosition(int, const char* name, double, double, double, double, bool) override
    {
        names.push_back(name);
        return true;
    }
    // The name is ignored: each lookup yields the same configured id.
    int FindUniqueIdByName(const char*) const override { return planUniqueId; }
    bool AcquireWayPoint(waypoint& out, int uniqueId) override
    {
        // The second condition matters for the default: asking for -1 would otherwise match
        // planUniqueId and hand out an empty waypoint. On failure `out` is left as it was.
        if (uniqueId != planUniqueId || uniqueId < 0)
            return false;
        out = planWaypoint;
        return true;
    }
    bool GetDestinationData(waypoint& out) const override
    {
        if (hasDestination)
            out = destination;
        return hasDestination;
    }
    // Deliberately silent, so these calls leave no entry in `calls`; a test that cares about
    // constraints derives from this type and overrides them.
    void SetTgtAltConstraint(int, double, bool, bool) override {}
    void UpdateTgtSpd(int, double) override {}
    double GetEstAltById(int) const override { return 0.0; }
    bool GetEfobById(int, double&) const override { return false; }
};

struct FakePerfLink : McduPerfLink {
    bool HasAltitudeConstraint(int) const override { return false; }
};

// Owns the block, the plan record and the link doubles; pages receive raw pointers to them. `page`
// is declared last so that it is destroyed before what it points to.
struct McduPageFixture : ::testing::Test {
    std::unique_ptr<GenericSimBlock> shm = GenericSimBuilder::NewBlock();
    std::unique_ptr<RoutePageInterface> fmc = std::make_unique<RoutePageInterface>();
    FakeRouteLink route;
    FakePerfLink perf;
    WayPointManager* navAids = reinterpret_cast<WayPointManager*>(0x10);  // never called by the base
    CAirportManager airports;
    // Like navAids, a non-null placeholder address with no object behind it; it must never be
    // dereferenced.
    CRunwayManager* runways = reinterpret_cast<CRunwayManager*>(0x20);
    TestPage page;

    void SetUp() override
    {
        // The shared values belong to the whole program: every test starts them afresh.
        const std::int32_t none[CMcduBasePage::kNameKinds] = {};
        CMcduBasePage::SetEntryCounters(none);
        CMcduBasePage::SetWeightUnitFactor(1.0);
        // Scrolling is reset through a throwaway page for each side, since it outlives a single
        // page object. Without this, a test could start at the scroll position left by an earlier
        // one.
        for (int s = 0; s < 2; ++s) {
            TestPage other;
            other.Initialise(shm.get(), s, fmc.get());
            other.ResetScrolling();
            other.SetScrollIndex(0);
        }
        ASSERT_TRUE(page.Initialise(shm.get(), Links(0)));
    }

    // Builds a fresh set on each call, so a test can swap single links before initialising its own
    // page, as the constraint tests do. The pointers are non-owning and valid only while the
    // fixture lives.
    McduPageLinks Links(int side, bool secondary = false)
    {
        return McduPageLinks{side, static_cast<std::uint8_t>(secondary ? 1 : 0), fmc.get(), navAids, &airports,
                             runways, &route, &perf};
    }

    std::string Data(int row, int side = 0) const { return mcdu_dump::DataLine(shm.get(), side, row); }
    std::string Label(int row, int side = 0) const { return mcdu_dump::LabelLine(shm.get(), side, row); }
    // One letter per screen column, so the same index and width select matching parts of this
    // string and of Data(row).
    std::string DataColours(int row) const
    {
        return mcdu_dump::LineColours(shm.get(), 0, McduDataLineOffset(row));
    }
    std::string LabelColours(int row) const
    {
        return mcdu_dump::LineColours(shm.get(), 0, McduLabelLineOffset(row));
    }
    std::string Title() const { return mcdu_dump::TitleLine(shm.get(), 0); }
    // The scratchpad message the page's handler posted for the side.
    std::string Posted(int side = 0) const
    {
        const auto& slot = fmc->mcduMessage[side];
        // The length is bounded by the array because a completely filled text need not have a
        // terminator.
        return std::string(slot.text, strnlen(slot.text, sizeof slot.text));
    }
    std::string TypeOneText(int side = 0) const
    {
        const auto& record = fmc->typeOneMessage[side];
        // Text counts only while its pending flag is set; otherwise the result is empty, even if
        // old characters remain in the record.
        return record.textPending != 0 ? std::string(record.text, strnlen(record.text, sizeof record.text)) : "";
    }
    std::int32_t ScreenWord(int index, int side = 0) const
    {
        // The index counts 32-bit words, so index 3 reads the four bytes at offset 12 from the
        // start of the side's word area.
        return ReadAt<std::int32_t>(shm->raw, McduScreenOffset(side) + kMcduScreenWords + 4 * index);
    }
};

// The display manager's standby instruments: each initialised on its own
// position and drawn from the standby record of the block, on the paints the
// options and the rotation give them.
#include "display/CBaseDisplay.h"
#include "units/CDisplayManager.h"
#include "shm/GenericSimLayout.h"
#include "shm/SharedBlocks.h"
#include "platform/RecordingDeviceContext.h"

#include "support/GenericSimBuilder.h"
#include "support/PfdFixtures.h"
#include "support/UnitPlacement.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The drawing calls, without the selections (state left by earlier units).
std::vector<std::string> Calls(const RecordingDeviceContext& rec)
{
    std::vector<std::string> out;
    for (const DcRecord& r : rec.Records()) {
        if (r.op == DcOp::SelectPen || r.op == DcOp::SelectBrush || r.op == DcOp::SelectFont ||
            r.op == DcOp::SetTextColor || r.op == DcOp::SetBkColor || r.op == DcOp::SetBkMode) {
            continue;
        }
        std::ostringstream key;
        key << DcOpName(r.op);
        for (const DcPoint& p : r.points) {
            key << " " << p.x << "," << p.y;
        }
        key << " [" << r.rect.left << "," << r.rect.top << "," << r.rect.right << "," << r.rect.bottom << "] " << r.text;
        out.push_back(key.str());
    }
    return out;
}

bool ContainsRun(const std::vector<std::string>& all, const std::vector<std::string>& run)
{
    return !run.empty() && std::search(all.begin(), all.end(), run.begin(), run.end()) != all.end();
}

class StandbyWiringTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        block = GenericSimBuilder::NewBlock();
        GenericSimBuilder(*block).SetFontSizes();
        ctx.SetDC(&rec, block.get());
        NewManager();
        standby = StandbyFixture();
        GenericSimBuilder(*block).SetStandby(standby);
    }

    // The needles paint out their last position: start each case afresh.
    void NewManager()
    {
        manager = std::make_unique<CDisplayManager>();
        ASSERT_TRUE(manager->Initialise(trnShm.data(), block.get(), &ctx));
    }

    std::vector<std::string> Paint(DisplayRect view)
    {
        rec.Clear();
        manager->Draw(view, &rec);
        return Calls(rec);
    }

    UnitInitRecord Unit(int row) const
    {
        const DisplayPosition& p = manager->GetPosition(row);
        return PlaceUnit(0, {p.left, p.top, p.right, p.bottom}, manager->GetScale(), const_cast<CBaseDisplay*>(&ctx),
                         block.get());
    }

    // What a fresh instrument on the row draws from the same record.
    std::vector<std::string> Twin(int row)
    {
        rec.Clear();
        if (row == 9) {
            CStndbyAtt att;
            att.Initialise(Unit(row));
            att.Draw(standby);
        } else if (row == 10) {
            CStndbyAsi asi;
            asi.Initialise(Unit(row));
            asi.Draw(standby);
        } else {
            CStndbyAlt alt;
            alt.Initialise(Unit(row));
            alt.Draw(standby);
        }
        return Calls(rec);
    }

    static constexpr DisplayRect kNoDisplayView = {3000, 5000, 3100, 5100};

    std::unique_ptr<GenericSimBlock> block;
    std::vector<unsigned char> trnShm = std::vector<unsigned char>(64);
    RecordingDeviceContext rec{2600, 2600};
    CBaseDisplay ctx;
    std::unique_ptr<CDisplayManager> manager;
    StandbyRecord standby{};
};

TEST_F(StandbyWiringTest, InstrumentsDrawTheStandbyRecordOnTheirPositions)
{
    struct Case {
        const char* name;
        unsigned char fullUpdate;
        unsigned char standbySmooth;
        bool drawn;
    } cases[] = {
        {"no option, no standby position in view", 0, 0, false},
        {"full update", 1, 0, true},
        {"standby smooth", 0, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NewManager();
        GenericSimBuilder(*block).Set<unsigned char>(kGsFullUpdateOption, c.fullUpdate);
        GenericSimBuilder(*block).Set<unsigned char>(kGsStandbySmoothOption, c.standbySmooth);
        const std::vector<std::string> paint = Paint(kNoDisplayView);
        for (int row : {9, 10, 11}) {
            EXPECT_EQ(ContainsRun(paint, Twin(row)), c.drawn) << row;
        }
    }
}

TEST_F(StandbyWiringTest, RotationDrawsTheVisibleInstrumentOnItsPaint)
{
    // A view on the standby airspeed indicator only: its row is the only
    // one visible, so every paint draws it.
    const DisplayPosition& asi = manager->GetPosition(10);
    const DisplayRect view{asi.left + 10, asi.top + 10, asi.left + 20, asi.top + 20};
    const std::vector<std::string> paint = Paint(view);
    EXPECT_TRUE(ContainsRun(paint, Twin(10)));
    EXPECT_FALSE(ContainsRun(paint, Twin(9)));
    EXPECT_FALSE(ContainsRun(paint, Twin(11)));
}

TEST_F(StandbyWiringTest, FailureFlagsComeFromTheRecord)
{
    GenericSimBuilder(*block).Set<unsigned char>(kGsFullUpdateOption, 1);
    const std::vector<std::string> valid = Paint(kNoDisplayView);
    EXPECT_TRUE(ContainsRun(valid, Twin(9)));
    standby.attitudeValid = 0;
    standby.altimeterValid = 0;
    GenericSimBuilder(*block).SetStandby(standby);
    const std::vector<std::string> failed = Paint(kNoDisplayView);
    EXPECT_NE(valid, failed);
    EXPECT_TRUE(ContainsRun(failed, Twin(9)));
}

} // namespace

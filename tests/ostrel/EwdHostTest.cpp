// The test host's E/WD engine record commands against a block this test
// holds: fields by their layout names, per engine, and the engines script run
// to its end.
#include "foundation/BlockAccess.h"
#include "ostrel/QN_P_0001_02_Shm.h"
#include "platform/NamedBlock.h"
#include "shm/EwdEngineRecord.h"
#include "shm/GenericSimLayout.h"
#include "shm/NdRecord.h"

#include "HostBlockFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

using R = EwdEngineRecord;

class EwdHostTest : public HostBlockFixture {
protected:
    EwdHostTest() : HostBlockFixture("ewd_host_test") {}
    int Host(const std::vector<std::string>& args, double timeout = 20.0)
    {
        return RunToEnd(args, {}, timeout, out);
    }
    template <typename T>
    T Field(std::size_t offset) const
    {
        return ReadAt<T>(gs, kGsEwdRecord + offset);
    }
};

TEST_F(EwdHostTest, FieldsByTheirLayoutNames)
{
    ASSERT_EQ(Host({OSTREL_HOST, "-c",
                    "open; ewd engine-type 2 power 0x3F mode-text \"MCT FLX TOGA\" thrust-limit 92.5 "
                    "flap-position 16 flap-state-bits 0x28 idle 1 flash-phase 1; "
                    "ewd-engine 2 egt 845.5 egt-status 4 egt-amber 850 n1-limit 104.0 avail 1"}),
              0)
        << out;
    EXPECT_EQ(Field<int>(R::kEngineType), 2);
    EXPECT_EQ(Field<unsigned char>(R::kPowerBits), 0x3F);
    EXPECT_EQ(std::string(TextAt(gs, kGsEwdRecord + R::kModeText), R::kModeTextSize), "MCT FLX TOGA");
    EXPECT_EQ(Field<float>(R::kThrustLimit), 92.5f);
    EXPECT_EQ(Field<unsigned char>(R::kFlapPosition), 16);
    EXPECT_EQ(Field<unsigned char>(R::kFlapStateBits), 0x28);
    EXPECT_EQ(Field<unsigned char>(R::kIdle), 1);
    EXPECT_EQ(ReadAt<unsigned char>(gs, kGsSimFlag), 1);
    // Engine 2 is the record's second engine.
    EXPECT_EQ(Field<float>(R::kEgt + R::kPairStride), 845.5f);
    EXPECT_EQ(Field<int>(R::kEgt + R::kPairStride + 4), 4);
    EXPECT_EQ(Field<float>(R::kEgt), 0.0f);
    EXPECT_EQ(Field<float>(R::kEgtAmber + R::kWordStride), 850.0f);
    EXPECT_EQ(Field<float>(R::kN1Limits + R::kLimitStride + 12), 104.0f);
    EXPECT_EQ(Field<unsigned char>(R::kAvail + 1), 1);

    // The fields only the A320-family display reads.
    ASSERT_EQ(Host({OSTREL_HOST, "-c",
                    "open; ewd thrust-limit-a320 1.425; ewd-engine 2 a320-dial-flag 1 a320-dial-1 1.3 "
                    "a320-dial-2 0.9 reverser-in-transit 1 reverser-deployed 1"}),
              0)
        << out;
    EXPECT_EQ(Field<float>(R::kThrustLimitA320), 1.425f);
    EXPECT_EQ(Field<unsigned char>(R::kA320DialFlag + R::kA320DialStride), 1);
    EXPECT_EQ(Field<float>(R::kA320DialValue1 + R::kA320DialStride), 1.3f);
    EXPECT_EQ(Field<float>(R::kA320DialValue2 + R::kA320DialStride), 0.9f);
    EXPECT_EQ(Field<unsigned char>(R::kReverserInTransit + 1), 1);
    EXPECT_EQ(Field<unsigned char>(R::kReverserDeployed + 1), 1);
    EXPECT_EQ(Field<unsigned char>(R::kReverserDeployed), 0);

    EXPECT_EQ(Host({OSTREL_HOST, "-c", "open; ewd no-such-field 1"}), 2);
    EXPECT_EQ(Host({OSTREL_HOST, "-c", "open; ewd-engine 3 egt 500"}), 2);
    EXPECT_EQ(Host({OSTREL_HOST, "-c", "open; ewd-engine 1 egt"}), 2);
}

TEST_F(EwdHostTest, EnginesScriptEndsAtCruise)
{
    const std::string script = std::string(OSTREL_TEST_DATA) + "/../../host/scripts/ewd_engines.host";
    ASSERT_EQ(Host({OSTREL_HOST, script}, 40.0), 0) << out;
    EXPECT_NE(out.find("engines at cruise"), std::string::npos) << out;
    // The block keeps what the host left: both NDs on the engine display.
    EXPECT_EQ(ReadAt<int>(gs, kGsNdRecord + NdRecord::kMode), 32);
    EXPECT_EQ(ReadAt<int>(gs, kGsNdRecord + kGsNdRecordSize + NdRecord::kMode), 32);
    EXPECT_EQ(Field<int>(R::kEngineType), 0);
    EXPECT_STREQ(TextAt(gs, kGsEwdRecord + R::kModeText), "CRZ");
    EXPECT_EQ(Field<float>(R::kN1), 84.0f);
    EXPECT_EQ(Field<unsigned char>(R::kFlapPosition), 0);
}

TEST_F(EwdHostTest, A320ScriptEndsAtCruiseOnTheLastEngineType)
{
    const std::string script = std::string(OSTREL_TEST_DATA) + "/../../host/scripts/ewd_a320.host";
    ASSERT_EQ(Host({OSTREL_HOST, script}, 40.0), 0) << out;
    EXPECT_NE(out.find("a320 engines at cruise"), std::string::npos) << out;
    EXPECT_EQ(Field<int>(R::kEngineType), 6);
    EXPECT_STREQ(TextAt(gs, kGsEwdRecord + R::kModeText), "CRZ");
    EXPECT_EQ(Field<float>(R::kThrustLimitA320), 1.3f);
    EXPECT_EQ(Field<unsigned char>(R::kN1Mode), 0);
    EXPECT_EQ(Field<unsigned char>(R::kPowerBits), 0x3F);
}

} // namespace

// A test that runs the test host over a GenericSim block of its own: the
// block is named under a prefix of the test's and this process's id, so
// test programs running at once never share one.
#pragma once

#include "ostrel/QN_P_0001_02_Shm.h"
#include "platform/NamedBlock.h"

#include "ChildProcess.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <unistd.h>

class HostBlockFixture : public ::testing::Test {
protected:
    // prefix: the test's own part of the block names ("pfd_host_test").
    explicit HostBlockFixture(std::string prefix) : prefix_(std::move(prefix)) {}

    void SetUp() override
    {
        const std::string prefix = prefix_ + "_" + std::to_string(getpid()) + "_";
        setenv("OSTREL_SHM_PREFIX", prefix.c_str(), 1);
        gsBlock = std::make_unique<QN_P_0001_02_Shm>();
        ASSERT_TRUE(gsBlock->IsOk());
        gs = static_cast<unsigned char*>(gsBlock->GetData());
    }
    void TearDown() override
    {
        gsBlock.reset();
        NamedBlock::Remove("GenericSimSharedMemory");
        unsetenv("OSTREL_SHM_PREFIX");
    }
    // Runs host commands on the block to their end; the exit status, and
    // the host's output in `out`.
    int Host(const std::string& commands, double timeout = 20.0)
    {
        return RunToEnd({OSTREL_HOST, "-c", "open; " + commands}, {}, timeout, out);
    }

    std::unique_ptr<QN_P_0001_02_Shm> gsBlock;
    unsigned char* gs = nullptr;
    std::string out;

private:
    std::string prefix_;
};

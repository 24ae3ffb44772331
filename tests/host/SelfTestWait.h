// The test host's wait for the display units' self-test: a unit that was
// unpowered shows "SELF TEST IN PROGRESS" for its next 100 draws and nothing
// else. Nothing in the block says when that ends, so the host counts the
// program's paints by the format byte the display manager rewrites in every
// display record on every paint, unless the unit's power history says it
// needs none: powered when the host attached and never seen unpowered since.
#pragma once

#include <functional>
#include <string>
#include <vector>

class SelfTestWait {
public:
    // The GenericSim block's base; throws Failure when it is not attached.
    using GenericSim = std::function<unsigned char*()>;
    // Pauses; false when the host is told to stop.
    using PauseFor = std::function<bool(double seconds)>;

    SelfTestWait(GenericSim block, PauseFor pause);

    // Runs the command when it is wait-self-test; false when it is not.
    bool Run(const std::vector<std::string>& args);

    static const char* Usage();

    // Checks the arguments only (a script read through before it runs).
    void CheckOnly() { checkOnly_ = true; }

    // Called after every command with the GenericSim block's base, or null
    // while it is not attached: notes which units have been powered all along.
    void Observe(const unsigned char* gs);

    // Paints the program needs to draw unit index 0..5 past its self test:
    // the pilot-in-command side's PFD and ND (all four with the full-update
    // option) are drawn on every paint, every other unit once a turn of the
    // rotation, which visits at most ten display positions.
    static int PaintsNeeded(int unit, int pilotInCommand, bool fullUpdate);

private:
    GenericSim block_;
    PauseFor pause_;
    // Since the host attached: whether each unit's power bit was set at the
    // attach and at every command since. A script that powers a unit waits
    // for its test, so one found powered ran no test that is still going.
    bool checkOnly_ = false;
    bool observed_ = false;
    bool poweredAllAlong_[6] = {};
};

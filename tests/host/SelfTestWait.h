// The test host's wait for the display units' self-test: a unit that was
// unpowered shows "SELF TEST IN PROGRESS" for its next 100 draws and nothing
// else. Nothing in the block says when that ends, so the host counts the
// program's paints by the format byte the display manager rewrites in every
// display record on every paint.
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

    // Paints the program needs to draw unit index 0..5 past its self test:
    // the pilot-in-command side's PFD and ND (all four with the full-update
    // option) are drawn on every paint, every other unit once a turn of the
    // rotation, which visits at most ten display positions.
    static int PaintsNeeded(int unit, int pilotInCommand, bool fullUpdate);

private:
    GenericSim block_;
    PauseFor pause_;
};

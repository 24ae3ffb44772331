// The flight-management side of the test host: the host embeds the FMGC
// model in its own process over the GenericSim block it attached to (the
// program never creates the model), steps it at 20 Hz, types on both MCDUs,
// writes the FMS inputs by name, saves and restores flight plans, and prints
// both MCDU screens as coloured text.
#pragma once

#include "navdb/CAirportManager.h"
#include "navdb/CRunwayManager.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class CDualFmc;

class FmgcHostCommands {
public:
    // The base of the GenericSim block; throws Failure when it is not attached.
    using GenericSim = std::function<unsigned char*()>;
    // Pauses; false when the host is told to stop.
    using PauseFor = std::function<bool(double seconds)>;

    FmgcHostCommands(GenericSim genericSim, PauseFor pause);
    ~FmgcHostCommands();
    FmgcHostCommands(const FmgcHostCommands&) = delete;
    FmgcHostCommands& operator=(const FmgcHostCommands&) = delete;

    // Runs the command when it is one of the fmgs commands; false when it is not.
    bool Run(const std::vector<std::string>& args);

    // Ends the model; the host calls it before the block goes away.
    void Stop();

    static const char* Usage();

private:
    CDualFmc& Model();
    // One model frame, then a pause to the next 50 ms step; false when the
    // host is told to stop.
    bool Frame();
    bool RunFor(double seconds);
    void Press(int side, const std::string& key);
    void PrintScreens();

    GenericSim genericSim_;
    PauseFor pause_;
    CAirportManager airports_;
    CRunwayManager runways_;
    std::unique_ptr<CDualFmc> fmc_;
    unsigned char* block_ = nullptr;  // the block the model was built over
    bool watch_ = false;
    std::vector<unsigned char> shown_;  // the screens last printed while watching
    // Where a save given a bare file name goes: a folder of this host's own
    // under the temporary folder, made at the first such save.
    std::string saveFolder_;
};

// The FMGC test harness: plays the simulator host around one CDualFmc. It
// owns a zeroed GenericSim block and the model (on the heap, it is large),
// writes the FMS input block and the MCDU key records by name, steps frames
// of 50 ms, and reads both MCDU screens back as text.
//
//   FmgcHarness h;
//   h.PowerUp();                      // both MCDUs on; the model runs
//   h.SetScratchpad(0, "LFBO/LFPG");
//   h.Press(0, "INIT");               // a mode key, two frames
//   h.Press(0, "R1");
//   std::cout << h.Dump(0);
//
// Key and field names: support/FmgcInputNames.h. Dump format (support/
// McduScreenDump.h): 27 lines, each screen line as its 25 characters
// followed by a line of one colour letter per character:
//
//   T  <title line>            L0 <label line of row 0>   ... D5 <data line of row 5>
//      <colour letters>           <colour letters>
//   S  <scratchpad text>
//
// Colour letters: g computed (4), y temporary (8), a alert (12), w title and
// prompt (16), c entry (20), m mandatory (24), p constraint (28), '.' none;
// upper case for the large font. Non-printing characters show as '.', the
// terminating NUL of column 24 as a blank.
#pragma once

#include "fmgs/fmgc/CDualFmc.h"
#include "shm/SharedBlocks.h"

#include <memory>
#include <string>

class FmgcHarness {
public:
    static constexpr double kFrameTime = 0.05;  // s, the host's 20 Hz

    // The model reads the sample databases of navFolder (fixes.dat in it).
    explicit FmgcHarness(const std::string& navFolder = OSTREL_NAVDATA);
    ~FmgcHarness();
    FmgcHarness(const FmgcHarness&) = delete;
    FmgcHarness& operator=(const FmgcHarness&) = delete;

    CDualFmc& Fmc() { return *fmc_; }
    GenericSimBlock& Block() { return *block_; }
    unsigned char* Raw() { return block_->raw; }

    // Whether the model's construction found everything it needs.
    bool ModelInitialised();

    // Both MCDU power and display inputs and the MCDU supply on, then frames
    // until the model has run a powered frame (it waits 0.5 s of power).
    void PowerUp();
    void Step(int frames = 1);

    // A key held for one frame and released for one; false (nothing
    // pressed) for an unknown name or side.
    bool Press(int side, const std::string& key);
    // The crew's scratchpad text in the side's key record (24 characters).
    bool SetScratchpad(int side, const std::string& text);
    // The key record's byte that empties the screen's scratchpad while set.
    bool SetClearScratchpad(int side, bool set);
    // An FMS input by its name, in its unit; false for an unknown name.
    bool SetInput(const std::string& name, double value);
    // The model's aircraft fit, chosen as its construction chooses fit 8; the
    // host's fit byte (which the key writers follow) is the caller's.
    void SelectAircraftFit(int fit);

    // The plans' managers and records: the active plan, or the secondary.
    CRouteManager& Route(bool secondary = false);
    CPerformanceManager& Perf(bool secondary = false);
    RoutePageInterface& PlanPage(bool secondary = false);

    // The screen as text (format above); side 0 or 1, else empty.
    std::string Dump(int side) const;
    std::string Title(int side) const;
    std::string DataLine(int side, int row) const;
    std::string LabelLine(int side, int row) const;
    std::string Scratchpad(int side) const;
    // The active plan's clock (s since the model started) and its idents
    // slot by slot, each followed by a blank.
    double ModelTime() const;
    std::string PlanIdents() const;
    // The route managers of the active and of the secondary plan.
    CRouteManager& ActiveRoute();
    CRouteManager& SecondaryRoute();

private:
    std::unique_ptr<GenericSimBlock> block_;
    std::unique_ptr<CDualFmc> fmc_;
};

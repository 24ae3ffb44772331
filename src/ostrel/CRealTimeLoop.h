// The frame loop of the main dialog: every frame is one dialog tick.
#pragma once

#include "foundation/RTLoop.h"

class CKestovaDlg;
class LoopPlatform;

class CRealTimeLoop : public RTLoop {
public:
    // The platform must outlive the loop.
    CRealTimeLoop(CKestovaDlg* dialog, int rate, LoopPlatform& platform);

    // Ignores the frame index and the state: the tick keeps its own counters.
    int Iterate(int frameIndex, int state) override;

private:
    // One dialog per program, so the loop class keeps it class-wide.
    static CKestovaDlg* dialog_;
};

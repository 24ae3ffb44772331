#include "ostrel/CRealTimeLoop.h"

#include "ostrel/CKestovaDlg.h"

CKestovaDlg* CRealTimeLoop::dialog_ = nullptr;

CRealTimeLoop::CRealTimeLoop(CKestovaDlg* dialog, int rate, LoopPlatform& platform) : RTLoop(rate, platform)
{
    dialog_ = dialog;
}

int CRealTimeLoop::Iterate(int, int)
{
    if (dialog_)
        dialog_->OnRealTimeTick();
    return 0;
}

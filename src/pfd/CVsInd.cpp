#include "pfd/CVsInd.h"

#include "foundation/Table.h"

namespace {

const char* const kRevisionHeader = "%Z% VsInd QN-P-0001-03-1714 CVsInd.h $Revision: 1.1 $";
const char* const kRevisionSource = "%Z% VsInd QN-P-0001-03-1714 CVsInd.cpp $Revision: 1.1 $";

} // namespace

CVsInd::CVsInd() : A320Vs(kRevisionSource, kRevisionHeader)
{
    SetName("A330Vs");
}

CVsInd::~CVsInd()
{
    DeleteScaleTable();
}

void CVsInd::SetUpMarks()
{
    limit_ = 3000.0;
    needleTipInset_ = ScaleLength(5);
    maskInset_ = ScaleLength(8);
    tickStart_ = ScaleLength(2);
    tickEnd_ = ScaleLength(7);
}

void CVsInd::SetUpTicks()
{
    tickCount_ = 0;
    for (double v : {2000.0, 1500.0, 1000.0, 500.0, -2000.0, -1500.0, -1000.0, -500.0, 0.0}) {
        AddTick(v);
    }
}

void CVsInd::DrawTicks()
{
    // Every position but the centre carries a tick.
    for (int i = 0; i < tickCount_; ++i) {
        if (ticks_[i].value != 0.0) {
            DrawTick(ticks_[i].point.x, ticks_[i].point.y);
        }
    }
}

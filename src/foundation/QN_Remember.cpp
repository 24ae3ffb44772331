#include "foundation/QN_Remember.h"

#include "foundation/ConfigControl.h"

namespace {

const char* const kRevisionHeader = "%Z% QN_Remember QN2102:02 QN_Remember.h $Revision: 1.1 $";
const char* const kRevisionSource = "%Z% QN_Remember QN2102:01 QN_Remember.cpp $Revision: 1.1 $";

// Counters may run past the int range; wrap instead of overflowing.
int WrappingAdd(int a, int b)
{
    return static_cast<int>(static_cast<unsigned>(a) + static_cast<unsigned>(b));
}

int WrappingSub(int a, int b)
{
    return static_cast<int>(static_cast<unsigned>(a) - static_cast<unsigned>(b));
}

} // namespace

QN_Remember::QN_Remember()
{
    RegisterRevisions();
}

void QN_Remember::RegisterRevisions()
{
    static bool done = false;
    ReportRevisionsOnce(done, nullptr, {kRevisionHeader, kRevisionSource});
}

void QN_Remember::SetBool(bool b)
{
    intMode_ = false;
    boolCurrent_ = b;
}

bool QN_Remember::SetBool(QN_Remember other)
{
    boolCurrent_ = other.boolCurrent_;
    return boolCurrent_;
}

void QN_Remember::SetInt(int n)
{
    intMode_ = true;
    intCurrent_ = n;
}

void QN_Remember::Increment()
{
    Add(1);
}

void QN_Remember::Add(int n)
{
    intMode_ = true;
    intCurrent_ = WrappingAdd(intCurrent_, n);
}

bool QN_Remember::HasChanged() const
{
    return intMode_ ? intCurrent_ != intPrevious_ : boolCurrent_ != boolPrevious_;
}

bool QN_Remember::Changed()
{
    bool changed = HasChanged();
    Accept();
    return changed;
}

void QN_Remember::Accept()
{
    if (intMode_)
        intPrevious_ = intCurrent_;
    else
        boolPrevious_ = boolCurrent_;
}

bool QN_Remember::RisingEdge(bool accept)
{
    bool edge = HasChanged() && IsNonZero();
    if (accept)
        Accept();
    return edge;
}

bool QN_Remember::FallingEdge(bool accept)
{
    bool edge = HasChanged() && !IsNonZero();
    if (accept)
        Accept();
    return edge;
}

int QN_Remember::Delta() const
{
    return intMode_ ? WrappingSub(intCurrent_, intPrevious_) : 0;
}

bool QN_Remember::IsSet() const
{
    return intMode_ ? true : boolCurrent_;
}

bool QN_Remember::IsClear() const
{
    return intMode_ ? false : !boolCurrent_;
}

void QN_Remember::GetEdges(bool& rising, bool& falling)
{
    if (intMode_) {
        rising = false;
        falling = false;
        return;
    }
    rising = boolCurrent_ && !boolPrevious_;
    falling = boolPrevious_ && !boolCurrent_;
    boolPrevious_ = boolCurrent_;
}

bool QN_Remember::IsNonZero() const
{
    return intMode_ ? intCurrent_ != 0 : boolCurrent_;
}

// FMS inputs of the top object and its transfers to the FMC and IRS.
#include "fmgs/fmgc/CDualFmc.h"

#include <algorithm>

void CDualFmc::ResetFmsDiscretes()
{
    std::fill(std::begin(discreteTimers), std::end(discreteTimers), 0.0);
    levelAtCruiseTime = 0.0;
}

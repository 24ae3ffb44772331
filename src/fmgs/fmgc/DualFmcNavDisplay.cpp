// Outputs of the top object to the navigation displays.
#include "fmgs/fmgc/CDualFmc.h"

void CDualFmc::SendNavDisplayData(int) {}
void CDualFmc::ResetNavDisplayState() {}
void CDualFmc::ResetNavDisplayFrameCounter() {}

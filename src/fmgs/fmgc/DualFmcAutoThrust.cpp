// Auto-thrust commands of the top object.
#include "fmgs/fmgc/CDualFmc.h"

bool CDualFmc::UpdateAtsReferenceSpeeds() { return false; }
void CDualFmc::ComputeAtsCommands() {}
void CDualFmc::SendFlexTemperature() {}
void CDualFmc::SendDerate() {}
void CDualFmc::SetAtsTargetValid(bool) {}
void CDualFmc::ResetAtsState() {}

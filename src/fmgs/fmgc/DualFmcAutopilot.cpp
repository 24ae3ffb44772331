// Autopilot commands of the top object.
#include "fmgs/fmgc/CDualFmc.h"

void CDualFmc::SendAfcsValues() {}
void CDualFmc::SendApproachStatus() {}
void CDualFmc::SendInHold() {}
void CDualFmc::SendGreenDotSpeeds() {}
void CDualFmc::SendAfcsAltitudes() {}
void CDualFmc::ComputeDescentSteering() {}
void CDualFmc::ComputeDebugDescentSteering() {}

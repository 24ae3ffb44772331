// Lateral steering of the top object.
#include "fmgs/fmgc/CDualFmc.h"

void CDualFmc::ComputeLateralSteering() {}
void CDualFmc::ResetLateralSteering() {}
void CDualFmc::ResetHoldSteeringState() {}

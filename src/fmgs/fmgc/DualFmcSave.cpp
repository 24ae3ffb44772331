// Save and restore of both flight plans.
#include "fmgs/fmgc/CDualFmc.h"

bool CDualFmc::SaveFlightPlans(SettingsFileClass*) { return false; }
bool CDualFmc::RestoreFlightPlans(SettingsFileClass*) { return false; }

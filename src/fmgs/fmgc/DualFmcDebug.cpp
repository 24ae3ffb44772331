// Debug interface of the top object and the data screen's FMGS pages.
#include "fmgs/fmgc/CDualFmc.h"

void CDualFmc::UpdateDebugPages() {}

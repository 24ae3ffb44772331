#include "fmgs/fmgc/CDualFmc.h"

CDualFmc::CDualFmc(GenericSimBlock*, int) {}

CDualFmc::~CDualFmc() = default;

void CDualFmc::Update(double) {}

#include "display/CBaseDisplay.h"

CBaseDisplay::CBaseDisplay() = default;
CBaseDisplay::~CBaseDisplay() = default;

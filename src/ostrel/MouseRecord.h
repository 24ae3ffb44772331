// The mouse as the cockpit panels see it; the panels define the record.
#pragma once

#include "panels/MouseRecord.h"

#include "pfd/CTape.h"

// The trainer block, "TrnShmSpace": attached or created at construction,
// released at destruction.
#pragma once

#include "foundation/BaseSharedMemory.h"

class CTrnShm : public BaseSharedMemory {
public:
    CTrnShm();
    ~CTrnShm();

    // Connected and the version check passed.
    bool IsOk() const { return connected_ && versionOk_; }
};

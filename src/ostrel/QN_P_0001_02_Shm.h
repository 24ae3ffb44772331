// The GenericSim block, "GenericSimSharedMemory": attached or created at
// construction, released at destruction.
#pragma once

#include "foundation/BaseSharedMemory.h"

class QN_P_0001_02_Shm : public BaseSharedMemory {
public:
    QN_P_0001_02_Shm();
    ~QN_P_0001_02_Shm();

    static void RegisterRevisions();

    // Connected and the version check passed.
    bool IsOk() const { return connected_ && versionOk_; }
};

// Writes the in-block pointer table: each slot holds its target's offset
// from the block start (an address would mean nothing to another process).
void WriteGenericSimPointerTable(void* block);

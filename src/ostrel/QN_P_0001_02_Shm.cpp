#include "ostrel/QN_P_0001_02_Shm.h"

#include "foundation/BlockAccess.h"
#include "foundation/ConfigControl.h"
#include "foundation/TextFunctions.h"
#include "shm/GenericSimLayout.h"
#include "ostrel/QN_P_0001_02_ShmBlock.h"
#include "shm/SharedBlocks.h"

#include <cstdint>

namespace {

const char* const kRevisionHeader = "%Z% Classes QN2146 QN_P_0001_02_Shm.h $Revision: 1.4 $ ";
const char* const kRevisionSource = "%Z% Classes QN2146 QN_P_0001_02_Shm.cpp $Revision: 1.2 $";

} // namespace

void WriteGenericSimPointerTable(void* block)
{
    for (int slot = 0; slot < kGsPointerSlotCount; ++slot) {
        if (slot == kGsPointerSlotUnused)
            continue;
        WriteAt<std::int32_t>(block, kGsPointerTable + 4 * slot,
                              static_cast<std::int32_t>(kGsPointerTargets[slot]));
    }
}

QN_P_0001_02_Shm::QN_P_0001_02_Shm()
{
    RegisterRevisions();
    SafeStrCopy(name_, "GenericSimSharedMemory", kNameSize);
    size_ = kGenericSimBlockSize;
    const SharedBlockRules rules{size_, GenericSimVersionText(), kGsUseCounter,
                                 "QN_P_0001_02_Shm::QN_P_0001_02_Shm", WriteGenericSimPointerTable};
    AttachSharedBlock(*this, rules, connected_, versionOk_, data_);
}

QN_P_0001_02_Shm::~QN_P_0001_02_Shm()
{
    ReleaseSharedBlock(*this, kGsUseCounter, connected_, versionOk_, data_);
}

void QN_P_0001_02_Shm::RegisterRevisions()
{
    static bool done = false;
    if (done)
        return;
    ConfigControl::BeginComponent("QN_P_0001_02_Shm");
    ReportRevisionString(kRevisionHeader);
    ReportRevisionString(kRevisionSource);
    ConfigControl::EndComponent();
    done = true;
}

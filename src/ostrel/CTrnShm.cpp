#include "ostrel/CTrnShm.h"

#include "foundation/ConfigControl.h"
#include "foundation/TextFunctions.h"
#include "shm/GenericSimLayout.h"
#include "ostrel/QN_P_0001_02_ShmBlock.h"
#include "shm/SharedBlocks.h"

CTrnShm::CTrnShm()
{
    SafeStrCopy(name_, "TrnShmSpace", kNameSize);
    size_ = kTrnShmBlockSize;
    const SharedBlockRules rules{size_, TrnShmVersionText(), kTsUseCounter, "CTrnShm::CTrnShm", nullptr};
    AttachSharedBlock(*this, rules, connected_, versionOk_, data_);
}

CTrnShm::~CTrnShm()
{
    ReleaseSharedBlock(*this, kTsUseCounter, connected_, versionOk_, data_);
}

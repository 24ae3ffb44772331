/*
 * Writes start-up messages and three identity texts into the simulator block shared with the host.
 * The constructor fixes the module number and block pointer, and both writers return without
 * effect if the number is out of range or the pointer is null. Messages go to a slot per module,
 * while identity texts go to places common to all modules.
 */
#include "startup/InitMessage.h"

#include "foundation/BlockAccess.h"
#include "foundation/ConfigControl.h"
#include "foundation/TextFunctions.h"
#include "shm/GenericSimLayout.h"

namespace {

const char* const kRevisionHeader = "%Z% QN-P-00001-02 QN-P-0001-02-7013:02 InitMessage.h $Revision: 1.4 $";
const char* const kRevisionSource = "%Z% QN-P-0001-02 QN-P-0001-02-7013:02:02 InitMessage.cpp $Revision: 1.3 $";

} // namespace

QNP0001_02_InitMessage::QNP0001_02_InitMessage(void* genericSim, int moduleNumber)
    : module_(moduleNumber),
      valid_(moduleNumber >= 1 && moduleNumber <= kGsInitMessageSlotCount),
      block_(static_cast<unsigned char*>(genericSim))
{
}

void QNP0001_02_InitMessage::RegisterRevisions()
{
    // Shared by all instances, so the two strings are reported once per process, not once per
    // object.
    static bool done = false;
    if (done)
        return;
    ReportRevisionString(kRevisionHeader);
    ReportRevisionString(kRevisionSource);
    done = true;
}

void QNP0001_02_InitMessage::Post(const char* source, const char* message)
{
    Post(source, message, 1);
}

void QNP0001_02_InitMessage::Post(const char* source, const char* message, int flag)
{
    if (!valid_ || !block_)
        return;
    // The module number is used without subtracting one: module 1 starts one slot size past the
    // table offset, module 2 two.
    std::size_t slot = kGsInitMessageTable + kGsInitMessageSlotSize * static_cast<std::size_t>(module_);
    // The host polls the counter, so it moves first.
    std::size_t counter = slot + kInitMessageCounter;
    WriteAt<int>(block_, counter, WrappingAdd(ReadAt<int>(block_, counter), 1));
    SafeStrCopy(TextAt(block_, slot + kInitMessageSource), source ? source : "", static_cast<int>(kInitMessageSourceSize));
    SafeStrCopy(TextAt(block_, slot + kInitMessageText), message ? message : "",
                static_cast<int>(kInitMessageTextSize));
    WriteAt<int>(block_, slot + kInitMessageFlag, flag);
}

void QNP0001_02_InitMessage::SetIdentity(const char* first, const char* second, const char* third)
{
    if (!valid_ || sent_ || !block_)
        return;
    // The three arrays run in parallel, so their order must match; a null text is written as an
    // empty string.
    const char* texts[3] = {first, second, third};
    const std::size_t places[3] = {kGsIdentityFirst, kGsIdentitySecond, kGsIdentityThird};
    const std::size_t sizes[3] = {kGsIdentityFirstSize, kGsIdentitySecondSize, kGsIdentityThirdSize};
    for (int i = 0; i < 3; ++i)
        SafeStrCopy(TextAt(block_, places[i]), texts[i] ? texts[i] : "", static_cast<int>(sizes[i]));
}

/*
 * Initialise sets up both layouts and keeps the host block, so Update can switch between them from
 * one draw to the next without a new setup; it has to run before Update.
 */
#include "ecam/a320/Fuel.h"

#include "foundation/ConfigControl.h"
#include "shm/SdA320FuelFields.h"
#include "shm/SdDataBlock.h"
#include "shm/SharedBlocks.h"

namespace {

const char* const kRevisionHeader = "%Z% Fuel QN-P-0023-01-1002 Fuel.h $Revision: 1.1 $";
const char* const kRevisionClass = "%Z% Fuel QN-P-0023-1000 Fuel.cpp $Revision: 1.1 $";

} // namespace

Fuel::Fuel() = default;
Fuel::~Fuel() = default;

void Fuel::RegisterRevisions()
{
    ReportRevisionString(kRevisionHeader);
    ReportRevisionString(kRevisionClass);
    a320_.RegisterRevisions();
    a321_.RegisterRevisions();
}

void Fuel::Initialise(const UnitAreaRecord& record)
{
    block_ = record.genericSim;
    a320_.Initialise(record);
    a321_.Initialise(record);
}

void Fuel::Update()
{
    // Without a block the pointer is null, so the layout byte is not read and the A320 page gets
    // the null.
    const unsigned char* data = block_ ? block_->raw + kGsSdDataBlock : nullptr;
    if (data && data[SdA320FuelFields::kA321Layout] != 0) {
        a321_.Update(data);
    } else {
        a320_.Update(data);
    }
}

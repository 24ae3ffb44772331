#include "foundation/BaseSharedMemory.h"

#include "foundation/ConfigControl.h"
#include "foundation/TextFunctions.h"

#include <cstring>

namespace {

const char* const kRevisionHeader = "%Z% BaseSharedMemory QN2082:02 BaseSharedMemory.h $Revision: 1.3 $";
const char* const kRevisionSource = "%Z% BaseSharedMemory QN2082:01 BaseSharedMemory.cpp $Revision: 1.7 $ ";

} // namespace

BaseSharedMemory::BaseSharedMemory()
{
    RegisterRevisions();
}

void BaseSharedMemory::RegisterRevisions()
{
    static bool done = false;
    ReportRevisionsOnce(done, "Base Shared Memory Class ", {kRevisionHeader, kRevisionSource});
}

void BaseSharedMemory::Fail(const char* format, int code)
{
    lastError_ = code;
    char text[1024];
    SafeFormat(text, sizeof text, format, code);
    SetErrorText(text);
}

bool BaseSharedMemory::Create(std::uint32_t size)
{
    if (int error = NamedBlock::Create(name_, size)) {
        Fail("Creating Shared memory (Code: %d)", error);
        return false;
    }
    return true;
}

bool BaseSharedMemory::Open()
{
    view_ = nullptr;
    if (int error = block_.Open(name_)) {
        Fail("OpenFileMapping (Code: %d)", error);
        return false;
    }
    return true;
}

bool BaseSharedMemory::Map()
{
    if (int error = block_.Map(size_)) {
        // Nothing is set up on a block that cannot be mapped: let others in.
        block_.EndAttach();
        Fail("MapViewOfFile (Code: %d)", error);
        return false;
    }
    view_ = block_.Data();
    return true;
}

bool BaseSharedMemory::CreateAndMap()
{
    // Creating and opening are one step here: the object that made the
    // block must know it, whoever else opens the name before it maps it.
    view_ = nullptr;
    if (int error = block_.OpenOrCreate(name_, size_)) {
        Fail("Creating Shared memory (Code: %d)", error);
        return false;
    }
    return Map();
}

bool BaseSharedMemory::OpenAndMap()
{
    return Open() && Map();
}

bool BaseSharedMemory::Zero(std::uint32_t count)
{
    if (count == 0 || !view_ || count > block_.Size())
        return false;
    std::memset(view_, 0, count);
    return true;
}

void BaseSharedMemory::Close()
{
    block_.Detach(false);
    view_ = nullptr;
}

bool BaseSharedMemory::TakeGate()
{
    if (int error = block_.TakeGate()) {
        lastError_ = error;
        return false;
    }
    return true;
}

void BaseSharedMemory::CloseAndRemove()
{
    block_.Detach(true);
    view_ = nullptr;
}

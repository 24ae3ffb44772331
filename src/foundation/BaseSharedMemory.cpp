#include "foundation/BaseSharedMemory.h"

#include "foundation/ConfigControl.h"
#include "foundation/TextFunctions.h"

#include <cerrno>
#include <cstring>

namespace {

const char* const kRevisionHeader = "%Z% BaseSharedMemory QN2082:02 BaseSharedMemory.h $Revision: 1.3 $";
const char* const kRevisionSource = "%Z% BaseSharedMemory QN2082:01 BaseSharedMemory.cpp $Revision: 1.7 $ ";

// The last user of an existing block may remove its name between our
// creating call (which then found it) and our open; the next try creates it.
// Only processes attaching and detaching in a tight loop need more than two.
constexpr int kCreateAttempts = 100;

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
    for (int attempt = 0; attempt < kCreateAttempts; ++attempt) {
        if (!Create(size_))
            return false;
        if (Open())
            return Map();
        if (lastError_ != ENOENT)
            return false;
    }
    return false;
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

bool BaseSharedMemory::BeginRelease()
{
    if (int error = block_.BeginDetach()) {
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

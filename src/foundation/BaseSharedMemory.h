// One named block of shared memory: create or open it by name, map the whole
// block read-write, zero it, unmap and close it. The derived block classes
// set the name and size, choose between opening and creating, and check the
// block's version.
//
// Beyond create, open, map and close, a block shared between processes needs
// to know who else uses it (see platform/NamedBlock.h): after OpenAndMap or
// CreateAndMap, IsOnlyUser tells whether this object made the block or no
// other process uses it, and other attaching or detaching objects wait until
// EndAttach (or Close). TakeGate makes them wait again, for instance while
// the caller decides whether it is the last user; IsUsedElsewhere tells
// whether any other process still uses the block, and CloseAndRemove takes
// the name away.
#pragma once

#include "foundation/QN_ErrorReport.h"
#include "platform/NamedBlock.h"

#include <cstdint>

class BaseSharedMemory : public QN_ErrorReport {
public:
    BaseSharedMemory();
    // Leaves the block's name and contents alone; only this object's own view
    // and descriptor are given back.
    ~BaseSharedMemory() = default;
    BaseSharedMemory(const BaseSharedMemory&) = delete;
    BaseSharedMemory& operator=(const BaseSharedMemory&) = delete;

    static void RegisterRevisions();

    bool Create(std::uint32_t size);
    bool Open();
    bool Map();
    bool CreateAndMap();
    bool OpenAndMap();
    // False for a count of 0 and for a count beyond the mapped view.
    bool Zero(std::uint32_t count);
    void* GetData() const { return view_; }
    void Close();
    using QN_ErrorReport::GetErrorText;

    bool IsOnlyUser() const { return block_.Alone(); }
    void EndAttach() { block_.EndAttach(); }
    bool TakeGate();
    bool IsUsedElsewhere() { return block_.UsedElsewhere(); }
    // Closes like Close, taking the name away first: later opens fail.
    void CloseAndRemove();
    // errno of the last failing Create, Open, Map or TakeGate.
    int GetLastErrorCode() const { return lastError_; }

protected:
    static constexpr int kNameSize = 43;

    char name_[kNameSize] = {};
    NamedBlock block_;
    void* view_ = nullptr;
    std::uint32_t size_ = 0;
    bool connected_ = false;
    bool versionOk_ = false;
    void* data_ = nullptr;

private:
    void Fail(const char* format, int code);

    int lastError_ = 0;
};

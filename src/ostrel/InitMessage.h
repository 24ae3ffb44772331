// Lets a software module post its start-up state into its slot of the
// message table that the host reads from the GenericSim block.
#pragma once

#include "foundation/QN_ErrorReport.h"

#include <cstddef>

namespace InitMessageTable {
constexpr std::size_t kBase = 77176; // slot n at kBase + kSlotSize * n, n = 1..40
constexpr std::size_t kSlotSize = 624;
constexpr std::size_t kSource = 0;   // char[100]
constexpr std::size_t kMessage = 100; // char[512]
constexpr std::size_t kCounter = 612;
constexpr std::size_t kFlag = 620;
constexpr int kSourceSize = 100;
constexpr int kMessageSize = 512;
constexpr int kFirstModule = 1;
constexpr int kLastModule = 40;
constexpr std::size_t kIdentity[3] = {26967, 26995, 27019};
constexpr int kIdentitySize[3] = {28, 24, 24};
} // namespace InitMessageTable

class QNP0001_02_InitMessage : public QN_ErrorReport {
public:
    // Module numbers outside 1..40 give an object that writes nothing.
    QNP0001_02_InitMessage(void* genericSim, int moduleNumber);

    static void RegisterRevisions();

    void Post(const char* source, const char* message);
    void Post(const char* source, const char* message, int flag);
    void SetIdentity(const char* first, const char* second, const char* third);

    bool IsValid() const { return valid_; }

private:
    int module_;
    bool sent_ = false;
    bool valid_;
    unsigned char* block_;
};

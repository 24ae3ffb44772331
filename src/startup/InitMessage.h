// Lets a software module post its start-up state into its slot of the
// message table that the host reads from the GenericSim block.
#pragma once

#include "foundation/QN_ErrorReport.h"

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

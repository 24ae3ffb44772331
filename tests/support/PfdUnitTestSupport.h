// The PFD unit on the test square, reading the captain's PFD and annunciator
// records in the GenericSim block.
#pragma once

#include "support/GenericSimBuilder.h"
#include "support/UnitTestSupport.h"

#include "units/CPfd.h"

class PfdUnitTest : public UnitTest {
protected:
    void SetUp() override
    {
        UnitTest::SetUp();
        record = reinterpret_cast<PfdRecord*>(block->raw + PfdRecordAt(0));
        fma = reinterpret_cast<FmaRecord*>(block->raw + FmaRecordAt(0));
        pfd.SetUnitIndex(0);
        pfd.Initialise(InitRecord());
    }

    PfdRecordBuilder Record() { return PfdRecordBuilder(*record); }

    CPfd pfd;
    PfdRecord* record = nullptr;
    FmaRecord* fma = nullptr;
};

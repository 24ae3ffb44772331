// The flight-management model the FMGC fuzz targets share: a GenericSim
// block naming the shipped navigation data, and the model built on it once,
// since the databases take long to read; each input starts by emptying it.
#pragma once

#include "support/GenericSimBuilder.h"

#include "fmgs/fmgc/CDualFmc.h"
#include "foundation/BlockAccess.h"
#include "shm/GenericSimLayout.h"

#include <cstring>
#include <memory>

struct FmgcFuzzModel {
    std::unique_ptr<GenericSimBlock> block = GenericSimBuilder::NewBlock();
    std::unique_ptr<CDualFmc> fmc;

    FmgcFuzzModel()
    {
        GenericSimBuilder(*block).SetNavDataPaths(OSTREL_NAVDATA "/fixes.dat", OSTREL_NAVDATA);
        fmc = std::make_unique<CDualFmc>(block.get(), 0);
    }

    // Never destroyed: the fuzzer may exit while an input runs.
    static FmgcFuzzModel& The()
    {
        static FmgcFuzzModel* const model = new FmgcFuzzModel;
        return *model;
    }
};

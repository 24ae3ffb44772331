// The A320-family FUEL system-display page: one byte of the SD data block
// chooses the A320 or the A321 layout on every draw.
#pragma once

#include "display/UnitRecords.h"
#include "ecam/a320/A320FuelPage.h"
#include "ecam/a320/A321FuelPage.h"

struct GenericSimBlock;

class Fuel {
public:
    Fuel();
    ~Fuel();

    void RegisterRevisions();
    void Initialise(const UnitAreaRecord& record);
    void Update();

    const A320FuelPage& GetA320Page() const { return a320_; }
    const A321FuelPage& GetA321Page() const { return a321_; }

private:
    A320FuelPage a320_;
    A321FuelPage a321_;
    GenericSimBlock* block_ = nullptr;
};

// Standby airspeed indicator: the needle over the dial face of the picture,
// one turn per 460 kt, no stop and no flag.
#pragma once

#include "display/CBaseDisplayHead.h"
#include "display/UnitRecords.h"
#include "pfd/StandbyNeedle.h"

class CStndbyAsi : public CBaseDisplayHead {
public:
    CStndbyAsi();
    ~CStndbyAsi();

    static void RegisterRevisions();

    void Initialise(const UnitInitRecord& record);
    void Draw(const StandbyRecord& record);
    // Radians: 0 kt up, 230 kt down, clockwise.
    double NeedleAngle(const StandbyRecord& record) const;

    const StandbyNeedle& GetNeedle() const { return needle_; }

private:
    unsigned char blanked_ = 0;
    unsigned char initialised_ = 0;
    StandbyNeedle needle_;
    double degreesPerKnot_ = 0.782608695652174; // 180 / 230
};

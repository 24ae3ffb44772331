// Standby attitude indicator: the attitude sphere in its reduced form inside
// a black ring, a fixed aircraft symbol, and the red failure flag.
#pragma once

#include "display/CBaseDisplayHead.h"
#include "display/UnitRecords.h"
#include "pfd/CAdi.h"
#include "pfd/StandbyNeedle.h"

class CStndbyAtt : public CBaseDisplayHead {
public:
    static constexpr int kSymbolLines = 5;

    CStndbyAtt();
    ~CStndbyAtt();

    static void RegisterRevisions();

    void Initialise(const UnitInitRecord& record);
    void Draw(const StandbyRecord& record);
    void LayoutAdi();

    const CAdi& GetAdi() const { return adi_; }
    const DisplayRect& GetSphereSquare() const { return sphereSquare_; }
    DisplayPoint GetSphereCentre() const { return sphereCentre_; }
    const DisplayLine& GetSymbolLine(int i) const { return symbol_[i]; }
    const DisplayLine& GetFlagLine() const { return flagLine_; }

private:
    unsigned char blanked_ = 0;
    unsigned char initialised_ = 0;
    unsigned char lastValid_ = 1;
    double scale_ = 0.0;
    CAdi adi_;
    DisplayRect sphereSquare_;
    DisplayPoint sphereCentre_;
    DisplayLine symbol_[kSymbolLines];
    DisplayLine flagLine_;
};

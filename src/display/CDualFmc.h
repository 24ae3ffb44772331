// What the data screen asks of the flight-management top object. This
// program creates no such object; the data screen then shows its fallbacks.
#pragma once

class CDualFmc {
public:
    virtual ~CDualFmc() = default;

    // The take-off runway's identifier, "----" when none is set; the
    // object keeps the text.
    virtual const char* GetTakeOffRunwayIdent() = 0;
    // The take-off runway's length in metres, 0 when none is set.
    virtual double GetTakeOffRunwayLength() = 0;
};

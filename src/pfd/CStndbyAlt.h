// Standby altimeter: the needle (one turn per 1000 ft) over the dial face of
// the picture, the altitude drum with its red flag, and the baro setting.
#pragma once

#include "display/CBaseDisplayHead.h"
#include "display/UnitRecords.h"
#include "pfd/StandbyNeedle.h"

class CStndbyAlt : public CBaseDisplayHead {
public:
    CStndbyAlt();
    ~CStndbyAlt();

    static void RegisterRevisions();

    void Initialise(const UnitInitRecord& record);
    void Draw(const StandbyRecord& record);
    // Radians, 0 ft up, clockwise; keeps the thousands count.
    double NeedleAngle(const StandbyRecord& record);
    void DrawDrum(double feet, unsigned char valid, int baroSetting);

    const StandbyNeedle& GetNeedle() const { return needle_; }
    int GetThousands() const { return thousands_; }

private:
    DisplayPoint FromCorner(int x, int y) const;
    DisplayRect RectFromCorner(int left, int top, int right, int bottom) const;
    // The area the baro text and its box cover.
    DisplayRect BaroBox(const char* text);

    static constexpr int kBaroLength = 16;

    unsigned char blanked_ = 0;
    unsigned char initialised_ = 0;
    StandbyNeedle needle_;
    double degreesPerFoot_ = 0.36;
    int thousands_ = 0;
    unsigned char lastValid_ = 1;
    DisplayPoint tenThousandsPoint_;
    DisplayPoint thousandsPoint_;
    DisplayPoint lastDigitsPoint_;
    DisplayPoint baroPoint_;
    DisplayRect flagRect_;
    DisplayRect separator1_;
    DisplayRect separator2_;
    char lastBaro_[kBaroLength] = {};
};

// Rudder indication: a curved scale at the bottom of the box, the rudder
// hanging from a hinge circle at the top, the travel-limit marks and the
// blue trim index. Rudder, limit and trim arrive as fractions of 45 degrees.
#pragma once

#include "display/CBaseDisplayItem.h"

class FltCtlsRudder : public CBaseDisplayItem {
public:
    FltCtlsRudder();
    ~FltCtlsRudder() override;

    void Layout() override;
    void Update(COLORREF colour, double rudder, double travelLimit, double trim);

    // A point at an angle (degrees, 0 straight down from the pivot, positive
    // to the left) clamped to +-limit, at a radius from the pivot.
    DisplayPoint PolarPoint(double angle, double radius, double limit) const;
    DisplayPoint GetPivot() const { return pivot_; }
    double GetRadius() const { return radius0_; }
    double GetOuterRadius() const { return radius1_; }

    static constexpr double kDegreesPerUnit = 45.0;
    static constexpr double kClamp = 55.0;

private:
    void Line(DisplayPoint from, DisplayPoint to, COLORREF colour);

    DisplayRect frame_;
    DisplayRect scaleRect_;
    DisplayPoint scaleStart_;
    DisplayPoint scaleEnd_;
    DisplayRect endArcRect_;
    DisplayPoint leftArcStart_;
    DisplayPoint leftArcEnd_;
    DisplayPoint rightArcStart_;
    DisplayPoint rightArcEnd_;
    DisplayLine ticks_[4];
    DisplayPoint pivot_;
    DisplayRect hinge_;
    double radius0_ = 0.0;
    double radius1_ = 0.0;
    DisplayPoint trimFrom_;
    DisplayPoint trimTo_;
};

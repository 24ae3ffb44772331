// Circular dial of the system-display pages: an arc between two fixed
// angles, up to ten ticks (a tick may link to another by a zone line) and a
// needle at an angle proportional to the value, optionally with a head.
// Angles: 0 down, counter-clockwise on the screen.
#pragma once

#include "display/CBaseDisplayItem.h"

struct DialValue {
    double value = 0.0;
    // Used by DrawDial only; DrawDialToNeedle draws its arc in the needle colour.
    COLORREF arcColour = 0;
    COLORREF needleColour = 0;
};

class DisplayDial : public CBaseDisplayItem {
public:
    // Ticks added beyond this number are dropped without any report.
    static constexpr int kMaxTicks = 10;

    struct Tick {
        // The -1 default marks the slot as empty for DrawTick.
        int outerX = -1;
        int outerY = -1;
        int innerX = -1;
        int innerY = -1;
        COLORREF colour = 0;
        // Index in ticks_ of the tick to join by a zone line; negative or not yet added means no
        // line.
        int link = -1;
    };

    DisplayDial();
    ~DisplayDial() override;

    void DrawOutline() override;
    void Layout() override;

    // Call after Layout and before adding ticks, since ticks are fixed in pixels with the scale in
    // force at that moment.
    void SetScale(int kind, double minimum, double maximum);
    void SetStart(double angle, double minimum);
    void SetEnd(double angle, double maximum);
    void AddTick(double value, bool inward, double length, COLORREF colour);
    void AddTickLinked(double value, bool inward, double length, COLORREF colour, int link);
    // The percentage is measured inwards from the arc: 15 on a radius of 200 puts the head's back
    // points at 170.
    void SetNeedleHead(double percent);
    DisplayDial& SetThickArc();
    DisplayDial& SetThickTicks();

    void UpdateNeedle(double value);
    void DrawTick(int n);
    void DrawDial(const DialValue& value);
    void DrawDialToNeedle(const DialValue& value);
    void DrawScaleArc();
    void GetCentre(int point[2]) const;

    int GetTickCount() const { return tickCount_; }
    const Tick& GetTick(int n) const { return ticks_[n]; }
    double GetNeedleAngle() const { return needleAngle_; }
    DisplayPoint GetNeedlePoint() const { return needlePoint_; }
    DisplayPoint GetStartPoint() const { return startPoint_; }
    DisplayPoint GetEndPoint() const { return endPoint_; }
    int GetRadius() const { return radius_; }
    bool HasHead() const { return head_; }
    int GetHeadRadius() const { return headRadius_; }

private:
    double ValueToAngle(double value) const;
    void DrawNeedleAndHead(const DialValue& value);

    int centreX_ = 0;
    int centreY_ = 0;
    int radius_ = 0;
    DisplayRect box_;
    double sweep_ = 0.0;
    double range_ = 0.0;
    DisplayPoint needlePoint_;
    double endAngle_ = 0.0;
    // Angle of value 0; the angle falls from here by sweep_ degrees for each full range_.
    double zeroAngle_ = 0.0;
    bool head_ = false;
    int headRadius_ = 0;
    // Holds the angle of whichever was computed last, a needle or an added tick.
    double needleAngle_ = 0.0;
    DisplayLine needleLine_;
    DisplayPoint startPoint_;
    double minimum_ = 0.0;
    DisplayPoint endPoint_;
    double maximum_ = 0.0;
    Tick ticks_[kMaxTicks];
    int tickCount_ = 0;
    int tickPenWidth_ = 1;
    int arcPenWidth_ = 1;
};

// The exhaust-gas-temperature dial of the engine/warning display: scale arc,
// red zone, ticks or labels, a needle coloured by the amber and red
// thresholds, and the value in a box. The A330 form is the constructor's;
// SetA320Scale switches to the A320 form before the dial is placed.
#pragma once

#include "display/CBaseDisplayItem.h"
#include "display/CDial.h"

struct EgtRecord {
    float amberThreshold = 0.0f;
    float redThreshold = 0.0f;
    float egt = 0.0f; // degrees C
    int status = 0;
};

class EgtDial : public CBaseDisplayItem {
public:
    EgtDial();
    ~EgtDial() override;

    void SetA320Scale();
    void Layout() override;
    void Update(const EgtRecord* record);

    // Degrees clockwise from 12 o'clock of the needle for an EGT; it stops
    // at the ends of the form's span.
    double NeedleAngle(double egt) const;

    bool IsA320() const { return a320_; }
    bool IsExceeded() const { return exceeded_; }
    double GetRememberedMaximum() const { return maximum_; }
    int GetRadius() const { return radius_; }
    DisplayPoint GetCentre() const { return {cx_, cy_}; }
    DisplayPoint GetValuePoint() const { return valuePoint_; }
    const DisplayRect& GetValueBox() const { return valueBox_; }

private:
    struct Form {
        double maximum;
        double startAngle;
        double span;
        double arcFrom;
        double arcTo;
    };

    DisplayPoint AnglePoint(double angle, int radius) const;
    // A line along the needle angle of a value from radius r1 to r2.
    void Tick(double value, int r1, int r2, int width, COLORREF colour);
    void DrawScaleArc(COLORREF colour);
    void DrawRedZone();
    void DrawScale();
    void DrawNeedle();
    void DrawValue();

    CDial dial_;
    Form form_;
    bool a320_ = false;
    EgtRecord record_;
    double amber_ = 0.0;
    double red_ = 0.0;
    bool exceeded_ = false;
    double maximum_ = 0.0;

    int cx_ = 0;
    int cy_ = 0;
    int radius_ = 0;
    DisplayRect circle_;
    DisplayPoint arcStart_;
    DisplayPoint arcEnd_;
    DisplayPoint redStart_;
    DisplayPoint redEnd_;
    DisplayPoint ticks_[3][2];
    DisplayPoint labels_[2];
    DisplayPoint valuePoint_;
    DisplayRect valueBox_;
    int needleInner_ = 0;
    int needleOuter_ = 0;
    int amberInner_ = 0;
};

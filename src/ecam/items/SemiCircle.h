// Half-circle gauge of the system display: upper ring, needle from the centre
// (or a short pointer on the ring), up to three radial marks, an optional red
// band and the number in a centre box.
#pragma once

#include "display/CBaseDisplayItem.h"
#include "display/CDial.h"

struct SemiCircleSetup {
    double max = 100.0;
    double min = 0.0;
    double spare = 0.0;
    double startAngle = 270.0; // needle convention: clockwise from 12 o'clock
    double mark1Angle = 0.0;   // ring convention: 0 down, counter-clockwise
    bool mark1Shown = false;
    COLORREF mark1Colour = 0;
    double mark2Angle = 0.0;
    bool mark2Shown = false;
    COLORREF mark2Colour = 0;
    double mark3Angle = 0.0;
    bool mark3Shown = false;
    COLORREF mark3Colour = 0;
    double bandStart = 0.0;
    double bandEnd = 0.0;
    bool boxed = false;
    bool centred = false;
    bool tenths = false;
    bool pointer = false;
};

class SemiCircle : public CBaseDisplayItem {
public:
    SemiCircle();
    ~SemiCircle() override;

    void SetArc(const SemiCircleSetup& setup);
    void Layout() override;
    SemiCircle& HideValue();

    void Update(float value, int status);
    void UpdateClamped(float value, int status, double min, double max);
    void UpdateClampedFill(float value, int status, double min, double max, COLORREF fill);
    void UpdateNeedleColour(float value, int status, double min, double max, COLORREF needleColour);

    struct Mark {
        DisplayPoint outer;
        DisplayPoint inner;
    };
    const SemiCircleSetup& GetSetup() const { return setup_; }
    const CDial& GetDial() const { return dial_; }
    int GetRadius() const { return radius_; }
    bool IsBandShown() const { return bandShown_; }
    short GetValueFlags() const { return valueFlags_; }
    const Mark& GetMark(int i) const { return marks_[i]; }
    DisplayPoint GetValueAnchor() const { return valueAnchor_; }
    const DisplayRect& GetCentreBox() const { return centreBox_; }
    float GetValue() const { return value_; }

private:
    enum class NeedleMode { ByValue, Fixed };
    void SetArcPoints();
    void Draw(bool whiteRing, NeedleMode mode, COLORREF needleColour, COLORREF fill);

    bool hideValue_ = false;
    float value_ = 0.0f;
    int status_ = 0;
    SemiCircleSetup setup_;
    CDial dial_;
    int cx_ = 0;
    int cy_ = 0;
    DisplayRect box_;
    int radius_ = 0;
    DisplayPoint ringStart_;
    DisplayPoint ringEnd_;
    DisplayPoint bandStart_;
    DisplayPoint bandEnd_;
    Mark marks_[3];
    bool bandShown_ = false;
    short valueFlags_ = 0x10;
    DisplayPoint valueAnchor_;
    DisplayRect centreBox_;
};

// The course pointer of the ROSE ILS and ROSE VOR pages over the compass
// rose: four deviation dots across the course, the pointer's head and tail
// segments, the deviation bar between them, a cross tick on the pointer and,
// in VOR style, a TO/FROM arrowhead on the bar. Magenta for the ILS, cyan
// for the VOR.
#pragma once

#include "display/CBaseDisplayItem.h"

// What the page hands over each cycle.
struct LateralDeviationRecord {
    double deviation = 0.0; // ILS dots (-1.6..1.6) or VOR degrees (-10..10)
    double course = 0.0;    // deg
    double heading = 0.0;   // deg
    unsigned char vorStyle = 0;
    unsigned char deviationValid = 0;
    unsigned char toFrom = 0; // set: the arrowhead points along the course
    int radius = 0;           // pixels: the rose's
};

class LateralDeviation : public CBaseDisplayItem {
public:
    // The deviation that reaches the outer dots.
    static constexpr double kIlsFullScale = 1.6;
    static constexpr double kVorFullScale = 10.0;

    LateralDeviation();
    ~LateralDeviation() override;

    static const char* GetSourceRevision();
    static const char* GetHeaderRevision();

    void Layout() override;
    void Update(const LateralDeviationRecord& record);

    // What the owners and tests read.
    DisplayPoint GetCentre() const { return {centreX_, centreY_}; }
    int GetLineWidth() const { return lineWidth_; }
    double GetBarHalfLength() const { return barHalfLength_; }
    int GetTickHalfLength() const { return tickHalfLength_; }
    int GetOuterDot() const { return outerDot_; }
    int GetInnerDot() const { return innerDot_; }
    int GetHalfRadius() const { return halfRadius_; }
    int GetHeadOffsetX() const { return headOffsetX_; }
    double GetSlope() const { return slope_; }
    DisplayPoint GetBarCentre() const { return barCentre_; }

private:
    COLORREF StyleColour() const;
    void Line(int x1, int y1, int x2, int y2) const;
    void DrawDots(double across, int radius);
    void DrawPointer(double course, double heading, int radius);
    void DrawBar(double deviation, double across);
    void DrawArrowhead(DisplayPoint low, DisplayPoint high);
    void DrawCrossTick(double across);

    int centreX_ = 0;
    int centreY_ = 0;
    int lineWidth_ = 1;
    double barHalfLength_ = 0.0;
    int tickHalfLength_ = 0;
    unsigned char vorStyle_ = 0;
    unsigned char toFrom_ = 0;
    int outerDot_ = 0;
    int innerDot_ = 0;
    int halfRadius_ = 0;
    int headOffsetX_ = 0;
    DisplayLine head_;
    DisplayLine tail_;
    double slope_ = 0.0; // radians
    DisplayPoint barCentre_;
};

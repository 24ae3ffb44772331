// Airspeed tape of the PFD: the moving speed scale with its reference line,
// trend arrow, speed targets, high- and low-speed bands, characteristic-speed
// markers and the Mach number below it.
#pragma once

#include "pfd/CTape.h"

struct PfdRecord;

class CSpdTape : public CTape {
public:
    static constexpr int kMarkers = 7;

    CSpdTape();
    ~CSpdTape() override;

    void Layout() override;
    void Update(const PfdRecord* record);

    bool LabelShown(double value) const override;
    void DrawVerticalTicks() override;

    // What tests read.
    double GetMarkerTimer() const { return markerTimer_; }
    double GetMarkerValue(int i) const { return i >= 0 && i < kMarkers ? markerValues_[i] : 0.0; }
    DisplayPoint GetTopTextPosition() const { return topTextPosition_; }
    DisplayPoint GetMachTextPosition() const { return machTextPosition_; }

private:
    enum Where { kOnScale, kAbove, kBelow, kUnknown };
    struct SpeedY {
        Where where = kUnknown;
        int y = 0;   // on the scale: its y; else the tape end it maps to
        int raw = 0; // on the scale: its y; above -1, below -2, unknown -3
    };
    struct Marker {
        int slot;
        char symbol;
        int offset;
        COLORREF colour;
        bool hasText;
    };

    SpeedY SpeedToY(double v, double s) const;
    // Alternating segments of a barber pole, from the bottom up or from the
    // top down; returns the number of whole segments laid.
    int BarberPoleUp(const DisplayRect& rect, COLORREF first, COLORREF second);
    int BarberPoleDown(const DisplayRect& rect, COLORREF first, COLORREF second);
    void DrawHighSpeedBand(double v);
    void DrawLowSpeedBands(double v);
    void DrawMarkers(double v);
    void DrawMarker(double v, const Marker& marker);
    void DrawSpeedReference();
    void DrawSelectedTarget(double v);
    void DrawManagedTargets(double v);
    void DrawTrendArrow(double v);
    void DrawMach();
    void DrawText(DisplayPoint p, const char* text, COLORREF colour);

    double markerTimer_ = 0.0;
    bool firstUpdate_ = true;

    // This cycle's record values.
    float speed_ = 0.0f;
    int speedFailed_ = 0;
    float trendSpeed_ = 0.0f;
    int trendHidden_ = 0;
    float mach_ = 0.0f;
    int machStatus_ = 0;
    float highSpeed_ = 0.0f;
    int highSpeedHidden_ = 0;
    float lowSpeedA_ = 0.0f;
    float lowSpeedC_ = 0.0f;
    float lowSpeedB_ = 0.0f;
    unsigned char threeValueForm_ = 0;
    unsigned char lowSpeedShown_ = 0;
    unsigned char phaseReset_ = 0;
    unsigned short managedTarget1_ = 0;
    unsigned short managedTarget2_ = 0;
    unsigned char managedShown_ = 0;
    unsigned short selectedMach_ = 0;
    unsigned short selectedSpeed_ = 0;
    unsigned char selectedValid_ = 0;
    unsigned char targetManaged_ = 0;

    // First phase: 0 and 1; second phase: 2 to 5; 6: high-speed limit + 6 kt.
    double markerValues_[kMarkers] = {};

    DisplayPoint topTextPosition_;
    DisplayPoint machTextPosition_;
    int textHeight_ = 0;
    DisplayPoint topCentre_;
    DisplayPoint bottomCentre_;

    int targetLength_ = 0;
    int targetHalfWidth_ = 0;
    int trendHeadHeight_ = 0;
    int trendHalfWidth_ = 0;
    int equalsHalfLength_ = 0;
    int equalsHalfGap_ = 0;
    int referenceWidth_ = 0;
    int referenceHalfHeight_ = 0;
    int barberSegment_ = 2;
    int bandWide_ = 2;
    int bandMiddle_ = 2;
    int bandNarrow_ = 2;
    int markerTickLeft_ = 0;
    int markerTickRight_ = 0;
    DisplayPoint firstMarkerTextPosition_;

    char buffer_[kTextLength] = "";
};

// A circular dial item: arc, red band, three ticks, needle or needle tick,
// target mark, two labels and a value box.
#pragma once

#include "display/CBaseDisplayItem.h"
#include "display/CDial.h"

// Angles in degrees. Arc, red band, tick and label angles follow the item's
// rule (0 down, counter-clockwise); the needle follows the dial's.
struct BasicDialConfig {
    int word1 = 0; // not read
    int word2 = 0; // not read
    DialSetupRecord dial; // centre and radius filled by the layout
    double arcStart = 0.0;
    double arcEnd = 0.0;
    double redBandStart = 0.0;
    double redBandEnd = 0.0;
    double tickAngles[3] = {};
    double arcFactor = 0.0; // derived: 360 / (arc end - arc start)
    double labelAngles[2] = {};
    float needleMaximum = 0.0f;
    float needleMinimum = 0.0f;
    char labels[2][4] = {};
    unsigned char drawTicks = 0;
    unsigned char drawLabels = 0;
    unsigned char redBandOnDefault = 0;
    unsigned char upperValueBox = 0;
    unsigned char fullNeedle = 0;
    unsigned char targetMark = 0;
    unsigned char failureText = 0;
};

struct BasicDialValue {
    int word1 = 0;
    int word2 = 0;
    float value = 0.0f;
    int status = 0;
};

class CBasicDial : public CBaseDisplayItem {
public:
    CBasicDial();
    ~CBasicDial() override;

    void SetConfig(const BasicDialConfig& config);
    const BasicDialConfig& GetConfig() const { return config_; }
    void Layout() override;
    void Draw(const BasicDialValue& value, COLORREF colour);
    void DrawDefault(const BasicDialValue& value);
    void SetTarget(double target) { target_ = target; }

    const CDial& GetDial() const { return dial_; }
    const DisplayRect& GetValueBox() const { return valueBox_; }
    DisplayPoint GetLabelPoint(int i) const { return labelPoints_[i]; }

private:
    void DrawDial(COLORREF colour, bool useDefault);
    // Dial needle and tick through the dial geometry.
    void DrawNeedle(double value, COLORREF colour);
    void DrawTick(double value, int innerRadius, int outerRadius, int width, COLORREF colour);

    CDial dial_;
    BasicDialConfig config_;
    BasicDialValue value_;
    COLORREF statusColour_ = 0;
    double target_ = 0.0;

    DisplayPoint upperPoint_; // (50 %, 40 %)
    DisplayPoint lowerPoint_; // (50 %, 60 %)
    DisplayRect box_;
    int dialCentreX_ = 0;
    int dialCentreY_ = 0;
    int dialRadius_ = 0;
    DisplayPoint arcStartPoint_;
    DisplayPoint arcEndPoint_;
    DisplayPoint redStartPoint_;
    DisplayPoint redEndPoint_;
    DisplayPoint tickOuter_[3];
    DisplayPoint tickInner_[3];
    DisplayRect valueBox_;
    int needleInner_ = 0;
    int needleOuter_ = 0;
    int targetInner_ = 0;
    int targetOuter_ = 0;
    DisplayPoint labelPoints_[2];
};

// The moving part of an attitude display: sky and ground sphere, pitch ladder
// with labels, heading marks on the horizon, pitch-limit marks and chevrons,
// the ground-reference line, roll pointer with sideslip index and the radio
// altitude. Draws straight into the device context it is handed.
#pragma once

#include "platform/DeviceContext.h"

// Geometry handed in by the owner, in this order (ints, pixels unless noted).
struct AdiBallSetup {
    int diameter = 0;
    int centreX = 0;
    int centreY = 0;
    unsigned char rollTicks = 0; // non-zero: white roll ticks on the rim
    int spare1 = 0;
    int diameterCopy = 0;
    int radius = 0;
    int upperLimitHalfLength = 0;
    int lowerLimitHalfLength = 0;
    int spare2 = 0;
    int pointerSize = 0;
    int labelFontSize = 0; // tenths of a point
    int radioFontSize = 0; // tenths of a point
    int chevronOuterHalfWidth = 0;
    int chevronInnerHalfWidth = 0;
};

// What the owner hands in each cycle.
struct AdiBallInput {
    double pitch = 0.0;   // sphere degrees: pitch x 2
    double roll = 0.0;    // degrees, right wing down positive
    double heading = 0.0; // degrees
    DeviceContext* dc = nullptr;
    double radioAltitude = 0.0; // metres
    double sideslip = 0.0;      // degrees; 90 and beyond: target mode
    double selectedHeading = 0.0;
    double speed = 0.0; // m/s
    unsigned char radioAltitudeAvailable = 0;
    unsigned char radioAltitudeNormal = 0;
    unsigned char rollValid = 0;
    unsigned char trackReference = 0;
    unsigned char noGroundReference = 0;
    unsigned char showDh = 0;
    unsigned char radioAltitudeAmber = 0;
    unsigned char radioAltitudeGreen = 0;
};

class CAdiBall {
public:
    explicit CAdiBall(const AdiBallSetup& setup);
    ~CAdiBall();
    CAdiBall(const CAdiBall&) = delete;
    CAdiBall& operator=(const CAdiBall&) = delete;

    static void RegisterRevisions();

    // Degrees of pitch; kept doubled.
    void SetPitchLimits(double upper, double lower);
    void SetCoarseLadder() { coarseLadder_ = true; }
    void SetPlainMode() { plainMode_ = true; }

    void Draw(const AdiBallInput& input);
    void DrawStandby(const AdiBallInput& input);

    // Rows of the horizon and of the +10 degree line as last drawn.
    int GetHorizonRow() const { return horizonRow_; }
    int GetTenDegreeRow() const { return tenDegreeRow_; }

    // State, for the owner's tests.
    double GetUpperPitchLimit() const { return upperLimit_; }
    double GetLowerPitchLimit() const { return lowerLimit_; }
    int GetBandTop() const { return bandTop_; }
    int GetBandBottom() const { return bandBottom_; }
    double GetGroundReference() const { return groundReference_; }
    bool IsGroundCapOn() const { return groundCap_; }
    bool IsChevronArmed() const { return chevronArmed_; }
    double GetChevronValue(int i) const { return chevron_[i]; }
    int GetLongHalfLength() const { return longHalf_; }

private:
    void Init();
    void CreatePens();
    void MakeFonts();
    void Begin(const AdiBallInput& input);

    // Screen point of sphere value v at lateral offset u.
    DcPoint Point(double v, double u) const;
    // A point rotated with the roll, d pixels below the centre.
    DcPoint RotatedPoint(double d, double u) const;
    void Line(DcPoint a, DcPoint b);
    void LineAt(double v, int halfLength, const PenDesc& pen);

    void UpdateGroundReference();
    void DrawSkyAndGround();
    void DrawPitchLine(double v, int halfLength);
    void DrawLadder();
    int LadderHalfLength(int n) const;
    void DrawPitchLabels(double v, int halfLength);
    void DrawHeadingMarks(int halfLength);
    void DrawPitchLimits();
    void DrawLimitMark(double v, int halfLength);
    void DrawRollTicks();
    void DrawChevron(double arms, double inner, double outer);
    void UpdatePitchChevron();
    void DrawCaps();
    void DrawRollPointer();
    void DrawSideslip();
    void DrawRadioAltitude();

    // Geometry.
    int left_ = 0;
    int top_ = 0;
    int diameter_ = 0;
    int radius_ = 0;
    int centreX_ = 0;
    int centreY_ = 0;
    unsigned char rollTicks_ = 0;
    int longHalf_ = 0;
    int mediumHalf_ = 0;
    int shortHalf_ = 0;
    int upperLimitHalf_ = 0;
    int lowerLimitHalf_ = 0;
    int pointerSize_ = 0;
    int labelFontSize_ = 0;
    int radioFontSize_ = 0;
    int chevronOuter_ = 0;
    int chevronInner_ = 0;
    int headingSpacing_ = 0; // pixels per 10 degrees of heading

    // Pens, brushes and fonts, made once (the fonts again when the roll turns).
    PenDesc whitePen_;
    PenDesc blackPen_;
    PenDesc cyanPen_;
    PenDesc brownPen_;
    PenDesc greenPen_;
    PenDesc yellowPen_;
    PenDesc redPen_;
    BrushDesc skyBrush_;
    BrushDesc groundBrush_;
    FontDesc labelFont_;
    FontDesc radioFont_;
    bool fontsMade_ = false;
    double fontRoll_ = 0.0;

    // The cycle being drawn.
    AdiBallInput input_;
    DeviceContext* dc_ = nullptr;
    double pitch_ = 0.0;
    double roll_ = 0.0;
    double cosRoll_ = 1.0;
    double sinRoll_ = 0.0;

    // Kept between cycles.
    double upperLimit_ = 0.0;
    double lowerLimit_ = 0.0;
    double chevron_[3] = {85.0, 75.0, 65.0};
    bool chevronArmed_ = false;
    double groundReference_ = -22.5;
    bool groundCap_ = false;
    double groundReferenceValue_ = 0.0;
    bool haveGroundReferenceValue_ = false;
    int horizonRow_ = 0;
    int tenDegreeRow_ = 0;
    int bandTop_ = 0;
    int bandBottom_ = 0;
    char dhText_[4] = "DH";
    bool coarseLadder_ = false;
    bool plainMode_ = false;
};

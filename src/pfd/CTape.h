// Moving-scale tape under the speed, altitude and heading tapes: scale
// geometry, ticks and labels, colours, end masks and the failure picture.
#pragma once

#include <climits>

#include "display/CBaseDisplayItem.h"

// Scale description filled by the derived tape; the order is kept.
struct TapeScale {
    double span = 0.0;
    double labelStep = 0.0;
    double tickStep = 0.0;
    double labelFloor = 0.0;
    double referenceTickFloor = 0.0;
    double halfSpan = 0.0; // always span / 2 once set
    double majorTickPercent = 0.0;
    double minorTickPercent = 0.0;
    double spare = 0.0;
    int digits = 0;
};

class CTape : public CBaseDisplayItem {
public:
    static constexpr int kNameLength = 20;
    static constexpr int kTextLength = 20;

    enum Mode { kModeLeft = 0, kModeRight = 1, kModeTop = 2, kModeBottom = 3 };

    CTape(const char* sourceRevision, const char* headerRevision);
    ~CTape() override;

    void Layout() override;

    void SetRange(double minimum, double maximum);
    int GetWidth() const { return tapeWidth_; }
    int GetHeight() const { return tapeHeight_; }
    void SetModeLeft();
    void SetModeRight();
    void SetModeTop();
    void SetModeBottom();
    void SetName(const char* name);
    void SetScale(const TapeScale& scale);
    void SetBackgroundColour(COLORREF colour) { backgroundColour_ = colour; }
    void SetMajorTickColour(COLORREF colour) { majorTickColour_ = colour; }
    void SetMinorTickColour(COLORREF colour) { minorTickColour_ = colour; }
    void SetColour(COLORREF colour);
    void EnableEndMasks() { endMasks_ = true; }
    // The unit's area: a tape at its edge would black the masks out beyond it.
    void SetMaskLimit(const DisplayRect& area) { maskLimit_ = area; }

    void Draw(double value);
    void DrawFailed();
    void DrawUpperMask();
    void DrawLowerMask();
    int ValueToY(double value) const;
    void DrawLeftEdge(COLORREF colour);
    void DrawRightEdge(COLORREF colour);
    void DrawTopEdge(COLORREF colour);
    void DrawBottomEdge(COLORREF colour);

    // The tape's own drawing steps, replaced by the derived tapes.
    virtual void DrawBackground();
    virtual void DrawVerticalLabels(bool draw);
    // Whether a scale value within the tape's range gets its tick and label.
    virtual bool LabelShown(double value) const;
    virtual void DrawLabel(int x, int y, double value);
    virtual void DrawVerticalTicks();

    // What the derived tapes and tests read.
    bool IsVertical() const { return flag2_ != 0; }
    int GetMode() const { return mode_; }
    const DisplayRect& GetTapeRect() const { return tapeRect_; }
    DisplayPoint GetReferencePoint() const { return {refX_, refY_}; }
    int GetLabelX() const { return labelX_; }
    int GetLabelHeight() const { return labelHeight_; }
    double GetCurrentValue() const { return currentValue_; }
    double GetUnitsPerPixel() const { return unitsPerPixel_; }
    int GetMajorTickLength() const { return majorTickLength_; }
    int GetMinorTickLength() const { return minorTickLength_; }
    double GetBottomValue() const { return bottomValue_; }
    double GetTopValue() const { return topValue_; }
    const TapeScale& GetTapeScale() const { return tapeScale_; }
    const DisplayRect& GetMaskA() const { return maskA_; }
    const DisplayRect& GetMaskB() const { return maskB_; }
    const char* GetName() const { return name_; }
    COLORREF GetBackgroundColour() const { return backgroundColour_; }
    COLORREF GetLabelColour() const { return labelColour_; }
    COLORREF GetPaletteLabelColour() const { return paletteColour_; }

protected:
    void DrawMajorTickAt(int position);
    void DrawMinorTickAt(int position);
    // Labels from the reference label upwards that the range can hold; bounded
    // so that a value far out cannot make the loop run long.
    int VerticalStepCount(double step) const;

    bool endMasks_ = false;
    DisplayRect boundingRect_;
    DisplayRect tapeRect_;
    int tapeWidth_ = 0;
    int tapeHeight_ = 0;
    int refX_ = 0;
    int refY_ = 0;
    int edgeX_ = 0;
    int labelX_ = 0;
    int mode_ = kModeLeft;
    double currentValue_ = 0.0;
    TapeScale tapeScale_;
    double unitsPerPixel_ = 0.0;
    int majorTickLength_ = 0;
    int minorTickLength_ = 0;
    int pixelsPerLabelStep_ = 0;
    int pixelsPerTickStep_ = 0;
    int labelStepsInSpan_ = 0;
    double bottomValue_ = 0.0;
    double topValue_ = 0.0;
    double refLabelValue_ = 0.0;
    int refLabelX_ = 0;
    int refLabelY_ = 0;
    DisplayRect maskA_;
    DisplayRect maskB_;
    DisplayRect maskLimit_{INT_MIN, INT_MIN, INT_MAX, INT_MAX};
    COLORREF backgroundColour_ = 0xAAAAAA;
    COLORREF majorTickColour_ = 0x0000FF;
    COLORREF minorTickColour_ = 0xFF0000;
    COLORREF labelColour_ = 0x00FF00;
    COLORREF paletteColour_ = 0x00FF00;
    double minimum_ = -100000.0;
    double maximum_ = 100000.0;
    int labelHeight_ = 10;
    char name_[kNameLength] = "";
    DisplayPoint namePosition_;
    char text_[kTextLength] = "";

private:
    void FillMask(const DisplayRect& mask);
    void DrawTick(int position, int length, COLORREF colour);
    void DrawHorizontalLabels();
    void DrawHorizontalTicks();
};

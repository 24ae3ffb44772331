// Deflection scale of one control surface (aileron or elevator): a vertical
// scale with end boxes, a green index moving with the surface position
// (+1 at the top end, -1 at the bottom), neutral and extra marks, and "XX"
// when the position is lost.
#pragma once

#include "display/CBaseDisplayItem.h"

class SdSurfaceLine : public CBaseDisplayItem {
public:
    SdSurfaceLine();
    ~SdSurfaceLine() override;

    void Layout() override;

    SdSurfaceLine& SetMark(double position);
    SdSurfaceLine& SetLeftHand();
    SdSurfaceLine& SetRightHand();

    void DrawPosition(float position, int unused);
    void DrawTwo(float leftPosition, float rightPosition, int unused);
    void Update(float position, int unused1, int unused2, int status, bool valid);
    void UpdatePlain(float position, int unused1, int unused2, int status, bool valid);

    // Apex height of the index at a position.
    int IndexY(double position) const;
    bool IsLeftHand() const { return leftHand_; }
    int GetCentreYPixel() const { return scaleCentreY_; }
    const DisplayLine& GetScaleLine() const { return scaleLine_; }

    static constexpr int kXxFont = kFontSmall;

private:
    void DrawPlainScale(COLORREF colour);
    void DrawMarkedScale(COLORREF colour);
    void DrawLeftIndex(double position);
    void DrawRightIndex(double position);
    void DrawIndex(int baseX, double position);
    void DrawXx(int x);
    void Line(const DisplayLine& line, COLORREF colour);
    void Finish(float position, int status, bool valid);

    DisplayLine scaleLine_;
    DisplayLine neutralTick_;
    DisplayLine markTick_;
    int sideX_ = 0;
    DisplayRect topEndBox_;
    DisplayRect bottomEndBox_;
    DisplayLine leftIndex_;
    DisplayLine rightIndex_;
    int indexHalfHeight_ = 0;
    int halfHeight_ = 0;
    DisplayRect frame_;
    int scaleCentreY_ = 0;
    bool leftHand_ = false;
    DisplayRect topLeftBox_;
    DisplayRect bottomLeftBox_;
    DisplayRect topRightBox_;
    DisplayRect bottomRightBox_;
    bool markSet_ = false;
    float mark_ = 0.0f;
};

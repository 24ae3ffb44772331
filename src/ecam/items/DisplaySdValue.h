// The numeric value of the system-display pages: one number in its status
// colour, large or small font, optionally with tenths and centred, optionally
// followed by a cyan units label.
#pragma once

#include "display/CBaseDisplayItem.h"

// The options of DisplaySdValue::SetFormat and SetLabel, one byte each.
struct SdValueFormat {
    unsigned char unused = 0;
    unsigned char tenths = 0;  // non-zero: the tenths digit
    unsigned char large = 0;   // non-zero: the large font, else the small one
    unsigned char centred = 0; // non-zero: centred on the anchor x
};

class DisplaySdValue : public CBaseDisplayItem {
public:
    static constexpr int kLabelLength = 10; // 9 characters and the terminator

    DisplaySdValue();
    ~DisplaySdValue() override;

    void Layout() override;

    void SetFormat(const SdValueFormat& format);
    void SetLabel(const char* text, const SdValueFormat& format);
    void SetLabelPosition(int x, int y);
    DisplaySdValue& SetHalfFrame(bool on);

    void Draw(float value, int status);
    void DrawScaled(float value, int status, double factor);
    void DrawOnBackground(float value, int status, COLORREF background);
    void DrawValueStyled(float value, int status);
    void DrawValue(float value);
    void DrawAtAltPosition(float value, int status, bool small);

    DisplayPoint GetValueAnchor() const { return {valueX_, valueY_}; }
    DisplayPoint GetLabelPosition() const { return {labelX_, labelY_}; }
    const char* GetLabel() const { return label_; }
    bool HasLabel() const { return labelFlag_ != 0; }
    int GetStyle() const { return style_; }

private:
    void DrawNumber(float value, int status, COLORREF background, short style, int x, int y, COLORREF line);
    void DrawLabelAt(int x, int y, COLORREF background);

    int valueX_ = 0;
    int valueY_ = 0;
    int labelX_ = 0;
    int labelY_ = 0;
    char label_[kLabelLength] = "";
    unsigned char labelFlag_ = 0;
    unsigned short style_ = 0;
    unsigned char halfFrame_ = 0;
    int smallDx_ = 0;
    int smallDy_ = 0;
};

// Title of a system-display page (also the wait and mode messages of the
// units): top-left of its box in the title font, optionally underlined, with
// an optional second word one title line below.
#pragma once

#include "display/CBaseDisplayItem.h"

class SdTitle : public CBaseDisplayItem {
public:
    SdTitle();
    ~SdTitle() override;

    SdTitle& SetColour(COLORREF colour);
    void Layout() override;

    void DrawTitle(const char* title, bool underline);
    void DrawTitleAndSub(const char* title, const char* second);

    COLORREF GetColour() const { return colour_; }
    int GetTitleHeight() const { return titleHeight_; }
    DisplayPoint GetTitlePoint() const { return titlePoint_; }
    DisplayPoint GetSecondWordPoint() const { return secondWordPoint_; }

    static constexpr int kTitleFont = kFontTitle;

private:
    void DrawWord(DisplayPoint at, const char* text, bool underline);

    COLORREF colour_;
    int titleHeight_ = 0;
    DisplayPoint titlePoint_;
    DisplayPoint secondWordPoint_;
};

// One short text centred on an anchor, optionally boxed or framed, with a
// degree-C sign.
#pragma once

#include "display/CBaseDisplayItem.h"

class CTextBox : public CBaseDisplayItem {
public:
    static constexpr int kTextLength = 50; // 49 characters and the terminator

    CTextBox();
    ~CTextBox() override;

    void Layout() override;

    void SetText(const char* text, int fontCode);
    void SetFontSize(int code) { fontSize_ = code; }
    void SetFont(int code) { fontSize_ = code; }
    int GetBoxLeft() const { return textBox_.left; }
    int GetBoxTop() const { return textBox_.top; }
    const DisplayRect& GetTextBox() const { return textBox_; }
    const DisplayRect& GetDegreeBox() const { return degreeBox_; }
    DisplayPoint GetAnchor() const { return anchor_; }
    const char* GetText() const { return text_; }

    void Draw(COLORREF colour);
    void DrawText(const char* text, COLORREF colour);
    void DrawBoxed(COLORREF colour, int lineWidth, COLORREF boxColour);
    void DrawInFrame(const char* text, COLORREF colour, int lineWidth, COLORREF frameColour);
    void DrawCircledC(COLORREF colour);

private:
    void KeepText(const char* text);

    DisplayRect textBox_;
    DisplayRect degreeBox_;
    DisplayPoint anchor_;
    int fontSize_ = kFontSmall;
    char text_[kTextLength] = " ";
};

// One line of fixed text on a system-display page: large or small ECAM font,
// left-aligned or centred, optionally boxed and optionally underlined by a
// separate white line along the bottom of the item's box.
#pragma once

#include "display/CBaseDisplayItem.h"

// The options of SdText::SetText, one byte each.
struct SdTextFormat {
    unsigned char large = 0;     // non-zero: the large font, else the small one
    unsigned char centred = 0;   // non-zero: centred on the anchor x
    unsigned char underline = 0; // non-zero: draw the white underline
    unsigned char boxed = 0;     // non-zero: box round the text
};

class SdText : public CBaseDisplayItem {
public:
    static constexpr int kTextLength = 24; // 23 characters and the terminator

    SdText();
    ~SdText() override;

    void DrawOutline() override;
    void Layout() override;

    void SetText(const char* text, const SdTextFormat& options);
    void Draw(COLORREF colour);
    // Another text in the same place; the stored text, style and underline
    // are left alone.
    void DrawText(const char* text, short style, COLORREF colour);

    const char* GetText() const { return text_; }
    int GetStyle() const { return style_; }
    bool HasUnderline() const { return underlineFlag_ != 0; }
    DisplayLine GetUnderline() const { return {underlineX1_, underlineY1_, underlineX2_, underlineY2_}; }
    DisplayPoint GetTextAnchor() const { return {anchorX_, anchorY_}; }

private:
    char text_[kTextLength] = "NOT SET";
    int style_ = 0;
    int underlineX1_ = 0;
    int underlineY1_ = 0;
    int underlineX2_ = 0;
    int underlineY2_ = 0;
    unsigned char underlineFlag_ = 0;
    DisplayRect boundingRect_;
    int anchorX_ = 0;
    int anchorY_ = 0;
};

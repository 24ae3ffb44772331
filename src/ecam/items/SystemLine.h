// The flow and connection lines of the system-display diagrams: one straight
// line, horizontal or vertical, in a colour its owner picks each cycle, with
// an optional arrow head at one end; and the small flow triangle.
#pragma once

#include "display/CBaseDisplayItem.h"

// End points in final coordinates: SetLine does not multiply them by the scale.
struct LinePlacement {
    double scale = 1.0;
    int x1 = 0;
    int y1 = 0;
    int x2 = 0;
    int y2 = 0;
    // Nonzero means vertical. It also decides which coordinate of the second end is replaced by
    // that of the first.
    unsigned char vertical = 0;
    CBaseDisplay* context = nullptr;
};

// End points relative to an origin.
struct LineOffsetPlacement {
    double scale = 1.0;
    int x1 = 0;
    int y1 = 0;
    int x2 = 0;
    int y2 = 0;
    // Added to both ends as they are, without scaling.
    int offsetX = 0;
    int offsetY = 0;
    unsigned char vertical = 0;
    CBaseDisplay* context = nullptr;
};

// End points in percent of the 800-unit design square.
struct LinePercentPlacement {
    unsigned char vertical = 0;
    double x1 = 0.0;
    double y1 = 0.0;
    double x2 = 0.0;
    double y2 = 0.0;
    // Multiplies the percentages as well as choosing the pen and arrow sizes.
    double scale = 1.0;
    // Added after scaling, so it is already in final coordinates.
    int originX = 0;
    int originY = 0;
    CBaseDisplay* context = nullptr;
};

// Needs one of the three placement setters before it is drawn; SetEnds alone supplies neither
// context nor arrow size.
class SystemLine : public CBaseDisplayItem {
public:
    SystemLine();
    ~SystemLine() override;

    void SetLine(const LinePlacement& placement);
    void SetLineOffset(const LineOffsetPlacement& placement);
    void SetLinePercent(const LinePercentPlacement& placement);
    SystemLine& SetEnds(int x1, int y1, int x2, int y2);
    void GetEnds(int out[4]) const;

    void Draw(COLORREF colour);
    void DrawIf(COLORREF colour, bool on);
    void DrawIfBits(COLORREF colour, unsigned short word, unsigned short mask);
    void DrawWithPen(COLORREF colour, bool on, bool thick);
    void DrawByStatus(int status);
    void DrawWithArrowUp(COLORREF colour);
    void DrawWithArrowDown(COLORREF colour);
    void DrawWithArrowLeft(COLORREF colour);
    void DrawWithArrowRight(COLORREF colour);

    bool IsVertical() const { return vertical_ != 0; }
    int GetArrowLength() const { return arrowLength_; }
    int GetArrowHalfWidth() const { return arrowHalfWidth_; }

private:
    void DrawLineWidth(COLORREF colour, int width);

    int x1_ = 0;
    int y1_ = 0;
    int x2_ = 0;
    int y2_ = 0;
    unsigned char vertical_ = 0;
    // Set together with the half width by SetLine, as 20 and 18, 12 and 8, or 8 and 5; both are 0
    // until then.
    int arrowLength_ = 0;
    int arrowHalfWidth_ = 0;
};

// Keeps its own copies of the label texts, so the caller's strings need not outlive the setter
// call.
class SystemTriangle : public CBaseDisplayItem {
public:
    static constexpr int kLabelLength = 10; // 9 characters and the terminator

    SystemTriangle();
    ~SystemTriangle() override;

    SystemTriangle& SetOrientation(int code);
    void SetLabel(const char* text);
    void SetLabels(const char* text1, const char* text2);
    void SetLabelSide(const char* text, bool above);
    void SetLabelsSide(const char* text1, const char* text2, bool above);
    void Draw(COLORREF colour);
    void DrawWithLabelColour(COLORREF colour, COLORREF labelColour);
    SystemTriangle& UseThickPen();

    int GetOrientation() const { return orientation_; }
    const char* GetLabel1() const { return label1_; }
    const char* GetLabel2() const { return label2_; }

private:
    void StoreLabels(const char* text1, const char* text2, bool two, bool above);

    int orientation_ = 0;
    // Overwritten by each draw that passes the initial checks; Draw sets it to white.
    COLORREF labelColour_ = 0;
    // Height of the first label when it was stored, used to place labels above the triangle.
    int labelHeight_ = 0;
    // Turned on by any label setter and not turned off again in this class.
    unsigned char labelsOn_ = 0;
    unsigned char above_ = 0;
    unsigned char twoLabels_ = 0;
    char label1_[kLabelLength] = " ";
    // May hold an older text while twoLabels_ is 0.
    char label2_[kLabelLength] = " ";
};

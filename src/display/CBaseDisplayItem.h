// Base of every display item: placement on the 800-unit design square,
// pixel box and anchors, pen widths by scale, status colours, the red layout
// outline and the scaled arc band.
#pragma once

#include "display/DisplayRecords.h"
#include "display/FontCodes.h"
#include "foundation/QN_ErrorReport.h"

class CBaseDisplay;
struct UnitInitRecord;

// Places an item: size and top-left corner in percent of the 800-unit design
// square, times the scale, plus a pixel origin.
struct ItemPlacement {
    double width = 0.0;
    double height = 0.0;
    double x = 0.0;
    double y = 0.0;
    double scale = 1.0;
    int originX = 0;
    int originY = 0;
    CBaseDisplay* context = nullptr;
    unsigned char flag1 = 0;
    unsigned char flag2 = 0;
};

// A placement of the given size and corner on a context, scale and origin.
ItemPlacement PlacementOn(CBaseDisplay* context, double scale, int originX, int originY, double width, double height,
                          double x, double y);
// An item of a display unit, placed on the unit's area at its scale.
ItemPlacement UnitPlacement(const UnitInitRecord& record, double width, double height, double x, double y);

// Places an item in percent of a parent rectangle's width and height; only
// the parent's size is used, its left and top are not added (the origin is).
struct ItemPlacementEx {
    bool centreX = false;
    bool centreY = false;
    int parentLeft = 0;
    int parentTop = 0;
    int parentRight = 0;
    int parentBottom = 0;
    double width = 0.0;
    double height = 0.0;
    double x = 0.0;
    double y = 0.0;
    double scale = 1.0;
    int originX = 0;
    int originY = 0;
    CBaseDisplay* context = nullptr;
    unsigned char flag1 = 0;
    unsigned char flag2 = 0;
};

// One arc of a circle, angles in degrees (0 down, counter-clockwise).
struct ArcSegmentRecord {
    DisplayRect rect;
    int radius = 0;
    int centreX = 0;
    int centreY = 0;
    double startAngle = 0.0;
    double endAngle = 0.0;
    COLORREF colour = 0;
};

class CBaseDisplayItem : public QN_ErrorReport {
public:
    static constexpr int kRevisionLength = 250;

    CBaseDisplayItem();
    CBaseDisplayItem(const char* sourceRevision, const char* headerRevision);
    virtual ~CBaseDisplayItem();

    virtual void GetTopCentre(DisplayPoint& point) const;
    virtual void GetBottomCentre(DisplayPoint& point) const;
    virtual void GetLeftCentre(DisplayPoint& point) const;
    virtual void GetRightCentre(DisplayPoint& point) const;
    virtual void RegisterRevisions();
    virtual COLORREF GetStatusColour(int status) const;
    virtual COLORREF GetSecondStatusColour(int status) const;
    virtual void DrawOutline();
    virtual void Layout();
    virtual void LayoutRect();

    int GetKind() const { return kind_; }
    void SetKind(int kind) { kind_ = kind; }

    // Placement; each ends with the virtual layout.
    void SetPosition(const ItemPlacement& placement);
    void SetPositionEx(const ItemPlacementEx& placement);
    void SetPositionRect(const ItemPlacement& corners);
    void SetOrigin(int x, int y);
    void CalcBoundingRect(DisplayRect& rect);
    void SetPixelOffset(int x, int y);

    // Geometry.
    double GetScale() const { return scale_; }
    int GetThinPenWidth() const { return thinPenWidth_; }
    int GetThickPenWidth() const { return thickPenWidth_; }
    void SetPenWidths(double scale);
    void PercentToPoint(double a, double b, DisplayPoint& point) const;
    int ScaleLength(int n) const;
    int DesignToPixels(double n) const;
    static int PercentOffset(double length, double percent, int base);
    int GetCentreX();
    int GetCentreY();
    int GetPoint90();
    int GetPoint75();
    static int RoundToMultiple(double step, double x);

    // Colours and drawing.
    static COLORREF GetWhiteStatusColour(int status);
    void DrawGreenText(DisplayPoint point, const char* text);
    void DrawWhiteText(DisplayPoint point, const char* text);
    void DrawAmberText(DisplayPoint point, const char* text);
    void DrawCyanText(DisplayPoint point, const char* text);
    void Erase();
    void DrawPlacementOutline(COLORREF colour);
    void DrawAnchorMarks();
    void SetArcGeometry(int inset, int radius, int centreX, int centreY);
    void DrawArc(double startAngle, double endAngle, COLORREF colour);
    void DrawArcSegment(const ArcSegmentRecord& segment);

    // What the owners read.
    CBaseDisplay* GetContext() const { return context_; }
    const DisplayRect& GetBoundingRect() const { return rect_; }
    int GetPixelWidth() const { return pixelWidth_; }
    int GetPixelHeight() const { return pixelHeight_; }
    int GetFontCode() const { return fontCode_; }
    const ItemPlacement& GetPlacement() const { return placement_; }
    const ItemPlacementEx& GetPlacementEx() const { return placementEx_; }

protected:
    // The item's angle rule: 0 down, angles growing counter-clockwise.
    static DisplayPoint ArcPoint(int centreX, int centreY, int radius, double angleDegrees);

    int kind_ = -1;
    ItemPlacement placement_;
    ItemPlacementEx placementEx_;
    double scale_ = 0.0;
    int originX_ = 0;
    int originY_ = 0;
    int offsetX_ = 0;
    int offsetY_ = 0;
    CBaseDisplay* context_ = nullptr;
    int thinPenWidth_ = 1;
    int thickPenWidth_ = 3;
    int fontCode_ = kFontLarge;
    double width_ = 0.0;   // percent of the design square
    double height_ = 0.0;
    DisplayRect rect_;
    unsigned char flag1_ = 0;
    unsigned char flag2_ = 0;
    int pixelWidth_ = 0;
    int pixelHeight_ = 0;
    int centreX_ = 0;
    int centreY_ = 0;
    DisplayRect cornerBox_;

    // Arc band.
    DisplayRect arcOuterFrame_;
    DisplayRect arcInnerFrame_;
    int arcInset_ = 0;
    int arcRadius_ = 0;
    int arcCentreX_ = 0;
    int arcCentreY_ = 0;
    DisplayPoint arcOuterStart_;
    DisplayPoint arcInnerStart_;
    DisplayPoint arcOuterEnd_;
    DisplayPoint arcInnerEnd_;

private:
    void ComputeBox();
    // Text in the standard font on black.
    void DrawTextIn(DisplayPoint point, const char* text, COLORREF colour);
    // The common end of the two placements: origin, pens, font, flags, box, layout.
    void FinishPlacement(int originX, int originY, double scale, unsigned char flag1, unsigned char flag2);
    static void RegisterBaseRevisions();

    char sourceRevision_[kRevisionLength] = "--";
    char headerRevision_[kRevisionLength] = "--";
};

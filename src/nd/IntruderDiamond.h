// One TCAS intruder on the ND map: the traffic symbol of its threat class,
// its relative altitude above or below the symbol, a climb or descent arrow
// beside it and, when the feed asks for it, its label.
#pragma once

#include "display/CBaseDisplayItem.h"
#include "shm/TcasFeed.h"

class CBaseDisplay;

class IntruderDiamond : public CBaseDisplayItem {
public:
    IntruderDiamond();
    ~IntruderDiamond() override;

    void Initialise(CBaseDisplay* context, double scale);
    void SetFeed(const TcasFeed& feed);
    void Draw(int x, int y, const TcasIntruder& intruder);
    void DrawLine(int x1, int y1, int x2, int y2);

    // What tests read.
    int GetHalfSize() const { return halfSize_; }
    int GetArrowHalfHeight() const { return arrowHalfHeight_; }
    int GetArrowHeadSize() const { return arrowHeadSize_; }

private:
    // The class drawn under the feed's display mode; -1 for no symbol.
    int ShownClass(const TcasIntruder& intruder) const;
    void DrawSymbol(int shownClass, COLORREF colour);
    void DrawRelativeAltitude(short hundredsOfFeet, COLORREF colour);
    void DrawArrow(const TcasIntruder& intruder, COLORREF colour);
    void DrawLabel(const TcasIntruder& intruder);
    int Scaled(int designUnits) const;

    int x_ = 0;
    int y_ = 0;
    double scale_ = 1.0;
    int halfSize_ = 0;
    int gapAbove_ = 0;
    int gapBelow_ = 0;
    int arrowLength_ = 0;
    int arrowOffset_ = 0;
    int arrowHalfHeight_ = 1;
    int arrowHeadSize_ = 1;
    TcasFeed feed_ = {};
};

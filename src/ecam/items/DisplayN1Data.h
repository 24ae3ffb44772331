// One engine's N1 dial on the engine/warning display: scale arc and red band,
// marks and labels, needle, digits in a box, command circle, maximum mark,
// trend marks, and "AVAIL" / "REV". A330 form, A320 form and the A320
// alternative form with its transient arcs.
#pragma once

#include "display/CBaseDisplayItem.h"
#include "display/CDial.h"
#include "ecam/items/EngineLimitBlock.h"

#include <cstddef>
#include <cstdint>

struct N1Record {
    float n1 = 0.0f;
    int32_t status = 0;
    double command = 0.0;
    double trend = 0.0;
    uint8_t transientOff = 0;
    float firstTarget = 0.0f;
    float secondTarget = 0.0f;
    EngineLimitBlock max; // shown: the amber maximum mark; value: its N1
    uint8_t avail = 0;
    uint8_t noBox = 0;
    uint8_t reverserFirst = 0;
    uint8_t reverserSecond = 0;
};
static_assert(sizeof(N1Record) == 56);
static_assert(offsetof(N1Record, max) == 36);
static_assert(offsetof(N1Record, avail) == 52);

class DisplayN1Data : public CBaseDisplayItem {
public:
    DisplayN1Data();
    ~DisplayN1Data() override;

    void SetA320();
    void SetA320Alt();
    void Layout() override;

    void Update(const N1Record& record);
    void UpdateA320(const N1Record& record);

    // Polar angle (0 down, counter-clockwise) of an N1 for the transient arcs.
    static double TransientAngle(double n1);

    const CDial& GetDial() const { return dial_; }
    int GetRadius() const { return radius_; }
    DisplayPoint GetValuePoint() const { return valuePoint_; }
    DisplayPoint GetLegendPoint() const { return legendPoint_; }
    int GetColumn(int i) const { return columns_[i]; }
    const DisplayRect& GetValueBox() const { return valueBox_; }
    const N1Record& GetRecord() const { return record_; }

private:
    void DrawScaleArc(COLORREF colour);
    void DrawValueA330();
    void DrawDigits(COLORREF boxColour);
    void DrawCommandCircle();
    void DrawLabel(DisplayPoint at, const char* text);
    void DrawMark(int n, int width, COLORREF colour);
    void DrawTrend();
    void DrawTransientArcs();
    void DrawLegend(const char* text, COLORREF textColour, COLORREF boxColour, DisplayPoint at);
    void DrawRev(DisplayPoint at);
    DisplayPoint Point(double value, int radius) const;
    void Line(DisplayPoint a, DisplayPoint b, int width, COLORREF colour);

    CDial dial_;
    N1Record record_;
    bool a320_ = false;
    bool alternative_ = false;
    int cx_ = 0;
    int cy_ = 0;
    int radius_ = 0;
    DisplayPoint valuePoint_;
    DisplayPoint legendPoint_;
    int columns_[4] = {};
    DisplayRect valueBox_;
    DisplayPoint arcStart_;
    DisplayPoint arcEnd_;
    DisplayPoint bandStart_;
    DisplayPoint bandEnd_;
    DisplayPoint labels_[3];        // polar -135, 130 or 140, -120
    DisplayPoint marks_[3][2];      // polar -135, 130, -106
    DisplayPoint fineMarks_[6][2];
    DisplayRect transientRects_[4];
    int transientRadii_[4] = {};
    int needleInner_ = 0;
    int needleOuter_ = 0;
};

// One engine's EPR dial on the engine/warning display: scale arc, six marks
// and labels, needle, "%5.3f" digits in a box, command circle, maximum mark,
// and a green trend (A330 form) or a blue target arc (A320 form).
#pragma once

#include "display/CBaseDisplayItem.h"
#include "display/CDial.h"
#include "ecam/items/EngineLimitBlock.h"

#include <cstddef>
#include <cstdint>

struct EprRecord {
    float epr = 0.0f;
    int32_t status = 0;
    double command = 0.0;
    double trendOrTarget = 0.0;
    EngineLimitBlock max; // shown: the amber maximum mark; value: its EPR
    uint8_t avail = 0;
    uint8_t reverserFirst = 0;
    uint8_t reverserSecond = 0;
};
static_assert(sizeof(EprRecord) == 48);
static_assert(offsetof(EprRecord, max) == 24);
static_assert(offsetof(EprRecord, avail) == 40);

class DisplayEpr : public CBaseDisplayItem {
public:
    DisplayEpr();
    ~DisplayEpr() override;

    void Layout() override;
    void Update(const EprRecord& record);
    void UpdateA320(const EprRecord& record);

    // The dial's scale is stretched between 1.1 and 1.2.
    static double DialValue(double epr);

    const CDial& GetDial() const { return dial_; }
    int GetRadius() const { return radius_; }
    DisplayPoint GetValuePoint() const { return valuePoint_; }
    DisplayPoint GetLegendPoint() const { return legendPoint_; }
    const DisplayRect& GetValueBox() const { return valueBox_; }
    const DisplayRect& GetTargetRect() const { return targetRect_; }

private:
    enum Label { k14, k18, k12, k16, k1, kLabels };
    void DrawValue(bool a320);
    void DrawCommandCircle(COLORREF colour);
    void DrawMarks(COLORREF colour);
    void DrawNeedle();
    void DrawMaxMark();
    void DrawTrend();
    void DrawTargetArc();
    void DrawLegend(const char* text, COLORREF textColour, COLORREF boxColour);
    DisplayPoint Point(double epr, int radius) const;
    void Line(DisplayPoint a, DisplayPoint b, int width, COLORREF colour);

    CDial dial_;
    EprRecord record_;
    int cx_ = 0;
    int cy_ = 0;
    int radius_ = 0;
    DisplayPoint valuePoint_;
    DisplayRect valueBox_;
    DisplayPoint arcStart_;
    DisplayPoint arcEnd_;
    DisplayPoint marks_[6][2];
    DisplayPoint labels_[kLabels];
    DisplayPoint legendPoint_;
    DisplayRect targetRect_;
    int markInner_ = 0;
    int markOuter_ = 0;
};

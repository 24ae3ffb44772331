// The column of two-digit labels beside the altitude window: computes the
// labels of the tens drum each cycle and draws nothing; its box is where
// the drum is copied.
#pragma once

#include "display/CBaseDisplayItem.h"

class CScrollTape : public CBaseDisplayItem {
public:
    static constexpr int kMaxLabels = 8;
    static constexpr int kLabelLength = 12;

    CScrollTape();
    ~CScrollTape() override;

    void Layout() override;
    void SetScale(double span, double step);
    void Update(double value);

    int GetLabelCount() const { return labelCount_; }
    const char* GetLabelText(int i) const { return labels_[Clamp(i)]; }
    int GetLabelY(int i) const { return labelY_[Clamp(i)]; }

private:
    static int Clamp(int i) { return i < 0 ? 0 : (i >= kMaxLabels ? kMaxLabels - 1 : i); }
    void Derive();

    double span_ = 0.0;
    double step_ = 0.0;
    double unitsPerPixel_ = 0.0;
    int labelCount_ = 0;
    int labelSpacing_ = 0;
    int labelHalfHeight_ = 0;
    char labels_[kMaxLabels][kLabelLength] = {};
    int labelY_[kMaxLabels] = {};
};

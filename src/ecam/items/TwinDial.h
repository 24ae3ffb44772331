// A pair of semicircle dials, one per engine, with a white name and a cyan
// unit centred between them.
#pragma once

#include "display/CBaseDisplayItem.h"
#include "ecam/items/SemiCircle.h"

#include <cstdint>

struct TwinDialSetup {
    double centreX1 = 0.0; // percent of the 800-unit square
    double centreX2 = 0.0;
    const char* label1 = nullptr;
    const char* label2 = nullptr;
    SemiCircleSetup arc;
};

struct TwinDialValues {
    float value1 = 0.0f;
    int32_t status1 = 0;
    float value2 = 0.0f;
    int32_t status2 = 0;
};

class TwinDial : public CBaseDisplayItem {
public:
    static constexpr int kLabelLength = 10;

    TwinDial();
    ~TwinDial() override;

    void Layout() override;
    void Setup(const TwinDialSetup& setup);
    void Update(const TwinDialValues& values);

    const char* GetLabel1() const { return label1_; }
    const char* GetLabel2() const { return label2_; }
    DisplayPoint GetLabel1Point() const { return label1Point_; }
    DisplayPoint GetLabel2Point() const { return label2Point_; }
    const SemiCircle& GetDial(int i) const { return i == 0 ? dial1_ : dial2_; }

private:
    char label1_[kLabelLength] = {};
    char label2_[kLabelLength] = {};
    SemiCircle dial1_;
    SemiCircle dial2_;
    DisplayPoint label1Point_;
    DisplayPoint label2Point_;
};

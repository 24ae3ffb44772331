// The APU system-display page (page 13): generator box, bleed valve and
// pressure, N1 and EGT gauges, the APU's caution texts and "AVAIL". One
// option switches the gauges and the bleed to their A320-family forms.
#pragma once

#include "display/CTextBox.h"
#include "ecam/items/ApuBleed.h"
#include "ecam/items/ApuGauges.h"
#include "ecam/items/Generator.h"
#include "ecam/items/SdTitle.h"
#include "ecam/items/SystemLine.h"
#include "ecam/pages/SdPagePlacement.h"

class DisplayApu {
public:
    // N1 strictly above this shows "AVAIL".
    static constexpr float kAvailN1 = 95.0f;

    DisplayApu();
    ~DisplayApu();
    DisplayApu(const DisplayApu&) = delete;
    DisplayApu& operator=(const DisplayApu&) = delete;

    void RegisterRevisions();
    void Initialise(const SdPageInitRecord& record);
    // The A320-family gauges and bleed, for good.
    DisplayApu& SetAltBleedStyle();
    void Update();

    bool IsAltBleedStyle() const { return altStyle_; }
    const SdPagePlacement& GetPlacement() const { return placement_; }
    const Generator& GetGenerator() const { return generator_; }
    const SystemTriangle& GetArrow() const { return arrow_; }
    const ApuN1& GetN1Gauge() const { return n1_; }
    const ApuBleed& GetBleed() const { return bleed_; }

private:
    // Text boxes in layout order.
    enum Text { kN1Label, kN1Unit, kEgtLabel, kEgtUnit, kFuelLoPr, kFlapOpen, kLowOil, kAvail, kTextCount };

    void DrawGenerator();

    SdTitle title_;
    ApuN1 n1_;
    ApuEgt egt_;
    A320ApuEgt egtA320_;
    ApuBleed bleed_;
    Generator generator_;
    SystemLine ducts_[3];
    CTextBox texts_[kTextCount];
    SystemTriangle arrow_;
    bool altStyle_ = false;
    SdPagePlacement placement_;
};

// The APU page's round gauges: N1 (with its A320-family red band) and the
// exhaust-gas temperature, whose needle position and limit angle come from
// lookup tables; A320ApuEgt is the A320-family EGT form.
#pragma once

#include "display/CBaseDisplayItem.h"
#include "display/CDial.h"

#include <cstdint>

class Table;

struct ApuN1Values {
    float n1 = 0.0f;
    // Status 1 replaces the number with "XX"; 5 gives it a red line colour.
    int32_t status = 0;
};

struct ApuEgtValues {
    float egt = 0.0f;
    int32_t status = 0;
    // Same unit as egt. Above 1100 no limit band is drawn.
    float egtLimit = 0.0f;
    int32_t spare = 0;
};

// Ticks and ring shared by the gauges; angles in the ring convention.
struct ApuTick {
    // The outer end lies on the ring and the inner end at 90 % of the radius; the label point is
    // at 70 or 60 %.
    DisplayPoint outer;
    DisplayPoint inner;
    DisplayPoint label;
    // Borrowed pointer, not a copy: the text must outlive the tick. Null means no label.
    const char* text = nullptr;
};

class ApuN1 : public CBaseDisplayItem {
public:
    ApuN1();
    ~ApuN1() override;

    void Layout() override;
    void Update(const ApuN1Values& values);
    void UpdateA320(const ApuN1Values& values);

    const CDial& GetDial() const { return dial_; }
    DisplayPoint GetValueAnchor() const { return valueAnchor_; }

private:
    ApuN1Values values_;
    CDial dial_;
    DisplayRect box_;
    int cx_ = 0;
    int cy_ = 0;
    int radius_ = 0;
    DisplayPoint valueAnchor_;
    DisplayPoint ringStart_;
    DisplayPoint ringEnd_;
    DisplayPoint redStart_;
    DisplayPoint redEnd_;
    ApuTick ticks_[3];
    // Set by UpdateA320 and kept from then on; it selects which red band Update draws.
    bool a320_ = false;
};

class ApuEgt : public CBaseDisplayItem {
public:
    ApuEgt();
    ~ApuEgt() override;
    ApuEgt(const ApuEgt&) = delete;
    ApuEgt& operator=(const ApuEgt&) = delete;

    void RegisterRevisions() override;
    void Layout() override;
    // A320ApuEgt hides this method rather than overriding it, so a call through an ApuEgt
    // reference runs the base drawing with the base tables.
    void Update(const ApuEgtValues& values);

    double EgtLfi(float egt);
    double EgtLimitLfi(float limit);

    const CDial& GetDial() const { return dial_; }
    DisplayPoint GetValueAnchor() const { return valueAnchor_; }
    int GetRadius() const { return radius_; }

protected:
    void LayoutCommon();
    void DrawScale();
    void DrawXX();

    ApuEgtValues values_;
    CDial dial_;
    DisplayRect box_;
    int cx_ = 0;
    int cy_ = 0;
    int radius_ = 0;
    DisplayPoint valueAnchor_;
    DisplayPoint ringStart_;
    DisplayPoint ringEnd_;
    ApuTick ticks_[4];
    // Number of entries of ticks_ in use, 4 here and 3 in A320ApuEgt. It is 0 until Layout runs,
    // so no ticks are drawn before that.
    int tickCount_ = 0;

private:
    Table* egtLfi_ = nullptr;
    Table* egtLimitLfi_ = nullptr;
};

class A320ApuEgt : public ApuEgt {
public:
    A320ApuEgt();
    ~A320ApuEgt() override;

    void RegisterRevisions() override;
    void Layout() override;
    void Update(const ApuEgtValues& values);

    double EgtLfi(float egt);
    double EgtLimitLfi(float limit);

private:
    // Separate from the base's private pointers of the same names; each class deletes its own
    // pair.
    Table* egtLfi_ = nullptr;
    Table* egtLimitLfi_ = nullptr;
};

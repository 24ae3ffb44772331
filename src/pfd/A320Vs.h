// Vertical-speed scale of the PFD in its A320 form, and the drawing cycle of
// every vertical-speed scale: grey scale with ticks, needle, read-out in
// hundreds of ft/min, target zones and the TCAS letters. A derived scale
// replaces the scale table and the mark and tick set-up.
#pragma once

#include "display/CBaseDisplayItem.h"

#include <memory>

class Table;
struct PfdRecord;

class A320Vs : public CBaseDisplayItem {
public:
    static constexpr int kNameLength = 10;
    static constexpr int kMaxTicks = 13;

    A320Vs();
    ~A320Vs() override;

    void Layout() override;

    virtual const char* GetScaleRevision() const;
    virtual void CreateScaleTable();
    virtual double ScaleLookup(double v);
    virtual void DeleteScaleTable();
    virtual void SetUpMarks();
    virtual void SetUpTicks();
    virtual void DrawTicks();

    void Update(const PfdRecord* record);
    int ValueToDeflection(double v);
    void DrawTick(int x, int y);

    // What tests read.
    const char* GetName() const { return name_; }
    double GetLimit() const { return limit_; }
    int GetScaleCentreY() const { return scaleCentreY_; }
    int GetHalfHeight() const { return halfHeight_; }
    int GetTickCount() const { return tickCount_; }
    double GetTickValue(int i) const { return ticks_[Clamp(i)].value; }
    DisplayPoint GetTickPoint(int i) const { return ticks_[Clamp(i)].point; }
    bool IsAmber() const { return amber_; }
    bool HadFirstUpdate() const { return firstUpdate_; }
    const DisplayLine& GetNeedle() const { return needle_; }

protected:
    A320Vs(const char* sourceRevision, const char* headerRevision);

    struct Tick {
        double value = 0.0;
        DisplayPoint point;
    };

    void SetName(const char* name);
    void AddTick(double value);
    const Tick* FindTick(double value) const;

    char name_[kNameLength] = "";
    bool firstUpdate_ = false;
    std::unique_ptr<Table> scaleTable_;
    double limit_ = 6000.0;
    int needleTipInset_ = 0;
    int maskInset_ = 0;
    int tickStart_ = 0;
    int tickEnd_ = 0;
    int halfHeight_ = 0;
    int scaleCentreY_ = 0;
    int halfWidth_ = 0;
    int quarterWidth_ = 0;
    Tick ticks_[kMaxTicks];
    int tickCount_ = 0;
    DisplayRect strip_;
    DisplayRect upperCorner_;
    DisplayRect lowerCorner_;
    DisplayPoint tcasOrigin_;
    int textHeight160_ = 0;

private:
    static int Clamp(int i) { return i < 0 ? 0 : (i >= kMaxTicks ? kMaxTicks - 1 : i); }
    void DrawMasks();
    void DrawZones();
    void DrawTcasLetters();
    void DrawReadOut();

    // This cycle's record values.
    double verticalSpeed_ = 0.0;
    double clamped_ = 0.0;
    int status_ = 0;
    double boundary_ = 0.0;
    unsigned char tcas_ = 0;
    unsigned char zones_ = 0;
    unsigned char zoneSense_ = 0;

    DisplayLine needle_;
    bool amber_ = false;
    char buffer_[16] = "";
};

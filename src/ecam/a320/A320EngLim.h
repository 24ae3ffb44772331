// The thrust-limit item of the A320-family engine/warning display: limit
// mode, limit value, FLEX temperature and the N1 MODE box, in the EPR form
// (even engine types 0 to 6) or the N1 form (the others).
#pragma once

#include "display/CBaseDisplayItem.h"
#include "shm/EwdEngineRecord.h"

class A320EngLim : public CBaseDisplayItem {
public:
    A320EngLim();
    ~A320EngLim() override;

    void Layout() override;
    void Draw(const EwdEngineRecord& record);

    // The form of the last draw: set for the EPR form.
    bool IsEprForm() const { return eprForm_; }
    DisplayPoint GetModePoint() const { return mode_; }
    DisplayPoint GetValuePoint() const { return value_; }
    DisplayPoint GetFlexPoint() const { return flex_; }
    DisplayPoint GetDegreePoint() const { return degree_; }
    DisplayPoint GetPercentPoint() const { return percent_; }
    DisplayPoint GetN1ModePoint() const { return n1ModeLabel_; }
    const DisplayRect& GetN1ModeBox() const { return box_; }
    const DisplayRect& GetN1ModeBand() const { return band_; }

private:
    void DrawLimitValue(const EwdEngineRecord& r);
    void DrawEprValue(const EwdEngineRecord& r);
    void DrawN1Value(const EwdEngineRecord& r);
    void DrawFlex(const EwdEngineRecord& r);
    void DrawN1ModeBox();
    void Text(DisplayPoint at, const char* text, COLORREF colour, short flags);

    bool eprForm_ = false;
    DisplayPoint mode_;
    DisplayPoint value_;
    DisplayPoint flex_;
    DisplayPoint degree_;
    DisplayPoint percent_;
    DisplayPoint n1ModeLabel_;
    DisplayRect box_;
    DisplayRect band_;
};

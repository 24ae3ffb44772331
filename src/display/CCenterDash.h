// A centred label and value with a dash out to each edge of the item.
#pragma once

#include "display/CBaseDisplayItem.h"

class CCenterDash : public CBaseDisplayItem {
public:
    static constexpr int kTextLength = 10;

    CCenterDash();
    ~CCenterDash() override;

    // The dash is drawn through the outline operation.
    void DrawOutline() override { Draw(); }
    void Layout() override;
    void Draw();

    void SetText(const char* label, const char* value);
    void SetColours(COLORREF labelColour, COLORREF valueColour);
    void SetLabel(const char* label);
    void SetSingleText() { singleText_ = true; }
    void ClearBox() { box_ = false; }
    void SetBoxFlag() { box_ = true; }
    void SetBox();

    const char* GetLabel() const { return label_; }
    const char* GetValue() const { return value_; }
    const DisplayLine& GetDash1() const { return dash1_; }
    const DisplayLine& GetDash2() const { return dash2_; }

private:
    char label_[kTextLength] = "NOT SET";
    char value_[kTextLength] = "UNKNOWN";
    COLORREF labelColour_ = 0xFFFFFF;
    COLORREF valueColour_ = 0xFFE682;
    bool singleText_ = false;
    bool box_ = false;
    DisplayPoint labelPoint_;
    DisplayPoint valuePoint_;
    DisplayPoint singlePoint_;
    DisplayLine dash1_;
    DisplayLine dash2_;
};

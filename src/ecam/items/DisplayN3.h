// A labelled engine speed in percent with tenths, on grey below idle.
#pragma once

#include "display/CBaseDisplayItem.h"

class DisplayN3 : public CBaseDisplayItem {
public:
    DisplayN3();
    ~DisplayN3() override;

    void Layout() override;
    void Update(float value, int status);
    void Draw(float value, int status, const char* label);

    DisplayPoint GetValuePoint() const { return valuePoint_; }
    DisplayPoint GetLabelPoint() const { return labelPoint_; }
    const DisplayRect& GetGreyBox() const { return greyBox_; }

private:
    DisplayPoint valuePoint_;
    DisplayPoint labelPoint_;
    DisplayPoint percentPoint_;
    DisplayRect greyBox_;
};

// Box of one flight-control computer: an open frame of three lines (bottom,
// right, and the right tenth of the top), the computer's number and
// optionally its name; white and green when healthy, amber when failed.
#pragma once

#include "display/CBaseDisplayItem.h"

class SdFccBox : public CBaseDisplayItem {
public:
    SdFccBox();
    ~SdFccBox() override;

    void Layout() override;
    void DrawOutline() override;

    void Draw(char number, bool ok);
    void DrawNamed(const char* name, char number, bool ok);

    DisplayPoint GetNumberPoint() const { return {numberItem_.x, numberItem_.y}; }
    DisplayPoint GetNamePoint() const { return {nameItem_.x, nameItem_.y}; }
    const DisplayLine& GetFrameLine(int n) const { return frameLines_[n]; }

private:
    DisplayRect frame_;
    DisplayLine frameLines_[3];
    TextItem numberItem_;
    TextItem nameItem_;
};

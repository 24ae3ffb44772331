// The permanent data strip at the bottom of every system-display page: TAT,
// SAT, gross weight, centre of gravity and the time, read straight from the
// host's record.
#pragma once

#include "display/CBaseDisplayItem.h"
#include "shm/SdPermanentData.h"

#include <cstddef>

class StandardSd : public CBaseDisplayItem {
public:
    static constexpr int kTextLength = 20;

    StandardSd();
    ~StandardSd() override;

    void RegisterRevisions() override;
    void Layout() override;

    void SetDataAndDraw(const SdPermanentData* data);

    struct Points {
        DisplayPoint tatLabel;
        DisplayPoint tatValue;
        DisplayPoint satLabel;
        DisplayPoint satValue;
        DisplayPoint gwLabel;
        DisplayPoint gwValue;
        DisplayPoint gwcgLabel;
        DisplayPoint gwcgValue;
        DisplayPoint hours;
        DisplayPoint hoursMark;
        DisplayPoint minutes;
    };
    const Points& GetPoints() const { return points_; }

private:
    void DrawFrame();
    void DrawTemperature(const char* label, DisplayPoint labelAt, DisplayPoint valueAt, std::size_t value,
                         std::size_t status);
    void DrawGrossWeight();
    void DrawCentreOfGravity();
    void DrawTime();
    void DrawExtras();
    void DrawValueText(DisplayPoint at, COLORREF colour);

    const SdPermanentData* data_ = nullptr;
    char text_[kTextLength] = "";
    Points points_;
};

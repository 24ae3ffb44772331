// The permanent data strip at the bottom of every system-display page: TAT,
// SAT, gross weight, centre of gravity and the time, read straight from the
// host's record.
#pragma once

#include "display/CBaseDisplayItem.h"

#include <cstddef>

// The host's permanent-data record (inside the SD control block). Fields are
// read by offset through ReadAt: the host lays them out by offset.
struct SdPermanentData {
    static constexpr std::size_t kSat = 0;            // float, unit displayed
    static constexpr std::size_t kSatStatus = 4;      // int
    static constexpr std::size_t kTat = 8;            // float
    static constexpr std::size_t kTatStatus = 12;     // int
    static constexpr std::size_t kGrossWeight = 16;   // float, kg
    static constexpr std::size_t kGrossWeightStatus = 20;
    static constexpr std::size_t kCg = 24;            // float, unit displayed
    static constexpr std::size_t kCgStatus = 28;
    static constexpr std::size_t kHours = 32;         // byte
    static constexpr std::size_t kMinutes = 33;       // byte
    static constexpr std::size_t kSize = 40;

    unsigned char raw[kSize];
};
static_assert(sizeof(SdPermanentData) == SdPermanentData::kSize);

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

// One wheel of the WHEEL pages: an upper and a lower arc of the ellipse in
// the item's box, the wheel number, the brake temperature above it, the tyre
// pressure below it and the green brake-release marks.
#pragma once

#include "display/CBaseDisplayItem.h"
#include "foundation/Units.h"

#include <cstdint>

// One wheel's values as the WHEEL pages hand them over (five 32-bit words).
struct WheelValues {
    float brakeTemperature = 0.0f;   // degrees C
    int32_t temperatureStatus = 0;
    float tyrePressure = 0.0f;       // Pa
    int32_t pressureStatus = 0;
    uint32_t flags = 0;              // bits 8-15: brake hot; bits 16-23: brake released

    bool Hot() const { return ((flags >> 8) & 0xFFu) != 0; }
    bool Released() const { return ((flags >> 16) & 0xFFu) != 0; }
};
static_assert(sizeof(WheelValues) == 20);

class Wheel : public CBaseDisplayItem {
public:
    Wheel();
    ~Wheel() override;

    void Layout() override;

    void SetNumber(int n);
    void Update(WheelValues values);
    void UpdatePressureOnly(WheelValues values);
    void UpdateA320(WheelValues values);
    void DrawArc(COLORREF colour, bool upper);

    // Colour of the upper arc in the A330 form.
    static COLORREF HotArcColour(COLORREF temperatureColour, bool hot);

    const char* GetNumberText() const { return numberText_; }
    DisplayPoint GetTemperaturePoint() const { return temperaturePoint_; }
    DisplayPoint GetNumberPoint() const { return numberPoint_; }
    DisplayPoint GetPressurePoint() const { return pressurePoint_; }
    DisplayPoint GetReleaseMark(int n) const { return n == 0 ? releaseLeft_ : releaseRight_; }
    COLORREF GetTemperatureColour() const { return temperatureColour_; }

    static constexpr float kPsiPerPascal = kPsiPerPascalF;
    static constexpr int kFont = kFontLarge;

private:
    void DrawNumber();
    void DrawPressure(const WheelValues& values);
    void DrawReleaseMarks(const WheelValues& values);

    int number_ = 0;
    char numberText_[5] = {};
    DisplayRect frame_;
    float pressureFactor_ = kPsiPerPascal;
    DisplayPoint releaseLeft_;
    DisplayPoint releaseRight_;
    COLORREF temperatureColour_ = 0;
    float lastTemperature_ = 0.0f;
    int lastTemperatureStatus_ = 0;
    DisplayPoint bottomPoint_;
    DisplayPoint topPoint_;
    DisplayPoint temperaturePoint_;
    DisplayPoint numberPoint_;
    DisplayPoint pressurePoint_;
    DisplayPoint lowerStart_;
    DisplayPoint lowerEnd_;
    DisplayPoint upperStart_;
    DisplayPoint upperEnd_;
};

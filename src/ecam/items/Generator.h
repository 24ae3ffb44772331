// The generator box (load, volts and frequency rows, or "OFF") and the red
// centre-cross marker.
#pragma once

#include "ecam/items/SystemBox.h"

struct GeneratorRecord {
    SystemBoxValues values; // load, volts, frequency (the fourth row is not read)
    COLORREF frameColour = 0;
    COLORREF titleColour = 0;
};

class Generator : public SystemBox {
public:
    Generator();
    ~Generator() override;

    void SetupWithFont(const char* title, int fontCode);
    void Setup(const char* title);
    using SystemBox::Setup;
    void Update(const GeneratorRecord& record);
    void DrawOff();
    void DrawOffNumbered(bool ok, int index);
};

// A red box with a red cross through its centre.
class CentreCross : public CBaseDisplayItem {
public:
    void DrawOutline() override;
    void Layout() override;

    DisplayLine GetVertical() const { return vertical_; }
    DisplayLine GetHorizontal() const { return horizontal_; }

private:
    DisplayLine vertical_;
    DisplayLine horizontal_;
    DisplayRect box_;
};

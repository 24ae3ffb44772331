// The A321 layout of the A320-family FUEL page: its own wing outline, pump
// lines into the feed lines, the APU arrow and the total fuel flow.
#pragma once

#include "ecam/a320/A320FuelPage.h"

class A321FuelPage : public A320FuelPage {
public:
    A321FuelPage();
    ~A321FuelPage() override;

    void Initialise(const UnitAreaRecord& record) override;
    void Update(const unsigned char* data);

    // The A321 lines: the shared ones by their A320 names, then these.
    enum A321Line { kPump1Down, kPump1Along, kPump4Down, kPump4Along, kA321LineCount };
    const SystemLine& GetA321Line(int line) const { return pumpLines_[line]; }

protected:
    void RegisterInitRevision() override;
    void RegisterUpdateRevision() override;
    void InitTitle() override;
    void InitWingOutline() override;
    void InitQuantityPoints() override;
    void InitPumps() override;
    void InitValves() override;
    void InitStubLines() override;
    void InitTextPoints() override;
    void InitFob() override;
    void InitFobFrame() override;
    void InitFuelUsed() override;
    void DrawValves(const unsigned char* data) override;
    void DrawFob(const unsigned char* data) override;
    void DrawFuelUsed(const unsigned char* data) override;

private:
    void InitA321FeedLines();
    void InitCrossfeedLines();
    void InitPumpLines();
    void InitApu();
    void DrawFuelUsedLabels(const unsigned char* data);
    void DrawApu(const unsigned char* data);
    void DrawFuelFlow(const unsigned char* data);

    A321WingOutline wing321_;
    SystemLine pumpLines_[kA321LineCount];
    SystemTriangle apuArrow_;
    DisplayPoint apuText_ = {};
    DisplayPoint fuelUsedLabel_ = {};
    DisplayPoint sumLabel_ = {};
    DisplayPoint usedUnit_ = {};
    DisplayLine brackets_[2] = {};
    DisplayPoint fobUnit_ = {};
    DisplayPoint flowLabel_ = {};
    DisplayPoint flowSumLabel_ = {};
    DisplayPoint flowValue_ = {};
    DisplayPoint flowUnit_ = {};
    int bracketPen_ = 1;
};

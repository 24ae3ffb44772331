// FUEL PRED: in flight, the predicted arrival at the destination and the
// alternate (time and EFOB), gross weight and CG, fuel on board with its
// source, the reserve, final and extra fuel, and the in-flight corrections of
// gross weight, CG and fuel on board. On the ground with the engines stopped
// it shows dashes only. The A320 layout derives from this page.
#pragma once

#include "fmgs/mcdu/pages/FuelEntryPage.h"

#include <cstdint>

class CFuelPredPage : public CFuelEntryPage {
public:
    enum FuelSource { kFfFq = 0, kFf = 1, kFq = 2 };

    CFuelPredPage();

    // One frame; returns the page id to show next.
    int Update(int key, const char* scratchpadText, int pageId);

    void InitialisePage() override;
    void ShowPageData() override;

    virtual void ShowTitle();
    virtual void ShowLabels();
    virtual void ShowGroundLines();
    virtual void ShowDestinationIdent();
    virtual void ShowDestinationTime();
    virtual void ShowAlternateIdent();
    virtual void ShowAlternateTime();
    virtual void ShowEfob(int row, int column, bool alternate);

    int GetFuelSource() const { return fuelSource; }

protected:
    CFuelPredPage(const char* cppRevisionText, const char* hRevisionText);

    virtual void HandleKey(int key, const char* text);
    // The ground lines stand for the data; the base page adds row 3.
    virtual void ShowGroundData();
    void DoGrossWeightEntry(const char* text);
    void DoFuelOnBoardEntry(const char* text);
    void ShowCruiseTemp();
    void ShowTropo();
    void RebuildFrameValues();
    bool HasDestination() const;
    // The alternate leg's trip time in seconds, 0 when none is known.
    std::int64_t AlternateTripSeconds() const;
    std::int32_t fuelSource = kFfFq;
    char fuelSourceText[10] = "FF+FQ";
    double destinationEfob = 0.0;  // t
    std::int32_t destinationEta = 0;  // s
    std::uint8_t initialised = 0;
    std::uint8_t keyReleased = 1;
};

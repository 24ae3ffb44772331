// PERF TAKE OFF: the take-off speeds V1, VR and V2, the transition altitude,
// FLAPS/THS, the flexible take-off temperature and the acceleration
// altitudes; it shows the flap, slat and clean speeds and the departure
// runway. In the climb phase it hands over to PERF CLB.
#pragma once

#include "fmgs/mcdu/base/CMcduBasePage.h"
#include "fmgs/mcdu/pages/AccelAlts.h"

#include <cstdint>

class CPerformanceManager;

class CTakeOffPage : public CMcduBasePage {
public:
    static constexpr int kTextSize = 10;

    CTakeOffPage();
    ~CTakeOffPage() override;

    // The plan's performance manager, asked to recompute after a V2 entry.
    void SetPlanManagers(CPerformanceManager* perf);

    // One frame; returns the page id to show next.
    int Update(int key, const char* scratchpadText, int pageId);

    void Reset() override;
    void InitialisePage() override;
    void ShowPageData() override;

    const CAccelAlts& GetAccelAlts() const { return *accelAlts; }

private:
    void BindAccelAlts();
    void ReadFlapsThs(const char* scratchpadText);
    void ShowTakeOffSpeed(int row, const fmgs::ShortEntryRecord& field);
    void ShowFlapsThs();
    void LoadEntryFields();
    void StoreEntryFields();
    void Write(const char* text, int row, int column, std::uint8_t colour, bool font, bool labelLine = false);

    CAccelAlts* accelAlts = nullptr;
    CPerformanceManager* perf = nullptr;
    std::uint8_t flapsEntered = 0;
    std::uint8_t thsEntered = 0;
    char flapsText[kTextSize] = {};
    char thsText[kTextSize] = {};
    std::uint8_t keyReleased = 1;
    // The line-select targets as entry fields (the plan record keeps their parts apart).
    fmgs::ShortEntryRecord speedFields[3]{};  // V1, VR, V2
    fmgs::ShortEntryRecord flexField{};
    fmgs::ShortEntryRecord engineOutField{};
};

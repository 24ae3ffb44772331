// PERF GO AROUND: the go-around flap, slat and clean speeds and the
// go-around thrust-reduction, acceleration and engine-out acceleration
// altitudes over the destination; PREV PHASE, or in the go-around phase
// ACTIVATE APPR PHASE and NEXT PHASE. Every key is decoded here.
#pragma once

#include "fmgs/mcdu/pages/AccelAlts.h"
#include "fmgs/mcdu/pages/ClbDesPage.h"

#include <cstdint>
#include <memory>

class CPerfGaPage : public CClbDesPage {
public:
    CPerfGaPage();
    ~CPerfGaPage() override;

    // One frame; returns the page id to show next.
    int Update(int key, const char* scratchpadText, int pageId);

    // Binds the acceleration altitudes to this page's plan and puts them back to 1500 ft.
    void Reset() override;
    void InitialisePage() override;
    void ShowPageData() override;

    const CAccelAlts& GetAccelAlts() const { return *accelAlts; }

private:
    bool BindAccelAlts();

    std::unique_ptr<CAccelAlts> accelAlts;
    std::uint8_t accelAltsBound = 0;
};

// IRS data page of one IRS (the record's IRS index): position, track,
// ground speed and heading while it navigates; 6R steps to the next IRS and
// 6L freezes the display until the page is entered again.
#pragma once

#include "fmgs/mcdu/pages/IrsSnapshotPage.h"

class CIrsPage : public CIrsSnapshotPage {
public:
    CIrsPage();
    ~CIrsPage() override;

    void InitialisePage() override;
    void ShowPageData() override;

private:
    void ShowTitle() override;
    void AfterKeys(int key) override;
    int ShownIrs() const;
};

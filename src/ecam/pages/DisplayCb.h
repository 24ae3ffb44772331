// The C/B system page: up to ten tripped circuit breakers, packed onto
// consecutive lines, the name on the left and its reference in cyan on the
// right of a white separator.
#pragma once

#include "ecam/items/DisplayEcamLine.h"
#include "ecam/items/SdTitle.h"
#include "ecam/items/SystemLine.h"
#include "ecam/pages/SdPagePlacement.h"

class DisplayCb {
public:
    static constexpr int kLineCount = 10;

    DisplayCb();
    ~DisplayCb();
    DisplayCb(const DisplayCb&) = delete;
    DisplayCb& operator=(const DisplayCb&) = delete;

    void RegisterRevisions();
    void Initialise(const SdPageInitRecord& record);
    void Update();

    int GetSeparatorX() const { return separatorX_; }
    DisplayPoint GetSecondTextPoint(int line) const;
    const DisplayEcamLine& GetLine(int line) const;

private:
    void InitTitle();
    void InitSeparator();
    void InitLines();
    void DrawLines();

    SdPagePlacement at_;
    SdTitle title_;
    DisplayEcamLine lines_[kLineCount];
    SystemLine separator_;
    int separatorX_ = 0;
    DisplayPoint secondTextPoints_[kLineCount];
};

// A fuel transfer valve of the A320 FUEL page: a small circle with a stub to
// the side or downward.
#pragma once

#include "display/CBaseDisplayItem.h"

class A320FuelXfr : public CBaseDisplayItem {
public:
    A320FuelXfr();
    ~A320FuelXfr() override;

    void Layout() override;

    // Stub length in valve widths; read by the layout, so set it first.
    A320FuelXfr& SetLength(int factor);
    // 0: side stub on the right, 1: on the left.
    A320FuelXfr& SetDirection(int direction);

    void DrawSideStub(COLORREF colour);
    void DrawDownStub(COLORREF colour);
    void DrawSideStubAmber();
    void DrawDownStubAmber();

    int GetDirection() const { return direction_; }
    const DisplayLine& GetSideStub(int direction) const { return sideStubs_[direction]; }
    const DisplayLine& GetDownStub() const { return downStub_; }

private:
    void Draw(const DisplayLine& stub, COLORREF colour);

    int factor_ = 4;
    int direction_ = 0;
    DisplayRect circle_;
    DisplayLine sideStubs_[2];
    DisplayLine downStub_;
};

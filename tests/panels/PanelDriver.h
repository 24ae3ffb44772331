// The scripted mouse of the panel tests: points are panel-relative and the
// view port follows the pointer, as the front-cockpit manager scrolls it.
#pragma once

#include "panels/MouseRecord.h"
#include "panels/ViewPort.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>

struct Spot {
    int x;
    int y;
};

// The centre of a selector knob position's cell in its 3 x 3 grid.
inline Spot KnobCellOf(int position, int knobSize)
{
    constexpr int kRow[8] = {0, 0, 1, 2, 2, 2, 1, 0};
    constexpr int kColumn[8] = {1, 2, 2, 2, 1, 0, 0, 0};
    const int cell = knobSize / 3;
    return {kColumn[position] * cell + cell / 2, kRow[position] * cell + cell / 2};
}

class PanelMouse {
protected:
    PanelMouse(int originX, int originY) : originX_(originX), originY_(originY) {}
    virtual ~PanelMouse() = default;

    // Hands one record to the panel under test.
    virtual void Deliver(MouseRecord* mouse) = 0;

    // One panel update with the mouse at a point of the panel.
    void Update(int state, int x, int y)
    {
        CViewPort::SetScroll(0, 0, originX_ + x, originY_ + y);
        mouse_ = {state, originX_ + x, originY_ + y};
        Deliver(&mouse_);
    }
    void Update(int state, Spot at) { Update(state, at.x, at.y); }
    // Left button held on a control's point for some updates, then let go.
    void Click(Spot at, int dx, int dy, int held = 1)
    {
        for (int i = 0; i < held; ++i)
            Update(kMouseLeftHeld, at.x + dx, at.y + dy);
        Update(kMouseNone, at.x + dx, at.y + dy);
    }

    MouseRecord mouse_{0, 0, 0};

private:
    int originX_;
    int originY_;
};

// The (fit, side) parameters of the two-sided panel tests: a fit of each
// block set at both ends, on both sides.
inline auto AllFitsBothSides()
{
    return ::testing::Combine(::testing::Values(7, 9, 10, 13), ::testing::Values(0, 1));
}
// "Fit9Side1".
inline std::string FitSideName(const ::testing::TestParamInfo<std::tuple<int, int>>& info)
{
    return "Fit" + std::to_string(std::get<0>(info.param)) + "Side" + std::to_string(std::get<1>(info.param));
}

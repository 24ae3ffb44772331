// The mouse as the cockpit panels see it: a state code and a point.
#pragma once

struct MouseRecord {
    // 0 nothing held, 1 left button held, 2 right button (also Home),
    // 3 wheel towards the user (also Page Up), 4 wheel away (also Page Down),
    // 5 left double-click.
    int state;
    int x;
    int y;
};

constexpr int kMouseNone = 0;
constexpr int kMouseLeftHeld = 1;
constexpr int kMouseRight = 2;
constexpr int kMouseWheelTowards = 3;
constexpr int kMouseWheelAway = 4;
constexpr int kMouseDoubleClick = 5;

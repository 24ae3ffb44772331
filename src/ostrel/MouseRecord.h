// The mouse as the cockpit panels see it: a state code and the last point,
// relative to the picture's origin in the window (not scrolled).
#pragma once

struct MouseRecord {
    // 0 nothing held, 1 left button held, 2 right button (also Home),
    // 3 wheel towards the user (also Page Up), 4 wheel away (also Page Down),
    // 5 left double-click.
    int state;
    int x;
    int y;
};

// What the window hands to its owner, one event at a time. Positions are in
// client coordinates (pixels from the top-left corner of the drawing area).
#pragma once

enum class WindowKey { Other, Left, Up, Right, Down, PageUp, PageDown, Home };

enum class WindowEventType {
    Paint,            // the window's content has to be drawn again
    Close,            // the window manager (or a termination signal) asks to close
    LeftDown,
    LeftUp,
    LeftDoubleClick,  // takes the place of the second LeftDown
    RightDown,
    RightUp,
    RightDoubleClick, // takes the place of the second RightDown
    Wheel,            // wheelDelta > 0: turned away from the user
    MouseMove,
    KeyDown,
    KeyUp,
};

struct WindowEvent {
    WindowEventType type = WindowEventType::Paint;
    int x = 0;
    int y = 0;
    int wheelDelta = 0;   // 120 per notch, as the wheel turned
    WindowKey key = WindowKey::Other;
    int keyCode = 0;      // SDL key code, for keys that are not in WindowKey
    bool repeat = false;  // key held down: auto-repeat
};

// Mapping from SDL's events to WindowEvent; kept apart from Window so that
// it can be checked without a display.
#pragma once

#include "platform/WindowEvent.h"

#include <SDL.h>

#include <cstdint>

enum class SdlEventResult {
    Ignored,      // nothing for the window's owner
    Event,        // out holds the event
    NeedsPaint,   // the window was exposed, resized or restored
};

// Events of other windows than windowId are ignored (0 in an event means
// "no particular window" and is taken).
SdlEventResult TranslateSdlEvent(const SDL_Event& in, uint32_t windowId, WindowEvent& out);

WindowKey WindowKeyFromKeycode(SDL_Keycode code);
SDL_Scancode ScancodeOfWindowKey(WindowKey key);

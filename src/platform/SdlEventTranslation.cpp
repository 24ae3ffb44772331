#include "platform/SdlEventTranslation.h"

namespace {

constexpr int kWheelNotch = 120;

bool ForUs(uint32_t eventWindow, uint32_t windowId)
{
    return eventWindow == 0 || eventWindow == windowId;
}

} // namespace

WindowKey WindowKeyFromKeycode(SDL_Keycode code)
{
    switch (code) {
    case SDLK_LEFT: return WindowKey::Left;
    case SDLK_UP: return WindowKey::Up;
    case SDLK_RIGHT: return WindowKey::Right;
    case SDLK_DOWN: return WindowKey::Down;
    case SDLK_PAGEUP: return WindowKey::PageUp;
    case SDLK_PAGEDOWN: return WindowKey::PageDown;
    case SDLK_HOME: return WindowKey::Home;
    default: return WindowKey::Other;
    }
}

SDL_Scancode ScancodeOfWindowKey(WindowKey key)
{
    switch (key) {
    case WindowKey::Left: return SDL_SCANCODE_LEFT;
    case WindowKey::Up: return SDL_SCANCODE_UP;
    case WindowKey::Right: return SDL_SCANCODE_RIGHT;
    case WindowKey::Down: return SDL_SCANCODE_DOWN;
    case WindowKey::PageUp: return SDL_SCANCODE_PAGEUP;
    case WindowKey::PageDown: return SDL_SCANCODE_PAGEDOWN;
    case WindowKey::Home: return SDL_SCANCODE_HOME;
    case WindowKey::Other: break;
    }
    return SDL_SCANCODE_UNKNOWN;
}

SdlEventResult TranslateSdlEvent(const SDL_Event& in, uint32_t windowId, WindowEvent& out)
{
    out = WindowEvent{};
    switch (in.type) {
    case SDL_QUIT:
        out.type = WindowEventType::Close;
        return SdlEventResult::Event;

    case SDL_WINDOWEVENT:
        if (!ForUs(in.window.windowID, windowId))
            return SdlEventResult::Ignored;
        switch (in.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
            out.type = WindowEventType::Close;
            return SdlEventResult::Event;
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
            return SdlEventResult::NeedsPaint;
        default:
            return SdlEventResult::Ignored;
        }

    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        if (!ForUs(in.button.windowID, windowId))
            return SdlEventResult::Ignored;
        const bool down = in.type == SDL_MOUSEBUTTONDOWN;
        // Every second click of a series is a double-click, as on the
        // systems this program comes from.
        const bool doubleClick = down && in.button.clicks >= 2 && in.button.clicks % 2 == 0;
        if (in.button.button == SDL_BUTTON_LEFT)
            out.type = !down ? WindowEventType::LeftUp
                       : doubleClick ? WindowEventType::LeftDoubleClick
                                     : WindowEventType::LeftDown;
        else if (in.button.button == SDL_BUTTON_RIGHT)
            out.type = !down ? WindowEventType::RightUp
                       : doubleClick ? WindowEventType::RightDoubleClick
                                     : WindowEventType::RightDown;
        else
            return SdlEventResult::Ignored;
        out.x = in.button.x;
        out.y = in.button.y;
        return SdlEventResult::Event;
    }

    case SDL_MOUSEMOTION:
        if (!ForUs(in.motion.windowID, windowId))
            return SdlEventResult::Ignored;
        out.type = WindowEventType::MouseMove;
        out.x = in.motion.x;
        out.y = in.motion.y;
        return SdlEventResult::Event;

    case SDL_MOUSEWHEEL: {
        if (!ForUs(in.wheel.windowID, windowId) || in.wheel.y == 0)
            return SdlEventResult::Ignored;
        int notches = in.wheel.y;
        if (in.wheel.direction == SDL_MOUSEWHEEL_FLIPPED)
            notches = -notches;
        out.type = WindowEventType::Wheel;
        out.wheelDelta = notches * kWheelNotch;
        return SdlEventResult::Event;
    }

    case SDL_KEYDOWN:
    case SDL_KEYUP:
        if (!ForUs(in.key.windowID, windowId))
            return SdlEventResult::Ignored;
        out.type = in.type == SDL_KEYDOWN ? WindowEventType::KeyDown : WindowEventType::KeyUp;
        out.key = WindowKeyFromKeycode(in.key.keysym.sym);
        out.keyCode = in.key.keysym.sym;
        out.repeat = in.key.repeat != 0;
        return SdlEventResult::Event;

    default:
        return SdlEventResult::Ignored;
    }
}

#include "platform/SdlEventTranslation.h"

#include <gtest/gtest.h>

namespace {

constexpr uint32_t kWindow = 7;

SDL_Event Button(Uint32 type, Uint8 button, Uint8 clicks, int x, int y, uint32_t window = kWindow)
{
    SDL_Event e{};
    e.type = type;
    e.button.windowID = window;
    e.button.button = button;
    e.button.clicks = clicks;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event Wheel(int y, Uint32 direction = SDL_MOUSEWHEEL_NORMAL)
{
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.windowID = kWindow;
    e.wheel.y = y;
    e.wheel.direction = direction;
    return e;
}

SDL_Event Motion(int x, int y)
{
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = kWindow;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

SDL_Event Key(Uint32 type, SDL_Keycode code, bool repeat = false)
{
    SDL_Event e{};
    e.type = type;
    e.key.windowID = kWindow;
    e.key.keysym.sym = code;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

SDL_Event WindowChange(SDL_WindowEventID id, uint32_t window = kWindow)
{
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = window;
    e.window.event = id;
    return e;
}

} // namespace

TEST(SdlEventTranslation, MouseAndWheel)
{
    using T = WindowEventType;
    struct Case {
        const char* name;
        SDL_Event in;
        T type;
        int x, y, wheel;
    };
    const Case cases[] = {
        {"left down", Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 1, 12, 34), T::LeftDown, 12, 34, 0},
        {"left second click", Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 2, 5, 6), T::LeftDoubleClick, 5, 6, 0},
        {"left third click", Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 3, 5, 6), T::LeftDown, 5, 6, 0},
        {"left fourth click", Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 4, 5, 6), T::LeftDoubleClick, 5, 6, 0},
        {"left up after a double-click", Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 2, 1, 2), T::LeftUp, 1, 2, 0},
        {"right down", Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 1, 9, 8), T::RightDown, 9, 8, 0},
        {"right second click", Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 2, 9, 8), T::RightDoubleClick, 9, 8,
         0},
        {"right up", Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 1, -3, 4), T::RightUp, -3, 4, 0},
        {"move", Motion(700, 500), T::MouseMove, 700, 500, 0},
        {"wheel away", Wheel(1), T::Wheel, 0, 0, 120},
        {"wheel towards, two notches", Wheel(-2), T::Wheel, 0, 0, -240},
        {"wheel with flipped direction", Wheel(1, SDL_MOUSEWHEEL_FLIPPED), T::Wheel, 0, 0, -120},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WindowEvent out;
        ASSERT_EQ(TranslateSdlEvent(c.in, kWindow, out), SdlEventResult::Event);
        EXPECT_EQ(out.type, c.type);
        EXPECT_EQ(out.x, c.x);
        EXPECT_EQ(out.y, c.y);
        EXPECT_EQ(out.wheelDelta, c.wheel);
    }
}

TEST(SdlEventTranslation, Keys)
{
    struct Case {
        SDL_Keycode code;
        WindowKey key;
        SDL_Scancode scancode;
    };
    const Case keys[] = {
        {SDLK_LEFT, WindowKey::Left, SDL_SCANCODE_LEFT},
        {SDLK_UP, WindowKey::Up, SDL_SCANCODE_UP},
        {SDLK_RIGHT, WindowKey::Right, SDL_SCANCODE_RIGHT},
        {SDLK_DOWN, WindowKey::Down, SDL_SCANCODE_DOWN},
        {SDLK_PAGEUP, WindowKey::PageUp, SDL_SCANCODE_PAGEUP},
        {SDLK_PAGEDOWN, WindowKey::PageDown, SDL_SCANCODE_PAGEDOWN},
        {SDLK_HOME, WindowKey::Home, SDL_SCANCODE_HOME},
        {SDLK_a, WindowKey::Other, SDL_SCANCODE_UNKNOWN},
    };
    for (auto [code, key, scancode] : keys) {
        SCOPED_TRACE(code);
        WindowEvent out;
        ASSERT_EQ(TranslateSdlEvent(Key(SDL_KEYDOWN, code, true), kWindow, out), SdlEventResult::Event);
        EXPECT_EQ(out.type, WindowEventType::KeyDown);
        EXPECT_EQ(out.key, key);
        EXPECT_EQ(out.keyCode, code);
        EXPECT_TRUE(out.repeat);
        ASSERT_EQ(TranslateSdlEvent(Key(SDL_KEYUP, code), kWindow, out), SdlEventResult::Event);
        EXPECT_EQ(out.type, WindowEventType::KeyUp);
        EXPECT_EQ(out.key, key);
        EXPECT_FALSE(out.repeat);
        EXPECT_EQ(ScancodeOfWindowKey(key), scancode);
    }
}

TEST(SdlEventTranslation, WindowChangesCloseAndOthers)
{
    struct Case {
        const char* name;
        SDL_Event in;
        SdlEventResult result;
    };
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    const Case cases[] = {
        {"close", WindowChange(SDL_WINDOWEVENT_CLOSE), SdlEventResult::Event},
        {"quit signal", quit, SdlEventResult::Event},
        {"exposed", WindowChange(SDL_WINDOWEVENT_EXPOSED), SdlEventResult::NeedsPaint},
        {"resized", WindowChange(SDL_WINDOWEVENT_SIZE_CHANGED), SdlEventResult::NeedsPaint},
        {"restored", WindowChange(SDL_WINDOWEVENT_RESTORED), SdlEventResult::NeedsPaint},
        {"shown", WindowChange(SDL_WINDOWEVENT_SHOWN), SdlEventResult::NeedsPaint},
        {"moved", WindowChange(SDL_WINDOWEVENT_MOVED), SdlEventResult::Ignored},
        {"focus", WindowChange(SDL_WINDOWEVENT_FOCUS_GAINED), SdlEventResult::Ignored},
        {"another window closes", WindowChange(SDL_WINDOWEVENT_CLOSE, kWindow + 1), SdlEventResult::Ignored},
        {"another window's click", Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 1, 0, 0, kWindow + 1),
         SdlEventResult::Ignored},
        {"middle button", Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE, 1, 0, 0), SdlEventResult::Ignored},
        {"horizontal wheel only", Wheel(0), SdlEventResult::Ignored},
        {"text input", text, SdlEventResult::Ignored},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WindowEvent out;
        EXPECT_EQ(TranslateSdlEvent(c.in, kWindow, out), c.result);
        if (c.result == SdlEventResult::Event) {
            EXPECT_EQ(out.type, WindowEventType::Close);
        }
    }
}

#include "platform/sdl/SdlWindow.h"

#include "platform/Application.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/input/Input.h"

#include <SDL_image.h>

#include <algorithm>

namespace platform
{
namespace
{
KeyCode ToKey(SDL_Keycode k)
{
    switch (k)
    {
    case SDLK_ESCAPE:
        return KeyCode::Escape;
    case SDLK_AC_BACK:
        return KeyCode::Escape;
    case SDLK_RETURN:
        return KeyCode::Return;
    case SDLK_KP_ENTER:
        return KeyCode::Return;
    case SDLK_SPACE:
        return KeyCode::Space;
    case SDLK_TAB:
        return KeyCode::Tab;
    case SDLK_BACKSPACE:
        return KeyCode::Backspace;
    case SDLK_UP:
        return KeyCode::UpArrow;
    case SDLK_DOWN:
        return KeyCode::DownArrow;
    case SDLK_LEFT:
        return KeyCode::LeftArrow;
    case SDLK_RIGHT:
        return KeyCode::RightArrow;
    default:
        break;
    }
    if (k >= SDLK_F1 && k <= SDLK_F12)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (k - SDLK_F1));
    if ((k >= SDLK_a && k <= SDLK_z) || (k >= SDLK_0 && k <= SDLK_9))
        return static_cast<KeyCode>(k);
    return KeyCode::None;
}
} // namespace

SdlWindow::SdlWindow(const Options& o)
{
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
    {
        Log::Error("SDL video could not start: {}", SDL_GetError());
        return;
    }
    IMG_Init(IMG_INIT_PNG);
    // Touches reach the game as finger events only; the input layer makes the primary pointer from the
    // first finger itself (so real and scripted touches take one path).
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (o.fullscreen)
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    int displayWidth = 0, displayHeight = 0;
    DisplaySize(displayWidth, displayHeight);
    const WindowState size =
        WindowState{o.width, o.height, o.fullscreen}.FitToDisplay(displayWidth, displayHeight);
    if (size.width != o.width || size.height != o.height)
        Log::Info("The window of {}x{} does not fit the display of {}x{}: it opens at {}x{}", o.width,
                  o.height, displayWidth, displayHeight, size.width, size.height);
    window = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width,
                              size.height, flags);
    if (!window)
    {
        Log::Error("the window could not be opened: {}", SDL_GetError());
        return;
    }
    fullscreen = o.fullscreen;
    windowedWidth = size.width;
    windowedHeight = size.height;
    SDL_Renderer* r = nullptr;
    if (!o.softwareRenderer)
        r = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!r)
    {
        // The software renderer draws into the window's surface. SDL would otherwise put that surface on
        // a texture of an OpenGL renderer and upload it whole every frame (on a machine without a GPU,
        // through a software OpenGL with a thread per core); the window system's own image takes the
        // changed parts directly.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!r)
    {
        Log::Error("no renderer for the window: {}", SDL_GetError());
        SDL_DestroyWindow(window);
        window = nullptr;
        return;
    }
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(r, &info) == 0)
        Log::Info("renderer: {}", info.name);
    renderer = std::make_unique<SdlRenderer>(r);
    announced = State();
    WindowControl::Install({[this](bool on) { SetFullscreen(on); }, [this] { return State(); }});
    // F11 switches full screen on and off, pressed on the keyboard or by a screen script (after the
    // input stage of the UI has read the frame's keys).
    keyListener = Engine::inputStage().Add(
        [this]
        {
            if (Input::GetKeyDown(KeyCode::F11))
                ToggleFullscreen();
        });
}

SdlWindow::~SdlWindow()
{
    if (keyListener)
        Engine::inputStage().Remove(keyListener);
    if (renderer)
        WindowControl::Uninstall();
    renderer.reset();
    if (window)
        SDL_DestroyWindow(window);
    IMG_Quit();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void SdlWindow::DisplaySize(int& width, int& height) const
{
    width = height = 0;
    const int display = window ? std::max(0, SDL_GetWindowDisplayIndex(window)) : 0;
    SDL_Rect bounds{};
    if (SDL_GetDisplayUsableBounds(display, &bounds) == 0 || SDL_GetDisplayBounds(display, &bounds) == 0)
    {
        width = bounds.w;
        height = bounds.h;
    }
}

WindowState SdlWindow::State() const
{
    return {windowedWidth, windowedHeight, fullscreen};
}

void SdlWindow::Announce()
{
    if (renderer)
        renderer->RequestFullRedraw();
    const WindowState now = State();
    if (now == announced)
        return;
    announced = now;
    WindowControl::Changed().Raise(now);
}

void SdlWindow::SettleSize()
{
    // A size asked for just before is told back by the window system a little later; a full-screen
    // switch in between would be undone by it (a desktop without a window manager, as the virtual
    // display of the screen scripts, makes full screen by size alone). Wait for it, briefly.
    const Uint32 until = SDL_GetTicks() + 150;
    for (;;)
    {
        SDL_PumpEvents();
        int w = 0, h = 0;
        SDL_GetWindowSize(window, &w, &h);
        if ((w == windowedWidth && h == windowedHeight) || SDL_TICKS_PASSED(SDL_GetTicks(), until))
            return;
        SDL_Delay(2);
    }
}

void SdlWindow::SetFullscreen(bool on)
{
    if (!window || on == fullscreen)
        return;
    if (on)
        SettleSize();
    if (SDL_SetWindowFullscreen(window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
    {
        Log::Warning("The window could not switch {} full screen: {}", on ? "to" : "from", SDL_GetError());
        return;
    }
    fullscreen = on;
    // Back in a window, it takes the size it had before (a desktop without a window manager would
    // leave it at the screen's).
    if (!on)
        SDL_SetWindowSize(window, windowedWidth, windowedHeight);
    Announce();
}

void SdlWindow::Resize(int width, int height)
{
    if (!window)
        return;
    SetFullscreen(false);
    int displayWidth = 0, displayHeight = 0;
    DisplaySize(displayWidth, displayHeight);
    const WindowState size = WindowState{width, height, false}.FitToDisplay(displayWidth, displayHeight);
    SDL_SetWindowSize(window, size.width, size.height);
    windowedWidth = size.width;
    windowedHeight = size.height;
    Announce();
}

void SdlWindow::PushFinger(int fingerId, TouchPhase phase, Vector2 windowPixel)
{
    SDL_Event e{};
    e.type = phase == TouchPhase::Began                                    ? SDL_FINGERDOWN
             : phase == TouchPhase::Ended || phase == TouchPhase::Canceled ? SDL_FINGERUP
                                                                           : SDL_FINGERMOTION;
    e.tfinger.timestamp = SDL_GetTicks();
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = fingerId;
    int w = renderer ? std::max(renderer->OutputWidth(), 1) : 1;
    int h = renderer ? std::max(renderer->OutputHeight(), 1) : 1;
    e.tfinger.x = windowPixel.x / static_cast<float>(w);
    e.tfinger.y = windowPixel.y / static_cast<float>(h);
    e.tfinger.pressure = phase == TouchPhase::Ended ? 0.0f : 1.0f;
    e.tfinger.windowID = window ? SDL_GetWindowID(window) : 0;
    SDL_PushEvent(&e);
}

void SdlWindow::PushText(const std::string& utf8)
{
    // One event holds at most 31 bytes: split between characters.
    size_t at = 0;
    while (at < utf8.size())
    {
        size_t end = std::min(utf8.size(), at + sizeof(SDL_TextInputEvent::text) - 1);
        while (end > at + 1 && end < utf8.size() && (static_cast<unsigned char>(utf8[end]) & 0xC0) == 0x80)
            --end;
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        e.text.timestamp = SDL_GetTicks();
        e.text.windowID = window ? SDL_GetWindowID(window) : 0;
        utf8.copy(e.text.text, end - at, at);
        SDL_PushEvent(&e);
        at = end;
    }
}

bool SdlWindow::Pump()
{
    bool open = true;
    // The platform's text input (an on-screen keyboard, the input method) follows the game's text field.
    if (Input::textInputActive() != (SDL_IsTextInputActive() == SDL_TRUE))
    {
        if (Input::textInputActive())
            SDL_StartTextInput();
        else
            SDL_StopTextInput();
    }
    // Mouse events come in window coordinates; the UI works in output pixels (they differ on high-DPI
    // screens).
    int ww = 1, wh = 1;
    SDL_GetWindowSize(window, &ww, &wh);
    float sx =
        renderer ? static_cast<float>(renderer->OutputWidth()) / static_cast<float>(std::max(ww, 1)) : 1.0f;
    float sy =
        renderer ? static_cast<float>(renderer->OutputHeight()) / static_cast<float>(std::max(wh, 1)) : 1.0f;
    SDL_Event e;
    while (SDL_PollEvent(&e))
    {
        switch (e.type)
        {
        case SDL_QUIT:
            open = false;
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID)
                break;
            Input::QueuePointerMove(
                {static_cast<float>(e.motion.x) * sx, static_cast<float>(e.motion.y) * sy});
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        {
            if (e.button.which == SDL_TOUCH_MOUSEID)
                break;
            int button = e.button.button == SDL_BUTTON_LEFT ? 0 : e.button.button == SDL_BUTTON_RIGHT ? 1 : 2;
            Input::QueueMouseButton(
                button, e.type == SDL_MOUSEBUTTONDOWN,
                {static_cast<float>(e.button.x) * sx, static_cast<float>(e.button.y) * sy});
            break;
        }
        case SDL_MOUSEWHEEL:
            Input::QueueScroll({e.wheel.preciseX, e.wheel.preciseY});
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
        {
            int w = renderer ? renderer->OutputWidth() : 1;
            int h = renderer ? renderer->OutputHeight() : 1;
            TouchPhase phase = e.type == SDL_FINGERDOWN ? TouchPhase::Began
                               : e.type == SDL_FINGERUP ? TouchPhase::Ended
                                                        : TouchPhase::Moved;
            Input::QueueTouch(static_cast<int>(e.tfinger.fingerId), phase,
                              {e.tfinger.x * static_cast<float>(w), e.tfinger.y * static_cast<float>(h)});
            break;
        }
        case SDL_TEXTINPUT:
            Input::QueueText(e.text.text);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
        {
            // A held Backspace goes on erasing; other repeats are no new presses.
            if (e.key.repeat && e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_BACKSPACE &&
                Input::textInputActive())
                Input::QueueText("\b");
            if (e.key.repeat)
                break;
            KeyCode k = ToKey(e.key.keysym.sym);
            if (k != KeyCode::None)
                Input::QueueKey(k, e.type == SDL_KEYDOWN);
            break;
        }
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_EXPOSED && renderer)
                renderer->RequestFullPresent();
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
            {
                // The player's own size, when it is not the full screen's.
                if (!fullscreen && !(SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN))
                {
                    windowedWidth = e.window.data1;
                    windowedHeight = e.window.data2;
                }
                Announce();
            }
            if (e.window.event == SDL_WINDOWEVENT_MINIMIZED || e.window.event == SDL_WINDOWEVENT_HIDDEN)
                Engine::ApplicationPause(true);
            else if (e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_SHOWN)
            {
                if (Application::isPaused())
                    Engine::ApplicationPause(false);
            }
            break;
        default:
            break;
        }
    }
    return open;
}

} // namespace platform

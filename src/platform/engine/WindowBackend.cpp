// The SDL window back end: a portrait window whose game area keeps the 9:16 design aspect.
#include "engine/Backend.h"
#include "engine/Debug.h"
#include "engine/Input.h"
#include "engine/Renderer.h"
#include "engine/SafeFile.h"
#include "engine/ScreenSize.h"

#include <SDL.h>
#include <SDL_image.h>
#include <algorithm>
#include <string>

namespace Engine
{
namespace
{
// Opens an SDL window, turns its events into game input and app events, and shows and paces the
// frames. The viewport rectangle links the parts: size changes and BeginDraw recompute it, and
// drawing, pointer mapping and screenshots rely on it. Within a frame BeginDraw comes first, then
// the drawing, then SaveScreenshot if wanted, then Present; Pace waits for the next frame's due
// time. CreateWindowBackend sets up video, window and renderer in that order and undoes the
// earlier steps when a later one fails.
constexpr int DesignWidth = 1080;
constexpr int DesignHeight = 1920;

class WindowBackend final : public Backend
{
public:
    // Takes over the window, the SDL renderer and the started video subsystem; the destructor
    // gives all three back. The counter value stored here is the zero point of Clock.
    WindowBackend(SDL_Window* window, SDL_Renderer* renderer)
        : _window(window), _sdlRenderer(renderer), _renderer(std::make_unique<Renderer>(renderer)),
          _start(SDL_GetPerformanceCounter()), _nextFrame(0)
    {
        // Needs _renderer to exist, since the new screen size is handed to it. Doing it here lets
        // pointer events be mapped before the first BeginDraw.
        UpdateViewport();
    }

    ~WindowBackend() override
    {
        // The order matters: the Renderer works on the SDL renderer, which in turn belongs to the
        // window, so each goes before what it depends on.
        _renderer.reset();
        SDL_DestroyRenderer(_sdlRenderer);
        SDL_DestroyWindow(_window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    void PollEvents(Input& input, std::vector<AppEvent>& appEvents) override
    {
        SDL_Event event;
        // Empties the whole queue, so input doesn't lag behind by a frame when several events
        // arrive together.
        while (SDL_PollEvent(&event) != 0)
        {
            switch (event.type)
            {
            case SDL_QUIT:
                appEvents.push_back(AppEvent::Quit);
                break;
            case SDL_APP_WILLENTERBACKGROUND:
                appEvents.push_back(AppEvent::Pause);
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                appEvents.push_back(AppEvent::Resume);
                break;
            case SDL_WINDOWEVENT:
                OnWindowEvent(event.window, appEvents);
                break;
            case SDL_MOUSEMOTION:
                input.PointerMove(ToGame(event.motion.x, event.motion.y));
                break;
            case SDL_MOUSEBUTTONDOWN:
                input.PointerDown(Button(event.button.button), ToGame(event.button.x, event.button.y));
                break;
            case SDL_MOUSEBUTTONUP:
                input.PointerUp(Button(event.button.button), ToGame(event.button.x, event.button.y));
                break;
            case SDL_KEYDOWN:
                // SDL repeats key-down events while a key is held; dropping the repeats gives one
                // KeyDown per press. Escape and the Android back key both arrive as Escape.
                if (IsBackKey(event.key.keysym.sym) && event.key.repeat == 0)
                {
                    input.KeyDown(KeyCode::Escape);
                }
                break;
            case SDL_KEYUP:
                if (IsBackKey(event.key.keysym.sym))
                {
                    input.KeyUp(KeyCode::Escape);
                }
                break;
            default:
                break;
            }
        }
    }

    double Clock(std::int64_t /*frame*/) const override
    {
        // The start is subtracted while both values are still integers, so no precision is lost to
        // a large counter value. The frame number plays no part: this clock runs in real time.
        return static_cast<double>(SDL_GetPerformanceCounter() - _start) /
               static_cast<double>(SDL_GetPerformanceFrequency());
    }

    Renderer& GetRenderer() override { return *_renderer; }

    void BeginDraw() override
    {
        // The clear covers the whole output, which blackens the bars beside the game area; the
        // viewport set last then confines drawing to that area.
        UpdateViewport();
        SDL_RenderSetViewport(_sdlRenderer, nullptr);
        SDL_SetRenderDrawColor(_sdlRenderer, 0, 0, 0, 255);
        SDL_RenderClear(_sdlRenderer);
        SDL_RenderSetViewport(_sdlRenderer, &_viewport);
    }

    bool SaveScreenshot(const std::string& path) override
    {
        // Drawing that is still queued has to reach the render target before its pixels are read.
        // Take the picture before Present, after which SDL no longer guarantees the back buffer's
        // contents.
        _renderer->Flush();
        SDL_Surface* surface =
            SDL_CreateRGBSurfaceWithFormat(0, _viewport.w, _viewport.h, 32, SDL_PIXELFORMAT_RGBA32);
        if (surface == nullptr)
        {
            Debug::LogError(std::string("Screenshot: ") + SDL_GetError());
            return false;
        }
        const SDL_Rect area{0, 0, _viewport.w, _viewport.h};
        bool ok = SDL_RenderReadPixels(_sdlRenderer, &area, SDL_PIXELFORMAT_RGBA32, surface->pixels,
                                       surface->pitch) == 0;
        std::string error = ok ? std::string() : std::string(SDL_GetError());
        // When reading the pixels failed, the save is skipped and the SDL error copied above is
        // what gets logged. Both outcomes go on to free the surface.
        ok = ok && SavePngSafely(surface, path, &error);
        if (!ok)
        {
            Debug::LogError("Screenshot: cannot write " + path + ": " + error);
        }
        SDL_FreeSurface(surface);
        return ok;
    }

    void Present() override
    {
        _renderer->Flush();
        SDL_RenderPresent(_sdlRenderer);
    }

    void Pace(int targetFrameRate) override
    {
        // Zero or less means no frame limit. Clearing the due time makes a later call with a limit
        // start a new schedule.
        if (targetFrameRate <= 0)
        {
            _nextFrame = 0;
            return;
        }
        const double period = 1.0 / targetFrameRate;
        const double now = Clock(0);
        // At 60 frames per second the period is about 16.7 ms, so being over 66.7 ms late starts a
        // new schedule. A smaller delay is made up by waiting less in the following frames.
        if (_nextFrame <= 0 || now - _nextFrame > period * 4)
        {
            // First frame, or far behind (a stall): start counting again from now.
            _nextFrame = now + period;
            return;
        }
        while (true)
        {
            const double wait = _nextFrame - Clock(0);
            if (wait <= 0)
            {
                break;
            }
            // SDL_Delay can sleep longer than asked, so the sleep ends about 1 ms early and the
            // loop polls the clock for the rest: a wait of 10 ms sleeps 9.
            if (wait > 0.002)
            {
                SDL_Delay(static_cast<Uint32>((wait - 0.001) * 1000));
            }
        }
        // Counted from the due time and not from now, so small overshoots don't add up to a slower
        // rate.
        _nextFrame += period;
    }

    bool IsHeadless() const override { return false; }

private:
    // Gives 0 for left, 1 for right and 2 for middle; other buttons count as 0 too.
    static int Button(Uint8 button)
    {
        switch (button)
        {
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            return 0;
        }
    }

    static bool IsBackKey(SDL_Keycode key) { return key == SDLK_ESCAPE || key == SDLK_AC_BACK; }

    void OnWindowEvent(const SDL_WindowEvent& event, std::vector<AppEvent>& appEvents)
    {
        switch (event.event)
        {
        case SDL_WINDOWEVENT_MINIMIZED:
            appEvents.push_back(AppEvent::Pause);
            break;
        case SDL_WINDOWEVENT_RESTORED:
            appEvents.push_back(AppEvent::Resume);
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            appEvents.push_back(AppEvent::FocusGained);
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            appEvents.push_back(AppEvent::FocusLost);
            break;
        // Updated at once and not just in BeginDraw, so pointer events later in the same queue are
        // mapped with the new size.
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            UpdateViewport();
            break;
        default:
            break;
        }
    }

    // The largest 9:16 area centred in the window's output.
    void UpdateViewport()
    {
        // The output size is in pixels, which on a high-density display differs from the window
        // size.
        int w = 0;
        int h = 0;
        SDL_GetRendererOutputSize(_sdlRenderer, &w, &h);
        w = std::max(w, 1);
        h = std::max(h, 1);
        int areaW = w;
        // Full width is tried first, then full height. An output of 1600 x 900 would need a height
        // of 2844, so the area becomes 506 x 900 with its left edge at 547. The products are
        // formed in long long so that large sizes can't overflow int.
        int areaH = static_cast<int>(static_cast<long long>(w) * DesignHeight / DesignWidth);
        if (areaH > h)
        {
            areaH = h;
            areaW = static_cast<int>(static_cast<long long>(h) * DesignWidth / DesignHeight);
        }
        _viewport = {(w - areaW) / 2, (h - areaH) / 2, std::max(areaW, 1), std::max(areaH, 1)};
        _renderer->SetScreenSize({_viewport.w, _viewport.h});
    }

    // Window coordinates (top left, y down) to game-area pixels (bottom left, y up).
    Vector2 ToGame(int x, int y) const
    {
        // Mouse events come in window units but the viewport is in output pixels, hence the
        // scaling. With a 540 x 960 window, a 1080 x 1920 output and no bars, (270, 240) becomes
        // (540, 480) and, with y turned upwards, (540, 1440). A point in the bars lands outside
        // the area and is not clamped.
        int windowW = 0;
        int windowH = 0;
        int outputW = 0;
        int outputH = 0;
        SDL_GetWindowSize(_window, &windowW, &windowH);
        SDL_GetRendererOutputSize(_sdlRenderer, &outputW, &outputH);
        const float sx = windowW > 0 ? static_cast<float>(outputW) / windowW : 1.0f;
        const float sy = windowH > 0 ? static_cast<float>(outputH) / windowH : 1.0f;
        const float px = x * sx - _viewport.x;
        const float py = y * sy - _viewport.y;
        return {px, static_cast<float>(_viewport.h) - py};
    }

    SDL_Window* _window;
    SDL_Renderer* _sdlRenderer;
    std::unique_ptr<Renderer> _renderer;
    Uint64 _start;
    // When the next frame is due, in Clock seconds; 0 while there is no schedule.
    double _nextFrame;
    SDL_Rect _viewport{0, 0, 1, 1};
};
} // namespace

std::unique_ptr<Backend> CreateWindowBackend(Vector2Int size, const std::string& title)
{
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
    {
        Debug::LogError(std::string("Window: cannot start SDL video: ") + SDL_GetError());
        return nullptr;
    }
    // SDL reads this hint when a texture is created, so it is set before there is a renderer to
    // create one.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_Rect display{};
    // If the display can't be queried, the requested size is used unchanged.
    if (SDL_GetDisplayUsableBounds(0, &display) == 0 && display.w > 0 && display.h > 0)
    {
        const Vector2Int fitted = FitScreenSize(size, {display.w, display.h});
        if (!(fitted == size))
        {
            Debug::LogWarning("Window: " + std::to_string(size.x) + " x " + std::to_string(size.y) +
                              " does not fit the display; opening " + std::to_string(fitted.x) + " x " +
                              std::to_string(fitted.y));
            size = fitted;
        }
    }
    SDL_Window* window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          size.x, size.y, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (window == nullptr)
    {
        Debug::LogError(std::string("Window: cannot open the window: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    // Falls back to software rendering where no accelerated driver works, so that a machine
    // without one still gets a window.
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    if (renderer == nullptr)
    {
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (renderer == nullptr)
    {
        Debug::LogError(std::string("Window: cannot create a renderer: ") + SDL_GetError());
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    // From here on the back end owns the window and renderer, and its destructor does the
    // clean-up.
    return std::make_unique<WindowBackend>(window, renderer);
}

} // namespace Engine

// The back end without a display: a software renderer drawing into a surface.
#include "engine/Backend.h"
#include "engine/Debug.h"
#include "engine/Renderer.h"
#include "engine/SafeFile.h"
#include "engine/Texture.h"

#include <SDL.h>
#include <SDL_image.h>

namespace Engine
{
namespace
{
// Draws frames in memory with SDL's software renderer, so the program can run and save screenshots
// without a display. BeginDraw sets the screen size and clears the surface to black, drawing goes
// through the Renderer, and SaveScreenshot or Present flushes it. The object owns the surface and
// the SDL renderer that CreateHeadlessBackend gives it.
class HeadlessBackend final : public Backend
{
public:
    static constexpr double Step = 1.0 / 60.0;

    HeadlessBackend(SDL_Surface* surface, SDL_Renderer* renderer)
        : _surface(surface), _sdlRenderer(renderer), _renderer(std::make_unique<Renderer>(renderer))
    {
    }

    ~HeadlessBackend() override
    {
        // Torn down in reverse order of creation: _renderer works on the SDL renderer, which in
        // turn draws straight into the surface's pixels.
        _renderer.reset();
        SDL_DestroyRenderer(_sdlRenderer);
        SDL_FreeSurface(_surface);
    }

    void PollEvents(Input& /*input*/, std::vector<AppEvent>& /*appEvents*/) override
    {
        // No platform events without a display: input comes from the script alone.
    }

    // Time follows the frame number alone: frame 90 is at 1.5 seconds, however long the run really
    // took.
    double Clock(std::int64_t frame) const override { return static_cast<double>(frame) * Step; }
    Renderer& GetRenderer() override { return *_renderer; }

    void BeginDraw() override
    {
        _renderer->SetScreenSize({_surface->w, _surface->h});
        SDL_SetRenderDrawColor(_sdlRenderer, 0, 0, 0, 255);
        SDL_RenderClear(_sdlRenderer);
    }

    bool SaveScreenshot(const std::string& path) override
    {
        // The order matters: the Renderer first passes its drawing on to SDL, then SDL carries out
        // its queued commands, and only then does the surface hold the finished picture.
        _renderer->Flush();
        SDL_RenderFlush(_sdlRenderer);
        std::string error;
        if (!SavePngSafely(_surface, path, &error))
        {
            Debug::LogError("Screenshot: cannot write " + path + ": " + error);
            return false;
        }
        return true;
    }

    void Present() override
    {
        _renderer->Flush();
        SDL_RenderPresent(_sdlRenderer);
    }
    void Pace(int /*targetFrameRate*/) override {}
    bool IsHeadless() const override { return true; }

private:
    SDL_Surface* _surface;
    SDL_Renderer* _sdlRenderer;
    std::unique_ptr<Renderer> _renderer;
};
} // namespace

std::unique_ptr<Backend> CreateHeadlessBackend(Vector2Int size)
{
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, size.x, size.y, 32, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr)
    {
        Debug::LogError(std::string("Headless: cannot create the frame surface: ") + SDL_GetError());
        return nullptr;
    }
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (renderer == nullptr)
    {
        Debug::LogError(std::string("Headless: cannot create the software renderer: ") + SDL_GetError());
        // The surface has no owner until the back end is made, so this path frees it itself.
        SDL_FreeSurface(surface);
        return nullptr;
    }
    return std::make_unique<HeadlessBackend>(surface, renderer);
}

} // namespace Engine

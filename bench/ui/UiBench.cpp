// A frame of a screen of 300 UI objects (layout, hit test, drawing through the toolkit into the software
// renderer) against drawing the same 300 textured quads straight through SDL.
#include "engine/Renderer.h"
#include "engine/Texture.h"
#include "ui/EngineGraphics.h"
#include "ui/Image.h"
#include "ui/List.h"
#include "ui/Toolkit.h"

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

namespace
{

// Compares two ways of putting 300 images on a 540 by 960 software-rendered surface. Each
// benchmark makes its own Surface, which owns the SDL surface, the renderer on it and a test
// texture. BM_UiFrame300 builds its object tree once and then times whole frames, while
// BM_SdlQuads300 times only a clear and the copies.
constexpr int Count = 300;
constexpr int Width = 540;
constexpr int Height = 960;

struct Surface
{
    Surface()
    {
        surface = SDL_CreateRGBSurfaceWithFormat(0, Width, Height, 32, SDL_PIXELFORMAT_RGBA32);
        renderer = SDL_CreateSoftwareRenderer(surface);
        std::vector<std::uint8_t> rgba(48 * 48 * 4);
        for (std::size_t i = 0; i < rgba.size(); i += 4)
        {
            rgba[i] = static_cast<std::uint8_t>(i % 251);
            rgba[i + 1] = 120;
            rgba[i + 2] = 200;
            rgba[i + 3] = 230;
        }
        texture = Engine::Texture::FromRgba(48, 48, rgba);
    }
    ~Surface()
    {
        // The renderer draws into the surface, so it has to go first.
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::shared_ptr<Engine::Texture> texture;
};

void BM_UiFrame300(benchmark::State& state)
{
    // Declared first and so destroyed last, after the objects below that draw through its
    // renderer.
    Surface s;
    Engine::Renderer renderer(s.renderer);
    renderer.SetScreenSize({Width, Height});
    Gui::EngineGraphics graphics(renderer);
    Gui::Toolkit toolkit;
    toolkit.SetGraphics(&graphics);
    // Twice the surface in each direction. At that ratio the 64-unit images with gaps of 4
    // correspond to the 32-pixel quads at a pitch of 34 in BM_SdlQuads300.
    toolkit.GetRoot().SetContentScale(1080, 1920);
    toolkit.GetRoot().SetScreenSize(Width, Height);
    auto* list = toolkit.New<Gui::List>();
    toolkit.GetRoot().AddChild(list);
    list->SetSize(1080, 1920);
    list->SetLayout(Gui::ListLayout::FlowHorizontal);
    list->SetColumnGap(4);
    list->SetLineGap(4);
    auto texture = std::make_shared<Gui::EngineTexture>(s.texture);
    for (int i = 0; i < Count; ++i)
    {
        auto* image = toolkit.New<Gui::Image>();
        image->SetTexture(texture);
        image->SetSize(64, 64);
        list->AddChild(image);
    }
    float x = 0;
    for (auto _ : state)
    {
        renderer.Clear(Engine::Color::Black());
        // x flips between 1 and 0, so the widths run 1079, 1080, 1079 and no frame sets the size
        // the list already has.
        list->SetSize(1080 - (x = x > 0 ? 0.0f : 1.0f), 1920); // layout again
        benchmark::DoNotOptimize(toolkit.GetRoot().HitTestAt({500, 900}));
        toolkit.Update(1.0f / 60.0f);
        toolkit.Render(graphics);
        toolkit.EndFrame();
        renderer.EndFrame();
    }
}
BENCHMARK(BM_UiFrame300);

void BM_SdlQuads300(benchmark::State& state)
{
    Surface s;
    SDL_Surface* pixels = SDL_CreateRGBSurfaceWithFormat(0, 48, 48, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Texture* gpu = SDL_CreateTextureFromSurface(s.renderer, pixels);
    // The texture holds its own copy of the pixels, so the surface is no longer needed.
    SDL_FreeSurface(pixels);
    SDL_SetTextureBlendMode(gpu, SDL_BLENDMODE_BLEND);
    for (auto _ : state)
    {
        SDL_SetRenderDrawColor(s.renderer, 0, 0, 0, 255);
        SDL_RenderClear(s.renderer);
        for (int i = 0; i < Count; ++i)
        {
            // Sixteen quads a row at a pitch of 34 pixels: i = 299 falls in column 11 of row 18,
            // at (374, 612).
            const SDL_FRect dst{static_cast<float>((i % 16) * 34), static_cast<float>((i / 16) * 34), 32, 32};
            SDL_RenderCopyExF(s.renderer, gpu, nullptr, &dst, 0.0, nullptr, SDL_FLIP_NONE);
        }
    }
    // Must come before s leaves scope and destroys the renderer this texture belongs to.
    SDL_DestroyTexture(gpu);
}
BENCHMARK(BM_SdlQuads300);

} // namespace

BENCHMARK_MAIN();

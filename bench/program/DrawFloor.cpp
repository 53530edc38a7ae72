// The smallest program drawing what one frame of the game draws: the objects of a scene dump (a
// texture of each object's size, its text rendered once with the game's font) on the software
// renderer the headless game uses, for a number of frames. Usage: DrawFloor DUMP FRAMES FONT.
#include <SDL.h>
#include <SDL_ttf.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace
{
struct Item
{
    SDL_Texture* texture = nullptr;
    SDL_Rect rect{};
};
} // namespace

int main(int argc, char** argv)
{
    if (argc < 4)
    {
        return 2;
    }
    std::ifstream in(argv[1]);
    const auto dump = nlohmann::json::parse(std::string(std::istreambuf_iterator<char>(in), {}), nullptr, false);
    const int frames = std::atoi(argv[2]);
    if (!dump.is_array() || SDL_Init(SDL_INIT_TIMER | SDL_INIT_EVENTS) != 0 || TTF_Init() != 0)
    {
        return 1;
    }
    constexpr int Width = 540;
    constexpr int Height = 960;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, Width, Height, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = surface != nullptr ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (renderer == nullptr)
    {
        return 1;
    }
    std::vector<Item> items;
    for (const auto& entry : dump)
    {
        if (!entry.is_object() || entry.value("kind", "") == "report")
        {
            continue;
        }
        const int w = static_cast<int>(entry.value("width", 0.0));
        const int h = static_cast<int>(entry.value("height", 0.0));
        if (w <= 0 || h <= 0)
        {
            continue;
        }
        // The dump's origin is the bottom left; SDL's the top left.
        const SDL_Rect rect{static_cast<int>(entry.value("x", 0.0)), Height - static_cast<int>(entry.value("y", 0.0)) - h,
                            w, h};
        SDL_Surface* face = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(face, nullptr, SDL_MapRGBA(face->format, 200, 120, 60, 220));
        Item item{SDL_CreateTextureFromSurface(renderer, face), rect};
        SDL_SetTextureBlendMode(item.texture, SDL_BLENDMODE_BLEND);
        SDL_FreeSurface(face);
        items.push_back(item);
        const std::string text = entry.value("text", "");
        if (!text.empty())
        {
            TTF_Font* font = TTF_OpenFont(argv[3], std::max(8, h * 6 / 10));
            SDL_Surface* glyphs = font != nullptr ? TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255}) : nullptr;
            if (glyphs != nullptr)
            {
                const SDL_Rect at{rect.x + (w - glyphs->w) / 2, rect.y + (h - glyphs->h) / 2, glyphs->w, glyphs->h};
                items.push_back({SDL_CreateTextureFromSurface(renderer, glyphs), at});
                SDL_FreeSurface(glyphs);
            }
            if (font != nullptr)
            {
                TTF_CloseFont(font);
            }
        }
    }
    for (int frame = 0; frame < frames; ++frame)
    {
        SDL_Event event;
        while (SDL_PollEvent(&event) != 0)
        {
        }
        SDL_SetRenderDrawColor(renderer, 30, 30, 60, 255);
        SDL_RenderClear(renderer);
        for (const Item& item : items)
        {
            SDL_RenderCopy(renderer, item.texture, nullptr, &item.rect);
        }
        SDL_RenderPresent(renderer);
    }
    for (const Item& item : items)
    {
        SDL_DestroyTexture(item.texture);
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    TTF_Quit();
    SDL_Quit();
    return 0;
}

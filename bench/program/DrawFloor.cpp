// The smallest program drawing what one frame of the game draws, on the software renderer the
// headless game uses, for a number of frames.
//   DrawFloor --draws LIST FRAMES: replays the frame's own visible draw calls (the list the game's
//   renderer writes with PLINDOR_DRAW_LIST): each copy from a picture already at its drawn size,
//   blended only where the game's picture is not opaque, with its alpha, turn and clip; each fill.
//   DrawFloor DUMP FRAMES FONT: the objects of a scene dump (a texture of each object's size, its
//   text rendered once with the game's font), every one blended.
#include <SDL.h>
#include <SDL_ttf.h>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace
{
// One picture of the scene-dump mode: a texture made once during set-up, and the rectangle it is
// copied to in every frame. Text gets an Item of its own, placed after the box it belongs to.
struct Item
{
    SDL_Texture* texture = nullptr;
    SDL_Rect rect{};
};

// One recorded draw call, reduced to what the frame loop needs. The defaults describe an
// opaque-alpha, blended, unturned and unclipped call, so a field missing from the list falls back
// to them.
struct Draw
{
    SDL_Texture* texture = nullptr; // null: a fill
    SDL_FRect rect{};
    // A negative width means no clipping; the frame loop then passes a null clip to SDL.
    SDL_Rect clip{0, 0, -1, -1};
    int alpha = 255;
    bool blend = true;
    double angle = 0;
};

// Builds all textures first and only then runs the frames, so set-up costs the same for any frame
// count and drops out when two run lengths are subtracted. Returns 0 after drawing, 1 if the list
// or SDL can't be used.
int ReplayDraws(const char* listPath, int frames)
{
    std::ifstream in(listPath);
    // With exceptions turned off, a missing, empty or malformed file gives a discarded value,
    // which the array check below turns into exit code 1 before SDL is started.
    const auto list =
        nlohmann::json::parse(std::string(std::istreambuf_iterator<char>(in), {}), nullptr, false);
    if (!list.is_array() || SDL_Init(SDL_INIT_TIMER | SDL_INIT_EVENTS) != 0)
    {
        return 1;
    }
    constexpr int Width = 540;
    constexpr int Height = 960;
    // The renderer draws straight into this surface, so no window is needed; the surface has to
    // outlive the renderer.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, Width, Height, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = surface != nullptr ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (renderer == nullptr)
    {
        return 1;
    }
    std::vector<Draw> draws;
    for (const auto& entry : list)
    {
        Draw draw;
        const int w = entry.value("width", 0);
        const int h = entry.value("height", 0);
        draw.rect = {static_cast<float>(entry.value("x", 0)), static_cast<float>(entry.value("y", 0)),
                     static_cast<float>(w), static_cast<float>(h)};
        draw.alpha = entry.value("alpha", 255);
        draw.blend = entry.value("blend", true);
        draw.angle = entry.value("angle", 0.0);
        const auto clip = entry.value("clip", std::vector<int>{0, 0, -1, -1});
        // A clip that doesn't have exactly four numbers leaves the call unclipped.
        if (clip.size() == 4)
        {
            draw.clip = {clip[0], clip[1], clip[2], clip[3]};
        }
        // Any other kind keeps a null texture and is therefore drawn as a fill.
        if (entry.value("kind", "") == "copy")
        {
            if (w <= 0 || h <= 0)
            {
                continue;
            }
            SDL_Surface* face = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
            // One flat colour stands in for the picture. A blended one gets alpha 220, so its
            // pixels really mix with what lies below; the alpha modulation multiplies in as well,
            // so 128 gives about 220 * 128 / 255 = 110.
            SDL_FillRect(face, nullptr, SDL_MapRGBA(face->format, 200, 120, 60, draw.blend ? 220 : 255));
            draw.texture = SDL_CreateTextureFromSurface(renderer, face);
            SDL_FreeSurface(face);
            SDL_SetTextureBlendMode(draw.texture, draw.blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
            SDL_SetTextureAlphaMod(draw.texture, static_cast<Uint8>(draw.alpha));
        }
        draws.push_back(draw);
    }
    for (int frame = 0; frame < frames; ++frame)
    {
        SDL_Event event;
        // Empties the event queue each frame; the events themselves are ignored.
        while (SDL_PollEvent(&event) != 0)
        {
        }
        // List order is drawing order, so later calls cover earlier ones. Nothing is cleared
        // between frames: the background comes from the list's own calls.
        for (const Draw& draw : draws)
        {
            // The clip stays set on the renderer until changed, so each call sets or removes it;
            // otherwise it would inherit the one before.
            SDL_RenderSetClipRect(renderer, draw.clip.w < 0 ? nullptr : &draw.clip);
            if (draw.texture == nullptr)
            {
                SDL_SetRenderDrawBlendMode(renderer, draw.blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
                SDL_SetRenderDrawColor(renderer, 30, 30, 60, static_cast<Uint8>(draw.alpha));
                SDL_RenderFillRectF(renderer, &draw.rect);
            }
            else if (draw.angle != 0)
            {
                // The angle is in degrees, clockwise, and the null centre turns the picture about
                // the middle of its rectangle. Unturned pictures take the plain copy below.
                SDL_RenderCopyExF(renderer, draw.texture, nullptr, &draw.rect, draw.angle, nullptr,
                                  SDL_FLIP_NONE);
            }
            else
            {
                SDL_RenderCopyF(renderer, draw.texture, nullptr, &draw.rect);
            }
        }
        SDL_RenderPresent(renderer);
    }
    for (const Draw& draw : draws)
    {
        SDL_DestroyTexture(draw.texture);
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    SDL_Quit();
    return 0;
}
} // namespace

int main(int argc, char** argv)
{
    // With fewer than three arguments after the program name, either mode ends with exit code 2.
    if (argc >= 4 && std::string(argv[1]) == "--draws")
    {
        return ReplayDraws(argv[2], std::atoi(argv[3]));
    }
    if (argc < 4)
    {
        return 2;
    }
    std::ifstream in(argv[1]);
    const auto dump =
        nlohmann::json::parse(std::string(std::istreambuf_iterator<char>(in), {}), nullptr, false);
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
        // The object check comes first because value() throws on anything that isn't an object.
        if (!entry.is_object() || entry.value("kind", "") == "report")
        {
            continue;
        }
        // Sizes are cut to whole pixels, so a width of 0.9 becomes 0 and the object is skipped.
        const int w = static_cast<int>(entry.value("width", 0.0));
        const int h = static_cast<int>(entry.value("height", 0.0));
        if (w <= 0 || h <= 0)
        {
            continue;
        }
        // The dump's origin is the bottom left; SDL's the top left.
        const SDL_Rect rect{static_cast<int>(entry.value("x", 0.0)),
                            Height - static_cast<int>(entry.value("y", 0.0)) - h, w, h};
        SDL_Surface* face = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(face, nullptr, SDL_MapRGBA(face->format, 200, 120, 60, 220));
        Item item{SDL_CreateTextureFromSurface(renderer, face), rect};
        SDL_SetTextureBlendMode(item.texture, SDL_BLENDMODE_BLEND);
        SDL_FreeSurface(face);
        items.push_back(item);
        const std::string text = entry.value("text", "");
        if (!text.empty())
        {
            // The font size is six tenths of the object's height but at least 8: a height of 50
            // gives 30, a height of 10 gives 8 rather than 6.
            TTF_Font* font = TTF_OpenFont(argv[3], std::max(8, h * 6 / 10));
            SDL_Surface* glyphs =
                font != nullptr ? TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255})
                                : nullptr;
            if (glyphs != nullptr)
            {
                // Centres the text at its rendered size without scaling. For a box at x 100 and 80
                // wide, text 60 wide starts at 110, while text 100 wide starts at 90 and overhangs
                // both sides.
                const SDL_Rect at{rect.x + (w - glyphs->w) / 2, rect.y + (h - glyphs->h) / 2, glyphs->w,
                                  glyphs->h};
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
        // Every item is blended, so without this clear each frame would mix with the one before
        // it.
        SDL_SetRenderDrawColor(renderer, 30, 30, 60, 255);
        SDL_RenderClear(renderer);
        for (const Item& item : items)
        {
            SDL_RenderCopy(renderer, item.texture, nullptr, &item.rect);
        }
        SDL_RenderPresent(renderer);
    }
    // Textures belong to the renderer, so they are destroyed before it.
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

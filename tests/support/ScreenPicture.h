// Pictures of drawn frames read back for the picture tests: each picture is written into the folder
// that PLINDOR_SCREENS_DIR names when it is set (docs/screens/ of the source tree holds the committed
// ones), and otherwise into a temporary file that is read and removed at once. The tests then check
// what the picture shows where a screen's parts stand: not a flat fill, or changed against an earlier
// frame.
#pragma once

#include "engine/Application.h"
#include "ui/Object.h"
#include "ui/Root.h"
#include "ui/Toolkit.h"

#include <SDL.h>
#include <SDL_image.h>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <unistd.h>
#include <vector>

namespace TestScreens
{

// The folder the pictures are kept in; null when they are not asked for.
inline const char* Dir()
{
    return std::getenv("PLINDOR_SCREENS_DIR");
}

// A box of screen pixels, origin top left.
struct Rect
{
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
};

// One frame, 0xRRGGBBAA per pixel, rows from the top.
struct Picture
{
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;

    bool Empty() const { return pixels.empty(); }
    std::uint32_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }

    Rect Clip(Rect r) const
    {
        const int x0 = std::clamp(r.x, 0, width);
        const int y0 = std::clamp(r.y, 0, height);
        const int x1 = std::clamp(r.x + r.w, 0, width);
        const int y1 = std::clamp(r.y + r.h, 0, height);
        return {x0, y0, x1 - x0, y1 - y0};
    }
    Rect Whole() const { return {0, 0, width, height}; }

    // The distinct colours inside `r` (a flat fill has one); counting stops at `cap`.
    int ColoursInside(Rect r, int cap = 64) const
    {
        r = Clip(r);
        std::set<std::uint32_t> seen;
        for (int y = r.y; y < r.y + r.h; ++y)
        {
            for (int x = r.x; x < r.x + r.w; ++x)
            {
                seen.insert(At(x, y));
                if (static_cast<int>(seen.size()) >= cap)
                {
                    return cap;
                }
            }
        }
        return static_cast<int>(seen.size());
    }

    // The share of pixels inside `r` that differ from `other` by more than `tolerance` in a channel.
    double ChangedInside(const Picture& other, Rect r, int tolerance = 24) const
    {
        if (other.width != width || other.height != height)
        {
            return 1.0;
        }
        r = Clip(r);
        if (r.w <= 0 || r.h <= 0)
        {
            return 0.0;
        }
        std::size_t changed = 0;
        for (int y = r.y; y < r.y + r.h; ++y)
        {
            for (int x = r.x; x < r.x + r.w; ++x)
            {
                const std::uint32_t a = At(x, y);
                const std::uint32_t b = other.At(x, y);
                for (int shift = 8; shift < 32; shift += 8)
                {
                    const int ca = static_cast<int>((a >> shift) & 0xFF);
                    const int cb = static_cast<int>((b >> shift) & 0xFF);
                    if (std::abs(ca - cb) > tolerance)
                    {
                        ++changed;
                        break;
                    }
                }
            }
        }
        return static_cast<double>(changed) / (static_cast<double>(r.w) * r.h);
    }
};

// Reads a PNG file; an empty picture when it cannot be read.
inline Picture ReadPng(const std::string& path)
{
    Picture picture;
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (loaded == nullptr)
    {
        return picture;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA8888, 0);
    SDL_FreeSurface(loaded);
    if (rgba == nullptr)
    {
        return picture;
    }
    picture.width = rgba->w;
    picture.height = rgba->h;
    picture.pixels.resize(static_cast<std::size_t>(rgba->w) * rgba->h);
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y)
    {
        const auto* row = reinterpret_cast<const std::uint32_t*>(
            static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch);
        std::copy(row, row + rgba->w, picture.pixels.begin() + static_cast<std::ptrdiff_t>(y) * rgba->w);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return picture;
}

// Draws the next frame (one `step`) and reads it back as `name`: kept in Dir() when asked, otherwise
// in a temporary file removed after reading.
template <class Step> Picture Shoot(Engine::Application& app, const std::string& name, Step step)
{
    namespace fs = std::filesystem;
    const bool keep = Dir() != nullptr;
    const fs::path path =
        keep ? fs::path(Dir()) / name
             : fs::temp_directory_path() / ("plindor-shot-" + std::to_string(::getpid()) + "-" + name);
    app.RequestScreenshot(path.string());
    step();
    Picture picture = ReadPng(path.string());
    if (!keep)
    {
        std::error_code ignored;
        fs::remove(path, ignored);
    }
    return picture;
}

// Where `object` stands on the screen (pixels, origin top left), through the UI root's scale.
inline Rect RectOf(const Gui::Object& object)
{
    Gui::Toolkit* toolkit = object.GetToolkit();
    if (toolkit == nullptr)
    {
        return {};
    }
    const Gui::Root& root = toolkit->GetRoot();
    const Gui::Vec2 a = root.RootToGlobal(object.LocalToRoot({0, 0}));
    const Gui::Vec2 b = root.RootToGlobal(object.LocalToRoot({object.Width(), object.Height()}));
    const int x0 = static_cast<int>(std::min(a.x, b.x));
    const int y0 = static_cast<int>(std::min(a.y, b.y));
    return {x0, y0, static_cast<int>(std::abs(b.x - a.x)), static_cast<int>(std::abs(b.y - a.y))};
}

// A box of `size` pixels centred on `x`, `y`.
inline Rect Around(int x, int y, int size)
{
    return {x - size / 2, y - size / 2, size, size};
}

} // namespace TestScreens

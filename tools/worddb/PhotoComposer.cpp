// Picture composition with cairo, colour reduction by median cut, palette PNG output.
#include "worddb/PhotoComposer.h"

#include "worddb/WordRules.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <algorithm>
#include <array>
#include <cairo.h>
#include <cmath>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace Tools::WordDb
{

namespace
{

// Must stay at or below 256, because SavePalettePng stores palette indices in single bytes.
constexpr int kPaletteSize = 128;

struct Rgb
{
    double R, G, B;
};

// Splits 0xRRGGBB into the 0 to 1 range cairo expects: 0xFF8000 gives R 1.0, G 128/255 (about 0.5)
// and B 0.
constexpr Rgb Hex(std::uint32_t value)
{
    return {((value >> 16) & 0xFF) / 255.0, ((value >> 8) & 0xFF) / 255.0, (value & 0xFF) / 255.0};
}

// Filling also clears the current path, so the next shape starts from an empty one.
void Fill(cairo_t* cr, Rgb c)
{
    cairo_set_source_rgb(cr, c.R, c.G, c.B);
    cairo_fill(cr);
}

// Expects no unfinished path on `cr`, since the rectangle would be added to it and filled along
// with it.
void Rect(cairo_t* cr, double x, double y, double w, double h, Rgb c)
{
    cairo_rectangle(cr, x, y, w, h);
    Fill(cr, c);
}

// Sky above, a rolling ground line at `horizon`.
void Landscape(cairo_t* cr, Rgb sky, Rgb ground, Rgb far, double horizon)
{
    Rect(cr, 0, 0, kPictureWidth, kPictureHeight, sky);
    // The layers go from back to front: the far hills start 20 above `horizon` at the left edge,
    // and the nearer ground, starting 10 below it, is painted over their lower part.
    cairo_move_to(cr, 0, horizon - 20);
    cairo_curve_to(cr, 160, horizon - 70, 300, horizon - 10, 420, horizon - 40);
    cairo_curve_to(cr, 520, horizon - 65, 600, horizon - 35, kPictureWidth, horizon - 50);
    cairo_line_to(cr, kPictureWidth, kPictureHeight);
    cairo_line_to(cr, 0, kPictureHeight);
    cairo_close_path(cr);
    Fill(cr, far);
    cairo_move_to(cr, 0, horizon + 10);
    cairo_curve_to(cr, 200, horizon - 20, 380, horizon + 30, kPictureWidth, horizon);
    cairo_line_to(cr, kPictureWidth, kPictureHeight);
    cairo_line_to(cr, 0, kPictureHeight);
    cairo_close_path(cr);
    Fill(cr, ground);
}

// A wall of one colour with thin vertical stripes, and a floor or table top from `floorY` down.
void Interior(cairo_t* cr, Rgb wall, Rgb stripe, Rgb floor, Rgb floorLine, double floorY, double stripeStep)
{
    Rect(cr, 0, 0, kPictureWidth, kPictureHeight, wall);
    // The first stripe stands half a step in, so a step of 48 puts stripes at 24, 72, 120 and so
    // on. They end at `floorY`, where the floor takes over.
    for (double x = stripeStep / 2; x < kPictureWidth; x += stripeStep)
    {
        Rect(cr, x, 0, 6, floorY, stripe);
    }
    Rect(cr, 0, floorY, kPictureWidth, kPictureHeight - floorY, floor);
    Rect(cr, 0, floorY, kPictureWidth, 6, floorLine);
    // Floor lines repeat every 36 units below the edge: a floor at 262 gets them at 298, 334 and
    // so on while they are inside the picture.
    for (double y = floorY + 36; y < kPictureHeight; y += 36)
    {
        Rect(cr, 0, y, kPictureWidth, 2, floorLine);
    }
}

// Covers only the area above `bottom`; the caller has to paint whatever lies below it.
void Tiles(cairo_t* cr, Rgb tile, Rgb grout, double bottom, double step)
{
    Rect(cr, 0, 0, kPictureWidth, bottom, tile);
    for (double x = 0; x < kPictureWidth; x += step)
    {
        Rect(cr, x, 0, 2, bottom, grout);
    }
    for (double y = 0; y < bottom; y += step)
    {
        Rect(cr, 0, y, kPictureWidth, 2, grout);
    }
}

// Scatters `count` dots whose centres lie above `maxY`. Each radius varies from 0.6 to 1.4 times
// `radius`, so 4 gives 2.4 to 5.6, and a dot may overhang an edge.
void Dots(cairo_t* cr, Rgb colour, double radius, int count, double maxY, unsigned seed)
{
    // The multiplication spreads neighbouring seeds far apart. Unsigned arithmetic wraps by
    // definition, so overflow is harmless here and in the generator step below.
    unsigned state = seed * 2654435761u + 1u;
    const auto next = [&state]()
    {
        state = state * 1664525u + 1013904223u;
        // Uses the upper 24 bits, because the low bits of such a generator repeat quickly. The
        // result is at least 0 and below 1.
        return (state >> 8) / static_cast<double>(1u << 24);
    };
    for (int i = 0; i < count; ++i)
    {
        cairo_arc(cr, next() * kPictureWidth, next() * maxY, radius * (0.6 + next() * 0.8), 0, 2 * M_PI);
        Fill(cr, colour);
    }
}

// Each known scene covers the whole canvas, so nothing needs clearing first. A new scene with a
// floor or ground also has to be listed in HasGround, or its objects get no shadow.
void Background(cairo_t* cr, const PlanPicture& picture)
{
    const std::string& scene = picture.Scene;
    // Seeding with the picture number gives two night or snow pictures different dots, while the
    // same picture starts from the same sequence on every build.
    const unsigned seed = static_cast<unsigned>(picture.Number);
    if (scene == "meadow")
    {
        Landscape(cr, Hex(0xBFE6FA), Hex(0x8BCB5E), Hex(0xA9D98A), 250);
    }
    else if (scene == "sky")
    {
        Rect(cr, 0, 0, kPictureWidth, kPictureHeight, Hex(0x9ED4F5));
        // Each band overlaps the one before it down to the bottom edge, so the sky grows paler in
        // steps without gaps.
        Rect(cr, 0, 230, kPictureWidth, 118, Hex(0xB9E1F8));
        Rect(cr, 0, 300, kPictureWidth, 48, Hex(0xD2ECFA));
    }
    else if (scene == "sea")
    {
        Rect(cr, 0, 0, kPictureWidth, kPictureHeight, Hex(0xBFE6FA));
        Rect(cr, 0, 170, kPictureWidth, 178, Hex(0x4FA3D9));
        for (double y = 190; y < 300; y += 22)
        {
            Rect(cr, 0, y, kPictureWidth, 3, Hex(0x78BCE6));
        }
        // The water already reaches the bottom edge; the beach is painted over it, so its curved
        // shoreline leaves no gap.
        cairo_move_to(cr, 0, 300);
        cairo_curve_to(cr, 200, 285, 420, 315, kPictureWidth, 295);
        cairo_line_to(cr, kPictureWidth, kPictureHeight);
        cairo_line_to(cr, 0, kPictureHeight);
        cairo_close_path(cr);
        Fill(cr, Hex(0xF2DCA4));
    }
    else if (scene == "night")
    {
        Rect(cr, 0, 0, kPictureWidth, kPictureHeight, Hex(0x1D2B53));
        Rect(cr, 0, 260, kPictureWidth, 88, Hex(0x26386A));
        Dots(cr, Hex(0xDCE3F5), 1.4, 70, 250, seed);
    }
    else if (scene == "snow")
    {
        Landscape(cr, Hex(0xCFE3F2), Hex(0xFAFCFF), Hex(0xE4EEF7), 250);
        Dots(cr, Hex(0xFFFFFF), 2.0, 40, 200, seed);
    }
    else if (scene == "road")
    {
        Landscape(cr, Hex(0xBFE6FA), Hex(0x8BCB5E), Hex(0xA9D98A), 220);
        // The road is laid over the landscape and spans 270 to 330. The dashes at 298, 5 high, run
        // along its middle.
        Rect(cr, 0, 270, kPictureWidth, 60, Hex(0x8A8F96));
        for (double x = 10; x < kPictureWidth; x += 60)
        {
            Rect(cr, x, 298, 34, 5, Hex(0xF5F1DC));
        }
    }
    else if (scene == "stage")
    {
        Rect(cr, 0, 0, kPictureWidth, kPictureHeight, Hex(0x9E2B2E));
        for (double x = 0; x < kPictureWidth; x += 40)
        {
            Rect(cr, x, 0, 14, 270, Hex(0x84232A));
        }
        Rect(cr, 0, 270, kPictureWidth, 78, Hex(0xC08A4E));
        Rect(cr, 0, 270, kPictureWidth, 6, Hex(0x8E6236));
    }
    else if (scene == "workshop")
    {
        Rect(cr, 0, 0, kPictureWidth, kPictureHeight, Hex(0xD9B483));
        for (double y = 0; y < kPictureHeight; y += 29)
        {
            Rect(cr, 0, y, kPictureWidth, 3, Hex(0xBF9563));
        }
        // The workbench everything stands on.
        Rect(cr, 0, 262, kPictureWidth, 86, Hex(0x8E6A44));
        Rect(cr, 0, 262, kPictureWidth, 7, Hex(0x6F5234));
    }
    else if (scene == "room")
    {
        Interior(cr, Hex(0xF6E8C8), Hex(0xEEDBB2), Hex(0xC9975E), Hex(0xB4844F), 262, 48);
    }
    else if (scene == "kitchen")
    {
        Tiles(cr, Hex(0xE9F2F1), Hex(0xC9DAD8), 262, 40);
        Rect(cr, 0, 262, kPictureWidth, 86, Hex(0xB98B5E));
        Rect(cr, 0, 262, kPictureWidth, 8, Hex(0x9C7148));
    }
    else if (scene == "office")
    {
        Interior(cr, Hex(0xE6EAEE), Hex(0xDCE1E6), Hex(0x9C7A5B), Hex(0x85664B), 268, 80);
    }
    else if (scene == "table")
    {
        Interior(cr, Hex(0xF3E3D3), Hex(0xEBD6C2), Hex(0xB07B4F), Hex(0x966641), 250, 64);
    }
    else if (scene == "party")
    {
        Rect(cr, 0, 0, kPictureWidth, kPictureHeight, Hex(0xFCE8F0));
        Dots(cr, Hex(0xF7B7CF), 4.0, 45, kPictureHeight, seed);
        // The offsets give each colour its own sequence; with one shared seed the three sets of
        // dots would fall on the same spots. The floor is painted afterwards and covers the dots
        // that land there.
        Dots(cr, Hex(0xB8DDF5), 4.0, 45, kPictureHeight, seed + 101);
        Dots(cr, Hex(0xF8E29A), 4.0, 45, kPictureHeight, seed + 202);
        // The party's floor.
        Rect(cr, 0, 262, kPictureWidth, 86, Hex(0xD9A46B));
        Rect(cr, 0, 262, kPictureWidth, 6, Hex(0xB9844E));
    }
    else if (scene == "castle")
    {
        Rect(cr, 0, 0, kPictureWidth, kPictureHeight, Hex(0xB9B4AA));
        for (int row = 0; row * 30 < kPictureHeight; ++row)
        {
            Rect(cr, 0, row * 30, kPictureWidth, 3, Hex(0x9D978C));
            // Odd rows start 40 in, half a block, which staggers the joints: row 0 has them at 0,
            // 80, 160 and row 1 at 40, 120, 200.
            for (int x = (row % 2) * 40; x < kPictureWidth; x += 80)
            {
                Rect(cr, x, row * 30, 3, 30, Hex(0x9D978C));
            }
        }
        // The hall's flagstone floor.
        Rect(cr, 0, 262, kPictureWidth, 86, Hex(0x8C857A));
        Rect(cr, 0, 262, kPictureWidth, 6, Hex(0x6E685F));
    }
    else
    {
        throw BuildError(picture.Where + ": unknown scene '" + scene + "'");
    }
}

struct SurfaceDeleter
{
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;

// The part of the clip art that is not transparent, so that padding in the file does not shrink
// the object.
struct Bounds
{
    // `X1` and `Y1` lie one past the last counted pixel, so width is `X1 - X0` and height is `Y1 -
    // Y0`.
    int X0, Y0, X1, Y1;
};

Bounds OpaqueBounds(cairo_surface_t* art)
{
    // Cairo requires a flush before its pixel memory is read directly.
    cairo_surface_flush(art);
    const int w = cairo_image_surface_get_width(art);
    const int h = cairo_image_surface_get_height(art);
    // The box starts inside out, so the first counted pixel sets all four sides. If none is found,
    // `X1` stays at -1 and the whole image is returned.
    Bounds b{w, h, -1, -1};
    if (cairo_image_surface_get_format(art) != CAIRO_FORMAT_ARGB32)
    {
        // Only the ARGB32 layout is searched for transparency; any other format counts in full.
        return {0, 0, w, h};
    }
    const unsigned char* data = cairo_image_surface_get_data(art);
    const int stride = cairo_image_surface_get_stride(art);
    for (int y = 0; y < h; ++y)
    {
        // Rows are `stride` bytes apart, which may be more than four bytes per pixel, so each row
        // start is computed from it.
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
        for (int x = 0; x < w; ++x)
        {
            // The top byte is alpha. Pixels of 24 out of 255 or less count as empty, so a faint
            // halo does not enlarge the box; DrawObject still paints it, slightly outside the
            // object's area.
            if ((row[x] >> 24) > 24)
            {
                b.X0 = std::min(b.X0, x);
                b.Y0 = std::min(b.Y0, y);
                b.X1 = std::max(b.X1, x + 1);
                b.Y1 = std::max(b.Y1, y + 1);
            }
        }
    }
    return b.X1 < 0 ? Bounds{0, 0, w, h} : b;
}

// Scenes with a floor or ground that objects stand on, and so cast a shadow.
bool HasGround(const std::string& scene)
{
    // These names have to match the scene names in Background. Only "sky" and "sea" are absent, so
    // objects there float without a shadow.
    for (const char* grounded : {"meadow", "snow", "road", "room", "kitchen", "office", "table", "stage",
                                 "workshop", "castle", "party", "night"})
    {
        if (scene == grounded)
        {
            return true;
        }
    }
    return false;
}

// Draws the clip art fitted into the object's box, centred across and resting on the box bottom.
void DrawObject(cairo_t* cr, const PlanObject& object, const std::string& scene,
                const std::filesystem::path& clipArtDir)
{
    const auto path = clipArtDir / object.ClipArt;
    Surface art(cairo_image_surface_create_from_png(path.string().c_str()));
    if (cairo_surface_status(art.get()) != CAIRO_STATUS_SUCCESS)
    {
        throw BuildError(object.Where + ": cannot read clip art " + path.string());
    }
    const Bounds b = OpaqueBounds(art.get());
    const double w = b.X1 - b.X0;
    const double h = b.Y1 - b.Y0;
    // The smaller ratio keeps the proportions and fits both sides. Art of 100 by 200 in an 80 by
    // 80 box gets min(0.8, 0.4) = 0.4 and becomes 40 by 80, placed 20 in from the left with its
    // bottom on the box bottom.
    const double scale = std::min(object.Width / w, object.Height / h);
    const double dx = object.X + (object.Width - w * scale) / 2;
    const double dy = object.Y + object.Height - h * scale;

    // Objects low in the picture stand on the ground.
    if (HasGround(scene) && object.Y + object.Height > kPictureHeight / 2 + 40)
    {
        // The shadow is a unit circle stretched to 90% of the drawn width and 14 high, centred 3
        // above the object's bottom edge. It is painted first, so the object covers part of it.
        cairo_save(cr);
        cairo_translate(cr, dx + w * scale / 2, dy + h * scale - 3);
        cairo_scale(cr, w * scale * 0.45, 7);
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        // Restoring drops the scaling but keeps the path, which is not part of cairo's saved
        // state, so the ellipse can still be filled below.
        cairo_restore(cr);
        cairo_set_source_rgba(cr, 0, 0, 0, 0.15);
        cairo_fill(cr);
    }

    cairo_save(cr);
    cairo_translate(cr, dx, dy);
    cairo_scale(cr, scale, scale);
    // The offset is in the art's own pixels and moves the first counted column and row to (`dx`,
    // `dy`), leaving the padding outside the box.
    cairo_set_source_surface(cr, art.get(), -b.X0, -b.Y0);
    // The filter belongs to the source pattern, so it has to be set after the source.
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BEST);
    cairo_paint(cr);
    cairo_restore(cr);
}

// Median cut over the picture's colours: boxes are split at the median of their widest channel
// until there are kPaletteSize of them; each box's mean colour is a palette entry.
std::vector<std::array<std::uint8_t, 3>> MedianCut(const std::vector<std::array<std::uint8_t, 3>>& pixels)
{
    // `Channel` and `Range` are results cached by Measure and go stale whenever `Colours` changes,
    // so both halves are measured again after a split.
    struct Box
    {
        std::vector<std::array<std::uint8_t, 3>> Colours;
        int Channel = 0;
        int Range = 0;
        void Measure()
        {
            // Starting below zero lets a box of one single colour still record a range of 0. On a
            // tie the earlier channel is kept.
            Range = -1;
            for (int c = 0; c < 3; ++c)
            {
                int low = 255, high = 0;
                for (const auto& p : Colours)
                {
                    low = std::min<int>(low, p[c]);
                    high = std::max<int>(high, p[c]);
                }
                if (high - low > Range)
                {
                    Range = high - low;
                    Channel = c;
                }
            }
        }
    };
    std::vector<Box> boxes(1);
    // Repeated pixels are kept, so common colours pull both the medians and the final means
    // towards themselves.
    boxes[0].Colours = pixels;
    boxes[0].Measure();
    while (static_cast<int>(boxes.size()) < kPaletteSize)
    {
        auto widest = std::max_element(boxes.begin(), boxes.end(),
                                       [](const Box& a, const Box& b)
                                       {
                                           // Weighs spread against population: range 20 over 10000
                                           // pixels scores 2000 and is split before range 100 over
                                           // 100 pixels, which scores 1000. A small patch of odd
                                           // colours thus does not use up the palette.
                                           return static_cast<double>(a.Range) * std::sqrt(a.Colours.size()) <
                                                  static_cast<double>(b.Range) * std::sqrt(b.Colours.size());
                                       });
        // If even the best box has no range, no box holds two different colours, and the palette
        // ends up shorter than kPaletteSize.
        if (widest->Range <= 0 || widest->Colours.size() < 2)
        {
            break;
        }
        auto& colours = widest->Colours;
        const int channel = widest->Channel;
        const auto middle = colours.begin() + static_cast<std::ptrdiff_t>(colours.size() / 2);
        // Partitions around the median without a full sort. With 5 colours the lower half gets 2
        // and the upper 3, so neither is empty. Pixels of equal value can land on both sides.
        std::nth_element(colours.begin(), middle, colours.end(),
                         [channel](const auto& a, const auto& b) { return a[channel] < b[channel]; });
        Box upper;
        upper.Colours.assign(middle, colours.end());
        colours.erase(middle, colours.end());
        widest->Measure();
        upper.Measure();
        // Adding a box may reallocate the vector and invalidate `widest` and `colours`, so all
        // work on them is finished before this point.
        boxes.push_back(std::move(upper));
    }
    std::vector<std::array<std::uint8_t, 3>> palette;
    for (const auto& box : boxes)
    {
        double sum[3] = {0, 0, 0};
        for (const auto& p : box.Colours)
        {
            for (int c = 0; c < 3; ++c)
            {
                sum[c] += p[c];
            }
        }
        const double n = static_cast<double>(box.Colours.size());
        palette.push_back({static_cast<std::uint8_t>(std::lround(sum[0] / n)),
                           static_cast<std::uint8_t>(std::lround(sum[1] / n)),
                           static_cast<std::uint8_t>(std::lround(sum[2] / n))});
    }
    return palette;
}

// Reduces the surface to an indexed image and writes it as PNG. The surface must be RGB24 and
// exactly kPictureWidth by kPictureHeight, because the loops rely on those sizes without checking.
void SavePalettePng(cairo_surface_t* surface, const std::filesystem::path& output, const std::string& where)
{
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    std::vector<std::array<std::uint8_t, 3>> pixels;
    pixels.reserve(static_cast<std::size_t>(kPictureWidth) * kPictureHeight);
    for (int y = 0; y < kPictureHeight; ++y)
    {
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
        for (int x = 0; x < kPictureWidth; ++x)
        {
            const std::uint32_t p = row[x];
            // Each pixel is a 32-bit value with red in bits 16 to 23, green in 8 to 15 and blue
            // lowest; the casts cut off everything above the wanted byte.
            pixels.push_back({static_cast<std::uint8_t>(p >> 16), static_cast<std::uint8_t>(p >> 8),
                              static_cast<std::uint8_t>(p)});
        }
    }
    const auto palette = MedianCut(pixels);

    SDL_Surface* indexed =
        SDL_CreateRGBSurfaceWithFormat(0, kPictureWidth, kPictureHeight, 8, SDL_PIXELFORMAT_INDEX8);
    if (!indexed)
    {
        throw BuildError(where + ": " + SDL_GetError());
    }
    std::vector<SDL_Color> colours;
    for (const auto& c : palette)
    {
        colours.push_back({c[0], c[1], c[2], 255});
    }
    SDL_SetPaletteColors(indexed->format->palette, colours.data(), 0, static_cast<int>(colours.size()));

    // Remembers the palette index of each colour already seen, so the search through the palette
    // runs once per distinct colour and not once per pixel.
    std::unordered_map<std::uint32_t, std::uint8_t> nearest;
    for (int y = 0; y < kPictureHeight; ++y)
    {
        // SDL may pad its rows, so the row start comes from `pitch` and not from the width.
        auto* out = static_cast<std::uint8_t*>(indexed->pixels) + y * indexed->pitch;
        for (int x = 0; x < kPictureWidth; ++x)
        {
            const auto& p = pixels[static_cast<std::size_t>(y) * kPictureWidth + x];
            const std::uint32_t key = (p[0] << 16) | (p[1] << 8) | p[2];
            auto found = nearest.find(key);
            if (found == nearest.end())
            {
                int best = 0;
                long bestDistance = -1;
                for (std::size_t i = 0; i < palette.size(); ++i)
                {
                    const long dr = p[0] - palette[i][0], dg = p[1] - palette[i][1],
                               db = p[2] - palette[i][2];
                    // A squared distance weighted by channel: a difference of 10 costs 400 in
                    // green, 300 in red and 200 in blue. On equal distances the lower index is
                    // kept.
                    const long distance = 3 * dr * dr + 4 * dg * dg + 2 * db * db;
                    if (bestDistance < 0 || distance < bestDistance)
                    {
                        bestDistance = distance;
                        best = static_cast<int>(i);
                    }
                }
                found = nearest.emplace(key, static_cast<std::uint8_t>(best)).first;
            }
            out[x] = found->second;
        }
    }
    const int result = IMG_SavePNG(indexed, output.string().c_str());
    // The surface is released before the result is checked, so the throw below does not leak it.
    SDL_FreeSurface(indexed);
    if (result != 0)
    {
        throw BuildError(where + ": cannot write " + output.string() + ": " + SDL_GetError());
    }
}

} // namespace

// Paints the background, then the objects in plan order, so later objects and their shadows cover
// earlier ones. Colours are reduced only once the picture is complete, which makes the palette fit
// all of it.
void ComposePhoto(const PlanPicture& picture, const std::filesystem::path& clipArtDir,
                  const std::filesystem::path& output)
{
    Surface surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, kPictureWidth, kPictureHeight));
    cairo_t* cr = cairo_create(surface.get());
    try
    {
        Background(cr, picture);
        for (const auto& object : picture.Objects)
        {
            DrawObject(cr, object, picture.Scene, clipArtDir);
        }
    }
    catch (...)
    {
        // The context is a raw pointer, unlike the surface, so it has to be destroyed by hand
        // before the error travels on.
        cairo_destroy(cr);
        throw;
    }
    cairo_destroy(cr);
    SavePalettePng(surface.get(), output, picture.Where);
}

// Reads the finished pictures back from `pictureDir`, so they have to be written before this runs;
// one unreadable picture stops the sheet.
void WriteContactSheet(const std::vector<PlanPicture>& plan, const std::filesystem::path& pictureDir,
                       const std::filesystem::path& output)
{
    constexpr int PerRow = 10;
    constexpr double Scale = 0.4;
    // The extra 8 leaves a margin of 4 on either side of the shrunken picture, matching the offset
    // of 4 added to `x` and `y` below.
    constexpr int CellWidth = static_cast<int>(kPictureWidth * Scale) + 8;
    constexpr int Caption = 30;
    constexpr int CellHeight = static_cast<int>(kPictureHeight * Scale) + Caption + 8;
    // Rounds up so a partly filled row still gets space: 20 pictures need 2 rows, 23 need 3.
    const int rows = static_cast<int>((plan.size() + PerRow - 1) / PerRow);
    Surface sheet(cairo_image_surface_create(CAIRO_FORMAT_RGB24, PerRow * CellWidth, rows * CellHeight));
    cairo_t* cr = cairo_create(sheet.get());
    // A new RGB24 surface starts out black, on which the black captions would not show.
    Rect(cr, 0, 0, PerRow * CellWidth, rows * CellHeight, Hex(0xFFFFFF));
    cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    for (std::size_t i = 0; i < plan.size(); ++i)
    {
        const auto& picture = plan[i];
        const auto path = pictureDir / picture.Image;
        Surface image(cairo_image_surface_create_from_png(path.string().c_str()));
        if (cairo_surface_status(image.get()) != CAIRO_STATUS_SUCCESS)
        {
            cairo_destroy(cr);
            throw BuildError(picture.Where + ": cannot read picture " + path.string());
        }
        // Index 23 lands in column 3 of row 2, both counted from 0.
        const double x = static_cast<double>(i % PerRow) * CellWidth + 4;
        const double y = static_cast<double>(i / PerRow) * CellHeight + 4;
        // Saving and restoring confines the shrinking to the picture, so the captions are placed
        // and sized in sheet units.
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_scale(cr, Scale, Scale);
        cairo_set_source_surface(cr, image.get(), 0, 0);
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BEST);
        cairo_paint(cr);
        cairo_restore(cr);
        std::string words;
        for (const auto& object : picture.Objects)
        {
            words += (words.empty() ? "" : " ") + object.Word;
        }
        cairo_set_source_rgb(cr, 0, 0, 0);
        cairo_set_font_size(cr, 12);
        // The caption baselines lie 13 and 26 below the picture, so both lines fit the strip of 30
        // that `Caption` reserves.
        cairo_move_to(cr, x, y + kPictureHeight * Scale + 13);
        cairo_show_text(cr, (std::to_string(picture.Number) + " " + picture.Title).c_str());
        cairo_set_font_size(cr, 10);
        cairo_move_to(cr, x, y + kPictureHeight * Scale + 26);
        cairo_show_text(cr, words.c_str());
    }
    cairo_destroy(cr);
    if (cairo_surface_write_to_png(sheet.get(), output.string().c_str()) != CAIRO_STATUS_SUCCESS)
    {
        throw BuildError("cannot write " + output.string());
    }
}

} // namespace Tools::WordDb

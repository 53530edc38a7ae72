// The 2-D drawing interface shared by the window and the headless back ends.
#pragma once

#include "engine/Math.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;

namespace Engine
{

class Font;
class Texture;

namespace Detail
{
// The SDL renderer behind a Renderer; textures hold a weak pointer to it so that a texture that
// outlives its renderer does not touch freed GPU objects.
struct RendererCore
{
    SDL_Renderer* sdl = nullptr;
    // Bytes held by the kept scaled copies of pictures (bounded by Renderer::ScaledBytesLimit).
    std::size_t scaledBytes = 0;
    // The pictures that have kept scaled copies on this renderer (some may have gone since).
    std::vector<std::weak_ptr<const Texture>> scaledOwners;
};
} // namespace Detail

// Mirroring of a drawn image.
enum class Flip
{
    None = 0,
    Horizontal = 1,
    Vertical = 2,
    Both = 3,
};

// Horizontal alignment of the lines of a text.
enum class TextAlign
{
    Left,
    Center,
    Right,
};

// Draws textures, filled rectangles and text into the game area of the current back end.
// Coordinates are screen pixels of the game area with the origin at its TOP LEFT, y down (unlike
// Input and Camera, whose screen points start at the bottom left; y_top = ScreenSize().y - y_bottom).
// Angles are degrees clockwise on screen. Colours modulate the image: each channel is multiplied,
// alpha blends. All calls are for the main thread, between the back end's frame start and present
// (the cameras' drawing step and the Render frame callbacks).
//
// Drawing is queued and carried out at Flush (the back end flushes before a screenshot and before
// presenting), so that only what the player sees is drawn, with the same pixels: whatever an
// opaque layer over the whole game area hides is skipped, fully transparent draws are skipped,
// opaque pictures are copied without blending, and on the software renderer a picture drawn at
// one size frame after frame is scaled once and the scaled copy kept. With the environment
// variable PLINDOR_PLAIN_DRAWING=1 every call draws at once as it comes (for comparing pixels);
// with PLINDOR_DRAW_LIST=<file> each flush writes the calls it carried out to that file as JSON
// (for the benchmarks' floor, which replays a frame's own visible draws).
class Renderer
{
public:
    // Wraps an SDL renderer owned by the back end (which destroys it after this object).
    explicit Renderer(SDL_Renderer* renderer);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // The size of the game area in pixels (the letterboxed view in a window).
    Vector2Int ScreenSize() const { return _screenSize; }

    // Fills the whole game area with `color` (no blending).
    void Clear(Color color);
    // Fills a rectangle, blending by the colour's alpha.
    void FillRect(const Rect& rect, Color color);
    // Draws the `source` pixels of `texture` (the whole texture when `source` is empty, e.g. RectInt{}) into
    // `destination`, tinted by `color`, turned by `angle` degrees about `pivot` (0..1 within the
    // destination, (0.5, 0.5) its centre), mirrored by `flip`.
    void DrawTexture(const Texture& texture, const RectInt& source, const Rect& destination,
                     Color color = Color::White(), float angle = 0, Vector2 pivot = {0.5f, 0.5f},
                     Flip flip = Flip::None);

    // The size in pixels that DrawText would cover ('\n' starts a new line).
    Vector2Int MeasureText(const Font& font, std::string_view text) const;
    // A white image of the text (alpha from the glyphs) to tint when drawing; cached by font, text
    // and alignment and dropped after some frames unused. Null for an empty text or a failure.
    std::shared_ptr<Texture> TextTexture(const Font& font, std::string_view text,
                                         TextAlign align = TextAlign::Left);
    // The text in `outlineColor` at each of `outlineOffsets` (in that order) with the text in
    // `color` over them, as one image (both colours opaque; the image's alpha blends as the copies
    // would, one over the other); `origin` is where the image's top left lies from the text's.
    // Cached like TextTexture. Null for an empty text, a failure, or a text first asked for in
    // this frame or the one before (made when it is asked for again; draw the copies meanwhile).
    std::shared_ptr<Texture> OutlinedTextTexture(const Font& font, std::string_view text, Color32 color,
                                                 Color32 outlineColor,
                                                 std::span<const Vector2Int> outlineOffsets,
                                                 Vector2Int& origin);
    // Draws the text with its top left at `topLeft` (a text drawn in one colour frame after frame
    // from an image in that colour).
    void DrawText(const Font& font, std::string_view text, Vector2 topLeft, Color color,
                  TextAlign align = TextAlign::Left);

    // Restricts drawing to `rect` intersected with the current clip, until the matching PopClip.
    void PushClip(const RectInt& rect);
    void PopClip();

    // Drops every cached text image that nothing else holds and that was not drawn in the current
    // frame; returns how many went. The text cache also ages entries by itself (TextCacheFrames).
    std::size_t ReleaseUnused();

    // Carries out the queued drawing (for back ends, before reading or presenting the frame).
    void Flush();
    // What the last Flush did: draw calls queued, carried out, hidden under a covering layer,
    // skipped as fully transparent; copies drawn unblended, from a pre-scaled picture, and scaled.
    struct FlushStats
    {
        int queued = 0;
        int drawn = 0;
        int hidden = 0;
        int transparent = 0;
        int unblended = 0;
        int prescaled = 0;
        int scaled = 0; // unturned copies scaled as they were drawn (no kept copy)
    };
    const FlushStats& LastFlush() const { return _lastFlush; }
    // Draws every call at once, unchanged, instead of queueing (see the class comment).
    void SetPlainDrawing(bool plain);
    bool PlainDrawing() const { return _plain; }

    // For back ends: the game area of the next frame, the end of a frame (ages the text cache).
    void SetScreenSize(Vector2Int size);
    void EndFrame();
    // The fills and texture draws asked of this renderer since it was made (for checks that a
    // frame was or was not drawn).
    std::int64_t DrawCalls() const { return _drawCalls; }
    SDL_Renderer* Sdl() const { return _core->sdl; }

    static constexpr int TextCacheFrames = 120;
    // At most this many bytes of kept scaled pictures; past it a picture is scaled as it is drawn.
    static constexpr std::size_t ScaledBytesLimit = 6u << 20;
    // A kept scaled copy not drawn for this many frames goes (a screen left behind gives its room
    // to the screen shown).
    static constexpr std::int64_t ScaledStaleFrames = 30;
    // At most this many kept scaled copies of one picture (parts and sizes: a nine-slice frame
    // takes up to nine, more where it is drawn at several sizes); the least recently drawn goes.
    static constexpr std::size_t ScaledSizesPerPicture = 24;

private:
    struct CachedText
    {
        std::shared_ptr<Texture> texture;
        std::int64_t lastUsed = 0;
    };

    // One queued call. A clip of width -1 means none.
    struct Command
    {
        enum class Kind
        {
            Fill,
            Copy,
        };
        Kind kind = Kind::Fill;
        std::shared_ptr<const Texture> texture;
        RectInt source;
        Rect destination;
        Color32 color;
        float angle = 0;
        Vector2 pivot;
        Flip flip = Flip::None;
        bool replace = false; // a fill without blending (Clear)
        RectInt clip{0, 0, -1, -1};
    };

    // The text's image in `colour` (white: TextTexture's); with `onlyIfAskedBefore`, null while
    // it is not cached and was not asked for in the frame before.
    std::shared_ptr<Texture> ColouredTextTexture(const Font& font, std::string_view text, TextAlign align,
                                                 Color32 colour, bool onlyIfAskedBefore);
    // True when `key` was asked for in an earlier frame than this one (and not since made).
    bool AskedBefore(const std::string& key);
    // Makes sure `texture` has a GPU copy on this renderer; null when that fails.
    SDL_Texture* Upload(const Texture& texture);
    // The kept copy of `texture`'s `source` at `width` x `height`, made on its second request in
    // a later frame; null while there is none.
    SDL_Texture* Prescaled(const Texture& texture, const RectInt& source, int width, int height,
                           std::uint32_t tint);
    // `texture`'s `source` scaled to `width` x `height` by the renderer and tinted by `tint`
    // (0xRRGGBB, as drawing modulates it), as a new picture; null
    // when the renderer cannot make it.
    SDL_Texture* ScaleOnce(const Texture& texture, const RectInt& source, int width, int height,
                           std::uint32_t tint);
    // Lets go of the kept scaled copies not drawn for ScaledStaleFrames frames.
    void DropStaleScaledCopies();
    void ApplyClip();
    void SetSdlClip(const RectInt& clip);
    void Execute(const Command& command);
    void Submit(Command command);
    // True when the command paints every pixel of the game area opaquely.
    bool Covers(const Command& command) const;

    // Appends the call to the frame's list of the calls carried out (PLINDOR_DRAW_LIST).
    void WriteDrawListEntry(std::string& out, const Command& command, bool unblended, bool scaled) const;

    std::vector<Command> _queue;
    std::string _drawListPath;
    FlushStats _lastFlush;
    bool _plain = false;
    bool _software = false;

    std::shared_ptr<Detail::RendererCore> _core;
    Vector2Int _screenSize;
    std::vector<RectInt> _clips;
    std::unordered_map<std::string, CachedText> _textCache;
    // Text images asked for once (outlined, or in a colour), by key, with the frame they were
    // asked for in.
    std::unordered_map<std::string, std::int64_t> _asked;
    std::int64_t _frame = 0;
    std::int64_t _drawCalls = 0;
};

} // namespace Engine

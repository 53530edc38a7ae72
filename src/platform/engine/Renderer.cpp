// The 2-D drawing interface shared by both back ends.
#include "engine/Renderer.h"

#include "engine/Debug.h"
#include "engine/Font.h"
#include "engine/Texture.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace Engine
{
namespace
{
// The text as the font can draw it: a full-width form (U+FF01..U+FF5E, such as the full-width
// exclamation mark) that the font lacks becomes its ASCII form instead of a missing-glyph box.
std::string DrawableText(TTF_Font* font, std::string_view text)
{
    // Works byte by byte: anything that is not a complete, valid full-width sequence missing from
    // the font is copied unchanged, so other UTF-8 text and even broken sequences pass through as
    // they came.
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();)
    {
        const auto b0 = static_cast<unsigned char>(text[i]);
        // Full-width forms are the three-byte sequences EF BC 81..EF BD 9E.
        if (b0 == 0xEF && i + 2 < text.size())
        {
            const auto b1 = static_cast<unsigned char>(text[i + 1]);
            const auto b2 = static_cast<unsigned char>(text[i + 2]);
            // Joins the payload bits of a three-byte UTF-8 sequence. EF BC 81 gives 0xF000 + 0xF00
            // + 0x01 = U+FF01, and subtracting 0xFEE0 below leaves 0x21, the ASCII exclamation
            // mark.
            const std::uint32_t cp = ((b0 & 0x0Fu) << 12) | ((b1 & 0x3Fu) << 6) | (b2 & 0x3Fu);
            if ((b1 & 0xC0u) == 0x80u && (b2 & 0xC0u) == 0x80u && cp >= 0xFF01 && cp <= 0xFF5E &&
                TTF_GlyphIsProvided32(font, cp) == 0)
            {
                out.push_back(static_cast<char>(cp - 0xFEE0));
                i += 3;
                continue;
            }
        }
        out.push_back(text[i]);
        ++i;
    }
    return out;
}

int TtfAlign(TextAlign align)
{
    switch (align)
    {
    case TextAlign::Center:
        return TTF_WRAPPED_ALIGN_CENTER;
    case TextAlign::Right:
        return TTF_WRAPPED_ALIGN_RIGHT;
    case TextAlign::Left:
        break;
    }
    return TTF_WRAPPED_ALIGN_LEFT;
}
} // namespace

// Textures refer to the core that made their GPU copies by a weak reference, so comparing it with
// _core lets Upload tell this renderer's copies from those of another renderer or of one that is
// gone.
Renderer::Renderer(SDL_Renderer* renderer) : _core(std::make_shared<Detail::RendererCore>())
{
    _core->sdl = renderer;
    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    _screenSize = {w, h};
    SDL_RendererInfo info{};
    // "software" is the name SDL gives its built-in CPU renderer. Only there does Execute keep
    // prescaled and tinted copies of pictures.
    _software = SDL_GetRendererInfo(renderer, &info) == 0 && info.name != nullptr &&
                std::string_view(info.name) == "software";
    // Plain drawing carries out each call as it is made, with no queue and no prescaled copies.
    // Only the exact value "1" turns it on here.
    const char* plain = std::getenv("PLINDOR_PLAIN_DRAWING");
    _plain = plain != nullptr && std::string_view(plain) == "1";
    if (const char* list = std::getenv("PLINDOR_DRAW_LIST"))
    {
        _drawListPath = list;
    }
}

Renderer::~Renderer()
{
    // Queued and cached text textures go first, while their GPU copies may still be freed normally.
    _queue.clear();
    _textCache.clear();
}

void Renderer::SetPlainDrawing(bool plain)
{
    // The flush must come before _plain changes: Flush returns at once while _plain is set, so
    // calls still queued would otherwise be left behind and drawn out of order.
    Flush();
    _plain = plain;
    // Queued commands set SDL's clip as they are drawn, so on a switch to plain drawing the
    // current clip has to be handed to SDL here.
    ApplyClip();
}

void Renderer::SetScreenSize(Vector2Int size)
{
    _screenSize = size;
}

// A call of the frame under the current clip: carried out at once when drawing plainly, else queued.
void Renderer::Submit(Command command)
{
    // The clip is copied into the command because the clip stack may have changed by the time the
    // queue is flushed.
    if (!_clips.empty())
    {
        command.clip = _clips.back();
    }
    if (_plain)
    {
        Execute(command);
        return;
    }
    _queue.push_back(std::move(command));
}

void Renderer::Clear(Color color)
{
    ++_drawCalls;
    Command command;
    command.kind = Command::Kind::Fill;
    command.destination = {0, 0, static_cast<float>(_screenSize.x), static_cast<float>(_screenSize.y)};
    command.color = ToColor32(color);
    // A replacing fill overwrites the pixels without blending. It is therefore drawn even with
    // alpha 0, where Flush would skip an ordinary fill, and it counts as covering whatever its
    // alpha.
    command.replace = true;
    Submit(std::move(command));
}

void Renderer::FillRect(const Rect& rect, Color color)
{
    ++_drawCalls;
    Command command;
    command.kind = Command::Kind::Fill;
    command.destination = rect;
    command.color = ToColor32(color);
    Submit(std::move(command));
}

// Returns the texture's GPU copy for this renderer, making it on first use. A copy is reused only
// if this renderer's core made it; an SDL texture cannot be drawn by another SDL renderer. Null
// means the upload failed, and the next call tries again.
SDL_Texture* Renderer::Upload(const Texture& texture)
{
    auto owner = texture._gpuOwner.lock();
    if (texture._gpu != nullptr && owner == _core)
    {
        return texture._gpu;
    }
    // Copies are dropped through the texture only while the core that made them still exists. If
    // that core is gone, the old pointers are merely forgotten below and never handed to SDL.
    if (owner != nullptr)
    {
        texture.DropGpuCopies();
    }
    texture._gpu = nullptr;
    texture._scaled.clear();
    SDL_Surface* pixels = texture.Pixels();
    texture._gpu = pixels == nullptr ? nullptr : SDL_CreateTextureFromSurface(_core->sdl, pixels);
    texture._gpuOwner = _core;
    if (texture._gpu == nullptr)
    {
        Debug::LogError(std::string("Renderer: cannot upload a texture: ") +
                        (pixels == nullptr ? "its pixels cannot be read again" : SDL_GetError()));
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture._gpu, SDL_BLENDMODE_BLEND);
    // The renderer's copy is now the picture's only one in use; what can be read again goes.
    texture.ReleasePixels();
    return texture._gpu;
}

// Finds or makes a copy of `source` at exactly this size and tint. Null tells the caller to scale
// while drawing. A size first asked for in frame 10 is only noted; asked for again in frame 11 it
// is scaled and kept, while further requests within frame 10 still get null.
SDL_Texture* Renderer::Prescaled(const Texture& texture, const RectInt& source, int width, int height,
                                 std::uint32_t tint)
{
    auto& kept = texture._scaled;
    for (Texture::Scaled& scaled : kept)
    {
        if (scaled.sx != source.x || scaled.sy != source.y || scaled.sw != source.width ||
            scaled.sh != source.height || scaled.width != width || scaled.height != height ||
            scaled.tint != tint)
        {
            continue;
        }
        // Once the byte limit is reached the entry stays without a copy, and each later frame that
        // asks tries again, so it can still get one after other copies are freed.
        if (scaled.gpu == nullptr && scaled.lastUsed != _frame &&
            _core->scaledBytes + scaled.Bytes() <= ScaledBytesLimit)
        {
            // Asked for again in a later frame: this size is kept, so scale the picture once, by
            // the renderer itself into a picture of that size (the same scaling as drawing it).
            scaled.gpu = ScaleOnce(texture, source, width, height, tint);
            if (scaled.gpu != nullptr)
            {
                _core->scaledBytes += scaled.Bytes();
                const auto self = texture.shared_from_this();
                // The owner list is how DropStaleScaledCopies finds the textures that hold copies.
                // Each texture is listed once, by weak reference, so the list keeps no texture
                // alive.
                const bool listed = std::any_of(_core->scaledOwners.begin(), _core->scaledOwners.end(),
                                                [&](const auto& owner) { return owner.lock() == self; });
                if (!listed)
                {
                    _core->scaledOwners.push_back(self);
                }
            }
        }
        scaled.lastUsed = _frame;
        return scaled.gpu;
    }
    // A new size: remembered, not yet scaled (a size that changes every frame is never kept).
    if (kept.size() >= ScaledSizesPerPicture)
    {
        // The list is full, so the entry unused for the longest time makes room. Only an entry
        // that really has a copy was counted in scaledBytes, hence the subtraction only in that
        // case.
        auto oldest = std::min_element(kept.begin(), kept.end(),
                                       [](const auto& a, const auto& b) { return a.lastUsed < b.lastUsed; });
        if (oldest->gpu != nullptr)
        {
            SDL_DestroyTexture(oldest->gpu);
            _core->scaledBytes -= std::min(_core->scaledBytes, oldest->Bytes());
        }
        kept.erase(oldest);
    }
    kept.push_back({source.x, source.y, source.width, source.height, width, height, tint, nullptr, _frame});
    return nullptr;
}

// Renders the part into a new target texture. The texture must have been uploaded already. Null is
// returned, with nothing left allocated, when SDL refuses any of the needed steps.
SDL_Texture* Renderer::ScaleOnce(const Texture& texture, const RectInt& source, int width, int height,
                                 std::uint32_t tint)
{
    SDL_Texture* gpu = texture._gpu;
    Uint32 format = SDL_PIXELFORMAT_RGBA32;
    if (gpu == nullptr || SDL_QueryTexture(gpu, &format, nullptr, nullptr, nullptr) != 0)
    {
        return nullptr;
    }
    SDL_Texture* copy = SDL_CreateTexture(_core->sdl, format, SDL_TEXTUREACCESS_TARGET, width, height);
    if (copy == nullptr)
    {
        return nullptr;
    }
    // This runs in the middle of drawing a frame, so the current target and clip are saved here
    // and put back below; otherwise the following calls would land in the copy or lose their clip.
    SDL_Texture* target = SDL_GetRenderTarget(_core->sdl);
    SDL_Rect clip{};
    SDL_RenderGetClipRect(_core->sdl, &clip);
    const bool clipped = SDL_RenderIsClipEnabled(_core->sdl) == SDL_TRUE;
    bool ok = SDL_SetRenderTarget(_core->sdl, copy) == 0;
    if (ok)
    {
        // Every pixel replaced, alpha included, modulated by the tint as drawing would: the copy
        // is the picture at that size in that tint.
        SDL_SetTextureBlendMode(gpu, SDL_BLENDMODE_NONE);
        // The tint is packed as 0xRRGGBB and each cast keeps the low eight bits: 0xFF8040 gives
        // red 0xFF, green 0x80 and blue 0x40.
        SDL_SetTextureColorMod(gpu, static_cast<Uint8>(tint >> 16), static_cast<Uint8>(tint >> 8),
                               static_cast<Uint8>(tint));
        // The call's own alpha is left out of the copy and applied when the copy is drawn, so a
        // picture that fades at a steady size and tint keeps using one copy.
        SDL_SetTextureAlphaMod(gpu, 255);
        const SDL_Rect src{source.x, source.y, source.width, source.height};
        const SDL_Rect dst{0, 0, width, height};
        ok = SDL_RenderCopy(_core->sdl, gpu, &src, &dst) == 0;
        SDL_SetTextureBlendMode(gpu, SDL_BLENDMODE_BLEND);
    }
    SDL_SetRenderTarget(_core->sdl, target);
    SDL_RenderSetClipRect(_core->sdl, clipped ? &clip : nullptr);
    if (!ok)
    {
        SDL_DestroyTexture(copy);
        return nullptr;
    }
    SDL_SetTextureBlendMode(copy, SDL_BLENDMODE_BLEND);
    return copy;
}

void Renderer::DrawTexture(const Texture& texture, const RectInt& source, const Rect& destination,
                           Color color, float angle, Vector2 pivot, Flip flip)
{
    ++_drawCalls;
    Command command;
    command.kind = Command::Kind::Copy;
    // The command shares ownership, so the texture outlives its caller's reference until the queue
    // is flushed. This requires that the texture is itself held by a shared_ptr.
    command.texture = texture.shared_from_this();
    command.source = source;
    command.destination = destination;
    command.color = ToColor32(color);
    command.angle = angle;
    command.pivot = pivot;
    command.flip = flip;
    Submit(std::move(command));
}

void Renderer::SetSdlClip(const RectInt& clip)
{
    // A negative width stands for "no clip" throughout this class, while a width or height of 0 is
    // a real clip that hides everything.
    if (clip.width < 0)
    {
        SDL_RenderSetClipRect(_core->sdl, nullptr);
        return;
    }
    // SDL treats an empty clip rectangle as "no clipping"; a 0-size clip must hide everything.
    const SDL_Rect r{clip.x, clip.y, std::max(clip.width, 0), std::max(clip.height, 0)};
    if (r.w == 0 || r.h == 0)
    {
        // One pixel outside the target area: a rectangle that is not empty to SDL, yet lets
        // nothing through.
        const SDL_Rect nowhere{-2, -2, 1, 1};
        SDL_RenderSetClipRect(_core->sdl, &nowhere);
        return;
    }
    SDL_RenderSetClipRect(_core->sdl, &r);
}

// True when the command leaves nothing visible of what was drawn before it, so Flush may skip
// everything earlier. It has to answer false in any doubtful case, since a wrong true would make
// pictures vanish.
bool Renderer::Covers(const Command& command) const
{
    const auto w = static_cast<float>(_screenSize.x);
    const auto h = static_cast<float>(_screenSize.y);
    // A clip is harmless only if it contains the whole screen; one that cuts off even a single row
    // or column leaves earlier drawing visible there.
    if (command.clip.width >= 0 &&
        (command.clip.x > 0 || command.clip.y > 0 || command.clip.x + command.clip.width < _screenSize.x ||
         command.clip.y + command.clip.height < _screenSize.y))
    {
        return false;
    }
    const Rect& d = command.destination;
    // On the software renderer each of x, y, width and height is cut to whole pixels; when the
    // float rectangle covers the area, the cut one does too (x and y move toward zero by less
    // than 1, the width and height lose less than 1).
    if (!(d.x <= 0 && d.y <= 0 && d.x + d.width >= w && d.y + d.height >= h))
    {
        return false;
    }
    if (command.kind == Command::Kind::Fill)
    {
        return command.replace || command.color.a == 255;
    }
    // A tint changes the colours but not the coverage, so it does not matter here. A rotated
    // picture may leave corners bare and never counts.
    return command.angle == 0.0f && command.color.a == 255 && command.texture->Opaque();
}

// Carries out one command on SDL, either at once from Submit or later from Flush. The clip is not
// set here; the caller has already done so, and command.clip is read only to decide whether a
// prescaled copy may be used.
void Renderer::Execute(const Command& command)
{
    const Color32 c = command.color;
    if (command.kind == Command::Kind::Fill)
    {
        SDL_SetRenderDrawBlendMode(_core->sdl, command.replace ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(_core->sdl, c.r, c.g, c.b, c.a);
        if (command.replace)
        {
            const SDL_Rect all{0, 0, _screenSize.x, _screenSize.y};
            SDL_RenderFillRect(_core->sdl, &all);
            return;
        }
        const Rect& d = command.destination;
        const SDL_FRect r{d.x, d.y, d.width, d.height};
        SDL_RenderFillRectF(_core->sdl, &r);
        return;
    }
    const Texture& texture = *command.texture;
    SDL_Texture* gpu = Upload(texture);
    if (gpu == nullptr)
    {
        return;
    }
    const RectInt& source = command.source;
    const Rect& destination = command.destination;
    const SDL_Rect src{source.x, source.y, source.width, source.height};
    // An empty source rectangle means the whole texture, for which SDL takes a null source.
    bool whole = source.width <= 0 || source.height <= 0;
    SDL_FRect dst{destination.x, destination.y, destination.width, destination.height};
    if (command.angle == 0.0f && command.flip == Flip::None)
    {
        Color32 mod = c;
        // The plain copy: the software renderer's rotating path costs several times more.
        if (!_plain)
        {
            const bool opaque = c.a == 255 && texture.Opaque();
            // The empty source is spelled out as the full picture, because Prescaled compares the
            // rectangle's numbers and ScaleOnce passes them to SDL.
            const RectInt part = whole ? RectInt{0, 0, texture.Width(), texture.Height()} : source;
            // The fraction is cut off, as the software renderer does with the destination: a width
            // of 64.8 is drawn, and kept, as 64.
            const int width = static_cast<int>(destination.width);
            const int height = static_cast<int>(destination.height);
            SDL_ScaleMode scaleMode = SDL_ScaleModeNearest;
            SDL_GetTextureScaleMode(gpu, &scaleMode);
            // A clip that cuts the picture makes SDL sample the scaled source afresh for the part
            // left, so a picture under such a clip is scaled as it is drawn, as before.
            const int left = static_cast<int>(destination.x);
            const int top = static_cast<int>(destination.y);
            const RectInt& clip = command.clip;
            const bool uncut =
                clip.width < 0 || (left >= clip.x && top >= clip.y && left + width <= clip.x + clip.width &&
                                   top + height <= clip.y + clip.height);
            // A tint is baked into the kept copy too: a tinted copy takes SDL's slow modulating
            // blitter every time, the kept one its plain blender.
            const std::uint32_t tint = (std::uint32_t{c.r} << 16) | (std::uint32_t{c.g} << 8) | c.b;
            // A copy pays off only if there is scaling or tinting to save, so an untinted picture
            // at its own size is drawn directly. Only nearest scaling qualifies, and the upper
            // bounds keep single copies from growing huge.
            if (_software && uncut && scaleMode == SDL_ScaleModeNearest && width > 0 && height > 0 &&
                width <= 4096 && height <= 4096 &&
                (width != part.width || height != part.height || tint != 0xFFFFFF))
            {
                // Null is normal here, for instance the first time a size is seen; the picture is
                // then scaled and tinted from the original as it is drawn.
                if (SDL_Texture* scaled = Prescaled(texture, part, width, height, tint))
                {
                    gpu = scaled;
                    // The copy holds just the requested part, so all of it is drawn and the source
                    // rectangle no longer applies.
                    whole = true;
                    dst = SDL_FRect{destination.x, destination.y, static_cast<float>(width),
                                    static_cast<float>(height)};
                    // The tint is already in the copy's pixels, and applying it again would darken
                    // them twice. Only the alpha is still to be applied.
                    mod = Color32{255, 255, 255, c.a};
                    ++_lastFlush.prescaled;
                }
            }
            // Without blending an opaque picture is simply copied, with the same result. The mode
            // stays on the SDL texture, so it has to be set for each draw on this path.
            SDL_SetTextureBlendMode(gpu, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            _lastFlush.unblended += opaque ? 1 : 0;
            // Counts draws that SDL had to scale itself; one made from a prescaled copy is not
            // among them.
            if (!whole || gpu == texture._gpu)
            {
                _lastFlush.scaled += width != part.width || height != part.height ? 1 : 0;
            }
        }
        SDL_SetTextureColorMod(gpu, mod.r, mod.g, mod.b);
        SDL_SetTextureAlphaMod(gpu, mod.a);
        SDL_RenderCopyF(_core->sdl, gpu, whole ? nullptr : &src, &dst);
        return;
    }
    // An earlier unrotated draw may have left this texture with blending off, and a rotated or
    // flipped one needs it on.
    SDL_SetTextureBlendMode(gpu, SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(gpu, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(gpu, c.a);
    // The pivot is a fraction of the drawn size, while SDL wants pixels from the destination's
    // corner: a pivot of (0.5, 0.5) on a 40 by 20 destination becomes (20, 10).
    const SDL_FPoint center{command.pivot.x * destination.width, command.pivot.y * destination.height};
    SDL_RenderCopyExF(_core->sdl, gpu, whole ? nullptr : &src, &dst, command.angle, &center,
                      static_cast<SDL_RendererFlip>(static_cast<int>(command.flip)));
}

// Draws the queued commands in the order they were submitted, leaving out those that cannot be
// seen. With an empty queue nothing happens, and the statistics of the last real flush remain.
void Renderer::Flush()
{
    if (_plain || _queue.empty())
    {
        return;
    }
    _lastFlush = FlushStats{};
    _lastFlush.queued = static_cast<int>(_queue.size());
    // Whatever comes before the last call that paints the whole area opaquely is never seen.
    std::size_t first = 0;
    // Searching from the end finds the last covering command first. If the command at index 3 of
    // five covers the screen, 0 to 2 are skipped and 3 and 4 are drawn; if none covers it, drawing
    // starts at 0.
    for (std::size_t i = _queue.size(); i-- > 0;)
    {
        if (Covers(_queue[i]))
        {
            first = i;
            break;
        }
    }
    _lastFlush.hidden = static_cast<int>(first);
    // The local clip mirrors what SDL currently has, starting from none, so SDL is told only when
    // the clip differs from the previous drawn command's.
    RectInt clip{0, 0, -1, -1};
    SDL_RenderSetClipRect(_core->sdl, nullptr);
    std::string drawList = _drawListPath.empty() ? std::string() : std::string("[");
    for (std::size_t i = first; i < _queue.size(); ++i)
    {
        const Command& command = _queue[i];
        if (command.color.a == 0 && !command.replace)
        {
            ++_lastFlush.transparent;
            continue;
        }
        if (command.clip != clip)
        {
            clip = command.clip;
            SetSdlClip(clip);
        }
        // Execute only raises the counters; comparing them before and after shows whether this
        // very command was drawn unblended or scaled.
        const int unblended = _lastFlush.unblended;
        const int scaled = _lastFlush.scaled;
        Execute(command);
        ++_lastFlush.drawn;
        if (!_drawListPath.empty())
        {
            WriteDrawListEntry(drawList, command, _lastFlush.unblended != unblended,
                               _lastFlush.scaled != scaled);
        }
    }
    // Emptying the queue also releases the textures the commands kept alive.
    _queue.clear();
    ApplyClip();
    if (!_drawListPath.empty())
    {
        drawList += "\n]\n";
        // The file is opened for overwriting, so it holds the commands of the latest flush only.
        // If it cannot be opened, the list is dropped and drawing goes on.
        if (std::FILE* file = std::fopen(_drawListPath.c_str(), "w"))
        {
            std::fwrite(drawList.data(), 1, drawList.size(), file);
            std::fclose(file);
        }
    }
}

void Renderer::WriteDrawListEntry(std::string& out, const Command& command, bool unblended, bool scaled) const
{
    // The call as the software renderer carries it out: whole pixels, the copy at its drawn size.
    const Rect& d = command.destination;
    char entry[320];
    std::snprintf(entry, sizeof entry,
                  "%s\n{\"kind\": \"%s\", \"x\": %d, \"y\": %d, \"width\": %d, \"height\": %d, "
                  "\"alpha\": %d, \"tint\": [%d, %d, %d], \"blend\": %s, \"scaledAsDrawn\": %s, \"angle\": "
                  "%g, \"clip\": [%d, %d, %d, %d]}",
                  out.size() > 1 ? "," : "", command.kind == Command::Kind::Fill ? "fill" : "copy",
                  static_cast<int>(d.x), static_cast<int>(d.y), static_cast<int>(d.width),
                  static_cast<int>(d.height), command.color.a, command.color.r, command.color.g,
                  command.color.b, command.replace || unblended ? "false" : "true", scaled ? "true" : "false",
                  static_cast<double>(command.angle), command.clip.x, command.clip.y, command.clip.width,
                  command.clip.height);
    out += entry;
}

// The width is that of the widest line, the height that of all lines. Each line goes through
// DrawableText first so that the measured glyphs are the ones TextTexture draws.
Vector2Int Renderer::MeasureText(const Font& font, std::string_view text) const
{
    TTF_Font* ttf = font.Sized();
    Vector2Int size{0, 0};
    int lines = 0;
    std::size_t start = 0;
    // The comparison includes the end of the text so that a trailing line break opens one more,
    // empty line: "a\n" counts as two lines.
    while (start <= text.size())
    {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
        {
            end = text.size();
        }
        const std::string line = DrawableText(ttf, text.substr(start, end - start));
        int w = 0;
        int h = 0;
        if (!line.empty())
        {
            TTF_SizeUTF8(ttf, line.c_str(), &w, &h);
        }
        size.x = std::max(size.x, w);
        ++lines;
        start = end + 1;
    }
    if (text.empty())
    {
        return {0, 0};
    }
    // The last line takes the font's height and each one before it a line skip: with height 20 and
    // skip 24, three lines take 20 + 2 * 24 = 68.
    size.y = TTF_FontHeight(ttf) + (lines - 1) * TTF_FontLineSkip(ttf);
    return size;
}

std::shared_ptr<Texture> Renderer::TextTexture(const Font& font, std::string_view text, TextAlign align)
{
    // White glyphs can take on any colour by tinting, so one image serves every colour of the same
    // text. It is made on the first request, without waiting for a second.
    return ColouredTextTexture(font, text, align, {255, 255, 255, 255}, false);
}

// Looks up or renders a text in one colour; the colour's alpha is ignored and left to the drawing.
// With onlyIfAskedBefore set, null can simply mean "not yet", and the caller needs another way to
// draw the text.
std::shared_ptr<Texture> Renderer::ColouredTextTexture(const Font& font, std::string_view text,
                                                       TextAlign align, Color32 colour,
                                                       bool onlyIfAskedBefore)
{
    if (text.empty())
    {
        return nullptr;
    }
    // The text goes last in the key, since it may itself contain colons. White gets no colour
    // prefix: font 3, alignment value 1 and "Hi" give "3:1:Hi", and the same text in red gives
    // "255,0,0:3:1:Hi".
    std::string key = std::to_string(font.Id()) + ":" + std::to_string(static_cast<int>(align)) + ":";
    if (colour.r != 255 || colour.g != 255 || colour.b != 255)
    {
        key = std::to_string(colour.r) + "," + std::to_string(colour.g) + "," + std::to_string(colour.b) +
              ":" + key;
    }
    key.append(text);
    auto it = _textCache.find(key);
    // AskedBefore notes the request as a side effect, so it must be called only for a text that is
    // not cached and whose caller is willing to wait.
    if (it == _textCache.end() && onlyIfAskedBefore && !AskedBefore(key))
    {
        return nullptr;
    }
    if (it != _textCache.end())
    {
        it->second.lastUsed = _frame;
        return it->second.texture;
    }
    TTF_Font* ttf = font.Sized();
    const std::string copy = DrawableText(ttf, text);
    // The alignment is a setting of the font object and stays from the previous text, so it is set
    // before every rendering.
    TTF_SetFontWrappedAlign(ttf, TtfAlign(align));
    SDL_Surface* surface =
        TTF_RenderUTF8_Blended_Wrapped(ttf, copy.c_str(), SDL_Color{colour.r, colour.g, colour.b, 255}, 0);
    if (surface == nullptr)
    {
        Debug::LogWarning(std::string("Renderer: cannot render a text: ") + TTF_GetError());
        return nullptr;
    }
    auto texture = Texture::Adopt(surface, "a text");
    if (texture != nullptr)
    {
        _textCache[key] = CachedText{texture, _frame};
    }
    return texture;
}

// Bakes a text and its shifted outline copies into one image. `origin` is where that image starts
// relative to the text's top left, and it is set even when null is returned. Null means the caller
// draws the copies one by one, as for an empty text or a first request.
std::shared_ptr<Texture> Renderer::OutlinedTextTexture(const Font& font, std::string_view text, Color32 color,
                                                       Color32 outlineColor,
                                                       std::span<const Vector2Int> outlineOffsets,
                                                       Vector2Int& origin)
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    std::string key = "outlined:" + std::to_string(font.Id());
    for (const Color32 c : {color, outlineColor})
    {
        key += ":" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
    }
    // The bounds start at 0, so the unshifted text always fits. Offsets (-1, -1) and (1, 1) give
    // an origin of (-1, -1) and an image two pixels wider and taller than the text.
    for (const Vector2Int& offset : outlineOffsets)
    {
        left = std::min(left, offset.x);
        top = std::min(top, offset.y);
        right = std::max(right, offset.x);
        bottom = std::max(bottom, offset.y);
        key += ":" + std::to_string(offset.x) + "," + std::to_string(offset.y);
    }
    key += ":";
    key.append(text);
    origin = {left, top};
    if (auto it = _textCache.find(key); it != _textCache.end())
    {
        it->second.lastUsed = _frame;
        return it->second.texture;
    }
    // Made only for a text asked for again in a later frame: a text whose colours change from
    // frame to frame (a tween) is drawn as its copies rather than made anew each frame.
    if (!AskedBefore(key))
    {
        return nullptr;
    }
    const auto glyphs = TextTexture(font, text);
    if (glyphs == nullptr)
    {
        return nullptr;
    }
    const int width = glyphs->Width() + right - left;
    const int height = glyphs->Height() + bottom - top;
    // Each pixel composed as the copies would blend onto the screen one after another: colour
    // premultiplied by the alpha gathered so far.
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y)
    {
        for (int x = 0; x < width; ++x)
        {
            float r = 0;
            float g = 0;
            float b = 0;
            float a = 0;
            // Adds one shifted copy on top of what is gathered, using the glyph image's alpha as
            // coverage. With left = -1, image column 0 reads glyph column 0 for the copy at -1,
            // but column -1 for the text itself, so this relies on GetPixel giving zero alpha
            // outside the image.
            const auto layer = [&](Vector2Int at, Color32 c)
            {
                const float s = glyphs->GetPixel(x + left - at.x, y + top - at.y).a / 255.0f;
                r = c.r * s + r * (1 - s);
                g = c.g * s + g * (1 - s);
                b = c.b * s + b * (1 - s);
                a = s + a * (1 - s);
            };
            for (const Vector2Int& offset : outlineOffsets)
            {
                layer(offset, outlineColor);
            }
            // The text itself comes after all outline copies so that it lies on top of them.
            layer({0, 0}, color);
            std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
            const auto channel = [](float v)
            { return static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L)); };
            // The texture is drawn with ordinary blending, which wants colour not multiplied by
            // alpha, so the alpha is divided out. A half-covered pixel of colour 200 gathers 100
            // at alpha 0.5 and is stored as 200. Where nothing was drawn the division is avoided.
            p[0] = a > 0 ? channel(r / a) : 0;
            p[1] = a > 0 ? channel(g / a) : 0;
            p[2] = a > 0 ? channel(b / a) : 0;
            p[3] = channel(a * 255);
        }
    }
    auto texture = Texture::FromRgba(width, height, rgba);
    if (texture != nullptr)
    {
        _textCache[key] = CachedText{texture, _frame};
    }
    return texture;
}

// True once a key noted in an earlier frame is requested again; the entry is then removed, as the
// caller goes on to make the image. Repeats within one frame stay false. EndFrame forgets entries
// not renewed, so in practice the second request must come in the very next frame.
bool Renderer::AskedBefore(const std::string& key)
{
    const auto [seen, added] = _asked.try_emplace(key, _frame);
    if (added || seen->second == _frame)
    {
        seen->second = _frame;
        return false;
    }
    _asked.erase(seen);
    return true;
}

void Renderer::DrawText(const Font& font, std::string_view text, Vector2 topLeft, Color color,
                        TextAlign align)
{
    // A text drawn in one colour frame after frame gets an image in that colour, copied without
    // tinting (the same pixels: white glyphs tinted by the colour are the colour); a colour that
    // changes every frame tints the white image.
    const Color32 c = ToColor32(color);
    std::shared_ptr<Texture> texture;
    Color tint = color;
    // White needs no image of its own, as the shared white one is already right, and plain drawing
    // always tints.
    if (!_plain && (c.r != 255 || c.g != 255 || c.b != 255))
    {
        texture = ColouredTextTexture(font, text, align, {c.r, c.g, c.b, 255}, true);
        if (texture != nullptr)
        {
            // The colour is in the image already, so only the transparency is left to apply.
            tint = Color{1, 1, 1, color.a};
        }
    }
    // Reached for white text, in plain drawing and while a coloured image is not made yet, so the
    // text appears from its first frame on.
    if (texture == nullptr)
    {
        texture = TextTexture(font, text, align);
    }
    if (texture == nullptr)
    {
        return;
    }
    DrawTexture(*texture, RectInt{},
                Rect{topLeft.x, topLeft.y, static_cast<float>(texture->Width()),
                     static_cast<float>(texture->Height())},
                tint);
}

void Renderer::PushClip(const RectInt& rect)
{
    // Intersecting with the enclosing clip means a nested one can only narrow the area, never
    // reach outside it.
    _clips.push_back(_clips.empty() ? rect : Intersect(_clips.back(), rect));
    ApplyClip();
}

void Renderer::PopClip()
{
    // A pop without a matching push is ignored.
    if (!_clips.empty())
    {
        _clips.pop_back();
    }
    ApplyClip();
}

void Renderer::ApplyClip()
{
    // Queued calls carry their clip; only drawing at once sets it as it changes.
    if (!_plain)
    {
        return;
    }
    SetSdlClip(_clips.empty() ? RectInt{0, 0, -1, -1} : _clips.back());
}

// Frees text images that were not used this frame and are held by the cache alone, and returns how
// many. A use count above 1 means that a queued command or some caller still needs the image.
std::size_t Renderer::ReleaseUnused()
{
    return std::erase_if(_textCache,
                         [this](const auto& entry) {
                             return entry.second.lastUsed != _frame && entry.second.texture.use_count() == 1;
                         });
}

// Frees prescaled copies not drawn for more than ScaledStaleFrames frames and gives their bytes
// back to the budget that Prescaled checks.
void Renderer::DropStaleScaledCopies()
{
    std::erase_if(
        _core->scaledOwners,
        [this](const std::weak_ptr<const Texture>& owner)
        {
            const auto texture = owner.lock();
            // A texture that is gone or was uploaded by another renderer has no copies here to
            // look after, so its entry is just removed.
            if (texture == nullptr || texture->_gpuOwner.lock() != _core)
            {
                return true;
            }
            std::erase_if(texture->_scaled,
                          [this](const Texture::Scaled& scaled)
                          {
                              // Entries without a copy take no picture memory and stay as notes of
                              // sizes asked for; Prescaled limits their number.
                              if (scaled.gpu == nullptr || _frame - scaled.lastUsed <= ScaledStaleFrames)
                              {
                                  return false;
                              }
                              SDL_DestroyTexture(scaled.gpu);
                              _core->scaledBytes -= std::min(_core->scaledBytes, scaled.Bytes());
                              return true;
                          });
            // A texture with no copies left leaves the list, and Prescaled lists it again when it
            // makes the next one.
            return std::none_of(texture->_scaled.begin(), texture->_scaled.end(),
                                [](const Texture::Scaled& scaled) { return scaled.gpu != nullptr; });
        });
}

// The flush has to precede the frame count: the copies it uses are stamped with the frame being
// finished, and requests are told apart by frame.
void Renderer::EndFrame()
{
    Flush();
    ++_frame;
    if (_frame % 10 == 0)
    {
        DropStaleScaledCopies();
    }
    if (!_clips.empty())
    {
        Debug::LogWarning("Renderer: a clip rectangle was pushed and never popped");
        // The leftover clip would otherwise narrow everything drawn in the next frame. Calls
        // already flushed had their own copy of it.
        _clips.clear();
        ApplyClip();
    }
    for (auto it = _textCache.begin(); it != _textCache.end();)
    {
        it = _frame - it->second.lastUsed > TextCacheFrames ? _textCache.erase(it) : std::next(it);
    }
    // A key noted in frame 5 survives the step to 6, where asking again succeeds, and is dropped
    // at the step to 7. This keeps ever-changing texts from piling up.
    std::erase_if(_asked, [this](const auto& entry) { return _frame - entry.second > 1; });
}

} // namespace Engine

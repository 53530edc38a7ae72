// The 2-D drawing interface shared by both back ends.
#include "engine/Renderer.h"

#include "engine/Debug.h"
#include "engine/Font.h"
#include "engine/Texture.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <algorithm>
#include <cstdint>
#include <string>

namespace Engine
{
namespace
{
SDL_Color ToSdl(Color color)
{
    const Color32 c = ToColor32(color);
    return {c.r, c.g, c.b, c.a};
}

// The text as the font can draw it: a full-width form (U+FF01..U+FF5E, such as the full-width
// exclamation mark) that the font lacks becomes its ASCII form instead of a missing-glyph box.
std::string DrawableText(TTF_Font* font, std::string_view text)
{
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

Renderer::Renderer(SDL_Renderer* renderer) : _core(std::make_shared<Detail::RendererCore>())
{
    _core->sdl = renderer;
    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    _screenSize = {w, h};
}

Renderer::~Renderer()
{
    // Cached text textures go first, while their GPU copies may still be freed normally.
    _textCache.clear();
}

void Renderer::SetScreenSize(Vector2Int size)
{
    _screenSize = size;
}

void Renderer::Clear(Color color)
{
    ++_drawCalls;
    const SDL_Color c = ToSdl(color);
    SDL_SetRenderDrawBlendMode(_core->sdl, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(_core->sdl, c.r, c.g, c.b, c.a);
    const SDL_Rect all{0, 0, _screenSize.x, _screenSize.y};
    SDL_RenderFillRect(_core->sdl, &all);
}

void Renderer::FillRect(const Rect& rect, Color color)
{
    ++_drawCalls;
    const SDL_Color c = ToSdl(color);
    SDL_SetRenderDrawBlendMode(_core->sdl, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(_core->sdl, c.r, c.g, c.b, c.a);
    const SDL_FRect r{rect.x, rect.y, rect.width, rect.height};
    SDL_RenderFillRectF(_core->sdl, &r);
}

SDL_Texture* Renderer::Upload(const Texture& texture)
{
    auto owner = texture._gpuOwner.lock();
    if (texture._gpu != nullptr && owner == _core)
    {
        return texture._gpu;
    }
    if (texture._gpu != nullptr && owner != nullptr)
    {
        SDL_DestroyTexture(texture._gpu);
    }
    texture._gpu = SDL_CreateTextureFromSurface(_core->sdl, texture._surface);
    texture._gpuOwner = _core;
    if (texture._gpu == nullptr)
    {
        Debug::LogError(std::string("Renderer: cannot upload a texture: ") + SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture._gpu, SDL_BLENDMODE_BLEND);
    return texture._gpu;
}

void Renderer::DrawTexture(const Texture& texture, const RectInt& source, const Rect& destination,
                           Color color, float angle, Vector2 pivot, Flip flip)
{
    ++_drawCalls;
    SDL_Texture* gpu = Upload(texture);
    if (gpu == nullptr)
    {
        return;
    }
    const SDL_Color c = ToSdl(color);
    SDL_SetTextureColorMod(gpu, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(gpu, c.a);
    const SDL_Rect src{source.x, source.y, source.width, source.height};
    const bool whole = source.width <= 0 || source.height <= 0;
    const SDL_FRect dst{destination.x, destination.y, destination.width, destination.height};
    if (angle == 0.0f && flip == Flip::None)
    {
        // The plain copy: the software renderer's rotating path costs several times more.
        SDL_RenderCopyF(_core->sdl, gpu, whole ? nullptr : &src, &dst);
        return;
    }
    const SDL_FPoint center{pivot.x * destination.width, pivot.y * destination.height};
    SDL_RenderCopyExF(_core->sdl, gpu, whole ? nullptr : &src, &dst, angle, &center,
                      static_cast<SDL_RendererFlip>(static_cast<int>(flip)));
}

Vector2Int Renderer::MeasureText(const Font& font, std::string_view text) const
{
    Vector2Int size{0, 0};
    int lines = 0;
    std::size_t start = 0;
    while (start <= text.size())
    {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
        {
            end = text.size();
        }
        const std::string line = DrawableText(font._font, text.substr(start, end - start));
        int w = 0;
        int h = 0;
        if (!line.empty())
        {
            TTF_SizeUTF8(font._font, line.c_str(), &w, &h);
        }
        size.x = std::max(size.x, w);
        ++lines;
        start = end + 1;
    }
    if (text.empty())
    {
        return {0, 0};
    }
    size.y = TTF_FontHeight(font._font) + (lines - 1) * TTF_FontLineSkip(font._font);
    return size;
}

std::shared_ptr<Texture> Renderer::TextTexture(const Font& font, std::string_view text, TextAlign align)
{
    if (text.empty())
    {
        return nullptr;
    }
    std::string key = std::to_string(font.Id()) + ":" + std::to_string(static_cast<int>(align)) + ":";
    key.append(text);
    auto it = _textCache.find(key);
    if (it != _textCache.end())
    {
        it->second.lastUsed = _frame;
        return it->second.texture;
    }
    const std::string copy = DrawableText(font._font, text);
    TTF_SetFontWrappedAlign(font._font, TtfAlign(align));
    SDL_Surface* surface =
        TTF_RenderUTF8_Blended_Wrapped(font._font, copy.c_str(), SDL_Color{255, 255, 255, 255}, 0);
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

void Renderer::DrawText(const Font& font, std::string_view text, Vector2 topLeft, Color color,
                        TextAlign align)
{
    auto texture = TextTexture(font, text, align);
    if (texture == nullptr)
    {
        return;
    }
    DrawTexture(*texture, RectInt{},
                Rect{topLeft.x, topLeft.y, static_cast<float>(texture->Width()),
                     static_cast<float>(texture->Height())},
                color);
}

void Renderer::PushClip(const RectInt& rect)
{
    _clips.push_back(_clips.empty() ? rect : Intersect(_clips.back(), rect));
    ApplyClip();
}

void Renderer::PopClip()
{
    if (!_clips.empty())
    {
        _clips.pop_back();
    }
    ApplyClip();
}

void Renderer::ApplyClip()
{
    if (_clips.empty())
    {
        SDL_RenderSetClipRect(_core->sdl, nullptr);
        return;
    }
    const RectInt& clip = _clips.back();
    // SDL treats an empty clip rectangle as "no clipping"; a 0-size clip must hide everything.
    const SDL_Rect r{clip.x, clip.y, std::max(clip.width, 0), std::max(clip.height, 0)};
    if (r.w == 0 || r.h == 0)
    {
        const SDL_Rect nowhere{-2, -2, 1, 1};
        SDL_RenderSetClipRect(_core->sdl, &nowhere);
        return;
    }
    SDL_RenderSetClipRect(_core->sdl, &r);
}

std::size_t Renderer::ReleaseUnused()
{
    return std::erase_if(_textCache, [this](const auto& entry)
                         { return entry.second.lastUsed != _frame && entry.second.texture.use_count() == 1; });
}

void Renderer::EndFrame()
{
    ++_frame;
    if (!_clips.empty())
    {
        Debug::LogWarning("Renderer: a clip rectangle was pushed and never popped");
        _clips.clear();
        ApplyClip();
    }
    for (auto it = _textCache.begin(); it != _textCache.end();)
    {
        it = _frame - it->second.lastUsed > TextCacheFrames ? _textCache.erase(it) : std::next(it);
    }
}

} // namespace Engine

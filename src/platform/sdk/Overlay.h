// The layer on which the stand-ins draw what the real platforms would show over the game.
#pragma once

#include "engine/Math.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Engine
{
class Application;
class Font;
class Input;
class Renderer;
class Texture;
} // namespace Engine

namespace Sdk
{

// A picture drawn stretched with fixed corners: the borders are source pixels from each edge.
struct SlicedPicture
{
    std::shared_ptr<Engine::Texture> texture;
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// The pictures and fonts the overlays are drawn with, given by the game so that they share its
// look. Any of them may be missing: flat colours and no text stand in.
struct OverlayStyle
{
    std::shared_ptr<Engine::Font> titleFont;
    std::shared_ptr<Engine::Font> bodyFont;
    std::shared_ptr<Engine::Texture> backdrop; // full-screen background
    SlicedPicture panel; // window plate
    SlicedPicture button; // main button plate
    SlicedPicture barBack; // progress bar groove
    SlicedPicture barFill; // progress bar fill
    std::shared_ptr<Engine::Texture> tile; // letter tile of the "TEST" mark
    Engine::Color titleColor{1.0f, 1.0f, 1.0f, 1.0f};
    Engine::Color textColor{0.43f, 0.20f, 0.12f, 1.0f};
    Engine::Color buttonTextColor{1.0f, 1.0f, 1.0f, 1.0f};
};

// Drawing helpers in screen pixels (origin top left), all skipped without a renderer.
class OverlayCanvas
{
public:
    OverlayCanvas(Engine::Renderer* renderer, const OverlayStyle& style, Engine::Vector2Int screen)
        : _renderer(renderer), _style(style), _screen(screen)
    {
    }

    Engine::Vector2Int Screen() const { return _screen; }
    void Backdrop(float dim);
    void Panel(const Engine::Rect& rect);
    void Button(const Engine::Rect& rect, const std::string& label, bool enabled);
    // A round close button with an X.
    void CloseButton(const Engine::Rect& rect, bool enabled);
    void ProgressBar(const Engine::Rect& rect, float fraction);
    // A row of letter tiles spelling `word`, centred at `centre`.
    void Tiles(const std::string& word, Engine::Vector2 centre, float size);
    void Title(const std::string& text, Engine::Vector2 centre, Engine::Color color);
    void Text(const std::string& text, Engine::Vector2 centre, Engine::Color color);
    void Fill(const Engine::Rect& rect, Engine::Color color);
    const OverlayStyle& Style() const { return _style; }

private:
    // Draws the picture into `rect`; false without a texture.
    bool Sliced(const SlicedPicture& picture, const Engine::Rect& rect, Engine::Color tint);
    void Centred(const std::shared_ptr<Engine::Font>& font, const std::string& text, Engine::Vector2 centre,
                 Engine::Color color);

    Engine::Renderer* _renderer;
    const OverlayStyle& _style;
    Engine::Vector2Int _screen;
};

// Something a stand-in shows over the game: a banner or a full-screen window.
class IOverlaySource
{
public:
    virtual ~IOverlaySource() = default;
    // Whether it shows now; a visible modal source takes every tap.
    virtual bool IsVisible() const = 0;
    virtual bool IsModal() const = 0;
    virtual void Draw(OverlayCanvas& canvas) = 0;
    // A tap at `point` (screen pixels, top left origin); true when it was used.
    virtual bool Tap(Engine::Vector2 point, Engine::Vector2Int screen) = 0;
};

// Draws the visible sources over everything at the Render step (in the order they were added,
// modal ones last) and hands them the taps of the left button at the EarlyUpdate step, the
// last-drawn source first. Sources must outlive the layer or be removed. Main thread only.
class OverlayLayer
{
public:
    OverlayLayer() = default;
    ~OverlayLayer();
    OverlayLayer(const OverlayLayer&) = delete;
    OverlayLayer& operator=(const OverlayLayer&) = delete;

    void SetStyle(OverlayStyle style) { _style = std::move(style); }
    const OverlayStyle& Style() const { return _style; }
    void Add(IOverlaySource& source) { _sources.push_back(&source); }
    void Remove(IOverlaySource& source);
    // True while a modal source shows (the game below should not take touches then).
    bool IsModalShowing() const;

    // Draws into `renderer` (null: layout only).
    void Draw(Engine::Renderer* renderer, Engine::Vector2Int screen);
    // Offers one tap; true when a source used it or a modal source covered it.
    bool Tap(Engine::Vector2 point, Engine::Vector2Int screen);
    // Draws and takes taps every frame of `application` until the layer is destroyed (TakeInput
    // at the EarlyUpdate step).
    void Attach(Engine::Application& application);
    // One frame's input: a press is offered as a tap; a press used or covered, and a held or
    // released button while a modal source shows, is claimed (Input::ClaimPrimary), so neither
    // the UI nor the board below starts anything with it. `screen`: the screen size in pixels.
    void TakeInput(Engine::Input& input, Engine::Vector2Int screen);

private:
    std::vector<IOverlaySource*> Ordered() const;

    OverlayStyle _style;
    std::vector<IOverlaySource*> _sources;
    Engine::Application* _application = nullptr;
    std::uint64_t _drawCallback = 0;
    std::uint64_t _inputCallback = 0;
};

// The layout shared by the full-screen stand-in windows: a centred plate and its button rows.
struct WindowLayout
{
    Engine::Rect panel;
    Engine::Rect close; // top-right round button
    Engine::Rect primary; // lower main button
    Engine::Rect secondary; // button below it

    static WindowLayout For(Engine::Vector2Int screen);
};

} // namespace Sdk

// Drawing and taps of the stand-ins' overlays.
#include "sdk/Overlay.h"

#include "engine/Application.h"
#include "engine/Font.h"
#include "engine/Renderer.h"
#include "engine/Texture.h"

#include <algorithm>

namespace Sdk
{

namespace
{
// Draws overlays above the game and routes taps to them. Once attached, OverlayLayer acts twice a
// frame: at EarlyUpdate it offers a press to the visible sources from the top down, and at Render
// it draws them from the bottom up through a canvas made for that pass. Both directions come from
// the same ordered list, so what is seen on top is also asked first. The canvas prefers the
// pictures of the style and falls back to flat colours, while WindowLayout derives its rectangles
// from the screen size alone.
constexpr Engine::Color PlateColor{1.0f, 0.95f, 0.86f, 1.0f};
constexpr Engine::Color ButtonColor{0.96f, 0.62f, 0.13f, 1.0f};
// Serves both as the tint of a button picture and as the plain fill when there is no picture.
constexpr Engine::Color DisabledColor{0.6f, 0.6f, 0.6f, 1.0f};
constexpr Engine::Color BackdropColor{0.93f, 0.42f, 0.22f, 1.0f};
constexpr Engine::Color OutlineColor{0.43f, 0.20f, 0.12f, 1.0f};
} // namespace

void OverlayCanvas::Fill(const Engine::Rect& rect, Engine::Color color)
{
    if (_renderer != nullptr)
    {
        _renderer->FillRect(rect, color);
    }
}

// Cuts picture and rectangle into three by three cells and draws them pairwise: corners are not
// stretched, edges stretch along one axis and the centre along both.
bool OverlayCanvas::Sliced(const SlicedPicture& picture, const Engine::Rect& rect, Engine::Color tint)
{
    if (_renderer == nullptr || picture.texture == nullptr)
    {
        return false;
    }
    const Engine::Texture& texture = *picture.texture;
    const int w = texture.Width();
    const int h = texture.Height();
    // Corners keep their size unless the rectangle is too small for them.
    const float scale =
        std::min({1.0f, rect.width / static_cast<float>(std::max(1, picture.left + picture.right)),
                  rect.height / static_cast<float>(std::max(1, picture.top + picture.bottom))});
    // One scale serves both axes, so corners keep their proportions. Borders of 20 and 20 in a
    // rectangle 30 wide give 0.75: each corner is 15 wide and nothing is left for the middle
    // column.
    const float l = static_cast<float>(picture.left) * scale;
    const float r = static_cast<float>(picture.right) * scale;
    const float t = static_cast<float>(picture.top) * scale;
    const float b = static_cast<float>(picture.bottom) * scale;
    // Four cuts bound three cells. A picture 100 wide with borders of 20 is cut at 0, 20, 80 and
    // 100; drawn unscaled into a rectangle at x 10 that is 300 wide, those cuts land at 10, 30,
    // 290 and 310.
    const int sx[4] = {0, picture.left, w - picture.right, w};
    const int sy[4] = {0, picture.top, h - picture.bottom, h};
    const float dx[4] = {rect.x, rect.x + l, rect.x + rect.width - r, rect.x + rect.width};
    const float dy[4] = {rect.y, rect.y + t, rect.y + rect.height - b, rect.y + rect.height};
    for (int row = 0; row < 3; ++row)
    {
        for (int column = 0; column < 3; ++column)
        {
            const Engine::RectInt source{sx[column], sy[row], sx[column + 1] - sx[column],
                                         sy[row + 1] - sy[row]};
            const Engine::Rect destination{dx[column], dy[row], dx[column + 1] - dx[column],
                                           dy[row + 1] - dy[row]};
            // Cells are empty where a border is zero or the corners use up the whole rectangle.
            if (source.width > 0 && source.height > 0 && destination.width > 0 && destination.height > 0)
            {
                _renderer->DrawTexture(texture, source, destination, tint);
            }
        }
    }
    // True tells the caller that a picture was available, so it leaves out its flat fallback.
    return true;
}

void OverlayCanvas::Backdrop(float dim)
{
    if (_renderer == nullptr)
    {
        return;
    }
    const Engine::Rect all{0, 0, static_cast<float>(_screen.x), static_cast<float>(_screen.y)};
    if (_style.backdrop != nullptr)
    {
        _renderer->DrawTexture(*_style.backdrop, {}, all);
    }
    else
    {
        _renderer->FillRect(all, BackdropColor);
    }
    // `dim` is the opacity of a black layer over the background; it has to come after the
    // background to darken it.
    if (dim > 0)
    {
        _renderer->FillRect(all, {0, 0, 0, dim});
    }
}

void OverlayCanvas::Panel(const Engine::Rect& rect)
{
    if (_renderer == nullptr)
    {
        return;
    }
    if (!Sliced(_style.panel, rect, Engine::Color::White()))
    {
        // The plate lies on a larger outline rectangle, leaving a frame 4 pixels wide: 200 by 100
        // gets a plate of 192 by 92.
        _renderer->FillRect(rect, OutlineColor);
        _renderer->FillRect({rect.x + 4, rect.y + 4, rect.width - 8, rect.height - 8}, PlateColor);
    }
}

// `enabled` changes only the colours; whether a tap counts is up to the source that draws the
// button.
void OverlayCanvas::Button(const Engine::Rect& rect, const std::string& label, bool enabled)
{
    if (_renderer == nullptr)
    {
        return;
    }
    const Engine::Color tint = enabled ? Engine::Color::White() : DisabledColor;
    if (!Sliced(_style.button, rect, tint))
    {
        _renderer->FillRect(rect, enabled ? ButtonColor : DisabledColor);
    }
    Centred(_style.titleFont, label, {rect.x + rect.width / 2, rect.y + rect.height / 2},
            _style.buttonTextColor);
}

void OverlayCanvas::CloseButton(const Engine::Rect& rect, bool enabled)
{
    if (_renderer == nullptr)
    {
        return;
    }
    // Small and square: the whole picture, not its slices.
    const Engine::Color tint = enabled ? Engine::Color::White() : DisabledColor;
    if (_style.button.texture != nullptr)
    {
        _renderer->DrawTexture(*_style.button.texture, {}, rect, tint);
    }
    else
    {
        _renderer->FillRect(rect, enabled ? ButtonColor : DisabledColor);
    }
    Centred(_style.titleFont, "X", {rect.x + rect.width / 2, rect.y + rect.height / 2},
            _style.buttonTextColor);
}

void OverlayCanvas::ProgressBar(const Engine::Rect& rect, float fraction)
{
    if (_renderer == nullptr)
    {
        return;
    }
    fraction = std::clamp(fraction, 0.0f, 1.0f);
    // The fill is at least as wide as the bar is high, so even a fraction of 0 shows a piece of
    // it. In a bar of 200 by 20, 0.05 gives 20 instead of 10, and 0.5 gives 100.
    Engine::Rect fill{rect.x, rect.y, std::max(rect.height, rect.width * fraction), rect.height};
    if (!Sliced(_style.barBack, rect, Engine::Color::White()))
    {
        _renderer->FillRect(rect, {0.45f, 0.16f, 0.14f, 0.85f});
    }
    // Drawn after the groove, which would otherwise cover it.
    if (!Sliced(_style.barFill, fill, Engine::Color::White()))
    {
        _renderer->FillRect(fill, {0.99f, 0.78f, 0.16f, 1.0f});
    }
}

void OverlayCanvas::Tiles(const std::string& word, Engine::Vector2 centre, float size)
{
    // An empty word must stop here, because `word.size() - 1` below would wrap to a huge number.
    if (_renderer == nullptr || word.empty())
    {
        return;
    }
    const float gap = size * 0.12f;
    // Four letters of size 50 have gaps of 6, so the row is 4 * 50 + 3 * 6 = 218 wide and starts
    // 109 left of the centre.
    const float total = static_cast<float>(word.size()) * size + static_cast<float>(word.size() - 1) * gap;
    float x = centre.x - total / 2;
    // One tile is drawn per byte, so the word is expected to be plain ASCII.
    for (const char letter : word)
    {
        const Engine::Rect rect{x, centre.y - size / 2, size, size};
        if (_style.tile != nullptr)
        {
            _renderer->DrawTexture(*_style.tile, {}, rect);
        }
        else
        {
            _renderer->FillRect(rect, PlateColor);
        }
        // The letter is centred at 45% of the tile's height, slightly above its middle.
        Centred(_style.titleFont, std::string(1, letter), {rect.x + size / 2, rect.y + size * 0.45f},
                _style.textColor);
        x += size + gap;
    }
}

void OverlayCanvas::Title(const std::string& text, Engine::Vector2 centre, Engine::Color color)
{
    Centred(_style.titleFont, text, centre, color);
}

void OverlayCanvas::Text(const std::string& text, Engine::Vector2 centre, Engine::Color color)
{
    Centred(_style.bodyFont, text, centre, color);
}

void OverlayCanvas::Centred(const std::shared_ptr<Engine::Font>& font, const std::string& text,
                            Engine::Vector2 centre, Engine::Color color)
{
    // Title and Text rely on this check for the renderer, and a button without a font still shows
    // its plate.
    if (_renderer == nullptr || font == nullptr || text.empty())
    {
        return;
    }
    const Engine::Vector2Int size = _renderer->MeasureText(*font, text);
    // Text measuring 80 by 20 around the centre (100, 50) is placed at (60, 40).
    _renderer->DrawText(
        *font, text, {centre.x - static_cast<float>(size.x) / 2, centre.y - static_cast<float>(size.y) / 2},
        color, Engine::TextAlign::Center);
}

// Both callbacks capture this layer, so they must be gone before it is. An application it was
// attached to must therefore still exist here.
OverlayLayer::~OverlayLayer()
{
    if (_application != nullptr)
    {
        _application->RemoveFrameCallback(Engine::CallbackHandle{_drawCallback});
        _application->RemoveFrameCallback(Engine::CallbackHandle{_inputCallback});
    }
}

void OverlayLayer::Remove(IOverlaySource& source)
{
    // Matches by address and drops every entry for the source; one that was never added changes
    // nothing.
    std::erase(_sources, &source);
}

// Two passes put modal sources last and keep the order of adding within each group. The result is
// a copy, so a source may add or remove sources while it is drawn or tapped; one removed midway
// can still get its turn, so it must not be destroyed during the pass.
std::vector<IOverlaySource*> OverlayLayer::Ordered() const
{
    std::vector<IOverlaySource*> ordered;
    for (IOverlaySource* source : _sources)
    {
        if (source->IsVisible() && !source->IsModal())
        {
            ordered.push_back(source);
        }
    }
    for (IOverlaySource* source : _sources)
    {
        if (source->IsVisible() && source->IsModal())
        {
            ordered.push_back(source);
        }
    }
    return ordered;
}

bool OverlayLayer::IsModalShowing() const
{
    return std::any_of(_sources.begin(), _sources.end(),
                       [](const IOverlaySource* source) { return source->IsVisible() && source->IsModal(); });
}

void OverlayLayer::Draw(Engine::Renderer* renderer, Engine::Vector2Int screen)
{
    OverlayCanvas canvas(renderer, _style, screen);
    for (IOverlaySource* source : Ordered())
    {
        source->Draw(canvas);
    }
}

bool OverlayLayer::Tap(Engine::Vector2 point, Engine::Vector2Int screen)
{
    const auto ordered = Ordered();
    for (auto it = ordered.rbegin(); it != ordered.rend(); ++it)
    {
        // The source is asked first, and a modal one ends the walk even if it made no use of the
        // tap. With a banner and a window showing, a tap beside the window's buttons never reaches
        // the banner.
        if ((*it)->Tap(point, screen) || (*it)->IsModal())
        {
            return true;
        }
    }
    return false;
}

void OverlayLayer::TakeInput(Engine::Input& input, Engine::Vector2Int screen)
{
    const Engine::Vector3 p = input.MousePosition();
    const bool pressed = input.GetMouseButtonDown(0);
    // The y axis is flipped to the top-left origin of the overlays: on a screen 1000 high, 200
    // becomes 800. Tap's own result decides about a press, so one that closes a window is still
    // claimed although no modal source shows afterwards.
    if ((pressed && Tap({p.x, static_cast<float>(screen.y) - p.y}, screen)) ||
        ((input.GetMouseButton(0) || input.GetMouseButtonUp(0)) && IsModalShowing()))
    {
        input.ClaimPrimary();
    }
}

void OverlayLayer::Attach(Engine::Application& application)
{
    // A second call is ignored, even with another application, so the callbacks are registered
    // only once.
    if (_application != nullptr)
    {
        return;
    }
    // Set before registering because both callbacks reach the application through this member.
    // They ask for the screen size each time they run, so a resize is followed.
    _application = &application;
    _drawCallback = application
                        .AddFrameCallback(Engine::FramePhase::Render, [this]
                                          { Draw(&_application->GetRenderer(), _application->ScreenSize()); })
                        .id;
    _inputCallback =
        application
            .AddFrameCallback(Engine::FramePhase::EarlyUpdate,
                              [this] { TakeInput(_application->GetInput(), _application->ScreenSize()); })
            .id;
}

// Everything is a fraction of the screen. For 1000 by 2000 the panel is 840 by 1040 at (80, 480).
WindowLayout WindowLayout::For(Engine::Vector2Int screen)
{
    const float w = static_cast<float>(screen.x);
    const float h = static_cast<float>(screen.y);
    WindowLayout layout;
    const float panelWidth = w * 0.84f;
    const float panelHeight = h * 0.52f;
    layout.panel = {(w - panelWidth) / 2, (h - panelHeight) / 2, panelWidth, panelHeight};
    const float closeSize = w * 0.1f;
    // The button sticks out of the panel's corner by a fifth of its size: at 1000 by 2000 it is
    // 100 wide at (840, 460), 20 beyond the right and top edges.
    layout.close = {layout.panel.x + panelWidth - closeSize * 0.8f, layout.panel.y - closeSize * 0.2f,
                    closeSize, closeSize};
    const float buttonWidth = panelWidth * 0.62f;
    const float buttonHeight = h * 0.07f;
    const float buttonX = (w - buttonWidth) / 2;
    // Offsets are in button heights from the panel's bottom: the primary ends 1.5 above it and the
    // secondary starts 1.3 above it, leaving a gap of 0.2 between them and 0.3 below.
    layout.primary = {buttonX, layout.panel.y + panelHeight - buttonHeight * 2.5f, buttonWidth, buttonHeight};
    layout.secondary = {buttonX, layout.panel.y + panelHeight - buttonHeight * 1.3f, buttonWidth,
                        buttonHeight};
    return layout;
}

} // namespace Sdk

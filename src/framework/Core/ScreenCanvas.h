// A full-screen overlay that draws its pictures over everything else: the start-up logo.
#pragma once

#include "engine/Application.h"
#include "engine/Component.h"
#include "engine/Math.h"

#include <memory>

namespace Engine
{
class Texture;
}

namespace Framework
{

// A picture stretched over the whole screen, tinted by its colour (alpha fades it). It is drawn
// by the ScreenCanvas on its object or an ancestor, while its object is active.
class ScreenPicture : public Engine::Component
{
public:
    // `opaqueTexture`: every pixel of the texture is opaque, so at full alpha the picture hides
    // the whole screen.
    explicit ScreenPicture(std::shared_ptr<Engine::Texture> texture, bool opaqueTexture = false)
        : _texture(std::move(texture)), _opaqueTexture(opaqueTexture)
    {
    }

    const std::shared_ptr<Engine::Texture>& Texture() const { return _texture; }
    // True while the picture hides everything beneath it: an opaque texture at full alpha.
    bool HidesScreen() const { return _texture && _opaqueTexture && _color.a >= 1.0f; }
    Engine::Color GetColor() const { return _color; }
    void SetColor(Engine::Color color) { _color = color; }

private:
    std::shared_ptr<Engine::Texture> _texture;
    bool _opaqueTexture;
    Engine::Color _color = Engine::Color::White();
};

// Draws every active ScreenPicture of its object and its children over the whole game area, at
// the render step after the cameras, so it covers the scenes below it. Fully transparent pictures
// are skipped. While one of its pictures hides the whole screen, the cameras beneath are not drawn
// (Application::AddScreenCover).
class ScreenCanvas : public Engine::Component
{
protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Draw();
    bool HidesScreen();

    Engine::CallbackHandle _render;
    Engine::CallbackHandle _cover;
};

// A placeholder logo picture made in code (a soft vertical gradient with a lighter band, every
// pixel opaque), used until the game's own art replaces it.
std::shared_ptr<Engine::Texture> MakePlaceholderLogo();

} // namespace Framework

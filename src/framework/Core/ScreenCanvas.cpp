// Drawing of the full-screen start-up pictures.
#include "framework/Core/ScreenCanvas.h"

#include "engine/GameObject.h"
#include "engine/Renderer.h"
#include "engine/Texture.h"

#include <cstdint>
#include <vector>

namespace Framework
{

// Registers two callbacks with the application: one draws the pictures in the render phase, the
// other reports whether a picture covers the whole screen. Both look up the pictures afresh on
// each call, so changes of colour or activity take effect without any notice to the canvas. Both
// capture this, so OnDestroy has to remove them before the canvas goes away.
void ScreenCanvas::Awake()
{
    _render = GetApplication().AddFrameCallback(Engine::FramePhase::Render, [this] { Draw(); });
    _cover = GetApplication().AddScreenCover([this] { return HidesScreen(); });
}

void ScreenCanvas::OnDestroy()
{
    GetApplication().RemoveFrameCallback(_render);
    GetApplication().RemoveScreenCover(_cover);
}

bool ScreenCanvas::HidesScreen()
{
    if (!IsActiveAndEnabled())
    {
        return false;
    }
    for (ScreenPicture* picture : Object().GetComponentsInChildren<ScreenPicture>())
    {
        // One covering picture is enough. As soon as a fade takes its alpha below 1 this turns
        // false, and the cameras beneath are needed again.
        if (picture->IsActiveAndEnabled() && picture->HidesScreen())
        {
            return true;
        }
    }
    return false;
}

void ScreenCanvas::Draw()
{
    if (!IsActiveAndEnabled())
    {
        return;
    }
    Engine::Renderer& renderer = GetApplication().GetRenderer();
    const Engine::Vector2Int size = renderer.ScreenSize();
    const Engine::Rect screen{0, 0, static_cast<float>(size.x), static_cast<float>(size.y)};
    for (ScreenPicture* picture : Object().GetComponentsInChildren<ScreenPicture>())
    {
        if (!picture->IsActiveAndEnabled() || !picture->Texture() || picture->GetColor().a <= 0)
        {
            continue;
        }
        renderer.DrawTexture(*picture->Texture(), Engine::RectInt{}, screen, picture->GetColor());
    }
}

std::shared_ptr<Engine::Texture> MakePlaceholderLogo()
{
    constexpr int width = 54;
    constexpr int height = 96;
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width * height * 4));
    for (int y = 0; y < height; ++y)
    {
        // Runs from 0 in the first row to exactly 1 in the last, hence the division by height - 1.
        const float t = static_cast<float>(y) / (height - 1);
        // With integer division the bounds are 38 and 57, so the band is rows 39 to 56.
        const bool band = y > height * 2 / 5 && y < height * 3 / 5;
        // Blends the two end values by t, then dims rows outside the band to 0.8. Red in row 0 is
        // 0.16 * 0.8 * 255 = 32.6, stored as 32.
        const auto channel = [&](float top, float bottom)
        { return static_cast<std::uint8_t>((top + (bottom - top) * t) * (band ? 1.0f : 0.8f) * 255.0f); };
        for (int x = 0; x < width; ++x)
        {
            std::uint8_t* pixel = &rgba[static_cast<std::size_t>((y * width + x) * 4)];
            pixel[0] = channel(0.16f, 0.05f);
            pixel[1] = channel(0.55f, 0.30f);
            pixel[2] = channel(0.75f, 0.45f);
            // Full alpha in every pixel is what lets BuildStartupScene pass true for
            // opaqueTexture.
            pixel[3] = 255;
        }
    }
    return Engine::Texture::FromRgba(width, height, rgba);
}

} // namespace Framework

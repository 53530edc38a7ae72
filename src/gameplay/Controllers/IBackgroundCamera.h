// What the theme background controller reads of the camera controller.
#pragma once

namespace Game::Controllers
{

// The background scale and the bottom band (CameraController). Main thread only.
class IBackgroundCamera
{
public:
    virtual ~IBackgroundCamera() = default;
    // The uniform scale of the background scene.
    virtual float BgScaleFactor() const = 0;
    // Screen width / 1080 and screen height / 1920.
    virtual float ScaleBgX() const = 0;
    virtual float ScaleBgY() const = 0;
    // The bottom band's height in design pixels; the board's framing keeps above it.
    virtual void SetBottomPos(float bottomHeight) = 0;
};

} // namespace Game::Controllers

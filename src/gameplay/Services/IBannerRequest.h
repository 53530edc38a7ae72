// What the game manager asks of the advertising service (ADController).
#pragma once

namespace Game::Controllers
{

// The bottom banner. Main thread only; nothing fails.
class IBannerRequest
{
public:
    virtual ~IBannerRequest() = default;
    // The first call in a run shows the banner when banners are allowed; later calls do nothing.
    virtual void RequestBanner() = 0;
};

} // namespace Game::Controllers

// What the gameplay asks of the global UI: the top bar, to lock and unlock it around tutorial steps.
#pragma once

namespace Game::UI
{

// The top bar as the gameplay sees it.
class IWidgetPanelTop
{
public:
    virtual ~IWidgetPanelTop() = default;
    // The whole bar takes touches (true) or none (false); nothing else changes.
    virtual void SetTouch(bool istouch) = 0;
};

// The global UI (GlobalUIController). Main thread only.
class IGlobalUI
{
public:
    virtual ~IGlobalUI() = default;
    // The one top bar of the run, made on first use; null only when the common package is missing.
    virtual IWidgetPanelTop* GetWidgetPanelTop() = 0;
};

} // namespace Game::UI

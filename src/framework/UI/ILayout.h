// The interface of every panel.
#pragma once

#include "framework/UI/IUIData.h"

#include <memory>

namespace Framework::UI
{

// The panel callbacks UISystem calls, in this slot order. `data` is the request's data and may be null.
// A panel may fire further panel requests, and close or hide itself, from any of them.
class ILayout
{
public:
    virtual ~ILayout() = default;
    // Once, after the panel object was created and injected (its widgets first).
    virtual void OnCreate(std::shared_ptr<IUIData> data) = 0;
    // At every open, also of a panel that is already open or hidden.
    virtual void OnShow(std::shared_ptr<IUIData> data) = 0;
    // After every OnShow of an open.
    virtual void OnLanguage() = 0;
    // At hide, and at close before OnClose.
    virtual void OnHide(std::shared_ptr<IUIData> data) = 0;
    // At close, before the panel object is disposed.
    virtual void OnClose(std::shared_ptr<IUIData> data) = 0;
    // When the UI shell passes the back key to the current panel.
    virtual void OnBackClick() = 0;
};

} // namespace Framework::UI

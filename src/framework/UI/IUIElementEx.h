// The marker of widgets inside a panel that the panel system injects and initialises.
#pragma once

#include "di/Injector.h"
#include "di/LifeCycle.h"

namespace Framework::UI
{

// A widget that is injected and then has its Initialize called when its panel is created (or by its
// creator when it is made later). A widget lists its injected fields by overriding Inject.
class IUIElementEx : public Di::IInitializable
{
public:
    // Fills the widget's injected fields; the default has none.
    virtual void Inject(Di::Injector& /*in*/) {}
};

} // namespace Framework::UI

// The scene component that would receive the level-content library's messages.
#pragma once

#include "engine/Component.h"

namespace Engine
{
class Scene;
}

namespace TarnelSDK
{

// The receiver named in "initSDK". The library sends it no message the game handles: its
// onJavaCallback and doCallback do nothing. At most one exists per scene; it lives on its own
// object named CallbackObjectName (the scene's to own; nothing in the game creates one yet).
class TarnelCallbackObject final : public Engine::Component
{
public:
    // The names passed to "initSDK": the receiving object and its method.
    static constexpr const char* CallbackObjectName = "TarnelSDK_Callback_Object";
    static constexpr const char* CallbackMethodName = "onJavaCallback";

    // The receiver of `scene`: the one on its root object named CallbackObjectName, created first
    // (on a new object of that name) when absent.
    static TarnelCallbackObject& Create(Engine::Scene& scene);

    // A message from the library: ignored.
    void onJavaCallback(const char* message);
    void doCallback(const char* message);

    bool enableCallbackAfterAppFocus = false;
    bool canObserverAppFocusCall = false;
    bool isAppFocus = false;
};

} // namespace TarnelSDK

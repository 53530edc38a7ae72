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
// onJavaCallback and doCallback do nothing. At most one exists; it lives on its own object in the
// scene given to Create (the start-up scene, which stays loaded for the whole run).
class TarnelCallbackObject final : public Engine::Component
{
public:
    // The names passed to "initSDK": the receiving object and its method.
    static constexpr const char* CallbackObjectName = "TarnelSDK_Callback_Object";
    static constexpr const char* CallbackMethodName = "onJavaCallback";

    // The instance, or null while none was created (nothing in the game creates one).
    static TarnelCallbackObject* getInstance() { return instance; }
    // The instance, created first on a new object named CallbackObjectName in `scene` when absent.
    static TarnelCallbackObject& Create(Engine::Scene& scene);

    // A message from the library: ignored.
    void onJavaCallback(const char* message);
    void doCallback(const char* message);

    bool enableCallbackAfterAppFocus = false;
    bool canObserverAppFocusCall = false;
    bool isAppFocus = false;

    ~TarnelCallbackObject() override;

private:
    static inline TarnelCallbackObject* instance = nullptr;
};

} // namespace TarnelSDK

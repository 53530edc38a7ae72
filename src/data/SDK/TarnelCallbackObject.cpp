// The library's message receiver: one per scene, created on demand, ignores every message.
#include "data/SDK/TarnelCallbackObject.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"

namespace TarnelSDK
{

TarnelCallbackObject& TarnelCallbackObject::Create(Engine::Scene& scene)
{
    if (Engine::GameObject* holder = scene.Find(CallbackObjectName))
    {
        if (auto* existing = holder->GetComponent<TarnelCallbackObject>())
        {
            return *existing;
        }
        return holder->AddComponent<TarnelCallbackObject>();
    }
    return scene.CreateObject(CallbackObjectName).AddComponent<TarnelCallbackObject>();
}

void TarnelCallbackObject::onJavaCallback(const char* /*message*/) {}

void TarnelCallbackObject::doCallback(const char* /*message*/) {}

} // namespace TarnelSDK

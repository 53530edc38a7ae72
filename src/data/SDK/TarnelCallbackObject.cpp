// The library's message receiver: created on demand, ignores every message.
#include "data/SDK/TarnelCallbackObject.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"

namespace TarnelSDK
{

TarnelCallbackObject& TarnelCallbackObject::Create(Engine::Scene& scene)
{
    if (instance == nullptr)
    {
        instance = &scene.CreateObject(CallbackObjectName).AddComponent<TarnelCallbackObject>();
    }
    return *instance;
}

void TarnelCallbackObject::onJavaCallback(const char* /*message*/) {}

void TarnelCallbackObject::doCallback(const char* /*message*/) {}

TarnelCallbackObject::~TarnelCallbackObject()
{
    if (instance == this)
    {
        instance = nullptr;
    }
}

} // namespace TarnelSDK

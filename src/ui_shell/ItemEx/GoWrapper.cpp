// A scene object drawn inside a UI graph, following the graph's place and size.
#include "ui_shell/ItemEx/GoWrapper.h"

#include "engine/Camera.h"
#include "engine/Drawable.h"
#include "engine/GameObject.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "gameplay/Controllers/GameCameras.h"
#include "ui/DrawContext.h"
#include "ui/EngineGraphics.h"

#include <algorithm>
#include <functional>
#include <vector>

namespace Game::UI::ItemEx
{

// Draws a scene object's tree at the centre of a UI graph through a private camera. The
// constructor moves the tree to the hosted layer, makes a disabled camera in the same scene and
// registers with the graph, which calls DrawHosted. Each draw places the camera anew from the
// graph's transform and draws the sorted drawables by hand. Watch components on the hosted object
// and the camera object clear the wrapper's pointers when those objects are freed, so the pointers
// are tested for null before use.
void SetLayerRecursively(Engine::GameObject& object, int layer)
{
    object.SetLayer(layer);
    for (const auto& child : object.Children())
    {
        SetLayerRecursively(*child, layer);
    }
}

// Tells the wrapper when an object it points at is freed (scene teardown, a destroy by others).
class GoWrapper::Watch : public Engine::Component
{
public:
    explicit Watch(std::function<void()> onFreed) : _onFreed(std::move(onFreed)) {}
    ~Watch() override
    {
        if (_onFreed)
        {
            _onFreed();
        }
    }
    void Disarm() { _onFreed = {}; }

private:
    std::function<void()> _onFreed;
};

GoWrapper::GoWrapper(Gui::Graph& holder, Engine::GameObject& hosted) : _holder(&holder), _hosted(&hosted)
{
    SetLayerRecursively(hosted, Controllers::GameCameras::HostedLayer);
    _hostedWatch = &hosted.AddComponent<Watch>(
        [this]
        {
            _hosted = nullptr;
            _hostedWatch = nullptr;
        });
    _cameraObject = &hosted.GetScene().CreateObject(hosted.Name() + "Camera");
    _cameraWatch = &_cameraObject->AddComponent<Watch>(
        [this]
        {
            _cameraObject = nullptr;
            // The camera is a component of the freed object, so its pointer goes too.
            _camera = nullptr;
            _cameraWatch = nullptr;
        });
    _camera = &_cameraObject->AddComponent<Engine::Camera>();
    // Only this wrapper draws through it.
    _camera->SetEnabled(false);
    _camera->SetCullingMask(Controllers::GameCameras::Bit(Controllers::GameCameras::HostedLayer));
    holder.SetHosted(this);
}

GoWrapper::~GoWrapper()
{
    // The graph may hold another drawable by now, and that one must stay.
    if (_holder != nullptr && _holder->Hosted() == this)
    {
        _holder->SetHosted(nullptr);
    }
    if (_hostedWatch != nullptr)
    {
        // The watch stays on the hosted object and its callback captures this wrapper, so it must
        // not fire later.
        _hostedWatch->Disarm();
    }
    if (_cameraWatch != nullptr)
    {
        _cameraWatch->Disarm();
    }
    if (_cameraObject != nullptr && !_cameraObject->IsDestroyed())
    {
        _cameraObject->Destroy();
    }
}

void GoWrapper::DrawHosted(Gui::DrawContext& context, Gui::Vec2 size)
{
    auto* graphics = dynamic_cast<Gui::EngineGraphics*>(&context.graphics);
    if (graphics == nullptr || _hosted == nullptr || _camera == nullptr || _hosted->IsDestroyed() ||
        !_hosted->ActiveInHierarchy())
    {
        return;
    }
    Engine::Renderer& renderer = graphics->GetRenderer();
    const float screenHeight = static_cast<float>(renderer.ScreenSize().y);
    const float screenWidth = static_cast<float>(renderer.ScreenSize().x);
    const float pixelsPerUnit = UnitsPerWorld * context.transform.ScaleY();
    if (pixelsPerUnit <= 0 || screenHeight <= 0)
    {
        return;
    }
    // The graph's centre in screen points (origin bottom left), and the camera that shows the
    // hosted origin there.
    const Gui::Vec2 centre = context.transform.Apply({size.x * 0.5f, size.y * 0.5f});
    const Engine::Vector3 origin = _hosted->GetTransform().Position();
    // Half the view height in world units: 1000 pixels at 100 per unit gives 5, so 10 units fill
    // the screen.
    _camera->SetOrthographicSize(screenHeight / (2.0f * pixelsPerUnit));
    // The camera moves opposite to the wanted offset. On an 800 by 1000 screen at 100 pixels per
    // unit, a centre at (600, 300) lies 2 units right of the middle and 2 above it, as UI y runs
    // downward, so the camera goes 2 left of and 2 below the origin.
    _cameraObject->GetTransform().SetPosition(
        {origin.x - (centre.x - screenWidth * 0.5f) / pixelsPerUnit,
         origin.y - ((screenHeight - centre.y) - screenHeight * 0.5f) / pixelsPerUnit, origin.z - 10.0f});
    std::vector<Engine::Drawable*> drawables = _hosted->GetComponentsInChildren<Engine::Drawable>();
    // Stable, so drawables with equal layer and order keep the order in which they were collected.
    std::stable_sort(drawables.begin(), drawables.end(),
                     [](const Engine::Drawable* a, const Engine::Drawable* b)
                     {
                         if (a->SortingLayer() != b->SortingLayer())
                         {
                             return a->SortingLayer() < b->SortingLayer();
                         }
                         return a->SortingOrder() < b->SortingOrder();
                     });
    for (Engine::Drawable* drawable : drawables)
    {
        if (drawable->IsActiveAndEnabled())
        {
            drawable->Draw(renderer, *_camera);
        }
    }
}

} // namespace Game::UI::ItemEx

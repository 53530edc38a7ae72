// The stage that shows the UI: its camera, its view and its font.
#include "ui_shell/UIStage.h"

#include "GenAssetNames.h"
#include "assets/AssetTypes.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "framework/ABSystem/AssetBundleSystem.h"
#include "ui/StageView.h"

namespace Game::UI
{

using Names = GenClass::GenAssetNames;

UIStage::UIStage(Engine::Scene& scene, Gui::Toolkit& toolkit, int layer)
{
    _object = &scene.CreateObject("Stage");
    _object->SetLayer(layer);
    _camera = &_object->AddComponent<Engine::Camera>();
    _camera->SetClearFlags(Engine::CameraClearFlags::Nothing);
    _view = &_object->AddComponent<Gui::StageView>(toolkit);
}

void UIStage::RegisterFont(Framework::ABSystem::AssetBundleSystem& assets)
{
    if (_view->Graphics() == nullptr)
    {
        return;
    }
    // The graphics keep their own copy of the bytes, so the font assets are given back at once.
    auto regular = assets.LoadRes<Assets::FontAsset>(Names::Assets_Resources_Lato_ttf);
    auto bold = assets.LoadRes<Assets::FontAsset>(Names::Assets_Resources_Lato_Bold_ttf);
    if (regular != nullptr)
    {
        _view->Graphics()->RegisterFont("Lato", regular->Bytes(),
                                        bold != nullptr ? bold->Bytes() : std::vector<std::uint8_t>{});
    }
    assets.UnLoadByPath(Names::Assets_Resources_Lato_ttf);
    assets.UnLoadByPath(Names::Assets_Resources_Lato_Bold_ttf);
}

} // namespace Game::UI

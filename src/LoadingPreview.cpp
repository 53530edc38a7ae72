// The loading screen of the start-up scene, shown through the UI toolkit.
#include "LoadingPreview.h"

#include "GenAssetNames.h"
#include "assets/AssetTypes.h"
#include "bindings/PkgLoading/PkgLoadingBindings.h"
#include "di/Container.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "framework/ABSystem/AssetBundleSystem.h"
#include "framework/Core/ProjectContext.h"
#include "framework/Core/StartupReport.h"
#include "framework/UI/UISystem.h"
#include "ui/StageView.h"
#include "ui/Toolkit.h"

#include <memory>

namespace Game
{

namespace
{

using Names = GenClass::GenAssetNames;

// The package path the panel system loads the loading screen from.
constexpr const char* LoadingPackage = "UIPackages/PkgLoading/PkgLoading";

} // namespace

void LoadingPreview::RegisterFont()
{
    Di::Container* container = _project.Container();
    auto* assets =
        container != nullptr ? container->TryResolve<Framework::ABSystem::AssetBundleSystem>() : nullptr;
    if (assets == nullptr || _stage.Graphics() == nullptr)
    {
        return;
    }
    // The toolkit keeps its own copy of the bytes, so the font assets are given back at once.
    auto regular = assets->LoadRes<Assets::FontAsset>(Names::Assets_Resources_Lato_ttf);
    auto bold = assets->LoadRes<Assets::FontAsset>(Names::Assets_Resources_Lato_Bold_ttf);
    if (regular != nullptr)
    {
        _stage.Graphics()->RegisterFont("Lato", regular->Bytes(),
                                        bold != nullptr ? bold->Bytes() : std::vector<std::uint8_t>{});
    }
    assets->UnLoadByPath(Names::Assets_Resources_Lato_ttf);
    assets->UnLoadByPath(Names::Assets_Resources_Lato_Bold_ttf);
}

void LoadingPreview::Start()
{
    Di::Container* container = _project.Container();
    auto* report = container != nullptr ? container->TryResolve<Framework::StartupReport>() : nullptr;
    auto* ui = container != nullptr ? container->TryResolve<Framework::UI::UISystem>() : nullptr;
    // After a failed start-up the run is ending: its report says why, nothing more is loaded.
    if (ui == nullptr || report == nullptr || report->Failed())
    {
        return;
    }
    RegisterFont();
    // The panel system keeps the hold until it is disposed at the end of the run.
    if (ui->AddPackage(LoadingPackage) == nullptr)
    {
        return;
    }
    UI::PkgLoading::PkgLoadingBinder::BindAll(_toolkit);
    UI::PkgLoading::UI_Loading* loading = UI::PkgLoading::UI_Loading::CreateInstance(_toolkit);
    if (loading == nullptr)
    {
        return;
    }
    _toolkit.GetRoot().AddChild(loading);
    loading->MakeFullScreen();
    loading->SetSortingOrder(2147483647);
    if (loading->m_Prog_loading != nullptr)
    {
        loading->m_Prog_loading->SetMax(100);
        loading->m_Prog_loading->SetValue(0);
    }
    _bar = loading->m_Prog_loading;
    _shown = true;
}

void LoadingPreview::Update()
{
    if (_shown && _bar != nullptr && _value < 100)
    {
        _value += 1;
        _bar->SetValue(_value);
    }
}

void BuildStartupUi(Engine::Scene& scene, Gui::Toolkit& toolkit, Framework::ProjectContext& project)
{
    toolkit.SetDefaultFont("Lato");
    toolkit.GetRoot().SetContentScale(1080, 1920);
    Engine::GameObject& stage = scene.CreateObject("Stage");
    Engine::Camera& camera = stage.AddComponent<Engine::Camera>();
    camera.SetDepth(2);
    camera.SetBackgroundColor({0, 0, 0, 1});
    Gui::StageView& view = stage.AddComponent<Gui::StageView>(toolkit);
    stage.AddComponent<LoadingPreview>(toolkit, view, project);
}

} // namespace Game

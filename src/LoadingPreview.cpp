// The loading screen of the start-up scene, shown through the UI toolkit.
#include "LoadingPreview.h"

#include <memory>

#include "assets/BundleArchive.h"
#include "bindings/PkgLoading/PkgLoadingBindings.h"
#include "engine/Application.h"
#include "engine/Camera.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "ui/PackageFiles.h"
#include "ui/Package.h"
#include "ui/StageView.h"
#include "ui/Toolkit.h"

namespace Game
{

namespace
{

std::unique_ptr<Assets::BundleArchive> OpenBundle(const Engine::Application& app, const std::string& name)
{
    std::string error;
    auto bundle = Assets::BundleArchive::OpenFile(app.DataPath() + "/AssetBundles/Android/" + name, &error);
    if (!bundle)
    {
        Engine::Debug::LogError("LoadingPreview: bundle " + name + " cannot be opened: " + error);
    }
    return bundle;
}

} // namespace

void LoadingPreview::Start()
{
    Engine::Application& app = GetApplication();
    if (auto font = OpenBundle(app, "font"); font && _stage.Graphics() != nullptr)
    {
        _stage.Graphics()->RegisterFont("Lato", font->Read("Lato.ttf").value_or(std::vector<std::uint8_t>{}),
                                        font->Read("Lato-Bold.ttf").value_or(std::vector<std::uint8_t>{}));
    }
    std::shared_ptr<Assets::BundleArchive> bundle = OpenBundle(app, "ui_PkgLoading");
    if (!bundle)
    {
        return;
    }
    auto files = std::make_shared<Gui::FunctionFiles>(
        [bundle](const std::string& name) { return bundle->Read(name); }, std::string());
    if (_toolkit.AddPackage(files, std::string("PkgLoading") + Gui::Package::DescriptionSuffix) == nullptr)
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

void BuildStartupUi(Engine::Scene& scene, Gui::Toolkit& toolkit)
{
    toolkit.SetDefaultFont("Lato");
    toolkit.GetRoot().SetContentScale(1080, 1920);
    Engine::GameObject& stage = scene.CreateObject("Stage");
    Engine::Camera& camera = stage.AddComponent<Engine::Camera>();
    camera.SetDepth(2);
    camera.SetBackgroundColor({0, 0, 0, 1});
    Gui::StageView& view = stage.AddComponent<Gui::StageView>(toolkit);
    stage.AddComponent<LoadingPreview>(toolkit, view);
}

} // namespace Game

// The bindings of the project container, in the order that decides their initialisation.
#include "framework/Core/ProjectInstaller.h"

#include "di/Container.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "framework/ABSystem/AssetBundleSystemInstaller.h"
#include "framework/Core/ProjectManager.h"
#include "framework/Core/ScreenCanvas.h"
#include "framework/I18n/I18NInstaller.h"
#include "framework/Persist/DataFolders.h"
#include "framework/Persist/PersistSystem.h"
#include "framework/UI/UIInstaller.h"
#include "framework/Utils/LogUtil.h"

namespace Framework
{

void ProjectInstaller::InstallBindings()
{
    Utils::LogUtil::SetLevel(Level);

    auto* projectManager = Object().GetComponent<ProjectManager>();
    if (!projectManager || !LogoCanvas || !LogoBackGround)
    {
        throw Di::BindError(
            "ProjectInstaller: the start-up object needs ProjectManager, LogoCanvas and LogoBackGround");
    }
    Di::Container& container = GetContainer();
    container.BindWithInterfaces<ProjectManager, Engine::RoutineHost, Di::IInitializable, Di::IDisposable>()
        .FromComponent(*projectManager);
    container.BindWithInterfaces<Persist::PersistSystem, Di::IInitializable, Di::IDisposable>().AsSingle();
    container.Bind<ScreenCanvas>().FromComponent(*LogoCanvas);
    container.Bind<ScreenPicture>().FromComponent(*LogoBackGround);
    // The asset system reads the shipped bundles; the UI system after it loads its packages through it.
    const auto* folders = container.TryResolve<Persist::DataFolders>();
    // The sweep after unloads frees what the engine holds and no one uses any more.
    Engine::Application& application = GetApplication();
    ABSystem::AssetBundleSystemInstaller assets(folders != nullptr ? folders->ReadOnlyPath
                                                                   : application.DataPath(),
                                                [&application] { application.UnloadUnusedResources(); });
    container.Install(assets);
    container.Install<UI::UIInstaller>();
    container.Install<I18n::I18NInstaller>();
}

} // namespace Framework

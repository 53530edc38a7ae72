// Building the start-up scene and the game scene's context object.
#include "framework/Core/StartupScenes.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "framework/Core/ProjectContext.h"
#include "framework/Core/ProjectInstaller.h"
#include "framework/Core/ProjectManager.h"
#include "framework/Core/SceneContext.h"
#include "framework/Core/ScreenCanvas.h"

namespace Framework
{

// Builds the object tree of the start-up scene and hands the logo's canvas and picture to the
// installer through its fields. Those fields must be set before the ProjectContext runs the
// installer, so that component is added last. The game scene gets only a context object, whose
// installer list starts empty for the caller to fill.
ProjectContext& BuildStartupScene(Engine::Scene& scene, StartupReport& report, Gui::Toolkit* toolkit)
{
    Engine::GameObject& project = scene.CreateObject("ProjectContext");
    auto& installer = project.AddComponent<ProjectInstaller>();
    project.AddComponent<ProjectManager>();

    Engine::GameObject& logo = scene.CreateObject("LogoCanvas");
    logo.GetTransform().SetParent(&project.GetTransform());
    installer.LogoCanvas = &logo.AddComponent<ScreenCanvas>();
    Engine::GameObject& background = scene.CreateObject("LogoBackGround");
    background.GetTransform().SetParent(&logo.GetTransform());
    // The flag makes the picture count as covering the screen at its initial full alpha.
    installer.LogoBackGround = &background.AddComponent<ScreenPicture>(MakePlaceholderLogo(), true);

    return project.AddComponent<ProjectContext>(report, toolkit);
}

SceneContext& BuildGameScene(Engine::Scene& scene)
{
    return scene.CreateObject("SceneContext").AddComponent<SceneContext>();
}

} // namespace Framework

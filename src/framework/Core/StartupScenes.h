// The contents of the start-up scene (scene 0) and the frame of the game scene (scene 1).
#pragma once

namespace Engine
{
class Scene;
}

namespace Gui
{
class Toolkit;
}

namespace Framework
{

class ProjectContext;
class SceneContext;
class StartupReport;

// Fills the start-up scene: one object "ProjectContext" carrying ProjectInstaller, ProjectManager
// and, as its child "LogoCanvas", the full-screen logo (a ScreenCanvas with the ScreenPicture
// "LogoBackGround", a placeholder picture at full opacity); its ProjectContext component, added
// last, brings up the project container when the scene wakes, with `toolkit` (may be null) as the
// UI toolkit of the run; returns that component. `report` and `toolkit` must outlive the run.
ProjectContext& BuildStartupScene(Engine::Scene& scene, StartupReport& report,
                                  Gui::Toolkit* toolkit = nullptr);

// Gives the game scene its object "SceneContext" with a SceneContext component, to which the
// game's composition adds its installers; returns that component.
SceneContext& BuildGameScene(Engine::Scene& scene);

} // namespace Framework

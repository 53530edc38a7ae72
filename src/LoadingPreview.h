// The start-up scene's UI until the UI shell arrives: the stage camera and the loading screen.
#pragma once

#include "engine/Component.h"

namespace Engine
{
class Scene;
}

namespace Framework
{
class ProjectContext;
}

namespace Gui
{
class ProgressBar;
class StageView;
class Toolkit;
} // namespace Gui

namespace Game
{

// Shows the loading component of "PkgLoading" full screen and fills its bar by one a frame. The
// package comes through the project's UISystem and the Lato font through its AssetBundleSystem, so
// the screen shows only when the project container came up; after a failed start-up nothing is shown
// (the StartupReport says why). The toolkit, the stage view and the project context must outlive it.
class LoadingPreview : public Engine::Component
{
public:
    LoadingPreview(Gui::Toolkit& toolkit, Gui::StageView& stage, Framework::ProjectContext& project)
        : _toolkit(toolkit), _stage(stage), _project(project)
    {
    }

protected:
    void Start() override;
    void Update() override;

private:
    void RegisterFont();

    Gui::Toolkit& _toolkit;
    Gui::StageView& _stage;
    Framework::ProjectContext& _project;
    Gui::ProgressBar* _bar = nullptr;
    double _value = 0;
    bool _shown = false;
};

// Sets up scene 0's UI: a stage camera, the stage view of `toolkit` (the toolkit bound in the project
// container of `project`), and the loading preview.
void BuildStartupUi(Engine::Scene& scene, Gui::Toolkit& toolkit, Framework::ProjectContext& project);

} // namespace Game

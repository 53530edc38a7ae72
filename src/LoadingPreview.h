// The start-up scene's UI until the UI shell arrives: the stage camera and the loading screen.
#pragma once

#include "engine/Component.h"

namespace Engine
{
class Scene;
}

namespace Gui
{
class ProgressBar;
class StageView;
class Toolkit;
} // namespace Gui

namespace Game
{

// Shows the loading component of "PkgLoading" full screen and fills its bar by one a frame. It reads
// the package and the Lato font from the asset bundles of the read-only data folder; a missing bundle
// is logged and leaves the screen empty. The toolkit and the stage view must outlive it.
class LoadingPreview : public Engine::Component
{
public:
    LoadingPreview(Gui::Toolkit& toolkit, Gui::StageView& stage) : _toolkit(toolkit), _stage(stage) {}

protected:
    void Start() override;
    void Update() override;

private:
    Gui::Toolkit& _toolkit;
    Gui::StageView& _stage;
    Gui::ProgressBar* _bar = nullptr;
    double _value = 0;
    bool _shown = false;
};

// Sets up scene 0's UI: a stage camera, the stage view of `toolkit`, and the loading preview.
void BuildStartupUi(Engine::Scene& scene, Gui::Toolkit& toolkit);

} // namespace Game

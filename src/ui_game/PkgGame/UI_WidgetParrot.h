// The parrot that speaks a word's description or a clue in its speech bubble.
#pragma once

#include "bindings/PkgGame/PkgGameBindings.h"
#include "framework/UI/IUIElementEx.h"
#include "ui/UITweens.h"
#include "ui_game/PkgGame/ParrotFigure.h"

#include <string>

namespace Assets
{
class PrefabInstantiator;
}

namespace Engine
{
class Scene;
}

namespace Framework::ABSystem
{
class AssetBundleSystem;
}

namespace Game::UI::ItemEx
{

// A child widget of the answer list (two of them: numbered levels and clue challenges). The figure is
// loaded at the first Show and lives until the widget is disposed; a parrot template that does not
// load is logged once and the widget stays hidden. Each parrot fades only its own bubble: its fade
// tween is its own, so two parrots never stop each other's fades. Main thread only.
class UI_WidgetParrot : public PkgGame::UI_WidgetParrot, public Framework::UI::IUIElementEx
{
public:
    static constexpr const char* TalkLabel = "LabTalk";
    static constexpr float FadeAlpha = 0.3f;
    static constexpr float FadeSeconds = 0.3f;

    void Inject(Di::Injector& in) override;
    void Initialize() override {}

    // Brings the parrot in when needed (first show, hidden, or leaving) and lets it say `msg`.
    void Show(const std::string& msg);
    // true: the parrot leaves (the entrance backwards, then invisible); false: only the bubble pops out.
    void Hide(bool isAllHide);
    // Pops the bubble in when the parrot is there and the bubble is hidden.
    void ShowLabCheck();
    // Fades the bubble to 0.3 (true) or back to 1 (false), each from its fixed start.
    void Lab_WordPreviewFade(bool isFade);
    // Loads the figure once; true when this call loaded it.
    bool CheckLoadParrotAnim();
    void PlayParrotAnim(EParrotAnim anim);
    // Hide or show the figure itself (while a window covers the game); nothing before it is loaded.
    void TempHide() { _figure.SetVisible(false); }
    void TempShow() { _figure.SetVisible(true); }

    void Dispose() override;

    bool BubbleShown() const;
    bool IsLeaving() const { return _effEnterReverse; }
    ParrotFigure& Figure() { return _figure; }

private:
    Framework::ABSystem::AssetBundleSystem* _assetBundleSystem = nullptr;
    Assets::PrefabInstantiator* _instantiator = nullptr;
    Engine::Scene* _scene = nullptr;

    ParrotFigure _figure;
    Gui::TweenHandle _labFade;
    bool _effEnterReverse = false;
};

} // namespace Game::UI::ItemEx

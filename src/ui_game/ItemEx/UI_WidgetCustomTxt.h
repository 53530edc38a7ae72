// The congratulation banner of a solved level: "CONGRATS" as a row of eight themed letter blocks that
// pop one after another.
#pragma once

#include "bindings/PkgGame/PkgGameBindings.h"
#include "framework/UI/IUIElementEx.h"

#include <vector>

namespace Game::Controllers
{
class AudioController;
}

namespace Game::UI
{
class UIController;
}

namespace Game::UI::ItemEx
{

class UI_WidgetCustomTxt : public PkgGame::UI_WidgetCustomTxt, public Framework::UI::IUIElementEx
{
public:
    static constexpr const char* TEXT_CONGRATES = "CONGRATS";
    static constexpr const char* BannerSound = "Assets/AssetBundle/Audio/game_suc_congrat_anim.ogg";

    void Inject(Di::Injector& in) override;
    void Initialize() override {}
    // Builds the blocks on the first play, animates them (after the banner's fade with `isFade`), and
    // plays the banner sound when `audioController` is given.
    void PlayTween(Controllers::AudioController* audioController, bool isFade);
    // Each letter's animation starts i / 15 s after the first.
    void Anim3(const std::vector<PkgGame::UI_LabChar*>& labChars, bool isFade);
    // Stops every letter's animation at its end state.
    void ResetTween();
    void Dispose() override;

    const std::vector<PkgGame::UI_LabChar*>& Letters() const { return _labChars; }

private:
    UIController* _uiController = nullptr;
    std::vector<PkgGame::UI_LabChar*> _labChars;
};

} // namespace Game::UI::ItemEx

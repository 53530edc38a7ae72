// The picture board of a picture challenge: the day's photo with one hidden label per answer word,
// revealed with a tick and stars as the words are found, and a progress bar of found words.
#pragma once

#include "bindings/PkgGame/PkgGameBindings.h"
#include "engine/Math.h"
#include "framework/UI/IUIElementEx.h"
#include "ui/Events.h"
#include "ui/UITweens.h"
#include "ui_game/PkgGame/LabStars.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace Assets
{
class PrefabInstantiator;
}

namespace Di
{
class SignalBus;
}

namespace Engine
{
class Scene;
}

namespace Framework::ABSystem
{
class AssetBundleSystem;
}

namespace Game::Controllers
{
class SpriteController;
}

namespace Game::Entity
{
class LevelDataController;
}

namespace Game::UI::ItemEx
{

// A child widget of the answer list for the game panel's life. Coordinates are given on the
// 640 x 348 reference picture and scaled to the photo loader's size; a label that would stand
// (partly) outside the photo is moved inside it (logged), so every letter lands on the photo. Letter
// targets are the centres of each letter's equal share of its label. The star template is loaded
// once, at the first Show, and given back when the board is disposed. A photo missing from the photo
// package is logged and leaves the frame empty; the labels are still placed and revealed. Main
// thread only.
class UI_WidgetPicture : public PkgGame::UI_WidgetPicture, public Framework::UI::IUIElementEx
{
public:
    static constexpr float ConfigWidth = 640.0f;
    static constexpr float ConfigHeight = 348.0f;
    static constexpr float TargetScale = 0.8f;
    // A label on the reference picture: 16 per letter plus 28 wide, 36 high (the room the pictures
    // keep free at each label position).
    static constexpr float LabelUnitWidth = 16.0f;
    static constexpr float LabelPadding = 28.0f;
    static constexpr float LabelHeight = 36.0f;

    using WordPoints = std::map<std::string, std::vector<Engine::Vector3>>;

    void Inject(Di::Injector& in) override;
    void Initialize() override {}

    // Starts a challenge: the photo of the level in play, a hidden label per word of `words` at its
    // coordinate, the letter targets written into `wordPoints` (the answer list's map) and announced
    // with `wordLibPos` as the bonus target. A word without a coordinate gets no label and no targets
    // (logged).
    void Show(const std::vector<std::string>& words, const std::map<std::string, std::string>& coords,
              WordPoints& wordPoints, Engine::Vector3 wordLibPos);
    // As Show with the photo given by its item address (the level's photo is what Show takes).
    void ShowPhoto(const std::string& photoUrl, const std::vector<std::string>& words,
                   const std::map<std::string, std::string>& coords, WordPoints& wordPoints,
                   Engine::Vector3 wordLibPos);
    // Reveals the word's label; a tap on it then calls `onClick`. A word without a label is ignored.
    void OnCorrectWordPhoto(const std::string& word, std::function<void()> onClick);
    // Announces the targets (UITargetSignal) with `scale`.
    void FireCharsPos(float scale);
    void Hide() {}

    void Dispose() override;

    // (loader width / 640, loader height / 348, 0).
    Engine::Vector3 ReflectPictureScale(Gui::Vec2 curSize) const;
    PkgGame::UI_WidgetPictureLab* Label(const std::string& word) const;
    int HasCollectPictureNum() const { return hasCollectPictureNum; }
    const LabStars& Stars() const { return _stars; }

private:
    void InitView(const std::string& photoUrl);
    void ComposingWords_Photo();
    PkgGame::UI_WidgetPictureLab* CreateWidgetPictureLab(const std::string& word, bool visible);
    void PlayLabAnim(PkgGame::UI_WidgetPictureLab& lab);
    void ClearLabels();
    Engine::Vector3 ScreenPoint(Gui::Vec2 rootPoint) const;

    Di::SignalBus* _signalBus = nullptr;
    Framework::ABSystem::AssetBundleSystem* _assetBundleSystem = nullptr;
    Entity::LevelDataController* _levelDataController = nullptr;
    Controllers::SpriteController* _spriteController = nullptr;
    Assets::PrefabInstantiator* _instantiator = nullptr;
    Engine::Scene* _scene = nullptr;

    std::vector<std::string> _fullWords;
    std::map<std::string, std::string> _coords;
    WordPoints* _wordPoints = nullptr;
    Engine::Vector3 _wordLibPos;
    std::map<std::string, PkgGame::UI_WidgetPictureLab*> _dicPictureLabs;
    int hasCollectPictureNum = 0;
    LabStars _stars;
    Gui::TweenHandle _sliderTween;
};

} // namespace Game::UI::ItemEx

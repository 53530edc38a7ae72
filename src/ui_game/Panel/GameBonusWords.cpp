// The bonus-word button of the game panel: counting, the slider and its reward, the list.
#include "ui_game/Panel/GameBonusWords.h"

#include "assets/PrefabInstantiator.h"
#include "data/Entity/GlobalDataController.h"
#include "data/Entity/LevelDataController.h"
#include "data/Signal/Signals.h"
#include "di/SignalBus.h"
#include "engine/Camera.h"
#include "engine/Scene.h"
#include "framework/ABSystem/AssetBundleSystem.h"
#include "framework/UI/UIPosUtil.h"
#include "gameplay/Controllers/AudioController.h"
#include "ui/Image.h"
#include "ui/Root.h"
#include "ui/Toolkit.h"
#include "ui/Transition.h"
#include "ui_game/PkgGame/UI_WidgetBonus.h"
#include "ui_shell/GlobalUIController.h"
#include "ui_shell/ItemEx/UI_WidgetPanelTop.h"
#include "ui_shell/UIController.h"

#include <algorithm>

namespace Game::UI::Panel
{
namespace
{
// Collects the bonus words found in a level and turns them into a count, slider progress and a
// coin animation. Inject has to run before Attach, which subscribes on the signal bus, and
// LoadLevelWords fills _listBonusWords so that words found earlier count as repeats. A signal then
// ends in one of three ways: the repeat effect, a redraw through RefreshBonudNum, or the reward
// sequence of BonusRewardAnim. Storing words and earning coins happen only in Common mode; other
// modes just keep the list. Close resets the subscription and stops delayed work.
constexpr const char* SoundBonusFull = "Assets/AssetBundle/Audio/reward_slider_full_particles.ogg";
constexpr const char* SoundBonusReward = "Assets/AssetBundle/Audio/bounds_reward.ogg";
// Where the bonus list opens: its window's lower-left corner this far from the button's top-left.
constexpr float BonusOffsetX = 123.0f;
constexpr float BonusOffsetY = -20.0f;
} // namespace

void GameBonusWords::Inject(Di::Injector& in)
{
    // The services marked Optional are tested for null before use; the others are used unchecked
    // and must be bound.
    in(_globalDataController);
    in(_levelDataController);
    in(_signalBus);
    in(_uiController);
    in(_globalUiController);
    in(_audioController, Di::Optional);
    in(_assetBundleSystem, Di::Optional);
    in(_instantiator, Di::Optional);
    in(_scene, Di::Optional);
    _routines.Inject(in);
}

void GameBonusWords::Attach(PkgGame::UI_Game& view, GameType mode)
{
    _view = &view;
    _mode = mode;
    // The handler captures this, so the connection must not outlive the object; Close resets it.
    _connection = _signalBus->Subscribe<Signal::UICollectBonusSignal>([this](const auto& s)
                                                                      { OnCollectBonusHandler(s); });
}

void GameBonusWords::Close()
{
    _connection = {};
    // The coin flight of BonusRewardAnim waits in _routines, so closing during that wait cancels
    // it.
    _routines.StopDelays();
    _uiRewardBounds.Release();
}

ItemEx::UI_WidgetBonus* GameBonusWords::BonusList() const
{
    return _view != nullptr ? dynamic_cast<ItemEx::UI_WidgetBonus*>(_view->m_WidgetBonus) : nullptr;
}

void GameBonusWords::PropSound(const char* key)
{
    if (_audioController != nullptr)
    {
        _audioController->PlayAudio(key, false);
    }
}

void GameBonusWords::LoadLevelWords()
{
    _listBonusWords.clear();
    // The list is filled through the argument; when the check fails, whatever was written to it is
    // dropped.
    if (!_globalDataController->CheckBonusWordClear(_levelDataController->Id(), _listBonusWords))
    {
        _listBonusWords.clear();
    }
    // The level's own record keeps the bonus words found in it (also across a replay of another
    // level in between): none of them counts a second time.
    for (const std::string& word : _levelDataController->BonusWords())
    {
        // Both sources can hold the same word, and the list size is the number shown on the
        // button, so duplicates are kept out.
        if (std::find(_listBonusWords.begin(), _listBonusWords.end(), word) == _listBonusWords.end())
        {
            _listBonusWords.push_back(word);
        }
    }
    RefreshBonudNum(_globalDataController->GetBonusWordSlider());
}

void GameBonusWords::onBtnWordLib()
{
    PkgGame::UI_BtnBonus* button = _view != nullptr ? _view->m_BtnWordLib : nullptr;
    if (button != nullptr)
    {
        button->m_EffClick->Play();
    }
    ItemEx::UI_WidgetBonus* bonus = BonusList();
    if (bonus == nullptr || button == nullptr)
    {
        return;
    }
    // The button works as a toggle: a second press closes the open list.
    if (bonus->IsShow())
    {
        bonus->onBtnClose();
        return;
    }
    // The window stands on the button's level, right of it, growing up from its lower-left corner.
    const Gui::Vec2 corner = bonus->RootToLocal(button->LocalToRoot({0, 0}));
    const float height = bonus->m_WidgetContent->Height();
    // Show takes the upper-left corner, so the height is subtracted. A button corner at (100, 900)
    // and a height of 400 give (223, 480).
    bonus->Show({corner.x + BonusOffsetX, corner.y + BonusOffsetY - height}, _listBonusWords,
                _mode == GameType::Common);
}

void GameBonusWords::OnCollectBonusHandler(const Signal::UICollectBonusSignal& signal)
{
    // A missing or empty word is handled as a repeat. The order of the tests matters, since the
    // search dereferences the optional word.
    const bool repeated =
        !signal.BonusWord || signal.BonusWord->empty() ||
        std::find(_listBonusWords.begin(), _listBonusWords.end(), *signal.BonusWord) != _listBonusWords.end();
    if (repeated)
    {
        _view->m_BtnWordLib->m_EffBounsRepeat->Play();
        return;
    }
    _listBonusWords.push_back(*signal.BonusWord);
    float progress = 0;
    if (_mode == GameType::Common)
    {
        // Receives the whole list, so the new word has to be appended first.
        _globalDataController->GainBonusToEntity(_levelDataController->Id(), _listBonusWords);
        std::int32_t coins = 0;
        // When a reward is due, the animation drives the slider itself, from full to empty, so the
        // normal refresh is skipped.
        if (_globalDataController->CheckBonusWordReward(coins))
        {
            BonusRewardAnim(coins);
            return;
        }
        progress = _globalDataController->GetBonusWordSlider();
    }
    RefreshBonudNum(progress);
}

void GameBonusWords::RefreshBonudNum(float progress)
{
    PkgGame::UI_BtnBonus* button = _view != nullptr ? _view->m_BtnWordLib : nullptr;
    if (button == nullptr)
    {
        return;
    }
    // No words give a blank title instead of "0".
    button->SetTitle(_listBonusWords.empty() ? std::string() : std::to_string(_listBonusWords.size()));
    // The slider moves only in Common mode on the highest unlocked level; elsewhere the number
    // still updates but the bar stays empty.
    const bool counts = _mode == GameType::Common && _globalDataController->IsRunMaxUnlockLevel();
    SetSliderFill(counts ? progress : 0.0f);
}

void GameBonusWords::SetSliderFill(float progress)
{
    if (_view == nullptr)
    {
        return;
    }
    Gui::Image* slider = _view->m_BtnWordLib->m_SliderImg;
    // The full width is taken once, before the first resize. Reading it on later calls would give
    // the already shortened bar and shrink it further each time.
    if (_sliderFullWidth <= 0)
    {
        _sliderFullWidth = slider->Width();
    }
    _sliderFill = std::clamp(progress, 0.0f, 1.0f);
    // The bar is drawn from its left end; an empty bar is not drawn at all.
    slider->SetVisible(_sliderFill > 0.001f);
    // The bar never gets narrower than its height: at full width 200 and height 30, a fill of 0.1
    // draws 30 instead of 20.
    slider->SetWidth(std::max(slider->Height(), _sliderFullWidth * _sliderFill));
}

void GameBonusWords::BonusRewardAnim(int coins)
{
    RefreshBonudNum(1.0f);
    PropSound(SoundBonusFull);
    PkgGame::UI_BtnBonus* button = _view->m_BtnWordLib;
    // Create dereferences the three optional services, so the null tests must stand before it. If
    // it fails, only this effect is missing and the sequence goes on.
    if (_assetBundleSystem != nullptr && _instantiator != nullptr && _scene != nullptr &&
        _uiRewardBounds.Create(*button->m_Gp_Full, *_assetBundleSystem, *_instantiator, *_scene))
    {
        _uiRewardBounds.Play();
    }
    PropSound(SoundBonusReward);
    // Drains the bar from full to empty over one second while the reward effect plays.
    _view->GetToolkit()
        ->Tweens()
        .ToValue(1.0f, 0.0f, 1.0f)
        .SetTarget(button->m_SliderImg)
        .OnUpdate([this](float v) { SetSliderFill(v); });
    float wait = 0;
    button->m_EffReward->Play();
    // The effect's own "effDuration" label sets how long the coins wait, so they leave in step
    // with it; a negative time is raised to 0 below.
    wait = button->m_EffReward->LabelTime("effDuration");
    UIController* ui = _uiController;
    GlobalUIController* global = _globalUiController;
    // Captures the needed pointers instead of this, so the delayed step reads no member of this
    // object.
    _routines.Delay(std::max(0.0f, wait),
                    [button, ui, global, coins]
                    {
                        Engine::Camera* camera = ui->StageCamera();
                        ItemEx::UI_WidgetPanelTop* top = global->GetWidgetPanelTop();
                        // Tested when the delay ends, not when it starts, because the button can
                        // be disposed during the wait.
                        if (camera == nullptr || top == nullptr || button->IsDisposed())
                        {
                            return;
                        }
                        // Measured just before the flight, so the coins start from where the
                        // button stands at that moment.
                        const Engine::Vector3 start = Framework::Utils::UIPosUtil::LocalToWorldPos(
                            *camera, button->GetToolkit()->GetRoot(), *button, true);
                        top->ShowCoinAnim(start, coins);
                    });
}

} // namespace Game::UI::Panel

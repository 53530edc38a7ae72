// The praise word and the spyglass nudge of the game panel, on the game loop.
#include "ui_game/Panel/GamePraise.h"

#include "gameplay/Controllers/AudioController.h"
#include "gameplay/Stage/StageController.h"
#include "ui/Toolkit.h"
#include "ui/Transition.h"

#include <algorithm>
#include <cmath>

namespace Game::UI::Panel
{
namespace
{
// Runs two once-a-second routines: one counts down the time left for the next praise page, the
// other counts the seconds until the spyglass button is shaken. OnCorrectWord feeds both through
// shared counters, refilling the countdown and zeroing the nudge count. Inject has to come before
// the start methods, which need the routines and the stage controller.
constexpr const char* SoundNudge = "Assets/AssetBundle/Audio/_search_20sec_tip.ogg";
} // namespace

void GamePraise::Inject(Di::Injector& in)
{
    in(_stageController);
    in(_audioController, Di::Optional);
    _routines.Inject(in);
}

void GamePraise::OnCorrectWord()
{
    // Tested before the refill below: a countdown that has reached 0 ends the series.
    if (_praiseSeconds <= 0)
    {
        _praiseIndex = 0;
    }
    if (PkgGame::UI_WidgetPraiseWord* praise = _view != nullptr ? _view->m_WidgetPraiseTip : nullptr)
    {
        praise->m_CShow->SetSelectedIndex(_praiseIndex);
        praise->SetVisible(true);
        praise->m_EffScale->Play({});
    }
    // Raised after the page is shown and held at 3, so quick answers show pages 0, 1, 2, 3, 3.
    _praiseIndex = std::min(3, _praiseIndex + 1);
    _praiseSeconds = PRISEWORDTIMER;
    _nudgeCount = 0;
}

void GamePraise::StartPraiseTimer()
{
    // Starting again would zero the countdown and the page in the middle of a series.
    if (PraiseTimerRunning() || !_routines.Available())
    {
        return;
    }
    _praiseTimer = _routines.Start(UpdatePerSec());
}

void GamePraise::StartNudge()
{
    if (!_routines.Available())
    {
        return;
    }
    // Two routines at once would raise the same count twice a second.
    _routines.Stop(_nudge);
    _nudge = _routines.Start(SearchTipEnumerator());
}

void GamePraise::Stop()
{
    _routines.Stop(_praiseTimer);
    _routines.Stop(_nudge);
}

Engine::Routine GamePraise::UpdatePerSec()
{
    _praiseSeconds = 0;
    _praiseIndex = 0;
    while (true)
    {
        const Engine::WaitSeconds second{1.0f};
        co_await second;
        if (_praiseSeconds > 0)
        {
            --_praiseSeconds;
        }
    }
}

Engine::Routine GamePraise::SearchTipEnumerator()
{
    _nudgeCount = 0;
    while (true)
    {
        const Engine::WaitSeconds second{1.0f};
        co_await second;
        if (!_stageController->CanShowTip())
        {
            // The seconds have to follow each other; one tick without a possible tip starts the
            // count over.
            _nudgeCount = 0;
            continue;
        }
        ++_nudgeCount;
        // The count must pass the limit: 30 does nothing, the 31st tick shakes the button.
        if (_nudgeCount > SearchNudgeSeconds)
        {
            _nudgeCount = 0;
            if (_audioController != nullptr)
            {
                _audioController->PlayAudio(SoundNudge, false);
            }
            if (Gui::Object* button = _view != nullptr ? _view->m_BtnSearch : nullptr)
            {
                const Gui::Vec2 home = button->Position();
                _view->GetToolkit()
                    ->Tweens()
                    .ToValue(0.0f, 1.0f, 0.6f)
                    .SetTarget(button)
                    .OnUpdate(
                        [button, home](float t)
                        {
                            // The shake dies out: at t 0 the offset is (0, 3), at t 0.5 it reaches
                            // at most 3 across and 1.5 down, at t 1 it is 0.
                            const float amplitude = 6.0f * (1.0f - t);
                            button->SetPosition(home.x + amplitude * std::sin(t * 40.0f),
                                                home.y + amplitude * std::cos(t * 53.0f) * 0.5f);
                        })
                    .OnComplete([button, home] { button->SetPosition(home); });
            }
        }
    }
}

} // namespace Game::UI::Panel

// The congratulation banner's letter blocks and their entrance.
#include "ui_game/ItemEx/UI_WidgetCustomTxt.h"

#include "gameplay/Controllers/AudioController.h"
#include "ui/List.h"
#include "ui/Toolkit.h"
#include "ui/Transition.h"
#include "ui_shell/ItemEx/ThemeWidgets.h"
#include "ui_shell/UIController.h"

#include <string>

namespace Game::UI::ItemEx
{

// Builds the banner's letter blocks once and replays their animations on later plays. PlayTween
// fills the list when needed and passes the blocks to Anim3, which starts them at once or after
// the fade. _labChars points to the same blocks as the list, so both must be emptied together. The
// UI controller is optional; without it the blocks appear but get no injection.
void UI_WidgetCustomTxt::Inject(Di::Injector& in)
{
    in(_uiController, Di::Optional);
}

void UI_WidgetCustomTxt::PlayTween(Controllers::AudioController* audioController, bool isFade)
{
    const std::string text = TEXT_CONGRATES;
    if (IsDisposed() || GetToolkit() == nullptr)
    {
        return;
    }
    // A full list is reused; one with fewer than eight blocks is rebuilt from nothing, so no
    // letter appears twice.
    if (m_ListZi->NumChildren() < static_cast<int>(text.size()))
    {
        _labChars.clear();
        m_ListZi->RemoveChildren(true);
        for (const char letter : text)
        {
            PkgGame::UI_LabChar* block = PkgGame::UI_LabChar::CreateInstance(*GetToolkit());
            block->SetName(std::string("Zi_") + letter);
            block->m_Lab->SetTitle(std::string(1, letter));
            if (auto* themed = dynamic_cast<UI_theme_LabBlock*>(block->m_Lab);
                themed != nullptr && _uiController != nullptr)
            {
                _uiController->DynamicItemInject(*themed);
            }
            _labChars.push_back(block);
            m_ListZi->AddChild(block);
        }
    }
    Anim3(_labChars, isFade);
    if (audioController != nullptr)
    {
        audioController->PlayAudio(BannerSound, false);
    }
}

void UI_WidgetCustomTxt::Anim3(const std::vector<PkgGame::UI_LabChar*>& labChars, bool isFade)
{
    if (IsDisposed())
    {
        return;
    }
    // The lambda keeps its own copy of the pointers because it may run after this method has
    // returned, when the fade ends.
    const auto letters = [labChars]
    {
        for (std::size_t i = 0; i < labChars.size(); ++i)
        {
            // The last of eight letters starts after 7 / 15, about 0.47 s.
            labChars[i]->m_Eff->Play({}, 1, static_cast<float>(i) / 15.0f);
        }
    };
    if (isFade)
    {
        m_EffFade->Play(letters);
    }
    else
    {
        letters();
    }
}

void UI_WidgetCustomTxt::ResetTween()
{
    for (PkgGame::UI_LabChar* block : _labChars)
    {
        block->m_Eff->Stop(true, true);
    }
}

void UI_WidgetCustomTxt::Dispose()
{
    for (PkgGame::UI_LabChar* block : _labChars)
    {
        block->m_Eff->Stop(true, false);
    }
    // The pointers are dropped before the base class disposes of the widget and its children.
    _labChars.clear();
    PkgGame::UI_WidgetCustomTxt::Dispose();
}

} // namespace Game::UI::ItemEx

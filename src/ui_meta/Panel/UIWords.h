// The word collection "Words": the words of the levels played, grouped by length with a count per
// group, and a popup with one group's words.
#pragma once

#include "bindings/PkgWords/PkgWordsBindings.h"
#include "data/Entity/GlobalDataController.h"
#include "data/Entity/LevelRecords.h"
#include "data/SDK/Word.h"
#include "di/Injector.h"
#include "docdb/Collection.h"
#include "framework/UI/ILayout.h"
#include "ui_meta/Panel/WordInfo.h"

#include <cstdint>
#include <map>
#include <memory>

namespace Di
{
class SignalBus;
}

namespace Game::Controllers
{
class IAudioController;
}

namespace Game::UI
{
class GlobalUIController;
}

namespace Game::UI::Panel
{

// Built at each opening from the stored level records: a group per word length counts the answer
// words found and those still to find (WordCollection). A tap on a group shows its words; close
// hides them. The board is locked under the window's own claim from show to hide. Main thread only.
class UIWords : public PkgWords::UI_Words, public Framework::UI::ILayout
{
public:
    void Inject(Di::Injector& in);

    void OnCreate(std::shared_ptr<Framework::UI::IUIData> data) override;
    void OnShow(std::shared_ptr<Framework::UI::IUIData> data) override;
    void OnLanguage() override {}
    void OnHide(std::shared_ptr<Framework::UI::IUIData> data) override;
    void OnClose(std::shared_ptr<Framework::UI::IUIData>) override {}
    void OnBackClick() override;

    void onBtnReturn();
    // Shows the words of the group of `wordLength` letters.
    void onItemClick(std::int32_t wordLength);
    void onDetailClose();

    const std::map<std::int32_t, Meta::WordInfo>& Groups() const { return _dicArr; }

private:
    void FillGroups();

    Di::SignalBus* _signalBus = nullptr;
    Controllers::IAudioController* _audioController = nullptr;
    DocDb::Collection<Entity::LevelEntity>* _levelCollection = nullptr;
    Entity::GlobalDataController* _globalDataController = nullptr;
    TarnelSDK::Word* _word = nullptr;
    GlobalUIController* _globalUIController = nullptr;
    std::map<std::int32_t, Meta::WordInfo> _dicArr;
    bool _leaving = false;
};

} // namespace Game::UI::Panel

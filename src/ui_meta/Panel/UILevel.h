// The level choice panel "Level": the numbered levels in chapters, the chapter of the current level
// unfolded, and a tap on an open level that starts it.
#pragma once

#include "bindings/PkgLevelChoose/PkgLevelChooseBindings.h"
#include "data/Entity/LevelRecords.h"
#include "di/Injector.h"
#include "docdb/Collection.h"
#include "framework/UI/ILayout.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Di
{
class SignalBus;
}

namespace Framework::UI
{
class UISystem;
}

namespace Gui
{
class Toolkit;
}

namespace Framework::I18n
{
class LanSystem;
}

namespace Game
{
class IGameManager;
}

namespace Game::Entity::Net
{
struct ChapterEntity;
}

namespace Game::Entity
{
class GlobalDataController;
class LevelDataController;
} // namespace Game::Entity

namespace Game::Config
{
class ConfigController;
}

namespace Game::Controllers
{
class IAudioController;
class InfoController;
} // namespace Game::Controllers

namespace Game::UI
{
class GlobalUIController;
class UIController;
} // namespace Game::UI

namespace Game::UI::Panel
{

// Built at each opening; one chapter is unfolded at a time. While it shows, the board is locked under
// the panel's own claim (released at hide). A level pick closes the home panel and this one, then
// starts the level with Force (ending a running level as not won first). Main thread only.
class UILevel : public PkgLevelChoose::UI_Level, public Framework::UI::ILayout
{
public:
    void Inject(Di::Injector& in);

    void OnCreate(std::shared_ptr<Framework::UI::IUIData> data) override;
    void OnShow(std::shared_ptr<Framework::UI::IUIData> data) override;
    void OnLanguage() override {}
    void OnHide(std::shared_ptr<Framework::UI::IUIData> data) override;
    void OnClose(std::shared_ptr<Framework::UI::IUIData>) override {}
    void OnBackClick() override { onBtnReturn(); }

    // The level that counts as current while the panel is open, and its chapter (0 for none).
    std::int32_t CurLevel() const { return _curlevel; }
    std::int32_t CurChapter() const { return _curChapter; }
    // The unfolded chapter row; null when all are folded.
    PkgLevelChoose::UI_ItemChapter* UnfoldedChapter() const { return _itemCurChapter; }
    // The chapter row of chapter `number` (1-based); null when there is none.
    PkgLevelChoose::UI_ItemChapter* ChapterRow(std::int32_t number) const;

    // Folds the unfolded chapter; unfolds `row` (chapter `number`) unless it was the unfolded one.
    void onChapterClick(std::int32_t number, PkgLevelChoose::UI_ItemChapter* row);
    // Selects `row` and leaves the panel to start `level`.
    void OnLevelClick(std::int64_t level, PkgLevelChoose::UI_ItemLevel* row);
    // Leaves the panel back to the view beneath.
    void onBtnReturn();

private:
    void ItemLevelChoose(PkgLevelChoose::UI_ItemLevel* row, bool selected);
    void ThemeSet(PkgLevelChoose::UI_ItemChapter& row);
    void FoldChapter();
    static void FitChapterRow(PkgLevelChoose::UI_ItemChapter& row);

    Di::SignalBus* _signalBus = nullptr;
    DocDb::Collection<Entity::LevelInfoEntity>* _levelInfoCollection = nullptr;
    std::shared_ptr<Entity::Net::ChapterEntity> _chapterEntity;
    Entity::GlobalDataController* _globalDataController = nullptr;
    Entity::LevelDataController* _levelDataController = nullptr;
    Config::ConfigController* _configController = nullptr;
    Framework::UI::UISystem* _uiSystem = nullptr;
    Gui::Toolkit* _toolkit = nullptr;
    Framework::I18n::LanSystem* _lanSystem = nullptr;
    Controllers::IAudioController* _audioController = nullptr;
    IGameManager* _gameManager = nullptr;
    GlobalUIController* _globalUIController = nullptr;
    UIController* _uiController = nullptr;
    Controllers::InfoController* _infoController = nullptr;

    std::int32_t _curlevel = 0;
    std::int32_t _curChapter = 0;
    std::int32_t _chapterSize = 0;
    PkgLevelChoose::UI_ItemChapter* _itemCurChapter = nullptr;
    PkgLevelChoose::UI_ItemLevel* _itemLevelChoose = nullptr;
    std::string _themeBgurl1;
    std::string _themeBgurl2;
    std::vector<std::shared_ptr<Entity::LevelInfoEntity>> datas;
    std::vector<Gui::Object*> tweenObjs;
    std::vector<Gui::Object*> tweenObjsLeave;
    bool _leaving = false;
};

} // namespace Game::UI::Panel

// The answer list of the game panel: one strip of letter slots per answer word, in rows above the
// board; it publishes where every slot sits (the fly targets), reveals found words, shows hint letters,
// the circles of words that can be formed now and the preview of the letters being swiped.
#pragma once

#include "bindings/PkgGame/PkgGameBindings.h"
#include "data/Helpers/GameType.h"
#include "di/Connection.h"
#include "engine/Math.h"
#include "framework/UI/IUIElementEx.h"
#include "gameplay/UI/IAnswerList.h"
#include "gameplay/UI/UIGameData.h"
#include "ui/UITweens.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace Di
{
class Container;
class SignalBus;
} // namespace Di

namespace Framework::I18n
{
class LanSystem;
}

namespace Game
{
class StageController;
}

namespace Game::Config
{
class ConfigController;
}

namespace Game::Controllers
{
class AudioController;
}

namespace Game::Entity
{
class DailyDataController;
class GlobalDataController;
class LevelDataController;
} // namespace Game::Entity

namespace Tween
{
class TweenManager;
}

namespace Game::UI
{
class GlobalUIController;
class UIController;
} // namespace Game::UI

namespace Game::UI::ItemEx
{
class UI_WidgetDictionary;
class UI_WidgetParrot;
class UI_WidgetPicture;
class UI_WidgetQuotes;

// One answer word's strip: the slot cells, the hint circle and the word label shown once found.
class UI_WidgetWordPoint : public PkgGame::UI_WidgetWordPoint
{
public:
    // Lays out `length` slot cells of `slotSize` units in the strip.
    void BuildSlots(int length, float slotSize);
    int SlotCount() const { return static_cast<int>(_slots.size()); }
    Gui::Object* Slot(int index) const;

    bool IsCircleShown() const { return _isCircleShow; }
    // Fades the circle in (0 to 1 over 0.5 s), then pulses it between 1 and 0.3, 1 s each way.
    void ShowCircle();
    // Stops the pulse and fades the circle out over 0.2 s.
    void HideCircle();
    void Dispose() override;

private:
    void Pulse(bool down);

    std::vector<Gui::Object*> _slots;
    bool _isCircleShow = false;
    Gui::TweenHandle _tweener;
};

// One hint record per answer slot still to find: which letters have a hint letter, and its label.
struct WordPointInfo
{
    std::string Word;
    // The slot key of the word (the word, or "WORD#2" for a second copy).
    std::string Key;
    std::set<std::int32_t> HashStore;
    std::map<std::int32_t, PkgGame::UI_LabTipChar*> _dicHasTipChar;

    // The hint letter of `index` on `strip` (one label per index: a second call reuses it); its
    // text starts transparent and fades in over 1.2 s when `autoShow`.
    PkgGame::UI_LabTipChar* ShowLabTip(std::int32_t index, UI_WidgetWordPoint& strip, bool autoShow);
    // ShowLabTip (fading in) for every index of `indices` that has no label yet.
    void Refresh(const std::set<std::int32_t>& indices, UI_WidgetWordPoint& strip);
    // Disposes every hint label.
    void Clear();

    bool operator==(const std::string& word) const { return Word == word; }
};

class UI_WidgetWorldVerList : public PkgGame::UI_WidgetWorldVerList,
                              public Framework::UI::IUIElementEx,
                              public IAnswerList
{
public:
    static constexpr float IMGPOINT_WH = 84.0f;

    void Inject(Di::Injector& in) override;
    // Reads the rows' line gap, subscribes the reveal and the preview, hides the preview.
    void Initialize() override;
    void Dispose() override;

    // Lays the list out for the level of `data`; `wordLibPos` is the bonus button's screen point.
    void OnShow(const std::string& theme, std::shared_ptr<UIGameData> data, Engine::Vector3 wordLibPos,
                GameType gameType, bool isReset);
    void OnHide() {}

    // IAnswerList.
    void FireCharsPos(float scale) override;
    void ShowWordPreview(const Signal::UILetterChooseSignal& signal) override;
    void ShowRandomTip(const std::vector<std::int32_t>& keys) override;
    // The hint prop's letters, their trails starting at `start` (UI-root coordinates).
    void ShowRandomTip(const std::vector<std::int32_t>& keys, Engine::Vector2 start);

    // Circles on the strips of the words the board can form now (only once the level has hints).
    void ShowCorrectPointCircle();

    void ShowWidgetParrot(const std::string& message, bool isReShow);
    void HideWidgetParrot(bool isAllHide);
    void SwitchParrot();
    void FadeParrotLab(bool isFade);

    // The definition popup of a found word, on the game panel (so it closes with it); the list
    // remembers the last one until it is disposed.
    void DictionnaryQuery(const std::string& word);
    // Closes the last definition popup while it is open (a window opens over the game).
    void CheckCloseWidgetDic();
    UI_WidgetDictionary* WidgetDictionary() const { return _widgetDictionary; }
    // The parrot of the mode: the normal one in numbered levels, the clue parrot in clue
    // challenges; null in the other modes.
    UI_WidgetParrot* ModeParrot() const;
    UI_WidgetPicture* PictureBoard() const;
    UI_WidgetQuotes* QuotesBoard() const;

    void PlayEnterScale();
    void PlayEnterScaleEff(std::function<void()> onComplete);
    void StopEnterScaleEff();

    // Counts one more word whose letters started flying; true when it is the last answer word.
    bool IsLastCorrectWord();

    // For the game panel and tests.
    const std::vector<std::string>& FullWords() const { return _fullWords; }
    const std::vector<std::string>& GainWords() const { return _gainWords; }
    const std::map<std::string, std::vector<Engine::Vector3>>& WordPoints() const { return _wordPoints; }
    UI_WidgetWordPoint* Strip(const std::string& key) const;
    const WordPointInfo* PointInfo(const std::string& key) const;
    // Rows laid out by the last layout, and the rows that hold a word.
    int RowCount() const;
    int FilledRowCount() const;
    float RowScale() const { return _rowScale; }
    int FoundCount() const { return _wordHasStartMoveWordCount; }
    bool IsParrotShow() const { return _isParrotShow; }

    // Coin marks of a daily challenge (UI_WidgetWorldVerListGold.cpp): up to the day's remaining
    // number of marks on random letter slots of the answers still to find.
    static constexpr int CoinsPerMark = 5;
    static constexpr const char* MarkReason = "答案栏随机奖励";
    void RanLabPointGold();
    // A found answer's marks: 5 coins each, one flight each, the day's remaining number lowered.
    void OnCorrectWordOfGold(const std::string& key);
    // The marks on the strip of a slot key, by letter index (for tests).
    std::map<std::int32_t, PkgGame::UI_LabPointGold*> PointGolds(const std::string& key) const;

private:
    void CacGameWordFlyPos();
    // Picture and quotation challenges: the board lays the answers out and publishes the fly
    // targets; answers found before the show are filled in at once.
    void ShowBoard();
    // The reveal of a found answer on the board of a picture or quotation challenge.
    void ShowBoardWord(const std::string& word);
    void ForgetWidgetDictionary();
    float ComposingWords2();
    UI_WidgetWordPoint* AddWordLab(PkgGame::UI_WidgetWorldHorList& row, const std::string& word,
                                   const std::string& key);
    void ShowHasWord();
    void InternalShowWordLab(const std::string& key);
    void ShowWordTip(WordPointInfo& info);
    void ShowWordEff(const Signal::UICorrectWordMoveEndSignal& signal);
    void FireWordPointPos(float scale);
    Engine::Vector3 RootToScreen(Gui::Vec2 rootPoint) const;
    // A word trail of the stage's effect pool from `start` (UI root) to the centre of `lab`; false
    // when no trail can fly (no pool or no stage camera).
    bool FlyTrail(Engine::Vector2 start, PkgGame::UI_LabTipChar& lab, std::function<void()> landed);
    WordPointInfo* FindNonGain(const std::string& key);
    // The slot key of a word still to find (its first copy not yet found); empty when none.
    std::string NonGainKeyOf(const std::string& word) const;
    void AddGainWord(const std::string& key);

    Di::SignalBus* _signalBus = nullptr;
    Entity::LevelDataController* _levelDataController = nullptr;
    StageController* _stageController = nullptr;
    UIController* _uiController = nullptr;
    Controllers::AudioController* _audioController = nullptr;
    Config::ConfigController* _configController = nullptr;
    Framework::I18n::LanSystem* lanSystem = nullptr;
    Tween::TweenManager* _tweens = nullptr;
    Di::Container* _diContainer = nullptr;
    UI_WidgetDictionary* _widgetDictionary = nullptr;

    std::vector<std::string> _fullWords;
    // The slot keys of _fullWords, index for index.
    std::vector<std::string> _fullKeys;
    // Found slot keys, shorter words first, each once.
    std::vector<std::string> _gainWords;
    std::vector<std::string> _gainWordList;
    std::vector<WordPointInfo> _nonGainWords;
    std::map<std::string, UI_WidgetWordPoint*> _dicLabWord;
    std::map<std::string, std::vector<Engine::Vector3>> _wordPoints;
    std::vector<PkgGame::UI_WidgetWorldHorList*> _rows;
    std::vector<int> _rowWordCount;
    Engine::Vector3 _wordLibPos;
    float _pointSize = IMGPOINT_WH;
    float _rowScale = 1.0f;
    int InitVerLineGap = 0;
    GameType _gameType = GameType::Common;
    std::shared_ptr<UIGameData> _gameData;
    int _wordHasStartMoveWordCount = 0;
    Gui::TweenHandle _tweenerEnterScale;
    Gui::TweenHandle _fadeClear;
    bool _isParrotShow = false;
    std::vector<Di::Connection> _connections;
    Entity::DailyDataController* _dailyDataController = nullptr;
    Entity::GlobalDataController* _globalDataController = nullptr;
    GlobalUIController* _globalUiController = nullptr;
    // Slot key -> letter index -> its coin mark.
    std::map<std::string, std::map<std::int32_t, PkgGame::UI_LabPointGold*>> _pointGolds;
    void ClearPointGolds();
};

} // namespace Game::UI::ItemEx

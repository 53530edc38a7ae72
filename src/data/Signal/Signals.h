// The signals the game's services, panels and widgets exchange over the signal bus.
// A sender makes a new object per firing, fills it and fires it; receivers only read it.
#pragma once

#include "data/Config/ConfigSheets.h"
#include "data/Helpers/DateTime.h"
#include "data/Helpers/GameType.h"
#include "data/Net/ServiceRecords.h"
#include "engine/Math.h"
#include "framework/UI/EState.h"
#include "framework/UI/IUIData.h"

#include <climits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Game::Entity
{
struct DailyEntity;
}

namespace Game::Signal
{

// Which overlay the top panel draws for a tutorial step.
enum class TutorialType : int
{
    Game = 0,
    Prop = 1,
    Daily = 2,
    GainBounds = 3,
    InstAD = 4,
};

// Values of GamePropSignal::Type (not the prop numbers of the player record).
struct GamePropType
{
    static constexpr int Spyglass = 1;
    static constexpr int Hint = 2;
    static constexpr int Shuffle = 3;
    static constexpr int Parrot = 4;
};

// Values of UILetterChooseSignal::Correct.
struct LetterChooseCode
{
    static constexpr int Selecting = 1;
    static constexpr int Answer = 2;
    static constexpr int Rejected = 3;
    static constexpr int NewBonus = 4;
    static constexpr int RepeatBonus = 5;
};

// Values of ParrotSignal::ShowStatus.
struct ParrotShowStatus
{
    static constexpr int TouchBegan = 0;
    static constexpr int ShowClue = 1;
    static constexpr int NextClue = 2;
    static constexpr int Hide = 3;
};

// Values of TipSignal::TipType.
struct ETipType
{
    static constexpr int EToast = 1;
    static constexpr int EGotIt = 2;
    static constexpr int EPush = 3;
    static constexpr int EPushCountdown = 4;
};

// Start a numbered level or a daily challenge; `Level` INT_MIN stands for the current level.
struct GameStartSignal
{
    int Level = INT_MIN;
    bool Force = false;
    GameType Type = GameType::Common;
    std::string StartDate; // "yyyy-MM-dd" for a daily challenge

    GameStartSignal() = default;
    GameStartSignal(int level, GameType type, bool force) : Level(level), Force(force), Type(type) {}
};

// A level ended (senders always set Success true).
struct GameEndSignal
{
    bool Success = false;

    GameEndSignal() = default;
    explicit GameEndSignal(bool success) : Success(success) {}
};

// The app is quitting; nothing handles it.
struct GameQuitSignal
{
};

// Locks (false) or unlocks (true) the board while something covers it. The board lock is held
// by owners: `Owner` names the sender's claim (usually the panel itself), and an unlock releases
// only that owner's claim; senders that name no owner share one claim.
struct GameLockSignal
{
    bool Touchable = false;
    const void* Owner = nullptr;

    explicit GameLockSignal(bool touchable, const void* owner = nullptr) : Touchable(touchable), Owner(owner)
    {
    }
};

// The player left the level with the game panel's back button.
struct GameReturnMainSignal
{
};

// A prop was used from the game panel; `UseCoin` the coins paid, `TipWord` for the spyglass.
struct GamePropSignal
{
    int Type = 0;
    int UseCoin = 0;
    std::string TipWord;

    GamePropSignal() = default;
    explicit GamePropSignal(int type) : Type(type) {}
};

// The blocks of a new level have dropped in.
struct UIStartSignal
{
    bool IsNeedReAnim = true;
};

// Show, hide or close the panel named `Name`, passing `data` to it.
struct UISignal
{
    std::string Name;
    Framework::UI::EState eState = Framework::UI::EState::EShow;
    std::shared_ptr<Framework::UI::IUIData> data;

    UISignal() = default;
    UISignal(std::string uiName, Framework::UI::EState state) : Name(std::move(uiName)), eState(state) {}
    UISignal(std::string uiName, Framework::UI::EState state, std::shared_ptr<Framework::UI::IUIData> uiData)
        : Name(std::move(uiName)), eState(state), data(std::move(uiData))
    {
    }
};

// Makes the game panel touchable or not.
struct UILockSignal
{
    bool Touchable = false;
    // The sender's claim on the game panel's lock, as for GameLockSignal; null for senders that name none.
    const void* Owner = nullptr;

    explicit UILockSignal(bool touchable, const void* owner = nullptr) : Touchable(touchable), Owner(owner) {}
};

// Refreshes the top bar's coins: with IsTweenValue and AddNum > 0 the shown number grows by
// AddNum (one step of a coin flight); otherwise the stored count is shown.
struct UICoinSignal
{
    long long AddNum = 0;
    bool IsTweenValue = false;

    UICoinSignal() = default;
    UICoinSignal(bool isTweenValue, long long addNum) : AddNum(addNum), IsTweenValue(isTweenValue) {}
};

// The shown colour theme changed.
struct UIThemeSignal
{
    int LastThemeId = 0;
    int CurThemeId = 0;
};

// Screen points (pixels, origin bottom left) of each answer word's letter slots and the bonus button.
struct UITargetSignal
{
    std::map<std::string, std::vector<Engine::Vector3>> FlyTargets;
    Engine::Vector3 CollectTarget;
    float Scale = 0;
    Engine::Vector3 AnswerBgBottom;

    UITargetSignal() = default;
    UITargetSignal(std::map<std::string, std::vector<Engine::Vector3>> flyTargets, float scale,
                   Engine::Vector3 collectTarget, Engine::Vector3 answerBgBottom)
        : FlyTargets(std::move(flyTargets)), CollectTarget(collectTarget), Scale(scale),
          AnswerBgBottom(answerBgBottom)
    {
    }
};

// All letters of a found word arrived in the answer list.
struct UICorrectWordMoveEndSignal
{
    std::string Word;
    bool IsLast = false;

    explicit UICorrectWordMoveEndSignal(std::string word, bool isLast = false)
        : Word(std::move(word)), IsLast(isLast)
    {
    }
};

// Feedback for the word preview above the board (`Correct` a LetterChooseCode).
struct UILetterChooseSignal
{
    bool TouchState = false;
    std::string Letters;
    int Correct = 0;

    UILetterChooseSignal(std::string letters, bool touchState, int correct)
        : TouchState(touchState), Letters(std::move(letters)), Correct(correct)
    {
    }
};

// A bonus word was collected; no word means a repeated one only shakes the button.
struct UICollectBonusSignal
{
    std::optional<std::string> BonusWord;

    UICollectBonusSignal() = default;
    explicit UICollectBonusSignal(std::string bonusWord) : BonusWord(std::move(bonusWord)) {}
};

// The letters of a found word start flying.
struct UICorrectWordMoveStartSignal
{
    std::string Word;

    explicit UICorrectWordMoveStartSignal(std::string word) : Word(std::move(word)) {}
};

// A full-screen window opens over the home or game view (IsMainToWindow true) or closed.
struct UIPanelSwitchWindowSignal
{
    bool IsForceWindow = false;
    bool IsMainToWindow = false;
    bool IsImmediately = false;
    bool IsClear = false;

    explicit UIPanelSwitchWindowSignal(bool isMainToWindow, bool isImmediately = false)
        : IsMainToWindow(isMainToWindow), IsImmediately(isImmediately)
    {
    }
};

// The next clue sentence of a clue challenge.
struct UICluesSignal
{
    std::string Context;

    UICluesSignal() = default;
    explicit UICluesSignal(std::string context) : Context(std::move(context)) {}
};

// A calendar day that is not after today was tapped.
struct UIDailyItemSignal
{
    int DayNo = 0;
    Helpers::DateTime DailyDate;
    std::shared_ptr<Game::Entity::DailyEntity> Entity;
};

// Fades the home panel out (true) or in.
struct UIMainFadeSignal
{
    bool FadeOut = false;

    UIMainFadeSignal() = default;
    explicit UIMainFadeSignal(bool fadeOut) : FadeOut(fadeOut) {}
};

// End of the star flight after a daily result (declared, never fired).
struct UIDailyResultStarFly
{
};

// The once-a-second tick of the offer countdowns.
struct UILimitedPerMinSignal
{
    bool IsDisappearView = false;
    std::string RemainFormat;

    UILimitedPerMinSignal() = default;
    explicit UILimitedPerMinSignal(bool isDisappearView) : IsDisappearView(isDisappearView) {}
    explicit UILimitedPerMinSignal(std::string remainFormat) : RemainFormat(std::move(remainFormat)) {}
};

// Shows or hides the limited-offer button, with or without its particles.
struct UILimitedTipSignal
{
    bool IsForceVisableTip = false;
    bool IsPartical = false;

    UILimitedTipSignal(bool isForceVisableTip, bool ispartical)
        : IsForceVisableTip(isForceVisableTip), IsPartical(ispartical)
    {
    }
};

// Opens the rewarded-video offer for a placement; ignored without a record.
struct UIInduceAdPanelSignal
{
    std::string AdName;
    std::shared_ptr<Game::CloudData> CloudData;
    bool IsShowBox = false;

    UIInduceAdPanelSignal(std::shared_ptr<Game::CloudData> data, std::string adName)
        : AdName(std::move(adName)), CloudData(std::move(data))
    {
    }

    // The gift box icon for the record's `current`: "coinsFree" -1, "coinsReward" 0, "shuffle" 1,
    // "get_start" 2, "lightning" 3, anything else (or no record) 0.
    int GetPopBoxType() const;
};

// A purchase completed and its goods were granted; either record may be absent.
struct PurchaseSignal
{
    std::string ProductID;
    std::shared_ptr<::ShopConfigData> ShopConfigData;
    std::shared_ptr<Game::GiftInfo> GiftInfo;
};

// Result of the social sign-in.
struct FBLoginSignal
{
    bool Success = false;
};

// The rewarded video of a placement reached a state.
struct RewardADSignal
{
    std::string PlaceID;
    Game::ADStatus ADStatus = Game::ADStatus::OPEN;
};

// A rewarded video finished loading.
struct RewardLoadSignal
{
};

// Drives the parrot (`ShowStatus` a ParrotShowStatus).
struct ParrotSignal
{
    int ShowStatus = 0;
};

// A tip on the top overlay (`TipType` an ETipType).
struct TipSignal
{
    std::string Message;
    int TipType = ETipType::EToast;
};

// The top overlay's reward tip (handled, never fired).
struct RewardTipSignal
{
    int RewardType = 0;
    int RewardNum = 0;
    std::string RewardTipInfo;

    RewardTipSignal(int rewardType, int rewardNum) : RewardType(rewardType), RewardNum(rewardNum) {}
};

// One tutorial step.
struct TutorialSignal
{
    std::string Message;
    Engine::Vector2 MsgPosition;
    Engine::Vector3 ArrowPosition;
    Signal::TutorialType TutorialType = Signal::TutorialType::Game;
    int TutorialNo = 0;
    bool IsGotIt = false;
};

// The player tapped the notice before an interstitial.
struct ADInstSignal
{
    bool Show = false;
};

// Defined for completeness; not declared on the bus, so it cannot be fired.
struct UILongTimeSearchShakeSignal
{
};

} // namespace Game::Signal

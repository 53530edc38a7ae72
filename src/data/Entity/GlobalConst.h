// Constants of the player's economy, the daily calendar, the game panel and the tips.
#pragma once

#include "engine/Math.h"

#include <cstdint>

namespace Game
{

// Fixed numbers the player state and the daily calendar apply. Other parts of the game add their
// own constants here when they share them.
class GlobalConst
{
public:
    // Coins of a level-pass reward.
    static constexpr std::int64_t GAME_LEVELPASS_COIN = 30;
    // Bonus words collected for one bonus-word reward, and its coins.
    static constexpr std::int32_t BounsRewardWordCount = 25;
    static constexpr std::int64_t BounsRewardGoldNum = 25;
    // Seconds of a day away, and the welcome-back reward: at least 3 days away, at most 10 days
    // counted, 50 coins per day.
    static constexpr std::int64_t SecPerDay = 86400;
    static constexpr std::int64_t RegressMinDay = 3;
    static constexpr std::int64_t RegressMaxDay = 10;
    static constexpr std::int64_t RegressRewardNumPerDay = 50;
    // The rating request is due from this level on.
    static constexpr std::int32_t RateShowLevel = 41;
    // Banners show above this highest unlocked level.
    static constexpr std::int32_t UNLOCK_BANNER_LEVEL = 20;
    // Stands for "the current level" in a level-start request.
    static constexpr std::int32_t CurrentLevelRequest = -2147483647 - 1;

    // Board cells: the letter of an empty cell, the node id of an empty cell, and the position
    // the board queries give for a cell that is not on the board.
    static constexpr char NullChar = '0';
    static constexpr std::int32_t NullId = -1;
    static constexpr Engine::Vector2Int ErrorVec2Int{-1, -1};
    // The same for a point in board units.
    static constexpr Engine::Vector2 ErrorVec2{-1, -1};
    // The side of a board cell in world units: the block of cell (x, y) rests at
    // (x * NodeWidth, (y + 0.5) * NodeWidth, 0).
    static constexpr float NodeWidth = 1.27f;

    // Content cursor bounds of the daily kinds: clue, picture, board-only, quotation challenges.
    static constexpr std::int32_t TYPE_1_COUNT = 10;
    static constexpr std::int32_t TYPE_2_COUNT = 102;
    static constexpr std::int32_t TYPE_3_COUNT = 213;
    static constexpr std::int32_t TYPE_4_COUNT = 85;
    // Coin marks placed on a daily challenge's answer list when its day record is made or reset.
    static constexpr std::int32_t CHAR_GOLD_DEFAULT_NUM = 5;
    // Star tiers of a month of daily challenges and their coins.
    static constexpr std::int32_t DailyRewardLimit1 = 5;
    static constexpr std::int32_t DailyRewardLimit2 = 10;
    static constexpr std::int32_t DailyRewardLimit3 = 15;
    static constexpr std::int32_t DailyRewardLimit4 = 20;
    static constexpr std::int32_t DailyRewardGold1 = 25;
    static constexpr std::int32_t DailyRewardGold2 = 50;
    static constexpr std::int32_t DailyRewardGold3 = 75;
    static constexpr std::int32_t DailyRewardGold4 = 100;

    // Coin prices of the props when the player has none: shuffle, hint, spyglass, parrot.
    static constexpr std::int32_t costReset = 50;
    static constexpr std::int32_t costTip = 200;
    static constexpr std::int32_t costSearch = 100;
    static constexpr std::int32_t costParrot = 25;
    // Letters of a theme title's longest piece above which its font shrinks.
    static constexpr std::int32_t THEMENAME_FONT_CHANGE = 12;

    // Texts of the tips and tutorial steps, as the language texts look them up.
    static constexpr const char* LanProp3TipShow = "Please follow the first letter to find the answer.";
    static constexpr const char* FristEnterPhotoTip =
        "Follow the clues in the picture to find words to complete the challenge.";
    static constexpr const char* FristEnterQuotesTip =
        "Find the correct words to fill in the blanks in quote.";
    // {0}: the first level at which the daily challenges open.
    static constexpr const char* UnlockDailyTip =
        "Reach [b][color=#D264DC]level {0}[/color][/b] to unlock Daily Challenge.";
    static constexpr const char* LanParrotTutorialTip =
        "Tap here, the [b][color=#D264DC]parrot[/color][/b] will give the clue of the word";
};

} // namespace Game

// The figures of the climb from the first numbered level to the last.
#include "contentlib/LevelRules.h"

#include <algorithm>
#include <cmath>

namespace ContentLib
{
namespace
{

// Where level n stands between the first and the last (0 to 1).
double Progress(int levelId)
{
    return static_cast<double>(levelId - 1) / (LevelRulesCount - 1);
}

// An even-running fraction of a level number (0 to 1): levels take a rule's next step one by one
// over a stretch of levels instead of all at once.
double Dither(int levelId, double salt)
{
    return std::fmod(levelId * 0.6180339887 + salt, 1.0);
}

int StepFamiliarity(int levelId)
{
    struct Step
    {
        int upTo;
        int familiarity;
    };
    static constexpr Step Steps[] = {{300, 35}, {700, 40}, {1100, 50}, {1400, 55}, {1700, 60}};
    for (const auto& step : Steps)
    {
        if (levelId <= step.upTo)
        {
            return step.familiarity;
        }
    }
    return 70;
}

} // namespace

// Slow at first, so that the first bands do not climb steeply in proportion.
int TargetLetters(int levelId)
{
    return static_cast<int>(std::lround(12.0 + 28.0 * std::pow(Progress(levelId), 1.3) * 26.0 / 28.0));
}

int TargetWords(int levelId)
{
    const double meanLength = 3.7 + 0.7 * Progress(levelId);
    // Rounded up or down by a fraction that runs evenly over the levels, so that a band of levels
    // takes the count's fractional part into its mean instead of stepping from one count to the next.
    const double dither = std::fmod(levelId * 0.6180339887, 1.0);
    return std::clamp(static_cast<int>(std::floor(TargetLetters(levelId) / meanLength + dither)), 3, 8);
}

// Long words only once the letters fill the board they need (see BoardFor): 6 x 5 holds 22,
// 6 x 6 27.
int MaxLength(int levelId)
{
    const int letters = TargetLetters(levelId);
    return letters <= 20 ? 5 : letters <= 27 ? 6 : 7;
}

int MaxFamiliarity(int levelId)
{
    return StepFamiliarity(
        std::min(LevelRulesCount, levelId + static_cast<int>(200.0 * Dither(levelId, 0.37))));
}

// Three on the first ten levels, then two, and from level 201 to 1,000 a growing share of the
// levels (all after) one, so that the hidden answers a player meets rise level by level.
int OpenWords(int levelId)
{
    if (levelId <= 10)
    {
        return 3;
    }
    const double oneOpen = std::clamp((levelId - 200) / 800.0, 0.0, 1.0);
    return Dither(levelId, 0.71) < oneOpen ? 1 : 2;
}

// A word as long as a column is tall stands only as a whole column, which nothing can hide: the
// rows must hold the longest word.
LevelShape BoardFor(int letters, int longest)
{
    static constexpr int Sizes[][2] = {{5, 5}, {6, 5}, {6, 6}, {7, 6}, {7, 7}};
    for (const auto& size : Sizes)
    {
        if (size[0] * size[1] * 75 / 100 >= letters && size[1] >= longest)
        {
            return {size[0], size[1], 0, longest, 0, 2};
        }
    }
    return {7, 7, 0, longest, 0, 2};
}

} // namespace ContentLib

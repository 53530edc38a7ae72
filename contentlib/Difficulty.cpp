// The difficulty score: letters, length, familiarity, hidden answers and dead-end orders.
#include "contentlib/Difficulty.h"

#include "contentlib/BoardQuality.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <utility>

namespace ContentLib
{
namespace
{

// Orders of finding the remaining words from a board: how many, and how many end stuck.
class OrderCount
{
public:
    OrderCount(const std::vector<std::string>& words, std::size_t budget) : _words(words), _budget(budget) {}

    // Walks every order of finds depth first. The pair holds all orders first and the stuck ones
    // second, so a stuck order counts in both and solving orders are the difference. Doubles are
    // used because 21! already exceeds 64 bits.
    std::pair<double, double> Run(const Board& board, std::uint32_t remaining)
    {
        if (remaining == 0)
        {
            return {1, 0};
        }
        // The key joins the letters left with the bits of the words still to find, so orders that
        // meet in the same state are counted once and reused.
        std::string key = board.Text();
        key.append(reinterpret_cast<const char*>(&remaining), sizeof(remaining));
        if (const auto found = _memo.find(key); found != _memo.end())
        {
            return found->second;
        }
        // Out of budget: the board is counted neither way rather than as a dead end.
        if (_memo.size() >= _budget)
        {
            return {0, 0};
        }
        std::pair<double, double> total{0, 0};
        bool moved = false;
        for (std::size_t i = 0; i < _words.size(); ++i)
        {
            if ((remaining & (1u << i)) == 0)
            {
                continue;
            }
            // A word that reads at two places counts as two orders, since each removal can leave a
            // different board.
            for (const WordRun& run : board.FindRuns(_words[i]))
            {
                Board next = board;
                next.Remove(run, static_cast<int>(_words[i].size()));
                const auto [orders, stuck] = Run(next, remaining & ~(1u << i));
                total.first += orders;
                total.second += stuck;
                // Set even when the deeper call ran out of budget and gave {0, 0}, so such a board
                // isn't taken for a dead end.
                moved = true;
            }
        }
        if (!moved)
        {
            total = {1, 1};
        }
        _memo.emplace(std::move(key), total);
        return total;
    }

private:
    const std::vector<std::string>& _words;
    std::size_t _budget;
    std::unordered_map<std::string, std::pair<double, double>> _memo;
};

} // namespace

int FamiliarityRank(int familiarity)
{
    static constexpr int Sizes[] = {10, 20, 35, 40, 50, 55, 60, 70, 80};
    for (int rank = 0; rank < static_cast<int>(std::size(Sizes)); ++rank)
    {
        // The first size not below the value wins: 36 passes 35 and gets rank 3 (size 40), while
        // 81 falls through to 9.
        if (familiarity <= Sizes[rank])
        {
            return rank;
        }
    }
    return 9;
}

Difficulty MeasureDifficulty(const Board& board, const std::vector<std::string>& words,
                             const std::vector<int>& familiarity, std::size_t stateBudget)
{
    Difficulty d;
    // Each word needs a bit of the 32-bit mask, and an empty list would divide by zero below; both
    // return all zeros.
    if (words.empty() || words.size() > 32)
    {
        return d;
    }
    for (const auto& word : words)
    {
        d.letters += static_cast<int>(word.size());
    }
    d.meanLength = static_cast<double>(d.letters) / static_cast<double>(words.size());
    double ranks = 0;
    for (std::size_t i = 0; i < words.size(); ++i)
    {
        // A word without a familiarity counts as rarest, rank 9.
        ranks += FamiliarityRank(i < familiarity.size() ? familiarity[i] : 99);
    }
    d.familiarity = ranks / static_cast<double>(words.size());
    d.readable = ReadableAnswers(board, words);
    d.hidden = static_cast<int>(words.size()) - d.readable;
    OrderCount count(words, stateBudget);
    // Shifting a 32-bit value by 32 is undefined, hence the separate case; three words give binary
    // 111.
    const std::uint32_t all = words.size() == 32 ? ~0u : ((1u << words.size()) - 1u);
    const auto [orders, stuck] = count.Run(board, all);
    d.solvingOrders = orders - stuck;
    d.stuckOrders = stuck;
    d.deadEnds = orders > 0 ? stuck / orders : 0;
    // ln(words!): the orders of the words alone when nothing stands in their way.
    double free = 0;
    for (std::size_t k = 2; k <= words.size(); ++k)
    {
        free += std::log(static_cast<double>(k));
    }
    if (free > 0)
    {
        // With three words and 2 solving orders, ln 2 / ln 6 is about 0.39, so tightness is about
        // 0.61. Words reading at several places can push the ratio above 1, which the clamp turns
        // into 0.
        const double open = d.solvingOrders >= 1 ? std::log(d.solvingOrders) / free : 0;
        d.tightness = std::clamp(1.0 - open, 0.0, 1.0);
    }
    d.score = d.letters + 2.0 * (d.meanLength - 3.0) + 1.5 * d.familiarity + 2.0 * d.hidden +
              4.0 * d.tightness + 8.0 * d.deadEnds;
    return d;
}

} // namespace ContentLib

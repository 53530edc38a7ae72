// The daily gift box.
#include "services/Controllers/GiftController.h"

#include "data/Entity/GlobalDataController.h"
#include "data/Helpers/TimeHelper.h"

#include <random>

namespace Game::Controllers
{

// Decides whether a daily gift is due and picks it. GetReward asks ShowGift, then either draws
// through RandomGift or returns the sheet's first row. RandomGift filters rows with
// CheckPropUnlock and turns a random number into a row with PickByWeight. Nothing here records
// that a gift was taken.
GiftController::GiftController()
{
    // Held by shared pointer so that copies of _random advance one sequence instead of repeating
    // each other.
    auto engine = std::make_shared<std::mt19937_64>(std::random_device{}());
    _random = [engine](std::int64_t bound)
    { return std::uniform_int_distribution<std::int64_t>(0, bound - 1)(*engine); };
}

void GiftController::Inject(Di::Injector& in)
{
    in(_globalDataController);
    in(_giftConfig);
    in(_timeHelper);
}

bool GiftController::ShowGift() const
{
    return _globalDataController->LastGiftTime() <
           Helpers::TimeHelper::DateToTimeStamp(_timeHelper->LocalToday());
}

std::shared_ptr<GiftConfigData> GiftController::GetReward()
{
    if (ShowGift())
    {
        return RandomGift();
    }
    return _giftConfig->dataArray.empty() ? nullptr : _giftConfig->dataArray.front();
}

bool GiftController::CheckPropUnlock(int type) const
{
    if (type >= 1 && type <= 3)
    {
        return _globalDataController->GetPropUnlock(type);
    }
    // Type 100 needs no unlocking; any other type outside 1 to 3 is refused.
    return type == 100;
}

std::shared_ptr<GiftConfigData>
GiftController::PickByWeight(const std::vector<std::shared_ptr<GiftConfigData>>& candidates, std::int64_t r)
{
    std::int64_t total = 0;
    for (const auto& row : candidates)
    {
        // With weights 5, 0, 3 the totals are 5, 5, 8, so r = 4 picks the first row and r = 5 the
        // third. A weight of 0 or less is never picked.
        total += row->weight > 0 ? row->weight : 0;
        if (total > r)
        {
            return row;
        }
    }
    return nullptr;
}

std::shared_ptr<GiftConfigData> GiftController::RandomGift()
{
    const auto& rows = _giftConfig->dataArray;
    if (rows.empty())
    {
        return nullptr;
    }
    if (!_globalDataController->IsRewardGain())
    {
        // A copy, so that setting the count leaves the shared sheet row unchanged.
        auto first = std::make_shared<GiftConfigData>(*rows.front());
        first->count = 200;
        return first;
    }
    std::vector<std::shared_ptr<GiftConfigData>> candidates;
    std::int64_t sum = 0;
    for (const auto& row : rows)
    {
        if (row != nullptr && CheckPropUnlock(row->type))
        {
            candidates.push_back(row);
            sum += row->weight > 0 ? row->weight : 0;
        }
    }
    if (candidates.empty())
    {
        return nullptr;
    }
    if (sum == 0)
    {
        // Every weight is 0: no row is favoured, the first one is given.
        return candidates.front();
    }
    return PickByWeight(candidates, _random(sum));
}

} // namespace Game::Controllers

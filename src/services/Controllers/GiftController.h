// The daily gift box: whether today's gift is due and which gift is drawn.
#pragma once

#include "data/Config/ConfigSheets.h"
#include "di/Injector.h"
#include "di/LifeCycle.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace Game::Entity
{
class GlobalDataController;
}

namespace Game::Helpers
{
class TimeHelper;
}

namespace Game::Controllers
{

// The first gift ever is the sheet's first row with 200 of it; later gifts are drawn by weight
// among the rows whose prop has been introduced (coins always; the parrot never). Main thread only.
class GiftController : public Di::IInitializable, public Di::IDisposable
{
public:
    // Draws an integer in [0, bound) for bound >= 1.
    using Random = std::function<std::int64_t(std::int64_t bound)>;

    GiftController();
    void Inject(Di::Injector& in);
    void Initialize() override {}
    void Dispose() override {}

    bool ShowGift() const;
    std::shared_ptr<GiftConfigData> GetReward();
    std::shared_ptr<GiftConfigData> RandomGift();
    bool CheckPropUnlock(int type) const;
    void SetRandom(Random random) { _random = std::move(random); }

    // The candidate whose weight range holds r: the first whose running total exceeds r, for r in
    // [0, sum of the weights); null when r lies outside.
    static std::shared_ptr<GiftConfigData>
    PickByWeight(const std::vector<std::shared_ptr<GiftConfigData>>& candidates, std::int64_t r);

private:
    Entity::GlobalDataController* _globalDataController = nullptr;
    GiftConfig* _giftConfig = nullptr;
    Helpers::TimeHelper* _timeHelper = nullptr;
    Random _random;
};

} // namespace Game::Controllers

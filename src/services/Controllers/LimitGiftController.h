// Limited-time offers: asked of the level-content library, applied to the shop rows, stored.
#pragma once

#include "data/Config/ConfigSheets.h"
#include "data/Entity/PlayerRecords.h"
#include "data/Net/ServiceRecords.h"
#include "di/Injector.h"
#include "di/LifeCycle.h"
#include "di/SignalBus.h"
#include "docdb/Collection.h"
#include "gameplay/Services/ILevelServices.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Game::Entity
{
class GlobalDataController;
}

namespace Game::Helpers
{
class IClock;
}

namespace Game::Signal
{
struct PurchaseSignal;
}

namespace TarnelSDK
{
class Word;
}

namespace Game::Controllers
{

class InfoController;

// Reads an offer text of the library: the offer, or none (logged) when the text is empty, not JSON
// or of the wrong shape. Never throws.
std::optional<GiftInfo> ParseGiftInfo(const std::string& text);
// Whether the offer's numbers are sane: a duration of 1 s to 30 days, a cost of 1 to 100,000
// cents, goods and intervals from 0 to 1,000,000. Logs the first refused value.
bool IsSaneOffer(const GiftInfo& offer);

// The offers of the run: every offer whose sku is a shop row's product id rewrites that row (in
// memory), is stored as a LimitGiftEntity (one per row, renewed by later offers) and, once the
// current level has reached its min_level, opens "LimitGiftPanel". LastGift is the newest offer
// not bought (none when every offer is bought); LimitGiftDic holds every stored offer by product
// id. Offers with unknown skus or insane numbers change nothing (logged). Fires
// UILimitedPerMinSignal once at start and then once a second (checked every frame). Main thread only.
class LimitGiftController : public Di::IInitializable,
                            public Di::ITickable,
                            public Di::IDisposable,
                            public Services::IOfferRequests
{
public:
    static constexpr int LimitGift_CuteUnlockLevel = 11;
    static constexpr float CHECKCYCLE = 60.0f;
    static constexpr int _cdSixH = 21600;

    void Inject(Di::Injector& in);
    void Initialize() override;
    void Tick() override;
    void Dispose() override;

    // Asks the library for an offer (behaviour "open", "level_start", "in_game", "use_prop",
    // "level_pass", "level_checkout", "resume") and processes it; the offer read, or none.
    std::optional<GiftInfo> RequestGiftInfo(const std::string& behavior, int levelId,
                                            const std::string& propId);
    const std::optional<Entity::LimitGiftEntity>& LastGift() const { return _lastGift; }
    const std::map<std::string, Entity::LimitGiftEntity>& LimitGiftDic() const { return _giftDic; }
    // The row of a product id; null (logged) when there is none.
    std::shared_ptr<ShopConfigData> GetShopConfigData(const std::string& purchaseID) const;
    bool IsOutGiftIntervalTime() const;
    void OnFocus() override;
    void OnPause() override {}
    void RequestOffer(const std::string& behavior, int levelId, const std::string& propId) override
    {
        RequestGiftInfo(behavior, levelId, propId);
    }
    void OnPurchaseHandler(const Signal::PurchaseSignal& signal);

    // "$" and cents / 100 as a decimal number: 499 gives $4.99, 500 gives $5.
    static std::string PriceText(int cents);

private:
    std::int64_t Now() const;
    void SetLastGiftEntity();
    void ProcessGiftInfo(const GiftInfo& offer);
    static void LimitEntityToShopConfig(const Entity::LimitGiftEntity& entity, ShopConfigData& row);
    std::string ProductId(const ShopConfigData& row) const { return row.androidid; }

    Entity::GlobalDataController* _globalDataController = nullptr;
    ShopConfig* _shopConfig = nullptr;
    Di::SignalBus* _signalBus = nullptr;
    InfoController* _infoController = nullptr;
    DocDb::Collection<Entity::LimitGiftEntity>* _giftEntityCollection = nullptr;
    Helpers::IClock* _clock = nullptr;
    TarnelSDK::Word* _word = nullptr;

    std::vector<Entity::LimitGiftEntity> _giftEntities;
    std::map<std::string, Entity::LimitGiftEntity> _giftDic;
    std::map<std::string, std::shared_ptr<ShopConfigData>> _shopConfigDic;
    std::optional<Entity::LimitGiftEntity> _lastGift;
    std::int64_t _nextTickMs = 0;
    bool _running = false;
};

} // namespace Game::Controllers

// Purchases of the shop sheet's products through the store, and the grant of their goods.
#pragma once

#include "data/Config/ConfigSheets.h"
#include "data/Net/ServiceRecords.h"
#include "di/Injector.h"
#include "di/LifeCycle.h"
#include "di/SignalBus.h"
#include "docdb/Collection.h"
#include "sdk/Store.h"
#include "services/SDK/PurchaseRecords.h"

#include <map>
#include <memory>
#include <string>
#include <utility>

namespace Game::Entity
{
class GlobalDataController;
}

namespace Game::Helpers
{
class IClock;
}

namespace Game::Controllers
{
class ADController;
class InfoController;
class LimitGiftController;
} // namespace Game::Controllers

namespace Game::SDK
{

class AnalysisController;

// The purchase data and its signature inside a store receipt
// ({"Payload": "{\"json\": .., \"signature\": ..}"}); empty texts for what the receipt lacks or
// holds in another shape. Never throws.
std::pair<std::string, std::string> ReceiptPayload(const std::string& receipt);

// Registers every shop row's product (its `androidid`; consumable when `producttype` is 0) and
// sells them. A completed purchase is granted by the delivered product id, always from that
// product's row (the row remembered at the start of a purchase only names what the player
// tapped), at most once per transaction id: granted transactions are kept in the player
// database, so a delivery repeated by the store (also after a restart) is only confirmed. The
// goods and the transaction's record are saved in one database transaction: a run killed at any
// moment of a delivery leaves both or neither, so the store's next delivery grants it exactly once.
// A save that fails grants nothing (the player's balance is put back) and leaves the purchase
// pending. A delivery whose receipt the store does not verify (forged or damaged) grants nothing,
// as does one for a product of no row; both stay with the store (logged).
// Each event is sent once. Store callbacks arrive on the main thread.
class PurchaseController : public Di::IInitializable, public Di::IDisposable
{
public:
    void Inject(Di::Injector& in);
    void Initialize() override { Init(); }
    void Dispose() override {}

    void Init();
    void Purchase(const std::shared_ptr<ShopConfigData>& row);
    void PurchaseByGift(const std::shared_ptr<GiftInfo>& offer);
    void PurchaseByID(const std::string& productId);
    // The store's price text of the row's product, else the row's default price.
    std::string GetPriceString(const ShopConfigData& row) const;
    bool IsStoreReady() const { return _storeReady; }
    const std::shared_ptr<ShopConfigData>& CurrentShopConfig() const { return _currentShopConfig; }

    // The store's completion; true when the purchase is complete (granted now or before).
    bool ProcessPurchase(const Sdk::PurchaseEvent& purchase);
    void OnPurchaseFailed(const std::string& productId, const std::string& reason);
    void OnInitializeFailed(const std::string& reason);
    void OnInitialized(const std::vector<Sdk::StoreProduct>& products);

private:
    void ProcessPurchaseResult(const ShopConfigData& row);
    void AddGold(int gold);

    AnalysisController* _analysisController = nullptr;
    Entity::GlobalDataController* _globalDataController = nullptr;
    Controllers::LimitGiftController* _limitGiftController = nullptr;
    Di::SignalBus* _signalBus = nullptr;
    ShopConfig* _shopConfig = nullptr;
    Controllers::ADController* _adController = nullptr;
    Controllers::InfoController* _infoController = nullptr;
    Sdk::IStoreSDK* _store = nullptr;
    DocDb::Collection<PurchaseTransactionEntity>* _transactions = nullptr;
    Helpers::IClock* _clock = nullptr;

    std::map<std::string, std::shared_ptr<ShopConfigData>> _shopConfigDatas;
    std::map<std::string, Sdk::StoreProduct> _productDic;
    std::shared_ptr<ShopConfigData> _currentShopConfig;
    std::shared_ptr<GiftInfo> _giftInfo;
    bool _isInitialized = false;
    bool _storeReady = false;
};

} // namespace Game::SDK

// Store purchases and their grants.
#include "services/SDK/PurchaseController.h"

#include "data/Entity/GlobalDataController.h"
#include "data/Entity/PlayerRecords.h"
#include "data/Helpers/Clock.h"
#include "data/Signal/Signals.h"
#include "docdb/Transaction.h"
#include "engine/Debug.h"
#include "engine/JsonLimits.h"
#include "services/Controllers/ADController.h"
#include "services/Controllers/InfoController.h"
#include "services/Controllers/LimitGiftController.h"
#include "services/SDK/AnalysisController.h"

#include <nlohmann/json.hpp>

namespace Game::SDK
{

namespace
{
// Turns shop rows into store products and store deliveries into saved goods. Init hands the
// products and callbacks to the store, a purchase call starts the store's dialogue, and the goods
// arrive later through ProcessPurchase, which may also run without any tap in this session. The
// return value of ProcessPurchase is the answer to the store: true closes the purchase, false
// leaves it pending. _shopConfigDatas finds the row to grant, while _productDic serves only the
// price texts.
constexpr const char* CoinReason = "购买金币";

// A missing key and a value that is not a string both give an empty text, so callers need no type
// checks of their own.
std::string Text(const nlohmann::json& object, const char* key)
{
    const auto found = object.find(key);
    return found != object.end() && found->is_string() ? found->get<std::string>() : std::string();
}
} // namespace

// The receipt is JSON whose "Payload" is itself JSON written as a string, so it is parsed in two
// rounds, each checked against the limits before the parser sees the text.
std::pair<std::string, std::string> ReceiptPayload(const std::string& receipt)
{
    if (!Engine::CheckJsonLimits(receipt).empty())
    {
        return {};
    }
    // With exceptions switched off, bad input gives a discarded value, which is not an object and
    // so leaves through the next check.
    const auto json = nlohmann::json::parse(receipt, nullptr, false);
    if (!json.is_object())
    {
        return {};
    }
    const std::string inner = Text(json, "Payload");
    // An inner text over the limits becomes a null value, which takes the same exit as a text that
    // does not parse.
    const auto payload = Engine::CheckJsonLimits(inner).empty() ? nlohmann::json::parse(inner, nullptr, false)
                                                                : nlohmann::json();
    if (!payload.is_object())
    {
        return {};
    }
    return {Text(payload, "json"), Text(payload, "signature")};
}

void PurchaseController::Inject(Di::Injector& in)
{
    in(_analysisController);
    in(_globalDataController);
    in(_limitGiftController);
    in(_signalBus);
    in(_shopConfig);
    in(_adController);
    in(_infoController);
    in(_store);
    in(_transactions);
    in(_clock);
}

void PurchaseController::Init()
{
    // A second call would register the products and callbacks with the store again.
    if (_isInitialized)
    {
        return;
    }
    std::vector<Sdk::ProductDefinition> products;
    for (const auto& row : _shopConfig->dataArray)
    {
        if (row == nullptr || row->androidid.empty())
        {
            continue;
        }
        products.push_back({row->androidid, row->producttype == 0 ? Sdk::ProductType::Consumable
                                                                  : Sdk::ProductType::NonConsumable});
        // Deliveries carry only a product id, so this map is the way back from the id to the
        // goods.
        _shopConfigDatas[row->androidid] = row;
    }
    _isInitialized = true;
    Sdk::StoreListener listener;
    // The callbacks capture this controller, so it must live for as long as the store can call
    // them.
    listener.initialized = [this](const std::vector<Sdk::StoreProduct>& list) { OnInitialized(list); };
    listener.initializeFailed = [this](const std::string& reason) { OnInitializeFailed(reason); };
    listener.purchase = [this](const Sdk::PurchaseEvent& purchase) { return ProcessPurchase(purchase); };
    listener.purchaseFailed = [this](const std::string& id, const std::string& reason)
    { OnPurchaseFailed(id, reason); };
    // A deferred purchase grants nothing yet; the goods wait for a completed delivery through the
    // purchase callback.
    listener.deferred = [](const std::string&) {};
    _store->Initialize(products, std::move(listener));
}

void PurchaseController::OnInitialized(const std::vector<Sdk::StoreProduct>& products)
{
    _storeReady = true;
    for (const auto& product : products)
    {
        // Products that can't be bought are left out, so GetPriceString shows the row's default
        // price for them.
        if (product.availableToPurchase)
        {
            _productDic[product.id] = product;
        }
    }
}

void PurchaseController::OnInitializeFailed(const std::string& reason)
{
    Engine::Debug::Log("purchase  -----> OnInitializeFailed <----- " + reason);
}

void PurchaseController::OnPurchaseFailed(const std::string& /*productId*/, const std::string& reason)
{
    Engine::Debug::Log("purchase  -----> OnPurchaseFailed " + reason);
}

void PurchaseController::Purchase(const std::shared_ptr<ShopConfigData>& row)
{
    if (row == nullptr)
    {
        Engine::Debug::LogError("Purchase: no shop row given");
        return;
    }
    _adController->HideInstAD();
    _currentShopConfig = row;
    // Clearing the offer keeps an earlier gift tap from being attached to this purchase's signal.
    _giftInfo = nullptr;
    Engine::Debug::Log("Purchase : " + row->androidid);
    _analysisController->T0D(row->androidid);
    // Before the store has answered, the request is dropped, not queued; the "T0D" event has
    // already gone out.
    if (_storeReady)
    {
        _store->InitiatePurchase(row->androidid);
    }
}

// Remembers the offer instead of a row, so that ProcessPurchase can pass it on in the signal. The
// offer's sku must also be a shop row's product id, or the delivery finds nothing to grant.
void PurchaseController::PurchaseByGift(const std::shared_ptr<GiftInfo>& offer)
{
    if (offer == nullptr)
    {
        return;
    }
    _adController->HideInstAD();
    _currentShopConfig = nullptr;
    _giftInfo = offer;
    if (_storeReady)
    {
        _store->InitiatePurchase(offer->sku);
    }
}

void PurchaseController::PurchaseByID(const std::string& productId)
{
    Engine::Debug::Log("PurchaseByID " + productId);
    _analysisController->T0D(productId);
    if (_storeReady)
    {
        _store->InitiatePurchase(productId);
    }
}

std::string PurchaseController::GetPriceString(const ShopConfigData& row) const
{
    const auto it = _productDic.find(row.androidid);
    return it != _productDic.end() ? it->second.localizedPriceString : row.defaultprice;
}

// Checks run from the delivery itself to the shop: transaction id, receipt, earlier grant, row.
// Only after all four does it touch the player's state.
bool PurchaseController::ProcessPurchase(const Sdk::PurchaseEvent& purchase)
{
    const std::string& id = purchase.productId;
    Engine::Debug::Log("PurchaseProcessingResult -----> purchase success <----- " + id);
    // The transaction id is the key that stops a second grant, so a delivery without one could not
    // be recognised when repeated.
    if (purchase.transactionId.empty())
    {
        Engine::Debug::LogError("Purchase: a delivery of " + id + " without a transaction id is not granted");
        return false;
    }
    if (!_store->VerifyReceipt(purchase))
    {
        Engine::Debug::LogError("Purchase: the receipt of a delivery of " + id +
                                " does not verify; nothing is granted");
        return false;
    }
    // True without a grant: the goods were saved with this record, and false would leave the
    // purchase pending.
    if (_transactions->FindById(purchase.transactionId))
    {
        Engine::Debug::Log("Purchase: transaction of " + id + " was granted before; confirmed again");
        return true;
    }
    const auto rowIt = _shopConfigDatas.find(id);
    if (rowIt == _shopConfigDatas.end())
    {
        Engine::Debug::LogError("Purchase: delivered product " + id + " is not in the shop; left pending");
        return false;
    }
    const std::shared_ptr<ShopConfigData> row = rowIt->second;

    const auto& offers = _limitGiftController->LimitGiftDic();
    const auto offer = offers.find(id);
    _infoController->IAPEventLog(id, offer != offers.end() ? offer->second.Badge : "null");

    Signal::PurchaseSignal signal;
    signal.ProductID = id;
    signal.ShopConfigData = row;
    // A delivery may belong to an older purchase than the last tap, so the offer goes along only
    // when its sku is the delivered product.
    signal.GiftInfo = _giftInfo != nullptr && _giftInfo->sku == id ? _giftInfo : nullptr;
    const std::int64_t coinsBefore = _globalDataController->Coin();
    // A database rollback does not reach the balances held in memory, so they are copied before
    // the grant for RestoreGlobalState to put back.
    const Entity::GlobalEntity stateBefore = _globalDataController->GlobalState();
    {
        // The record first, then the goods, committed together.
        DocDb::Transaction transaction(_transactions->Documents());
        // The insert is tried only in an active transaction; otherwise the record could be saved
        // apart from the goods. The clock's milliseconds are stored as whole seconds: 1500 becomes
        // 1.
        const bool recorded =
            transaction.Active() &&
            _transactions->Insert({purchase.transactionId, id, _clock->UtcNowMilliseconds() / 1000});
        if (recorded)
        {
            ProcessPurchaseResult(*row);
        }
        // Commit is not reached when the record failed, and in that case no goods were added
        // either.
        if (!recorded || !transaction.Commit())
        {
            _globalDataController->RestoreGlobalState(stateBefore);
            Engine::Debug::LogError("Purchase: the grant of " + id +
                                    " could not be saved; nothing is granted and the purchase stays pending");
            return false;
        }
    }
    // Fired after the commit, so listeners never react to a grant that is then taken back.
    _signalBus->Fire(signal);

    const auto [data, signature] = ReceiptPayload(purchase.receipt);
    _analysisController->TracePaymentForAndroid("", purchase.localizedPriceString, id,
                                                purchase.isoCurrencyCode, data, signature);
    // Sends the balance after and before the grant: 100 coins and a row with 500 gold give 600 and
    // 100.
    _analysisController->T0E(id, purchase.transactionId, _globalDataController->Coin(), coinsBefore);
    return true;
}

// A row without gold still sends "T0G", here directly with amount 0 and the unchanged balance,
// because the player state is not called to report it.
void PurchaseController::AddGold(int gold)
{
    if (gold > 0)
    {
        // The player state reports the gain to analytics ("T0G") and the level statistics.
        _globalDataController->AddGold(gold, CoinReason, false);
    }
    else
    {
        _analysisController->T0G(CoinReason, 1, 0, _globalDataController->Coin(), 0);
    }
    _infoController->GameCoinEventLog(gold, "iap");
}

// Runs inside the transaction opened by ProcessPurchase, after the record is inserted; called
// elsewhere, the goods would not be tied to a record.
void PurchaseController::ProcessPurchaseResult(const ShopConfigData& row)
{
    Engine::Debug::Log("[Purchase] : +ProcessPurchaseResult");
    AddGold(row.gold);
    _globalDataController->AddProp1(row.prop1);
    _infoController->GamePropEventLog("got_shuffle", "iap", row.prop1);
    _globalDataController->AddProp2(row.prop2);
    _infoController->GamePropEventLog("got_lightning", "iap", row.prop2);
    _globalDataController->AddProp3(row.prop3);
    _infoController->GamePropEventLog("got_get_start", "iap", row.prop3);
    _globalDataController->AddProp4(row.prop4);
    _infoController->GamePropEventLog("got_parrot", "iap", row.prop4);
    // Only 1 changes the setting; other values leave it alone, so a later coin pack does not bring
    // the ads back.
    if (row.removeads == 1)
    {
        _globalDataController->SetRemoveADs(true);
    }
}

} // namespace Game::SDK

// The in-app store as the game calls it, and its sandbox stand-in with a confirm step.
#pragma once

#include "sdk/Overlay.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Engine
{
class Settings;
}

namespace Sdk
{

enum class ProductType
{
    Consumable,
    NonConsumable,
};

struct ProductDefinition
{
    std::string id;
    ProductType type = ProductType::Consumable;
};

struct StoreProduct
{
    std::string id;
    ProductType type = ProductType::Consumable;
    bool availableToPurchase = false;
    std::string localizedPriceString;
    std::string isoCurrencyCode;
};

// A completed purchase as the store delivers it.
struct PurchaseEvent
{
    std::string productId;
    std::string transactionId;
    std::string localizedPriceString;
    std::string isoCurrencyCode;
    // JSON: {"Store":..,"TransactionID":..,"Payload":"{\"json\":..,\"signature\":..}"}.
    std::string receipt;
};

// The store's callbacks, on the main thread. `purchase` answers true when the goods were
// granted (the purchase is complete); false leaves it pending: the store delivers it again at
// the next start until ConfirmPendingPurchase.
struct StoreListener
{
    std::function<void(const std::vector<StoreProduct>& products)> initialized;
    std::function<void(const std::string& reason)> initializeFailed;
    std::function<bool(const PurchaseEvent& purchase)> purchase;
    std::function<void(const std::string& productId, const std::string& reason)> purchaseFailed;
    std::function<void(const std::string& productId)> deferred;
};

class IStoreSDK
{
public:
    virtual ~IStoreSDK() = default;
    // Registers the products and starts the store; the listener hears the outcome later.
    virtual void Initialize(const std::vector<ProductDefinition>& products, StoreListener listener) = 0;
    // Starts the purchase of a product (after Initialize succeeded).
    virtual void InitiatePurchase(const std::string& productId) = 0;
    virtual void ConfirmPendingPurchase(const std::string& transactionId) = 0;
    // Whether the purchase's receipt was signed by the store for exactly this product and
    // transaction; a delivery that fails is forged or damaged and grants nothing.
    virtual bool VerifyReceipt(const PurchaseEvent& purchase) const = 0;
};

// The sandbox's behaviour (settings "StandIns.Store.*"): localized prices by product id in cents
// with the currency symbol and code (a product without a price is not available), failures of the
// start and of purchases (a reason text, empty for none), deferred purchases and their delay, and
// the answer to the confirm step when nobody is there to give it ("" waits for the player,
// "buy" or "cancel"), and the key with which it signs its receipts ("StandIns.Store.SigningKey"; a
// placeholder is built in, as for every built-in key).
struct StoreStandInConfig
{
    std::map<std::string, int> pricesInCents;
    std::string currencySymbol = "$";
    std::string currencyCode = "USD";
    std::string initializeFailure;
    std::string purchaseFailure;
    bool deferred = false;
    double deferredSeconds = 3.0;
    std::string autoConfirm;
    std::string signingKey = DefaultSigningKey;

    static constexpr const char* DefaultSigningKey = "sandbox-store-key-0000000000000000";
    static StoreStandInConfig FromSettings(const Engine::Settings& settings);
};

// A sandbox store: starts at the first Advance, shows a confirm window for every purchase
// (product, price, Buy / Cancel), and on Buy delivers it with a generated transaction id and a
// receipt. Undelivered and unconfirmed purchases are kept in a JSON file (`pendingPath`) and
// delivered again after the next start; at that start the file is read once and written at most once,
// and an entry whose receipt does not verify (forged or damaged) is dropped, not delivered (counted
// in one log line). A corrupt or oversized file is logged and read as empty.
class StoreStandIn final : public IStoreSDK, public IOverlaySource
{
public:
    StoreStandIn(StoreStandInConfig config, std::string pendingPath, std::uint64_t seed);

    void Initialize(const std::vector<ProductDefinition>& products, StoreListener listener) override;
    void InitiatePurchase(const std::string& productId) override;
    void ConfirmPendingPurchase(const std::string& transactionId) override;
    bool VerifyReceipt(const PurchaseEvent& purchase) const override;
    // The receipt this store gives a purchase of `productId` under `transactionId`.
    std::string SignedReceipt(const std::string& productId, const std::string& transactionId) const;
    // How often the pending file was written by this store (each write replaces the whole file).
    std::size_t PendingWrites() const { return _pendingWrites; }

    void Advance(double seconds);
    // The player's answer in the confirm window; ignored when none is open.
    void Confirm(bool buy);
    bool IsConfirming() const { return _confirming.has_value(); }
    std::size_t PendingCount() const { return _pending.size(); }
    void SetConfig(StoreStandInConfig config) { _config = std::move(config); }

    bool IsVisible() const override { return IsConfirming(); }
    bool IsModal() const override { return true; }
    void Draw(OverlayCanvas& canvas) override;
    bool Tap(Engine::Vector2 point, Engine::Vector2Int screen) override;

private:
    void LoadPending();
    void SavePending();
    void DeliverPendingAtStart();
    void Deliver(const PurchaseEvent& purchase);
    PurchaseEvent MakePurchase(const std::string& productId);
    std::string PriceText(const std::string& productId) const;

    StoreStandInConfig _config;
    std::string _pendingPath;
    std::uint64_t _state;
    StoreListener _listener;
    std::vector<ProductDefinition> _products;
    bool _starting = false;
    bool _started = false;
    std::optional<std::string> _confirming;
    struct Deferred
    {
        std::string productId;
        double remaining;
    };
    std::vector<Deferred> _deferred;
    std::vector<PurchaseEvent> _pending;
    // While the pending purchases of a start are delivered, their confirmations write the file
    // once at the end.
    bool _holdSaves = false;
    bool _saveHeld = false;
    std::size_t _pendingWrites = 0;
};

} // namespace Sdk

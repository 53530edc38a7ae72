// The sandbox store.
#include "sdk/Store.h"

#include "engine/Debug.h"
#include "engine/Settings.h"
#include "sdk/JsonLineFile.h"
#include "sdk/ReceiptSignature.h"

#include <algorithm>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <set>

namespace Sdk
{

// Simulates an in-app store whose unconfirmed purchases survive restarts. Initialize only records
// the products and the listener; the next Advance starts the store, reports the products and
// delivers again what the file still held. A new purchase waits in _confirming for Confirm, then
// goes at once or after a delay through MakePurchase to Deliver, which records it in _pending
// before the listener hears of it. It leaves _pending when the listener accepts it or
// ConfirmPendingPurchase names it.
StoreStandInConfig StoreStandInConfig::FromSettings(const Engine::Settings& settings)
{
    StoreStandInConfig config;
    const std::string prices = settings.GetString("StandIns.Store.Prices");
    // With exceptions switched off, malformed text gives a discarded value, which is not an
    // object, so the price list simply stays empty.
    const auto parsed = nlohmann::json::parse(prices, nullptr, false);
    if (parsed.is_object())
    {
        for (const auto& [id, cents] : parsed.items())
        {
            // Only whole cents are taken: 199 is kept, while 1.99, "199" and -5 are skipped. The
            // upper bound keeps the later conversion to int in range.
            if (cents.is_number_integer() && cents.get<long long>() >= 0 &&
                cents.get<long long>() < 100000000)
            {
                config.pricesInCents[id] = cents.get<int>();
            }
        }
    }
    config.currencySymbol = settings.GetString("StandIns.Store.CurrencySymbol", config.currencySymbol);
    config.currencyCode = settings.GetString("StandIns.Store.CurrencyCode", config.currencyCode);
    config.initializeFailure = settings.GetString("StandIns.Store.InitializeFailure");
    config.purchaseFailure = settings.GetString("StandIns.Store.PurchaseFailure");
    config.deferred = settings.GetBool("StandIns.Store.Deferred", false);
    const double deferredSeconds =
        settings.GetDouble("StandIns.Store.DeferredSeconds", config.deferredSeconds);
    // NaN is the one value unequal to itself. It would pass through the clamp and leave a
    // countdown that never reaches zero, so the default delay replaces it. Otherwise -5 becomes 0
    // and 9999 becomes 3600.
    config.deferredSeconds = deferredSeconds != deferredSeconds ? config.deferredSeconds
                                                                : std::clamp(deferredSeconds, 0.0, 3600.0);
    config.autoConfirm = settings.GetString("StandIns.Store.AutoConfirm");
    config.signingKey = settings.GetString("StandIns.Store.SigningKey", config.signingKey);
    if (config.signingKey.empty())
    {
        config.signingKey = DefaultSigningKey;
    }
    return config;
}

// The file is read here, but its purchases wait for the start in Advance, when there is a listener
// to receive them. Setting the lowest bit means that seeds 6 and 7 give the same sequence of ids.
StoreStandIn::StoreStandIn(StoreStandInConfig config, std::string pendingPath, std::uint64_t seed)
    : _config(std::move(config)), _pendingPath(std::move(pendingPath)), _state(seed | 1)
{
    LoadPending();
}

void StoreStandIn::LoadPending()
{
    const std::string text = ReadTextFile(_pendingPath);
    if (text.empty())
    {
        return;
    }
    const auto json = ParseFileJson(text);
    if (!json.is_array())
    {
        Engine::Debug::LogWarning(
            "Sdk: the store's pending purchases file is not readable; starting without it");
        return;
    }
    std::set<std::string> seen;
    for (const auto& entry : json)
    {
        PurchaseEvent purchase;
        purchase.productId = TextMember(entry, "productId");
        purchase.transactionId = TextMember(entry, "transactionId");
        // Transaction ids must be unique in _pending, since Deliver and ConfirmPendingPurchase
        // find entries by them alone. The first entry with an id wins; later ones and entries
        // lacking either id are skipped.
        if (purchase.productId.empty() || purchase.transactionId.empty() ||
            !seen.insert(purchase.transactionId).second)
        {
            continue;
        }
        purchase.localizedPriceString = TextMember(entry, "price");
        purchase.isoCurrencyCode = TextMember(entry, "currency");
        purchase.receipt = TextMember(entry, "receipt");
        _pending.push_back(std::move(purchase));
    }
}

void StoreStandIn::SavePending()
{
    // During the deliveries of a start the request is only noted; DeliverPendingAtStart writes
    // once when they are done.
    if (_holdSaves)
    {
        _saveHeld = true;
        return;
    }
    ++_pendingWrites;
    nlohmann::json json = nlohmann::json::array();
    for (const auto& purchase : _pending)
    {
        json.push_back({{"productId", purchase.productId},
                        {"transactionId", purchase.transactionId},
                        {"price", purchase.localizedPriceString},
                        {"currency", purchase.isoCurrencyCode},
                        {"receipt", purchase.receipt}});
    }
    WriteTextFileAtomically(_pendingPath, json.dump());
}

void StoreStandIn::Initialize(const std::vector<ProductDefinition>& products, StoreListener listener)
{
    _products = products;
    _listener = std::move(listener);
    _starting = true;
}

// Turns cents into text, so with the symbol "$" 199 gives "$1.99" and 5 gives "$0.05". An empty
// result means that the product has no price, which InitiatePurchase and Advance both treat as not
// available.
std::string StoreStandIn::PriceText(const std::string& productId) const
{
    const auto it = _config.pricesInCents.find(productId);
    if (it == _config.pricesInCents.end())
    {
        return {};
    }
    char text[32];
    std::snprintf(text, sizeof text, "%d.%02d", it->second / 100, it->second % 100);
    return _config.currencySymbol + text;
}

void StoreStandIn::InitiatePurchase(const std::string& productId)
{
    const bool known = std::any_of(_products.begin(), _products.end(),
                                   [&](const ProductDefinition& product) { return product.id == productId; });
    // Refusals reach the listener before InitiatePurchase returns, and leave a window that is
    // already open untouched.
    auto fail = [&](const std::string& reason)
    {
        if (_listener.purchaseFailed)
        {
            _listener.purchaseFailed(productId, reason);
        }
    };
    if (!_started)
    {
        fail("PurchasingUnavailable");
    }
    else if (!known || PriceText(productId).empty())
    {
        fail("ProductUnavailable");
    }
    else if (_confirming)
    {
        fail("ExistingPurchasePending");
    }
    else if (_config.autoConfirm == "buy" || _config.autoConfirm == "cancel")
    {
        // Set even for an automatic answer, because Confirm takes the product from here and does
        // nothing when it is empty.
        _confirming = productId;
        Confirm(_config.autoConfirm == "buy");
    }
    else
    {
        _confirming = productId;
    }
}

// Price, currency and signing key are read from the configuration now. A deferred purchase
// therefore carries the values in force when it falls due, not those shown when the player chose
// Buy.
PurchaseEvent StoreStandIn::MakePurchase(const std::string& productId)
{
    // A 64-bit generator step (splitmix64) for ids that do not repeat across runs with other seeds.
    _state += 0x9E3779B97F4A7C15ull;
    std::uint64_t z = _state;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    char id[40];
    std::snprintf(id, sizeof id, "SANDBOX.%016llx", static_cast<unsigned long long>(z));
    PurchaseEvent purchase;
    purchase.productId = productId;
    purchase.transactionId = id;
    purchase.localizedPriceString = PriceText(productId);
    purchase.isoCurrencyCode = _config.currencyCode;
    purchase.receipt = SignedReceipt(productId, purchase.transactionId);
    return purchase;
}

// The order data is first turned into text, and that exact text is both signed and embedded as a
// string, so checking it later does not depend on how JSON is formatted again. The replacing error
// handler substitutes invalid UTF-8 in an id, where the default one would throw.
std::string StoreStandIn::SignedReceipt(const std::string& productId, const std::string& transactionId) const
{
    const nlohmann::json data = {{"orderId", transactionId}, {"productId", productId}, {"purchaseState", 0}};
    const std::string text = data.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    const nlohmann::json payload = {{"json", text}, {"signature", HmacSha256Hex(_config.signingKey, text)}};
    return nlohmann::json{{"Store", "Sandbox"}, {"TransactionID", transactionId}, {"Payload", payload.dump()}}
        .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// Unwraps the layers that SignedReceipt builds and checks the signature before reading the signed
// data. Comparing both ids afterwards refuses a genuine receipt that was copied to another
// purchase.
bool StoreStandIn::VerifyReceipt(const PurchaseEvent& purchase) const
{
    const auto receipt = ParseFileJson(purchase.receipt);
    const auto payload = ParseFileJson(TextMember(receipt, "Payload"));
    const std::string data = TextMember(payload, "json");
    if (data.empty() || !SignatureMatches(_config.signingKey, data, TextMember(payload, "signature")))
    {
        return false;
    }
    // The signed data names the product and the transaction it was given for.
    const auto signedData = ParseFileJson(data);
    return TextMember(signedData, "orderId") == purchase.transactionId &&
           TextMember(signedData, "productId") == purchase.productId;
}

void StoreStandIn::DeliverPendingAtStart()
{
    std::size_t forged = 0;
    const auto before = _pending.size();
    // Refused entries go before any delivery, so the listener never sees them.
    std::erase_if(_pending,
                  [&](const PurchaseEvent& p)
                  {
                      const bool refused = !VerifyReceipt(p);
                      forged += refused ? 1 : 0;
                      return refused;
                  });
    if (forged > 0)
    {
        Engine::Debug::LogWarning("Sdk: " + std::to_string(forged) +
                                  " pending purchase(s) with a receipt that does not verify were dropped");
    }
    _holdSaves = true;
    // Starts as true when entries were dropped, so the file is rewritten even if the listener
    // completes nothing. With three entries, one refused and two completed, there is still a
    // single write, of an empty list.
    _saveHeld = _pending.size() != before;
    // Iterates over a copy, because a completed delivery erases its entry from _pending. That
    // would invalidate both the loop and the reference passed to Deliver.
    const std::vector<PurchaseEvent> again = _pending;
    for (const auto& purchase : again)
    {
        Deliver(purchase);
    }
    _holdSaves = false;
    if (_saveHeld)
    {
        _saveHeld = false;
        SavePending();
    }
}

void StoreStandIn::Deliver(const PurchaseEvent& purchase)
{
    // The purchase is recorded before the listener is called, so it is still there to deliver
    // again if the listener declines it. Entries repeated at a start are already in the list and
    // are not added twice.
    if (std::none_of(_pending.begin(), _pending.end(),
                     [&](const PurchaseEvent& p) { return p.transactionId == purchase.transactionId; }))
    {
        _pending.push_back(purchase);
        SavePending();
    }
    // Without a purchase callback nothing counts as granted, and the purchase stays pending.
    const bool complete = _listener.purchase ? _listener.purchase(purchase) : false;
    if (complete)
    {
        ConfirmPendingPurchase(purchase.transactionId);
    }
}

void StoreStandIn::Confirm(bool buy)
{
    if (!_confirming)
    {
        return;
    }
    // The product is copied and the window closed before any callback, so a listener may start the
    // next purchase from inside one.
    const std::string productId = *_confirming;
    _confirming.reset();
    if (!buy)
    {
        if (_listener.purchaseFailed)
        {
            _listener.purchaseFailed(productId, "UserCancelled");
        }
        return;
    }
    // The order sets the precedence: the player's cancel comes before a configured failure, and a
    // failure before deferral.
    if (!_config.purchaseFailure.empty())
    {
        if (_listener.purchaseFailed)
        {
            _listener.purchaseFailed(productId, _config.purchaseFailure);
        }
        return;
    }
    if (_config.deferred)
    {
        // Deferred purchases are held in memory only; they get an id, a receipt and a place in the
        // file when they fall due.
        _deferred.push_back({productId, _config.deferredSeconds});
        if (_listener.deferred)
        {
            _listener.deferred(productId);
        }
        return;
    }
    Deliver(MakePurchase(productId));
}

void StoreStandIn::ConfirmPendingPurchase(const std::string& transactionId)
{
    const auto before = _pending.size();
    std::erase_if(_pending, [&](const PurchaseEvent& p) { return p.transactionId == transactionId; });
    // An unknown or already confirmed id changes nothing and causes no write.
    if (_pending.size() != before)
    {
        SavePending();
    }
}

void StoreStandIn::Advance(double seconds)
{
    if (_starting)
    {
        _starting = false;
        if (!_config.initializeFailure.empty())
        {
            if (_listener.initializeFailed)
            {
                _listener.initializeFailed(_config.initializeFailure);
            }
            // A failed start leaves without marking the store as started, and this step does not
            // count down deferred purchases.
            return;
        }
        _started = true;
        std::vector<StoreProduct> products;
        for (const auto& definition : _products)
        {
            const std::string price = PriceText(definition.id);
            // Products without a price are still reported, marked as not available and with an
            // empty price text.
            products.push_back({definition.id, definition.type, !price.empty(), price, _config.currencyCode});
        }
        // The product list is announced before old purchases are delivered, so the listener knows
        // the products by then.
        if (_listener.initialized)
        {
            _listener.initialized(products);
        }
        // Purchases that were never confirmed come again after every start.
        DeliverPendingAtStart();
    }
    std::vector<std::string> due;
    for (auto& deferred : _deferred)
    {
        // Negative time counts as zero, so a countdown never grows. A delay of 3.0 with steps of
        // 0.5 falls due on the sixth.
        deferred.remaining -= std::max(0.0, seconds);
        if (deferred.remaining <= 0)
        {
            due.push_back(deferred.productId);
        }
    }
    // Due entries leave the list before any delivery, because a listener may buy again and append
    // to _deferred. Delivering inside the loop above could invalidate its iterators.
    std::erase_if(_deferred, [](const Deferred& d) { return d.remaining <= 0; });
    for (const auto& productId : due)
    {
        Deliver(MakePurchase(productId));
    }
}

void StoreStandIn::Draw(OverlayCanvas& canvas)
{
    if (!_confirming)
    {
        return;
    }
    const WindowLayout layout = WindowLayout::For(canvas.Screen());
    const OverlayStyle& style = canvas.Style();
    const float cx = static_cast<float>(canvas.Screen().x) / 2;
    const float top = layout.panel.y;
    const float height = layout.panel.height;
    canvas.Fill({0, 0, static_cast<float>(canvas.Screen().x), static_cast<float>(canvas.Screen().y)},
                {0, 0, 0, 0.55f});
    // (No word tiles above the window: there they would stand over the game's own window beneath,
    // an offer's title.)
    canvas.Panel(layout.panel);
    canvas.Title("Confirm your purchase", {cx, top + height * 0.14f}, style.textColor);
    canvas.Text(*_confirming, {cx, top + height * 0.30f}, style.textColor);
    canvas.Title(PriceText(*_confirming), {cx, top + height * 0.42f}, style.textColor);
    canvas.Text("Sandbox: you will not be charged", {cx, top + height * 0.54f}, style.textColor);
    canvas.Button(layout.primary, "Buy", true);
    canvas.Button(layout.secondary, "Cancel", true);
}

bool StoreStandIn::Tap(Engine::Vector2 point, Engine::Vector2Int screen)
{
    if (!_confirming)
    {
        return false;
    }
    const WindowLayout layout = WindowLayout::For(screen);
    if (layout.primary.Contains(point))
    {
        Confirm(true);
    }
    else if (layout.secondary.Contains(point))
    {
        Confirm(false);
    }
    // A window that was open when the tap arrived claims it wherever it lands, including the tap
    // that just closed it.
    return true;
}

} // namespace Sdk

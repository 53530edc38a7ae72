// Fuzz target: the store's deliveries as the game reads them: the sandbox store's file of
// purchases not confirmed yet ("store_pending.json" in the player's folder), delivered again at
// start, and each delivery's receipt read for its purchase data and signature.
#include "FuzzInput.h"
#include "engine/Debug.h"
#include "sdk/Store.h"
#include "services/SDK/PurchaseController.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Engine::Debug::SetQuiet(true);
    const std::string path = Fuzz::WriteTempFile("store_pending.json", Fuzz::AsText(data, size));
    Sdk::StoreStandIn store({}, path, 1);
    Sdk::StoreListener listener;
    std::size_t read = 0;
    listener.purchase = [&read](const Sdk::PurchaseEvent& purchase)
    {
        const auto [json, signature] = Game::SDK::ReceiptPayload(purchase.receipt);
        read += json.size() + signature.size() + purchase.productId.size();
        return true;
    };
    store.Initialize({{"plindor.pack.4", Sdk::ProductType::Consumable}}, listener);
    store.Advance(1);
    store.Advance(1);
    volatile std::size_t used = read;
    (void)used;
    return 0;
}

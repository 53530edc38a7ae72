// Fuzz target: a reply body of the remote advertising configuration, read as a refresh reads it,
// then its records used as the ads, the gift box and the daily unlock use them.
#include "FuzzInput.h"
#include "engine/Debug.h"
#include "services/Controllers/InduceController.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace Game::Controllers;
    Engine::Debug::SetQuiet(true);
    const auto reply = ParseInduceReply(std::string(Fuzz::AsText(data, size)));
    if (!reply)
    {
        return 0;
    }
    long long total = reply->ttl;
    for (const Game::CloudData* record :
         {&reply->game_login, &reply->game_gift_box, &reply->game_levelpass_coin, &reply->game_coin,
          &reply->shop_close_coin, &reply->exchange_interstitial, &reply->home_coin})
    {
        total += InduceController::GetPopGiftAmount(*record) + record->cdSeconds + record->exchangeSeconds +
                 static_cast<long long>(record->desc.size());
    }
    total += reply->coin_interstitial.spendCoins + reply->coin_interstitial.maxTimes +
             reply->daily_unlock.minLevel + static_cast<long long>(reply->daily_unlock.desc.size());
    volatile long long used = total;
    (void)used;
    return 0;
}

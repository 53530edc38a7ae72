// Fuzz target: an offer text of the level-content library, read and checked as an offer request
// reads it, and its price shown as the shop row shows it.
#include "FuzzInput.h"
#include "engine/Debug.h"
#include "services/Controllers/LimitGiftController.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace Game::Controllers;
    Engine::Debug::SetQuiet(true);
    const auto offer = ParseGiftInfo(std::string(Fuzz::AsText(data, size)));
    if (!offer || !IsSaneOffer(*offer))
    {
        return 0;
    }
    const std::string price = LimitGiftController::PriceText(offer->cost);
    const std::string badge = offer->badge + offer->badge2;
    volatile std::size_t used = price.size() + badge.size();
    (void)used;
    return 0;
}

// What the board does with a prop the game panel has paid for: its event log, its offer, and the
// refund when the board cannot take it.
#pragma once

#include <functional>
#include <string>

namespace Di
{
class SignalBus;
}

namespace Game::Entity
{
class GlobalDataController;
class LevelDataController;
} // namespace Game::Entity

namespace Game::Services
{
class ILevelEventLog;
class IOfferRequests;
} // namespace Game::Services

namespace Game::Signal
{
struct GamePropSignal;
}

namespace Game
{

class StageController;

// The game panel takes a prop's price (coins, or one from the stock) and reveals what it shows
// before it fires GamePropSignal; this part logs the prop, asks for its "use_prop" offer, runs
// the shuffle, and gives the price back when nothing happened: a board that is locked, or a
// shuffle the library cannot give, each told by a toast. A spyglass without a word was not
// taken and is ignored. Fires TipSignal before the call returns. Main thread only.
class PropActions
{
public:
    static constexpr const char* ShuffleRefundTip =
        "The board cannot be shuffled right now. Your shuffle was given back.";
    static constexpr const char* RefusedPropTip = "The board is busy right now. Your prop was given back.";

    // The services it works with; the event log and the offers are optional.
    struct Parts
    {
        Di::SignalBus* signalBus = nullptr;
        Entity::GlobalDataController* globalData = nullptr;
        Entity::LevelDataController* levelData = nullptr;
        const StageController* stage = nullptr;
        Services::ILevelEventLog* eventLog = nullptr;
        Services::IOfferRequests* offers = nullptr;
        // The board's shuffle; false when the library gave no shuffled board (nothing changed).
        std::function<bool()> shuffle;
    };

    PropActions() = default;
    explicit PropActions(Parts parts) : _parts(std::move(parts)) {}

    // Handles a paid prop; `locked`: the board takes no prop now.
    void OnProp(const Signal::GamePropSignal& signal, bool locked);
    // Gives back what the panel took for the prop: its coins, or one of its stock.
    void Refund(const Signal::GamePropSignal& signal);

private:
    void RequestPropOffer(const std::string& prop);
    void Toast(const char* message);

    Parts _parts;
};

} // namespace Game

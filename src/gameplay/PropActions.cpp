// The board's side of a paid prop: logs, offers, the shuffle and refunds.
#include "gameplay/PropActions.h"

#include "data/Entity/GlobalDataController.h"
#include "data/Entity/LevelDataController.h"
#include "data/Signal/Signals.h"
#include "di/SignalBus.h"
#include "gameplay/Services/ILevelServices.h"
#include "gameplay/Stage/StageController.h"

namespace Game
{

// Settles a prop the panel has already charged for. OnProp first turns away a locked board with a
// refund and a toast, then branches on the type to write the event log and ask for an offer.
// Shuffle is the one type that also runs a board action here, so it is the one that can still be
// refunded after the lock test. The price is either coins or one stock item: a UseCoin of 50 gives
// back 50 coins and returns, while 0 adds one item of the signal's type.
void PropActions::Refund(const Signal::GamePropSignal& signal)
{
    if (signal.UseCoin > 0)
    {
        _parts.globalData->AddGold(signal.UseCoin, "Prop refund", true);
        return;
    }
    switch (signal.Type)
    {
    case Signal::GamePropType::Shuffle:
        _parts.globalData->AddProp1(1);
        break;
    case Signal::GamePropType::Hint:
        _parts.globalData->AddProp2(1);
        break;
    case Signal::GamePropType::Spyglass:
        _parts.globalData->AddProp3(1);
        break;
    case Signal::GamePropType::Parrot:
        _parts.globalData->AddProp4(1);
        break;
    default:
        break;
    }
}

void PropActions::RequestPropOffer(const std::string& prop)
{
    if (_parts.offers != nullptr)
    {
        _parts.offers->RequestOffer("use_prop", _parts.globalData->CurrentLevel(), prop);
    }
}

void PropActions::Toast(const char* message)
{
    Signal::TipSignal tip;
    tip.Message = message;
    tip.TipType = Signal::ETipType::EToast;
    _parts.signalBus->Fire(tip);
}

void PropActions::OnProp(const Signal::GamePropSignal& signal, bool locked)
{
    // The range test compares enum values, so a new paid type placed outside Spyglass to Parrot
    // would be dropped here without a refund.
    if (locked)
    {
        // The panel has already taken the prop: the player gets it back rather than paying for nothing.
        if (signal.Type >= Signal::GamePropType::Spyglass && signal.Type <= Signal::GamePropType::Parrot &&
            !(signal.Type == Signal::GamePropType::Spyglass && signal.TipWord.empty()))
        {
            Refund(signal);
            Toast(RefusedPropTip);
        }
        return;
    }
    Services::ILevelEventLog* log = _parts.eventLog;
    switch (signal.Type)
    {
    case Signal::GamePropType::Spyglass:
        // Nothing was charged for a spyglass without a word, so it gets no log, no offer and no
        // refund.
        if (signal.TipWord.empty())
        {
            return;
        }
        if (log != nullptr)
        {
            log->GameGetStartEventLog(signal.UseCoin, signal.TipWord);
        }
        RequestPropOffer("get_start");
        return;
    case Signal::GamePropType::Hint:
        if (log != nullptr)
        {
            log->GameLightningEventLog(signal.UseCoin, _parts.stage->LightningWords());
        }
        RequestPropOffer("lightning");
        return;
    case Signal::GamePropType::Shuffle:
        // Runs before the log and the offer, so a shuffle that fails leaves neither behind. The
        // callback must be set, since calling an empty std::function throws.
        if (!_parts.shuffle())
        {
            // The library gave no shuffled board: nothing changed, the prop goes back.
            Refund(signal);
            Toast(ShuffleRefundTip);
            return;
        }
        if (log != nullptr)
        {
            log->GameShuffleEventLog(signal.UseCoin, "");
        }
        RequestPropOffer("shuffle");
        return;
    case Signal::GamePropType::Parrot:
        if (log != nullptr)
        {
            log->GameParrotEventLog(signal.UseCoin, _parts.levelData->ParrotWord());
        }
        return;
    default:
        return;
    }
}

} // namespace Game

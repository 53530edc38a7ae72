// The game's signals: declaration order, defaults, delivery order and the gift-box icon table.
#include "data/Installers/SignalInstaller.h"
#include "di/Container.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace Game::Signal;

namespace
{
// Cuts a qualified name down to what follows its last "::", so "Game::Signal::TipSignal" becomes
// "TipSignal". rfind gives the position of the first of the two colons, hence the + 2; a name
// without "::" comes back unchanged.
std::string ShortName(const std::string& name)
{
    const auto colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

// A receiver with a member-function handler, so that a subscription can be made, and later
// removed, by naming the object and the method. It borrows the log: the pointer must be set before
// a signal arrives, because OnStart dereferences it unchecked.
struct Recorder
{
    std::vector<std::string>* log = nullptr;
    std::string name;
    void OnStart(const GameStartSignal&) { log->push_back(name); }
};
} // namespace

TEST(SignalInstaller, DeclaresTheSignalsInTableOrder)
{
    // The comparison is of whole vectors, so a signal that is added, dropped or moved in the
    // installer fails the test until this list has the same change in the same place.
    const std::vector<std::string> expected = {"GameStartSignal",
                                               "GameEndSignal",
                                               "GameQuitSignal",
                                               "GameLockSignal",
                                               "GameReturnMainSignal",
                                               "GamePropSignal",
                                               "UIStartSignal",
                                               "UISignal",
                                               "UILockSignal",
                                               "UICoinSignal",
                                               "UIThemeSignal",
                                               "UITargetSignal",
                                               "UICorrectWordMoveEndSignal",
                                               "UILetterChooseSignal",
                                               "UICollectBonusSignal",
                                               "UICorrectWordMoveStartSignal",
                                               "UIPanelSwitchWindowSignal",
                                               "UICluesSignal",
                                               "UIDailyItemSignal",
                                               "UIMainFadeSignal",
                                               "UIDailyResultStarFly",
                                               "UILimitedPerMinSignal",
                                               "UILimitedTipSignal",
                                               "UIInduceAdPanelSignal",
                                               "PurchaseSignal",
                                               "FBLoginSignal",
                                               "RewardADSignal",
                                               "RewardLoadSignal",
                                               "ParrotSignal",
                                               "TipSignal",
                                               "RewardTipSignal",
                                               "TutorialSignal",
                                               "ADInstSignal"};
    std::vector<std::string> declared;
    for (const auto& name : SignalInstaller::DeclaredNames())
    {
        declared.push_back(ShortName(name));
    }
    EXPECT_EQ(declared, expected);
}

TEST(SignalInstaller, EverySignalCanBeFiredAndUndeclaredOnesCannot)
{
    Di::Container container;
    container.Install<SignalInstaller>();
    auto& bus = container.Resolve<Di::SignalBus>();
    // Nothing has subscribed on this bus: firing a declared signal without listeners must pass
    // quietly.
    EXPECT_NO_THROW(bus.Fire(GameQuitSignal{}));
    EXPECT_NO_THROW(bus.Fire(UIDailyResultStarFly{}));
    // This signal type exists, so the call compiles; the refusal comes from the bus at run time,
    // because the installer does not declare the type.
    EXPECT_THROW(bus.Fire(UILongTimeSearchShakeSignal{}), Di::SignalError);
}

TEST(Signals, DefaultsStandForTheCurrentLevelAndCommonType)
{
    const GameStartSignal start;
    // The default is the lowest 32-bit signed value rather than 0, which keeps an unset Level
    // distinct from an explicit 0.
    EXPECT_EQ(start.Level, -2147483648LL);
    EXPECT_EQ(start.Type, Game::GameType::Common);
    EXPECT_FALSE(start.Force);
    EXPECT_TRUE(start.StartDate.empty());
    EXPECT_TRUE(UIStartSignal{}.IsNeedReAnim);
    EXPECT_EQ(TipSignal{}.TipType, ETipType::EToast);
    EXPECT_FALSE(UICollectBonusSignal{}.BonusWord.has_value());
}

TEST(Signals, DeliveryFollowsSubscriptionOrderAndNestedFiresCompleteInside)
{
    Di::Container container;
    container.Install<SignalInstaller>();
    auto& bus = container.Resolve<Di::SignalBus>();
    std::vector<std::string> log;
    Recorder first{&log, "first"};
    Recorder second{&log, "second"};
    bus.Subscribe<GameStartSignal>(&first, &Recorder::OnStart);
    auto nested = bus.Subscribe<GameEndSignal>([&](const GameEndSignal&) { log.push_back("end"); });
    // Subscribed between the two recorders, so that its entries in the log must fall between
    // "first" and "second".
    auto firer = bus.Subscribe<GameStartSignal>(
        [&](const GameStartSignal&)
        {
            // The inner Fire has to run the GameEndSignal handler before it returns. If delivery
            // were queued instead, "end" would land after "after nested".
            bus.Fire(GameEndSignal(true));
            log.push_back("after nested");
        });
    bus.Subscribe<GameStartSignal>(&second, &Recorder::OnStart);
    bus.Fire(GameStartSignal{});
    EXPECT_EQ(log, (std::vector<std::string>{"first", "end", "after nested", "second"}));

    // A fresh callback for the same receiver and handler removes the subscription.
    bus.Unsubscribe<GameStartSignal>(&first, &Recorder::OnStart);
    // Without the clear, the four entries of the first round would precede those of the second and
    // the exact comparison below would fail.
    log.clear();
    bus.Fire(GameStartSignal{});
    // Only "first" is gone; the remaining handlers keep their relative order.
    EXPECT_EQ(log, (std::vector<std::string>{"end", "after nested", "second"}));
}

TEST(Signals, PopBoxTypeTable)
{
    // Both "coinsReward" and "gems" map to 0, while "coinsFree" maps to -1, so a result of 0 does
    // not identify the gift by itself.
    const std::vector<std::pair<std::string, int>> cases = {{"coinsFree", -1}, {"coinsReward", 0},
                                                            {"shuffle", 1},    {"get_start", 2},
                                                            {"lightning", 3},  {"gems", 0}};
    for (const auto& [current, expected] : cases)
    {
        auto data = std::make_shared<Game::CloudData>();
        data->current = current;
        // The key is added to the failure message because all the cases share this one line.
        EXPECT_EQ(UIInduceAdPanelSignal(data, "game_coin").GetPopBoxType(), expected) << current;
    }
    // A null data pointer is accepted and gives 0, the same value as "coinsReward".
    EXPECT_EQ(UIInduceAdPanelSignal(nullptr, "game_coin").GetPopBoxType(), 0);
}

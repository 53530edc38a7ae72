// The paid props on their own: what each prop logs and asks for, and that a prop the board could
// not take is given back in the currency it was paid in.
#include "gameplay/PropActions.h"

#include "GameplayFixture.h"
#include "gameplay/Services/ILevelServices.h"

namespace
{
using Game::Signal::GamePropType;
using GameplayTest::Board;

// One object plays both the event log and the offer requests, so Calls keeps log entries and
// offers in a single sequence and a test can check their order against each other.
class Recorder final : public Game::Services::ILevelEventLog, public Game::Services::IOfferRequests
{
public:
    std::vector<std::string> Calls;
    void GameStartLog() override {}
    void GameEndLog(bool) override {}
    void GameGetStartEventLog(int coin, const std::string& word) override { Log("spyglass", coin, word); }
    void GameLightningEventLog(int coin, const std::vector<std::string>& words) override
    {
        // Keeps only how many words the hint touched, so "log hint 60 0" reads as 60 coins and an
        // empty word list.
        Log("hint", coin, std::to_string(words.size()));
    }
    void GameShuffleEventLog(int coin, const std::string&) override { Log("shuffle", coin, {}); }
    void GameParrotEventLog(int coin, const std::string& word) override { Log("parrot", coin, word); }
    void RequestOffer(const std::string& behavior, int, const std::string& prop) override
    {
        Calls.push_back("offer " + behavior + " " + prop);
    }
    void OnPause() override {}
    void OnFocus() override {}

private:
    void Log(const std::string& what, int coin, const std::string& detail)
    {
        // The detail gets its leading space only when there is one, so a shuffle gives "log
        // shuffle 0" with nothing trailing, and a spyglass gives "log spyglass 0 DOG".
        Calls.push_back("log " + what + " " + std::to_string(coin) + (detail.empty() ? "" : " " + detail));
    }
};

class PropActionsTest : public GameplayTest::GameplayFixture
{
protected:
    // The order matters: Props is handed the addresses of the level and the stage, so the board is
    // built and the level started first.
    void SetUp() override
    {
        GameplayFixture::SetUp();
        Build({{"CAT,DOG", 3, 3, "000DOGCAT"}});
        StartLevel();
        // Record is passed twice, once for each interface it implements. The callback stands in
        // for the shuffle library: it counts the requests and answers with ShuffleGiven, which a
        // test can flip between calls.
        Props = Game::PropActions({&Bus(), &Player(), &Level(), &Stage(), &Record, &Record,
                                   [this]
                                   {
                                       ++Shuffles;
                                       return ShuffleGiven;
                                   }});
        _tips = Bus().Subscribe<Game::Signal::TipSignal>([this](const Game::Signal::TipSignal& tip)
                                                         { Tips.push_back(tip.Message); });
    }
    // A coin value of 0 stands for a prop paid from the player's own stock; a positive value is
    // the number of coins paid instead. The two are refunded to different places.
    Game::Signal::GamePropSignal Prop(int type, int coin, std::string word = {})
    {
        Game::Signal::GamePropSignal signal(type);
        signal.UseCoin = coin;
        signal.TipWord = std::move(word);
        return signal;
    }
    // The order is a contract with the tests: index 0 is the coins and 1 to 4 are the four prop
    // counts, and refunds are checked by these indexes.
    std::vector<std::int64_t> Stock()
    {
        return {Player().Coin(), Player().Prop1(), Player().Prop2(), Player().Prop3(), Player().Prop4()};
    }

    // Props keeps a pointer to Record and a callback that uses the members above it. Members are
    // destroyed in reverse order, so declaring Props after them means it goes first.
    Recorder Record;
    bool ShuffleGiven = true;
    int Shuffles = 0;
    std::vector<std::string> Tips;
    Game::PropActions Props;

private:
    // Declared last so that it is destroyed before Tips, which its handler writes to.
    Di::Connection _tips;
};

TEST_F(PropActionsTest, APropTheLockedBoardRefusesGoesBackInWhatItWasPaidWith)
{
    struct Case
    {
        int type;
        int coin;
        std::string word;
        // Index into Stock() that gets the refund (-1: nothing was taken, nothing goes back).
        int refunded;
        // One for a prop taken from stock, the full price for one paid in coins: the hint bought
        // for 60 raises index 0 by 60 and leaves the hint count at index 2 alone.
        std::int64_t amount;
    };
    const Case cases[] = {
        {GamePropType::Shuffle, 0, {}, 1, 1},     {GamePropType::Hint, 0, {}, 2, 1},
        {GamePropType::Spyglass, 0, "DOG", 3, 1}, {GamePropType::Parrot, 0, {}, 4, 1},
        {GamePropType::Hint, 60, {}, 0, 60},      {GamePropType::Spyglass, 0, {}, -1, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE("prop " + std::to_string(c.type) + ", coins " + std::to_string(c.coin));
        Tips.clear();
        Record.Calls.clear();
        // Taken afresh for each case, because the refunds of earlier cases stay with the player.
        std::vector<std::int64_t> expected = Stock();
        if (c.refunded >= 0)
        {
            expected[static_cast<std::size_t>(c.refunded)] += c.amount;
        }
        // The flag true marks the board as locked. The last case, a spyglass without a word, ends
        // with neither refund nor tip even then.
        Props.OnProp(Prop(c.type, c.coin, c.word), true);
        EXPECT_EQ(Stock(), expected);
        EXPECT_EQ(Tips, c.refunded >= 0 ? std::vector<std::string>{Game::PropActions::RefusedPropTip}
                                        : std::vector<std::string>{});
        EXPECT_TRUE(Record.Calls.empty()) << "a refused prop is neither logged nor offered for";
    }
    // The lock is checked before the shuffle callback is asked, so the refused shuffle leaves the
    // counter at zero.
    EXPECT_EQ(Shuffles, 0);
}

TEST_F(PropActionsTest, ATakenPropIsLoggedAndOfferedForAndAShuffleTheLibraryCannotGiveGoesBack)
{
    Props.OnProp(Prop(GamePropType::Spyglass, 0, "DOG"), false);
    // A spyglass without a word adds nothing to the record, which is why four props give only
    // three pairs of entries below.
    Props.OnProp(Prop(GamePropType::Spyglass, 0), false);
    Props.OnProp(Prop(GamePropType::Hint, 60), false);
    Props.OnProp(Prop(GamePropType::Shuffle, 0), false);
    // Each pair is in order: the log entry comes before the offer.
    EXPECT_EQ(Record.Calls, (std::vector<std::string>{"log spyglass 0 DOG", "offer use_prop get_start",
                                                      "log hint 60 0", "offer use_prop lightning",
                                                      "log shuffle 0", "offer use_prop shuffle"}));
    EXPECT_TRUE(Tips.empty());

    Record.Calls.clear();
    ShuffleGiven = false;
    std::vector<std::int64_t> expected = Stock();
    expected[0] += 30;
    Props.OnProp(Prop(GamePropType::Shuffle, 30), false);
    // The counter is not reset between the halves: one request comes from the shuffle that was
    // given, one from the shuffle that was not.
    EXPECT_EQ(Shuffles, 2);
    EXPECT_EQ(Stock(), expected) << "the coins paid for the shuffle come back";
    EXPECT_EQ(Tips, (std::vector<std::string>{Game::PropActions::ShuffleRefundTip}));
    EXPECT_TRUE(Record.Calls.empty());
}

} // namespace

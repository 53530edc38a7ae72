// A purchase is granted exactly once however the run is killed while it is delivered: the goods
// and the transaction's record reach the player database together or not at all, and the store
// delivers an unconfirmed purchase again at the next start.
#include "ServicesFixture.h"

#include <csignal>
#include <sqlite3.h>
#include <sys/wait.h>

namespace ServicesTest
{
namespace
{

// Row writes of every database connection of this process are counted once armed; the process
// kills itself at the chosen one, in the middle of that write.
struct WriteCounter
{
    bool armed = false;
    int seen = 0;
    int killAt = 0;
};
WriteCounter& Counter()
{
    static WriteCounter counter;
    return counter;
}

void OnRowWrite(void*, int, const char*, const char*, sqlite3_int64)
{
    WriteCounter& counter = Counter();
    if (counter.armed && ++counter.seen == counter.killAt)
    {
        ::raise(SIGKILL);
    }
}

int InstallHook(sqlite3* db, char**, const sqlite3_api_routines*)
{
    sqlite3_update_hook(db, &OnRowWrite, nullptr);
    return SQLITE_OK;
}

constexpr int PackId = 12; // 8,000 coins and 20 of each prop
constexpr std::int64_t PackCoins = 8000;
constexpr std::int32_t PackProps = 20;

class PurchaseKillTest : public ServicesFixture
{
protected:
    void SetUp() override
    {
        ServicesFixture::SetUp();
        SettingsJson =
            R"({"StandIns": {"Store": {"AutoConfirm": "buy", "Prices": {"plindor.pack.12": 2499}}}})";
        sqlite3_auto_extension(reinterpret_cast<void (*)()>(&InstallHook));
    }
    void TearDown() override
    {
        sqlite3_cancel_auto_extension(reinterpret_cast<void (*)()>(&InstallHook));
        ServicesFixture::TearDown();
    }

    void Buy() { Get<SDK::PurchaseController>().Purchase(Shop->FindById(PackId)); }

    void Forget()
    {
        for (const char* name : {"WordData.db", "WordData.db-wal", "WordData.db-shm", "store_pending.json"})
        {
            std::filesystem::remove(File(name));
        }
    }
};

TEST_F(PurchaseKillTest, AKillAtAnyMomentOfADeliveryNeverGrantsTwice)
{
    // The row writes of one whole delivery, counted in this process.
    Start();
    Frame();
    Counter() = {true, 0, 0};
    Buy();
    Counter().armed = false;
    const int writes = Counter().seen;
    ASSERT_EQ(Gdc->Coin(), PackCoins);
    ASSERT_GE(writes, 2);
    Stop();

    // Kill points: each row write of the delivery, the moment after the grant is saved but before
    // the store is told (the purchase signal), and after the purchase returned.
    const int points = writes + 2;
    constexpr int Runs = 100;
    int doubleGrants = 0;
    int lostGrants = 0;
    for (int run = 0; run < Runs; ++run)
    {
        Forget();
        const int point = 1 + run % points;
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0)
        {
            Start();
            Frame();
            auto killOnSignal = Bus().Subscribe<Signal::PurchaseSignal>(
                [&](const Signal::PurchaseSignal&)
                {
                    if (point == writes + 1)
                    {
                        ::raise(SIGKILL);
                    }
                });
            Counter() = {true, 0, point <= writes ? point : 0};
            Buy();
            ::raise(SIGKILL);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "run " << run << ": status " << status;

        Counter() = {};
        Start();
        Frame(); // the store delivers what was not confirmed
        const std::int64_t coins = Gdc->Coin();
        const bool oneGrant = coins == PackCoins && Gdc->Prop1() == PackProps && Gdc->Prop4() == PackProps;
        doubleGrants += coins > PackCoins || Gdc->Prop1() > PackProps ? 1 : 0;
        lostGrants += coins == 0 ? 1 : 0;
        EXPECT_TRUE(oneGrant) << "kill point " << point << " of " << points << ": " << coins << " coins, "
                              << Gdc->Prop1() << " shuffles";
        EXPECT_EQ(StandIns->Store().PendingCount(), 0u) << "kill point " << point;
        EXPECT_EQ(Get<DocDb::Collection<SDK::PurchaseTransactionEntity>>().FindAll().size(), 1u);
        Stop();
    }
    EXPECT_EQ(doubleGrants, 0);
    EXPECT_EQ(lostGrants, 0);
    std::cout << "purchase kill test: " << Runs << " runs over " << points << " kill points, " << doubleGrants
              << " double grants, " << lostGrants << " lost grants\n";
}

} // namespace
} // namespace ServicesTest

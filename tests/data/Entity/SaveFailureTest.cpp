// A save that fails during play (the disk full, the file locked) is told to the player and made
// again at the next save; nothing already saved is touched.
#include "PlayerFixture.h"

#include <sqlite3.h>

namespace PlayerTest
{
namespace
{

// Holds the player database's write lock from a second connection, so every write of the game
// fails (after the database's wait for the lock) until it is released.
class WriteLock
{
public:
    explicit WriteLock(const std::string& path)
    {
        sqlite3_open(path.c_str(), &_db);
        _held = sqlite3_exec(_db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    ~WriteLock() { Release(); }
    bool Held() const { return _held; }
    void Release()
    {
        if (_db != nullptr)
        {
            sqlite3_exec(_db, "ROLLBACK", nullptr, nullptr, nullptr);
            sqlite3_close(_db);
            _db = nullptr;
        }
    }

private:
    sqlite3* _db = nullptr;
    bool _held = false;
};

using SaveFailure = PlayerFixture;

TEST_F(SaveFailure, AFailedSaveTellsThePlayerOnceAndIsMadeAgainAtTheNextSave)
{
    Start();
    Gdc->AddGold(100, "test", false);
    ASSERT_EQ(Stored<GlobalEntity>()->Coin, 100);
    {
        WriteLock lock(Path());
        ASSERT_TRUE(lock.Held());
        Gdc->AddProp1(3);
        Gdc->SetChangeMusic(false);
        EXPECT_TRUE(Gdc->HasUnsavedChanges());
        ASSERT_EQ(Tips.size(), 1u) << "told once until the records are saved again";
        EXPECT_EQ(Tips[0].TipType, Game::Signal::ETipType::EToast);
        EXPECT_NE(Tips[0].Message.find("could not be saved"), std::string::npos);
    }
    // What was saved before the failure is as it was.
    EXPECT_EQ(Stored<GlobalEntity>()->Coin, 100);
    EXPECT_EQ(Stored<GlobalEntity>()->Prop1, 0);
    EXPECT_TRUE(Stored<SettingEntity>()->IsMusicOn);
    // The next save of any record carries the earlier ones.
    Gdc->SetChangeSound(false);
    EXPECT_FALSE(Gdc->HasUnsavedChanges());
    EXPECT_EQ(Stored<GlobalEntity>()->Prop1, 3);
    EXPECT_FALSE(Stored<SettingEntity>()->IsMusicOn);
    EXPECT_FALSE(Stored<SettingEntity>()->IsSoundOn);
    EXPECT_EQ(Tips.size(), 1u);
    // A later failure is told again.
    {
        WriteLock lock(Path());
        Gdc->AddProp2(1);
    }
    EXPECT_EQ(Tips.size(), 2u);
}

} // namespace
} // namespace PlayerTest

// Cost of one record save (update by id) against a bare prepared SQLite insert of the same bytes,
// both on a file in WAL mode with synchronous=FULL.
#include "common/RatioReporter.h"
#include "docdb/Database.h"

#include <benchmark/benchmark.h>
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <map>
#include <sqlite3.h>
#include <string>
#include <variant>

namespace
{

// A player record of the usual size: 38 members, texts, a text-keyed map.
struct PlayerRecord
{
    std::int64_t Id = 1;
    std::string FacebookID = "test_facebook_id";
    std::int32_t CurrentLevel = 1;
    std::int32_t UnlockMaxLevel = 1;
    std::int64_t Coin = 0;
    std::int32_t ShowThemeId = 1;
    // The monostate values carry no data, so the map serves as a set of text keys.
    std::map<std::string, std::monostate> DicGainThemeId = {{"1", {}}, {"2", {}}, {"3", {}}};
    bool FirstPlay = true;
    bool FacebookLogin = false;
    std::int32_t Prop1 = 0, Prop2 = 0, Prop3 = 0, Prop4 = 0;
    bool RemoveADs = false, FirstTutorial = false, IsFifthLevelGoldGot = false;
    std::int64_t LastActiveTime = 1700000000;
    bool DailyTutorial = false;
    std::int32_t Notification1200ID = 0, Notification1800ID = 0;
    std::int64_t LastGiftTime = 1700000000;
    bool IsRate = false;
    std::int64_t LastLeaveGameTime = 0, LastLimitGiftRecordTime = 0;
    bool IsLimitIntervalTiming = false;
    std::int32_t CurShowLimitGiftId = 0, LastShowLimitGiftId = 0;
    std::int64_t NextInstTime = 0;
    bool IsHasPopDailyUnlockTip = false, IsFristEnterPhoto = true, IsFristEnterQuotes = true;
    bool IsNotFristShowRewardInstTip = false;
    std::int64_t NextInstTipTime = 0, RemoveInstTime = 0, NextInstGoldTipTime = 0, TodayGoldInstTipTimes = 0;
    std::int64_t LastInstGoldTipTime = 0;
    // The macro can see only the names listed here, so a field added above must also be added to
    // this list to become part of the document.
    DOCDB_RECORD(PlayerRecord, Id, FacebookID, CurrentLevel, UnlockMaxLevel, Coin, ShowThemeId,
                 DicGainThemeId, FirstPlay, FacebookLogin, Prop1, Prop2, Prop3, Prop4, RemoveADs,
                 FirstTutorial, IsFifthLevelGoldGot, LastActiveTime, DailyTutorial, Notification1200ID,
                 Notification1800ID, LastGiftTime, IsRate, LastLeaveGameTime, LastLimitGiftRecordTime,
                 IsLimitIntervalTiming, CurShowLimitGiftId, LastShowLimitGiftId, NextInstTime,
                 IsHasPopDailyUnlockTip, IsFristEnterPhoto, IsFristEnterQuotes, IsNotFristShowRewardInstTip,
                 NextInstTipTime, RemoveInstTime, NextInstGoldTipTime, TodayGoldInstTipTimes,
                 LastInstGoldTipTime)
};

// Each call starts from an empty folder. A benchmark function can be run more than once while the
// library settles on an iteration count, and a file left over would already hold the record with
// Id 1, or the table that BareInsert creates.
std::filesystem::path BenchFolder()
{
    // Next to the build's data folder, on the same disk as a real writable folder would be.
    auto folder = std::filesystem::path(PLINDOR_DATA_DIR).parent_path() / "bench-docdb";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

void RecordSave(benchmark::State& state)
{
    const auto folder = BenchFolder();
    auto db = DocDb::Database::Open((folder / "Record.db").string(), DocDb::OpenMode::Durable);
    auto records = db.GetCollection<PlayerRecord>();
    PlayerRecord record;
    // The record is stored once before timing starts, so every save in the loop finds an existing
    // record with this Id to update.
    records.Insert(record);
    for (auto _ : state)
    {
        // Changing one field makes each save write a document that differs from the stored one.
        ++record.Coin;
        if (!records.Update(record))
        {
            state.SkipWithError("update failed");
            break;
        }
    }
    // The database lives in the same scope as the folder's removal, so it is closed by hand; its
    // destructor would run only after the files were deleted.
    db.Close();
    std::filesystem::remove_all(folder);
}

void BareInsert(benchmark::State& state)
{
    const auto folder = BenchFolder();
    // The document is built once, outside the loop, so this floor holds only SQLite's own work.
    // RecordSave hands over a struct each time, and turning it into a document is part of its
    // cost.
    const std::string bytes = DocDb::DumpDocument(DocDb::ToDocument(PlayerRecord{}));
    sqlite3* db = nullptr;
    sqlite3_open_v2((folder / "Bare.db").c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // With no explicit transaction, every insert is a commit of its own, and synchronous=FULL
    // syncs the log for each. The table gains one row per iteration, while RecordSave keeps
    // rewriting a single record.
    sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL; CREATE TABLE t (doc TEXT NOT NULL)",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO t (doc) VALUES (?1)", -1, &statement, nullptr);
    for (auto _ : state)
    {
        // SQLite reads the text straight from this string without copying it, which holds because
        // the string is constant and outlives the statement.
        sqlite3_bind_text(statement, 1, bytes.data(), static_cast<int>(bytes.size()), SQLITE_STATIC);
        if (sqlite3_step(statement) != SQLITE_DONE)
        {
            state.SkipWithError("insert failed");
            // The loop has to be left by hand after an error is reported; the cleanup below still
            // runs.
            break;
        }
        sqlite3_reset(statement);
    }
    // The statement goes first, because sqlite3_close refuses to close a connection that still has
    // unfinalized statements.
    sqlite3_finalize(statement);
    sqlite3_close(db);
    std::filesystem::remove_all(folder);
}

// The unit here must stay equal to that of BareInsert, as the printed ratio compares the scaled
// figures.
BENCHMARK(RecordSave)->Unit(benchmark::kMicrosecond);
BENCHMARK(BareInsert)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    // The first name is divided by the second: a save of 300 microseconds against an insert of 200
    // prints 1.5.
    return Bench::RunWithRatio(argc, argv, "RecordSave", "BareInsert", "record save / bare insert");
}

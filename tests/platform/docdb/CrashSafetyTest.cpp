// A player database survives the process being killed in the middle of a stream of saves.
#include "TestSupport.h"
#include "docdb/Database.h"

#include <csignal>
#include <gtest/gtest.h>
#include <map>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace DocDbTest;

namespace
{

// One save the child reports after the call returned true: the record id and the value saved.
struct Report
{
    std::int64_t RecordId;
    std::int64_t Value;
};

constexpr std::int64_t ProgressId = 0;

// Runs in the child: alternately inserts a new record and updates the progress record, and
// reports each save through `fd` once the call has returned.
[[noreturn]] void StreamSaves(const std::string& path, int fd)
{
    auto db = DocDb::Database::Open(path, DocDb::OpenMode::Durable);
    auto samples = db.GetCollection<Sample>();
    Sample progress;
    progress.Id = ProgressId;
    if (!samples.Insert(progress))
    {
        ::_exit(2);
    }
    for (std::int64_t i = 1; i < 1000000; ++i)
    {
        Sample sample;
        sample.Id = i;
        sample.Coin = i * 1000003;
        sample.Name = "record " + std::to_string(i);
        sample.Words.assign(static_cast<std::size_t>(i % 17), "WORD");
        if (!samples.Insert(sample))
        {
            ::_exit(3);
        }
        Report inserted{i, sample.Coin};
        if (::write(fd, &inserted, sizeof inserted) != sizeof inserted)
        {
            ::_exit(4);
        }
        progress.Coin = i;
        if (!samples.Update(progress))
        {
            ::_exit(5);
        }
        Report updated{ProgressId, i};
        if (::write(fd, &updated, sizeof updated) != sizeof updated)
        {
            ::_exit(4);
        }
    }
    ::_exit(0);
}

bool ReadReport(int fd, Report& report)
{
    auto* bytes = reinterpret_cast<char*>(&report);
    std::size_t got = 0;
    while (got < sizeof report)
    {
        const ssize_t n = ::read(fd, bytes + got, sizeof report - got);
        if (n <= 0)
        {
            return false;
        }
        got += static_cast<std::size_t>(n);
    }
    return true;
}

std::string IntegrityCheck(const std::string& path)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_stmt* statement = nullptr;
    std::string result;
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW)
    {
        result = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return result;
}

} // namespace

TEST(CrashSafety, EveryReturnedSaveSurvivesSigkill)
{
    ScratchFolder folder;
    const std::string path = folder.File("WordData.db");
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0)
    {
        ::close(fds[0]);
        StreamSaves(path, fds[1]);
    }
    ::close(fds[1]);

    // Let the stream run, then kill it wherever it is.
    std::vector<Report> reports;
    Report report{};
    while (reports.size() < 300 && ReadReport(fds[0], report))
    {
        reports.push_back(report);
    }
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended on its own with status " << status;
    // Saves the child reported before it died are in the pipe still.
    while (ReadReport(fds[0], report))
    {
        reports.push_back(report);
    }
    ::close(fds[0]);
    ASSERT_GE(reports.size(), 300u);

    LogCapture log;
    auto db = DocDb::Database::Open(path, DocDb::OpenMode::Durable);
    ASSERT_TRUE(db.IsOpen());
    auto samples = db.GetCollection<Sample>();
    std::int64_t lastProgress = 0;
    for (const Report& saved : reports)
    {
        if (saved.RecordId == ProgressId)
        {
            lastProgress = saved.Value;
            continue;
        }
        const auto found = samples.FindById(saved.RecordId);
        ASSERT_TRUE(found.has_value()) << "record " << saved.RecordId << " was reported saved";
        EXPECT_EQ(found->Coin, saved.Value);
        EXPECT_EQ(found->Name, "record " + std::to_string(saved.RecordId));
        EXPECT_EQ(found->Words.size(), static_cast<std::size_t>(saved.RecordId % 17));
    }
    const auto progress = samples.FindById(ProgressId);
    ASSERT_TRUE(progress.has_value());
    EXPECT_GE(progress->Coin, lastProgress);

    // Every stored document reads back: FindAll would log and skip a broken one.
    const auto all = samples.FindAll();
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
    EXPECT_EQ(all.size(), samples.Documents().FindAll().size());
    db.Close();
    EXPECT_EQ(IntegrityCheck(path), "ok");
}

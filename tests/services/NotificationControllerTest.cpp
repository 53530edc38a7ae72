// The schedule of local notifications at start-up.
#include "ServicesFixture.h"

namespace ServicesTest
{
namespace
{

class NotificationTest : public ServicesFixture
{
protected:
    // Starts at the local hour (the zone is UTC+2) with the player's switch on or off (a new
    // player's switch is off).
    void StartAt(int hour, int minute, bool on)
    {
        Clock.SetOffsetSeconds(7200);
        // The wanted hour is local, so the offset is taken off to set the UTC clock: 10:00 local
        // is 08:00 UTC.
        Clock.SetUtcMilliseconds(UtcMs(2026, 3, 14, hour, minute) - 7200 * 1000);
        Start();
        // The player's data exists only once the game has started, but the schedule is made during
        // the start. So the first start serves to store the switch, and the second one schedules
        // by it.
        Gdc->SetChangeNoti(on);
        Stop();
        Start();
    }
    const std::vector<Sdk::ScheduledNotification>& Pending() { return StandIns->Notifications().Pending(); }
    // Moves a due time onto the local scale, so that it can be compared directly with Local(),
    // which reads its day and hour as if they were UTC.
    std::int64_t LocalDue(const Sdk::ScheduledNotification& n) const { return n.dueUtcSeconds + 7200; }
    static std::int64_t Local(int day, int hour, int minute = 0)
    {
        return UtcMs(2026, 3, day, hour, minute) / 1000;
    }
};

// The evening reminder at 18:00 is planned for starts at 10:00 and 17:00 but not at 19:00 or
// 20:00, when that time has passed. The noon reminders do not depend on the hour.
TEST_F(NotificationTest, ScheduleByTimeOfStart)
{
    const struct
    {
        int hour;
        bool challenge;
    } cases[] = {{10, true}, {17, true}, {19, false}, {20, false}};
    for (const auto& c : cases)
    {
        StartAt(c.hour, 0, true);
        std::vector<std::int64_t> due;
        for (const auto& n : Pending())
        {
            due.push_back(LocalDue(n));
            EXPECT_EQ(n.content.title, "Plindor");
            EXPECT_EQ(n.content.channel, "NOTIFICATION_CHANNEL_1200");
        }
        // The list is in the order of scheduling, not of due time: the 18:00 reminder of the 14th
        // comes second, after noon on the 15th. The comparison is exact, so reordering the
        // schedule calls breaks it.
        std::vector<std::int64_t> expected = {Local(15, 12)};
        if (c.challenge)
        {
            expected.push_back(Local(14, 18));
        }
        for (const int days : {17, 19, 21})
        {
            expected.push_back(Local(days, 12));
        }
        EXPECT_EQ(due, expected) << c.hour;
        // A stored id of 0 stands for no evening reminder, so the id must be nonzero exactly when
        // that reminder was planned.
        EXPECT_EQ(Gdc->Notification1800ID() != 0, c.challenge) << c.hour;
        for (const auto& n : Pending())
        {
            EXPECT_GT(n.dueUtcSeconds, Clock.UtcNowMilliseconds() / 1000) << c.hour;
        }
        Stop();
    }
}

TEST_F(NotificationTest, ChallengeReminderIsWithdrawnAt1950)
{
    StartAt(17, 0, true);
    ASSERT_EQ(Pending().size(), 5u);
    // Delivered on the desktop at 18:00 (none here), then withdrawn at 19:50.
    Clock.AdvanceSeconds(3600);
    Frame();
    EXPECT_EQ(Pending().size(), 4u);
    // An hour and 49 minutes after 18:00 is 19:49, one minute short of the withdrawal, so the
    // cancel must still be waiting.
    Clock.AdvanceSeconds(3600 + 49 * 60);
    Frame();
    EXPECT_TRUE(Get<Controllers::NotificationController>().IsCancelPending());
    Clock.AdvanceSeconds(60);
    Frame();
    EXPECT_FALSE(Get<Controllers::NotificationController>().IsCancelPending());
    // The reminder had already left the list at 18:00, so the withdrawal must not take one of the
    // four others with it.
    EXPECT_EQ(Pending().size(), 4u);
}

// The hour 17 matters most here, since with the switch on it would plan the evening reminder as
// well.
TEST_F(NotificationTest, SwitchedOffCancelsEverythingAndSchedulesNothing)
{
    for (const int hour : {17, 19, 20})
    {
        StartAt(hour, 0, false);
        EXPECT_TRUE(Pending().empty()) << hour;
        EXPECT_EQ(Gdc->Notification1800ID(), 0) << hour;
        Stop();
    }
}

TEST_F(NotificationTest, RefusedSchedulesAreLoggedAndSkipped)
{
    StartAt(10, 0, true);
    Stop();
    Clock.AdvanceSeconds(1);
    Start();
    StandIns->Notifications().SetRefuseAll(true);
    // Runs the scheduling again in a game that already holds a full schedule. The old entries are
    // cancelled and each new one is refused, so the list must be empty and the id of the evening
    // reminder back at 0.
    Get<Controllers::NotificationController>().Initialize();
    EXPECT_TRUE(Pending().empty());
    EXPECT_EQ(Gdc->Notification1800ID(), 0);
    const bool logged =
        std::any_of(Log.begin(), Log.end(),
                    [](const std::string& line) { return line.find("refused") != std::string::npos; });
    EXPECT_TRUE(logged);
}

} // namespace
} // namespace ServicesTest

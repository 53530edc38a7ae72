// The platform stand-ins: behaviour from their settings, persisted files, overlay taps.
#include "sdk/StandIns.h"

#include "engine/Debug.h"
#include "engine/Input.h"
#include "engine/Settings.h"
#include "sdk/JsonLineFile.h"
#include "sdk/ReceiptSignature.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

class StandInsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The process id separates test processes running side by side, the counter separates
        // tests within one process.
        static int counter = 0;
        Root = std::filesystem::temp_directory_path() /
               ("plindor-sdk-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        // A process id can be reused, so a folder left by an aborted run may already have this
        // name.
        std::filesystem::remove_all(Root);
        Engine::Debug::SetQuiet(true);
    }
    void TearDown() override
    {
        // The quiet flag outlives the test object, so it has to be switched back for the tests
        // that follow.
        Engine::Debug::SetQuiet(false);
        std::filesystem::remove_all(Root);
    }
    std::string Path(const char* name) const { return (Root / name).string(); }
    static std::string Text(const std::string& path)
    {
        // A file that cannot be opened gives an empty text, so a missing file shows up as a failed
        // comparison and not as an exception.
        std::ifstream in(path);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    std::filesystem::path Root;
    // The 270, 480 and 960 in the tests come from this size: half the width, half the height and
    // the full height.
    const Engine::Vector2Int Screen{540, 960};
};

TEST_F(StandInsTest, AdsLoadAfterTheirDelayOrFailWithoutFill)
{
    for (const bool fill : {true, false})
    {
        Sdk::AdStandInConfig config;
        config.fill = fill;
        config.loadDelaySeconds = 1.0;
        Sdk::AdNetworkStandIn ads(config);
        std::vector<std::string> events;
        Sdk::AdEvents handlers;
        handlers.interstitialLoaded = [&](const std::string& u) { events.push_back("loaded " + u); };
        // The reason goes first here, so a failed load reads "no fill i" while a successful one
        // reads "loaded i".
        handlers.interstitialFailed = [&](const std::string& u, const std::string& e)
        { events.push_back(e + " " + u); };
        ads.SetEvents(handlers);
        ads.LoadInterstitial("i");
        ads.Advance(0.5);
        EXPECT_FALSE(ads.IsInterstitialReady("i"));
        // 0.5 + 0.5 is exactly 1.0 in binary, so this step also shows that a load is finished when
        // its delay is reached, not only once it is passed.
        ads.Advance(0.5);
        EXPECT_EQ(ads.IsInterstitialReady("i"), fill);
        EXPECT_EQ(events, std::vector<std::string>{fill ? "loaded i" : "no fill i"});
        // Without fill nothing was loaded, and showing such a unit must open no window.
        ads.ShowInterstitial("i");
        EXPECT_EQ(ads.IsShowing(), fill);
    }
}

TEST_F(StandInsTest, InterstitialClosesOnlyAfterItsCountdown)
{
    Sdk::AdStandInConfig config;
    config.loadDelaySeconds = 0;
    Sdk::AdNetworkStandIn ads(config);
    int dismissed = 0;
    Sdk::AdEvents handlers;
    handlers.interstitialDismissed = [&](const std::string&) { ++dismissed; };
    ads.SetEvents(handlers);
    ads.LoadInterstitial("i");
    // With a delay of 0 a step of zero seconds is enough to finish the load; no time has to pass.
    ads.Advance(0);
    ads.ShowInterstitial("i");
    const Sdk::WindowLayout layout = Sdk::WindowLayout::For(Screen);
    const Engine::Vector2 close{layout.close.x + 2, layout.close.y + 2};
    // The early tap is taken by the window although it does not close it, so it cannot fall
    // through to what lies below.
    EXPECT_TRUE(ads.Tap(close, Screen));
    EXPECT_EQ(dismissed, 0);
    ads.Advance(5);
    ads.Tap(close, Screen);
    EXPECT_EQ(dismissed, 1);
    EXPECT_FALSE(ads.IsShowing());
    // Showing uses the loaded ad up; the unit needs another load before it can be shown again.
    EXPECT_FALSE(ads.IsInterstitialReady("i"));
}

TEST_F(StandInsTest, RewardedVideoRewardsAtItsEndAndCountsTaps)
{
    Sdk::AdStandInConfig config;
    config.loadDelaySeconds = 0;
    config.rewardedSeconds = 15;
    Sdk::AdNetworkStandIn ads(config);
    std::vector<std::string> events;
    Sdk::AdEvents handlers;
    handlers.rewardedVideoShown = [&](const std::string&) { events.push_back("shown"); };
    handlers.rewardedVideoClicked = [&](const std::string&) { events.push_back("clicked"); };
    handlers.rewardedVideoReceivedReward = [&](const std::string&, const std::string&, float)
    { events.push_back("reward"); };
    handlers.rewardedVideoClosed = [&](const std::string&) { events.push_back("closed"); };
    ads.SetEvents(handlers);
    ads.LoadRewardedVideo("r");
    ads.Advance(0);
    ads.ShowRewardedVideo("r");
    const Sdk::WindowLayout layout = Sdk::WindowLayout::For(Screen);
    // A tap on the secondary button while the video runs is reported as a click and does not end
    // the video.
    ads.Tap({layout.secondary.x + 2, layout.secondary.y + 2}, Screen);
    // 14.9 stays short of the 15 seconds and the next 0.2 brings the total to 15.1, so the end is
    // crossed without relying on a sum that hits 15 exactly.
    ads.Advance(14.9);
    ads.Advance(0.2);
    ads.PressClose();
    // The reward has to come before the close, since a listener may settle the outcome when the
    // window closes.
    EXPECT_EQ(events, (std::vector<std::string>{"shown", "clicked", "reward", "closed"}));
}

TEST_F(StandInsTest, BannerSitsAtTheBottomCentre)
{
    Sdk::AdNetworkStandIn ads({});
    ads.CreateBanner("b", 300, 50);
    // Creating a banner only prepares it; it becomes visible through ShowBanner.
    EXPECT_FALSE(ads.IsVisible());
    ads.ShowBanner("b", true);
    EXPECT_TRUE(ads.IsVisible());
    // A visible banner is not modal, so the rest of the screen stays usable.
    EXPECT_FALSE(ads.IsModal());
    const Engine::Rect rect = ads.BannerRect(Screen);
    // On this screen the banner is scaled by 1.5: 300 becomes 450. In this rectangle y grows
    // downwards, so the lower edge is at 960, and the centre is at 540 / 2 = 270.
    EXPECT_FLOAT_EQ(rect.width, 450);
    EXPECT_FLOAT_EQ(rect.y + rect.height, 960);
    EXPECT_FLOAT_EQ(rect.x + rect.width / 2, 270);
}

TEST_F(StandInsTest, OverlaysClaimThePressesTheyTakeSoNothingBelowStartsWithThem)
{
    Sdk::AdStandInConfig config;
    config.loadDelaySeconds = 0;
    Sdk::AdNetworkStandIn ads(config);
    Sdk::OverlayLayer layer;
    layer.Add(ads);
    Engine::Input input;
    // One frame: the events, the overlay's step, then what the layers below would read.
    const auto frame = [&](auto events)
    {
        input.BeginFrame();
        events();
        layer.TakeInput(input, Screen);
        return input.IsPrimaryClaimed();
    };
    const auto nothing = [] {};
    // The coordinates are captured by value because the returned closure outlives the call that
    // made it.
    const auto press = [&](float x, float y) { return [&input, x, y] { input.PointerDown(0, {x, y}); }; };
    // The finger is lifted at the screen centre wherever it went down, so a claim has to follow
    // the press and not the place of the release.
    const auto release = [&] { input.PointerUp(0, {270, 480}); };

    // Nothing shows: a press on the board is the board's.
    EXPECT_FALSE(frame(press(270, 480)));
    EXPECT_FALSE(frame(release));

    // The banner takes the presses on it only (bottom centre, the origin at the bottom left).
    ads.CreateBanner("b", 300, 50);
    ads.ShowBanner("b", true);
    const Engine::Rect banner = ads.BannerRect(Screen);
    // The rectangle counts y from the top and the input counts it from the bottom. As y + height
    // is 960, the result is half the banner's height.
    const float bannerY = static_cast<float>(Screen.y) - (banner.y + banner.height / 2);
    EXPECT_TRUE(frame(press(banner.x + banner.width / 2, bannerY)));
    // The claim covers the frame of the release too, or the layers below would see a release
    // without its press; the frame after it is free again.
    EXPECT_TRUE(frame(release));
    EXPECT_FALSE(frame(nothing));
    EXPECT_FALSE(frame(press(270, 480)));
    EXPECT_FALSE(frame(release));

    // A finger held from before an interstitial opens is claimed once it shows; a press on its
    // close button stays claimed after the window closes, until the frame after the release.
    ads.LoadInterstitial("i");
    ads.Advance(0);
    // The finger goes down while only the banner shows and away from it, so this press starts out
    // unclaimed and is still held when the window opens.
    EXPECT_FALSE(frame(press(270, 480)));
    ads.ShowInterstitial("i");
    EXPECT_TRUE(frame(nothing));
    EXPECT_TRUE(frame(release));
    // The window is modal: it claims a press in the middle of the screen as well, not just one on
    // its buttons.
    EXPECT_TRUE(frame(press(270, 480)));
    EXPECT_TRUE(frame(release));
    ads.Advance(5);
    const Sdk::WindowLayout layout = Sdk::WindowLayout::For(Screen);
    const float closeY = static_cast<float>(Screen.y) - (layout.close.y + layout.close.height / 2);
    // This one frame both closes the window and claims the press.
    EXPECT_TRUE(frame(press(layout.close.x + layout.close.width / 2, closeY)));
    EXPECT_FALSE(ads.IsShowing());
    // No window is left, but the finger is still down; without the lasting claim the board would
    // receive the rest of this press.
    EXPECT_TRUE(frame(nothing));
    EXPECT_TRUE(frame(release));
    EXPECT_FALSE(frame(nothing));
    EXPECT_FALSE(frame(press(270, 480)));
}

TEST_F(StandInsTest, StoreConfirmStepAndPendingPurchases)
{
    Sdk::StoreStandInConfig config;
    // "r" is registered below but has no price here, which is what makes it unavailable.
    config.pricesInCents = {{"p", 199}, {"q", 1000}};
    std::vector<std::string> failures;
    std::vector<Sdk::PurchaseEvent> delivered;
    std::vector<Sdk::StoreProduct> products;
    // The listener's reply, captured by reference so the test can change it later: false leaves a
    // purchase pending, true finishes it.
    bool answer = false;
    Sdk::StoreListener listener;
    listener.initialized = [&](const std::vector<Sdk::StoreProduct>& list) { products = list; };
    listener.purchase = [&](const Sdk::PurchaseEvent& e)
    {
        delivered.push_back(e);
        return answer;
    };
    listener.purchaseFailed = [&](const std::string& id, const std::string& reason)
    { failures.push_back(id + ":" + reason); };
    {
        Sdk::StoreStandIn store(config, Path("pending.json"), 1);
        store.Initialize({{"p", Sdk::ProductType::Consumable}, {"q"}, {"r"}}, listener);
        // Initialisation is completed by the Advance that follows, so this purchase comes too
        // early and fails with PurchasingUnavailable.
        store.InitiatePurchase("p");
        store.Advance(0);
        // An assertion that stops the test, because the next lines index the list.
        ASSERT_EQ(products.size(), 3u);
        EXPECT_EQ(products[0].localizedPriceString, "$1.99");
        // Whole amounts keep both decimals: 1000 cents become $10.00, not $10.
        EXPECT_EQ(products[1].localizedPriceString, "$10.00");
        EXPECT_FALSE(products[2].availableToPurchase);
        store.InitiatePurchase("r");
        store.InitiatePurchase("p");
        EXPECT_TRUE(store.IsConfirming());
        // A second purchase during the confirm step is turned down and leaves the first one open,
        // which is why the Cancel below is reported for "p".
        store.InitiatePurchase("q");
        const Sdk::WindowLayout layout = Sdk::WindowLayout::For(Screen);
        store.Tap({layout.secondary.x + 2, layout.secondary.y + 2}, Screen); // Cancel
        store.InitiatePurchase("p");
        store.Tap({layout.primary.x + 2, layout.primary.y + 2}, Screen); // Buy, not answered
        // The reasons are compared in call order: too early, no price, another purchase being
        // confirmed, cancelled by the user. The bought "p" adds no failure.
        EXPECT_EQ(failures, (std::vector<std::string>{"p:PurchasingUnavailable", "r:ProductUnavailable",
                                                      "q:ExistingPurchasePending", "p:UserCancelled"}));
        ASSERT_EQ(delivered.size(), 1u);
        // The listener answered false, so the purchase was delivered once but stays in the file.
        EXPECT_EQ(store.PendingCount(), 1u);
        EXPECT_NE(delivered[0].receipt.find(delivered[0].transactionId), std::string::npos);
    }
    // After a restart the store delivers it again with the same transaction id.
    answer = true;
    // The last argument differs from the first store's, so an equal transaction id can only come
    // from the file.
    Sdk::StoreStandIn again(config, Path("pending.json"), 2);
    again.Initialize({{"p"}}, listener);
    again.Advance(0);
    ASSERT_EQ(delivered.size(), 2u);
    EXPECT_EQ(delivered[1].transactionId, delivered[0].transactionId);
    // This time the listener answered true, which takes the purchase off the pending list.
    EXPECT_EQ(again.PendingCount(), 0u);
}

TEST_F(StandInsTest, DeferredPurchaseArrivesLater)
{
    Sdk::StoreStandInConfig config;
    config.pricesInCents = {{"p", 99}};
    config.deferred = true;
    config.deferredSeconds = 3;
    // Confirms by itself, so the test needs no tap on the window.
    config.autoConfirm = "buy";
    int deferred = 0;
    int delivered = 0;
    Sdk::StoreListener listener;
    listener.deferred = [&](const std::string&) { ++deferred; };
    // Counts the delivery and returns true, because the count is at least 1 after the increment;
    // the purchase is thereby finished.
    listener.purchase = [&](const Sdk::PurchaseEvent&) { return ++delivered > 0; };
    Sdk::StoreStandIn store(config, Path("pending.json"), 3);
    store.Initialize({{"p"}}, listener);
    store.Advance(0);
    store.InitiatePurchase("p");
    // The deferral is reported from within InitiatePurchase, before any time passes. The purchase
    // itself arrives between 2.9 and 3.1 seconds.
    EXPECT_EQ(deferred, 1);
    store.Advance(2.9);
    EXPECT_EQ(delivered, 0);
    store.Advance(0.2);
    EXPECT_EQ(delivered, 1);
}

TEST_F(StandInsTest, CorruptFilesStartEmpty)
{
    std::filesystem::create_directories(Root);
    for (const char* name : {"pending.json", "notifications.json", "device.json"})
    {
        std::ofstream(Path(name)) << "{not json";
    }
    Sdk::StoreStandIn store({}, Path("pending.json"), 1);
    EXPECT_EQ(store.PendingCount(), 0u);
    Sdk::NotificationStandIn notes(Path("notifications.json"), [] { return std::int64_t{1000}; }, {});
    EXPECT_TRUE(notes.Pending().empty());
    // The damaged file has been replaced with a valid object by now, although nothing was
    // scheduled.
    EXPECT_TRUE(nlohmann::json::parse(Text(Path("notifications.json"))).is_object());
    Sdk::DeviceStandIn device(Path("device.json"), false, {});
    // 36 characters is the length of a UUID in text form, so a damaged file still leads to a
    // usable identifier.
    EXPECT_EQ(device.DeviceUniqueIdentifier().size(), 36u);
}

TEST_F(StandInsTest, FilesWithMembersOfTheWrongTypeAreReadWithoutThem)
{
    // Files damaged by hand: numbers where texts belong, texts where numbers belong; the entries
    // that still name what they are keep it, the others are dropped; nothing throws.
    std::filesystem::create_directories(Root);
    // The first entry survives because both of its ids are texts, whatever its other members hold.
    // The second has a number as product id and the third is no object, so one purchase remains.
    std::ofstream(Path("pending.json")) << R"([{"productId": "p.1", "transactionId": "t-1", "price": 199,
        "currency": ["USD"], "receipt": {}}, {"productId": 7, "transactionId": "t-2"}, 5])";
    // Entry "1" is kept with its wrongly typed texts left empty. The entry with id 2 and the one
    // due "soon" are dropped. The due time of "4" is 2^64 - 1, too large for a signed 64-bit
    // value, and is capped at INT64_MAX instead of wrapping to -1.
    std::ofstream(Path("notifications.json")) << R"({"next_id": "9", "pending": [
        {"id": "1", "due": 4000, "title": 5, "body": null, "channel": [], "icon": {}},
        {"id": 2, "due": 4000}, {"id": "3", "due": "soon"}, {"id": "4", "due": 18446744073709551615}]})";
    std::ofstream(Path("device.json")) << R"({"advertising_id": 12, "device_id": ["x"]})";
    Sdk::StoreStandIn store({}, Path("pending.json"), 1);
    EXPECT_EQ(store.PendingCount(), 1u);
    Sdk::NotificationStandIn notes(Path("notifications.json"), [] { return std::int64_t{1000}; }, {});
    ASSERT_EQ(notes.Pending().size(), 2u);
    EXPECT_EQ(notes.Pending()[0].id, "1");
    EXPECT_EQ(notes.Pending()[0].content.title, "");
    EXPECT_EQ(notes.Pending()[1].dueUtcSeconds, INT64_MAX);
    Sdk::DeviceStandIn device(Path("device.json"), false, {});
    EXPECT_EQ(device.DeviceUniqueIdentifier().size(), 36u);
    // Nested beyond any real file: refused before it is read, so copying it cannot overflow.
    const std::string deep = "[" + std::string(100000, '[') + std::string(100000, ']') + "]";
    std::ofstream(Path("pending.json"), std::ios::trunc) << deep;
    EXPECT_EQ(Sdk::StoreStandIn({}, Path("pending.json"), 1).PendingCount(), 0u);
}

TEST_F(StandInsTest, NotificationScheduleIsPersistedAndDelivered)
{
    // The clock reads this variable by reference, so the test moves time by assigning to it.
    std::int64_t now = 1000;
    std::vector<std::string> shown;
    auto deliver = [&](const Sdk::NotificationContent& c)
    {
        shown.push_back(c.body);
        return true;
    };
    std::string second;
    {
        Sdk::NotificationStandIn notes(
            Path("n.json"), [&] { return now; }, deliver);
        EXPECT_EQ(notes.ScheduleAt(2000, {"t", "a", "c", "i"}), ""); // scheduler not started
        notes.StartScheduler();
        EXPECT_EQ(notes.ScheduleAt(2000, {"t", "a", "c", "i"}), "1");
        // Due at 1000 + 50 = 1050.
        second = notes.ScheduleAfter(50, {"t", "b", "c", "i"});
        EXPECT_EQ(second, "2");
        EXPECT_EQ(notes.ScheduleAt(999, {"t", "past", "c", "i"}), "");
        // A delay of zero would be due at the present second; like a time in the past it is
        // refused with an empty id.
        EXPECT_EQ(notes.ScheduleAfter(0, {"t", "now", "c", "i"}), "");
    }
    Sdk::NotificationStandIn notes(
        Path("n.json"), [&] { return now; }, deliver);
    notes.StartScheduler();
    ASSERT_EQ(notes.Pending().size(), 2u);
    // The id counter is persisted and refused calls do not use it up: after "1" and "2" comes "3",
    // in a new object.
    EXPECT_EQ(notes.ScheduleAfter(10, {"t", "c", "c", "i"}), "3");
    // Due at 1010, this one would otherwise be shown together with "b" by the poll below.
    notes.Cancel("3");
    // Exactly the due time of "b", so a notification is delivered once its time is reached. "a"
    // stays pending until 2000.
    now = 1050;
    notes.Poll();
    EXPECT_EQ(shown, std::vector<std::string>{"b"});
    notes.CancelAll();
    // Well past the 2000 of "a", so a cancel that missed it would show up as a second delivery.
    now = 5000;
    notes.Poll();
    EXPECT_EQ(shown.size(), 1u);
}

TEST_F(StandInsTest, SignInResults)
{
    // Each row gives the configured result, the user's answer and what the caller must see. In the
    // last row the user declines, which yields a cancelled result even though "success" is
    // configured.
    const struct
    {
        const char* result;
        bool proceed;
        bool hasResult;
        bool error;
        bool cancelled;
    } cases[] = {{"success", true, true, false, false},
                 {"error", true, true, true, false},
                 {"cancel", true, true, false, true},
                 {"null", true, false, false, false},
                 {"success", false, true, false, true}};
    for (const auto& c : cases)
    {
        Sdk::SocialLoginStandIn signIn({c.result, ""});
        bool initialised = false;
        signIn.Init([&] { initialised = true; }, {});
        signIn.Advance(0);
        EXPECT_TRUE(initialised);
        // The outer optional tells whether the callback ran, the inner one is what it was given.
        // The "null" row needs both: a callback that ran and received no result.
        std::optional<std::optional<Sdk::LoginResult>> got;
        signIn.LogInWithReadPermissions({"public_profile"},
                                        [&](const std::optional<Sdk::LoginResult>& r) { got = r; });
        EXPECT_TRUE(signIn.IsModal() && signIn.IsVisible());
        signIn.Answer(c.proceed);
        ASSERT_TRUE(got.has_value()) << c.result;
        // Stops the test on a mismatch, as the checks below dereference the inner result.
        ASSERT_EQ(got->has_value(), c.hasResult) << c.result;
        if (c.hasResult)
        {
            EXPECT_EQ((*got)->error.has_value(), c.error) << c.result;
            EXPECT_EQ((*got)->cancelled, c.cancelled) << c.result;
        }
    }
}

TEST_F(StandInsTest, EventFilesHoldOneLinePerCallAndNoKeys)
{
    // Both files draw on this counter, each reading raising it by one: Start gets 5 and the event
    // after it 6, the value expected in the line below.
    std::int64_t ms = 5;
    Sdk::AnalyticsStandIn analytics(Path("a.jsonl"), [&] { return ms++; });
    Sdk::AttributionStandIn attribution(Path("b.jsonl"), [&] { return ms++; });
    analytics.Start("654321", "32400", 1);
    analytics.EventMap("T02", {{"U", "u"}, {"T", "3"}});
    analytics.PaymentReport("u", "data", "the-signature");
    attribution.SetDeveloperKey("DEVKEY");
    attribution.Start("DEVKEY", "obj");
    attribution.Event("Login", {});
    const std::string a = Text(Path("a.jsonl"));
    const std::string b = Text(Path("b.jsonl"));
    EXPECT_EQ(std::count(a.begin(), a.end(), '\n'), 3);
    EXPECT_EQ(std::count(b.begin(), b.end(), '\n'), 2);
    // The exact text also fixes the member order: "U" stays ahead of "T" as passed in, not sorted.
    EXPECT_NE(a.find(R"({"ms":6,"call":"event","key":"T02","params":{"U":"u","T":"3"}})"), std::string::npos)
        << a;
    EXPECT_EQ(a.find("654321"), std::string::npos);
    EXPECT_EQ(a.find("the-signature"), std::string::npos);
    EXPECT_EQ(b.find("DEVKEY"), std::string::npos);
}

TEST_F(StandInsTest, AdvertisingIdIsKeptAndAnsweredLater)
{
    std::string first;
    {
        Sdk::DeviceStandIn device(Path("device.json"), false, {});
        device.RequestAdvertisingId([&](const std::string& id) { first = id; });
        // The answer comes from Poll and not from within the request, so callers must be ready to
        // wait for it.
        EXPECT_TRUE(first.empty());
        device.Poll();
        EXPECT_EQ(first.size(), 36u);
    }
    Sdk::DeviceStandIn again(Path("device.json"), true, [](const std::string&) { return false; });
    // Starts as something other than empty, so that an empty answer can be told from no answer at
    // all.
    std::string second = "x";
    again.RequestAdvertisingId([&](const std::string& id) { second = id; });
    again.Poll();
    EXPECT_EQ(second, "");
    again.SetAdvertisingIdFails(false);
    again.RequestAdvertisingId([&](const std::string& id) { second = id; });
    again.Poll();
    // The failed request did not discard the stored id; once requests succeed again, the id from
    // the first object comes back.
    EXPECT_EQ(second, first);
    // The opener passed in above returns false, and OpenUrl hands that result on.
    EXPECT_FALSE(again.OpenUrl("market://details?id=a.b.c"));
}

// The desktop's opener is the first usual opener found on the search path; it is handed the address
// and runs on its own. A path without one gives none, and the device says the address did not open;
// a found opener that cannot start is no success either.
TEST_F(StandInsTest, AddressesOpenThroughTheOpenerFoundOnThePath)
{
    // The ? and & mean something to a shell, so the address arriving unchanged shows that it is
    // passed as an argument and not as command text.
    const std::string url = "https://plindor.example/privacy?x=1&y=2";
    const std::filesystem::path seen = Root / "seen.txt";
    struct Case
    {
        const char* program;
        // The script's body; empty: a file marked executable that is no program.
        std::string body;
        // The text the script must leave in seen.txt. It writes all its arguments joined by
        // spaces, so "open" in front of the address shows up for gio. Writing to a .part file and
        // renaming it means the waiting loop cannot read half an address.
        std::string expected;
        bool opens;
    } cases[] = {
        {"xdg-open",
         "printf '%s' \"$*\" > '" + seen.string() + ".part' && mv '" + seen.string() + ".part' '" +
             seen.string() + "'",
         url, true},
        {"gio",
         "printf '%s' \"$*\" > '" + seen.string() + ".part' && mv '" + seen.string() + ".part' '" +
             seen.string() + "'",
         "open " + url, true},
        {"xdg-open", "", "", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.program) + (c.body.empty() ? " (no program)" : ""));
        const std::filesystem::path bin = Root / "bin";
        // Otherwise the xdg-open and the seen.txt of the case before would still be there and
        // decide the next one.
        std::filesystem::remove_all(Root);
        std::filesystem::create_directories(bin);
        const std::filesystem::path program = bin / c.program;
        {
            // The inner block closes the file before it is run: the script must be fully written,
            // and Linux refuses to execute a file that is still open for writing.
            std::ofstream out(program);
            out << (c.body.empty() ? std::string("\x7f\x01garbage") : "#!/bin/sh\n" + c.body + "\n");
        }
        std::filesystem::permissions(program, std::filesystem::perms::owner_all);
        // An empty folder and one that does not exist come first on the path.
        std::filesystem::create_directories(Root / "empty");
        // The double colon adds an empty entry as well, so the search has to get past three
        // useless entries before it reaches bin.
        const std::string path =
            (Root / "empty").string() + ":" + (Root / "none").string() + "::" + bin.string();
        auto opener = Sdk::DesktopOpener(path);
        ASSERT_TRUE(opener);
        Sdk::DeviceStandIn device(Path("device.json"), false, opener);
        EXPECT_EQ(device.OpenUrl(url), c.opens);
        if (!c.opens)
        {
            continue;
        }
        // OpenUrl does not wait for the program. The loop polls every 10 ms, for about 10 seconds
        // at most, and ends as soon as the file appears.
        for (int i = 0; i < 1000 && !std::filesystem::exists(seen); ++i)
        {
            ::usleep(10000);
        }
        EXPECT_EQ(Text(seen.string()), c.expected);
    }
    std::filesystem::remove_all(Root);
    std::filesystem::create_directories(Root / "empty");
    // No opener found gives an empty function, which tests as false; a device built with it
    // reports failure instead of calling it.
    EXPECT_FALSE(Sdk::DesktopOpener((Root / "empty").string()));
    EXPECT_FALSE(Sdk::DesktopOpener(""));
    Sdk::DeviceStandIn none(Path("device.json"), false, Sdk::DesktopOpener(""));
    EXPECT_FALSE(none.OpenUrl(url));
}

// The stand-ins of a run in a window open addresses through the opener on the process's search
// path; those of a headless run open none.
TEST_F(StandInsTest, AWindowedRunOpensAddressesThroughThePathsOpener)
{
    const std::filesystem::path bin = Root / "bin";
    std::filesystem::create_directories(bin);
    const std::filesystem::path seen = Root / "seen.txt";
    {
        std::ofstream out(bin / "xdg-open");
        // The script inherits a search path that holds only bin, so mv is named by its full path.
        out << "#!/bin/sh\nprintf '%s' \"$1\" > '" << seen.string() << ".part' && /bin/mv '" << seen.string()
            << ".part' '" << seen.string() << "'\n";
    }
    std::filesystem::permissions(bin / "xdg-open", std::filesystem::perms::owner_all);
    const char* before = std::getenv("PATH");
    // Copied because the pointer from getenv may no longer be valid after the setenv below.
    const std::string saved = before != nullptr ? before : "";
    ::setenv("PATH", bin.string().c_str(), 1);
    const Engine::Settings settings;
    {
        // Both objects are built while the replaced search path is in force; it is restored after
        // they are gone and before the wait.
        Sdk::StandIns headless(settings, Root.string(), false);
        EXPECT_FALSE(headless.Device().OpenUrl("https://plindor.example/privacy"));
        Sdk::StandIns windowed(settings, Root.string(), true);
        EXPECT_TRUE(windowed.Device().OpenUrl("https://plindor.example/privacy"));
    }
    ::setenv("PATH", saved.c_str(), 1);
    for (int i = 0; i < 1000 && !std::filesystem::exists(seen); ++i)
    {
        ::usleep(10000);
    }
    EXPECT_EQ(Text(seen.string()), "https://plindor.example/privacy");
}

} // namespace

namespace
{

TEST_F(StandInsTest, EventFilesRotateLikeTheLogAndWriteOnlyRegularFiles)
{
    std::filesystem::create_directories(Root);
    // The second argument is the size at which the file rotates. A line below is about 70 bytes,
    // so 100 lines make nearly 7000 and force several rotations.
    Sdk::JsonLineFile events(Path("analytics.jsonl"), 1000);
    for (int i = 0; i < 100; ++i)
    {
        events.Append({{"key", "T0G"}, {"n", i}, {"pad", std::string(40, 'p')}});
    }
    // The limit leaves 100 bytes beyond the cap, enough for one more line.
    EXPECT_LT(std::filesystem::file_size(Path("analytics.jsonl")), 1100u);
    EXPECT_LT(std::filesystem::file_size(Path("analytics.jsonl.1")), 1100u);
    // However many rotations took place, just the current file and one older one may remain.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Root), {}), 2);
    // The newest line is in the current file, whole.
    std::ifstream in(Path("analytics.jsonl"));
    std::string line;
    std::string last;
    while (std::getline(in, line))
    {
        last = line;
    }
    // Parsing fails on a cut line, so this checks that the last line is complete as well as that
    // it is the newest.
    EXPECT_EQ(nlohmann::json::parse(last)["n"], 99);

    // A pipe or a link at the path is refused at once, never waited on or written through.
    ASSERT_EQ(::mkfifo(Path("fifo.jsonl").c_str(), 0644), 0);
    std::ofstream(Path("save.db")) << "save";
    std::filesystem::create_symlink(Path("save.db"), Path("link.jsonl"));
    Engine::Debug::SetQuiet(true);
    // Opening a pipe for writing normally blocks until a reader appears; without the refusal the
    // test would hang here.
    Sdk::JsonLineFile(Path("fifo.jsonl")).Append({{"key", "x"}});
    Sdk::JsonLineFile(Path("link.jsonl")).Append({{"key", "x"}});
    // An atomic write that renames a new file into place would replace the link itself, so the
    // checks below look at both the link and its target.
    EXPECT_FALSE(Sdk::WriteTextFileAtomically(Path("link.jsonl"), "{}"));
    Engine::Debug::SetQuiet(false);
    std::ifstream save(Path("save.db"));
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(save), {}), "save");
    EXPECT_TRUE(std::filesystem::is_symlink(Path("link.jsonl")));
}

TEST_F(StandInsTest, StandInFilesAreReadOnlyUpToTheirCap)
{
    std::filesystem::create_directories(Root);
    // Linked to an endless device, or larger than any real file: read as empty, at once.
    std::filesystem::create_symlink("/dev/zero", Path("pending.json"));
    // Reading this device never reaches an end, so a reader that waits for one would not return.
    std::filesystem::create_symlink("/dev/zero", Path("notifications.json"));
    std::filesystem::create_symlink("/dev/zero", Path("device.json"));
    Engine::Debug::SetQuiet(true);
    EXPECT_EQ(Sdk::StoreStandIn({}, Path("pending.json"), 1).PendingCount(), 0u);
    Sdk::NotificationStandIn notes(Path("notifications.json"), [] { return std::int64_t{1000}; }, {});
    EXPECT_TRUE(notes.Pending().empty());
    Sdk::DeviceStandIn device(Path("device.json"), false, {});
    EXPECT_EQ(device.DeviceUniqueIdentifier().size(), 36u);
    // The link has to go first, or the stream below would write through it into the device.
    std::filesystem::remove(Path("pending.json"));
    std::ofstream(Path("pending.json")) << "[" << std::string(Sdk::MaxStandInFileBytes, ' ') << "]";
    EXPECT_EQ(Sdk::StoreStandIn({}, Path("pending.json"), 1).PendingCount(), 0u);
    Engine::Debug::SetQuiet(false);
    // The device produced an identifier but did not put a file in place of the link.
    EXPECT_TRUE(std::filesystem::is_symlink(Path("device.json")));
}

TEST(ReceiptSignature, MatchesTheStandardTestVectors)
{
    // RFC 4231, test cases 1 and 2.
    EXPECT_EQ(Sdk::HmacSha256Hex(std::string(20, '\x0b'), "Hi There"),
              "b0344c61d8db38535ca8afceaf0bf12b881dc200c9833da726e9376c2e32cff7");
    EXPECT_EQ(Sdk::HmacSha256Hex("Jefe", "what do ya want for nothing?"),
              "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843");
    // A key longer than a block is hashed first (test case 6).
    EXPECT_EQ(Sdk::HmacSha256Hex(std::string(131, '\xaa'),
                                 "Test Using Larger Than Block-Size Key - Hash Key First"),
              "60e431591ee0b67f0d8a26aacbf5b77f8e0bc6213728c5140546040f0ee37f54");
    EXPECT_TRUE(Sdk::SignatureMatches("Jefe", "what do ya want for nothing?",
                                      "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843"));
    // These are the true first four digits, so a comparison that stops at the shorter text would
    // wrongly accept them.
    EXPECT_FALSE(Sdk::SignatureMatches("Jefe", "what do ya want for nothing?", "5bdc"));
}

} // namespace

// The word definition lookup against a loopback server, its routine on a headless application.
#include "services/Dictionary/DictionaryController.h"

#include "di/Container.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/RoutineHost.h"
#include "engine/Scene.h"
#include "engine/Settings.h"
#include "platform/web/LoopbackServer.h"
#include "web/HttpClient.h"

#include <atomic>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace
{

using Game::Dictionary::DictionaryController;
using Game::Dictionary::DictionaryReply;

// Runs dictionary lookups from the controller through the HTTP client to a loopback server and
// checks the address sent and the reply handed to listeners. Set-up starts a headless application
// whose scene supplies the routine host; Dictionary() then builds settings, client and container
// around it and registers a listener that collects replies. Nothing arrives by itself: the test
// has to step the application, which WaitForReplies does. Server handlers run on the server's
// threads, so what they share with a test is guarded by a mutex or is atomic.
class DictionaryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Engine::Debug::SetQuiet(true);
        // The sink captures this fixture, so TearDown has to take it out again before the fixture
        // is destroyed.
        Engine::Debug::SetSink([this](Engine::LogType, std::string_view line, const void*)
                               { log.emplace_back(line); });
        // The process number in the name keeps test processes that run side by side out of each
        // other's data.
        _dataDir =
            (std::filesystem::temp_directory_path() / ("plindor-dictionary-" + std::to_string(::getpid())))
                .string();
        // The scene has to be registered before the application starts, because building it is
        // what sets host, and Dictionary() binds that host into the container.
        _scenes.Register(0, "Startup",
                         [this](Engine::Scene& scene) {
                             host = &scene.CreateObject("ProjectManager").AddComponent<Engine::RoutineHost>();
                         });
        Engine::LaunchOptions options;
        options.headless = true;
        options.dataDir = _dataDir;
        app = std::make_unique<Engine::Application>(options, _scenes);
        ASSERT_TRUE(app->Start());
    }

    void TearDown() override
    {
        // The order matters: the container goes first because it holds the controller that uses
        // the client and the host, then the client that polls on the application's frames, then
        // the application that owns the host. The data directory is removed only once the
        // application is gone.
        _container.reset();
        http.reset();
        app.reset();
        std::filesystem::remove_all(_dataDir);
        Engine::Debug::SetSink({});
        Engine::Debug::SetQuiet(false);
    }

    // The controller over the server's address, with `extra` settings (JSON members) added.
    DictionaryController& Dictionary(const std::string& extra = "")
    {
        // Each call replaces settings, client and container, so a test that calls this again must
        // go on with the newly returned reference, as StatusTable does. The settings stay
        // reachable through the member, which lets a test change the address after the controller
        // exists.
        settings = std::make_shared<Engine::Settings>();
        // Answering every environment lookup with nothing keeps variables set on the machine from
        // changing the settings under test.
        settings->SetEnvironment([](const std::string&) { return std::optional<std::string>(); });
        // The extra text is pasted straight after the token, so it must bring its own leading
        // comma, as in , "TimeoutSeconds": 0.3.
        const std::string json = R"({"Dictionary": {"Url": ")" + server.Url() +
                                 R"(", "Token": "0123456789abcdef0123456789abcdef")" + extra + "}}";
        EXPECT_TRUE(settings->OverlayJson(json));
        http = std::make_shared<Web::HttpClient>();
        // Ties the client to the application's frames, which is why a test has to keep calling
        // Step() for a reply to arrive.
        http->PollEachFrame(*app);
        _container = std::make_unique<Di::Container>();
        _container->Bind<Engine::RoutineHost>().FromComponent(*host);
        _container->Bind<Web::HttpClient>().FromInstance(http);
        _container->Bind<Engine::Settings>().FromInstance(settings);
        _container->Bind<DictionaryController>().AsSingle();
        _container->Initialize();
        auto& dictionary = _container->Resolve<DictionaryController>();
        // This is the first listener on a new controller and gets number 1, which
        // WithoutListenersALookupEndsQuietly relies on to remove it.
        dictionary.AddListener([this](const DictionaryReply& r) { replies.push_back(r); });
        return dictionary;
    }

    // Frames until `count` replies have arrived (bounded by real time, not by a timing check).
    void WaitForReplies(std::size_t count)
    {
        // At most 20000 steps with a pause of at least 1 ms each, so a missing reply ends in a
        // failure after some 20 seconds or more and not in a hang. Replies add up over a test, so
        // count is the total so far, not the number of new ones.
        for (int i = 0; i < 20000 && replies.size() < count; ++i)
        {
            app->Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_EQ(replies.size(), count);
    }

    WebTest::LoopbackServer server;
    std::unique_ptr<Engine::Application> app;
    // Not owned: it points into the scene and is valid only while the application lives.
    Engine::RoutineHost* host = nullptr;
    std::shared_ptr<Web::HttpClient> http;
    std::shared_ptr<Engine::Settings> settings;
    std::vector<DictionaryReply> replies;
    std::vector<std::string> log;

private:
    std::string _dataDir;
    Engine::SceneRegistry _scenes;
    std::unique_ptr<Di::Container> _container;
};

TEST_F(DictionaryTest, AsksTheLowerCaseWordWithTheToken)
{
    // The handler writes path and query on a server thread while the test reads them on its own.
    std::mutex mutex;
    std::string path;
    std::string query;
    server.Server().Get(R"(/api/translate/(.*))",
                        [&](const httplib::Request& request, httplib::Response& response)
                        {
                            std::lock_guard lock(mutex);
                            // The target is the request line's address still percent-encoded, so
                            // the check sees exactly what was sent. Cutting at '?' leaves the
                            // path.
                            path = request.target.substr(0, request.target.find('?'));
                            query = WebTest::LoopbackServer::Query(request);
                            response.set_content("a fruit", "text/plain");
                        });
    auto& dictionary = Dictionary();
    dictionary.Translate("Apple");
    WaitForReplies(1);
    std::lock_guard lock(mutex);
    EXPECT_EQ(path, "/api/translate/apple");
    EXPECT_EQ(query, "token=0123456789abcdef0123456789abcdef");
    // Only the address uses lower case; the reply gives the word back as the caller wrote it.
    EXPECT_EQ(replies[0].Word, "Apple");
    EXPECT_TRUE(replies[0].Ok);
    EXPECT_EQ(replies[0].Text, "a fruit");
}

TEST_F(DictionaryTest, AnAddressSettingEndingInAFragmentOrQueryStillSendsTheWordAndToken)
{
    std::mutex mutex;
    std::vector<std::string> targets;
    server.Server().Get(R"(/api/translate/(.*))",
                        [&](const httplib::Request& request, httplib::Response& response)
                        {
                            std::lock_guard lock(mutex);
                            targets.push_back(request.target);
                            response.set_content("a fruit", "text/plain");
                        });
    auto& dictionary = Dictionary();
    std::size_t asked = 0;
    // Each ending is something a person could leave on the address setting. All five must give the
    // same request: with "/?x=1#y" the slash, the query and the fragment are dropped before the
    // word and token are added, so x=1 does not turn up in the target.
    for (const char* ending : {"/#", "#", "?", "/?x=1#y", "//"})
    {
        // Only Url is overlaid, so the token set by Dictionary() stays. The controller is not
        // rebuilt, which shows that it reads the address anew for a lookup.
        ASSERT_TRUE(settings->OverlayJson(R"({"Dictionary": {"Url": ")" + server.Url() + ending + "\"}}"));
        dictionary.Translate("Apple");
        WaitForReplies(++asked);
        EXPECT_TRUE(replies.back().Ok) << ending;
    }
    std::lock_guard lock(mutex);
    // Without this count the loop below would pass on an empty list.
    ASSERT_EQ(targets.size(), 5u);
    for (const std::string& target : targets)
    {
        EXPECT_EQ(target, "/api/translate/apple?token=0123456789abcdef0123456789abcdef");
    }
}

TEST_F(DictionaryTest, WordsThatWouldRewriteTheAddressStayInOnePathStep)
{
    auto& dictionary = Dictionary();
    // Each word must stay a single path step. In "what?token=x" the '?' becomes %3F and the '='
    // becomes %3D, so the word cannot start a query or add a token of its own, and '%' itself
    // becomes %25, so "100%" is not read as a broken escape.
    const struct
    {
        const char* word;
        const char* path;
    } cases[] = {
        {"apple", "/api/translate/apple"},
        {"A/B", "/api/translate/a%2Fb"},
        {"what?token=x", "/api/translate/what%3Ftoken%3Dx"},
        {"c#d", "/api/translate/c%23d"},
        {"100%", "/api/translate/100%25"},
        {"..", "/api/translate/.."},
        {"../admin", "/api/translate/..%2Fadmin"},
        {"a b", "/api/translate/a%20b"},
        // Only ASCII letters change case; other bytes pass through encoded, in any locale.
        {"\xC3\x89T\xC3\x89", "/api/translate/%C3%89t%C3%89"},
    };
    const std::string prefix = server.Url();
    for (const auto& c : cases)
    {
        // RequestUrl only builds the address, so the table needs no server route and no frames.
        const std::string url = dictionary.RequestUrl(c.word);
        // This has to hold before the prefix is cut off below; rfind from position 0 matches only
        // at the very start.
        ASSERT_EQ(url.rfind(prefix, 0), 0u) << c.word;
        EXPECT_EQ(url.substr(prefix.size()), std::string(c.path) + "?token=0123456789abcdef0123456789abcdef")
            << c.word;
    }
    // A ".." step is sent as it is (never collapsed by the client), so the service sees the word.
    std::string seen;
    std::mutex mutex;
    server.Server().Get(R"(/api/translate/(.*))",
                        [&](const httplib::Request& request, httplib::Response& response)
                        {
                            std::lock_guard lock(mutex);
                            seen = request.target.substr(0, request.target.find('?'));
                            response.set_content("x", "text/plain");
                        });
    // One word goes the whole way as well, to show that the client keeps the escapes and neither
    // decodes nor encodes them again.
    dictionary.Translate("a/b?c#d");
    WaitForReplies(1);
    std::lock_guard lock(mutex);
    EXPECT_EQ(seen, "/api/translate/a%2Fb%3Fc%23d");
}

TEST_F(DictionaryTest, StatusTable)
{
    const std::string json = R"({"word":"apple","meaning":"a fruit"})";
    const struct
    {
        const char* name;
        int status;
        std::string body;
        bool ok;
        // On success this is the body unchanged, even when it is empty or JSON. On failure it is
        // the fixed text "NetworkError", and the server's own page is not passed on.
        std::string text;
    } cases[] = {
        {"200 with JSON", 200, json, true, json},
        {"200 empty", 200, "", true, ""},
        // Redirects are not followed: a 3xx page is no definition.
        {"302 without a place", 302, "moved", false, "NetworkError"},
        {"301 with a page", 301, "<html>moved</html>", false, "NetworkError"},
        {"404", 404, "no such word", false, "NetworkError"},
        {"500", 500, "boom", false, "NetworkError"},
        {"200 over the size limit", 200, std::string(10 * 1024 * 1024, 'x'), false, "NetworkError"},
    };
    std::mutex mutex;
    int status = 200;
    std::string body;
    server.Server().Get(R"(/api/translate/(.*))",
                        [&](const httplib::Request&, httplib::Response& response)
                        {
                            // The handler is registered once and reads the current case through
                            // these shared variables.
                            std::lock_guard lock(mutex);
                            response.status = status;
                            response.set_content(body, "text/plain");
                        });
    for (const auto& c : cases)
    {
        {
            // The inner block lets go of the lock before the wait. The handler needs the same
            // mutex, so holding it any longer would keep the reply from being sent.
            std::lock_guard lock(mutex);
            status = c.status;
            body = c.body;
        }
        // WaitForReplies(1) counts the whole list, so the last case's reply has to go first.
        replies.clear();
        auto& dictionary = Dictionary();
        dictionary.Translate("apple");
        WaitForReplies(1);
        EXPECT_EQ(replies[0].Ok, c.ok) << c.name;
        EXPECT_EQ(replies[0].Text, c.text) << c.name;
    }
}

TEST_F(DictionaryTest, ServiceThatNeverAnswersTimesOut)
{
    server.Stall(R"(/api/translate/(.*))");
    // 0.3 seconds keeps the test short and is far below the 20 seconds or so that WaitForReplies
    // allows, so the lookup's own time-out is what ends it.
    auto& dictionary = Dictionary(R"(, "TimeoutSeconds": 0.3)");
    dictionary.Translate("apple");
    WaitForReplies(1);
    EXPECT_FALSE(replies[0].Ok);
    EXPECT_EQ(replies[0].Text, "NetworkError");
}

TEST_F(DictionaryTest, TheShippedTimeOutIsSevenSeconds)
{
    Engine::Settings shipped;
    shipped.SetEnvironment([](const std::string&) { return std::optional<std::string>(); });
    // Reads the shipped settings; the second path does not exist, so it adds nothing to them.
    shipped.LoadFiles(PLINDOR_DATA_DIR, "/nonexistent");
    // The fallback is 0, so 7 can only come from the shipped file and a missing entry fails.
    EXPECT_EQ(shipped.GetDouble(DictionaryController::TimeoutKey, 0), 7.0);
    // Without the setting the lookup still gives up after 7 s.
    auto& dictionary = Dictionary();
    // Dictionary() sets no time-out, so this 7 is the controller's own default.
    EXPECT_EQ(dictionary.RequestOptions().timeoutSeconds, 7.0);
}

TEST_F(DictionaryTest, ShippedSettingsNameNoRealToken)
{
    Engine::Settings shipped;
    shipped.SetEnvironment([](const std::string&) { return std::optional<std::string>(); });
    shipped.LoadFiles(PLINDOR_DATA_DIR, "/nonexistent");
    EXPECT_EQ(shipped.GetString(DictionaryController::TokenKey), std::string(32, '0'));
    const std::string url = shipped.GetString(DictionaryController::UrlKey);
    EXPECT_EQ(url.rfind("https://", 0), 0u) << url;
    EXPECT_NE(url.find(".invalid"), std::string::npos) << url;
}

TEST_F(DictionaryTest, NoListenerGivesNetworkError)
{
    // Port 1 of the loopback address: nobody listens there.
    auto& dictionary = Dictionary();
    // Overlaid after the controller is built; the lookup below still uses it, since the address is
    // read for each request.
    settings->OverlayJson(R"({"Dictionary": {"Url": "http://127.0.0.1:1"}})");
    dictionary.Translate("apple");
    WaitForReplies(1);
    EXPECT_FALSE(replies[0].Ok);
    EXPECT_EQ(replies[0].Text, "NetworkError");
}

TEST_F(DictionaryTest, TwoCallsRaiseTwiceInCompletionOrder)
{
    // "slow" answers only once the game has received "fast", so completion order is the reverse of
    // the call order.
    std::atomic<bool> fastReceived{false};
    server.Server().Get("/api/translate/fast", [&](const httplib::Request&, httplib::Response& response)
                        { response.set_content("FAST", "text/plain"); });
    server.Server().Get("/api/translate/slow",
                        [&](const httplib::Request&, httplib::Response& response)
                        {
                            // The wait is bounded at 5000 pauses of 1 ms, so the handler ends even
                            // if "fast" never arrives, and well before WaitForReplies gives up.
                            for (int i = 0; i < 5000 && !fastReceived; ++i)
                            {
                                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                            }
                            response.set_content("SLOW", "text/plain");
                        });
    auto& dictionary = Dictionary();
    // This second listener works beside the fixture's; it sets the flag from within a frame, once
    // the reply has really reached the game.
    dictionary.AddListener(
        [&](const DictionaryReply& r)
        {
            if (r.Text == "FAST")
            {
                fastReceived = true;
            }
        });
    const auto first = dictionary.Translate("slow");
    const auto second = dictionary.Translate("fast");
    // The numbers differ so that a caller can tell which lookup a reply belongs to; the Request
    // checks at the end rely on it.
    EXPECT_NE(first, second);
    WaitForReplies(2);
    // Let any third reply show up.
    for (int i = 0; i < 20; ++i)
    {
        app->Step();
    }
    ASSERT_EQ(replies.size(), 2u);
    EXPECT_EQ(replies[0].Text, "FAST");
    EXPECT_EQ(replies[0].Request, second);
    EXPECT_EQ(replies[1].Text, "SLOW");
    EXPECT_EQ(replies[1].Request, first);
}

TEST_F(DictionaryTest, WithoutListenersALookupEndsQuietly)
{
    std::string query;
    server.Answer(R"(/api/translate/(.*))", 200, "ok", &query);
    auto& dictionary = Dictionary();
    replies.clear();
    // Drop the fixture's listener (number 1) too.
    dictionary.RemoveListener(1);
    EXPECT_EQ(dictionary.ListenerCount(), 0u);
    dictionary.Translate("apple");
    // The request may only go out on a later frame. Without this first wait the next loop could
    // see nothing in flight and stop before the lookup had begun.
    for (int i = 0; i < 2000 && http->InFlight() == 0; ++i)
    {
        app->Step();
    }
    for (int i = 0; i < 20000 && http->InFlight() > 0; ++i)
    {
        app->Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // One more frame lets the routine take the finished request and end before the running count
    // is checked.
    app->Step();
    EXPECT_TRUE(replies.empty());
    EXPECT_EQ(host->RunningCount(), 0u);
}

TEST_F(DictionaryTest, NeverLogsTheAddressOrTheToken)
{
    // A failing status takes the error path, where a log line about the request would be likely.
    server.Answer(R"(/api/translate/(.*))", 500, "");
    auto& dictionary = Dictionary();
    dictionary.Translate("apple");
    WaitForReplies(1);
    for (const auto& line : log)
    {
        EXPECT_EQ(line.find("0123456789abcdef0123456789abcdef"), std::string::npos) << line;
        // Searching for "token=" as well catches an address logged with any token value.
        EXPECT_EQ(line.find("token="), std::string::npos) << line;
    }
}

TEST_F(DictionaryTest, ListenerMayRemoveItselfAndAskAgainFromAReply)
{
    server.Answer(R"(/api/translate/(.*))", 200, "def");
    auto& dictionary = Dictionary();
    // Captured by reference because the number is known only once AddListener has returned, while
    // the listener needs it later to remove itself.
    std::uint64_t self = 0;
    int calls = 0;
    self = dictionary.AddListener(
        [&](const DictionaryReply&)
        {
            ++calls;
            // Removes the listener while replies are being handed out, then asks again from the
            // same place. The fixture's listener must still get both replies, while this one
            // counts a single call.
            dictionary.RemoveListener(self);
            dictionary.Translate("again");
        });
    dictionary.Translate("apple");
    WaitForReplies(2);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(replies[1].Word, "again");
}

} // namespace

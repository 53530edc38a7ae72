// GETs through the multi loop against a loopback server.
#include "web/HttpClient.h"

#include "engine/Debug.h"
#include "platform/web/LoopbackServer.h"

#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <vector>

namespace
{

// Polls until the request is done (bounded, so a broken client fails instead of hanging).
Web::Response Await(Web::HttpClient& client, const std::shared_ptr<Web::PendingGet>& get)
{
    // 20000 rounds with a sleep of at least 1 ms each give a request at least 20 s, far above the
    // timeouts set in these tests.
    for (int i = 0; i < 20000 && !get->IsDone(); ++i)
    {
        client.Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(get->IsDone());
    return get->Result();
}

class HttpClientTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Engine::Debug::SetSink([this](Engine::LogType, std::string_view message, const void*)
                               { Log.emplace_back(message); });
    }
    // The sink captures this fixture, so it is removed before the members go; a later message
    // would otherwise be written to a destroyed Log.
    void TearDown() override { Engine::Debug::SetSink(nullptr); }

    // Declared before Client and so destroyed after it: the client goes away while the server
    // still runs.
    WebTest::LoopbackServer Server;
    Web::HttpClient Client;
    std::vector<std::string> Log;
};

TEST_F(HttpClientTest, ReplyCarriesStatusAndBody)
{
    Server.Answer("/ok", 200, "{\"a\":1}");
    Server.Answer("/fail", 500, "oops");
    const Web::Response ok = Await(Client, Client.Get(Server.Url("/ok"), {}));
    EXPECT_EQ(ok.error, Web::ErrorKind::None);
    EXPECT_EQ(ok.status, 200);
    EXPECT_EQ(ok.body, "{\"a\":1}");
    EXPECT_TRUE(ok.Ok());
    const Web::Response fail = Await(Client, Client.Get(Server.Url("/fail"), {}));
    // A 500 is a complete reply, so the transport error stays None and only Ok() turns false.
    EXPECT_EQ(fail.error, Web::ErrorKind::None);
    EXPECT_EQ(fail.status, 500);
    EXPECT_FALSE(fail.Ok());
}

TEST_F(HttpClientTest, ARedirectIsNoSuccess)
{
    // 304 names no new address but must count as no success just the same. The 204 after the loop
    // shows that an empty body alone does not spoil success.
    for (const int status : {301, 302, 307, 308, 304})
    {
        const std::string path = "/moved" + std::to_string(status);
        Server.Answer(path, status, "<html>moved elsewhere</html>");
        const Web::Response moved = Await(Client, Client.Get(Server.Url(path), {}));
        EXPECT_EQ(moved.status, status);
        EXPECT_FALSE(moved.Ok()) << status;
    }
    Server.Answer("/none", 204, "");
    EXPECT_TRUE(Await(Client, Client.Get(Server.Url("/none"), {})).Ok());
}

TEST_F(HttpClientTest, ErrorKinds)
{
    Server.Stall("/never");
    // 10 MiB against the limit of 1024 bytes set below; what was received up to the limit must not
    // be handed out as a body.
    Server.Answer("/big", 200, std::string(10 * 1024 * 1024, 'x'));
    Web::GetOptions quick;
    // The stalled path sends no end while the server runs, so this limit has to end the request.
    quick.timeoutSeconds = 0.3;
    EXPECT_EQ(Await(Client, Client.Get(Server.Url("/never"), quick)).error, Web::ErrorKind::Timeout);
    Web::GetOptions small;
    small.maxBodyBytes = 1024;
    const Web::Response big = Await(Client, Client.Get(Server.Url("/big"), small));
    EXPECT_EQ(big.error, Web::ErrorKind::TooLarge);
    EXPECT_TRUE(big.body.empty());
    // A well-formed address with the file scheme is refused like a malformed one instead of being
    // read from disk.
    EXPECT_EQ(Await(Client, Client.Get("file:///etc/passwd", {})).error, Web::ErrorKind::BadUrl);
    EXPECT_EQ(Await(Client, Client.Get("not an address", {})).error, Web::ErrorKind::BadUrl);
    // A port nobody listens on: closed right after the server released it.
    std::string closed;
    {
        WebTest::LoopbackServer gone;
        closed = gone.Url("/x");
    }
    EXPECT_EQ(Await(Client, Client.Get(closed, {})).error, Web::ErrorKind::Network);
}

TEST_F(HttpClientTest, CancelCompletesWithCancelled)
{
    Server.Stall("/never");
    auto get = Client.Get(Server.Url("/never"), {});
    // One poll before the cancel gives the transfer a chance to start.
    Client.Poll();
    get->Cancel();
    EXPECT_EQ(Await(Client, get).error, Web::ErrorKind::Cancelled);
    EXPECT_EQ(Client.InFlight(), 0u);
}

TEST_F(HttpClientTest, CallbacksRunOnceAndMayStartRequests)
{
    Server.Answer("/a", 200, "a");
    Server.Answer("/b", 200, "b");
    std::vector<std::string> bodies;
    std::shared_ptr<Web::PendingGet> second;
    auto first = Client.Get(Server.Url("/a"), {},
                            [&](const Web::Response& r)
                            {
                                bodies.push_back(r.body);
                                // Starts a request from inside the callback of another, so the
                                // client must accept a new entry while it is still completing the
                                // first.
                                second =
                                    Client.Get(Server.Url("/b"), {},
                                               [&](const Web::Response& s) { bodies.push_back(s.body); });
                            });
    Await(Client, first);
    // Must stop the test on failure, because Await dereferences the pointer; null means the first
    // callback did not run.
    ASSERT_NE(second, nullptr);
    Await(Client, second);
    // Both requests are done by now, so a callback that ran twice would show up as an extra entry
    // in bodies.
    Client.Poll();
    EXPECT_EQ(bodies, (std::vector<std::string>{"a", "b"}));
}

TEST_F(HttpClientTest, FailuresAreLoggedWithoutTheQuery)
{
    Server.Stall("/never");
    Web::GetOptions quick;
    quick.timeoutSeconds = 0.2;
    Await(Client, Client.Get(Server.Url("/never?token=0123456789abcdef&deviceNumber=SECRET"), quick));
    // With an empty log the loop below would pass without having checked a line.
    ASSERT_FALSE(Log.empty());
    for (const auto& line : Log)
    {
        EXPECT_EQ(line.find("0123456789abcdef"), std::string::npos) << line;
        EXPECT_EQ(line.find("SECRET"), std::string::npos) << line;
    }
}

} // namespace

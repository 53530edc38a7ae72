// GET requests through libcurl's multi interface, advanced by a poll once per frame (no thread).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Engine
{
class Application;
}

namespace Web
{

// Why a request gave no usable reply. A reply with any HTTP status (also 404 or 500) is None:
// the caller judges the status.
enum class ErrorKind
{
    None,
    BadUrl, // not an http or https address, or refused by libcurl
    Network, // could not connect, reset, TLS failure, malformed HTTP
    Timeout, // the whole request took longer than its time-out
    TooLarge, // the body grew past the request's limit
    Cancelled, // Cancel was called, or the client went away
};

// Text for log lines ("timeout", ...).
const char* ErrorKindName(ErrorKind kind);

struct Response
{
    ErrorKind error = ErrorKind::None;
    long status = 0; // the HTTP status of a reply; 0 without one
    std::string body;

    // A reply arrived with a success status (2xx). Redirects are not followed, so a 3xx reply's
    // body is the redirect's own page, not the content asked for.
    bool Ok() const { return error == ErrorKind::None && status >= 200 && status < 300; }
};

struct GetOptions
{
    // The limit on the whole request, connection included (at most an hour; 0 or less is treated
    // as the shortest, not-a-number as an hour).
    double timeoutSeconds = 10.0;
    // Bodies longer than this end the request with TooLarge.
    std::size_t maxBodyBytes = 1024 * 1024;
};

// One request in flight. The client completes it during a Poll; the callback given to Get runs
// then, once. Wait for it in a routine with `co_await Engine::WaitUntil{[get] { return get->IsDone(); }}`.
class PendingGet
{
public:
    bool IsDone() const { return _done; }
    // The outcome; meaningful once IsDone.
    const Response& Result() const { return _response; }
    // Ends the request at the next Poll with Cancelled (its callback runs then); no effect once done.
    void Cancel() { _cancelRequested = true; }

private:
    friend class HttpClient;
    Response _response;
    std::function<void(const Response&)> _onDone;
    bool _done = false;
    bool _cancelRequested = false;
};

// Runs GETs side by side on the calling thread. Poll does the pending network work without
// waiting and completes the requests that finished, calling their callbacks in completion order;
// callbacks may start new requests (they are picked up by the next Poll). Addresses are logged
// only without their query (see LoggableUrl): queries carry tokens and ids. Main thread only.
// Destroying the client cancels what is in flight without calling callbacks.
class HttpClient
{
public:
    HttpClient();
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Starts a GET of `url`. A bad address completes at the next Poll with BadUrl.
    std::shared_ptr<PendingGet> Get(const std::string& url, const GetOptions& options,
                                    std::function<void(const Response&)> onDone = {});
    // Advances every request without blocking.
    void Poll();
    // Requests started and not yet completed.
    std::size_t InFlight() const;
    // Polls once per frame at the application's Update step until the client is destroyed.
    void PollEachFrame(Engine::Application& application);

private:
    struct Transfer;
    void Finish(Transfer& transfer, ErrorKind error);
    static std::size_t WriteBody(char* data, std::size_t size, std::size_t count, void* user);

    void* _multi = nullptr;
    std::vector<std::unique_ptr<Transfer>> _transfers;
    Engine::Application* _application = nullptr;
    std::uint64_t _frameCallback = 0;
};

} // namespace Web

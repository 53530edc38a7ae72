// The libcurl multi loop behind HttpClient.
#include "web/HttpClient.h"

#include "engine/Application.h"
#include "engine/Debug.h"
#include "web/Url.h"

#include <algorithm>
#include <curl/curl.h>
#include <mutex>

namespace Web
{

// Runs HTTP GETs on libcurl's multi interface without a thread of its own. Get queues a Transfer
// and returns a PendingGet shared with the caller; Poll advances the network, settles finished,
// refused and cancelled transfers through Finish, removes them from the list, and only then runs
// their callbacks. Get itself reports no failure and calls no callback, so outcomes arrive through
// Poll, which must be called repeatedly, by hand or through PollEachFrame. The names returned here
// go into the warning that Finish logs.
const char* ErrorKindName(ErrorKind kind)
{
    switch (kind)
    {
    case ErrorKind::None:
        return "none";
    case ErrorKind::BadUrl:
        return "bad address";
    case ErrorKind::Network:
        return "network error";
    case ErrorKind::Timeout:
        return "timeout";
    case ErrorKind::TooLarge:
        return "reply too large";
    case ErrorKind::Cancelled:
        return "cancelled";
    }
    return "unknown";
}

// The client's side of one request. It owns the easy handle until Finish or the client's
// destructor frees it, and shares `pending` with the caller, so the result outlives the transfer.
// `tooLarge` carries the reason from WriteBody to Poll, and `badUrl` marks a request that never
// reached the multi handle.
struct HttpClient::Transfer
{
    std::shared_ptr<PendingGet> pending;
    CURL* easy = nullptr;
    std::string url;
    std::size_t maxBody = 0;
    bool tooLarge = false;
    bool badUrl = false;
};

namespace
{
void GlobalInit()
{
    // libcurl's process-wide set-up, done once before the first handle.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

bool IsWebAddress(const std::string& url);
} // namespace

// libcurl calls this from within curl_multi_perform for each piece of the body, with the Transfer
// given as CURLOPT_WRITEDATA.
std::size_t HttpClient::WriteBody(char* data, std::size_t size, std::size_t count, void* user)
{
    auto& transfer = *static_cast<Transfer*>(user);
    const std::size_t bytes = size * count;
    std::string& body = transfer.pending->_response.body;
    // Checked before appending, so the body never exceeds the limit, and one of exactly maxBody
    // bytes passes. With 1000 bytes held and a limit of 1024, a piece of 24 fits and one of 25
    // ends the transfer.
    if (body.size() + bytes > transfer.maxBody)
    {
        transfer.tooLarge = true;
        return 0; // ends the transfer with a write error
    }
    body.append(data, bytes);
    return bytes;
}

namespace
{
bool IsWebAddress(const std::string& url)
{
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
}
} // namespace

HttpClient::HttpClient()
{
    // The process-wide set-up must come before the first curl handle is made.
    GlobalInit();
    _multi = curl_multi_init();
}

HttpClient::~HttpClient()
{
    if (_application != nullptr)
    {
        // The frame callback captures `this`, so it must be gone before the client is. The
        // application therefore has to outlive a client that polls each frame.
        _application->RemoveFrameCallback(Engine::CallbackHandle{_frameCallback});
    }
    for (auto& transfer : _transfers)
    {
        if (transfer->easy != nullptr)
        {
            // Each easy handle leaves the multi handle before it is freed, and the multi handle
            // goes last.
            curl_multi_remove_handle(static_cast<CURLM*>(_multi), transfer->easy);
            curl_easy_cleanup(transfer->easy);
        }
    }
    curl_multi_cleanup(static_cast<CURLM*>(_multi));
}

std::shared_ptr<PendingGet> HttpClient::Get(const std::string& url, const GetOptions& options,
                                            std::function<void(const Response&)> onDone)
{
    auto pending = std::make_shared<PendingGet>();
    pending->_onDone = std::move(onDone);
    auto transfer = std::make_unique<Transfer>();
    transfer->pending = pending;
    transfer->url = url;
    transfer->maxBody = options.maxBodyBytes;
    CURL* easy = IsWebAddress(url) ? curl_easy_init() : nullptr;
    if (easy == nullptr)
    {
        // Also covers a failure to create the handle. The transfer is queued all the same, so the
        // caller gets its result from the next Poll, as for any other request.
        transfer->badUrl = true;
        _transfers.push_back(std::move(transfer));
        return pending;
    }
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    // Keeps libcurl from using signals for time-outs, which would affect the whole process.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    const double asked = options.timeoutSeconds;
    // Not-a-number is the only value unequal to itself, and clamp would let it through. The lower
    // bound becomes 1 ms, because libcurl takes 0 as no time-out; the upper one becomes 3600000
    // ms, which fits a 32-bit long.
    const double timeout = asked != asked ? 3600.0 : std::clamp(asked, 0.001, 3600.0);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(timeout * 1000.0));
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &WriteBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
    // Lets Poll get from a curl message back to its Transfer. The raw pointer stays valid when
    // `_transfers` grows or shrinks, since only the unique_ptr moves and the Transfer stays in
    // place on the heap.
    curl_easy_setopt(easy, CURLOPT_PRIVATE, transfer.get());
    if (curl_multi_add_handle(static_cast<CURLM*>(_multi), easy) != CURLM_OK)
    {
        curl_easy_cleanup(easy);
        transfer->badUrl = true;
    }
    else
    {
        transfer->easy = easy;
    }
    _transfers.push_back(std::move(transfer));
    return pending;
}

std::size_t HttpClient::InFlight() const
{
    return _transfers.size();
}

// Settles one transfer: stores the outcome, frees the handle and marks it done. It leaves the
// callback to Poll, since Poll is still walking `_transfers` when it calls this.
void HttpClient::Finish(Transfer& transfer, ErrorKind error)
{
    Response& response = transfer.pending->_response;
    response.error = error;
    if (transfer.easy != nullptr)
    {
        if (error == ErrorKind::None)
        {
            // Must be read before the handle is freed. After an error the status stays 0, even if
            // a status line had arrived.
            curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &response.status);
        }
        curl_multi_remove_handle(static_cast<CURLM*>(_multi), transfer.easy);
        curl_easy_cleanup(transfer.easy);
        transfer.easy = nullptr;
    }
    if (error != ErrorKind::None)
    {
        // Drops a partly received body, so a failed request shows no content.
        response.body.clear();
        Engine::Debug::LogWarning("Web: GET " + LoggableUrl(transfer.url) +
                                  " failed: " + ErrorKindName(error));
    }
    transfer.pending->_done = true;
}

void HttpClient::Poll()
{
    int running = 0;
    // Does what can be done now and returns without waiting; the running count is not needed, as
    // completions are read from the message queue.
    curl_multi_perform(static_cast<CURLM*>(_multi), &running);
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(static_cast<CURLM*>(_multi), &queued))
    {
        if (message->msg != CURLMSG_DONE)
        {
            continue;
        }
        Transfer* transfer = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, reinterpret_cast<char**>(&transfer));
        if (transfer == nullptr || transfer->pending->_done)
        {
            continue;
        }
        ErrorKind error = ErrorKind::None;
        switch (message->data.result)
        {
        case CURLE_OK:
            break;
        case CURLE_OPERATION_TIMEDOUT:
            error = ErrorKind::Timeout;
            break;
        case CURLE_URL_MALFORMAT:
        case CURLE_UNSUPPORTED_PROTOCOL:
            error = ErrorKind::BadUrl;
            break;
        case CURLE_WRITE_ERROR:
            // libcurl reports a write error whenever WriteBody accepts less than it was given, so
            // the flag tells the size limit from other causes.
            error = transfer->tooLarge ? ErrorKind::TooLarge : ErrorKind::Network;
            break;
        default:
            error = ErrorKind::Network;
            break;
        }
        // Finish removes the easy handle, which invalidates `message`, so its result had to be
        // read first.
        Finish(*transfer, error);
    }
    for (auto& transfer : _transfers)
    {
        // A transfer that completed above keeps its result, even if Cancel was called before this
        // Poll.
        if (transfer->pending->_done)
        {
            continue;
        }
        if (transfer->badUrl)
        {
            Finish(*transfer, ErrorKind::BadUrl);
        }
        else if (transfer->pending->_cancelRequested)
        {
            Finish(*transfer, ErrorKind::Cancelled);
        }
    }
    // Callbacks run after the sweep, on a list of our own, so they may start new requests.
    std::vector<std::unique_ptr<Transfer>> finished;
    for (auto& transfer : _transfers)
    {
        if (transfer->pending->_done)
        {
            finished.push_back(std::move(transfer));
        }
    }
    // Moving a finished transfer out left a null pointer behind. These must go before callbacks
    // run, as the next Poll dereferences every entry.
    std::erase_if(_transfers, [](const auto& transfer) { return transfer == nullptr; });
    for (auto& transfer : finished)
    {
        // Taken out of the PendingGet so that it is released after the call. A callback that
        // captures its own PendingGet would otherwise keep both alive for good.
        auto callback = std::move(transfer->pending->_onDone);
        if (callback)
        {
            callback(transfer->pending->_response);
        }
    }
}

void HttpClient::PollEachFrame(Engine::Application& application)
{
    // The first call wins; later ones do nothing, so a client is not polled twice per frame.
    if (_application != nullptr)
    {
        return;
    }
    _application = &application;
    _frameCallback = application.AddFrameCallback(Engine::FramePhase::Update, [this] { Poll(); }).id;
}

} // namespace Web

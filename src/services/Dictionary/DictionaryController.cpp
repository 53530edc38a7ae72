// The definition lookups: the request per word, its reply read and broadcast.
#include "services/Dictionary/DictionaryController.h"

#include "engine/RoutineHost.h"
#include "engine/Settings.h"
#include "web/HttpClient.h"
#include "web/Url.h"

#include <algorithm>
#include <memory>

namespace Game::Dictionary
{

// Looks up words over HTTP and hands each reply to the registered listeners. Translate numbers the
// request and starts a routine, which waits for the GET, builds the reply and passes it to Raise.
// The request number travels with the reply, as several lookups may be under way at once.
void DictionaryController::Inject(Di::Injector& in)
{
    in(_projectManager);
    in(_http);
    in(_settings);
}

std::uint64_t DictionaryController::Translate(const std::string& word)
{
    const std::uint64_t request = _nextRequest++;
    _projectManager->StartRoutine(TranslateEnumerator(request, word));
    return request;
}

// The word is taken by value because the routine goes on after Translate has returned; a reference
// could outlive the caller's string.
Engine::Routine DictionaryController::TranslateEnumerator(std::uint64_t request, std::string word)
{
    const std::shared_ptr<Web::PendingGet> get = _http->Get(RequestUrl(word), RequestOptions());
    // The lambda holds its own share of the pending request, so the request lives as long as the
    // wait does.
    Engine::WaitUntil done{[get] { return get->IsDone(); }};
    co_await done;
    const Web::Response& response = get->Result();
    DictionaryReply reply;
    reply.Request = request;
    reply.Word = std::move(word);
    reply.Ok = response.Ok();
    reply.Text = reply.Ok ? response.body : std::string(NetworkError);
    Raise(reply);
}

std::uint64_t DictionaryController::AddListener(Listener listener)
{
    const std::uint64_t id = _nextListener++;
    _listeners.push_back({id, std::move(listener)});
    return id;
}

void DictionaryController::RemoveListener(std::uint64_t id)
{
    std::erase_if(_listeners, [id](const Entry& e) { return e.id == id; });
}

std::size_t DictionaryController::ListenerCount() const
{
    return _listeners.size();
}

void DictionaryController::Raise(const DictionaryReply& reply)
{
    // A copy: listeners remove themselves (and others) while the reply goes round.
    const std::vector<Entry> listeners = _listeners;
    for (const Entry& entry : listeners)
    {
        // Looked up again by id, so a listener removed earlier in this round is not called. One
        // added during the round is not in the copy and gets only later replies.
        const bool stillThere = std::any_of(_listeners.begin(), _listeners.end(),
                                            [&](const Entry& e) { return e.id == entry.id; });
        if (stillThere && entry.listener)
        {
            entry.listener(reply);
        }
    }
}

std::string DictionaryController::RequestUrl(std::string_view word) const
{
    const std::string base =
        Web::ServiceBase(_settings->GetString(UrlKey, "https://translate.plindor.invalid"));
    const std::string token = _settings->GetString(TokenKey, "00000000000000000000000000000000");
    return base + "/api/translate/" + Web::PercentEncode(LowerAscii(word)) + "?" +
           Web::BuildQuery({{"token", token}});
}

Web::GetOptions DictionaryController::RequestOptions() const
{
    Web::GetOptions options;
    // The constant is only the fallback for when the setting is absent.
    options.timeoutSeconds = _settings->GetDouble(TimeoutKey, TimeoutSeconds);
    options.maxBodyBytes = MaxReplyBytes;
    return options;
}

std::string DictionaryController::LowerAscii(std::string_view word)
{
    std::string lower(word);
    for (char& c : lower)
    {
        // Tests the byte range instead of using the locale, so the bytes of non-ASCII UTF-8
        // letters stay unchanged.
        if (c >= 'A' && c <= 'Z')
        {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return lower;
}

} // namespace Game::Dictionary

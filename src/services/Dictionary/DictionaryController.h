// The word definition lookup: one GET to the translate service per word, the reply broadcast.
#pragma once

#include "di/Injector.h"
#include "engine/Routine.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine
{
class RoutineHost;
class Settings;
} // namespace Engine

namespace Web
{
class HttpClient;
struct GetOptions;
} // namespace Web

namespace Game::Dictionary
{

// One completed lookup as the listeners receive it: the number Translate returned for it, the word
// as it was asked, and either (true, the reply body unchanged) or (false, "NetworkError").
struct DictionaryReply
{
    std::uint64_t Request = 0;
    std::string Word;
    bool Ok = false;
    std::string Text;
};

// Asks the translate service (settings "Dictionary.Url", the scheme and host, and
// "Dictionary.Token", the 32-hex access token) for "/api/translate/<word>?token=<token>", the word
// lower-cased (ASCII letters only, whatever the locale) and percent-encoded, so '/', '?', '#', '%'
// or ".." stay inside the one path step. The request runs as a routine on the project's routine
// host, so it outlives the popup that asked; it ends after "Dictionary.TimeoutSeconds" (7) at most.
// A status below 400 gives (true, body); any status of 400 or above, no connection, a time-out or a
// body over MaxReplyBytes gives (false, "NetworkError"). Nothing is logged: the address carries
// the token. Every listener registered when a reply completes receives it; listeners take only the
// replies of the requests they made (by `Request`). Main thread only; listeners may add or remove
// listeners and start new lookups from inside a reply.
class DictionaryController
{
public:
    static constexpr const char* UrlKey = "Dictionary.Url";
    static constexpr const char* TokenKey = "Dictionary.Token";
    static constexpr const char* TimeoutKey = "Dictionary.TimeoutSeconds";
    static constexpr double TimeoutSeconds = 7.0;
    static constexpr std::size_t MaxReplyBytes = 256 * 1024;
    static constexpr const char* NetworkError = "NetworkError";

    using Listener = std::function<void(const DictionaryReply&)>;

    void Inject(Di::Injector& in);

    // Starts the lookup of `word` and returns at once with its request number (from 1); the reply
    // arrives later through the listeners.
    std::uint64_t Translate(const std::string& word);
    // The lookup itself, for the routine host.
    Engine::Routine TranslateEnumerator(std::uint64_t request, std::string word);

    // Adds a listener; the number removes it again (0 is never given).
    std::uint64_t AddListener(Listener listener);
    void RemoveListener(std::uint64_t id);
    std::size_t ListenerCount() const;

    // The address asked for `word` (never logged: it carries the token).
    std::string RequestUrl(std::string_view word) const;
    // The time-out and size limit of every lookup.
    Web::GetOptions RequestOptions() const;

    // ASCII-only lower case: A-Z become a-z, every other byte stays.
    static std::string LowerAscii(std::string_view word);

private:
    void Raise(const DictionaryReply& reply);

    struct Entry
    {
        std::uint64_t id = 0;
        Listener listener;
    };

    Engine::RoutineHost* _projectManager = nullptr;
    Web::HttpClient* _http = nullptr;
    Engine::Settings* _settings = nullptr;
    std::vector<Entry> _listeners;
    std::uint64_t _nextListener = 1;
    std::uint64_t _nextRequest = 1;
};

} // namespace Game::Dictionary
